#include "engine/host/DisplayBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool OpenDevice(const HostSettings& settings, bool headless) {
    RenderDeviceSettings device;
    device.width = settings.width;
    device.height = settings.height;
    device.renderer = settings.renderer;
    device.headless = headless;
    if (!RenderDevice::Open(device))
        return false;
    Input::SetScreenSize(settings.width, settings.height);
    Input::Install();
    RenderSystem::Install();
    EventSystem::Install();
    return true;
}

// Turns the system's events (a window's, or ones a development tool pushes
// into SDL's queue) into Application calls and input, the same way for both
// backends; what only a real window can do is left to the hooks.
class EventBackend : public DisplayBackend {
protected:
    virtual void WindowChanged() {}
    virtual void SizeChanged(int width, int height) = 0;
    virtual Vector2 Picture(int x, int y) const = 0;

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            Application::RequestClose();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                WindowChanged();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                WindowChanged();
                Application::SetFocused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Application::SetFocused(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Application::SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                WindowChanged();
                Application::SetPaused(false);
                break;
            case SDL_WINDOWEVENT_LEAVE:
                Input::InjectPointerLeave();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                WindowChanged();
                SizeChanged(e.window.data1, e.window.data2);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerDown(Picture(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerUp(Picture(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            Input::InjectPointerMove(Picture(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_DROPFILE:
            if (e.drop.file != nullptr) {
                Input::InjectFileDrop(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            break;
        case SDL_TEXTEDITING:
            Input::InjectComposition(e.edit.text, e.edit.start, e.edit.length);
            break;
        case SDL_KEYDOWN:
            // F11 is the window's own key: the game's window service
            // answers it (once per press, not per key repeat).
            if (e.key.keysym.sym == SDLK_F11) {
                if (e.key.repeat == 0)
                    Application::RequestFullscreenToggle();
                break;
            }
            Input::InjectKey(e.key.keysym.sym, static_cast<SDL_Keymod>(e.key.keysym.mod));
            break;
        default:
            break;
        }
    }
};

// No window: frames are drawn into the off-screen picture only; input comes
// from the automation driver, tests, or events pushed into SDL's queue (the
// monkey), which are handled as a window's would be.
class HeadlessBackend : public EventBackend {
public:
    ~HeadlessBackend() override { RenderDevice::Close(); }
    bool Open(const HostSettings& settings) override { return OpenDevice(settings, true); }
    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Handle(e);
    }
    // Nothing is shown, but a drawn frame's queued work is run to its end
    // as a window's present would: left queued, the GL driver keeps the
    // state of every draw that changed texture over many frames (megabytes
    // on the CPU rasteriser), more or less of it whenever the memory is
    // looked at. A few such draws are left queued, so frames that changed
    // little keep running beside the driver's threads.
    static constexpr int kSwitchesLeftQueued = 16;
    void Present() override {
        if (RenderSystem::drawnFrames() == finished)
            return;
        finished = RenderSystem::drawnFrames();
        RenderDevice::FinishQueued(kSwitchesLeftQueued);
    }
    const char* Name() const override { return "headless"; }

private:
    uint64_t finished = 0;
    // The picture takes the size a window would have been given.
    void SizeChanged(int width, int height) override {
        if (RenderDevice::ResizePicture(width, height))
            Input::SetScreenSize(width, height);
    }
    Vector2 Picture(int x, int y) const override {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
};

// A resizable desktop window showing the picture letterboxed to 9:16. Mouse
// and touch become the one pointer; keys, text, IME composition and dropped
// files go to Input's queue.
class WindowBackend : public EventBackend {
public:
    ~WindowBackend() override {
        if (textInputStarted)
            SDL_StopTextInput();
        RenderDevice::Close();
    }

    bool Open(const HostSettings& settings) override {
        if (!OpenDevice(settings, false))
            return false;
        FitToDisplay(RenderDevice::window());
        // Text input is started only while an input field has focus.
        SDL_StopTextInput();
        // Files dropped onto the window come as events (pictures to use).
        SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
        FollowWindowSize();
        return true;
    }

    void PumpEvents() override {
        SyncTextInput();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Handle(e);
    }

    void Present() override {
        if (presentRule.ShouldPresent(RenderSystem::drawnFrames()))
            RenderDevice::PresentToWindow();
    }
    const char* Name() const override { return "window"; }

private:
    void WindowChanged() override { presentRule.WindowChanged(); }
    void SizeChanged(int, int) override { FollowWindowSize(); }

    // Shrinks a window that does not fit the display's usable area (beside
    // panels and docks, less the title bar) and centres it there.
    static void FitToDisplay(SDL_Window* window) {
        if (window == nullptr)
            return;
        int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
            return;
        int top = 0, left = 0, bottom = 0, right = 0;
        // Before a window manager has framed the window its borders read as
        // none (or not at all): leave room for a usual title bar then.
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        int frameHeight = std::max(top + bottom, kTitleBarAllowance);
        WindowSize now;
        SDL_GetWindowSize(window, &now.width, &now.height);
        WindowSize fitted = FitWindow(now, {usable.w - left - right, usable.h - frameHeight});
        if (fitted == now)
            return;
        Log::Info("[WindowBackend] the window is {}x{} to fit the screen's {}x{}", fitted.width,
                  fitted.height, usable.w, usable.h);
        SDL_SetWindowSize(window, fitted.width, fitted.height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    static constexpr int kTitleBarAllowance = 40;

    // The picture is drawn at the window's own pixel size, so it stays sharp
    // and the game's letterbox (not a stretched copy) fills any window shape.
    static void FollowWindowSize() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(RenderDevice::renderer(), &w, &h) != 0 || w <= 0 || h <= 0)
            return;
        if (RenderDevice::ResizePicture(w, h))
            Input::SetScreenSize(w, h);
    }

    void SyncTextInput() {
        bool want = Input::textInputActive();
        if (want == textInputStarted)
            return;
        textInputStarted = want;
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    Vector2 Picture(int x, int y) const override {
        return RenderDevice::WindowToPicture({static_cast<float>(x), static_cast<float>(y)});
    }

    bool textInputStarted = false;
    PresentRule presentRule;
};

} // namespace

WindowSize FitWindow(WindowSize wanted, WindowSize area) {
    if (wanted.width <= 0 || wanted.height <= 0 || area.width <= 0 || area.height <= 0)
        return wanted;
    double scale = std::min({1.0, static_cast<double>(area.width) / wanted.width,
                             static_cast<double>(area.height) / wanted.height});
    if (scale >= 1.0)
        return wanted;
    // Rounded down (a hair above a whole number counts as it), so the window
    // never passes the area.
    auto shrink = [scale](int v) {
        return std::max(1, static_cast<int>(std::floor(v * scale + 1e-6)));
    };
    return {shrink(wanted.width), shrink(wanted.height)};
}

std::unique_ptr<DisplayBackend> MakeDisplayBackend(const HostSettings& settings) {
    if (settings.headless)
        return std::make_unique<HeadlessBackend>();
    return std::make_unique<WindowBackend>();
}

} // namespace engine
