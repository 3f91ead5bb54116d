// Pressing, dragging, layering and the trash, by pointer events.
#include "studio/StudioSceneFixture.h"

using engine::Vector2;

namespace {

// Stage units per picture pixel on the 621-wide picture (y flips).
constexpr float kUnits = 1242.0f / 621.0f;

} // namespace

// One picture pixel is 2 stage units and y flips, so the 60 right and 40 up that the finger
// travels must end as +120 and +80 on the stage, both in the live object and after a restart.
TEST_F(StudioSceneTest, ADragMovesTheObjectWithTheFingerAndStoresThePlace) {
    Open();
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    Vector2 start = sticker->StagePosition();
    // If the grab snapped the object's centre to the finger, these 10 pixels would show up at the
    // end as an error of 20 stage units on both axes.
    Vector2 from = CentreOf(*sticker) + Vector2{10, 10}; // off-centre: the offset is kept
    Press(from);
    EXPECT_TRUE(move().isDrag());
    EXPECT_TRUE(trash().gameObject().activeSelf());
    MoveTo(from + Vector2{30, -20});
    MoveTo(from + Vector2{60, -40});
    Release(from + Vector2{60, -40});
    EXPECT_FALSE(move().isDrag());
    EXPECT_FALSE(trash().gameObject().activeSelf());
    Vector2 expected = start + Vector2{60 * kUnits, 40 * kUnits};
    EXPECT_NEAR(sticker->StagePosition().x, expected.x, 0.01f);
    EXPECT_NEAR(sticker->StagePosition().y, expected.y, 0.01f);
    EXPECT_NEAR(sticker->userStudioObjectData->pos.x, expected.x, 0.01f);
    Restart();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NEAR(Shown()[0]->StagePosition().x, expected.x, 0.01f);
    EXPECT_NEAR(Shown()[0]->StagePosition().y, expected.y, 0.01f);
}

// Shown() runs from back to front, so a raised object is its last entry. The stored sibling index
// must follow the live one, or the restart would bring back the old layering.
TEST_F(StudioSceneTest, APressBringsTheObjectToTheFrontAndStoresItsNewIndex) {
    Open();
    StudioObject* back = mgr->PlaceItem(Item("sticker_heart_a"));
    StudioObject* front = mgr->PlaceItem(Item("sticker_star_a"));
    // Move the front one aside, then tap the one behind without moving.
    DragBy(CentreOf(*front), {150, 0});
    Vector2 before = back->StagePosition();
    Press(CentreOf(*back));
    Release(CentreOf(*back));
    EXPECT_EQ(Shown().back(), back);
    EXPECT_EQ(back->StagePosition(), before);
    EXPECT_EQ(back->userStudioObjectData->siblingIndex, back->gameObject().GetSiblingIndex());
    EXPECT_GT(back->userStudioObjectData->siblingIndex, front->userStudioObjectData->siblingIndex);
    Restart();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown().back()->userStudioObjectData->key, "sticker_heart_a");
}

TEST_F(StudioSceneTest, ASecondPressWhileDraggingIsIgnoredUntilTheDragEnds) {
    Open();
    StudioObject* held = mgr->PlaceItem(Item("sticker_heart_a"));
    StudioObject* other = mgr->PlaceItem(Item("sticker_star_a"));
    // Moves the other object 150 pixels up, so that the press on the held one's centre is not
    // caught by it.
    DragBy(CentreOf(*other), {0, -150});
    Vector2 from = CentreOf(*held);
    Press(from);
    MoveTo(from + Vector2{40, 0});
    // Another finger (or a stray press) lands on the other object.
    EXPECT_FALSE(mgr->PressObject(*other));
    // The call above tests the refusal itself; this sends the same press through the input path,
    // which must not swap the dragged object either.
    engine::Input::InjectPointerDown(CentreOf(*other));
    Frame();
    EXPECT_EQ(move().detectedObject.Get(), held);
    MoveTo(from + Vector2{80, 0});
    Release(from + Vector2{80, 0});
    // 80 pixels times 2 gives 160, which is the stored x because the object was placed at stage x
    // 0. The travel still counts from the first press: the stray one must not restart it.
    EXPECT_NEAR(held->userStudioObjectData->pos.x, 80 * kUnits, 0.01f);
    EXPECT_EQ(Shown().back(), held);
    // Once the drag is over the other object can be picked up.
    EXPECT_TRUE(mgr->PressObject(*other));
}

