#pragma once

#include "engine/core/Math.h"

#include <SDL_events.h>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A development player that never tires: from a seed it makes up a stream of
// what a player does (taps, drags, long presses, wheel turns, keys, typed
// text, window resizes, focus changes, the window's close button) and pushes
// them into SDL's event queue before each frame, so they take the same way
// into the game as a real player's. Most taps aim at something the player
// can press now (picked from the live object tree: buttons, toggles, fields,
// draggable things under the topmost blocking screen), so the monkey gets
// through the first-start questions and reaches every screen; the rest land
// anywhere.
//
// It stops at the first sign of trouble: an error in the log, a blocking
// screen that neither Esc nor any of its own buttons can close, or a crash
// (a signal: the last events are printed on the way down). Each failure
// names the seed and the events that led there; the same command line runs
// the same events again on a fresh data folder (fixed frame steps, the
// game's random generator seeded the same, the clock set with --now).
class Monkey {
public:
    struct Settings {
        long long events = 0;
        uint64_t seed = 0;
        // Print every event as it is sent.
        bool trace = false;
        bool headless = true;
    };

    Monkey(const Settings& settings, std::ostream& out, std::ostream& err);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Pushes this frame's events. False once the run is over (every event
    // sent and settled, or a failure); the monkey has then asked the
    // application to quit.
    bool BeforeFrame();
    // The frame loop ended. Prints the summary and answers the exit code:
    // 0 clean (also when the game quit because the monkey asked it to), 1 a
    // failure.
    int Finish();

    long long EventsSent() const { return sent; }
    bool Failed() const { return failed; }

private:
    // What one made-up event turns into: the SDL events of each frame, in
    // order (an empty frame lets the game run one frame).
    using Frames = std::deque<std::vector<SDL_Event>>;

    struct Target {
        GameObject* object = nullptr;
        Vector2 centre{};
        bool draggable = false;
        bool scrollable = false;
    };

    void MakeEvent();
    void Describe(const std::string& line);
    void Fail(const std::string& why);
    bool CheckStuck();
    void CheckScenes();
    std::vector<Target> Targets(GameObject* within) const;

    uint64_t Next();
    int Below(int n);
    float Unit();
    Vector2 RandomPoint();
    Vector2 Jitter(Vector2 p);

    void Tap(Vector2 at, int holdFrames);
    void Drag(Vector2 from, Vector2 to, int frames);
    void Key(SDL_Keycode key, uint16_t mods);
    void Text(const std::string& utf8);
    void Window(uint8_t event, int data1 = 0, int data2 = 0);
    void Wait(int frames);
    void Look();
    static SDL_Event Mouse(uint32_t type, Vector2 at);

    Settings settings;
    std::ostream& out;
    std::ostream& err;
    uint64_t state = 0;
    long long sent = 0;
    long long frames = 0;
    Frames pending;
    bool failed = false;
    bool done = false;
    bool quitAsked = false;
    int logHook = 0;
    std::string firstError;
    bool pointerDown = false;
    bool focused = true;
    bool minimised = false;
    int settleFrames = 0;

    // The topmost blocking screen and since which event it has been up.
    GameObject* top = nullptr;
    std::string topName;
    long long topSince = 0;
    // Closing a screen that stays up too long: the attempts made so far.
    int rescueStep = -1;
    long long rescueStart = 0;

    std::vector<std::string> scenesSeen;
    std::vector<std::string> screensSeen;
};

} // namespace engine
