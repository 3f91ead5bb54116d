#include "AudioTestKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <cstdlib>

using namespace engine;
using namespace audio_test;

class AudioDeviceTest : public LoopbackTest {};

// The loopback output mixes as much sound as game time passes: one second of
// frames at 60 a second is one second of samples.
TEST_F(AudioDeviceTest, LoopbackRendersInStepWithTheGameClock) {
    AudioDevice::StartCapture();
    FrameLoop::StepFrames(60);
    EXPECT_EQ(AudioDevice::TakeCapture().size(), static_cast<std::size_t>(kRate) * 2);
    FrameLoop::StepFrames(7, 1.0 / 30.0);
    EXPECT_EQ(AudioDevice::TakeCapture().size(), static_cast<std::size_t>(kRate) * 2 * 7 / 30);
}

// With no sound card and no usable driver, opening the device falls back to
// the loopback output and sounds still start and end: never a failure. Run
// in a fresh process, as the sound library reads its drivers only once.
TEST(AudioDeviceFallbackTest, NoSoundCardFallsBackToSilentMixing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            bool opened = AudioDevice::Open(AudioOutput::Device);
            bool loopback = AudioDevice::Output() == AudioOutput::Loopback;
            std::vector<float> samples(kRate / 4, 0.5f);
            auto clip = AudioClip::Create("beep", 1, kRate, samples);
            auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
            source->SetClip(clip);
            source->Play();
            bool started = source->isPlaying();
            FrameLoop::StepSeconds(0.5);
            bool ended = !source->isPlaying();
            std::_Exit(opened && loopback && started && ended ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
