#include "engine/audio/AudioTestKit.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

#include <fstream>

using namespace engine;
using namespace audio_test;
using Vantorra::Core::Audio::AudioManager;
using Vantorra::Core::Audio::AudioPlayInfo;
using Vantorra::Core::Audio::PlayOption3D;

class AudioManagerTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        MakeTone("tone", 440, 1.0f);
        MakeTone("short", 440, 0.5f);
        AudioManager::Init(64, 64, 32);
    }
    // Lets the effects start, then listens to 0.1 s.
    static std::vector<float> Listen() {
        FrameLoop::StepFrames(1);
        return AudioDevice::Render(4800);
    }
    static int BusySources() {
        int n = 0;
        for (auto& s : AudioManager::Instance()->SFXPool())
            n += s->isPlaying() ? 1 : 0;
        return n;
    }
};

// The engine is one kept-alive object with its listener, music source and a
// pool of effect sources named SFX_00, SFX_01, ...; making it again changes
// nothing.
TEST_F(AudioManagerTest, InitBuildsOneEngineWithItsPool) {
    GameObject* root = FindObject("AudioManager");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene(), SceneManager::DontDestroyScene());
    EXPECT_NE(root->Find("Listener")->GetComponent<AudioListener>(), nullptr);
    AudioSource* bgm = root->Find("BGM")->GetComponent<AudioSource>();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->priority, 200);
    EXPECT_EQ(bgm->spatialBlend(), 0);
    EXPECT_FALSE(bgm->playOnAwake);
    GameObject* pool = root->Find("SFXPool");
    ASSERT_EQ(pool->childCount(), 64);
    EXPECT_EQ(pool->GetChild(0)->name, "SFX_00");
    EXPECT_EQ(pool->GetChild(9)->name, "SFX_09");
    EXPECT_EQ(pool->GetChild(63)->name, "SFX_63");

    AudioManager::Init(8, 16, 8);
    EXPECT_EQ(FindObject("AudioManager/SFXPool")->childCount(), 64);
    EXPECT_EQ(AudioManager::Instance()->Cache().AutoClearCondition(), 64);
}

// An effect at volume 0.5 is half as loud as at 1; pitch 2 plays a 440 Hz
// tone at 880 Hz.
TEST_F(AudioManagerTest, EffectsPlayAtTheirVolumeAndPitch) {
    AudioPlayInfo full = AudioManager::PlaySFX("Sound/tone", 1.0f);
    const float loud = StereoRms(Listen());
    ASSERT_GT(loud, 0.1f);
    AudioManager::StopAudio_PlayInfo(full);

    AudioManager::PlaySFX("Sound/tone", 0.5f);
    EXPECT_NEAR(StereoRms(Listen()) / loud, 0.5f, 0.02f);
    AudioManager::StopAudio_All();

    AudioManager::PlaySFX("Sound/tone", 1.0f, 2.0f);
    EXPECT_NEAR(ToneHz(Channel(Listen(), 0)), 880, 9);
}

// With all 64 effect sources busy, the 65th effect logs the warning and
// gives the empty result; once one source is free, the next effect gets it.
TEST_F(AudioManagerTest, The65thEffectFindsNoSource) {
    for (int i = 0; i < 64; ++i)
        ASSERT_NE(AudioManager::PlaySFX("Sound/tone", 1, 1, true).Source(), nullptr);
    ClearLog();
    AudioPlayInfo extra = AudioManager::PlaySFX("Sound/tone", 1, 1, true);
    EXPECT_EQ(CountLogged(LogType::Warning, "[AudioManager - GetSource] Need more SFX's Source !"),
              1);
    EXPECT_EQ(extra.Source(), nullptr);
    EXPECT_EQ(extra.Clip(), nullptr);
    EXPECT_EQ(extra.FinishAt(), 0);
    EXPECT_FALSE(extra.IsPlaying());

    AudioSource* freed = AudioManager::Instance()->SFXPool()[10].Get();
    freed->Stop();
    EXPECT_EQ(AudioManager::PlaySFX("Sound/tone").Source(), freed);
}

