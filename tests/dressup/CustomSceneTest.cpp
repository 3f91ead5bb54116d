#include "CustomSceneFixture.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>

using engine::FrameLoop;

namespace {

// The menu whose selection marker is shown, or none.
CustomMenuCategory MarkedMenu(CustomCanvas& screen) {
    CustomMenuCategory marked = CustomMenuCategory::none;
    for (auto& btn : screen.customPartsMenuBtns)
        if (btn->selectedPanel && btn->selectedPanel->activeSelf()) {
            EXPECT_EQ(marked, CustomMenuCategory::none) << "two menus are marked";
            marked = btn->menuCategory;
        }
    return marked;
}

TEST_F(CustomSceneTest, ANewSlotOpensOnTheSkinMenuInTheDefaultOutfit) {
    SaveDoll({{CustomPartsType::hair, "hair_03"}});
    // the studio's new-doll entry: the slot after the saved dolls; the
    // player comes from the studio, and the editor now says it is on screen
    StartApp(1);
    user->curSceneType = SceneType::studio;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Custom"));
    FrameLoop::StepFrames(3);
    mgr = CustomMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(user->curSceneType, SceneType::custom);
    EXPECT_EQ(edited().idx, 1);
    EXPECT_EQ(screen().curCategory, CustomMenuCategory::skin);
    EXPECT_EQ(MarkedMenu(screen()), CustomMenuCategory::skin);
    // every part wears its default item
    for (CustomPartsType type :
         {CustomPartsType::hair, CustomPartsType::top, CustomPartsType::eye}) {
        const CustomItemData* def = CustomLoader::Instance().GetDefaultCustomItemData(type);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(Worn(type), std::vector<std::string>{def->key}) << EnumName(type);
    }
    // the menu buttons follow the menus' order, one each
    ASSERT_EQ(screen().customPartsMenuBtns.size(), static_cast<size_t>(kCustomMenuCategoryCount));
    for (int i = 0; i < kCustomMenuCategoryCount; ++i)
        EXPECT_EQ(static_cast<int>(screen().customPartsMenuBtns[i]->menuCategory), i);
    // the grid lists the skin tones
    EXPECT_EQ(grid().GetItemCount(),
              static_cast<int>(
                  CustomLoader::Instance().GetCustomItemDatas(CustomMenuCategory::skin).size()));
}

TEST_F(CustomSceneTest, ASavedSlotOpensOnACopyOfThatDoll) {
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    SaveDoll({{CustomPartsType::hair, "hair_05"}, {CustomPartsType::top, "top_03"}},
             {{CustomPartsType::hair, {1, 0.25f, 0, 1}}});
    std::string before = Stored();
    OpenEditor(1);
    EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_05"});
    EXPECT_EQ(Worn(CustomPartsType::top), std::vector<std::string>{"top_03"});
    EXPECT_NEAR(edited().GetUserCustomCharacterState(CustomPartsType::hair).color.g, 0.25f, 0.01f);
    // the doll on screen is a copy: changing it leaves the stored doll alone
    EXPECT_NE(&edited(), UserCharacterLoader::Instance().GetUserCharacterState(1));
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_07");
    EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_07"});
    EXPECT_EQ(UserCharacterLoader::Instance()
                  .GetUserCharacterState(1)
                  ->GetUserCustomCharacterState(CustomPartsType::hair)
                  .keys,
              std::vector<std::string>{"hair_05"});
    EXPECT_EQ(Stored(), before);
}

TEST_F(CustomSceneTest, SwitchingMenusMovesTheMarkerAndShowsTheHairToolsOnlyOnHair) {
    OpenEditor(0);
    engine::GameObject* palette = &screen().selectPaletePanel->gameObject();
    engine::GameObject* slider = &screen().analoguePaletteBtn->gameObject();
    const struct {
        CustomMenuCategory menu;
        bool hairTools;
    } cases[] = {{CustomMenuCategory::hair, true},       {CustomMenuCategory::top, false},
                 {CustomMenuCategory::accessory, false}, {CustomMenuCategory::hair, true},
                 {CustomMenuCategory::christmas, false}, {CustomMenuCategory::skin, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.menu));
        TapMenu(c.menu);
        EXPECT_EQ(screen().curCategory, c.menu);
        EXPECT_EQ(MarkedMenu(screen()), c.menu);
        EXPECT_EQ(palette->activeSelf(), c.hairTools);
        EXPECT_EQ(slider->activeSelf(), c.hairTools);
        EXPECT_EQ(grid().GetItemCount(),
                  static_cast<int>(CustomLoader::Instance().GetCustomItemDatas(c.menu).size()));
        EXPECT_EQ(grid().list.front(), CustomLoader::Instance().GetCustomItemDatas(c.menu).front());
    }
}

TEST_F(CustomSceneTest, TappingTheActiveMenuAgainScrollsTheGridBackToItsTop) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::accessory);
    list().ScrollToIndex(grid().GetItemCount() - 1);
    FrameLoop::StepFrames(2);
    ASSERT_GT(list().scrollPosition(), 100.0f);
    std::vector<std::string> worn = Worn(CustomPartsType::on_body_accessory);
    TapMenu(CustomMenuCategory::accessory);
    EXPECT_NEAR(list().scrollPosition(), 0.0f, 0.5f);
    EXPECT_EQ(screen().curCategory, CustomMenuCategory::accessory);
    EXPECT_EQ(Worn(CustomPartsType::on_body_accessory), worn);
}

TEST_F(CustomSceneTest, TheWheelScrollsTheItemGrid) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::accessory);
    engine::Rect r = list().gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Input::InjectPointerMove({r.x + r.width / 2, r.y + r.height / 2});
    engine::Input::InjectScroll({0, -3});
    FrameLoop::StepFrames(30);
    EXPECT_GT(list().scrollPosition(), 50.0f);
}

