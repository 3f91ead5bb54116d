// The settings screen as the player meets it in the editor and the studio:
// opened by the scene's settings button, closed by its close button or Esc,
// the volumes and their switches stored and applied, the language changed
// on every text at once and stored, and quitting asked first and written
// through. (The title's settings button is walked end to end in
// tests/e2e/settings_from_title.)
#include "app/GameQuit.h"
#include "app/SettingCanvas.h"
#include "app/SettingContent.h"
#include "app/SettingMgr.h"
#include "audio/SoundMuteButton.h"
#include "capture/CharCaptureMgr.h"
#include "catalog/StudioLoader.h"
#include "consent/PermissionManager.h"
#include "consent/PermissionPopup.h"
#include "dressup/CustomSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/permission/DeviceRegion.h"
#include "platform/permission/FakeDeviceRegion.h"
#include "studio/StudioMgr.h"
#include "studio/StudioObjectMgr.h"
#include "studio/StudioScene.h"
#include "userdata/UserStudioLoader.h"
#include "userdata/core/User.h"

#include <string>

using namespace engine;

namespace {

struct SceneCase {
    const char* scene;
    // Where the scene's settings button lies.
    const char* button;
};

std::string Name(const ::testing::TestParamInfo<SceneCase>& info) {
    return info.param.scene;
}

} // namespace

class SettingScreenTest : public CustomSceneTest {
protected:
    void SetUp() override {
        CustomSceneTest::SetUp();
        Application::ResetQuit();
        UserStudioLoader::Instance();
        StudioLoader::Instance().Load();
        Kestro::Platform::Permission::DeviceRegion::SetInstance(
            std::make_unique<Kestro::Platform::Permission::FakeDeviceRegion>("US"));
        SceneManager::RegisterScene("Studio", 5, BuildStudioScene);
    }
    void TearDown() override {
        Application::SetCloseRequestHandler({});
        FrameLoop::ResetWorld();
        Kestro::Platform::Permission::DeviceRegion::SetInstance(nullptr);
        Application::ResetQuit();
        CustomSceneTest::TearDown();
    }

    // Opens a scene as the game does (the studio's entry notice already seen).
    void Open(const std::string& scene) {
        StartApp(0);
        LocalLoader::Instance().SetBool("isNeverSee", true);
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        FrameLoop::StepFrames(3);
        ASSERT_NE(SettingMgr::Instance(), nullptr);
    }

    static SettingCanvas& Screen() { return *SettingMgr::Instance()->settingCanvas; }
    static GameObject* InScreen(const std::string& path) {
        return Screen().gameObject().Find("ContentBg/" + path);
    }
    static void Tap(GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->name;
        Rect r = target->GetComponent<RectTransform>()->ScreenRect();
        engine::Input::InjectPointerDown({r.x + r.width / 2, r.y + r.height / 2});
        FrameLoop::Step(1.0 / 60);
        engine::Input::InjectPointerUp({r.x + r.width / 2, r.y + r.height / 2});
        FrameLoop::Step(1.0 / 60);
        FrameLoop::StepFrames(2);
    }
    static void TapInScreen(const std::string& path) { Tap(InScreen(path)); }
    static void PressEsc() {
        engine::Input::InjectBack();
        FrameLoop::StepFrames(2);
    }
    static bool ScreenOpen() { return Screen().IsOpen(); }
    static PopUpBaseCanvas* Question() {
        return PopUpMgr::Instance()->GetPopUpBaseCanvas(PopUpType::yes_or_no);
    }
    static std::string TextOf(const std::string& path) {
        GameObject* label = InScreen(path);
        return label ? label->GetComponent<Text>()->text() : "<missing " + path + ">";
    }
    int Clicks() const { return CountLogged(LogType::Warning, "no sound named 'click'"); }
};

class SettingScreenFromScene : public SettingScreenTest,
                               public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SettingScreenFromScene, TheSettingsButtonOpensItAndCloseOrEscHideIt) {
    Open(GetParam().scene);
    GameObject* button = FindObject(GetParam().button);
    ASSERT_NE(button, nullptr) << GetParam().button;
    EXPECT_FALSE(ScreenOpen());

    Tap(button);
    ASSERT_TRUE(ScreenOpen());
    EXPECT_EQ(TextOf("settings_title"), "Settings");
    // While it is up, the screen under it hears nothing: the settings
    // button (now under the dimmed backdrop) is the topmost no more.
    EXPECT_EQ(EventSystem::TopBlockingScreen(), &Screen().gameObject());

    TapInScreen("CloseBtn");
    EXPECT_FALSE(ScreenOpen());
    EXPECT_EQ(EventSystem::TopBlockingScreen(), nullptr);

    Tap(button);
    ASSERT_TRUE(ScreenOpen());
    PressEsc();
    EXPECT_FALSE(ScreenOpen());
    // Esc with the screen closed is the scene's again: it does not open it.
    PressEsc();
    EXPECT_FALSE(ScreenOpen());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SettingScreenFromScene,
                         ::testing::Values(SceneCase{"Custom", "CustomCanvas/SettingBtn"},
                                           SceneCase{"Studio", "StudioCanvas/TopRow/SettingBtn"}),
                         Name);

