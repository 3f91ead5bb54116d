#include "CustomSceneFixture.h"
#include "ads/HouseAdCanvas.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "platform/ads/DesktopAdNetwork.h"

#include <functional>
#include <memory>

using engine::FrameLoop;
using engine::Input;

namespace {

// The editor with one edit made (hair_02 on) and a screen put over it. A tap
// on an item, Esc, Ctrl+Z and the Delete key must reach only the screen on
// top: the doll keeps hair_02, the save question stays shut and the editor
// stays open; Esc does what the top screen does with it.
class CustomBlockingTest : public CustomSceneTest {
protected:
    void TearDown() override {
        house.reset();
        CustomSceneTest::TearDown();
    }
    std::shared_ptr<engine::Sprite> Picture() {
        return engine::Resources::Load<engine::Sprite>("art/Studio/sticker/sticker_bear_b");
    }
    static void Press(SDL_Keycode key, SDL_Keymod mods = KMOD_NONE) {
        Input::InjectKey(key, mods);
        FrameLoop::StepFrames(1);
    }
    std::unique_ptr<platform::DesktopAdNetwork> house;
};

// What the top screen does with Esc.
enum class OnEsc { closes, stays };

TEST_F(CustomBlockingTest, UnderEveryBlockingScreenOnlyTheTopReacts) {
    std::vector<CallbackResult> heard;
    auto into = [&heard](CallbackResult r) { heard.push_back(r); };
    struct Case {
        const char* name;
        std::function<engine::GameObject*()> show; // the screen that went up
        OnEsc esc;
        size_t answers; // callbacks the screen's Esc answers
    };
    auto popup = [this](PopUpType type) { return &PopUp(type)->gameObject(); };
    const Case cases[] = {
        {"yes or no",
         [&] {
             PopUpMgr::Instance()->ShowUpPopup(PopUpType::yes_or_no, "Sure?", into);
             return popup(PopUpType::yes_or_no);
         },
         OnEsc::closes, 1},
        {"block",
         [&] {
             PopUpMgr::Instance()->ShowUpPopup(PopUpType::block, "Wait");
             return popup(PopUpType::block);
         },
         OnEsc::stays, 0},
        {"watch ad for item",
         [&] {
             PopUpMgr::Instance()->ShowUpPopup(PopUpType::watch_ad_for_item, Picture(),
                                               engine::Color::White(), into);
             return popup(PopUpType::watch_ad_for_item);
         },
         OnEsc::closes, 1},
        {"input field",
         [&] {
             PopUpMgr::Instance()->ShowUpPopup(
                 PopUpType::input_field, "Name", "Mimi",
                 TextResultCallback([&](CallbackResult r, const std::string&) { into(r); }));
             return popup(PopUpType::input_field);
         },
         OnEsc::closes, 1},
        {"scene load",
         [&] {
             PopUpMgr::Instance()->ShowUpPopup(PopUpType::scene_load, 100.0f, into);
             return popup(PopUpType::scene_load);
         },
         OnEsc::stays, 0},
        {"open new menu",
         [&] {
             PopUpMgr::Instance()->ShowUpPopup(PopUpType::open_new_menu, Picture(), into);
             return popup(PopUpType::open_new_menu);
         },
         OnEsc::closes, 1},
        {"notice",
         [&] {
             PopUpMgr::Instance()->ShowUpPopup(PopUpType::notice, "Hello", into);
             return popup(PopUpType::notice);
         },
         OnEsc::closes, 1},
        {"the editor's colour popup",
         [&] {
             mgr->colorAnalogueSettingMgr->popupCanvas->OpenCanvas(
                 *Item(CustomPartsType::hair, "hair_02"), engine::Color::White());
             return &mgr->colorAnalogueSettingMgr->popupCanvas->gameObject();
         },
         OnEsc::closes, 0},
        {"the rewarded ad's loading cover",
         [&] {
             net->rewardedReady = false;
             ads->PlayAd(AdCategory::RV, AdType::add_custom_item, "hair_04", into);
             return popup(PopUpType::block);
         },
         OnEsc::stays, 0},
        {"a full-screen ad",
         [&] {
             house = std::make_unique<platform::DesktopAdNetwork>();
             HouseAdCanvas* canvas = HouseAdCanvas::Install(*house);
             canvas->OpenFullScreen(platform::AdFormat::Interstitial, 0);
             canvas->SetCountdown(5);
             return canvas->fullScreen;
         },
         OnEsc::stays, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        heard.clear();
        OpenEditor(0);
        TapMenu(CustomMenuCategory::hair);
        TapItem("hair_02");
        ASSERT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_02"});

        engine::GameObject* screenUp = c.show();
        ASSERT_NE(screenUp, nullptr);
        FrameLoop::StepFrames(20); // popped in
        ASSERT_TRUE(screenUp->activeInHierarchy());
        EXPECT_EQ(engine::EventSystem::TopBlockingScreen(), screenUp);

        // a tap on the save button under the screen (above every popup's
        // panel), Ctrl+Z and Delete: nothing under it moves
        Tap("CustomCanvas/SaveBtn");
        Press(SDLK_z, KMOD_LCTRL);
        Press(SDLK_DELETE);
        EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_02"});
        EXPECT_TRUE(screenUp->activeInHierarchy());
        EXPECT_TRUE(heard.empty());

        // Esc is the top screen's: it closes as its no / close button does, or stays
        Press(SDLK_ESCAPE);
        FrameLoop::StepFrames(2);
        EXPECT_EQ(screenUp->activeInHierarchy(), c.esc == OnEsc::stays);
        // a second Esc: still nothing under the screen reacts
        if (c.esc == OnEsc::stays)
            Press(SDLK_ESCAPE);
        PopUpBaseCanvas* question = PopUp(PopUpType::yes_or_no);
        EXPECT_FALSE(question->IsShown()) << "the save question opened under the screen";
        EXPECT_EQ(CustomMgr::Instance(), mgr) << "the editor was left";
        EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_02"});
        EXPECT_EQ(heard.size(), c.answers) << "the screen's own answers";

        // once the screen is gone the editor hears keys again
        screenUp->SetActive(false);
        FrameLoop::StepFrames(1);
        Press(SDLK_z, KMOD_LCTRL);
        EXPECT_NE(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_02"});
    }
}

TEST_F(CustomBlockingTest, AToastBlocksNothing) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_02");
    PopUpMgr::Instance()->ShowUpPopup(PopUpType::toast, "Saved");
    FrameLoop::StepFrames(5);
    ASSERT_TRUE(PopUp(PopUpType::toast)->IsShown());
    EXPECT_EQ(engine::EventSystem::TopBlockingScreen(), nullptr);
    // the grid, the undo key and the back key all reach the editor
    TapItem("hair_03");
    EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_03"});
    Press(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_02"});
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(PopUp(PopUpType::yes_or_no)->IsShown());
}

} // namespace
