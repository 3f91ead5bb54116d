/*
 * Owns the OpenAL device and context behind all sounds, and the lists of live sources, clips and
 * listeners, in one static state. Opening tries the sound card first and then a loopback device,
 * whose mix Tick pulls in step with frame time. Each successful opening raises the generation,
 * which is how clips and sources notice that their OpenAL ids are stale. Closing goes through
 * voices, buffers, context and device in that order. Tick is a frame loop system and serves the
 * sources even while nothing is open.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The three lists hold plain pointers without owning them; the objects register themselves and
// leave again in their destructors.
struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AudioOutput output = AudioOutput::Device;
    std::string name;
    int rate = 0;
    // Close does not reset this, so an id stamped under an earlier output cannot pass for one of a
    // later output.
    std::uint64_t generation = 0;
    // Stops EnsureOpen from repeating a failed opening at each sound; an explicit Open still tries
    // again.
    bool triedAndFailed = false;
    bool systemInstalled = false;
    // The fraction of a sample frame that the last mix left over for the next one.
    double renderCarry = 0;
    bool capturing = false;
    std::vector<float> captured;
    float masterVolume = 1;
    bool masterMute = false;
    std::vector<AudioSource*> sources;
    std::vector<AudioClip*> clips;
    std::vector<AudioListener*> listeners;
    LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Set at process end; from then on Open and EnsureOpen refuse.
    bool closedForGood = false;
    bool exitHookSet = false;
    // The output EnsureOpen opens, and whether one was kept closed because
    // the run is muted (it opens when the mute is lifted).
    AudioOutput chosen = AudioOutput::Device;
    bool heldForMute = false;
};

// Never freed: sounds held by other static objects may go after the
// process-end clean-up, and must still find this state.
DeviceState& D() {
    static DeviceState* state = new DeviceState();
    return *state;
}

// At process end: close the output before the library's own clean-up, and
// leave late destructors nothing to call into.
void CloseAtExit() {
    DeviceState& d = D();
    if (d.context) {
        // A context should not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
    }
    if (d.device)
        alcCloseDevice(d.device);
    // With the context null IsOpen() is false, and that is what makes late destructors of clips
    // and sources skip their OpenAL calls.
    d.context = nullptr;
    d.device = nullptr;
    d.closedForGood = true;
}

// A capture that nobody takes stops growing after a minute of sound.
constexpr std::size_t kMaxCapturedSamples =
    static_cast<std::size_t>(AudioDevice::kLoopbackRate) * AudioDevice::kLoopbackChannels * 60;

// Last step of both kinds of opening. It needs d.context to be set, and makes it current before
// anything else because al calls act on the current context.
void FinishContext(DeviceState& d) {
    alcMakeContextCurrent(d.context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Each source picks its own roll-off curve.
    if (alIsExtensionPresent("AL_EXT_source_distance_model"))
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    // Leaves no error from the set-up behind for a later check to find.
    alGetError();
    // From here on, ids stamped with an earlier generation are treated as gone.
    d.generation++;
    d.renderCarry = 0;
}

} // namespace

bool AudioDevice::OpenHardware() {
    DeviceState& d = D();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        // No sound card: ask the library for its silent output. Builds that
        // read their settings once keep the first answer, hence the loopback
        // fallback after this.
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = alcOpenDevice(nullptr);
    }
    if (!device)
        return false;
    // The shared state is written once both device and context exist, so a failure here leaves
    // nothing half open.
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    d.device = device;
    d.context = context;
    d.output = AudioOutput::Device;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    d.name = name ? name : "";
    ALCint rate = 0;
    // No rate was requested, so ask which one the device settled on.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    d.rate = rate;
    FinishContext(d);
    return true;
}

bool AudioDevice::OpenLoopback() {
    DeviceState& d = D();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("[AudioDevice.Open] this OpenAL has no loopback device; sound is off");
        return false;
    }
    // Extension functions are looked up by name at run time, and all three are needed before the
    // device is opened.
    d.loopbackOpen = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    d.formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    d.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!d.loopbackOpen || !d.formatSupported || !d.renderSamples) {
        Log::Error("[AudioDevice.Open] the loopback functions are missing; sound is off");
        return false;
    }
    ALCdevice* device = d.loopbackOpen(nullptr);
    if (!device) {
        Log::Error("[AudioDevice.Open] the loopback device did not open; sound is off");
        return false;
    }
    // Render passes a buffer of stereo floats, so the device has to support exactly that format.
    if (!d.formatSupported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        Log::Error("[AudioDevice.Open] the loopback device cannot mix 48 kHz float stereo");
        return false;
    }
    // Plain stereo panning and no limiter, so levels stay proportional.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        Log::Error("[AudioDevice.Open] the loopback context was refused; sound is off");
        return false;
    }
    d.device = device;
    d.context = context;
    d.output = AudioOutput::Loopback;
    d.name = "loopback";
    d.rate = kLoopbackRate;
    FinishContext(d);
    return true;
}

bool AudioDevice::Open(AudioOutput output) {
    DeviceState& d = D();
    if (d.closedForGood)
        return false;
    Close();
    // Installed before the outcome is known, because Tick also keeps delayed starts on time
    // without an output.
    InstallSystem();
    if (!d.exitHookSet) {
        d.exitHookSet = true;
        std::atexit(CloseAtExit);
    }
    bool ok = false;
    if (output == AudioOutput::Device) {
        ok = OpenHardware();
        if (ok)
            Log::Info("[AudioDevice.Open] sound output: {}", d.name);
        else
            Log::Info("[AudioDevice.Open] no sound device; mixing silently in step with the game");
    }
    // Reached with ok still false both after a failed sound card and when the loopback was asked
    // for directly.
    if (!ok)
        ok = OpenLoopback();
    d.triedAndFailed = !ok;
    d.heldForMute = false;
    if (ok) {
        // A new context starts at gain 1, so the master level has to be set again.
        ApplyListenerGain();
        // What kept playing unheard is heard from where it has got to.
        std::vector<AudioSource*> sources = d.sources;
        // Walking a copy keeps the loop valid if the list changes while sources start.
        for (AudioSource* s : sources)
            s->OutputOpened();
    }
    return ok;
}

// Called on the way to a sound, so the usual case, an open output, returns at once.
bool AudioDevice::EnsureOpen() {
    DeviceState& d = D();
    if (d.context)
        return true;
    if (d.triedAndFailed || d.closedForGood)
        return false;
    return OpenUnlessMuted(d.chosen);
}

bool AudioDevice::OpenUnlessMuted(AudioOutput output) {
    DeviceState& d = D();
    d.chosen = output;
    // A mute holds back a closed output; when one is open already, Open replaces it and the
    // listener gain keeps the new one silent.
    if (d.masterMute && !d.context) {
        d.heldForMute = true;
        // Sources keep their places by the clock while muted, and their delayed starts need Tick
        // for that.
        InstallSystem();
        return false;
    }
    return Open(output);
}

// Both loops need the context to be current still, since voices and buffers are deleted through
// it. After a Close the next EnsureOpen may open the chosen output again.
void AudioDevice::Close() {
    DeviceState& d = D();
    if (!d.context)
        return;
    // Voices first, then buffers: a buffer still queued on a voice stays.
    for (AudioSource* s : d.sources)
        s->DropVoices();
    std::vector<AudioClip*> clips = d.clips;
    for (AudioClip* c : clips)
        c->UnloadAudioData();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(d.context);
    alcCloseDevice(d.device);
    d.context = nullptr;
    d.device = nullptr;
    d.name.clear();
    d.rate = 0;
    d.captured.clear();
    d.capturing = false;
}

bool AudioDevice::IsOpen() {
    return D().context != nullptr;
}
AudioOutput AudioDevice::Output() {
    return D().output;
}
std::string AudioDevice::DeviceName() {
    return D().name;
}
int AudioDevice::SampleRate() {
    return D().rate;
}
std::uint64_t AudioDevice::Generation() {
    return D().generation;
}

std::vector<float> AudioDevice::Render(int frames) {
    DeviceState& d = D();
    if (!d.context || d.output != AudioOutput::Loopback || frames <= 0)
        return {};
    // One float per channel: 800 frames need 1600.
    std::vector<float> out(static_cast<std::size_t>(frames) * kLoopbackChannels);
    // Rendering moves the sounds forward, so a call by hand puts them ahead of the frame loop by
    // frames / 48000 seconds.
    d.renderSamples(d.device, out.data(), frames);
    return out;
}

void AudioDevice::StartCapture() {
    D().captured.clear();
    D().capturing = true;
}

// The swap leaves an empty buffer behind, and capturing goes on.
std::vector<float> AudioDevice::TakeCapture() {
    std::vector<float> out;
    out.swap(D().captured);
    return out;
}

void AudioDevice::StopCapture() {
    D().capturing = false;
    D().captured.clear();
}

void AudioDevice::SetMasterVolume(float volume) {
    // NaN and infinities count as 0, which is silence.
    D().masterVolume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    ApplyListenerGain();
}
float AudioDevice::MasterVolume() {
    return D().masterVolume;
}
void AudioDevice::SetMasterMute(bool muted) {
    DeviceState& d = D();
    // Set before Open, because Open derives the listener gain from this flag.
    d.masterMute = muted;
    if (!muted && d.heldForMute && !d.context && !d.closedForGood)
        Open(d.chosen);
    // Needed for an output that was open all along; Open has already done it for a new one.
    ApplyListenerGain();
}
bool AudioDevice::MasterMute() {
    return D().masterMute;
}

void AudioDevice::ApplyListenerGain() {
    DeviceState& d = D();
    if (!d.context)
        return;
    alListenerf(AL_GAIN, d.masterMute ? 0.0f : d.masterVolume);
}

void AudioDevice::Register(AudioSource* source) {
    D().sources.push_back(source);
}
void AudioDevice::Unregister(AudioSource* source) {
    std::erase(D().sources, source);
}
void AudioDevice::Register(AudioClip* clip) {
    D().clips.push_back(clip);
}
void AudioDevice::Unregister(AudioClip* clip) {
    std::erase(D().clips, clip);
}
void AudioDevice::Register(AudioListener* listener) {
    // Taking the listener out first moves it to the back when it is enabled again, and keeps it
    // from being listed twice.
    Unregister(listener);
    D().listeners.push_back(listener);
}
void AudioDevice::Unregister(AudioListener* listener) {
    std::erase(D().listeners, listener);
}

// Defined here because the list lives in this file's unnamed namespace. The back entry is the
// listener registered last.
AudioListener* AudioListener::Current() {
    auto& list = D().listeners;
    return list.empty() ? nullptr : list.back();
}

void AudioDevice::DetachBuffer(unsigned buffer) {
    // A voice without samples reports buffer 0, so searching for 0 would match idle voices.
    if (buffer == 0)
        return;
    for (AudioSource* s : D().sources)
        s->DetachBuffer(buffer);
}

void AudioDevice::InstallSystem() {
    DeviceState& d = D();
    if (d.systemInstalled)
        return;
    d.systemInstalled = true;
    // After the game's updates and routines have started and moved sounds,
    // before the frame ends.
    FrameLoop::AddSystem(
        FramePhase::LateUpdate, [] { Tick(); }, 1000);
}

// The order matters: sources first, so a delayed start is part of this frame's mix, then the
// listener's position, then the loopback render that uses both.
void AudioDevice::Tick() {
    DeviceState& d = D();
    const float dt = Time::deltaTime();
    // A copy: a tick may stop sounds, which never adds or removes sources,
    // but be safe against callbacks in the future. With no output too: a
    // delayed start then starts unheard, on time.
    std::vector<AudioSource*> batch = d.sources;
    // The second look in the live list skips a source that was destroyed by an earlier tick in
    // this batch.
    for (AudioSource* s : batch)
        if (std::find(d.sources.begin(), d.sources.end(), s) != d.sources.end())
            s->Tick(dt);
    if (!d.context)
        return;
    AudioListener::ApplyCurrent();
    // A sound card pulls its mix by itself; the loopback has to be asked for it.
    if (d.output != AudioOutput::Loopback)
        return;
    // Whole frames are mixed and the rest carried over: 0.0125125 s at 48 kHz is 600.6, so 600 are
    // mixed now and 0.6 waits; an equal frame then makes 601.2 and mixes 601.
    d.renderCarry += Time::unscaledDeltaTime() * static_cast<double>(d.rate);
    // The small tolerance lets 799.9999999 count as 800; the carry can end up a hair below zero
    // for it.
    const int frames = static_cast<int>(std::floor(d.renderCarry + 1e-6));
    if (frames <= 0)
        return;
    d.renderCarry -= frames;
    std::vector<float> mixed = Render(frames);
    // The limit is 5,760,000 samples. A block that would pass it is left out whole, so the capture
    // stays in whole frames.
    if (d.capturing && d.captured.size() + mixed.size() <= kMaxCapturedSamples)
        d.captured.insert(d.captured.end(), mixed.begin(), mixed.end());
}

} // namespace engine
