// The stage rebuilt from stored compositions, and objects placed on it.
#include "studio/StudioLayout.h"
#include "studio/StudioSceneFixture.h"

#include "engine/core/Database.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/StoreFaults.h"
#include "ui/PopUpBaseCanvas.h"

#include <algorithm>
#include <map>

using engine::Vector2;

namespace {

// Builds one stored record as JSON by joining strings without escaping, so key, type and addInfo
// must not hold quotes, backslashes or line breaks. Rotation is fixed at 0 and scale at 1; the
// cases vary only what, where and in which order.
std::string Rec(const std::string& type, const std::string& key, float x = 0, float y = 0,
                int sibling = 0, const std::string& addInfo = "") {
    std::string s = "{\"key\":\"" + key + "\",\"type\":\"" + type +
                    "\",\"pos_x\":" + std::to_string(x) + ",\"pos_y\":" + std::to_string(y) +
                    ",\"rot_x\":0,\"rot_y\":0,\"rot_z\":0,\"scale_x\":1,\"scale_y\":1,"
                    "\"siblingIndex\":" +
                    std::to_string(sibling);
    // An empty addInfo leaves the field out altogether, so the record reads as one that never had
    // it.
    if (!addInfo.empty())
        s += ",\"addInfo\":\"" + addInfo + "\"";
    return s + "}";
}

// Joins the records with commas in the given order; an empty vector gives "[]", which is a
// readable list and not the same as nothing stored.
std::string List(const std::vector<std::string>& records) {
    std::string s = "[";
    for (size_t i = 0; i < records.size(); ++i)
        s += (i ? "," : "") + records[i];
    return s + "]";
}

// Makes a readable doll list with slots 0 to count - 1: Dolls(2) holds idx 0 named D0 and idx 1
// named D1. A character record points at one of these slots by its number written as text in
// addInfo.
std::string Dolls(int count) {
    std::string s = "[";
    for (int i = 0; i < count; ++i)
        s += std::string(i ? "," : "") + "{\"idx\":" + std::to_string(i) + ",\"name\":\"D" +
             std::to_string(i) + "\",\"userCharacterCustomItemStates\":[]}";
    return s + "]";
}

struct RebuildCase {
    const char* name;
    std::string composition; // empty: nothing stored yet
    std::string dolls;
    // Shown objects by type, and what the background shows.
    std::map<StudioObjectType, int> shown;
    std::string backgroundShows;
    // Records in the list after the start (background included).
    size_t records;
};

// Even numbers become bubbles with a text and odd ones stickers, 500 of each. They stand on a grid
// of 40 columns: i = 41 is a sticker at x = 1 * 20 and y = 1 * 30, because i / 40 is an integer
// division.
std::vector<RebuildCase> RebuildCases() {
    std::vector<std::string> many{Rec("bg", "bg_room")};
    for (int i = 0; i < 1000; ++i)
        many.push_back(Rec(i % 2 ? "sticker" : "speechbubble",
                           i % 2 ? "sticker_star_a" : "bubble_round", float(i % 40) * 20,
                           float(i / 40) * 30, i, i % 2 ? "" : "line " + std::to_string(i)));
    // The shown counts leave the background out while the record counts include it, so 1000
    // objects go with 1001 records. The Empty case still expects one record, because opening the
    // studio makes the background.
    return {
        {"Empty", "", "", {}, "art/Studio/bg/bg_sky", 1},
        {"EveryType",
         List({Rec("bg", "bg_night"), Rec("sticker", "sticker_heart_a", -200, 100, 0),
               Rec("speechbubble", "bubble_round", 150, 300, 1, "hello"),
               Rec("character", "", 0, -100, 2, "0")}),
         Dolls(1),
         {{StudioObjectType::sticker, 1},
          {StudioObjectType::speechbubble, 1},
          {StudioObjectType::character, 1}},
         "art/Studio/bg/bg_night",
         4},
        // An update took the items away: the default background shows, the
        // records stay for when they come back.
        {"UnknownKeys",
         List({Rec("bg", "bg_removed"), Rec("sticker", "sticker_removed", 0, 0, 0),
               Rec("sticker", "sticker_star_a", 10, 10, 1)}),
         "",
         {{StudioObjectType::sticker, 1}},
         "art/Studio/bg/bg_sky",
         3},
        // Doll 3 is gone: its placement is taken out at the start.
        {"DollSlotGone",
         List({Rec("bg", "bg_room"), Rec("character", "", 0, 0, 0, "0"),
               Rec("character", "", 50, 0, 1, "3")}),
         Dolls(1),
         {{StudioObjectType::character, 1}},
         "art/Studio/bg/bg_room",
         2},
        // The dolls could not be read: no placement is taken out.
        {"DollsUnreadable",
         List({Rec("bg", "bg_room"), Rec("character", "", 0, 0, 0, "0"),
               Rec("character", "", 50, 0, 1, "3")}),
         "[{\"idx\":0,",
         {},
         "art/Studio/bg/bg_room",
         3},
        {"ThousandObjects",
         List(many),
         "",
         {{StudioObjectType::sticker, 500}, {StudioObjectType::speechbubble, 500}},
         "art/Studio/bg/bg_room",
         1001},
    };
}

// GoogleTest finds this by its name and parameter types and prints the case name in failure
// messages instead of a dump of the struct.
void PrintTo(const RebuildCase& c, std::ostream* os) {
    *os << c.name;
}

class StudioRebuildTest : public StudioSceneTest,
                          public testing::WithParamInterface<RebuildCase> {};

} // namespace

