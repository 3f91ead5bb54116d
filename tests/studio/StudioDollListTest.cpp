#include "StudioPanelsFixture.h"
#include "studio/StudioScreenLayout.h"

#include "catalog/LocalLoader.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::FrameLoop;
using Strings = std::vector<std::string>;

namespace {

// A doll placement of a slot, at a place of its own.
std::string DollRecord(int slot, int x) {
    return R"({"key":"","type":"character","pos_x":)" + std::to_string(x) +
           R"(,"pos_y":0,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":1,"scale_y":1,"siblingIndex":0,"addInfo":")" +
           std::to_string(slot) + "\"}";
}

std::string StoredDolls() {
    return LocalLoader::Instance().GetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX);
}

// The slots the stored composition's doll records point at, in list order.
std::vector<std::string> StoredDollRefs() {
    std::vector<std::string> refs;
    for (auto& record : UserStudioLoader::ParseObjectDatas(
             LocalLoader::Instance().GetStr(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX),
             nullptr))
        if (record->type == StudioObjectType::character)
            refs.push_back(record->addInfo.value_or("-"));
    return refs;
}

} // namespace

// The list shows the new-doll entry, then the dolls from the newest; a doll
// without a name is "Character #" and its slot, and a typed name is shown as
// it was typed, never read as markup or a format.
TEST_F(StudioPanelsTest, TheDollListShowsTheNewestFirstWithTheirNamesAsTyped) {
    Store("", Dolls({"", "Mia", "{0}<b>x</b>%s"}));
    OpenWithAds();
    EXPECT_EQ(DollNames(), (Strings{"{0}<b>x</b>%s", "Mia", "Character #0"}));
    engine::GameObject* list =
        engine::FindObject("StudioCanvas/ItemPanel/Page_character/View/List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->transform().GetChild(0)->gameObject().name, "NewDoll");
    EXPECT_TRUE(engine::FindObject("StudioCanvas/ItemPanel/Page_character/View/List/NewDoll")
                    ->activeSelf());

    // a tap on a doll's picture places that doll
    Tap(&DollEntry(1)->btn->gameObject());
    ASSERT_EQ(Count(StudioObjectType::character), 1u);
    EXPECT_EQ(
        UserStudioLoader::Instance().GetStudioObjectDatas(StudioObjectType::character)[0]->addInfo,
        std::optional<std::string>("1"));
}

// Renaming through the text popup, one rename after the other: any script
// is kept as typed, also while it is being composed; an empty or blank
// answer keeps the name; the entry holds at most 20 characters.
TEST_F(StudioPanelsTest, ARenameKeepsAnyTextAsTypedAndAnEmptyAnswerKeepsTheName) {
    const struct {
        const char* typed;
        const char* composing; // IME text shown before it is committed
        const char* shown;
    } cases[] = {
        {"하늘", "하", "하늘"},
        {"ひまり", "ひ", "ひまり"},
        {"🐱 Mochi", "", "🐱 Mochi"},
        {"<b>Rosa</b>", "", "<b>Rosa</b>"},
        {"{0}{1}%d %n", "", "{0}{1}%d %n"},
        {"", "", "{0}{1}%d %n"},
        {"   ", "", "{0}{1}%d %n"},
        {"abcdefghijklmnopqrstuvwxy", "", "abcdefghijklmnopqrst"},
    };
    Store("", Dolls({"", "Mia"}));
    OpenWithAds();
    std::string before = "Mia";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Tap(&DollEntry(1)->setNameBtn->gameObject());
        auto* popup = dynamic_cast<InputFieldPopupCanvas*>(PopUp(PopUpType::input_field));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->titleText->text(), "Change Name");
        EXPECT_EQ(popup->inputField->text(), before); // the current name to edit
        if (*c.composing) {
            FrameLoop::StepFrames(20);
            Tap(&popup->inputField->gameObject());
            popup->inputField->SetText("");
            engine::Input::InjectComposition(c.composing, 1);
            Frame();
            engine::Input::InjectComposition("");
            engine::Input::InjectText(c.typed);
            Frame();
            Tap(&popup->okBtn->gameObject());
        } else {
            Rename(c.typed);
        }
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(DollNames(), (Strings{c.shown, "Character #0"}));
        // stored so: a restart reads the same name back
        EXPECT_EQ(UserCharacterLoader::ParseCharStates(StoredDolls(), nullptr)[1]->name, c.shown);
        before = c.shown;
    }
}

