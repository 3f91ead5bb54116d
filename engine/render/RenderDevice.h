#pragma once

#include "engine/core/Math.h"
#include "engine/host/HostSettings.h"
#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <filesystem>
#include <optional>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct RenderDeviceSettings {
    int width = 621;
    int height = 1104;
    RendererChoice renderer = RendererChoice::Auto;
    bool headless = true;
};

// The one SDL renderer everything draws with, and the picture (a render
// target of the --size) that frames are drawn into. Headless: SDL's
// "offscreen" video driver with its OpenGL renderer (EGL on Mesa's CPU
// rasteriser), else the software renderer on the "dummy" driver. Window: a
// resizable desktop window that shows the picture letterboxed to 9:16.
// Textures made on one device are remade on the next (see generation()).
class RenderDevice {
public:
    static bool Open(const RenderDeviceSettings& settings);
    static void Close();
    static bool IsOpen();
    // Opens a headless device of this size unless one is open already (tests).
    static bool EnsureHeadless(int width = 621, int height = 1104,
                               RendererChoice renderer = RendererChoice::Auto);

    // A new, empty picture of another size on the same renderer (textures
    // stay valid): a resized window, or tests of other screen shapes.
    static bool ResizePicture(int width, int height);

    static SDL_Renderer* renderer();
    static SDL_Window* window();
    // Shows the PNG file as the window's icon; false (logged) when there is no
    // window or the file cannot be read. Nothing to do headless.
    static bool SetWindowIcon(const std::filesystem::path& png);
    static SDL_Texture* screenTarget();
    static int width();
    static int height();
    static bool headless();
    static bool isGL();
    // "opengl", "software", ...
    static const char* rendererName();
    // Counts opened devices; a texture made under another number is stale.
    static uint64_t generation();
    // Whether textures can use a premultiplied-alpha blend (GL can, the
    // software renderer cannot).
    static bool supportsPremultipliedBlend();

    // Copies the picture letterboxed into the window and presents it.
    static void PresentToWindow();
    // Window coordinates (SDL mouse events) to picture pixels.
    static Vector2 WindowToPicture(Vector2 windowPoint);
    // The letterboxed picture's place in the window's output pixels.
    static Rect PictureRectInWindow();

    // Told before each textured draw. Mesa's CPU rasteriser keeps a copy of
    // its texture state for every draw that changes texture until the queued
    // work is done: after kTextureSwitchesPerDrain such draws the queue is
    // drained, so a frame of many small pictures does not grow the driver's
    // memory by a hundred megabytes.
    static constexpr int kTextureSwitchesPerDrain = 64;
    static void NoteTextureDraw(SDL_Texture* texture);
    // Runs the queued drawing to its end (GL; nothing on the software
    // renderer, which draws at once) when at least `minSwitches` textured
    // draws changed texture since the queue was last drained.
    static void FinishQueued(int minSwitches = 0);

    // What a texture holds, as a number that changes whenever it is made or
    // drawn into (0 for one never seen): a frame kept as draw commands can
    // tell a texture redrawn in place, or a new one at a freed one's address.
    static uint64_t TextureSerial(SDL_Texture* texture);
    static void TextureChanged(SDL_Texture* texture);
    static void TextureGone(SDL_Texture* texture);
    // Destroys a texture, or, while destroys are held (a frame being kept as
    // draw commands that may still use it), when they are let go.
    static void DestroyTexture(SDL_Texture* texture);
    static void HoldDestroys(bool hold);

    // Pixels of a render target (or of the picture when none).
    static std::optional<PixelBuffer> ReadPixels(SDL_Texture* target = nullptr);
    // A texture (or the part of it, when given) drawn unblended and
    // unmodulated into a new width×height picture, and read back. The
    // renderer's target and clip and the texture's own modes are put back.
    static std::optional<PixelBuffer> ReadTexture(SDL_Texture* texture, const SDL_Rect* part,
                                                  int width, int height);
};

} // namespace engine
