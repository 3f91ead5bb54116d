#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The one sound output of the process: an OpenAL device and its context.
//
// Device: the sound card. When none opens (a headless machine, CI), the
// engine falls back to the loopback device below instead of failing, so the
// game runs the same with or without sound hardware.
// Loopback: a device that plays nothing by itself; the frame loop renders its
// mix every frame (frame time × sample rate), so sounds start, run and end in
// step with the game clock. Tests open it to read the mixed samples back.
//
// Sources and clips open the output on first use (Device); the host can
// choose earlier with Open. Reopening drops every sound in flight and every
// uploaded buffer; clips upload again on their next play.
//
// A muted run holds no output at all (a context alone takes megabytes):
// while the master mute is on and nothing is open, nothing opens; sources
// keep their sounds' places on the game clock (playing, looping, ending as
// they would be heard), and lifting the mute opens the chosen output and
// starts what is still playing from where it has got to.
namespace engine {

class AudioSource;
class AudioClip;
class AudioListener;

enum class AudioOutput { Device, Loopback };

class AudioDevice {
public:
    // Mix rate and layout of the loopback device: 48 kHz, stereo, 32-bit float.
    static constexpr int kLoopbackRate = 48000;
    static constexpr int kLoopbackChannels = 2;

    // Opens the given output (closing another one first). Device falls back
    // to the loopback device when no sound card opens. False only when not
    // even the loopback device could be made (logged); sounds are silent then.
    static bool Open(AudioOutput output);
    // Opens the chosen output (Device unless OpenUnlessMuted chose another)
    // unless something is open already. False, opening nothing, while the
    // master mute is on.
    static bool EnsureOpen();
    // Open(output) now, or, while the master mute is on, when it is lifted.
    static bool OpenUnlessMuted(AudioOutput output);
    static void Close();
    static bool IsOpen();
    // What is open now (Loopback after a fallback).
    static AudioOutput Output();
    static std::string DeviceName();
    static int SampleRate();
    // Grows every time an output is opened; buffers and voices made under an
    // older generation are gone.
    static std::uint64_t Generation();

    // Loopback only: mixes `frames` more sample frames now and returns them
    // interleaved (left, right, ...). Empty when the loopback is not open.
    static std::vector<float> Render(int frames);
    // Loopback only: keeps what the frame loop renders from now on, so a test
    // can step frames and then inspect what was heard meanwhile.
    static void StartCapture();
    static std::vector<float> TakeCapture();
    static void StopCapture();

    // The master level over every sound (the listener's gain). Mute is a
    // separate switch so a quiet run (--mute) keeps the chosen volume. An
    // open output stays open when muted; a closed one stays closed until the
    // mute is lifted (see above).
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetMasterMute(bool muted);
    static bool MasterMute();

    // Bookkeeping for the engine's own audio objects.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static void Register(AudioClip* clip);
    static void Unregister(AudioClip* clip);
    static void Register(AudioListener* listener);
    static void Unregister(AudioListener* listener);
    // Stops every source that holds this buffer and takes it off them, so the
    // buffer can be deleted.
    static void DetachBuffer(unsigned buffer);

private:
    // The frame loop's audio pass: delayed starts, 3D positions, the
    // listener, and the loopback mix for this frame.
    static void Tick();
    static void InstallSystem();
    static bool OpenLoopback();
    static bool OpenHardware();
    static void ApplyListenerGain();
};

} // namespace engine