// Without a per-run User (a broken start), the editor must not fall back to
// slot 0 and overwrite the doll saved there.
TEST_F(CustomSceneTest, WithoutAUserTheEditorOpensANewDollInsteadOfSlotZero) {
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Custom"));
    // the scene makes its own kept-alive User, at slot 0 by default ...
    FrameLoop::StepFrames(3);
    ASSERT_NE(User::Instance(), nullptr);
    // ... which a studio visit would have set; a negative slot opens a new doll
    User::Instance()->curCharSlot = -1;
    EXPECT_EQ(CustomCharacterMgr::EditedSlot(), 1);
}

TEST_F(CustomSceneTest, TheSaveButtonStaysBelowTheAdBannerUntilAdsAreOff) {
    // the banner strip covers the top 150 reference pixels (75 picture pixels)
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    FrameLoop::StepFrames(20);
    auto screenRect = [](const char* path) {
        engine::GameObject* go = engine::FindObject(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    };
    engine::Rect save = screenRect("CustomCanvas/SaveBtn");
    engine::Rect caption = screenRect("CustomCanvas/SaveBtn/Caption");
    engine::Rect swatches = screenRect("CustomCanvas/SwatchPanel");
    engine::Rect menuRow = screenRect("CustomCanvas/MenuRow");
    EXPECT_GE(save.y, 75.0f);
    // nothing the banner pushed down lands on the swatches, nor they on the menus
    EXPECT_LE(caption.yMax(), swatches.y);
    EXPECT_LE(swatches.yMax(), menuRow.y);
    ASSERT_TRUE(engine::FindObject("CustomCanvas/SaveBtn")->activeInHierarchy());
    Tap("CustomCanvas/SaveBtn");
    EXPECT_TRUE(PopUp(PopUpType::yes_or_no)->IsShown()) << "the moved button still answers taps";

    // no-ads bought: the banner goes and the button moves back to the top
    user->isNoAd(true);
    FrameLoop::StepFrames(2);
    EXPECT_LT(screenRect("CustomCanvas/SaveBtn").y, 75.0f);
    EXPECT_NEAR(screenRect("CustomCanvas/SaveBtn").y, save.y - 75.0f, 0.5f);
}

// The editor's first drawn picture is its finished layout: the colour popup
// shut, the saved doll in its dyed hair, the grid filled; the same picture
// as a moment later, not a grey doll under an open popup.
TEST_F(CustomSceneTest, TheFirstPictureDrawnIsTheFinishedEditor) {
    SaveDoll({{CustomPartsType::hair, "hair_05"}}, {{CustomPartsType::hair, {1, 0.25f, 0, 1}}});
    StartApp(0);
    uint64_t drawn = engine::RenderSystem::drawnFrames();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Custom"));
    std::optional<engine::PixelBuffer> first;
    for (int frame = 0; frame < 5 && !first; ++frame) {
        FrameLoop::Step(1.0 / 60);
        if (engine::RenderSystem::drawnFrames() > drawn)
            first = engine::RenderDevice::ReadPixels();
    }
    ASSERT_TRUE(first.has_value()) << "the editor drew nothing";
    ASSERT_NE(CustomMgr::Instance(), nullptr);
    EXPECT_FALSE(CustomMgr::Instance()->colorAnalogueSettingMgr->popupCanvas->IsShown());
    FrameLoop::StepFrames(60);
    engine::RenderSystem::Invalidate();
    FrameLoop::StepFrames(1);
    std::optional<engine::PixelBuffer> settled = engine::RenderDevice::ReadPixels();
    ASSERT_TRUE(settled.has_value());
    ASSERT_EQ(first->width(), settled->width());
    int differing = 0, total = 0;
    for (int y = 0; y < first->height(); y += 3)
        for (int x = 0; x < first->width(); x += 3, ++total)
            if (!testing_support::PixelsNear(first->At(x, y), settled->At(x, y), 12))
                ++differing;
    // the doll's edges differ a little once it is drawn from its cached picture
    EXPECT_LT(differing, total / 20) << differing << " of " << total << " pixels changed";
}

} // namespace

// The controls around the doll, each with its caption, lie clear of each
// other, also when the ad banner pushes the top row down.
TEST_F(CustomSceneTest, TheControlsAroundTheDollNeverOverlap) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "no ads" : "with the banner");
        TearDown();
        SetUp();
        OpenEditor(0, noAds);
        TapMenu(CustomMenuCategory::hair); // the hair tools show too
        FrameLoop::StepFrames(2);
        struct Placed {
            const char* name;
            engine::Rect rect;
        };
        std::vector<Placed> placed;
        for (const char* name :
             {"SaveBtn", "SettingBtn", "SaveDollPictureBtn", "PaletteBtn", "UndoBtn", "RedoBtn",
              "CopyCodeBtn", "PasteCodeBtn", "SwatchPanel", "MenuRow"}) {
            engine::GameObject* object = engine::FindObject(std::string("CustomCanvas/") + name);
            ASSERT_NE(object, nullptr) << name;
            ASSERT_TRUE(object->activeInHierarchy()) << name;
            engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
            for (engine::Text* caption : object->GetComponentsInChildren<engine::Text>())
                if (caption->gameObject().parent() == object)
                    rect = engine::Rect::Union(rect, caption->rectTransform().ScreenRect());
            placed.push_back({name, rect});
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const engine::Rect &a = placed[i].rect, &b = placed[j].rect;
                bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
                EXPECT_FALSE(overlap) << placed[i].name << " and " << placed[j].name;
            }
    }
}
