#include "AudioTestKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <fstream>

using namespace engine;
using namespace audio_test;

class AudioClipTest : public LoopbackTest {};

// A WAV under its resource path loads with its name, layout and length.
TEST_F(AudioClipTest, LoadsByResourcePath) {
    MakeTone("chime", 660, 0.5f);
    auto clip = Resources::Load<AudioClip>("Sound/chime");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "chime");
    EXPECT_EQ(clip->path(), "Sound/chime");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_TRUE(clip->IsAudioDataLoaded());
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/chime"), clip) << "shared while in use";
}

// Bad sound files are logged and give no clip; nothing crashes.
TEST_F(AudioClipTest, BadFilesAreLoggedAndGiveNoClip) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"garbage", "this is not a sound at all, just text", "[AudioClip.Load]"},
        {"empty", "", "[AudioClip.Load]"},
        {"header_only", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16), "[AudioClip.Load]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        std::filesystem::create_directories(assets.path() / "Sound");
        std::ofstream(assets.path() / "Sound" / (std::string(c.name) + ".wav"), std::ios::binary)
            << c.bytes;
        EXPECT_EQ(Resources::Load<AudioClip>(std::string("Sound/") + c.name), nullptr);
        EXPECT_TRUE(LoggedError(c.logged));
    }
    // a path that is not there, or leaves the assets, is refused
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/nothing"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("../escape"), nullptr);
}

// A file cut short after its header plays what it holds.
TEST_F(AudioClipTest, TruncatedFilePlaysWhatItHas) {
    MakeTone("cut", 440, 1.0f);
    const auto file = assets.path() / "Sound" / "cut.wav";
    std::filesystem::resize_file(file, 44 + 2 * kRate / 10); // 0.1 s of samples left
    auto clip = Resources::Load<AudioClip>("Sound/cut");
    ASSERT_NE(clip, nullptr);
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    FrameLoop::StepFrames(1);
    EXPECT_GT(StereoRms(AudioDevice::Render(1200)), 0.1f);
}

// Releasing the audio data stops the sources playing it; the next play loads
// it again.
TEST_F(AudioClipTest, UnloadStopsItsSourcesAndPlayReloads) {
    MakeTone("hum", 220, 1.0f);
    auto clip = Resources::Load<AudioClip>("Sound/hum");
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    FrameLoop::StepFrames(1);
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->IsAudioDataLoaded());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(clip->IsAudioDataLoaded());
    EXPECT_TRUE(source->isPlaying());
    FrameLoop::StepFrames(1);
    EXPECT_GT(StereoRms(AudioDevice::Render(1200)), 0.1f);
}

// A clip made in memory plays like a loaded one and survives a reopened output.
TEST_F(AudioClipTest, MadeClipPlaysAndSurvivesReopening) {
    std::vector<float> samples(kRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2 * 3.14159265f * 300 * i / kRate);
    auto clip = AudioClip::Create("made", 1, kRate, samples);
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    FrameLoop::StepFrames(1);
    EXPECT_NEAR(ToneHz(Channel(AudioDevice::Render(4800), 0)), 300, 3);

    ASSERT_TRUE(AudioDevice::Open(AudioOutput::Loopback));
    EXPECT_FALSE(source->isPlaying()) << "the old output took its voices along";
    source->Play();
    FrameLoop::StepFrames(1);
    EXPECT_NEAR(ToneHz(Channel(AudioDevice::Render(4800), 0)), 300, 3);
}