// Runs once for each RebuildCase. It compares what is shown and what is recorded separately, since
// the two may differ: UnknownKeys keeps 3 records but shows one sticker.
TEST_P(StudioRebuildTest, ShowsWhatTheStoredCompositionHolds) {
    const RebuildCase& c = GetParam();
    // The texts must be in the store before Open, which builds the stage from them.
    Store(c.composition, c.dolls);
    Open();
    // A type gets an entry only when an object of it is shown, so an empty expected map means that
    // nothing but the background may be on the stage.
    std::map<StudioObjectType, int> shown;
    for (StudioObject* o : Shown())
        ++shown[o->type];
    EXPECT_EQ(shown, c.shown);
    ASSERT_NE(background().objImg->sprite(), nullptr);
    EXPECT_EQ(background().objImg->spriteName(), c.backgroundShows);
    EXPECT_EQ(Records().size(), c.records);
    // The background record never changes because its item is unknown.
    for (const auto& r : Records()) {
        if (r->type == StudioObjectType::bg && std::string(c.name) == "UnknownKeys") {
            EXPECT_EQ(r->key, "bg_removed");
        }
    }
    // Every shown object sits where its record says.
    for (StudioObject* o : Shown()) {
        // A fatal check, because the next lines read the position through this pointer.
        ASSERT_NE(o->userStudioObjectData, nullptr);
        EXPECT_EQ(o->StagePosition(),
                  Vector2(o->userStudioObjectData->pos.x, o->userStudioObjectData->pos.y));
    }
}

