#include "StudioPanelsFixture.h"

#include "catalog/LocalLoader.h"
#include "studio/StudioScreenLayout.h"

using engine::FrameLoop;

namespace {

std::string Sticker(const std::string& key, int x) {
    return R"({"key":")" + key + R"(","type":"sticker","pos_x":)" + std::to_string(x) +
           R"(,"pos_y":0,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":1,"scale_y":1,"siblingIndex":0})";
}

void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
        FrameLoop::Step(1.0 / 60);
}

} // namespace

// Hiding the panel: the buttons that go with it vanish at once and stay
// away until show is tapped; hide and show come back when the half-second
// slide has ended.
TEST_F(StudioPanelsTest, HidingAndShowingThePanelSlidesItAndSwapsTheButtons) {
    OpenWithAds();
    engine::GameObject& hide = screen().hideBtn->gameObject();
    engine::GameObject& show = screen().showBtn->gameObject();
    engine::GameObject& reset = *screen().trashBtn;
    engine::RectTransform& rect = *panel().rectTr;
    auto visible = [&] {
        return std::tuple{hide.activeSelf(), show.activeSelf(), reset.activeSelf()};
    };
    EXPECT_EQ(visible(), std::tuple(true, false, true));
    EXPECT_EQ(rect.anchoredPosition(), StudioScreenLayout::kPanelShownPos);

    Tap(&hide);
    EXPECT_EQ(visible(), std::tuple(false, false, false));
    Seconds(0.25f);
    // on its way down, neither button can be tapped
    EXPECT_LT(rect.anchoredPosition().y, StudioScreenLayout::kPanelShownPos.y);
    EXPECT_GT(rect.anchoredPosition().y, StudioScreenLayout::kPanelHiddenPos.y);
    EXPECT_EQ(visible(), std::tuple(false, false, false));
    Seconds(0.3f);
    EXPECT_EQ(rect.anchoredPosition(), StudioScreenLayout::kPanelHiddenPos);
    EXPECT_EQ(visible(), std::tuple(false, true, false));
    Seconds(2);
    EXPECT_EQ(visible(), std::tuple(false, true, false));

    Tap(&show);
    EXPECT_EQ(visible(), std::tuple(false, false, true)); // reset is back at once
    Seconds(0.55f);
    EXPECT_EQ(rect.anchoredPosition(), StudioScreenLayout::kPanelShownPos);
    EXPECT_EQ(visible(), std::tuple(true, false, true));
}

// Reset asks first; yes clears every object and brings the default
// background back, stored; the reset can be undone with the undo button.
TEST_F(StudioPanelsTest, ResetAsksThenClearsTheCompositionAndCanBeUndone) {
    const StudioItemData* fallback = StudioLoader::Instance().GetDefaultData(StudioObjectType::bg);
    ASSERT_NE(fallback, nullptr);
    std::string other;
    for (auto* item : StudioLoader::Instance().GetStudioItemDatas(StudioObjectType::bg))
        if (item->key != fallback->key)
            other = item->key;
    Store(
        R"([{"key":")" + other +
        R"(","type":"bg","pos_x":0,"pos_y":0,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":0,"scale_y":0,"siblingIndex":0},)" +
        Sticker("sticker_heart_a", -100) + "," + Sticker("sticker_star_a", 100) + "]");
    OpenWithAds();
    ASSERT_EQ(Shown().size(), 2u);
    std::string stored = StoredComposition();

    Tap("StudioCanvas/TopRow/ResetBtn");
    ASSERT_TRUE(IsUp(PopUpType::yes_or_no));
    EXPECT_EQ(dynamic_cast<YesOrNoPopUpCanvas*>(PopUp(PopUpType::yes_or_no))->titleText->text(),
              LanguageManager::TranslateLanguage("popup_reset_studio_object"));
    AnswerYesNo(false);
    EXPECT_EQ(StoredComposition(), stored);
    EXPECT_EQ(Shown().size(), 2u);

    Tap("StudioCanvas/TopRow/ResetBtn");
    AnswerYesNo(true);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Count(StudioObjectType::sticker), 0u);
    EXPECT_EQ(BackgroundKey(), fallback->key);
    EXPECT_EQ(UserStudioLoader::ParseObjectDatas(StoredComposition(), nullptr).size(), 1u);

    Tap("StudioCanvas/TopRow/UndoBtn");
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(BackgroundKey(), other);
    EXPECT_EQ(StoredComposition(), stored);
}

