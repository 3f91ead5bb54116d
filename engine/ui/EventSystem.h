#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

#include <functional>

namespace engine {

class GameObject;

// Turns the frame's pointer into UI events, at the Input phase right after
// Input applies its queue. The top-most raycast target under the pointer
// wins (later canvases by sort order, then later in hierarchy order); a
// target with no handler above it (a blocking panel) swallows the event.
// Down, up, click (down and up on the same handler, no drag), enter, exit,
// begin drag / drag / end drag once the pointer moved past the drag
// threshold, and scroll. Keeps keyboard focus (the selected object) and
// turns Esc / Back into the "back" event.
class EventSystem {
public:
    // Installs the event processing and the UI layout pass (idempotent).
    static void Install();
    static void Reset();

    // Pixels the pointer must move after a press before a drag begins.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // The top-most raycast target under a picture pixel (top-left origin).
    static GameObject* RaycastTop(Vector2 screenPx);
    // Walks of the whole UI tree made so far (looking for canvases or for
    // what lies under the pointer): a still frame makes none, as what it
    // would find is kept from the last walk until anything changes.
    static uint64_t treeWalks();

    static GameObject* currentSelected();
    static void SetSelected(GameObject* object);

    // --- who hears taps, keys and the back key ----------------------------
    // A blocking screen (a popup, a loading cover, a full-screen ad) is up
    // while `root` is active in the hierarchy. While any is up, only the
    // topmost hears the player: taps outside it are swallowed, the back key
    // (Esc) goes to its `onBack` alone (none: swallowed), and keys reach
    // only key listeners inside it. The topmost is the one drawn on top: its
    // canvas's place in the drawing order (the order taps use), the later
    // registered of two on one canvas. Screens under it never need to ask.
    static int AddBlockingScreen(GameObject* root, std::function<void()> onBack = {});
    static void RemoveBlockingScreen(int id);
    // The root of the topmost blocking screen that is up, or none.
    static GameObject* TopBlockingScreen();
    // Whether the player's input may reach `object` now: no blocking screen
    // is up, or the object lies inside the topmost one. For code that reads
    // Input itself (a focused text field); listeners are routed already.
    static bool ReachesInput(const GameObject* object);

    // Keys pressed this frame (Ctrl+Z, Delete, ...), offered one by one to
    // the listeners whose `owner` input reaches, the last added first, until
    // one answers true. An owner hidden or destroyed hears nothing; Esc and
    // Back are not keys here but the back key.
    static int AddKeyListener(GameObject* owner, std::function<bool(const KeyPress&)> listener);
    static void RemoveKeyListener(int id);

    // Files dropped onto the window this frame, offered one by one to the
    // listeners whose `owner` input reaches (as keys are), the last added
    // first, until one answers true. A drop nobody takes is logged.
    static int AddFileDropListener(GameObject* owner,
                                   std::function<bool(const std::string& path)> listener);
    static void RemoveFileDropListener(int id);

    // "back" listeners of the game's screens (not blocking ones): asked only
    // while no blocking screen is up, the last added first, until one
    // answers true.
    static int AddBackListener(std::function<bool()> listener);
    static void RemoveBackListener(int id);

    // Runs one frame of event processing (the installed system calls this).
    static void Process();
    // Places canvases over the picture and runs layout (LateUpdate phase).
    static void UpdateLayout();
};

// One blocking-screen registration held by the screen's behaviour: Up in
// OnEnable (again at each show, so the latest shown wins a tie), Down in
// OnDisable; it goes by itself with its owner.
class BlockingScreenSlot {
public:
    BlockingScreenSlot() = default;
    BlockingScreenSlot(const BlockingScreenSlot&) {} // a copy holds nothing
    BlockingScreenSlot& operator=(const BlockingScreenSlot&) { return *this; }
    ~BlockingScreenSlot() { Down(); }
    void Up(GameObject* root, std::function<void()> onBack) {
        Down();
        id = EventSystem::AddBlockingScreen(root, std::move(onBack));
    }
    void Down() {
        if (id != 0)
            EventSystem::RemoveBlockingScreen(id);
        id = 0;
    }

private:
    int id = 0;
};

} // namespace engine
