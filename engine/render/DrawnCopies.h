#pragma once

#include "engine/render/PixelBuffer.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct DrawCommand;

// Copies of textures as they are drawn, for the software renderer: at the
// destination's whole-pixel size, with the colour and alpha mod and the
// mirroring baked in. SDL's software renderer copies a texture at its own
// size, unmodulated, about ten times faster than it scales, tints or mirrors
// one (a doll's ~15 scaled and skin-tinted layers cost ~10 ms a frame at
// 621×1104), so a draw that repeats (the doll's layers, a tinted panel) pays
// for the resample once and is a straight copy afterwards.
//
// A copy is made from the texture's pixels as they are now (its content
// serial is part of the key, so a redrawn or replaced texture gets a new
// copy, and the copies of what it held before go), stretched by the same
// linear filter SDL scales with. A part of a texture drawn into a picture in
// one drawn frame and otherwise (another size, mod or mirror) into the same
// picture in the next is being animated (a fade, a popup growing, a colour
// dragged): it is drawn as it is until it holds still, so that an animation
// does not make a copy a frame. Copies go with their texture (a texture the
// texture budget releases takes its copies along), and least
// recently drawn first while they hold over kBudgetBytes. On GL nothing is
// copied: the GPU scales and tints as fast as it copies.
class DrawnCopies {
public:
    static constexpr size_t kBudgetBytes = size_t(4) << 20;
    // Smaller draws gain nothing worth a copy.
    static constexpr int kMinPixels = 32 * 32;
    // A copy whose source has more than this many times its pixels costs
    // more to make than a few slow draws save.
    static constexpr int kMaxShrink = 5;

    // Whether the command may be drawn from a copy (the software renderer,
    // a blended copy scaled, tinted or mirrored, neither tiny nor too
    // costly, not in a picture drawn once).
    static bool Takes(const DrawCommand& command);
    // Whether drawing the command into `target` now takes a copy (one is
    // kept, or one will be made: it is not being animated).
    static bool WillCopy(const DrawCommand& command, SDL_Texture* target);
    // The copy to draw for this command (with `src` set to its rectangle),
    // made now if need be; null when the command is drawn as it is (GL, a
    // straight copy already, an unsupported blend, too small or too costly).
    static SDL_Texture* For(SDL_Renderer* renderer, const DrawCommand& command, SDL_Rect& src);
    // Called once per drawn frame: trims the copies to their budget.
    static void EndFrame();
    // The texture is gone (or remade): its copies go too.
    static void Forget(SDL_Texture* source);
    // Every copy goes (the device closes).
    static void Clear();
    // On by default; off draws every command as it is (comparisons).
    static void SetEnabled(bool on);

    // What the copies hold, and how many were made since start (tests,
    // benchmarks).
    static size_t bytes();
    static size_t count();
    static uint64_t made();

    // The resample alone: `src`'s pixels at `width`×`height` (linear),
    // multiplied by the mod (r, g, b, a) and mirrored as asked; none when
    // SDL cannot stretch them.
    static std::optional<PixelBuffer> Resample(const PixelBuffer& src, int width, int height,
                                               SDL_Color mod, bool flipX, bool flipY);
};

} // namespace engine