// Setting IsMuteSFX silences the sounding effects at once, and the switch is
// still on after a restart; IsMuteBGM does the same for the music.
TEST_F(AudioManagerTest, MuteSilencesAtOnceAndSurvivesARestart) {
    AudioManager::PlaySFX("Sound/tone", 1, 1, true);
    ASSERT_GT(StereoRms(Listen()), 0.1f);
    AudioManager::IsMuteSFX(true);
    AudioDevice::Render(256);
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);

    // the game quits and starts again
    FrameLoop::ResetWorld();
    Prefs::Reload();
    AudioManager::Init(64, 64, 32);
    EXPECT_TRUE(AudioManager::IsMuteSFX());
    EXPECT_FALSE(AudioManager::IsMuteBGM());
    AudioManager::PlaySFX("Sound/tone", 1, 1, true);
    EXPECT_LT(StereoRms(Listen()), 1e-4f);
    AudioManager::PlayBGM("Sound/tone");
    EXPECT_GT(StereoRms(Listen()), 0.1f) << "the music is not muted";

    AudioManager::IsMuteBGM(true);
    FrameLoop::ResetWorld();
    Prefs::Reload();
    AudioManager::Init(64, 64, 32);
    AudioManager::PlayBGM("Sound/tone");
    EXPECT_TRUE(AudioManager::IsPlayingBGM());
    EXPECT_LT(StereoRms(Listen()), 1e-4f);

    AudioManager::IsMuteSFX(false);
    AudioManager::PlaySFX("Sound/tone", 1, 1, true);
    EXPECT_GT(StereoRms(Listen()), 0.1f);
}

// A one-shot stops counting as playing once the game clock passes start +
// length ÷ pitch + delay: a half-second clip at pitch 0.5 after 0.25 s of
// delay sounds until 1.25 s. A looping effect plays until stopped.
TEST_F(AudioManagerTest, PlayInfoFollowsTheClipsRealLength) {
    AudioPlayInfo slow = AudioManager::PlaySFX("Sound/short", 1, 0.5f, false, 0.25f);
    AudioPlayInfo looped = AudioManager::PlaySFX("Sound/short", 1, 1, true);
    EXPECT_NEAR(slow.FinishAt(), 1.25, 1e-6);
    EXPECT_TRUE(slow.IsPlaying()) << "waiting for its delay";

    FrameLoop::StepSeconds(1.15);
    EXPECT_TRUE(slow.IsPlaying());
    looped.Stop();
    EXPECT_GT(StereoRms(AudioDevice::Render(480)), 0.05f) << "still audible";

    FrameLoop::StepSeconds(0.2);
    EXPECT_FALSE(slow.IsPlaying());
    EXPECT_FALSE(looped.IsPlaying());
    EXPECT_EQ(looped.Source()->clip(), nullptr) << "stopping clears the source";
}

// Effects filed under a key stop together; other keys play on; an unknown
// key does nothing.
TEST_F(AudioManagerTest, StopsByKey) {
    int menu = 0, stage = 0;
    AudioPlayInfo a = AudioManager::PlaySFX(&menu, "Sound/tone", 1, 1, true);
    AudioPlayInfo b = AudioManager::PlaySFX(&menu, "Sound/tone", 1, 1, true);
    AudioPlayInfo c = AudioManager::PlaySFX(&stage, "Sound/tone", 1, 1, true);
    AudioPlayInfo d = AudioManager::PlaySFX("Sound/tone", 1, 1, true);
    int nobody = 0;
    AudioManager::StopAudio_TargetKey(&nobody);
    EXPECT_EQ(BusySources(), 4);

    AudioManager::StopAudio_TargetKey(&menu);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_TRUE(d.IsPlaying());

    AudioManager::StopAudio_All();
    EXPECT_EQ(BusySources(), 0);
}

// Records of finished plays are dropped when new plays come in, so the
// record does not grow over a long session.
TEST_F(AudioManagerTest, PlayRecordsOfFinishedSoundsAreDropped) {
    for (int i = 0; i < 50; ++i) {
        AudioManager::PlaySFX("Sound/short");
        FrameLoop::StepSeconds(0.6);
    }
    EXPECT_LE(AudioManager::Instance()->PlayList().TotalCount(), 2);
}