// The rename popup in a Korean and a Japanese game, while a name is being
// composed and once it is in the list (pictures in build/studio-shots/ for
// people to look at): the popup speaks the game's language but for its
// title, the composition shows in the field, the name comes out as typed.
TEST_F(StudioPanelsTest, TheRenamePopupInKoreanAndJapanese) {
    const struct {
        LanguageType language;
        const char* shot;
        const char* composing;
        const char* typed;
    } cases[] = {
        {LanguageType::korean, "rename_ko", "하늘", "하늘이"},
        {LanguageType::japanese, "rename_ja", "ひま", "ひまり"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        TearDown();
        SetUp();
        LanguageManager::SetLanguageOverride(c.language);
        Store("", Dolls({"", "Mia"}));
        OpenWithAds();
        Tap(&DollEntry(1)->setNameBtn->gameObject());
        auto* popup = dynamic_cast<InputFieldPopupCanvas*>(PopUp(PopUpType::input_field));
        ASSERT_NE(popup, nullptr);
        FrameLoop::StepFrames(20);
        EXPECT_EQ(popup->titleText->text(), "Change Name");
        Tap(&popup->inputField->gameObject());
        popup->inputField->SetText("");
        Frame();
        engine::GameObject* hint = popup->inputField->gameObject().Find("Placeholder");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetComponent<engine::Text>()->text(),
                  LanguageManager::TranslateLanguage("word_name_placeholder"));
        EXPECT_NE(hint->GetComponent<engine::Text>()->text(), "Enter a name");
        engine::Input::InjectComposition(c.composing, 1);
        Frame();
        auto* field = popup->inputField->textComponent();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), c.composing);
        Shot(c.shot);
        engine::Input::InjectComposition("");
        engine::Input::InjectText(c.typed);
        Frame();
        Tap(&popup->okBtn->gameObject());
        EXPECT_EQ(DollNames(), (Strings{c.typed, "Character #0"}));
        Shot(std::string(c.shot) + "_done");
    }
}

// The tab captions stay inside their round tabs in every language: best fit
// shrinks a long word, it never reaches the curved ends of the tab.
TEST_F(StudioPanelsTest, TabCaptionsStayInsideTheirTabsInEveryLanguage) {
    for (LanguageType language :
         {LanguageType::english, LanguageType::korean, LanguageType::japanese}) {
        TearDown();
        SetUp();
        LanguageManager::SetLanguageOverride(language);
        OpenWithAds();
        FrameLoop::StepFrames(2);
        engine::GameObject* tabs = engine::FindObject("StudioCanvas/ItemPanel/Tabs");
        ASSERT_NE(tabs, nullptr);
        int captions = 0;
        for (engine::Text* caption : tabs->GetComponentsInChildren<engine::Text>()) {
            SCOPED_TRACE(caption->text());
            const float tabWidth = StudioScreenLayout::kTabSize.x;
            const float textWidth = caption->SpanRect(0, caption->text().size()).box.width;
            EXPECT_GT(textWidth, 0.0f);
            EXPECT_LE(textWidth, tabWidth * 0.8f);
            ++captions;
        }
        EXPECT_GE(captions, 7) << "every tab has its caption";
    }
}

// Deleting a saved doll asks first; yes deletes it with its placements, the
// later dolls move down a slot and their placements follow them.
TEST_F(StudioPanelsTest, DeletingADollAsksThenRenumbersTheRestAndTheirPlacements) {
    Store("[" + DollRecord(0, -300) + "," + DollRecord(1, 0) + "," + DollRecord(2, 200) + "," +
              DollRecord(2, 300) + "]",
          Dolls({"Ann", "Bea", "Cid"}));
    OpenWithAds();
    ASSERT_EQ(Shown().size(), 4u);
    std::string dolls = StoredDolls();

    // no: nothing changes
    Tap(&DollEntry(1)->removeBtn->gameObject());
    ASSERT_TRUE(IsUp(PopUpType::yes_or_no));
    EXPECT_EQ(dynamic_cast<YesOrNoPopUpCanvas*>(PopUp(PopUpType::yes_or_no))->titleText->text(),
              LanguageManager::TranslateLanguage("message_ask_remove_char"));
    AnswerYesNo(false);
    EXPECT_EQ(StoredDolls(), dolls);
    EXPECT_EQ(DollNames(), (Strings{"Cid", "Bea", "Ann"}));

    // yes: Bea goes, Cid becomes slot 1 with both its placements
    Tap(&DollEntry(1)->removeBtn->gameObject());
    AnswerYesNo(true);
    EXPECT_EQ(DollNames(), (Strings{"Cid", "Ann"}));
    EXPECT_EQ(DollEntry(1)->userCharacterState->name, "Cid");
    EXPECT_EQ(DollEntry(2), nullptr);
    EXPECT_EQ(StoredDollRefs(), (Strings{"0", "1", "1"}));
    EXPECT_EQ(Shown().size(), 3u); // the stage was rebuilt without Bea
    UserCharacterLoader::Instance().GetUserCharacterStates().clear();
    UserCharacterLoader::Instance().LoadCharState();
    ASSERT_EQ(UserCharacterLoader::Instance().GetUserCharacterStates().size(), 2u);
    EXPECT_EQ(UserCharacterLoader::Instance().GetUserCharacterState(1)->name, "Cid");
}

