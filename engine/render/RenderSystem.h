#pragma once

#include <cstdint>

namespace engine {

// Draws the frame at the Draw phase: every enabled camera in depth order
// into its target (the picture or a render texture), then the overlays
// (screen-space canvases) by their sort order. A frame in which nothing
// moved, changed or animated draws nothing: the picture keeps the previous
// frame.
class RenderSystem {
public:
    // Hooks the renderer into FrameLoop's Draw phase (idempotent).
    static void Install();
    // Draws now if anything changed since the last drawn frame.
    static void DrawFrame();
    // Forces the next DrawFrame to draw even when nothing changed.
    static void Invalidate();
    // Frames that actually drew since start (tests check idle frames).
    static uint64_t drawnFrames();
};

} // namespace engine
