#include "engine/host/DisplayBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {

// No window: frames are stepped and drawn off screen only.
class HeadlessBackend : public DisplayBackend {
public:
    bool Open(const HostSettings&) override { return true; }
    void PumpEvents() override {}
    void Present() override {}
    const char* Name() const override { return "headless"; }
};

// A resizable desktop window.
class WindowBackend : public DisplayBackend {
public:
    ~WindowBackend() override {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (initialised)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const HostSettings& settings) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("[WindowBackend.Open] cannot start the video system: {}", SDL_GetError());
            return false;
        }
        initialised = true;
        window = SDL_CreateWindow("wendle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            Log::Error("[WindowBackend.Open] cannot open a window: {}", SDL_GetError());
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) {
            Log::Error("[WindowBackend.Open] cannot draw into the window: {}", SDL_GetError());
            return false;
        }
        return true;
    }

    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    Application::SetFocused(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    Application::SetFocused(false);
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Application::SetPaused(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    Application::SetPaused(false);
                break;
            default:
                break;
            }
        }
    }

    void Present() override {
        SDL_SetRenderDrawColor(renderer, 0xff, 0xd6, 0xe0, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    const char* Name() const override { return "window"; }

private:
    bool initialised = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace

std::unique_ptr<DisplayBackend> MakeDisplayBackend(const HostSettings& settings) {
    if (settings.headless)
        return std::make_unique<HeadlessBackend>();
    return std::make_unique<WindowBackend>();
}

} // namespace engine
