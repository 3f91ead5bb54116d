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
    // Draws nothing: asks the pictures the camera would draw now to decode
    // ahead on the worker threads (see Texture::DecodeAhead), e.g. for a
    // picture that will be drawn in a later frame.
    static void DecodeAhead(Camera& camera);
    // Forces the next DrawFrame to draw even when nothing changed.
    static void Invalidate();
    // Frames that actually drew since start (tests check idle frames).
    static uint64_t drawnFrames();
    // Draw calls of the last drawn frame.
    static int lastDrawCalls();
    // A frame is kept as draw commands and only the part of the picture
    // that differs from the last frame is drawn (see FrameCommands; on GL
    // any command may be cut at the part's edge, on the software renderer
    // the parts grow around scaled and turned ones); on by default, off for
    // comparisons. Invalidate() draws the whole picture again.
    static void SetPartialRedraw(bool on);
    // Picture pixels the last drawn frame drew (all of them when whole).
    static long long lastRedrawnPixels();
};

} // namespace engine