// Edit opens the editor on the doll's slot, new doll on the next free slot.
TEST_F(StudioPanelsTest, EditAndNewDollOpenTheEditorOnTheirSlot) {
    const struct {
        const char* what;
        std::string path;
        int slot;
    } cases[] = {
        {"edit the second doll", "Doll_1/EditBtn", 1},
        {"edit the first doll", "Doll_0/EditBtn", 0},
        {"a new doll", "NewDoll", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Store("", Dolls({"Ann", "Bea", "Cid"}));
        OpenWithAds();
        // the row scrolls sideways: the first doll is last, at its far end
        engine::FindObject("StudioCanvas/ItemPanel/Page_character/View")
            ->GetComponent<engine::ScrollRect>()
            ->SetNormalizedPosition({c.slot == 0 ? 1.0f : 0.0f, 0.5f});
        FrameLoop::StepFrames(2);
        Tap("StudioCanvas/ItemPanel/Page_character/View/List/" + c.path);
        FrameLoop::StepFrames(2);
        ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Custom");
        EXPECT_EQ(User::Instance()->curCharSlot, c.slot);
    }
}

// The doll list could not be read (a cut-off text): its dolls' placements
// wait on the stage, hidden, for the list's copy. A doll made in that run
// gets a slot no placement refers to, so it never shows in the placements of
// a lost doll; a reset leaves those placements as they are; and at the next
// start, which reads the list whole, the new doll is renumbered with its own
// placement while the lost dolls' placements stay with the composition's
// copy.
TEST_F(StudioPanelsTest, ADollMadeAfterTheListWasFoundDamagedNeverTakesALostDollsPlacements) {
    const std::string damaged =
        R"([{"idx":0,"name":"Mia","userCharacterCustomItemStates":[]},{"idx")";
    const std::string sticker =
        R"({"key":"sticker_star_a","type":"sticker","pos_x":10,"pos_y":10,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":1,"scale_y":1,"siblingIndex":1})";
    Store("[" + DollRecord(0, -100) + "," + sticker + "," + DollRecord(1, 100) + "]", damaged);
    OpenWithAds();
    EXPECT_EQ(Count(StudioObjectType::character), 2u);
    EXPECT_EQ(Shown().size(), 1u) << "only the sticker shows";
    const std::string dollsKey = UserCharacterLoader::USER_CHARACTER_STATE_IDX;
    EXPECT_EQ(LocalLoader::Instance().GetStr(dollsKey + "_BAK1"), damaged);

    // The new-doll entry opens the editor on a slot no placement uses; the
    // editor's save (the stand-in scene does nothing) adds the doll there.
    Tap("StudioCanvas/ItemPanel/Page_character/View/List/NewDoll");
    FrameLoop::StepFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Custom");
    EXPECT_EQ(User::Instance()->curCharSlot, 2);
    auto nia = std::make_shared<UserCharacterState>();
    nia->idx = User::Instance()->curCharSlot;
    nia->name = "Nia";
    ASSERT_TRUE(UserCharacterLoader::Instance().AddUserCharState(nia));
    EXPECT_EQ(nia->idx, 2);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Studio"));
    FrameLoop::StepFrames(3);
    mgr = StudioMgr::Instance();
    stage = StudioObjectMgr::Instance();

    // Back in the studio: the lost dolls' placements stay hidden.
    EXPECT_EQ(DollNames(), (Strings{"Nia"}));
    EXPECT_EQ(Shown().size(), 1u);
    Tap(&DollEntry(2)->btn->gameObject());
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(StoredDollRefs(), (Strings{"0", "1", "2"}));

    // A reset clears what shows; the waiting placements stay stored.
    Tap("StudioCanvas/TopRow/ResetBtn");
    AnswerYesNo(true);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(StoredDollRefs(), (Strings{"0", "1"}));
    Tap(&DollEntry(2)->btn->gameObject());
    ASSERT_EQ(Shown().size(), 1u);
    const engine::Vector2 niaAt = Shown()[0]->StagePosition();

    // The next start reads the list whole: Nia is slot 0 with her one
    // placement; the lost dolls' placements went to the composition's copy.
    Restart();
    ASSERT_EQ(DollNames(), (Strings{"Nia"}));
    EXPECT_EQ(UserCharacterLoader::Instance().GetUserCharacterState(0)->name, "Nia");
    EXPECT_EQ(StoredDollRefs(), (Strings{"0"}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->StagePosition(), niaAt);
    std::string copy = LocalLoader::Instance().GetStr(
        std::string(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX) + "_BAK1");
    EXPECT_NE(copy.find(DollRecord(0, -100).substr(1, 40)), std::string::npos) << copy;
    EXPECT_NE(copy.find("\"addInfo\":\"1\""), std::string::npos) << copy;
    EXPECT_EQ(LocalLoader::Instance().GetStr(dollsKey + "_BAK1"), damaged);
}
