/*
 * Opens an SDL renderer, in a window or headless, and gives the program one picture to draw into.
 * Open tries the candidates in turn and leaves a target texture, the screen, bound;
 * PresentToWindow copies it fitted into the window, and ReadPixels fetches it back. The functions
 * share the single DeviceState behind D(), and Close tears it down through StopVideo, which failed
 * attempts use too. Serials and held destroys track textures by address, so a texture that changes
 * or goes has to be reported here. On OpenGL, NoteTextureDraw counts texture switches and drains
 * the queued work now and then.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Assert.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"
#include "engine/render/DrawnCopies.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct DeviceState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* softwareSurface = nullptr; // when no window could be made
    SDL_Texture* screen = nullptr;
    bool videoStarted = false;
    bool headless = true;
    bool gl = false;
    bool premultiplied = false;
    int width = 0, height = 0;
    // Goes up with each renderer Open creates, not with a resized picture, so a changed value
    // means the textures of an earlier renderer are gone.
    uint64_t generation = 0;
    std::string name;
    void (*glFinish)() = nullptr;
    SDL_Texture* lastTexture = nullptr;
    int textureSwitches = 0;
    std::unordered_map<SDL_Texture*, uint64_t> serials;
    // Starts at 1 because TextureSerial answers 0 for a texture with no serial. Open clears the
    // map but not this counter, so a number is never given out twice.
    uint64_t nextSerial = 1;
    bool holdDestroys = false;
    std::vector<SDL_Texture*> heldDestroys;
};

DeviceState& D() {
    static DeviceState state;
    return state;
}

bool StartVideo(const char* driver) {
    if (driver != nullptr)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("[RenderDevice.Open] the {} video driver does not start: {}",
                     driver ? driver : "default", SDL_GetError());
        return false;
    }
    D().videoStarted = true;
    return true;
}

// Also undoes a half-finished attempt: each handle is tested first and set to null at the end, so
// a second call finds nothing to free.
void StopVideo() {
    DeviceState& d = D();
    DrawnCopies::Clear(); // the renderer takes its textures along
    // SDL_DestroyRenderer frees the renderer's textures too, so the held ones must go first;
    // destroying them afterwards would use freed memory. The surface goes after the renderer that
    // draws into it.
    for (SDL_Texture* t : d.heldDestroys)
        SDL_DestroyTexture(t);
    d.heldDestroys.clear();
    d.holdDestroys = false;
    if (d.screen)
        SDL_DestroyTexture(d.screen);
    if (d.renderer)
        SDL_DestroyRenderer(d.renderer);
    if (d.window)
        SDL_DestroyWindow(d.window);
    if (d.softwareSurface)
        SDL_FreeSurface(d.softwareSurface);
    if (d.videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    d.screen = nullptr;
    d.renderer = nullptr;
    d.window = nullptr;
    d.softwareSurface = nullptr;
    d.videoStarted = false;
}

// Expects no window or renderer yet, which Open ensures by closing first. If the window fails, the
// renderer stays null, and the one test below catches both failures. The last argument of setenv,
// 0, keeps a value the environment already has.
bool TryOffscreenGL(const RenderDeviceSettings& s) {
    // Mesa's CPU rasteriser through EGL: no X server or GPU is needed.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!StartVideo("offscreen"))
        return false;
    DeviceState& d = D();
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    d.window = SDL_CreateWindow(GameIdentity::Current().name.c_str(), 0, 0, s.width, s.height,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (d.window)
        d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
    if (d.renderer == nullptr) {
        Log::Warning("[RenderDevice.Open] no OpenGL renderer off screen: {}", SDL_GetError());
        StopVideo();
        return false;
    }
    return true;
}

// Falls back twice. A hidden window on SDL's dummy driver comes first; if video, window or
// renderer fails, a renderer on a plain RGBA surface follows, which needs no video driver.
bool TrySoftware(const RenderDeviceSettings& s) {
    DeviceState& d = D();
    if (StartVideo("dummy")) {
        d.window = SDL_CreateWindow(GameIdentity::Current().name.c_str(), 0, 0, s.width, s.height,
                                    SDL_WINDOW_HIDDEN);
        if (d.window)
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (d.renderer == nullptr) {
        // No video driver at all: draw into a plain surface.
        d.softwareSurface =
            SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (d.softwareSurface)
            d.renderer = SDL_CreateSoftwareRenderer(d.softwareSurface);
    }
    if (d.renderer == nullptr) {
        Log::Error("[RenderDevice.Open] the software renderer does not start: {}", SDL_GetError());
        StopVideo();
        return false;
    }
    return true;
}

bool TryWindow(const RenderDeviceSettings& s) {
    if (!StartVideo(nullptr))
        return false;
    DeviceState& d = D();
    d.window = SDL_CreateWindow(GameIdentity::Current().name.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (d.window == nullptr) {
        Log::Error("[RenderDevice.Open] cannot open a window: {}", SDL_GetError());
        StopVideo();
        return false;
    }
    // Software skips the accelerated attempt, GL accepts nothing else, and Auto takes the
    // accelerated renderer if it can and the software one otherwise.
    if (s.renderer != RendererChoice::Software)
        d.renderer =
            SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (d.renderer == nullptr && s.renderer == RendererChoice::GL) {
        Log::Error("[RenderDevice.Open] no accelerated renderer for the window: {}",
                   SDL_GetError());
        StopVideo();
        return false;
    }
    if (d.renderer == nullptr)
        d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (d.renderer == nullptr) {
        Log::Error("[RenderDevice.Open] cannot draw into the window: {}", SDL_GetError());
        StopVideo();
        return false;
    }
    return true;
}

} // namespace

bool RenderDevice::Open(const RenderDeviceSettings& requested) {
    WENDLE_ASSERT(requested.width > 0 && requested.height > 0, "the picture size must be positive");
    // WENDLE_RENDERER=gl|software picks the renderer when nothing else did
    // (so the test suites can run on either).
    RenderDeviceSettings s = requested;
    // An explicit choice in the settings wins over the variable, and a value other than gl or
    // software leaves Auto standing.
    if (const char* env = std::getenv("WENDLE_RENDERER"); env && s.renderer == RendererChoice::Auto)
        s.renderer = std::string(env) == "software" ? RendererChoice::Software
                     : std::string(env) == "gl"     ? RendererChoice::GL
                                                    : RendererChoice::Auto;
    // The old device goes first: the attempts below write straight into the shared state and take
    // a null renderer to mean failure.
    Close();
    DeviceState& d = D();
    // SDL takes the scale quality when a texture is created, so this must come before the screen
    // texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    bool ok = false;
    if (!s.headless) {
        ok = TryWindow(s);
    } else {
        if (s.renderer != RendererChoice::Software)
            ok = TryOffscreenGL(s);
        if (!ok && s.renderer == RendererChoice::GL) {
            Log::Error("[RenderDevice.Open] OpenGL was asked for but cannot start off screen");
            return false;
        }
        if (!ok)
            ok = TrySoftware(s);
    }
    if (!ok)
        return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d.renderer, &info);
    d.name = info.name ? info.name : "unknown";
    // A prefix test, since SDL also names drivers opengles and opengles2.
    d.gl = d.name.rfind("opengl", 0) == 0;
    // Stays null without OpenGL, and that null turns NoteTextureDraw and FinishQueued into no-ops.
    d.glFinish = d.gl ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
    d.lastTexture = nullptr;
    d.textureSwitches = 0;
    // A new renderer may hand out addresses the old one used, so serials kept by address would
    // describe other textures.
    d.serials.clear();
    d.headless = s.headless;
    d.width = s.width;
    d.height = s.height;
    ++d.generation;
    d.screen = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                 s.width, s.height);
    if (d.screen == nullptr) {
        Log::Error("[RenderDevice.Open] cannot make a {}x{} picture: {}", s.width, s.height,
                   SDL_GetError());
        StopVideo();
        return false;
    }
    // Premultiplied blending: result = source + destination * (1 - source alpha). A half-covering
    // red stored as 0.5 over 0.4 gives 0.5 + 0.4 * 0.5 = 0.7. The screen texture serves only as a
    // probe for whether the renderer accepts the mode; it then goes to NONE, so that copying the
    // picture to the window replaces pixels instead of blending.
    SDL_BlendMode pm = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    d.premultiplied = SDL_SetTextureBlendMode(d.screen, pm) == 0;
    SDL_SetTextureBlendMode(d.screen, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(d.renderer, d.screen);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    Log::Info("[RenderDevice.Open] {} picture {}x{} with the {} renderer",
              s.headless ? "headless" : "window", s.width, s.height, d.name);
    return true;
}

void RenderDevice::Close() {
    if (IsOpen())
        Texture::DeviceClosing();
    StopVideo();
    D().width = D().height = 0;
}

bool RenderDevice::IsOpen() {
    return D().renderer != nullptr;
}

bool RenderDevice::EnsureHeadless(int width, int height, RendererChoice renderer) {
    DeviceState& d = D();
    bool wantGL = renderer == RendererChoice::GL, wantSoft = renderer == RendererChoice::Software;
    bool sameKind = d.renderer && d.headless && (!wantGL || d.gl) && (!wantSoft || !d.gl);
    if (sameKind && d.width == width && d.height == height)
        return true;
    // Only the size differs: a new picture on the same renderer. Starting the
    // video driver again would load the GL driver again, which keeps a little
    // memory every time, and would remake every texture.
    if (sameKind && d.window && ResizePicture(width, height)) {
        SDL_SetWindowSize(d.window, width, height);
        return true;
    }
    // Reached when no renderer of the right kind is open, there is no window to resize, or the new
    // picture could not be made.
    return Open({width, height, renderer, true});
}

bool RenderDevice::ResizePicture(int width, int height) {
    DeviceState& d = D();
    if (d.renderer == nullptr || width <= 0 || height <= 0)
        return false;
    if (width == d.width && height == d.height)
        return true;
    // The new picture is made before the old one is dropped, so a failure leaves the device
    // drawing as before.
    SDL_Texture* screen = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (screen == nullptr) {
        Log::Warning("[RenderDevice.ResizePicture] cannot make a {}x{} picture: {}", width, height,
                     SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_DestroyTexture(d.screen);
    d.screen = screen;
    SDL_SetTextureBlendMode(d.screen, SDL_BLENDMODE_NONE);
    d.width = width;
    d.height = height;
    SDL_SetRenderTarget(d.renderer, d.screen);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    RenderChanges::Bump(); // the new picture is empty: draw the next frame
    Log::Info("[RenderDevice.ResizePicture] picture now {}x{}", width, height);
    return true;
}

SDL_Renderer* RenderDevice::renderer() {
    return D().renderer;
}
SDL_Window* RenderDevice::window() {
    return D().window;
}
bool RenderDevice::SetWindowIcon(const std::filesystem::path& png) {
    SDL_Window* w = D().window;
    if (w == nullptr || D().headless)
        return false;
    SDL_Surface* icon = IMG_Load(png.string().c_str());
    if (icon == nullptr) {
        Log::Warning("[RenderDevice.SetWindowIcon] cannot read {}: {}", png.string(),
                     IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
    return true;
}

SDL_Texture* RenderDevice::screenTarget() {
    return D().screen;
}
int RenderDevice::width() {
    return D().width;
}
int RenderDevice::height() {
    return D().height;
}
bool RenderDevice::headless() {
    return D().headless;
}
bool RenderDevice::isGL() {
    return D().gl;
}
const char* RenderDevice::rendererName() {
    return D().name.c_str();
}
uint64_t RenderDevice::generation() {
    return D().generation;
}
bool RenderDevice::supportsPremultipliedBlend() {
    return D().premultiplied;
}

Rect RenderDevice::PictureRectInWindow() {
    DeviceState& d = D();
    int ow = 0, oh = 0;
    if (d.renderer)
        SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    if (ow <= 0 || oh <= 0 || d.width <= 0 || d.height <= 0)
        return {0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
    // The smaller ratio fits the whole picture and leaves bars on the other axis. A 1280x720
    // picture in a 1920x1200 output: min(1.5, 1.67) = 1.5 gives 1920x1080, with y = (1200 - 1080)
    // / 2 = 60.
    float scale = std::min(static_cast<float>(ow) / d.width, static_cast<float>(oh) / d.height);
    float w = d.width * scale, h = d.height * scale;
    return {(ow - w) / 2, (oh - h) / 2, w, h};
}

Vector2 RenderDevice::WindowToPicture(Vector2 p) {
    DeviceState& d = D();
    if (d.window == nullptr || d.headless)
        return p;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(d.window, &ww, &wh);
    SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    if (ww <= 0 || wh <= 0)
        return p;
    // Mouse events come in window points; the output may have more pixels.
    Vector2 out{p.x * ow / ww, p.y * oh / wh};
    Rect r = PictureRectInWindow();
    return {(out.x - r.x) * d.width / r.width, (out.y - r.y) * d.height / r.height};
}

void RenderDevice::PresentToWindow() {
    DeviceState& d = D();
    if (d.renderer == nullptr || d.headless)
        return;
    // The window has to be the target before PictureRectInWindow asks for the output size, because
    // SDL reports the size of a bound target texture instead. The black clear paints the bars
    // beside the picture.
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    Rect r = PictureRectInWindow();
    SDL_FRect dst{r.x, r.y, r.width, r.height};
    SDL_RenderCopyF(d.renderer, d.screen, nullptr, &dst);
    SDL_RenderPresent(d.renderer);
    // Drawing between frames relies on the screen being bound, so it goes back right after the
    // present.
    SDL_SetRenderTarget(d.renderer, d.screen);
}

// Counts changes of texture, not draws: after Open, drawing A, A, B, A makes three switches.
// FinishQueued waits once the count reaches kTextureSwitchesPerDrain.
void RenderDevice::NoteTextureDraw(SDL_Texture* texture) {
    DeviceState& d = D();
    if (texture == d.lastTexture || d.glFinish == nullptr)
        return;
    d.lastTexture = texture;
    ++d.textureSwitches;
    FinishQueued(kTextureSwitchesPerDrain);
}

// A threshold of 0 drains whatever the count. SDL batches its commands, so SDL_RenderFlush must
// hand them to OpenGL before glFinish can wait for them.
void RenderDevice::FinishQueued(int minSwitches) {
    DeviceState& d = D();
    if (d.glFinish == nullptr || d.renderer == nullptr || d.textureSwitches < minSwitches)
        return;
    d.textureSwitches = 0;
    SDL_RenderFlush(d.renderer);
    d.glFinish();
}

uint64_t RenderDevice::TextureSerial(SDL_Texture* texture) {
    auto it = D().serials.find(texture);
    return it == D().serials.end() ? 0 : it->second;
}
void RenderDevice::TextureChanged(SDL_Texture* texture) {
    if (texture)
        D().serials[texture] = D().nextSerial++;
}
void RenderDevice::TextureGone(SDL_Texture* texture) {
    D().serials.erase(texture);
    DrawnCopies::Forget(texture);
}
void RenderDevice::DestroyTexture(SDL_Texture* texture) {
    if (texture == nullptr)
        return;
    // The serial and the drawn copies are dropped at once, even during a hold; only the SDL handle
    // waits, so its address cannot be reused until the hold ends.
    TextureGone(texture);
    if (D().holdDestroys)
        D().heldDestroys.push_back(texture);
    else
        SDL_DestroyTexture(texture);
}
void RenderDevice::HoldDestroys(bool hold) {
    DeviceState& d = D();
    d.holdDestroys = hold;
    if (hold)
        return;
    for (SDL_Texture* t : d.heldDestroys)
        SDL_DestroyTexture(t);
    d.heldDestroys.clear();
}

std::optional<PixelBuffer> RenderDevice::ReadPixels(SDL_Texture* target) {
    DeviceState& d = D();
    if (d.renderer == nullptr) {
        Log::Error("[RenderDevice.ReadPixels] no display is open");
        return std::nullopt;
    }
    if (target == nullptr)
        target = d.screen;
    int w = 0, h = 0;
    if (SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0) {
        Log::Error("[RenderDevice.ReadPixels] not a readable target: {}", SDL_GetError());
        return std::nullopt;
    }
    // SDL reads pixels from the bound target, so the wanted one is swapped in for the read and the
    // previous one put back before the result is tested, on failure too.
    SDL_Texture* previous = SDL_GetRenderTarget(d.renderer);
    SDL_SetRenderTarget(d.renderer, target);
    PixelBuffer out(w, h);
    int rc =
        SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch());
    SDL_SetRenderTarget(d.renderer, previous);
    if (rc != 0) {
        Log::Error("[RenderDevice.ReadPixels] cannot read pixels: {}", SDL_GetError());
        return std::nullopt;
    }
    return out;
}

std::optional<PixelBuffer> RenderDevice::ReadTexture(SDL_Texture* texture, const SDL_Rect* part,
                                                     int width, int height) {
    SDL_Renderer* r = D().renderer;
    if (r == nullptr || texture == nullptr || width <= 0 || height <= 0)
        return std::nullopt;
    // SDL can read back only a render target, so the texture is first drawn into a temporary one,
    // stretched to width x height; a null `part` takes the whole texture.
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr)
        return std::nullopt;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture, &ca);
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Without blending and tinting the copy carries the stored colour and alpha through, instead
    // of mixing them with the cleared target.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(r, texture, part, nullptr);
    PixelBuffer out(width, height);
    const int rc =
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch());
    // The texture's own modes are restored whether or not the read worked. The clip follows the
    // target because switching targets changes the clip rectangle.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, cr, cg, cb);
    SDL_SetTextureAlphaMod(texture, ca);
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_DestroyTexture(target);
    if (rc != 0)
        return std::nullopt;
    return out;
}

} // namespace engine
