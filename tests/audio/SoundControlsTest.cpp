#include "engine/audio/AudioTestKit.h"

#include "audio/ClickSoundUI.h"
#include "audio/SoundButton.h"
#include "audio/SoundManager.h"
#include "audio/SoundMuteButton.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace audio_test;

class SoundControlsTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        MakeTone("click", 1000, 0.2f);
        MakeTone("Common_Button_Normal", 1500, 0.2f);
        sound = SoundManager::Create({"Sound/click", "Sound/Common_Button_Normal"});
        sound->soundDelay = 0;
        FrameLoop::StepFrames(1);
        auto texture = Texture::FromPixels(PixelBuffer(2, 2));
        on = Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, "on");
        off = Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, "off");
    }
    // A mute button of the given type, as the settings screen lays one out.
    SoundMuteButton* MakeMuteButton(int type) {
        GameObject* object = GameObject::Create("MuteBtn");
        object->SetActive(false);
        object->AddComponent<Button>();
        auto* mute = object->AddComponent<SoundMuteButton>();
        mute->soundType = type;
        mute->icon = GameObject::Create("Icon", object)->AddComponent<Image>();
        mute->unMuteSprite = on;
        mute->muteSprite = off;
        object->SetActive(true);
        return mute;
    }
    static void Tap(SoundMuteButton* mute) { mute->gameObject().GetComponent<Button>()->Press(); }

    SoundManager* sound = nullptr;
    std::shared_ptr<Sprite> on, off;
};

// Each tap switches its volume off, then back on at full volume (music
// starts at 0.5, but comes back at 1); the icon follows. Any other type
// shows the unmuted icon and changes nothing.
TEST_F(SoundControlsTest, MuteButtonsSwitchBetweenOffAndFull) {
    struct Case {
        int type;
        float first, afterOne, afterTwo;
        bool mutedAfterOne;
    };
    const Case cases[] = {
        {SoundMuteButton::kMusic, 0.5f, 0.0f, 1.0f, true},
        {SoundMuteButton::kEffects, 1.0f, 0.0f, 1.0f, true},
        {7, 0.5f, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Prefs::DeleteAll();
        sound->bgmVolume = 0.5f;
        sound->sfxVolume = 1.0f;
        SoundMuteButton* mute = MakeMuteButton(c.type);
        auto volume = [&] {
            return c.type == SoundMuteButton::kEffects ? sound->sfxVolume : sound->bgmVolume;
        };
        EXPECT_EQ(volume(), c.first);
        EXPECT_EQ(mute->icon->sprite(), on) << "shown when enabled";

        Tap(mute);
        EXPECT_EQ(volume(), c.afterOne);
        EXPECT_EQ(mute->IsMute(), c.mutedAfterOne);
        EXPECT_EQ(mute->icon->sprite(), c.mutedAfterOne ? off : on);

        Tap(mute);
        EXPECT_EQ(volume(), c.afterTwo);
        EXPECT_EQ(mute->icon->sprite(), on);
        if (c.type == SoundMuteButton::kMusic || c.type == SoundMuteButton::kEffects) {
            EXPECT_EQ(Prefs::GetFloat(c.type == 0 ? "bgmVolume" : "sfxVolume", -1), c.afterTwo)
                << "stored";
        }
        Destroy(&mute->gameObject());
        FrameLoop::StepFrames(1);
    }
}

// Turning effects off is silent; turning them back on plays the click, heard
// at the new full volume.
TEST_F(SoundControlsTest, EffectsSwitchClicksOnlyWhenTurnedOn) {
    SoundMuteButton* mute = MakeMuteButton(SoundMuteButton::kEffects);
    Tap(mute);
    FrameLoop::StepFrames(1);
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
    FrameLoop::StepSeconds(0.3);

    Tap(mute);
    FrameLoop::StepFrames(1);
    EXPECT_GT(ToneLevel(Channel(AudioDevice::Render(2400), 0), 1000), 0.1f);
}

// A sound button plays the standard button effect when tapped, unless it is
// told the screen adds its own sound.
TEST_F(SoundControlsTest, SoundButtonPlaysTheButtonEffect) {
    for (bool isAddSound : {false, true}) {
        SCOPED_TRACE(isAddSound);
        GameObject* object = GameObject::Create("Btn");
        object->SetActive(false);
        auto* button = object->AddComponent<Kestro::Content::Sound::SoundButton>();
        button->isAddSound = isAddSound;
        object->SetActive(true);
        button->Press();
        FrameLoop::StepFrames(1);
        const float level = ToneLevel(Channel(AudioDevice::Render(2400), 0), 1500);
        if (isAddSound)
            EXPECT_LT(level, 1e-3f);
        else
            EXPECT_GT(level, 0.1f);
        FrameLoop::StepSeconds(0.3);
    }
}

// A sound button marked with the click-sound marker, tapped through the event
// system on a screen canvas: the tap still reaches the button (one click,
// its effect heard), the marker takes nothing away from it.
TEST_F(SoundControlsTest, ClickSoundMarkerLeavesTapsToTheButton) {
    Input::SetScreenSize(621, 1104);
    EventSystem::Install();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>()->UpdateRootRect();
    GameObject* object = GameObject::Create("Btn", canvasObject);
    object->SetActive(false);
    object->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    object->AddComponent<Image>();
    object->AddComponent<Kestro::Content::Sound::SoundButton>();
    object->AddComponent<ClickSoundUI>();
    object->SetActive(true);
    int clicks = 0;
    object->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    FrameLoop::StepFrames(1);
    const Vector2 centre{310.5f, 552};
    Input::InjectPointerDown(centre);
    FrameLoop::StepFrames(1);
    Input::InjectPointerUp(centre);
    FrameLoop::StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ToneLevel(Channel(AudioDevice::Render(2400), 0), 1500), 0.1f);
    EventSystem::Reset();
}
