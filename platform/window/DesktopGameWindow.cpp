/*
 * Switches the player's SDL window between windowed and desktop fullscreen. The state is read from
 * SDL's window flags each time rather than stored, so it stays right when something else changes
 * the window. Without a player's window both methods answer false.
 */
#include "platform/window/DesktopGameWindow.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "platform/ServiceSlot.h"

#include <SDL_error.h>
#include <SDL_video.h>

namespace platform {
namespace {
ServiceSlot<GameWindow>& Slot() {
    static ServiceSlot<GameWindow> slot;
    return slot;
}
// The window the player sees; none in a run without one (its off-screen
// window, if the renderer keeps one, is not the player's).
SDL_Window* PlayersWindow() {
    return engine::RenderDevice::headless() ? nullptr : engine::RenderDevice::window();
}
} // namespace

GameWindow& GameWindow::Instance() {
    return Slot().GetOr<DesktopGameWindow>();
}
void GameWindow::SetInstance(std::unique_ptr<GameWindow> window) {
    Slot().Set(std::move(window));
}

bool DesktopGameWindow::IsFullscreen() const {
    SDL_Window* window = PlayersWindow();
    // The desktop fullscreen value is made of more than one bit, so the whole mask is compared. A
    // plain non-zero test would also accept a window in the other fullscreen mode.
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                    SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool DesktopGameWindow::ToggleFullscreen() {
    SDL_Window* window = PlayersWindow();
    if (window == nullptr)
        return false;
    const bool full = IsFullscreen();
    // A flag value of 0 asks SDL for a windowed state, and a result other than 0 means that it
    // refused.
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::Log::Warning("[DesktopGameWindow.ToggleFullscreen] the window stays as it is: {}",
                             SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