TEST_F(StudioSceneTest, TheBackgroundIsNeverPickedUp) {
    Open();
    Press({20, 200}); // nothing placed: the press lands on the background
    EXPECT_FALSE(move().isDrag());
    Release({20, 200});
    // Hands the background straight to PressObject, so the refusal must come from there and not
    // from a press that missed its target.
    EXPECT_FALSE(mgr->PressObject(background()));
    EXPECT_FALSE(move().isDrag());
}

namespace {

// The band's rectangle is read only once the studio is open, so a case holds a function that works
// out the release point from it. Lambdas without captures convert to this plain function pointer.
struct TrashCase {
    const char* name;
    // Where the finger is lifted, from the trash band's picture rectangle.
    Vector2 (*release)(const engine::Rect& band);
    bool deleted;
};

void PrintTo(const TrashCase& c, std::ostream* os) {
    *os << c.name;
}

class StudioTrashTest : public StudioSceneTest, public testing::WithParamInterface<TrashCase> {};

} // namespace

TEST_P(StudioTrashTest, ADropDeletesOnlyStrictlyInsideTheTrashBand) {
    Open();
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    // The background has a record too, so one sticker makes two and a deletion leaves one.
    ASSERT_EQ(Records().size(), 2u);
    engine::Rect band = trash().rectTr->ScreenRect();
    Vector2 from = CentreOf(*sticker);
    Vector2 to = GetParam().release(band);
    Press(from);
    MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(to);
    Release(to);
    bool deleted = Records().size() == 1;
    EXPECT_EQ(deleted, GetParam().deleted);
    EXPECT_EQ(sticker->IsShown(), !GetParam().deleted);
    EXPECT_EQ(StoredComposition().find("sticker_heart_a") == std::string::npos, GetParam().deleted);
    EXPECT_FALSE(trash().gameObject().activeSelf());
}

// Both edges of the band keep the sticker, while one pixel below the top edge is enough to delete
// it. The side case lifts at x 2, at the band's middle height, and still deletes.
INSTANTIATE_TEST_SUITE_P(
    Releases, StudioTrashTest,
    testing::Values(TrashCase{"Middle", [](const engine::Rect& b) { return b.center(); }, true},
                    TrashCase{"TopEdge",
                              [](const engine::Rect& b) {
                                  return Vector2{b.center().x, b.y};
                              },
                              false},
                    TrashCase{"BottomEdge",
                              [](const engine::Rect& b) {
                                  return Vector2{b.center().x, b.yMax()};
                              },
                              false},
                    TrashCase{"JustInsideTop",
                              [](const engine::Rect& b) {
                                  return Vector2{b.center().x, b.y + 1};
                              },
                              true},
                    TrashCase{"FarToTheSide",
                              [](const engine::Rect& b) {
                                  return Vector2{2, b.center().y};
                              },
                              true},
                    TrashCase{"Above",
                              [](const engine::Rect& b) {
                                  return Vector2{b.center().x, b.y - 40};
                              },
                              false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StudioSceneTest, NothingIsDeletedWhileTheStudioScreenIsHidden) {
    Open();
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    // RemoveObj is called directly, without a drag, so the removal itself must respect the hidden
    // canvas. The background's and the sticker's records both stay.
    mgr->studioCanvas->ActiveCanvas(false); // the capture screen is up
    stage->removeMgr->RemoveObj(*sticker);
    EXPECT_TRUE(sticker->IsShown());
    EXPECT_EQ(Records().size(), 2u);
}
