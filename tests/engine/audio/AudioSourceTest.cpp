#include "AudioTestKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

using namespace engine;
using namespace audio_test;

class AudioSourceTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        MakeTone("tone", 440, 1.0f);
        tone = Resources::Load<AudioClip>("Sound/tone");
        ASSERT_NE(tone, nullptr);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(tone);
    }
    void TearDown() override {
        tone.reset();
        LoopbackTest::TearDown();
    }
    // Starts the tone, lets one frame pass, and listens to the next 0.1 s.
    std::vector<float> PlayAndListen() {
        source->Play();
        FrameLoop::StepFrames(1);
        return AudioDevice::Render(4800);
    }

    std::shared_ptr<AudioClip> tone;
    AudioSource* source = nullptr;
};

// The level follows the volume in proportion: half the volume is half the
// amplitude, none is silence.
TEST_F(AudioSourceTest, VolumeScalesTheAmplitude) {
    const float full = StereoRms(PlayAndListen());
    ASSERT_GT(full, 0.1f) << "the tone is heard at full volume";
    for (float volume : {0.5f, 0.25f, 0.0f}) {
        SCOPED_TRACE(volume);
        source->Stop();
        source->SetVolume(volume);
        EXPECT_NEAR(StereoRms(PlayAndListen()) / full, volume, 0.02f);
    }
}

// Pitch plays the clip faster: a 440 Hz tone at pitch 2 sounds at 880 Hz and
// at pitch 0.5 at 220 Hz.
TEST_F(AudioSourceTest, PitchScalesTheFrequency) {
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        source->Stop();
        source->SetPitch(pitch);
        EXPECT_NEAR(ToneHz(Channel(PlayAndListen(), 0)), 440 * pitch, 440 * pitch * 0.01f);
    }
}

// Mute silences the very next mix and keeps the clip running underneath, so
// unmuting resumes it; the master mute silences everything the same way.
TEST_F(AudioSourceTest, MuteSilencesAtOnceAndUnmuteResumes) {
    ASSERT_GT(StereoRms(PlayAndListen()), 0.1f);

    source->SetMute(true);
    AudioDevice::Render(256); // the gain glides over a few samples
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source keeps playing";

    source->SetMute(false);
    AudioDevice::Render(256);
    EXPECT_GT(StereoRms(AudioDevice::Render(2400)), 0.1f);

    AudioDevice::SetMasterMute(true);
    AudioDevice::Render(256);
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
    AudioDevice::SetMasterMute(false);
    AudioDevice::Render(256);
    EXPECT_GT(StereoRms(AudioDevice::Render(2400)), 0.1f);
}

// A delayed start is silent for its delay and counts as playing meanwhile;
// then the tone sounds for its length and the source stops by itself, all in
// step with the game clock.
TEST_F(AudioSourceTest, DelayedPlayStartsOnTheGameClockAndEnds) {
    AudioDevice::StartCapture();
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());
    FrameLoop::StepSeconds(0.45);
    EXPECT_LT(StereoRms(AudioDevice::TakeCapture()), 1e-4f) << "silent while waiting";
    EXPECT_TRUE(source->isPlaying());

    FrameLoop::StepSeconds(0.3);
    EXPECT_GT(StereoRms(AudioDevice::TakeCapture()), 0.1f) << "sounding after the delay";

    // 0.5 s of delay plus 1 s of tone, and a frame to spare
    FrameLoop::StepSeconds(0.8);
    EXPECT_FALSE(source->isPlaying());
    FrameLoop::StepFrames(2);
    AudioDevice::TakeCapture();
    FrameLoop::StepFrames(3);
    EXPECT_LT(StereoRms(AudioDevice::TakeCapture()), 1e-4f) << "silent after the end";
}

// A looping source keeps playing past its clip's length until stopped.
TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->SetLoop(true);
    source->Play();
    FrameLoop::StepSeconds(2.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(StereoRms(AudioDevice::Render(2400)), 0.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(StereoRms(AudioDevice::Render(2400)), 1e-4f);
}

// One-shots overlap: two at once are twice as loud as one (same tone, same
// phase), and they end on their own.
TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    source->PlayOneShot(tone);
    FrameLoop::StepFrames(1);
    const float one = StereoRms(AudioDevice::Render(2400));
    source->Stop();

    source->PlayOneShot(tone);
    source->PlayOneShot(tone);
    FrameLoop::StepFrames(1);
    EXPECT_NEAR(StereoRms(AudioDevice::Render(2400)) / one, 2.0f, 0.05f);

    FrameLoop::StepSeconds(1.1);
    EXPECT_FALSE(source->isPlaying());
}

// Pausing holds the place; resuming carries on from there.
TEST_F(AudioSourceTest, PauseHoldsAndResumeContinues) {
    source->Play();
    FrameLoop::StepSeconds(0.25);
    source->Pause();
    const float at = source->time();
    EXPECT_FALSE(source->isPlaying());
    FrameLoop::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(source->time(), at);
    source->UnPause();
    FrameLoop::StepSeconds(0.25);
    EXPECT_NEAR(source->time(), at + 0.25f, 0.03f);
}

// A deactivated object's source stops and refuses to play until active again.
TEST_F(AudioSourceTest, InactiveObjectIsSilent) {
    source->SetLoop(true);
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(CountLogged(LogType::Warning, "[AudioSource.Play]"), 1);
}