TEST_F(SettingScreenTest, VolumesAndTheirSwitchesAreStoredAndApplied) {
    Open("Custom");
    SettingMgr::Instance()->OpenSetting();
    FrameLoop::StepFrames(2);
    SoundManager* sound = SoundManager::Instance();
    auto* bgmSlider = InScreen("BgmSlider")->GetComponent<Slider>();
    auto* sfxSlider = InScreen("SfxSlider")->GetComponent<Slider>();
    // A first start: music at half, effects full, and the sliders show it.
    EXPECT_FLOAT_EQ(bgmSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(sfxSlider->value(), 1.0f);

    struct Step {
        const char* what;
        std::function<void()> act;
        float bgm, sfx;
    };
    const Step steps[] = {
        {"music off", [] { TapInScreen("BgmMuteBtn"); }, 0.0f, 1.0f},
        {"music on again is full", [] { TapInScreen("BgmMuteBtn"); }, 1.0f, 1.0f},
        {"music slider", [bgmSlider] { bgmSlider->SetValue(0.25f); }, 0.25f, 1.0f},
        {"effects off", [] { TapInScreen("SfxMuteBtn"); }, 0.25f, 0.0f},
        {"effects slider up", [sfxSlider] { sfxSlider->SetValue(0.6f); }, 0.25f, 0.6f},
        {"music off from the slider", [bgmSlider] { bgmSlider->SetValue(0.0f); }, 0.0f, 0.6f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        FrameLoop::StepFrames(2);
        EXPECT_FLOAT_EQ(sound->GetBGMVolume(), step.bgm);
        EXPECT_FLOAT_EQ(sound->GetSFXVolume(), step.sfx);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(SoundManager::kBGMVolumeKey, -1), step.bgm);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(SoundManager::kSFXVolumeKey, -1), step.sfx);
        EXPECT_FLOAT_EQ(sound->BGMAudioSource1->volume(), step.bgm);
        EXPECT_FLOAT_EQ(sound->SFXAudioSource->volume(), step.sfx);
        // The sliders and the switch icons follow whichever control moved.
        EXPECT_FLOAT_EQ(bgmSlider->value(), step.bgm);
        EXPECT_FLOAT_EQ(sfxSlider->value(), step.sfx);
        auto* bgmMute = InScreen("BgmMuteBtn")->GetComponent<SoundMuteButton>();
        auto* sfxMute = InScreen("SfxMuteBtn")->GetComponent<SoundMuteButton>();
        EXPECT_EQ(bgmMute->icon->sprite(),
                  step.bgm == 0 ? bgmMute->muteSprite : bgmMute->unMuteSprite);
        EXPECT_EQ(sfxMute->icon->sprite(),
                  step.sfx == 0 ? sfxMute->muteSprite : sfxMute->unMuteSprite);
    }
}

