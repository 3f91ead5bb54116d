// The editor's doll codes: the doll on screen copied as a code, a code
// pasted as a new saved doll, and a clipboard without a usable code told.
#include "CustomSceneFixture.h"

#include "app/PictureImport.h"
#include "engine/ui/Text.h"
#include "ui/NoticePopupCanvas.h"
#include "userdata/DollCode.h"

namespace {

// Runs the editor's copy and paste buttons against a test clipboard and checks the saved dolls,
// the doll on screen and the notice after each tap. Copying encodes the edited doll, unsaved
// changes included, while pasting appends a doll to the saved list and stores it at once. The
// tests read the live list and the stored text side by side, so a change that reached just one of
// them shows up. Dolls are compared by their likeness, not by slot number.
class CustomDollCodeTest : public CustomClipboardTest {
protected:
    // Gives an empty string when the popup is absent, hidden or without a text, so a matching
    // message also proves that the notice is on screen.
    std::string NoticeText() {
        auto* notice = dynamic_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice));
        return notice && notice->IsShown() && notice->infoText ? notice->infoText->text() : "";
    }
    std::vector<std::shared_ptr<UserCharacterState>>& Saved() {
        return UserCharacterLoader::Instance().GetUserCharacterStates();
    }
};

TEST_F(CustomDollCodeTest, ACopiedDollPastesBackAsANewSlotWithTheSameRecord) {
    SaveDoll({{CustomPartsType::hair, "hair_02"}}, {{CustomPartsType::hair, {1, 0.25f, 0, 1}}});
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_03"); // an edit not saved yet
    ASSERT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_03"});
    Tap("CustomCanvas/CopyCodeBtn");
    ASSERT_TRUE(clipboard->text);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(clipboard->text->rfind("WD1:", 0), 0u);
    const std::string onScreen = PictureMemory::Likeness(edited());

    Tap("CustomCanvas/PasteCodeBtn");
    ASSERT_EQ(Saved().size(), 2u);
    EXPECT_EQ(Saved()[1]->idx, 1);
    EXPECT_EQ(PictureMemory::Likeness(*Saved()[1]), onScreen);
    EXPECT_EQ(NoticeText(), "The doll was added to your dolls: Character #1.");
    // Stored at once; the doll being edited is still slot 0, unsaved.
    UserCharacterLoader::Instance().GetUserCharacterStates().clear();
    // The list was emptied first, so whatever comes back here was read from the store.
    UserCharacterLoader::Instance().LoadCharState();
    ASSERT_EQ(Saved().size(), 2u);
    EXPECT_EQ(PictureMemory::Likeness(*Saved()[1]), onScreen);
    EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_03"});
    EXPECT_EQ(Saved()[0]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              std::vector<std::string>{"hair_02"});
}

TEST_F(CustomDollCodeTest, PastingWhileMakingANewDollKeepsBothDolls) {
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    auto friendDoll = std::make_shared<UserCharacterState>();
    friendDoll->GetUserCustomCharacterState(CustomPartsType::hair).keys = {"hair_04"};
    clipboard->text = DollCode::Make(*friendDoll);
    OpenEditor(1); // a new doll: it will take slot 1
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_03");
    // Without an edit in the history before the paste, the undo further down would prove nothing.
    ASSERT_TRUE(mgr->CanUndo());
    Tap("CustomCanvas/PasteCodeBtn");
    ASSERT_EQ(Saved().size(), 2u);
    EXPECT_EQ(PictureMemory::Likeness(*Saved()[1]), PictureMemory::Likeness(*friendDoll));
    // The new doll moved on to slot 2, its history with it.
    EXPECT_EQ(edited().idx, 2);
    EXPECT_EQ(user->curCharSlot, 2);
    engine::FrameLoop::StepFrames(20);
    PopUpMgr::Instance()->ClosePopUp(PopUpType::notice);
    engine::FrameLoop::StepFrames(20);
    ASSERT_TRUE(mgr->Undo());
    // The undone state was recorded while the doll was still meant for slot 1; undo must not bring
    // that number back, as the pasted doll now holds it.
    EXPECT_EQ(edited().idx, 2);
    ASSERT_TRUE(mgr->Redo());

    AnswerSave(true);
    engine::FrameLoop::StepFrames(200);
    ASSERT_EQ(Saved().size(), 3u);
    EXPECT_EQ(PictureMemory::Likeness(*Saved()[1]), PictureMemory::Likeness(*friendDoll));
    EXPECT_EQ(Saved()[2]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              std::vector<std::string>{"hair_03"});
}

TEST_F(CustomDollCodeTest, AClipboardWithoutAUsableCodeIsToldAndAddsNothing) {
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    OpenEditor(0);
    const std::string stored = Stored();
    auto unknown = std::make_shared<UserCharacterState>();
    unknown->GetUserCustomCharacterState(CustomPartsType::hair).keys = {"hair_nope"};
    // The code is made from a doll with an unknown key, so it is expected to fail on the item and
    // not on its checksum.
    std::string changed = DollCode::Make(*unknown);
    struct Case {
        const char* name;
        std::optional<std::string> text;
        PictureMemory::Problem problem;
    };
    std::string good = DollCode::Make(edited());
    std::string flipped = good;
    // Index 10 lies past the four-character prefix, and the swap yields a different letter
    // whatever stood there: A becomes B, anything else becomes A.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    const std::vector<Case> cases = {
        {"empty clipboard", std::nullopt, PictureMemory::Problem::notACode},
        {"a sentence", "see you tomorrow", PictureMemory::Problem::notACode},
        {"a changed letter", flipped, PictureMemory::Problem::wrongChecksum},
        {"a later version", "WD7:" + good.substr(4), PictureMemory::Problem::wrongVersion},
        {"an item this game lacks", changed, PictureMemory::Problem::unknownItem},
    };
    for (const Case& c : cases) {
        clipboard->text = c.text;
        Tap("CustomCanvas/PasteCodeBtn");
        EXPECT_EQ(NoticeText(), PictureImport::Message(c.problem)) << c.name;
        EXPECT_EQ(Saved().size(), 1u) << c.name;
        EXPECT_EQ(Stored(), stored) << c.name;
        engine::FrameLoop::StepFrames(20);
        // The first two cases expect the same message, so a notice left open could let the second
        // pass without a new one.
        PopUpMgr::Instance()->ClosePopUp(PopUpType::notice);
        engine::FrameLoop::StepFrames(20);
    }
    // A clipboard that cannot be written is told too.
    clipboard->failWrites = true;
    Tap("CustomCanvas/CopyCodeBtn");
    EXPECT_EQ(NoticeText(), "The doll code could not be put on the clipboard. Please try again.");
}

} // namespace