// A clip's list of the sources playing it holds only those really playing,
// however often it is started.
TEST_F(AudioManagerTest, ClipChainHoldsOnlyPlayingSources) {
    for (int i = 0; i < 100; ++i) {
        AudioManager::PlaySFX("Sound/short");
        FrameLoop::StepSeconds(0.1);
    }
    auto info = AudioManager::Instance()->Cache().GetClipInfo("Sound/short", false);
    EXPECT_EQ(info->Priority(), 100u);
    EXPECT_LE(info->ChainCount(), 6) << "five or six overlap at most";
    info->UpdateChain();
    EXPECT_EQ(info->ChainCount(), BusySources());
}

// With the game's settings, a cache of 63 idle clips is trimmed to 31 before
// the 64th is added, keeping the most used; a cache whose clips all play is
// not trimmed.
TEST_F(AudioManagerTest, CacheTrimsLeastUsedIdleClips) {
    for (int i = 0; i < 64; ++i)
        MakeTone("c" + std::to_string(i), 300, 0.05f);
    auto& cache = AudioManager::Instance()->Cache();
    for (int i = 0; i < 63; ++i)
        ASSERT_TRUE(AudioManager::CacheAudio("Sound/c" + std::to_string(i)));
    // the first ten are used (played and finished), so they rank higher
    for (int i = 0; i < 10; ++i)
        AudioManager::PlaySFX("Sound/c" + std::to_string(i));
    FrameLoop::StepSeconds(0.2);
    ASSERT_EQ(cache.Count(), 63);

    AudioManager::CacheAudio("Sound/c63");
    EXPECT_EQ(cache.Count(), 32);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(cache.Contains("Sound/c" + std::to_string(i))) << i;
    EXPECT_TRUE(cache.Contains("Sound/c63"));
}

TEST_F(AudioManagerTest, CacheKeepsClipsThatArePlaying) {
    for (int i = 0; i < 64; ++i)
        MakeTone("c" + std::to_string(i), 300, 0.05f);
    auto& cache = AudioManager::Instance()->Cache();
    for (int i = 0; i < 63; ++i)
        AudioManager::PlaySFX("Sound/c" + std::to_string(i), 1, 1, true);
    ASSERT_EQ(cache.Count(), 63);
    AudioManager::CacheAudio("Sound/c63");
    EXPECT_EQ(cache.Count(), 64);
}

// Clearing all stops every recorded play and empties the cache; the clips
// play again when asked.
TEST_F(AudioManagerTest, ClearAllStopsAndEmpties) {
    AudioManager::PlaySFX("Sound/tone", 1, 1, true);
    AudioManager::PlayBGM("Sound/short");
    AudioManager::ClearAudio_All();
    EXPECT_EQ(BusySources(), 0);
    EXPECT_FALSE(AudioManager::IsPlayingBGM());
    EXPECT_EQ(AudioManager::Instance()->Cache().Count(), 0);
    EXPECT_TRUE(AudioManager::PlaySFX("Sound/tone").IsPlaying());
    EXPECT_GT(StereoRms(Listen()), 0.1f);
}

// A missing or unreadable sound is logged and plays nothing.
TEST_F(AudioManagerTest, MissingOrBadSoundsAreSilent) {
    std::ofstream(assets.path() / "Sound" / "broken.wav") << "not a sound";
    for (const char* path : {"Sound/none", "Sound/broken", "../outside"}) {
        SCOPED_TRACE(path);
        ClearLog();
        AudioPlayInfo info = AudioManager::PlaySFX(path);
        EXPECT_EQ(info.Source(), nullptr);
        EXPECT_EQ(CountLogged(LogType::Warning, std::string("[CacheAudio - OnPreloadAudio] Clip(") +
                                                    path + ") is null !"),
                  1);
        EXPECT_EQ(CountLogged(LogType::Warning, std::string("[CacheAudio - GetClipInfo] Clip(") +
                                                    path + ") is null !"),
                  1);
        EXPECT_FALSE(AudioManager::PlayBGM(path).IsPlaying());
    }
    EXPECT_LT(StereoRms(Listen()), 1e-4f);
}

