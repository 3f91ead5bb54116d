// Undo and redo of every studio change, the Delete key, keys under a popup,
// and bubble text typed through an IME.
#include "studio/StudioSceneFixture.h"

#include "ui/PopUpBaseCanvas.h"

using engine::Vector2;

namespace {

StudioObjectSpeechbubble* AsBubble(StudioObject* o) {
    return dynamic_cast<StudioObjectSpeechbubble*>(o);
}

} // namespace

// states[0] is the opening composition and states[i] the one after the i-th of eight actions.
// Comparing the stored text at every undo and redo shows that each action makes exactly one step
// and that the step itself is saved.
TEST_F(StudioSceneTest, EveryChangeIsUndoneAndRedoneByKeysAndEachStepIsStored) {
    Open();
    // The stored composition after each of the player's actions.
    std::vector<std::string> states{StoredComposition()};
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    states.push_back(StoredComposition());
    auto* bubble = AsBubble(mgr->PlaceItem(Item("bubble_round")));
    ASSERT_NE(bubble, nullptr);
    states.push_back(StoredComposition());
    DragBy(GripOf(*bubble), {0, -160}); // move
    states.push_back(StoredComposition());
    Press(CentreOf(*sticker)); // front
    Release(CentreOf(*sticker));
    states.push_back(StoredComposition());
    mgr->SetBubbleText(*bubble, "hi there"); // text
    states.push_back(StoredComposition());
    mgr->PlaceItem(Item("bg_castle")); // background
    states.push_back(StoredComposition());
    mgr->DeleteObject(*sticker); // delete
    states.push_back(StoredComposition());
    mgr->ResetComposition(); // reset
    states.push_back(StoredComposition());
    // Two equal neighbours would let an undo that does nothing pass the comparison below.
    for (size_t i = 1; i < states.size(); ++i)
        ASSERT_NE(states[i], states[i - 1]) << "action " << i << " changed nothing";

    // Records include the background but Shown() does not, so it is left out of the count:
    // background, sticker and bubble are three records and two shown objects.
    auto shownMatches = [&] {
        size_t placed = 0;
        for (const auto& r : Records())
            placed += r->type != StudioObjectType::bg;
        return Shown().size() == placed;
    };
    // Walks back from the last state: i = 8 must restore states[7] and i = 1 the opening
    // states[0], after which nothing is left to undo.
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(mgr->CanUndo());
        Key(SDLK_z, KMOD_LCTRL);
        EXPECT_EQ(StoredComposition(), states[i - 1]) << "undo to state " << i - 1;
        EXPECT_TRUE(shownMatches());
    }
    EXPECT_FALSE(mgr->CanUndo());
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(mgr->CanRedo());
        // Odd steps redo with Ctrl+Shift+Z and even ones with Ctrl+Y, so both key bindings are
        // run.
        Key(i % 2 ? SDLK_z : SDLK_y, i % 2 ? KMOD_LCTRL | KMOD_LSHIFT : KMOD_LCTRL);
        EXPECT_EQ(StoredComposition(), states[i]) << "redo to state " << i;
        EXPECT_TRUE(shownMatches());
    }
    EXPECT_FALSE(mgr->CanRedo());
}

TEST_F(StudioSceneTest, UndoRestoresTheBubbleTextOnScreenAndANewChangeDropsTheRedo) {
    Open();
    auto* bubble = AsBubble(mgr->PlaceItem(Item("bubble_round")));
    mgr->SetBubbleText(*bubble, "first");
    mgr->SetBubbleText(*bubble, "second");
    ASSERT_TRUE(mgr->Undo());
    ASSERT_EQ(Shown().size(), 1u);
    // The bubble is fetched again through Shown(), as the old pointer need not be the object on
    // screen after an undo.
    EXPECT_EQ(AsBubble(Shown()[0])->inputField->text(), "first");
    EXPECT_TRUE(mgr->CanRedo());
    mgr->PlaceItem(Item("sticker_star_a"));
    EXPECT_FALSE(mgr->CanRedo());
}

TEST_F(StudioSceneTest, ATapThatChangesNothingLeavesNoUndoStep) {
    Open();
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    ASSERT_TRUE(mgr->Undo());
    ASSERT_TRUE(mgr->Redo());
    sticker = Shown().at(0);
    Press(CentreOf(*sticker)); // already in front, not moved
    Release(CentreOf(*sticker));
    // Had the tap stored a step, this undo would only take that back: the sticker would still be
    // shown and CanUndo() would still be true.
    ASSERT_TRUE(mgr->Undo()); // undoes the placement itself
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(mgr->CanUndo());
}

