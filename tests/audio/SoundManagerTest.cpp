#include "engine/audio/AudioTestKit.h"

#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace audio_test;

class SoundManagerTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        MakeTone("click", 1000, 0.3f);
        MakeTone("low", 300, 3.0f);
        MakeTone("high", 600, 3.0f);
        paths = {"Sound/click", "Sound/low", "Sound/high"};
    }
    SoundManager* Make() {
        SoundManager* manager = SoundManager::Create(paths);
        FrameLoop::StepFrames(1); // Start: the unblocking routine runs
        return manager;
    }
    // The level of one tone in the next 0.1 s (left channel).
    static float Level(const std::vector<float>& stereo, float hz) {
        return ToneLevel(Channel(stereo, 0), hz);
    }

    std::vector<std::string> paths;
};

// First start: music at 0.5, effects at 1. Changed volumes are stored and
// come back after a restart; stored values out of range are held to 0..1.
TEST_F(SoundManagerTest, VolumesAreStoredAndRestored) {
    SoundManager* manager = Make();
    EXPECT_EQ(manager->GetBGMVolume(), 0.5f);
    EXPECT_EQ(manager->GetSFXVolume(), 1.0f);
    EXPECT_EQ(manager->BGMAudioSource1->volume(), 0.5f);
    EXPECT_EQ(manager->SFXAudioSource->volume(), 1.0f);

    manager->SetBGMVolume(0.25f);
    manager->SetSFXVolume(0);
    EXPECT_EQ(Prefs::GetFloat("bgmVolume"), 0.25f);
    EXPECT_EQ(Prefs::GetFloat("sfxVolume"), 0.0f);
    EXPECT_EQ(manager->BGMAudioSource2->volume(), 0.25f) << "both music sources";

    // the game quits and starts again
    FrameLoop::ResetWorld();
    Prefs::Reload();
    manager = Make();
    EXPECT_EQ(manager->GetBGMVolume(), 0.25f);
    EXPECT_EQ(manager->GetSFXVolume(), 0.0f);
    EXPECT_EQ(manager->SFXAudioSource->volume(), 0.0f);

    Prefs::SetFloat("bgmVolume", 7);
    FrameLoop::ResetWorld();
    EXPECT_EQ(Make()->GetBGMVolume(), 1.0f);
}

// Effects play by name after their delay, at the effect volume; the same
// name twice in one frame plays once, and it is free again after soundDelay.
TEST_F(SoundManagerTest, EffectsPlayOncePerNameWithinTheBlockTime) {
    SoundManager* manager = Make();
    manager->soundDelay = 0.1f;

    manager->PlaySFX("click", 0);
    EXPECT_LT(StereoRms(AudioDevice::Render(480)), 1e-4f) << "never in the frame of the call";
    FrameLoop::StepFrames(1);
    const float one = Level(AudioDevice::Render(2400), 1000);
    ASSERT_GT(one, 0.1f);
    FrameLoop::StepSeconds(0.5);

    manager->PlaySFX("click", 0);
    manager->PlaySFX("click", 0);
    FrameLoop::StepFrames(1);
    EXPECT_NEAR(Level(AudioDevice::Render(2400), 1000) / one, 1.0f, 0.05f) << "one click, not two";

    // still blocked a few frames later; free after the block time
    FrameLoop::StepFrames(3);
    manager->PlaySFX("click", 0);
    EXPECT_EQ(manager->dictionaryCurrentPlaySound.count("click"), 1u);
    FrameLoop::StepSeconds(0.5);
    EXPECT_TRUE(manager->dictionaryCurrentPlaySound.empty());
    manager->PlaySFX("click", 0.25f);
    FrameLoop::StepSeconds(0.2);
    EXPECT_LT(StereoRms(AudioDevice::Render(480)), 1e-4f) << "waiting for its delay";
    FrameLoop::StepSeconds(0.1);
    EXPECT_GT(Level(AudioDevice::Render(2400), 1000), 0.1f);
}

// With soundDelay 0 a name is free again on the next frame, and two effects
// of different names overlap on the one effect source.
TEST_F(SoundManagerTest, DifferentEffectsOverlap) {
    SoundManager* manager = Make();
    manager->soundDelay = 0;
    manager->PlaySFX("click");
    manager->PlaySFX("low");
    FrameLoop::StepFrames(1);
    std::vector<float> heard = AudioDevice::Render(2400);
    EXPECT_GT(Level(heard, 1000), 0.1f);
    EXPECT_GT(Level(heard, 300), 0.1f);
    EXPECT_TRUE(manager->dictionaryCurrentPlaySound.empty());
}

// An unknown name logs, plays nothing, and is still blocked.
TEST_F(SoundManagerTest, UnknownNameLogsAndPlaysNothing) {
    SoundManager* manager = Make();
    manager->PlaySFX("no_such_sound");
    manager->PlayBGM("no_such_music");
    FrameLoop::StepFrames(1);
    EXPECT_EQ(
        CountLogged(LogType::Warning, "[SoundManager.PlaySFX] no sound named 'no_such_sound'"), 1);
    EXPECT_EQ(
        CountLogged(LogType::Warning, "[SoundManager.PlayBGM] no sound named 'no_such_music'"), 1);
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
    EXPECT_FALSE(manager->currentBGMAudioSource->isPlaying());
}

