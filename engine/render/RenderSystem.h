#pragma once

#include <cstdint>

namespace engine {

class Camera;

// Draws the frame at the Draw phase: every enabled camera in ascending depth
// into its target (the picture or a render texture), then the screen
// overlays (screen-space canvases) by their order. A frame in which nothing
// moved, changed or animated draws nothing: the picture keeps the previous
// frame. See SortingLayer for the sorting rule.
class RenderSystem {
public:
    // Hooks the renderer into FrameLoop's Draw phase (idempotent).
    static void Install();
    // Draws now if anything changed since the last drawn frame.
    static void DrawFrame();
    // Draws one camera into its target now.
    static void RenderCamera(Camera& camera);
    // Forces the next DrawFrame to draw even when nothing changed.
    static void Invalidate();
    // Frames that actually drew since start (tests check idle frames).
    static uint64_t drawnFrames();
    // Draw calls of the last drawn frame.
    static int lastDrawCalls();
};

} // namespace engine
