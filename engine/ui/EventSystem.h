#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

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

    static GameObject* currentSelected();
    static void SetSelected(GameObject* object);

    // "back" listeners: the last added that answers true handles it.
    static int AddBackListener(std::function<bool()> listener);
    static void RemoveBackListener(int id);

    // Runs one frame of event processing (the installed system calls this).
    static void Process();
    // Places canvases over the picture and runs layout (LateUpdate phase).
    static void UpdateLayout();
};

} // namespace engine