// Switching music while music plays: the old tune fades out and the new one
// in over crossFadeTime (1 s); afterwards the old source holds no clip.
TEST_F(SoundManagerTest, MusicCrossFadesOverTime) {
    SoundManager* manager = Make();
    manager->SetBGMVolume(1);
    manager->PlayBGM("low");
    FrameLoop::StepFrames(1);
    AudioSource* first = manager->currentBGMAudioSource.Get();
    const float lowAlone = Level(AudioDevice::Render(2400), 300);
    ASSERT_GT(lowAlone, 0.1f);

    manager->PlayBGM("high", true, true);
    AudioSource* second = manager->currentBGMAudioSource.Get();
    EXPECT_NE(first, second);

    // listen at a quarter, half and three quarters of the fade
    float lastLow = lowAlone, lastHigh = 0;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        SCOPED_TRACE(quarter);
        FrameLoop::StepSeconds(0.25);
        std::vector<float> heard = AudioDevice::Render(2400);
        const float low = Level(heard, 300), high = Level(heard, 600);
        EXPECT_LT(low, lastLow) << "the old tune falls";
        EXPECT_GT(high, lastHigh) << "the new tune rises";
        EXPECT_NEAR(high / lowAlone, quarter * 0.25f, 0.07f);
        EXPECT_NEAR(low / lowAlone, 1 - quarter * 0.25f, 0.07f);
        lastLow = low;
        lastHigh = high;
    }
    FrameLoop::StepSeconds(0.3);
    std::vector<float> after = AudioDevice::Render(2400);
    EXPECT_LT(Level(after, 300), 1e-3f);
    EXPECT_NEAR(Level(after, 600) / lowAlone, 1.0f, 0.05f);
    EXPECT_EQ(first->clip(), nullptr);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(second->volume(), 1.0f);
}

// Switching while nothing plays starts the current source at once at the
// music volume; StopBGM fades the music out.
TEST_F(SoundManagerTest, MusicStartsPlainlyAndStopsWithAFade) {
    SoundManager* manager = Make();
    manager->PlayBGM("low", true, true);
    EXPECT_EQ(manager->currentBGMAudioSource, manager->BGMAudioSource1);
    EXPECT_EQ(manager->BGMAudioSource1->volume(), 0.5f);
    FrameLoop::StepFrames(1);
    const float playing = Level(AudioDevice::Render(2400), 300);
    EXPECT_GT(playing, 0.05f);

    manager->StopBGM();
    FrameLoop::StepSeconds(0.5);
    EXPECT_NEAR(Level(AudioDevice::Render(2400), 300) / playing, 0.5f, 0.07f);
    FrameLoop::StepSeconds(0.6);
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
    EXPECT_EQ(manager->BGMAudioSource1->clip(), nullptr);
}

// Switching twice in quick succession ends the first fade at once: only the
// newest tune is left when the second fade is done.
TEST_F(SoundManagerTest, SecondSwitchDuringAFadeEndsTheFirst) {
    SoundManager* manager = Make();
    manager->PlayBGM("low");
    FrameLoop::StepFrames(2);
    manager->PlayBGM("high");
    FrameLoop::StepSeconds(0.3);
    manager->PlayBGM("low");
    FrameLoop::StepSeconds(1.2);
    std::vector<float> heard = AudioDevice::Render(2400);
    EXPECT_GT(Level(heard, 300), 0.1f);
    EXPECT_LT(Level(heard, 600), 1e-3f);
}

// Pause holds music and effects; Resume carries on.
TEST_F(SoundManagerTest, PauseAndResume) {
    SoundManager* manager = Make();
    manager->PlayBGM("low");
    FrameLoop::StepFrames(1);
    manager->Pause();
    AudioDevice::Render(256);
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
    manager->Resume();
    EXPECT_GT(Level(AudioDevice::Render(2400), 300), 0.05f);
}

// One manager per process: a second one destroys itself, and the first
// survives scene loads. Instance makes one when none exists.
TEST_F(SoundManagerTest, OneManagerSurvivesSceneLoads) {
    SceneManager::RegisterScene("Title", 0, [](Scene&) {});
    SceneManager::RegisterScene("Studio", 1, [this](Scene&) { SoundManager::Create(paths); });
    SceneManager::LoadScene("Title");
    FrameLoop::StepFrames(1);
    SoundManager* first = Make();
    SceneManager::LoadScene("Studio");
    FrameLoop::StepFrames(2);
    EXPECT_EQ(SoundManager::Instance(), first);
    int managers = 0;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            managers += root->GetComponentInChildren<SoundManager>() ? 1 : 0;
    EXPECT_EQ(managers, 1);

    FrameLoop::ResetWorld();
    EXPECT_EQ(SoundManager::Existing(), nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);
}

// A quiet run silences everything and leaves the stored volumes alone.
TEST_F(SoundManagerTest, QuietRunSilencesWithoutTouchingVolumes) {
    SoundManager* manager = Make();
    SoundManager::SetMutedForRun(true);
    manager->PlayBGM("low");
    manager->PlaySFX("click");
    FrameLoop::StepFrames(1);
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
    EXPECT_FALSE(Prefs::HasKey("bgmVolume"));
    SoundManager::SetMutedForRun(false);
    AudioDevice::Render(256);
    EXPECT_GT(Level(AudioDevice::Render(2400), 300), 0.05f);
}