// The case name becomes the last part of the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Compositions, StudioRebuildTest, testing::ValuesIn(RebuildCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// Damaged doll text is moved to a backup and the list starts again empty;
// the placements of those dolls must not be lost on the starts after it.
TEST_F(StudioSceneTest, PlacementsOfDollsLostToDamageAreKeptWithTheDollsCopy) {
    // The text stops inside the first doll, so it is not valid JSON and the whole list counts as
    // damaged, although a name can be made out in it.
    const std::string damaged = "[{\"idx\":0,\"name\":\"Mia\",";
    // Slots 0 and 1 stand at different places with a sticker between them, so the test can tell
    // the dolls apart and see that other objects are left alone.
    const std::string composition =
        List({Rec("bg", "bg_room"), Rec("character", "", 0, 0, 0, "0"),
              Rec("sticker", "sticker_star_a", 10, 10, 1), Rec("character", "", 50, 0, 2, "1")});
    const std::string dollsKey = UserCharacterLoader::USER_CHARACTER_STATE_IDX;
    const std::string studioKey = UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX;
    LocalLoader& store = LocalLoader::Instance();
    Store(composition, damaged);
    Open();
    // The start that found the damage takes nothing out.
    EXPECT_EQ(Records().size(), 4u);
    // The damaged text is kept unchanged under the key with _BAK1 added, and the live key gets an
    // empty list in its place.
    EXPECT_EQ(store.GetStr(dollsKey + "_BAK1"), damaged);
    EXPECT_EQ(store.GetStr(dollsKey), "[]");

    // The next start sees an empty, readable doll list.
    Restart();
    // With the doll list now readable but empty, neither slot exists, so both placements are
    // expected to go while the sticker stays.
    int dollsShown = 0;
    for (StudioObject* o : Shown())
        dollsShown += o->type == StudioObjectType::character;
    EXPECT_EQ(dollsShown, 0);
    EXPECT_EQ(Shown().size(), 1u) << "the sticker stays";
    // The copy has to hold the composition as it was before the placements were taken out, so both
    // slot numbers must be found in it.
    std::string copy = store.GetStr(studioKey + "_BAK1");
    EXPECT_NE(copy.find("\"addInfo\":\"0\""), std::string::npos) << copy;
    EXPECT_NE(copy.find("\"addInfo\":\"1\""), std::string::npos) << copy;
    // Taken out and stored at once: later starts make no second copy.
    EXPECT_EQ(StoredComposition().find("\"character\""), std::string::npos);
    // This start finds no placement left without its doll, so it has no reason to make another
    // copy.
    Restart();
    EXPECT_FALSE(store.HasKey(studioKey + "_BAK2"));

    // The two copies belong together: brought back, the dolls stand where
    // they stood.
    store.SetStr(dollsKey, Dolls(2));
    // Both keys are set before the restart; with only one of them back, the placements and the
    // slots they name would not match. Dolls(2) is used because the damaged doll text itself
    // cannot be read.
    store.SetStr(studioKey, copy);
    Restart();
    std::vector<Vector2> dolls;
    for (StudioObject* o : Shown())
        if (o->type == StudioObjectType::character)
            dolls.push_back(o->StagePosition());
    // The vectors are compared in order, so the doll of slot 0 must also still come before the
    // doll of slot 1.
    EXPECT_EQ(dolls, (std::vector<Vector2>{{0, 0}, {50, 0}}));
}

// Nothing is placed between opening and reading, so the record can only come from opening the
// studio, and it must be in the store and not just in memory.
TEST_F(StudioSceneTest, AFirstVisitStoresTheBackgroundRecordBeforeAnythingIsPlaced) {
    Open();
    std::string stored = StoredComposition();
    EXPECT_NE(stored.find("\"key\":\"bg_sky\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"type\":\"bg\""), std::string::npos) << stored;
}

TEST_F(StudioSceneTest, ABubbleAndADollShowTheirTextAndTheDollsPicture) {
    Store(List({Rec("bg", "bg_room"), Rec("speechbubble", "bubble_round", 0, 0, 0, "{0} <b>%s</b>"),
                Rec("character", "", 0, 0, 1, "1")}),
          Dolls(2));
    auto picture = engine::Sprite::Create(engine::Texture::FromPixels(engine::PixelBuffer(4, 4)),
                                          {0, 0, 4, 4});
    // The picture is set on slot 1 before opening, so the placed doll can be checked for showing
    // this very sprite. Slot 0 stays without one, which would expose a mix-up of the slots.
    UserCharacterLoader::Instance().GetUserCharacterState(1)->charSprite = picture;
    Open();
    for (StudioObject* o : Shown()) {
        if (o->type == StudioObjectType::speechbubble) {
            auto* bubble = dynamic_cast<StudioObjectSpeechbubble*>(o);
            ASSERT_NE(bubble, nullptr);
            // Typed text is shown as typed: never read as markup or a format.
            EXPECT_EQ(bubble->inputField->text(), "{0} <b>%s</b>");
        } else {
            EXPECT_EQ(o->objImg->sprite(), picture);
        }
    }
}