TEST_F(SettingScreenTest, ALanguageChangeRedrawsEveryTextAtOnceAndIsStored) {
    Open("Custom");
    GameObject* saveCaption = FindObject("CustomCanvas/SaveBtn/Caption");
    ASSERT_NE(saveCaption, nullptr);
    // A hidden popup's caption is redrawn too, so it shows right when it opens.
    GameObject* yesCaption = Question()->gameObject().Find("ContentBg/YesBtnCaption");
    ASSERT_NE(yesCaption, nullptr);
    SettingMgr::Instance()->OpenSetting();
    FrameLoop::StepFrames(2);

    const struct {
        const char* button;
        int storedCode;
        const char *title, *save, *yes;
    } cases[] = {
        {"Lang_japanese", 22, "設定", "保存", "はい"},
        {"Lang_korean", 23, "설정", "저장", "네"},
        {"Lang_english", 10, "Settings", "Save", "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TapInScreen(c.button);
        EXPECT_EQ(TextOf("settings_title"), c.title);
        EXPECT_EQ(saveCaption->GetComponent<Text>()->text(), c.save);
        EXPECT_EQ(yesCaption->GetComponent<Text>()->text(), c.yes);
        EXPECT_EQ(Prefs::GetInt(LanguageManager::kSettingKey, -1), c.storedCode);
        // The chosen language's button is marked, the others not.
        for (const char* other : {"Lang_japanese", "Lang_korean", "Lang_english"})
            EXPECT_EQ(InScreen(other)->GetComponent<Image>()->color() == SettingCanvas::kChosenTint,
                      std::string(other) == c.button)
                << other;
    }
    // The next run plays in the stored language.
    TapInScreen("Lang_japanese");
    LanguageManager::ResetStatics();
    EXPECT_EQ(LanguageManager::Language(), LanguageType::japanese);
}

TEST_F(SettingScreenTest, QuitAsksFirstAndYesEndsTheRunWithTheStoresWritten) {
    Open("Studio");
    Vantorra::Core::User::Init();
    const int coins = Vantorra::Core::User::coin();
    // A change the profile holds in memory only, until it is written.
    Vantorra::Core::User::coin(coins + 7);
    ASSERT_TRUE(Vantorra::Core::User::IsDirty());
    SettingMgr::Instance()->OpenSetting();
    FrameLoop::StepFrames(2);

    TapInScreen("QuitBtn");
    ASSERT_TRUE(Question()->IsShown());
    EXPECT_EQ(Question()->gameObject().Find("ContentBg/TitleText")->GetComponent<Text>()->text(),
              "Quit the game?");
    EXPECT_FALSE(Application::IsQuitting());

    // No: the question goes, the settings screen stays, one click sounds.
    const int before = Clicks();
    Tap(Question()->gameObject().Find("ContentBg/NoBtn"));
    EXPECT_FALSE(Question()->IsShown());
    EXPECT_TRUE(ScreenOpen());
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_EQ(Clicks() - before, 1);

    // Esc under the question answers the question only.
    TapInScreen("QuitBtn");
    ASSERT_TRUE(Question()->IsShown());
    PressEsc();
    EXPECT_FALSE(Question()->IsShown());
    EXPECT_TRUE(ScreenOpen());
    EXPECT_FALSE(Application::IsQuitting());

    TapInScreen("QuitBtn");
    Tap(Question()->gameObject().Find("ContentBg/YesBtn"));
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::ExitCode(), 0);
    EXPECT_FALSE(Vantorra::Core::User::IsDirty());
    Vantorra::Core::User::Reset();
    Vantorra::Core::User::Init();
    EXPECT_EQ(Vantorra::Core::User::coin(), coins + 7);
}

TEST_F(SettingScreenTest, ClosingTheWindowAsksTheSameQuestion) {
    GameQuit::InstallWindowCloseQuestion();
    Open("Custom");

    Application::RequestClose();
    FrameLoop::StepFrames(2);
    ASSERT_TRUE(Question()->IsShown());
    EXPECT_FALSE(Application::IsQuitting());
    Tap(Question()->gameObject().Find("ContentBg/NoBtn"));
    EXPECT_FALSE(Question()->IsShown());
    EXPECT_FALSE(Application::IsQuitting());

    Application::RequestClose();
    FrameLoop::StepFrames(2);
    Tap(Question()->gameObject().Find("ContentBg/YesBtn"));
    EXPECT_TRUE(Application::IsQuitting());

    // A second close while the question is up quits at once.
    Application::ResetQuit();
    Application::RequestClose();
    FrameLoop::StepFrames(2);
    ASSERT_TRUE(Question()->IsShown());
    Application::RequestClose();
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(SettingScreenTest, ClosingTheWindowWhereNothingCanAskQuitsAtOnce) {
    GameQuit::InstallWindowCloseQuestion();
    Application::RequestClose();
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(SettingScreenTest, TermsOpenTheConsentChoicesOverTheSettings) {
    Open("Custom");
    SettingMgr::Instance()->OpenSetting();
    FrameLoop::StepFrames(2);
    TapInScreen("TermsBtn");
    FrameLoop::StepFrames(10);
    auto* popup = Kestro::Content::PermissionManager::Instance()->permissionPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    // It is drawn over the settings screen, so it is the one that hears Esc.
    EXPECT_NE(EventSystem::TopBlockingScreen(), &Screen().gameObject());
    PressEsc();
    FrameLoop::StepFrames(10);
    EXPECT_TRUE(ScreenOpen());
}