TEST_F(StudioSceneTest, DeleteDeletesTheObjectLastTouched) {
    Open();
    Key(SDLK_DELETE); // nothing touched yet
    StudioObject* a = mgr->PlaceItem(Item("sticker_heart_a"));
    DragBy(CentreOf(*a), {0, -200});
    StudioObject* b = mgr->PlaceItem(Item("sticker_star_a"));
    Press(CentreOf(*a));
    Release(CentreOf(*a));
    // b is newer, but a was tapped last, so a goes, and the background and b remain as the two
    // records.
    Key(SDLK_DELETE);
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(Records().size(), 2u);
    Key(SDLK_DELETE); // the touched object is gone: nothing more
    EXPECT_TRUE(b->IsShown());
    // A single undo brings a back and makes three records, so the second Delete must not have left
    // a step of its own.
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(Records().size(), 3u);
}

TEST_F(StudioSceneTest, DeleteAfterATapIntoABubblesTextDeletesTheBubble) {
    Open();
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    DragBy(CentreOf(*sticker), {0, -300});
    auto* bubble = AsBubble(mgr->PlaceItem(Item("bubble_round")));
    ASSERT_NE(bubble, nullptr);
    // Makes the sticker the last touched object first. If the tap into the bubble's text did not
    // count as a touch, Delete would remove the sticker instead.
    Press(CentreOf(*sticker));
    Release(CentreOf(*sticker));
    // into the bubble's text and out again with nothing typed
    engine::Rect field =
        bubble->inputField->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    Press(field.center());
    Release(field.center());
    ASSERT_TRUE(bubble->inputField->isFocused());
    Key(SDLK_RETURN);
    ASSERT_FALSE(bubble->inputField->isFocused());
    Key(SDLK_DELETE);
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_TRUE(sticker->IsShown());
}

TEST_F(StudioSceneTest, KeysDoNothingWhileAPopupIsUp) {
    Open();
    StudioObject* sticker = mgr->PlaceItem(Item("sticker_heart_a"));
    std::string before = StoredComposition();
    PopUpMgr::Instance()->ShowUpPopup(PopUpType::yes_or_no, std::string("Sure?"),
                                      ResultCallback([](CallbackResult) {}));
    Frame();
    // Without the popup either key would change the stored composition: undo takes back the
    // placement and Delete removes the sticker.
    Key(SDLK_z, KMOD_LCTRL);
    Key(SDLK_DELETE);
    EXPECT_EQ(StoredComposition(), before);
    EXPECT_TRUE(sticker->IsShown());
    PopUpMgr::Instance()->ClosePopUp(PopUpType::yes_or_no);
    Frame();
    // The same key works once the popup is closed. The sticker was placed but never pressed, so
    // placing an object also makes it the one Delete acts on.
    Key(SDLK_DELETE);
    EXPECT_FALSE(sticker->IsShown());
}

namespace {

struct TypedCase {
    const char* name;
    // IME compositions shown before the commit, then the committed text.
    std::vector<std::string> compositions;
    std::string committed;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class StudioBubbleTextTest : public StudioSceneTest,
                             public testing::WithParamInterface<TypedCase> {};

} // namespace

TEST_P(StudioBubbleTextTest, TextTypedIntoABubbleSurvivesARestart) {
    const TypedCase& c = GetParam();
    Open();
    auto* bubble = AsBubble(mgr->PlaceItem(Item("bubble_round")));
    ASSERT_NE(bubble, nullptr);
    engine::Rect field =
        bubble->inputField->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    Press(field.center());
    Release(field.center());
    ASSERT_TRUE(bubble->inputField->isFocused());
    EXPECT_FALSE(move().isDrag()); // typing, not dragging
    // Each composition gets a frame of its own, as when an IME updates its preview. The markup
    // case has none and goes straight to the commit.
    for (const std::string& step : c.compositions) {
        engine::Input::InjectComposition(step, 1);
        Frame();
    }
    // Ends the preview before the commit. In the Korean case the bubble must then hold only
    // "안녕하세요", with no leftover "안녕" in front of it.
    engine::Input::InjectComposition("");
    engine::Input::InjectText(c.committed);
    Frame();
    // Keys typed into the text are the text's: Delete erases, not the bubble.
    Key(SDLK_DELETE);
    EXPECT_TRUE(bubble->IsShown());
    Key(SDLK_RETURN);
    EXPECT_FALSE(bubble->inputField->isFocused());
    EXPECT_EQ(bubble->userStudioObjectData->addInfo, c.committed);
    Restart();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(AsBubble(Shown()[0])->inputField->text(), c.committed);
}

// The last case holds tags and format markers, which must come back from storage letter for letter
// instead of being interpreted.
INSTANTIATE_TEST_SUITE_P(
    Languages, StudioBubbleTextTest,
    testing::Values(TypedCase{"Korean", {"ㅇ", "아", "안", "안녕"}, "안녕하세요"},
                    TypedCase{"Japanese", {"こ", "こん", "今日"}, "今日は"},
                    TypedCase{"MarkupAndFormats", {}, "<b>{0}</b> %s %n {}"}),
    [](const auto& test) { return std::string(test.param.name); });