TEST_F(StudioSceneTest, PlacedObjectsComeInFrontAtTheStageCentreAndAreStored) {
    Open();
    StudioObject* first = mgr->PlaceItem(Item("sticker_heart_a"));
    StudioObject* second = mgr->PlaceItem(Item("bubble_round"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->StagePosition(), Vector2(0, 0));
    // A higher sibling index is drawn later and so lies in front.
    EXPECT_GT(second->gameObject().GetSiblingIndex(), first->gameObject().GetSiblingIndex());
    EXPECT_EQ(Shown().back(), second);
    // A sticker comes at its picture's own size; the bubble keeps its frame.
    Vector2 own = first->objImg->sprite()->canvasSize();
    EXPECT_EQ(first->objImg->rectTransform().sizeDelta(), own);
    std::string stored = StoredComposition();
    EXPECT_NE(stored.find("sticker_heart_a"), std::string::npos);
    EXPECT_NE(stored.find("bubble_round"), std::string::npos);
}

// With free spots, new objects go to the centre, then one step away, then two: a at 0, b at step,
// c at step * 2. The first free spot is taken, not the one after the last object.
TEST_F(StudioSceneTest, ANewObjectOnAnotherOnesSpotStepsAsideAndIsStoredThere) {
    Open();
    const Vector2 step = StudioLayout::kSpawnStep;
    StudioObject* a = mgr->PlaceItem(Item("sticker_heart_a"));
    StudioObject* b = mgr->PlaceItem(Item("sticker_star_a"));
    StudioObject* c = mgr->PlaceItem(Item("bubble_round"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->StagePosition(), Vector2(0, 0));
    EXPECT_EQ(b->StagePosition(), step);
    EXPECT_EQ(c->StagePosition(), step * 2);
    // the centre is free again once the first one is taken away
    mgr->DeleteObject(*a);
    // The spots at step and step * 2 are still taken, so d shows that the search starts from the
    // centre again each time.
    StudioObject* d = mgr->PlaceItem(Item("sticker_heart_a"));
    EXPECT_EQ(d->StagePosition(), Vector2(0, 0));
    Restart();
    std::vector<Vector2> at;
    for (StudioObject* o : Shown())
        at.push_back(o->StagePosition());
    const std::vector<Vector2> stored{step, step * 2, Vector2(0, 0)};
    // Only the set of positions matters here, not the order of the objects. This form of
    // is_permutation also fails when the two lengths differ, so a missing or extra object is
    // noticed.
    EXPECT_TRUE(std::is_permutation(at.begin(), at.end(), stored.begin(), stored.end()));
    // every step taken: back to the centre
    for (int i = 0; i < StudioLayout::kSpawnSteps + 2; ++i)
        mgr->PlaceItem(Item("sticker_star_a"));
    // Three objects are already on the stage, so kSpawnSteps + 2 more are enough to use up the
    // steps before the last one is placed. That one has to land on the centre although it is
    // occupied.
    EXPECT_EQ(Shown().back()->StagePosition(), Vector2(0, 0));
}

// The slot number is stored as text in addInfo, so both objects carry "1" for the same doll. Their
// records must still be separate, or moving or deleting one would change the other.
TEST_F(StudioSceneTest, PlacingTheSameDollTwiceGivesTwoObjectsOfOneSlot) {
    Store("", Dolls(2));
    Open();
    StudioItemData entry;
    entry.type = StudioObjectType::character;
    const UserCharacterState& doll = *UserCharacterLoader::Instance().GetUserCharacterState(1);
    StudioObject* a = mgr->PlaceCharacter(entry, doll);
    StudioObject* b = mgr->PlaceCharacter(entry, doll);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->userStudioObjectData->addInfo, "1");
    EXPECT_EQ(b->userStudioObjectData->addInfo, "1");
    EXPECT_NE(a->userStudioObjectData, b->userStudioObjectData);
}

// Follows one choice through the shown sprite, the record and a restart.
TEST_F(StudioSceneTest, ABackgroundChoiceFitsThePictureAndIsStored) {
    Open();
    mgr->PlaceItem(Item("bg_castle"));
    EXPECT_EQ(background().objImg->spriteName(), "art/Studio/bg/bg_castle");
    // The pictures are 1242 wide: full stage width, aspect kept.
    Vector2 size = background().objImg->rectTransform().sizeDelta();
    Vector2 own = background().objImg->sprite()->canvasSize();
    EXPECT_FLOAT_EQ(size.x, background().canvanRectTr->size().x);
    // The height follows from the width by the picture's own ratio: a picture of 1242 by 2208 on a
    // stage 621 wide would be 1104 high.
    EXPECT_FLOAT_EQ(size.y, own.y * size.x / own.x);
    EXPECT_EQ(UserStudioLoader::Instance().GetUserStudioObjectBgData()->key, "bg_castle");
    Restart();
    EXPECT_EQ(background().objImg->spriteName(), "art/Studio/bg/bg_castle");
}

// Deleting hides the object but keeps it in the pool. The next sticker must come back as the same
// pointer, and a pool size of 1 shows that no second object was made.
TEST_F(StudioSceneTest, TheTrashedStickerIsReusedForTheNextSticker) {
    Open();
    StudioObject* first = mgr->PlaceItem(Item("sticker_heart_a"));
    mgr->DeleteObject(*first);
    EXPECT_FALSE(first->IsShown());
    StudioObject* next = mgr->PlaceItem(Item("sticker_star_a"));
    EXPECT_EQ(next, first);
    EXPECT_EQ(objects().studioObjectPoolings.size(), 1u);
}

TEST_F(StudioSceneTest, ADollWithoutAPictureIsCapturedInTheStudio) {
    Store(List({Rec("bg", "bg_room"), Rec("character", "", 0, 0, 0, "0")}), Dolls(1));
    Open();
    const UserCharacterState* doll = UserCharacterLoader::Instance().GetUserCharacterState(0);
    // The capture may take several frames, so this waits for at most 10 and stops as soon as the
    // picture is there. The check after the loop fails the test if it never came.
    for (int i = 0; i < 10 && !doll->charSprite; ++i)
        Frame();
    ASSERT_NE(doll->charSprite, nullptr);
    ASSERT_EQ(Shown().size(), 1u);
    // The object was placed before the picture existed, so it must have been given the new sprite
    // afterwards.
    EXPECT_EQ(Shown()[0]->objImg->sprite(), doll->charSprite);
}

// Builds a full scene by dragging, then proves that the sticker is really drawn by comparing the
// same pixel with and without it.
TEST_F(StudioSceneTest, AComposedStudioDrawsItsObjectsOverTheBackground) {
    Store("", Dolls(1));
    Open();
    for (int i = 0; i < 10; ++i)
        Frame(); // the doll's picture is captured
    StudioItemData entry;
    entry.type = StudioObjectType::character;
    StudioObject* doll =
        mgr->PlaceCharacter(entry, *UserCharacterLoader::Instance().GetUserCharacterState(0));
    // Each object is dragged away before the next one is placed, which keeps the centre free and
    // the objects apart in the picture.
    DragBy(CentreOf(*doll), {-120, 40});
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    DragBy(CentreOf(*sticker), {150, -200});
    auto* bubble = dynamic_cast<StudioObjectSpeechbubble*>(mgr->PlaceItem(Item("bubble_round")));
    mgr->SetBubbleText(*bubble, "Hello!");
    DragBy(GripOf(*bubble), {100, 160});
    Shot("studio_composed");
    auto pixels = engine::ReadScreenPixels();
    ASSERT_TRUE(pixels.has_value());
    // The centre is taken after the last drag, and the sticker is not moved again, so both pixel
    // reads look at the same spot.
    Vector2 at = CentreOf(*sticker);
    engine::Color32 drawn = pixels->At(int(at.x), int(at.y));
    sticker->ActiveObj(false);
    Shot("studio_composed_without_sticker");
    auto without = engine::ReadScreenPixels();
    ASSERT_TRUE(without.has_value());
    // The two colours must differ by more than the tolerance of 8, so small rendering differences
    // do not count as the sticker being visible.
    EXPECT_FALSE(testing_support::PixelsNear(drawn, without->At(int(at.x), int(at.y)), 8));
}

TEST_F(StudioSceneTest, AChangeThatCannotBeStoredIsToldAndStoredWithTheNextOne) {
    Open();
    // A short busy timeout lets the write against the held lock give up soon instead of holding up
    // the test.
    engine::Database::SetBusyTimeout(20);
    testing_support::StoreFaults faults(dataDir);
    faults.LockFromAnotherConnection();
    StudioObject* first = mgr->PlaceItem(Item("sticker_heart_a"));
    Frame();
    EXPECT_FALSE(mgr->LastSaveOk());
    PopUpBaseCanvas* notice = PopUpMgr::Instance()->GetPopUpBaseCanvas(PopUpType::notice);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_TRUE(first->IsShown()); // the change stays on the stage
    // The object is on the stage but not in the store, which shows that the failed save left the
    // stored text as it was.
    EXPECT_EQ(StoredComposition().find("sticker_heart_a"), std::string::npos);
    faults.Unlock();
    PopUpMgr::Instance()->ClosePopUp(PopUpType::notice);
    // A save writes the whole list, so placing the second sticker also stores the first, without
    // any separate retry.
    mgr->PlaceItem(Item("sticker_star_a"));
    EXPECT_TRUE(mgr->LastSaveOk());
    EXPECT_NE(StoredComposition().find("sticker_heart_a"), std::string::npos);
    EXPECT_NE(StoredComposition().find("sticker_star_a"), std::string::npos);
}
