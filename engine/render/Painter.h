#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

#include <SDL_blendmode.h>
#include <functional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FrameCommands;
class Material;
class TextureSource;
struct DrawCommand;

// Draws textured quads into the current target for one pass (a camera, a
// canvas, a cache). worldToTarget maps world units to target pixels (y down);
// quads are given as a local rectangle (y up) and its local-to-world matrix.
// Axis-aligned quads go through SDL's plain copy (the fast path on every
// renderer), turned ones through geometry. Keeps a clip-rectangle stack.
class Painter {
public:
    Painter(SDL_Renderer* renderer, int targetWidth, int targetHeight, Matrix2D worldToTarget);
    ~Painter();

    SDL_Renderer* renderer() const { return sdl; }
    const Matrix2D& worldToTarget() const { return toTarget; }
    int targetWidth() const { return w; }
    int targetHeight() const { return h; }
    // Alpha applied to everything drawn (canvas groups multiply into it).
    float alpha = 1;

    // src in texture pixels (top-left origin). Skipped when fully clipped.
    void DrawTexture(TextureSource& texture, Rect src, Rect local, const Matrix2D& localToWorld,
                     Color tint, bool flipX = false, bool flipY = false,
                     const Material* material = nullptr);
    // Draws nothing: tells the texture it will be drawn so (its scale, see
    // TextureSource::NoteDrawScale) and lets it start decoding ahead, when
    // DrawTexture with the same arguments would draw it. The frame asks
    // every picture it is about to draw this way first, so new pictures
    // decode side by side.
    void DecodeAhead(TextureSource& texture, Rect src, Rect local, const Matrix2D& localToWorld,
                     float tintAlpha);
    // Nine pieces: the border stays at its size, the middle stretches.
    // border l,t,r,b in texture pixels; `scale` is local units per pixel.
    void DrawSliced(TextureSource& texture, Rect src, Vector4 border, float scale, Rect local,
                    const Matrix2D& localToWorld, Color tint);
    void FillRect(Rect local, const Matrix2D& localToWorld, Color color);
    // Sets target pixels to `color` (no blending): the whole target, or
    // the rectangle within the clip.
    void Fill(Rect targetPixels, Color32 color, bool whole);

    // Target-pixel bounds of a local rectangle.
    Rect TargetBounds(Rect local, const Matrix2D& localToWorld) const;
    bool IsVisible(const Rect& targetBounds) const;

    // Clips to a target-pixel rectangle intersected with the current clip.
    void PushClip(Rect targetPixels);
    void PopClip();
    // Sets the clip again after the target was switched away and back.
    void Reapply() { ApplyClip(); }
    // Draws into another picture (cleared to transparent first) through a
    // painter of its own, then comes back to this painter's target and clip.
    void DrawInto(SDL_Texture* target, int targetWidth, int targetHeight,
                  const Matrix2D& worldToTarget, const std::function<void(Painter&)>& draw);

    // Keeps every draw in `list` instead of drawing it (the frame's picture
    // on the software renderer: RenderSystem draws the list where it differs
    // from the last frame). Drawing into another picture still happens now.
    void Record(FrameCommands* list) { recording = list; }

    // Whether scaled or tinted draws on the software renderer may be drawn
    // from copies kept at their size (DrawnCopies): on for the picture and
    // what it caches, off for a picture drawn once (a capture), whose copies
    // would only take memory. A painter drawing into another picture
    // (DrawInto) inherits it.
    bool drawnCopies = true;

    // Draws counted since the painter was made (for the benchmarks).
    int drawCalls = 0;

private:
    void ApplyClip();
    // Target pixels per picture pixel for a draw (the larger axis).
    static float DrawScale(const Matrix2D& localToTarget, Rect src, Rect local);
    // Sends a draw to SDL now, or keeps it when recording.
    void Emit(DrawCommand& command);
    FrameCommands* recording = nullptr;
    SDL_Renderer* sdl;
    int w, h;
    Matrix2D toTarget;
    std::vector<Rect> clips;
};

} // namespace engine
