/*
 * Collects raw input as a queue and turns it into a per-frame snapshot that the rest of the game
 * polls. The Inject functions only append events. ApplyQueuedEvents, which Install registers in
 * the frame loop's input phase, drains the queue into one shared state, and the getters read that
 * state. An injected event is therefore invisible until the next input phase, and a fast tap may
 * take several frames to play out. Positions are kept in screen pixels and converted to reference
 * units on request.
 */
#include "engine/input/Input.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

#include <SDL_keyboard.h>
#include <algorithm>
#include <cctype>
#include <deque>

namespace engine {

float Input::referenceWidth() {
    return GameIdentity::Current().referenceSize.x;
}

float Input::referenceHeight() {
    return GameIdentity::Current().referenceSize.y;
}

// Compares the key alone and ignores modifiers, so Ctrl+Z and plain Z both match Key::Z; callers
// that care must also ask ctrl() or shift().
bool KeyPress::Is(Key which) const {
    switch (which) {
    case Key::Z:
        return key == SDLK_z;
    case Key::Y:
        return key == SDLK_y;
    case Key::Delete:
        return key == SDLK_DELETE;
    case Key::Up:
        return key == SDLK_UP;
    case Key::Down:
        return key == SDLK_DOWN;
    case Key::Return:
        return key == SDLK_RETURN;
    case Key::KeypadEnter:
        return key == SDLK_KP_ENTER;
    case Key::Escape:
        return key == SDLK_ESCAPE;
    }
    return false;
}

// KMOD_CTRL holds both the left and the right bit, so a nonzero mask means either Ctrl key was
// held.
bool KeyPress::ctrl() const {
    return (mods & KMOD_CTRL) != 0;
}

bool KeyPress::shift() const {
    return (mods & KMOD_SHIFT) != 0;
}

namespace {

enum class EventKind { Down, Move, Up, Leave, Scroll, Text, Composition, Key, FileDrop };

// One record serves all kinds: v is a pointer position in screen pixels, or wheel steps for
// Scroll, and text carries typed text, a composition or a dropped file's path.
struct QueuedEvent {
    EventKind kind;
    Vector2 v;
    std::string text;
    int cursor = 0;
    KeyPress key;
    // Used by Composition alone. It stays last because the Inject functions fill this struct by
    // position, and most leave it out to get 0.
    int length = 0;
};

// Mixes two lifetimes: down, up, back, scroll, text, keys and droppedFiles last one frame, while
// position, present, held and the composition persist until an event or call changes them.
struct InputState {
    std::deque<QueuedEvent> queue;
    Vector2 position;
    bool present = false;
    bool held = false;
    bool down = false;
    bool up = false;
    bool back = false;
    bool hadEvents = false;
    Vector2 scroll;
    std::string text;
    std::string composition;
    int compositionCursor = 0;
    int compositionLength = 0;
    std::vector<KeyPress> keys;
    std::vector<std::string> droppedFiles;
    int width = 621;
    int height = 1104;
    bool textInput = false;
    bool installed = false;
};

InputState& S() {
    static InputState state;
    return state;
}

void Push(QueuedEvent e) {
    S().queue.push_back(std::move(e));
}

} // namespace

Vector2 Input::pointerPosition() {
    return S().position;
}
Vector2 Input::pointerReferencePosition() {
    return ScreenToReference(S().position);
}
bool Input::GetPointerDown() {
    return S().down;
}
bool Input::GetPointer() {
    return S().held;
}
bool Input::GetPointerUp() {
    return S().up;
}
bool Input::pointerPresent() {
    return S().present;
}
Vector2 Input::scrollDelta() {
    return S().scroll;
}
// Returns a reference to the live state, so the contents change at the next ApplyQueuedEvents;
// copy the string to keep it longer.
const std::string& Input::inputString() {
    return S().text;
}
const std::string& Input::compositionString() {
    return S().composition;
}
int Input::compositionCursor() {
    return S().compositionCursor;
}
int Input::compositionSelected() {
    return S().compositionLength;
}
const std::vector<KeyPress>& Input::keysPressed() {
    return S().keys;
}
bool Input::GetKeyDown(SDL_Keycode key) {
    const auto& keys = S().keys;
    return std::any_of(keys.begin(), keys.end(), [key](const KeyPress& k) { return k.key == key; });
}
bool Input::GetBackDown() {
    return S().back;
}
bool Input::hadEventsThisFrame() {
    return S().hadEvents;
}

void Input::InjectPointerDown(Vector2 screenPx) {
    Push({EventKind::Down, screenPx, {}, 0, {}});
}
void Input::InjectPointerMove(Vector2 screenPx) {
    Push({EventKind::Move, screenPx, {}, 0, {}});
}
void Input::InjectPointerUp(Vector2 screenPx) {
    Push({EventKind::Up, screenPx, {}, 0, {}});
}
void Input::InjectPointerLeave() {
    Push({EventKind::Leave, {}, {}, 0, {}});
}
void Input::InjectScroll(Vector2 steps) {
    Push({EventKind::Scroll, steps, {}, 0, {}});
}
void Input::InjectText(std::string utf8) {
    Push({EventKind::Text, {}, std::move(utf8), 0, {}});
}
void Input::InjectComposition(std::string utf8, int cursor, int selected) {
    Push({EventKind::Composition, {}, std::move(utf8), cursor, {}, selected});
}
void Input::InjectFileDrop(std::string path) {
    Push({EventKind::FileDrop, {}, std::move(path), 0, {}});
}
const std::vector<std::string>& Input::droppedFiles() {
    return S().droppedFiles;
}
void Input::InjectKey(SDL_Keycode key, SDL_Keymod mods) {
    Push({EventKind::Key, {}, {}, 0, {key, mods}});
}
bool Input::InjectKey(std::string_view keyName) {
    // Modifiers come first, each followed by '+': "ctrl+shift+z". A name
    // that ends in '+' after a modifier ("ctrl++") is the plus key itself.
    static constexpr struct {
        std::string_view name;
        SDL_Keymod mod;
    } kModifiers[] = {{"ctrl", KMOD_LCTRL}, {"control", KMOD_LCTRL}, {"shift", KMOD_LSHIFT},
                      {"alt", KMOD_LALT},   {"gui", KMOD_LGUI},      {"cmd", KMOD_LGUI},
                      {"super", KMOD_LGUI}};
    int mods = KMOD_NONE;
    std::string_view rest = keyName;
    for (;;) {
        size_t plus = rest.find('+');
        // Stops at a lone or leading '+', or at one with nothing behind it. "ctrl++" splits at
        // index 4, leaving "+", where the '+' at index 0 ends the loop and the key name is "+".
        if (plus == std::string_view::npos || plus == 0 || plus + 1 >= rest.size())
            break;
        std::string_view word = rest.substr(0, plus);
        auto modifier = std::find_if(std::begin(kModifiers), std::end(kModifiers), [&](auto& m) {
            return m.name.size() == word.size() &&
                   std::equal(word.begin(), word.end(), m.name.begin(), [](char a, char b) {
                       // Only the typed word is lowered, so the names in kModifiers must be lower
                       // case. The cast matters because tolower is undefined for negative char
                       // values.
                       return std::tolower(static_cast<unsigned char>(a)) == b;
                   });
        });
        if (modifier == std::end(kModifiers))
            break; // not a modifier: the whole rest is a key name ("Keypad +")
        mods |= modifier->mod;
        rest = rest.substr(plus + 1);
    }
    // SDL needs a null-terminated name, which a string_view does not promise.
    std::string name(rest);
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN && (name == "Back" || name == "back"))
        key = SDLK_AC_BACK;
    if (key == SDLK_UNKNOWN) {
        Log::Error("[Input.InjectKey] there is no key named '{}'", keyName);
        return false;
    }
    InjectKey(key, static_cast<SDL_Keymod>(mods));
    return true;
}
// Travels as an ordinary key, so it shows up in keysPressed as well as in GetBackDown.
void Input::InjectBack() {
    InjectKey(SDLK_AC_BACK);
}