// The undo and redo buttons step through the studio's changes, each stored,
// and show disabled while they have nothing to do.
TEST_F(StudioPanelsTest, TheUndoAndRedoButtonsStepThroughTheChangesAndShowWhenTheyCanAct) {
    OpenWithAds();
    auto* undo = engine::FindObject("StudioCanvas/TopRow/UndoBtn")->GetComponent<engine::Button>();
    auto* redo = engine::FindObject("StudioCanvas/TopRow/RedoBtn")->GetComponent<engine::Button>();
    auto shown = [&] { return std::pair{undo->interactable(), redo->interactable()}; };
    EXPECT_EQ(shown(), std::pair(false, false));

    TapTab(StudioMenuCategory::sticker);
    TapEntry("sticker_heart_a");
    TapEntry("sticker_star_a");
    EXPECT_EQ(Count(StudioObjectType::sticker), 2u);
    EXPECT_EQ(shown(), std::pair(true, false));

    Tap(&undo->gameObject());
    EXPECT_EQ(Count(StudioObjectType::sticker), 1u);
    EXPECT_EQ(UserStudioLoader::ParseObjectDatas(StoredComposition(), nullptr).size(), 2u);
    EXPECT_EQ(shown(), std::pair(true, true));
    Tap(&undo->gameObject());
    Tap(&undo->gameObject()); // nothing left: disabled, no change
    EXPECT_EQ(Count(StudioObjectType::sticker), 0u);
    EXPECT_EQ(shown(), std::pair(false, true));

    Tap(&redo->gameObject());
    EXPECT_EQ(Count(StudioObjectType::sticker), 1u);
    EXPECT_EQ(UserStudioLoader::ParseObjectDatas(StoredComposition(), nullptr).size(), 2u);
    EXPECT_EQ(shown(), std::pair(true, true));
}

// The entry notice shows until the player closes it or asks never to see it
// again; either answer is stored and keeps it away at the next start.
TEST_F(StudioPanelsTest, TheEntryNoticeShowsUntilClosedOrNeverToBeSeenAgain) {
    const struct {
        bool storedClose, storedNever;
        const char* tap; // what the player taps on it, if it shows
        bool shown;
    } cases[] = {
        {false, false, "CloseBtn", true}, {false, false, "NeverSeeBtn", true},
        {false, false, "back", true}, // the back key closes it as its close button does
        {true, false, "", false},         {false, true, "", false},
        {true, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tap) + (c.storedClose ? " close" : "") +
                     (c.storedNever ? " never" : ""));
        TearDown();
        SetUp();
        noticeSeen = false;
        if (c.storedClose)
            LocalLoader::Instance().SetBool(StudioEnterCanvas::kIsCloseKey, true);
        if (c.storedNever)
            LocalLoader::Instance().SetBool(StudioEnterCanvas::kIsNeverSeeKey, true);
        Open();
        ASSERT_NE(mgr->studioEnterCanvas, nullptr);
        EXPECT_EQ(mgr->studioEnterCanvas->IsShown(), c.shown);
        if (!c.shown)
            continue;
        // the notice covers the screen: a tab under it does not open
        TapTab(StudioMenuCategory::sticker);
        EXPECT_EQ(panel().curCategory, StudioMenuCategory::character);

        // nor do the studio's keys reach through it
        TapTab(StudioMenuCategory::character);
        Tap(&DollPage().addCharacterPanel->gameObject());
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Studio");

        if (std::string(c.tap) == "back") {
            engine::Input::InjectBack();
            Frame();
        } else {
            Tap(std::string("StudioEnterCanvas/ContentBg/") + c.tap);
        }
        EXPECT_FALSE(mgr->studioEnterCanvas->IsShown());
        bool close = std::string(c.tap) != "NeverSeeBtn";
        EXPECT_EQ(LocalLoader::Instance().GetBool(StudioEnterCanvas::kIsCloseKey, false), close);
        EXPECT_EQ(LocalLoader::Instance().GetBool(StudioEnterCanvas::kIsNeverSeeKey, false),
                  !close);
        Restart();
        EXPECT_FALSE(mgr->studioEnterCanvas->IsShown());
    }
}

// Pictures of the screen for people to look at (build/studio-shots/): each
// tab, the doll list, the trash band while a sticker is held, the hidden
// panel. Drawing them also runs every page's layout through the renderer.
TEST_F(StudioPanelsTest, TheScreenIsDrawnOnEveryTabAndWhileAnObjectIsHeld) {
    Store("", Dolls({"", "Mia", "하늘"}));
    OpenWithAds();
    for (int i = 0; i < kStudioMenuCategoryCount; ++i) {
        auto tab = static_cast<StudioMenuCategory>(i);
        TapTab(tab);
        EXPECT_EQ(panel().curCategory, tab);
        Shot("panel_" + std::string(EnumName(tab)));
    }
    TapTab(StudioMenuCategory::sticker);
    TapEntry("sticker_heart_a");
    ASSERT_EQ(Shown().size(), 1u);
    engine::Vector2 grip = GripOf(*Shown()[0]);
    Press(grip);
    MoveTo({grip.x, grip.y + 200});
    EXPECT_TRUE(screen().trashPanel->gameObject().activeSelf());
    Shot("trash_held");
    Release({grip.x, grip.y + 200});
    EXPECT_FALSE(screen().trashPanel->gameObject().activeSelf());
    Tap(&screen().hideBtn->gameObject());
    Seconds(0.6f);
    Shot("panel_hidden");
}
