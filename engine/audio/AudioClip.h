#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A sound: a shipped audio file ("Sound/click" is Sound/click.wav), decoded
// by libsndfile and uploaded to the sound output as one buffer. Loaded through
// Resources::Load<AudioClip>; shared while in use. A missing, unreadable or
// unsupported file is logged and gives no clip, never a crash.
//
// The audio data (the uploaded samples) can be released and loaded again
// while the clip itself stays known, as the clip cache does when it trims.
namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr std::array<std::string_view, 3> kExtensions{".wav", ".ogg", ".flac"};
    // Longest sound accepted, so a damaged header cannot ask for gigabytes.
    static constexpr double kMaxSeconds = 20 * 60;

    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file,
                                                   std::string_view resourcePath);
    // A clip made from samples in memory (interleaved, -1..1), for sounds
    // the game makes itself. Its audio data stays in memory.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             const std::vector<float>& samples);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // The file name without folder and extension ("click").
    const std::string& name() const { return clipName; }
    // The resource path it was loaded from; empty for a made clip.
    const std::string& path() const { return resourcePath; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    // Length in sample frames and in seconds (at pitch 1).
    std::int64_t samples() const { return frameCount; }
    float length() const;

    // Decodes and uploads the samples unless they are loaded; false when the
    // file can no longer be read (logged).
    bool LoadAudioData();
    // Frees the uploaded samples; sources playing the clip stop.
    void UnloadAudioData();
    bool IsAudioDataLoaded() const;

    // The output buffer with the samples, loading them when needed; 0 when
    // the clip cannot sound.
    unsigned Buffer();

    // Forgets the buffer without deleting it: its output was closed.
    void DropBuffer();

private:
    AudioClip() = default;
    bool Decode(std::vector<std::int16_t>& pcm) const;
    bool Upload(const std::vector<std::int16_t>& pcm);

    std::string clipName;
    std::string resourcePath;
    std::filesystem::path file;
    int channelCount = 0;
    int sampleRate = 0;
    std::int64_t frameCount = 0;
    // Kept only for made clips, which have no file to decode again.
    std::vector<std::int16_t> memoryPcm;
    unsigned buffer = 0;
    std::uint64_t bufferGeneration = 0;
};

} // namespace engine