// 3D: a source to the listener's right is louder on the right; farther away
// it is quieter by the roll-off curve (minDistance / distance, or a straight
// line to silence at maxDistance).
TEST_F(AudioSourceTest, SpatialSourcesPanAndFadeWithDistance) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    source->SetSpatialBlend(1);
    source->SetMinDistance(1);
    source->SetMaxDistance(100);

    source->transform().SetPosition({1, 0, 0});
    std::vector<float> near = PlayAndListen();
    EXPECT_GT(Rms(Channel(near, 1)), 2 * Rms(Channel(near, 0))) << "heard from the right";
    const float atOne = StereoRms(near);

    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    };
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 10, 0.1f},
        {AudioRolloffMode::Linear, 50.5f, 0.5f},
        {AudioRolloffMode::Linear, 150, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        source->Stop();
        source->SetRolloffMode(c.mode);
        source->transform().SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(StereoRms(PlayAndListen()) / atOne, c.expected, 0.02f);
    }

    // the same source made 2D is heard evenly, wherever it is
    source->Stop();
    source->SetSpatialBlend(0);
    std::vector<float> flat = PlayAndListen();
    EXPECT_NEAR(Rms(Channel(flat, 0)), Rms(Channel(flat, 1)), 1e-3f);
}

// Settings out of range are held to their range.
TEST_F(AudioSourceTest, SettingsStayInRange) {
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1);
    source->SetVolume(-1);
    EXPECT_EQ(source->volume(), 0);
    source->SetPitch(0);
    EXPECT_EQ(source->pitch(), AudioSource::kMinPitch);
    source->SetDopplerLevel(9);
    EXPECT_EQ(source->dopplerLevel(), 5);
    source->SetSpread(400);
    EXPECT_EQ(source->spread(), 360);
    source->SetVolume(std::nanf(""));
    EXPECT_EQ(source->volume(), 0);
}

// A muted run holds no sound output, and its sounds keep the same time as
// heard ones: the same steps (pause, end, pitch, loop, stop, one-shot, a
// delayed start), heard on the loopback and unheard with no output at all,
// read the same playing state and place at every step.
TEST_F(AudioSourceTest, UnheardSoundsKeepTheTimeOfHeardOnes) {
    struct Reading {
        bool playing;
        float place;
    };
    auto run = [&](bool heard) {
        if (!heard) {
            AudioDevice::Close();
            AudioDevice::SetMasterMute(true);
            EXPECT_FALSE(AudioDevice::OpenUnlessMuted(AudioOutput::Loopback));
        }
        std::vector<Reading> readings;
        auto read = [&] { readings.push_back({source->isPlaying(), source->time()}); };
        source->Play();
        FrameLoop::StepSeconds(0.25);
        read();
        source->Pause();
        FrameLoop::StepSeconds(0.5);
        read();
        source->UnPause();
        FrameLoop::StepSeconds(0.25);
        read();
        FrameLoop::StepSeconds(0.6); // past the 1 s tone
        read();
        source->SetPitch(2);
        source->Play();
        FrameLoop::StepSeconds(0.25);
        read();
        FrameLoop::StepSeconds(0.3); // 1.1 s of the tone at twice the speed
        read();
        source->SetPitch(1);
        source->SetLoop(true);
        source->Play();
        FrameLoop::StepSeconds(2.5);
        read();
        source->Stop();
        read();
        source->SetLoop(false);
        source->PlayOneShot(tone);
        FrameLoop::StepSeconds(0.5);
        read();
        FrameLoop::StepSeconds(0.6);
        read();
        source->PlayDelayed(0.3f);
        FrameLoop::StepSeconds(0.2);
        read();
        FrameLoop::StepSeconds(0.3); // started 0.2 s ago
        read();
        FrameLoop::StepSeconds(1.0);
        read();
        EXPECT_EQ(AudioDevice::IsOpen(), heard) << "playing opened no output";
        return readings;
    };
    std::vector<Reading> heard = run(true);
    std::vector<Reading> unheard = run(false);
    ASSERT_EQ(heard.size(), unheard.size());
    for (size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(unheard[i].playing, heard[i].playing);
        if (heard[i].playing) { // a stopped voice reads its own place
            EXPECT_NEAR(unheard[i].place, heard[i].place, 0.03f);
        }
    }
    AudioDevice::SetMasterMute(false);
}

// Lifting the mute opens the output chosen for the run and is heard at
// once: a looping tune from where it has got to; a tone that ended unheard
// stays silent.
TEST_F(AudioSourceTest, LiftingTheMuteOpensTheOutputAndResumesWhatStillPlays) {
    MakeTone("high", 880, 1.0f);
    auto high = Resources::Load<AudioClip>("Sound/high");
    auto* ended = GameObject::Create("Ended")->AddComponent<AudioSource>();
    ended->SetClip(high);
    AudioDevice::Close();
    AudioDevice::SetMasterMute(true);
    ASSERT_FALSE(AudioDevice::OpenUnlessMuted(AudioOutput::Loopback));

    source->SetLoop(true);
    source->Play();
    ended->Play();
    FrameLoop::StepSeconds(2.4);
    EXPECT_FALSE(AudioDevice::IsOpen());

    AudioDevice::SetMasterMute(false);
    ASSERT_TRUE(AudioDevice::IsOpen());
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Loopback);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 0.03f);
    EXPECT_FALSE(ended->isPlaying());
    std::vector<float> left = Channel(AudioDevice::Render(4800), 0);
    EXPECT_GT(ToneLevel(left, 440), 0.1f) << "the looping tune is heard";
    EXPECT_LT(ToneLevel(left, 880), 0.01f) << "the ended tone stays silent";
}