void Input::SetScreenSize(int width, int height) {
    // ScreenToReference divides by both sizes, so neither may be zero.
    WENDLE_ASSERT(width > 0 && height > 0, "the picture size must be positive");
    S().width = width;
    S().height = height;
}
int Input::screenWidth() {
    return S().width;
}
int Input::screenHeight() {
    return S().height;
}
// Each axis scales on its own. With a 621 pixel wide screen and a reference width of 1242, x = 100
// becomes 200.
Vector2 Input::ScreenToReference(Vector2 p) {
    return {p.x * referenceWidth() / static_cast<float>(S().width),
            p.y * referenceHeight() / static_cast<float>(S().height)};
}
Vector2 Input::ReferenceToScreen(Vector2 p) {
    return {p.x * static_cast<float>(S().width) / referenceWidth(),
            p.y * static_cast<float>(S().height) / referenceHeight()};
}

void Input::SetTextInputActive(bool active) {
    S().textInput = active;
    // Drops a half-composed word so it does not linger on screen; text already committed this
    // frame stays.
    if (!active) {
        S().composition.clear();
        S().compositionCursor = 0;
        S().compositionLength = 0;
    }
}
bool Input::textInputActive() {
    return S().textInput;
}

void Input::ApplyQueuedEvents() {
    InputState& s = S();
    s.down = s.up = s.back = false;
    s.scroll = {};
    s.text.clear();
    s.keys.clear();
    s.droppedFiles.clear();
    // Taken before draining, so events held over from an earlier frame count too.
    s.hadEvents = !s.queue.empty();
    // At most one press or release per frame, so a tap queued as down+up is
    // seen as a down in one frame and an up in the next, as a finger would.
    bool pointerChanged = false;
    while (!s.queue.empty()) {
        QueuedEvent& e = s.queue.front();
        bool isPointerEdge = e.kind == EventKind::Down || e.kind == EventKind::Up;
        // A Move also waits, so the frame keeps the position of its press. Down at 10, Move to 50,
        // Up at 50 gives a press at 10 in one frame, then the move and release at 50 in the next.
        // Everything queued behind the waiting event waits as well, which preserves order.
        if (pointerChanged && (isPointerEdge || e.kind == EventKind::Move))
            break;
        switch (e.kind) {
        case EventKind::Down:
            s.position = e.v;
            s.present = true;
            // A second Down while held only moves the pointer: it makes no new press and does not
            // use up the frame's one change.
            if (!s.held) {
                s.held = true;
                s.down = true;
                pointerChanged = true;
            }
            break;
        case EventKind::Up:
            s.position = e.v;
            if (s.held) {
                s.held = false;
                s.up = true;
                pointerChanged = true;
            }
            break;
        case EventKind::Move:
            s.position = e.v;
            s.present = true;
            break;
        // Leaves held alone, so a drag that goes outside the window continues until its Up
        // arrives.
        case EventKind::Leave:
            s.present = false;
            break;
        case EventKind::Scroll:
            s.scroll += e.v;
            break;
        case EventKind::Text:
            // Committed text replaces the composition it came from, so the two are never shown
            // together.
            s.text += e.text;
            s.composition.clear();
            s.compositionCursor = 0;
            s.compositionLength = 0;
            break;
        case EventKind::Composition:
            s.composition = e.text;
            s.compositionCursor = e.cursor;
            s.compositionLength = e.length;
            break;
        case EventKind::Key:
            s.keys.push_back(e.key);
            if (e.key.key == SDLK_ESCAPE || e.key.key == SDLK_AC_BACK)
                s.back = true;
            break;
        case EventKind::FileDrop:
            s.droppedFiles.push_back(std::move(e.text));
            break;
        }
        // Must come last: e refers to the front element and dangles after this.
        s.queue.pop_front();
    }
}

void Input::Install() {
    // A second registration would run ApplyQueuedEvents twice a frame, and the second run would
    // clear the presses and text the first had just delivered.
    if (S().installed)
        return;
    S().installed = true;
    FrameLoop::AddSystem(
        FramePhase::Input, [] { ApplyQueuedEvents(); }, -1000);
}

// Discards queued events and all pointer, key and text state. The installed flag survives because
// the frame loop still holds the system, and the screen size survives because it describes the
// window, not the input.
void Input::Reset() {
    InputState& s = S();
    bool installed = s.installed;
    int w = s.width, h = s.height;
    s = InputState{};
    s.installed = installed;
    s.width = w;
    s.height = h;
}

} // namespace engine
