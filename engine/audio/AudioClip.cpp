/*
 * Turns sound files or raw samples into 16-bit PCM and keeps them in one OpenAL buffer per clip.
 * Both factories go through Upload and then register the clip with AudioDevice. A buffer counts as
 * loaded while its stored generation matches the device's, so after an output is reopened Buffer()
 * decodes and uploads again on demand, from the file or from memoryPcm.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace engine {
namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

// An SNDFILE handle needs sf_close rather than delete; this deleter runs it on the early returns
// too.
struct SndFileCloser {
    void operator()(SNDFILE* f) const {
        if (f)
            sf_close(f);
    }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// "Sound/click" gives "click"; a path without a slash comes back whole.
std::string StemOf(std::string_view resourcePath) {
    std::string name(resourcePath);
    if (auto slash = name.find_last_of('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    return name;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file,
                                                   std::string_view resourcePath) {
    // libsndfile wants the format field zeroed before it opens a file for reading.
    SF_INFO info{};
    SndFilePtr sf(sf_open(file.string().c_str(), SFM_READ, &info));
    if (!sf) {
        Log::Error("[AudioClip.Load] cannot read the sound '{}': {}", std::string(resourcePath),
                   sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2) {
        Log::Error("[AudioClip.Load] the sound '{}' has {} channels; only mono and stereo play",
                   std::string(resourcePath), info.channels);
        return nullptr;
    }
    if (info.samplerate < kMinRate || info.samplerate > kMaxRate) {
        Log::Error("[AudioClip.Load] the sound '{}' has an unusable rate of {} Hz",
                   std::string(resourcePath), info.samplerate);
        return nullptr;
    }
    // The limit of 1200 seconds means 57,600,000 frames at 48 kHz.
    if (info.frames <= 0 ||
        static_cast<double>(info.frames) / info.samplerate > AudioClip::kMaxSeconds) {
        Log::Error("[AudioClip.Load] the sound '{}' is empty or too long ({} frames)",
                   std::string(resourcePath), static_cast<long long>(info.frames));
        return nullptr;
    }
    // Decode opens the file again by itself, so this handle is no longer needed.
    sf.reset();

    // The constructor is private, out of reach of std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->clipName = StemOf(resourcePath);
    clip->resourcePath = std::string(resourcePath);
    clip->file = file;
    clip->channelCount = info.channels;
    clip->sampleRate = info.samplerate;
    clip->frameCount = info.frames;
    // Decode once now, so a damaged file is found when it is loaded and not
    // when it should sound.
    std::vector<std::int16_t> pcm;
    if (!clip->Decode(pcm))
        return nullptr;
    // A failed upload does not fail the load: while the output is closed or muted the clip is
    // still returned, and Buffer() tries again later.
    clip->Upload(pcm);
    // The device keeps a plain pointer, which the destructor takes out again.
    AudioDevice::Register(clip.get());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             const std::vector<float>& samples) {
    WENDLE_ASSERT(channels == 1 || channels == 2, "a made clip must be mono or stereo");
    WENDLE_ASSERT(frequency >= kMinRate && frequency <= kMaxRate,
                  "a made clip needs a sample rate between 1 and 192 kHz");
    WENDLE_ASSERT(!samples.empty() && samples.size() % channels == 0,
                  "a made clip needs whole sample frames");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->clipName = std::move(name);
    clip->channelCount = channels;
    clip->sampleRate = frequency;
    clip->frameCount = static_cast<std::int64_t>(samples.size() / channels);
    clip->memoryPcm.reserve(samples.size());
    for (float s : samples) {
        // NaN and infinities become silence. After that 0.5 scales to 16383.5 and is stored as
        // 16384, and -1 becomes -32767.
        float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        clip->memoryPcm.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
    }
    clip->Upload(clip->memoryPcm);
    AudioDevice::Register(clip.get());
    return clip;
}

// No shared owner is left at this point, so the self-reference that UnloadAudioData takes stays
// empty and cannot revive the clip.
AudioClip::~AudioClip() {
    UnloadAudioData();
    AudioDevice::Unregister(this);
}

float AudioClip::length() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frameCount) / sampleRate) : 0;
}

bool AudioClip::Decode(std::vector<std::int16_t>& pcm) const {
    if (file.empty()) {
        pcm = memoryPcm;
        return !pcm.empty();
    }
    SF_INFO info{};
    SndFilePtr sf(sf_open(file.string().c_str(), SFM_READ, &info));
    // The file may have changed since it was loaded. Upload describes the samples by the stored
    // channel count and rate, so both must still match.
    if (!sf || info.channels != channelCount || info.samplerate != sampleRate) {
        Log::Error("[AudioClip.LoadAudioData] cannot read the sound '{}' any more", resourcePath);
        return false;
    }
    // Sized by the frame count from loading, which also caps the read if the file has grown.
    pcm.assign(static_cast<std::size_t>(frameCount) * channelCount, 0);
    sf_count_t got = sf_readf_short(sf.get(), pcm.data(), frameCount);
    if (got <= 0) {
        Log::Error("[AudioClip.LoadAudioData] the sound '{}' holds no samples", resourcePath);
        pcm.clear();
        return false;
    }
    // A file cut short plays what it has.
    pcm.resize(static_cast<std::size_t>(got) * channelCount);
    return true;
}

bool AudioClip::Upload(const std::vector<std::int16_t>& pcm) {
    if (!AudioDevice::EnsureOpen())
        return false;
    // A live buffer is kept, so a second upload does not leak the first.
    if (buffer != 0 && bufferGeneration == AudioDevice::Generation())
        return true;
    // Clears any older error, so the check below answers for alGenBuffers alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        Log::Error("[AudioClip.LoadAudioData] the sound output refused a buffer for '{}'",
                   clipName);
        return false;
    }
    // OpenAL copies the samples, so the caller may drop pcm afterwards.
    alBufferData(id, channelCount == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Error("[AudioClip.LoadAudioData] the sound output refused the samples of '{}'",
                   clipName);
        return false;
    }
    // Stored after both calls have succeeded, so a failed upload does not leave a deleted id here.
    buffer = id;
    bufferGeneration = AudioDevice::Generation();
    return true;
}

bool AudioClip::LoadAudioData() {
    if (IsAudioDataLoaded())
        return true;
    // An id left here belongs to a closed output. It went with that context and must not be
    // deleted in the new one.
    buffer = 0;
    std::vector<std::int16_t> pcm;
    if (!Decode(pcm))
        return false;
    return Upload(pcm);
}

void AudioClip::UnloadAudioData() {
    if (!IsAudioDataLoaded()) {
        buffer = 0;
        return;
    }
    // Sources let go of the clip as they stop; keep it alive meanwhile.
    std::shared_ptr<AudioClip> keep = weak_from_this().lock();
    // OpenAL refuses to delete a buffer that a source still holds, so the sources let go first.
    AudioDevice::DetachBuffer(buffer);
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
    alGetError();
    buffer = 0;
}

// The id alone proves nothing: a new context can hand out the same number for another buffer,
// hence the generation check.
bool AudioClip::IsAudioDataLoaded() const {
    return buffer != 0 && AudioDevice::IsOpen() && bufferGeneration == AudioDevice::Generation();
}

unsigned AudioClip::Buffer() {
    if (!LoadAudioData())
        return 0;
    return buffer;
}

void AudioClip::DropBuffer() {
    buffer = 0;
}

} // namespace engine
