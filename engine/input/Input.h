#pragma once

#include "engine/core/Math.h"

#include <SDL_keycode.h>
#include <string>
#include <string_view>
#include <vector>

// The player's input for the current frame: one pointer (mouse and touch are
// the same pointer), the scroll wheel, keys, typed text, IME composition and
// files dropped onto the window.
// Events arrive in a queue (from the window backend, the automation driver or
// a test) and are applied together at the Input phase of the next frame, so
// every behaviour of a frame sees the same state.
//
// Coordinates: "screen" is the picture's pixels (the --size of the window or
// headless picture), origin top-left, y down, as in a screenshot. "reference"
// is the same picture scaled to the game's reference resolution
// (GameIdentity::referenceSize, 1242×2208 for this game).
namespace engine {

// The keys the game reacts to by name, so game code needs no key codes of
// the window library.
enum class Key { Z, Y, Delete, Up, Down, Return, KeypadEnter, Escape };

struct KeyPress {
    SDL_Keycode key = SDLK_UNKNOWN;
    SDL_Keymod mods = KMOD_NONE;

    bool Is(Key which) const;
    // Either Ctrl key (or, on a Mac keyboard, Cmd) is held.
    bool ctrl() const;
    bool shift() const;
};

class Input {
public:
    // The game's reference picture (GameIdentity::referenceSize).
    static float referenceWidth();
    static float referenceHeight();

    // --- state of this frame ---------------------------------------------
    static Vector2 pointerPosition(); // screen pixels
    static Vector2 pointerReferencePosition();
    // Went down / is down / went up during this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    // Whether the pointer is over the picture at all (a mouse can leave it).
    static bool pointerPresent();
    // Wheel steps this frame (y > 0: away from the user, scrolls content up).
    static Vector2 scrollDelta();
    // UTF-8 text committed this frame.
    static const std::string& inputString();
    // IME text being composed (not yet committed), with the caret inside it
    // and the length of the part the IME has selected there (the clause
    // being converted), both in characters.
    static const std::string& compositionString();
    static int compositionCursor();
    static int compositionSelected();
    static const std::vector<KeyPress>& keysPressed();
    static bool GetKeyDown(SDL_Keycode key);
    // Esc or the phone's Back button went down this frame.
    static bool GetBackDown();
    // Files the player dropped onto the window this frame (paths as the
    // system gave them), in order.
    static const std::vector<std::string>& droppedFiles();

    // --- injection: queued, applied at the next Input phase ---------------
    static void InjectPointerDown(Vector2 screenPx);
    static void InjectPointerMove(Vector2 screenPx);
    static void InjectPointerUp(Vector2 screenPx);
    // The pointer leaves the picture (mouse out of the window).
    static void InjectPointerLeave();
    static void InjectScroll(Vector2 steps);
    static void InjectText(std::string utf8);
    // IME composition in progress (cursor and selected length in
    // characters); an empty string ends it.
    static void InjectComposition(std::string utf8, int cursor = 0, int selected = 0);
    static void InjectKey(SDL_Keycode key, SDL_Keymod mods = KMOD_NONE);
    // By SDL key name ("Escape", "Return", "Backspace", "Left", "A", "AC Back"),
    // after any modifiers joined by '+' ("ctrl+z", "Ctrl+Shift+Z", "alt+Left";
    // ctrl, shift, alt, gui/cmd/super). False (and logged) when the name is unknown.
    static bool InjectKey(std::string_view keyName);
    static void InjectBack();
    // A file dropped onto the window (the window backend, the automation
    // driver's "drop", tests).
    static void InjectFileDrop(std::string path);

    // --- picture size and coordinate helpers ------------------------------
    // Set by the display backend when the picture size is known.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    static Vector2 ScreenToReference(Vector2 screenPx);
    static Vector2 ReferenceToScreen(Vector2 referencePx);

    // Whether text input (and so the IME) is wanted; the window backend
    // starts and stops SDL text input to follow it.
    static void SetTextInputActive(bool active);
    static bool textInputActive();

    // Applies the queued events; installed as the Input phase system by
    // Install(). Tests that bypass the frame loop may call it directly.
    static void ApplyQueuedEvents();
    // Hooks the queue into FrameLoop's Input phase (idempotent).
    static void Install();
    // Clears state and the queue (between tests).
    static void Reset();
    // Whether anything happened at the last applied frame (for the
    // renderer's idle detection and tests).
    static bool hadEventsThisFrame();
};

} // namespace engine
