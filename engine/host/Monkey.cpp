/*
 * Plays the game with seeded random input and reports whether it failed. BeforeFrame runs once
 * ahead of each frame and moves one batch of events from pending into SDL's queue; when pending is
 * empty, CheckStuck or else MakeEvent fills it again. An empty batch is a frame of waiting, which
 * is how holds and pauses are made. The log hook notes the first error, Fail reports the first
 * failure, and Finish turns that into the exit code. Descriptions of recent events also sit in
 * static buffers, where the crash handler can reach them.
 */
#include "engine/host/Monkey.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/AutomationProbe.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <fmt/core.h>
#include <ostream>
#include <unistd.h>

namespace engine {
namespace {

// Events in a row under one blocking screen before the monkey asks whether
// a player could close it at all.
constexpr long long kStuckEvents = 400;
// Game time a stuck screen is given to close while the monkey tries Esc and
// each of its buttons (a loading cover closes by itself).
constexpr long long kRescueFrames = 60 * 30;
// Empty frames queued after each rescue attempt. An Esc then takes 1 + 40 = 41 frames and a tap 3
// + 40 = 43, so about 42 attempts fit into kRescueFrames.
constexpr int kRescueWait = 40;

// The last events, kept as plain text for the crash handler (which may only
// write what is already there).
constexpr int kRing = 40;
constexpr size_t kLine = 200;
// Static because a signal handler is handed no object. ringNext is the slot to fill next, so once
// all slots are used it is also the oldest line.
char ring[kRing][kLine];
int ringNext = 0;
char replayLine[kLine];
bool handlersInstalled = false;

// write may take only part of the text, so the rest is offered again; an error or a zero ends it
// rather than looping forever.
void WriteAll(const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = ::write(STDERR_FILENO, text, n);
        if (w <= 0)
            return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

// Starts at ringNext to print the oldest line first. After three events that means passing the
// empty slots 3 to 39, then printing 0, 1 and 2.
void WriteRing() {
    for (int i = 0; i < kRing; ++i) {
        const char* line = ring[(ringNext + i) % kRing];
        if (line[0] == '\0')
            continue;
        WriteAll("  ");
        WriteAll(line);
        WriteAll("\n");
    }
}

extern "C" void OnCrash(int sig) {
    WriteAll("monkey: the game crashed (");
    WriteAll(sig == SIGSEGV   ? "SIGSEGV"
             : sig == SIGABRT ? "SIGABRT (a failed assertion or abort)"
             : sig == SIGFPE  ? "SIGFPE"
             : sig == SIGBUS  ? "SIGBUS"
                              : "SIGILL");
    WriteAll("); the last events:\n");
    WriteRing();
    WriteAll(replayLine);
    // With the default action back in place, the second raise ends the process by the same signal,
    // so its parent still sees a crash. Merely returning from a SIGSEGV would run the faulting
    // instruction again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The handlers stay installed after a monkey is destroyed; they read only the static buffers, so
// they need no live object.
void InstallCrashHandlers() {
    if (handlersInstalled)
        return;
    handlersInstalled = true;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(sig, OnCrash);
}

// Where an object sits in the tree, as an automation path would name it.
std::string PathOf(const GameObject* o) {
    // Names are put in front while climbing: C inside B inside A grows from C to B/C to A/B/C and
    // comes back as //A/B/C. A null object gives just //.
    std::string path;
    for (; o != nullptr; o = o->parent())
        path = path.empty() ? o->name : o->name + "/" + path;
    return "//" + path;
}

// An object counts as inside itself, and a null object is inside nothing.
bool Inside(const GameObject* o, const GameObject* root) {
    for (; o != nullptr; o = o->parent())
        if (o == root)
            return true;
    return false;
}

const char* KeyName(SDL_Keycode key) {
    const char* n = SDL_GetKeyName(key);
    return n && *n ? n : "?";
}

struct KeyChoice {
    SDL_Keycode key;
    uint16_t mods;
    // The chance relative to the sum of all weights, which is 50 here: Escape with 8 comes up in
    // 16% of key presses.
    int weight;
};

// What a player presses on a desktop: the back key, editing keys, undo and
// redo, the full-screen key, confirm, the arrows, and a few letters.
constexpr std::array kKeys{
    KeyChoice{SDLK_ESCAPE, KMOD_NONE, 8},
    KeyChoice{SDLK_DELETE, KMOD_NONE, 4},
    KeyChoice{SDLK_BACKSPACE, KMOD_NONE, 4},
    KeyChoice{SDLK_z, KMOD_LCTRL, 5},
    KeyChoice{SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, 3},
    KeyChoice{SDLK_y, KMOD_LCTRL, 2},
    KeyChoice{SDLK_F11, KMOD_NONE, 2},
    KeyChoice{SDLK_RETURN, KMOD_NONE, 4},
    KeyChoice{SDLK_KP_ENTER, KMOD_NONE, 1},
    KeyChoice{SDLK_UP, KMOD_NONE, 3},
    KeyChoice{SDLK_DOWN, KMOD_NONE, 3},
    KeyChoice{SDLK_LEFT, KMOD_NONE, 2},
    KeyChoice{SDLK_RIGHT, KMOD_NONE, 2},
    KeyChoice{SDLK_TAB, KMOD_NONE, 1},
    KeyChoice{SDLK_SPACE, KMOD_NONE, 1},
    KeyChoice{SDLK_HOME, KMOD_NONE, 1},
    KeyChoice{SDLK_END, KMOD_NONE, 1},
    KeyChoice{SDLK_a, KMOD_LCTRL, 1},
    KeyChoice{SDLK_v, KMOD_LCTRL, 1},
    KeyChoice{SDLK_q, KMOD_NONE, 1},
};

// Texts a player might type: names in the game's languages, emoji, spaces
// only, markup-like and format-like characters, and a long one.
constexpr std::array kTexts{
    "Mia",
    "a",
    " ",
    "   ",
    "ミク",
    "가나다라",
    "ねこ",
    "\xF0\x9F\x98\x80\xF0\x9F\x8E\x80",
    "Zo\xC3\xAB",
    "<b>&amp;</b>",
    "%s%n{}",
    "\"quoted\"",
    "line\nbreak",
    "tab\there",
    "a name that goes on and on and on for far longer than any box can show",
    "1234567890",
    "\xE2\x80\x8F\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",
    "x\xCC\x81\xCC\x81",
};

struct Size {
    int w, h;
};
constexpr std::array kSizes{Size{621, 1104}, Size{360, 640},  Size{1104, 621}, Size{800, 600},
                            Size{300, 900},  Size{120, 120},  Size{1280, 720}, Size{540, 1170},
                            Size{16, 16},    Size{1000, 1000}};

} // namespace

// The seed alone decides the starting state, so equal seeds give equal draws. What they lead to
// also depends on the game being in the same state.
Monkey::Monkey(const Settings& s, std::ostream& o, std::ostream& e)
    : settings(s), out(o), err(e), state(s.seed ^ 0x6d6f6e6b6579ULL) {
    // The ring outlives a Monkey, so lines of an earlier one are wiped.
    std::memset(ring, 0, sizeof ring);
    // Formatted now, because the crash handler can only write finished text.
    std::snprintf(replayLine, sizeof replayLine,
                  "monkey: the same events again: --monkey %lld --seed %llu on the data folder as "
                  "it was at this start (--monkey-trace prints every event)\n",
                  settings.events, static_cast<unsigned long long>(settings.seed));
    InstallCrashHandlers();
    // Whatever the player does, the log shows no error: a player cannot
    // cause one the game did not expect.
    logHook = Log::AddHook([this](const std::string& condition, const std::string&, LogType type) {
        // Every type but Warning and Log counts as an error. The hook only notes the first one;
        // BeforeFrame or Finish turns it into a failure later, outside the logging call.
        if (type == LogType::Warning || type == LogType::Log)
            return;
        if (firstError.empty())
            firstError = fmt::format("{}: {}", LogTypeName(type), condition);
    });
}

// The hook captures this, so it must not outlive the object.
Monkey::~Monkey() {
    Log::RemoveHook(logHook);
}

// All random choices draw from this one sequence. Adding, dropping or reordering a single draw
// changes everything a given seed does afterwards.
uint64_t Monkey::Next() {
    // splitmix64: small, good enough, the same everywhere.
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, so the sequence does not
// advance.
int Monkey::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
}

// Keeps the top 24 bits, as many as a float holds exactly. The largest result is
// 16777215/16777216, so 1 is never returned; more bits could round up to it.
float Monkey::Unit() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
}

Vector2 Monkey::RandomPoint() {
    // Braces evaluate from left to right, so x is always drawn before y. As plain function
    // arguments the order would be up to the compiler, and a seed could replay differently.
    return {Unit() * static_cast<float>(std::max(1, Input::screenWidth() - 1)),
            Unit() * static_cast<float>(std::max(1, Input::screenHeight() - 1))};
}

// Moves the point by up to 6 pixels on each axis, so a tap can land beside a small target. The
// inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
Vector2 Monkey::Jitter(Vector2 p) {
    const float r = 6.0f;
    Vector2 q{p.x + (Unit() * 2 - 1) * r, p.y + (Unit() * 2 - 1) * r};
    q.x = std::clamp(q.x, 0.0f, static_cast<float>(std::max(0, Input::screenWidth() - 1)));
    q.y = std::clamp(q.y, 0.0f, static_cast<float>(std::max(0, Input::screenHeight() - 1)));
    return q;
}

// Call it before sent is raised: the first event is #0. The trace gets the whole line, the ring at
// most 199 bytes of it.
void Monkey::Describe(const std::string& line) {
    std::string text = fmt::format("#{} frame {}: {}", sent, Time::frameCount(), line);
    // The line can hold typed text such as %s%n{}, so it is passed as an argument and never as the
    // format.
    std::snprintf(ring[ringNext], kLine, "%s", text.c_str());
    ringNext = (ringNext + 1) % kRing;
    if (settings.trace) {
        out << "monkey: " << text << "\n";
        out.flush();
    }
}

// Only the first reason is reported. It stops nothing by itself: BeforeFrame sees failed and asks
// the application to quit with 1.
void Monkey::Fail(const std::string& why) {
    if (failed)
        return;
    failed = true;
    err << "monkey: FAILED at event " << sent << " of " << settings.events << " (seed "
        << settings.seed << "): " << why << "\nmonkey: the last events:\n";
    for (int i = 0; i < kRing; ++i)
        if (const char* line = ring[(ringNext + i) % kRing]; line[0] != '\0')
            err << "  " << line << "\n";
    err << replayLine;
    err.flush();
}

SDL_Event Monkey::Mouse(uint32_t type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The pointer moves to the spot before it presses. Press and release are in separate batches even
// with holdFrames 0, so they reach the game in different frames.
void Monkey::Tap(Vector2 at, int holdFrames) {
    pending.push_back({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
    for (int i = 0; i < holdFrames; ++i)
        pending.emplace_back();
    pending.push_back({Mouse(SDL_MOUSEBUTTONUP, at)});
}

// With four steps the moves go to 0.25, 0.5, 0.75 and 1 of the way. The last one is already at the
// end point, so the release does not jump.
void Monkey::Drag(Vector2 from, Vector2 to, int steps) {
    pending.push_back({Mouse(SDL_MOUSEMOTION, from), Mouse(SDL_MOUSEBUTTONDOWN, from)});
    for (int i = 1; i <= steps; ++i)
        pending.push_back(
            {Mouse(SDL_MOUSEMOTION, Vector2::Lerp(from, to, static_cast<float>(i) / steps))});
    pending.push_back({Mouse(SDL_MOUSEBUTTONUP, to)});
}

void Monkey::Key(SDL_Keycode key, uint16_t mods) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = key;
    down.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // The modifiers travel inside the key event, so no separate Ctrl or Shift press is queued.
    down.key.keysym.mod = mods;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    // A key goes down and up within a frame, as a quick press does.
    pending.push_back({down, up});
}

void Monkey::Text(const std::string& utf8) {
    // SDL hands text over in pieces that fit its event, cut between
    // characters; so does the monkey.
    std::vector<SDL_Event> events;
    size_t i = 0;
    while (i < utf8.size()) {
        // One byte is kept for the closing zero. The loop below then moves the cut back while it
        // would fall on a UTF-8 continuation byte: a three-byte character starting at byte 30 of a
        // 31-byte piece is left whole for the next piece.
        size_t n = std::min(utf8.size() - i, sizeof(SDL_TextInputEvent::text) - 1);
        while (n > 0 && i + n < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
            --n;
        // Reached only when no character start is found in the piece, as in malformed UTF-8;
        // without it the outer loop would not advance.
        if (n == 0)
            break;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, utf8.data() + i, n);
        e.text.text[n] = '\0';
        events.push_back(e);
        i += n;
    }
    // All pieces share one batch, so a long text arrives within a single frame.
    pending.push_back(events);
}

// Tells the game about a change without touching the real window.
void Monkey::Window(uint8_t event, int data1, int data2) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    pending.push_back({e});
}

void Monkey::Look() {
    // A quick player goes on at once; now and then one looks first.
    Wait(Below(8) == 0 ? Below(16) : 0);
}

void Monkey::Wait(int n) {
    for (int i = 0; i < n; ++i)
        pending.emplace_back();
}

// Walks the loaded scenes and keeps the active objects that handle input, are usable and have
// their centre inside the picture. A null within accepts objects from anywhere. The order of the
// result matters, since callers pick from it by index.
std::vector<Monkey::Target> Monkey::Targets(GameObject* within) const {
    std::vector<Target> found;
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    std::vector<GameObject*> stack;
    for (Scene* s : SceneManager::LoadedScenes())
        if (s != nullptr)
            for (GameObject* root : s->GetRootGameObjects())
                stack.push_back(root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping here drops the whole branch, as the children have not been pushed yet.
        if (o == nullptr || o->IsDestroying() || !o->activeInHierarchy())
            continue;
        // Pushed last to first, so the first child is taken next. This comes before the within
        // test because the walk starts at the roots, which may lie above within.
        for (int i = o->childCount() - 1; i >= 0; --i)
            stack.push_back(o->GetChild(i));
        if (within != nullptr && !Inside(o, within))
            continue;
        bool taps = false, drags = false, scrolls = false, usable = true;
        for (Component* c : o->GetComponents<Component>()) {
            // A disabled component neither makes the object a target nor, if it is a Selectable,
            // rules it out.
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsEnabled())
                continue;
            if (auto* sel = dynamic_cast<Selectable*>(c); sel && !sel->IsInteractable())
                usable = false;
            taps |= dynamic_cast<IPointerClickHandler*>(c) != nullptr ||
                    dynamic_cast<IPointerDownHandler*>(c) != nullptr;
            drags |= dynamic_cast<IBeginDragHandler*>(c) != nullptr ||
                     dynamic_cast<IDragHandler*>(c) != nullptr;
            scrolls |= dynamic_cast<IScrollHandler*>(c) != nullptr;
        }
        if (!usable || !(taps || drags || scrolls) || !EventSystem::ReachesInput(o))
            continue;
        std::optional<Vector2> centre = AutomationProbe::ScreenCentre(*o);
        if (!centre || centre->x < 0 || centre->y < 0 || centre->x >= w || centre->y >= h)
            continue;
        // A UI target counts only where a tap at its centre reaches it (not
        // under another panel).
        if (o->GetComponent<RectTransform>() != nullptr) {
            // The topmost hit may be a child, such as a label on a button, so anything inside the
            // object counts.
            GameObject* hit = EventSystem::RaycastTop(*centre);
            if (hit == nullptr || !Inside(hit, o))
                continue;
        }
        found.push_back({o, *centre, drags, scrolls});
    }
    return found;
}

void Monkey::CheckScenes() {
    // (The empty scene the engine starts with is not one of the game's.)
    if (Scene* s = SceneManager::GetActiveScene(); s && s->name() != "Untitled")
        if (std::find(scenesSeen.begin(), scenesSeen.end(), s->name()) == scenesSeen.end())
            scenesSeen.push_back(s->name());
}

// Returns true when it has used this turn, by queueing a rescue attempt or by failing; on false
// the caller makes an ordinary event.
bool Monkey::CheckStuck() {
    GameObject* now = EventSystem::TopBlockingScreen();
    const std::string nowName = now ? now->name : std::string();
    // The name is compared too, because a new screen can be created at the address of a destroyed
    // one. The old pointer is only compared, never followed; past this block top equals the
    // current screen.
    if (now != top || nowName != topName) {
        top = now;
        topName = nowName;
        topSince = sent;
        if (rescueStep >= 0)
            Describe(fmt::format("the stuck screen went; {} is on top now",
                                 now ? PathOf(now) : std::string("nothing")));
        rescueStep = -1;
        if (now != nullptr &&
            std::find(screensSeen.begin(), screensSeen.end(), nowName) == screensSeen.end())
            screensSeen.push_back(nowName);
        return false;
    }
    if (top == nullptr || sent - topSince < kStuckEvents)
        return false;
    // The same screen has been on top for long: a player tries Esc, then
    // each of its buttons in turn, waiting a moment after each.
    if (rescueStep < 0) {
        rescueStep = 0;
        rescueStart = frames;
        Describe(fmt::format("{} has been on top for {} events; trying to close it", PathOf(top),
                             sent - topSince));
    }
    // Collected afresh for each attempt, since an earlier tap may have added or removed buttons.
    std::vector<Target> inside = Targets(top);
    // One Esc and three rounds over the targets, so two targets make 7 attempts. Failing takes
    // both all attempts and the full kRescueFrames; until then the cycle starts over.
    const int attempts = 1 + 3 * static_cast<int>(inside.size());
    if (rescueStep >= attempts && frames - rescueStart >= kRescueFrames) {
        std::string buttons;
        for (const Target& t : inside)
            buttons += " " + PathOf(t.object);
        Fail(fmt::format("{} stays on top: neither Esc nor any of its {} targets{} closes it",
                         PathOf(top), inside.size(), buttons.empty() ? "" : ":" + buttons));
        return true;
    }
    const int step = rescueStep++;
    if (step % attempts == 0 || inside.empty()) {
        Describe(fmt::format("rescue: key Escape under {}", PathOf(top)));
        Key(SDLK_ESCAPE, KMOD_NONE);
    } else {
        // With two targets, step 0 is Esc, steps 1 to 6 tap targets 0, 1, 0, 1, 0, 1, and step 7
        // is Esc again.
        const Target& t = inside[static_cast<size_t>((step % attempts - 1)) % inside.size()];
        Describe(fmt::format("rescue: tap {} at {:.0f},{:.0f}", PathOf(t.object), t.centre.x,
                             t.centre.y));
        Tap(t.centre, 1);
    }
    Wait(kRescueWait);
    // Rescue attempts count towards the requested number of events.
    ++sent;
    return true;
}

void Monkey::MakeEvent() {
    // What the player does next, by weight.
    enum Kind {
        TapTarget,
        TapAnywhere,
        DragTarget,
        DragAnywhere,
        LongPress,
        Scroll,
        PressKey,
        TypeText,
        Idle,
        Resize,
        Focus,
        Minimise,
        Close,
        Leave,
        Kinds
    };
    // Listed in the order of Kind, which must stay in step. They sum to 89, so about half the
    // events are taps on a target. Text has weight 0 until an input field is active. When the
    // close button's turn comes, its 1000 outweighs the rest without shutting them out.
    int weights[Kinds] = {45, 8, 8, 5, 1, 3, 12, 0, 3, 1, 1, 1, 0, 1};
    if (Input::textInputActive())
        weights[TypeText] = 25;
    // Once in a while, the window's close button (the game asks first).
    if (Below(400) == 0)
        weights[Close] = 1000;
    int total = 0;
    for (int w : weights)
        total += w;
    // A pick of 50 passes TapTarget, leaving 50 - 45 = 5, and stops at TapAnywhere because 5 is
    // below 8. A weight of 0 can never be chosen.
    int pick = Below(total), kind = 0;
    while (pick >= weights[kind])
        pick -= weights[kind++];

    std::vector<Target> targets;
    if (kind == TapTarget || kind == DragTarget || kind == Scroll || kind == LongPress) {
        targets = Targets(nullptr);
        if (kind == DragTarget || kind == Scroll) {
            std::vector<Target> some;
            for (const Target& t : targets)
                if (kind == DragTarget ? t.draggable : t.scrollable)
                    some.push_back(t);
            // With nothing draggable or scrollable in sight the full list stays, and the gesture
            // is tried on some other target.
            if (!some.empty())
                targets = std::move(some);
        }
    }
    // Points into targets, which must not change from here on.
    const Target* target =
        targets.empty() ? nullptr
                        : &targets[static_cast<size_t>(Below(static_cast<int>(targets.size())))];
    const std::string on = target ? PathOf(target->object) : std::string("nothing");

    switch (kind) {
    case TapTarget:
    case TapAnywhere: {
        Vector2 at = kind == TapTarget && target ? Jitter(target->centre) : RandomPoint();
        const int hold = Below(2);
        Describe(fmt::format("tap {:.0f},{:.0f}{}", at.x, at.y,
                             kind == TapTarget && target ? " on " + on : std::string()));
        Tap(at, hold);
        Look();
        break;
    }
    case LongPress: {
        Vector2 at = target ? Jitter(target->centre) : RandomPoint();
        Describe(fmt::format("long press {:.0f},{:.0f} on {}", at.x, at.y, on));
        Tap(at, 20 + Below(40));
        Look();
        break;
    }
    case DragTarget:
    case DragAnywhere: {
        Vector2 from = kind == DragTarget && target ? target->centre : RandomPoint();
        // One drag in three may end anywhere; the others stay within a third of the screen's size
        // on each axis, which is 207 pixels either way at a width of 621.
        Vector2 to = Below(3) == 0 ? RandomPoint()
                                   : Vector2{from.x + (Unit() * 2 - 1) * Input::screenWidth() / 3,
                                             from.y + (Unit() * 2 - 1) * Input::screenHeight() / 3};
        // A drag may end outside the picture, as a mouse can.
        const int steps = 2 + Below(6);
        Describe(fmt::format("drag {:.0f},{:.0f} -> {:.0f},{:.0f} in {} frames{}", from.x, from.y,
                             to.x, to.y, steps,
                             kind == DragTarget && target ? " from " + on : std::string()));
        Drag(from, to, steps);
        Look();
        break;
    }
    case Scroll: {
        Vector2 at = target ? target->centre : RandomPoint();
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = Below(2) ? 1 : -1;
        e.wheel.y *= 1 + Below(4);
        // The backend reads only the precise values, so with wheel.y alone the game would see no
        // scrolling.
        e.wheel.preciseY = static_cast<float>(e.wheel.y);
        Describe(fmt::format("wheel {} at {:.0f},{:.0f} on {}", e.wheel.y, at.x, at.y, on));
        pending.push_back({Mouse(SDL_MOUSEMOTION, at), e});
        Look();
        break;
    }
    case PressKey: {
        int kw = 0;
        for (const KeyChoice& k : kKeys)
            kw += k.weight;
        int p = Below(kw);
        size_t i = 0;
        while (p >= kKeys[i].weight)
            p -= kKeys[i++].weight;
        const KeyChoice& k = kKeys[i];
        Describe(fmt::format("key {}{}{}", k.mods & KMOD_CTRL ? "ctrl+" : "",
                             k.mods & KMOD_SHIFT ? "shift+" : "", KeyName(k.key)));
        Key(k.key, k.mods);
        Look();
        break;
    }
    case TypeText: {
        std::string text = kTexts[static_cast<size_t>(Below(static_cast<int>(kTexts.size())))];
        if (Below(4) == 0) {
            // Or a burst of letters as fast as keys repeat.
            text.clear();
            for (int i = 0, n = 1 + Below(60); i < n; ++i)
                text += static_cast<char>('a' + Below(26));
        }
        Describe(fmt::format("type \"{}\"", text));
        Text(text);
        Look();
        break;
    }
    case Idle: {
        // One wait in five may last up to 180 frames, the others up to 20.
        const int n = 1 + Below(Below(5) == 0 ? 180 : 20);
        Describe(fmt::format("wait {} frames", n));
        if (Below(2))
            pending.push_back({Mouse(SDL_MOUSEMOTION, RandomPoint())});
        Wait(n);
        break;
    }
    case Resize: {
        Size size = kSizes[static_cast<size_t>(Below(static_cast<int>(kSizes.size())))];
        if (Below(3) == 0)
            size = {16 + Below(1200), 16 + Below(1200)};
        Describe(fmt::format("resize the window to {}x{}", size.w, size.h));
        // A real window is resized through SDL, and the size event is left to come from there.
        // Headless there is no window to do so, so the event is queued by hand.
        if (!settings.headless && RenderDevice::window() != nullptr) {
            SDL_SetWindowSize(RenderDevice::window(), size.w, size.h);
            Wait(1);
        } else
            Window(SDL_WINDOWEVENT_SIZE_CHANGED, size.w, size.h);
        Look();
        break;
    }
    case Focus: {
        // Flipped each time, so loss and gain alternate; BeforeFrame uses the flag to give the
        // focus back at the end. minimised works the same way.
        focused = !focused;
        Describe(focused ? "the window gets the focus back" : "the window loses the focus");
        Window(focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
        Wait(Below(4));
        break;
    }
    case Minimise: {
        minimised = !minimised;
        Describe(minimised ? "the window is minimised" : "the window is restored");
        Window(minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
        Wait(Below(4));
        break;
    }
    case Close: {
        Describe("the window's close button");
        SDL_Event e{};
        e.type = SDL_QUIT;
        // The backend turns this into a close request. If the game then quits, the host's loop
        // ends before all events are sent, and Finish reports that case separately.
        pending.push_back({e});
        Wait(2);
        break;
    }
    case Leave:
    default: {
        Describe("the pointer leaves the window");
        Window(SDL_WINDOWEVENT_LEAVE);
        break;
    }
    }
    ++sent;
}

// Must run before the backend pumps events, so that a batch is read in the same frame. False tells
// the host to leave its loop.
bool Monkey::BeforeFrame() {
    if (done)
        return false;
    ++frames;
    CheckScenes();
    // Checked ahead of any new event, so the newest line in the ring is from before the error.
    if (!firstError.empty()) {
        Fail("the log has an error: " + firstError);
    }
    if (failed) {
        done = true;
        Application::Quit(1);
        return false;
    }
    if (pending.empty()) {
        // The first time through, this queues the window's return and 60 quiet frames, during
        // which errors still count. When those have drained, settleFrames is no longer 0 and the
        // run ends with code 0.
        if (sent >= settings.events) {
            if (settleFrames == 0) {
                // The window comes back as the player left it before the end.
                if (minimised)
                    Window(SDL_WINDOWEVENT_RESTORED);
                if (!focused)
                    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
                minimised = false;
                focused = true;
                settleFrames = 60;
                Wait(settleFrames);
            } else {
                done = true;
                quitAsked = true;
                Application::Quit(0);
                return false;
            }
        } else if (!CheckStuck() && !failed) {
            MakeEvent();
        }
        // CheckStuck may have failed just now; quitting here avoids playing another frame.
        if (failed) {
            done = true;
            Application::Quit(1);
            return false;
        }
    }
    if (!pending.empty()) {
        for (SDL_Event& e : pending.front())
            SDL_PushEvent(&e);
        pending.pop_front();
    }
    return true;
}

int Monkey::Finish() {
    // Catches errors logged after the last BeforeFrame, including those from the game's shutdown.
    if (!firstError.empty() && !failed)
        Fail("the log has an error: " + firstError);
    std::string scenes, screens;
    for (const std::string& s : scenesSeen)
        scenes += " " + s;
    for (const std::string& s : screensSeen)
        screens += " " + s;
    // quitAsked is set only after all events and the quiet frames, so without it or a failure the
    // game ended on its own.
    out << "monkey: " << sent << " events in " << frames << " frames, seed " << settings.seed
        << (failed      ? ", FAILED"
            : quitAsked ? ", clean"
                        : ", the game quit (as the player asked)")
        << "\nmonkey: scenes:" << scenes << "\nmonkey: blocking screens:" << screens << "\n";
    out.flush();
    return failed ? 1 : 0;
}

} // namespace engine
