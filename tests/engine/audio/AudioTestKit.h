#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sndfile.h>
#include <string>
#include <vector>

// Helpers for tests that listen to what the engine mixes: small sounds
// written as real files, the loopback output, and level and pitch readings.
namespace audio_test {

inline constexpr int kRate = engine::AudioDevice::kLoopbackRate;

// Writes a sine tone as a 16-bit WAV file.
inline void WriteSineWav(const std::filesystem::path& file, float hz, float seconds,
                         float amplitude = 0.8f, int channels = 1, int rate = kRate) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(file.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> data(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<std::size_t>(i) * channels + c] =
                amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / rate);
    sf_writef_float(sf, data.data(), frames);
    sf_close(sf);
}

// One channel (0 left, 1 right) of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> out;
    for (std::size_t i = channel; i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

inline float Rms(const std::vector<float>& samples) {
    if (samples.empty())
        return 0;
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / samples.size()));
}

// Level of both channels together.
inline float StereoRms(const std::vector<float>& stereo) {
    return Rms(stereo);
}

// The tone's frequency from its rising zero crossings.
inline float ToneHz(const std::vector<float>& mono, int rate = kRate) {
    int first = -1, last = -1, count = 0;
    for (std::size_t i = 1; i < mono.size(); ++i)
        if (mono[i - 1] < 0 && mono[i] >= 0) {
            if (first < 0)
                first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++count;
        }
    if (count < 2)
        return 0;
    return static_cast<float>(count - 1) * rate / static_cast<float>(last - first);
}

// The amplitude of one frequency in a mono block (Goertzel), so two tones
// mixed together can be told apart: a full-scale sine of `hz` reads 1.
inline float ToneLevel(const std::vector<float>& mono, float hz, int rate = kRate) {
    if (mono.empty())
        return 0;
    const double w = 2.0 * 3.14159265358979 * hz / rate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : mono) {
        double s0 = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / mono.size());
}

// Per-frame levels of a capture (800 frames per 1/60 s at 48 kHz).
inline std::vector<float> LevelsPerBlock(const std::vector<float>& stereo, int framesPerBlock) {
    std::vector<float> out;
    const std::size_t block = static_cast<std::size_t>(framesPerBlock) * 2;
    for (std::size_t i = 0; i + block <= stereo.size(); i += block)
        out.push_back(Rms(std::vector<float>(stereo.begin() + i, stereo.begin() + i + block)));
    return out;
}

// A fresh engine that mixes into the loopback output, with its assets in a
// temporary folder of its own.
class LoopbackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoots = engine::Paths::AssetRoots();
        engine::Paths::SetAssetRoots({assets.path()});
        ASSERT_TRUE(engine::AudioDevice::Open(engine::AudioOutput::Loopback));
        engine::AudioDevice::SetMasterMute(false);
        engine::AudioDevice::SetMasterVolume(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioDevice::StopCapture();
        engine::Paths::SetAssetRoots(savedRoots);
    }
    // Writes Sound/<name>.wav under the test's assets.
    void MakeTone(const std::string& name, float hz, float seconds, float amplitude = 0.8f) {
        WriteSineWav(assets.path() / "Sound" / (name + ".wav"), hz, seconds, amplitude);
    }

    testing_support::TempDir assets;
    std::vector<std::filesystem::path> savedRoots;
};

} // namespace audio_test