// Music always restarts; a music list plays its clips one after the other
// (each through to its end, never stopped by the next), then stops — or goes
// round again when looping.
TEST_F(AudioManagerTest, MusicListPlaysEveryEntryInTurn) {
    MakeTone("low", 300, 0.3f);
    MakeTone("high", 600, 0.3f);
    AudioManager::PlayBGMList({"Sound/low", "", "Sound/missing", "Sound/high"});
    EXPECT_NEAR(ToneHz(Channel(Listen(), 0)), 300, 3);
    FrameLoop::StepSeconds(0.3);
    EXPECT_NEAR(ToneHz(Channel(Listen(), 0)), 600, 6) << "the second entry follows";
    FrameLoop::StepSeconds(0.4);
    EXPECT_FALSE(AudioManager::IsPlayingBGM()) << "no loop: the list ends";

    AudioManager::PlayBGMList({"Sound/low", "Sound/high"}, 1, 1, true);
    FrameLoop::StepSeconds(0.7);
    EXPECT_NEAR(ToneHz(Channel(Listen(), 0)), 300, 3) << "looping: back to the first";

    // plain music stops the list
    AudioManager::PlayBGM("Sound/tone");
    FrameLoop::StepSeconds(0.6);
    EXPECT_NEAR(ToneHz(Channel(Listen(), 0)), 440, 4);
    AudioManager::StopBGMList();
    EXPECT_FALSE(AudioManager::IsPlayingBGM());
}

// A looping list whose clips are all taken away ends instead of spinning in
// one frame for ever.
TEST_F(AudioManagerTest, LoopingListWithNothingPlayableEnds) {
    MakeTone("low", 300, 0.3f);
    MakeTone("high", 600, 0.3f);
    AudioManager::PlayBGMList({"Sound/low", "Sound/high"}, 1, 1, true);
    FrameLoop::StepFrames(2);
    AudioManager::ClearAudio_All();
    FrameLoop::StepSeconds(1);
    EXPECT_FALSE(AudioManager::IsPlayingBGM());
}

// A 3D effect sounds from its position; no option means the default 2D one.
TEST_F(AudioManagerTest, EffectsTakeTheir3DOption) {
    std::vector<float> flat = (AudioManager::PlaySFX("Sound/tone", 1, 1, true), Listen());
    EXPECT_NEAR(Rms(Channel(flat, 0)), Rms(Channel(flat, 1)), 1e-3f) << "2D by default";
    AudioManager::StopAudio_All();

    PlayOption3D option = PlayOption3D::GenerateDefaultOption();
    option.SpatialBlend = 1;
    option.WorldPosition = {-1, 0, 0};
    option.DopplerLevel = 12; // held to 5
    AudioPlayInfo info = AudioManager::PlaySFX("Sound/tone", 1, 1, true, 0, option);
    std::vector<float> near = Listen();
    EXPECT_GT(Rms(Channel(near, 0)), 2 * Rms(Channel(near, 1))) << "from the left";
    EXPECT_EQ(info.Source()->dopplerLevel(), 5);
    AudioManager::StopAudio_All();

    // four times as far: a quarter of the level (minimum distance 1)
    option.WorldPosition = {-4, 0, 0};
    AudioManager::PlaySFX("Sound/tone", 1, 1, true, 0, option);
    EXPECT_NEAR(StereoRms(Listen()) / StereoRms(near), 0.25f, 0.02f);

    EXPECT_EQ(PlayOption3D::Empty, PlayOption3D{});
    EXPECT_NE(PlayOption3D::Empty, PlayOption3D::GenerateDefaultOption());
}

// The listener follows a moving object each frame, until the object is gone.
TEST_F(AudioManagerTest, ListenerFollowsItsTarget) {
    GameObject* hero = GameObject::Create("Hero");
    AudioManager::SetListener_AutoPositioning(hero);
    hero->transform().SetPosition({5, 2, 0});
    FrameLoop::StepFrames(1);
    AudioListener* listener = AudioManager::Instance()->Listener();
    EXPECT_EQ(listener->transform().position(), Vector3(5, 2, 0));
    Destroy(hero);
    FrameLoop::StepFrames(2);
    AudioManager::SetListener_Position({1, 1, 0});
    FrameLoop::StepFrames(1);
    EXPECT_EQ(listener->transform().position(), Vector3(1, 1, 0));

    ClearLog();
    AudioManager::SetListener_AutoPositioning(nullptr);
    EXPECT_EQ(CountLogged(LogType::Warning,
                          "[AudioManager - CoroutineListener_AutoPositioning] Target is null !"),
              1);
}
