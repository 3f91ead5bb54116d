/*
 * Connects the window's close and fullscreen requests to the game, and keeps the fullscreen choice
 * in the preferences.
 */
#include "app/WindowHabits.h"

#include "app/GameQuit.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "platform/window/GameWindow.h"

namespace WindowHabits {

void Install() {
    GameQuit::InstallWindowCloseQuestion();
    engine::Application::SetFullscreenRequestHandler([] {
        platform::GameWindow& window = platform::GameWindow::Instance();
        // Stores the state the window reports after a successful toggle, so a refused one leaves
        // the saved choice alone.
        if (window.ToggleFullscreen())
            engine::Prefs::SetInt(kFullscreenKey, window.IsFullscreen() ? 1 : 0);
    });
}

void RestoreFullscreen() {
    platform::GameWindow& window = platform::GameWindow::Instance();
    // The window is toggled, not set, so one already fullscreen must be left out.
    if (engine::Prefs::GetInt(kFullscreenKey, 0) == 1 && !window.IsFullscreen())
        window.ToggleFullscreen();
}

void Uninstall() {
    engine::Application::SetCloseRequestHandler({});
    engine::Application::SetFullscreenRequestHandler({});
}

} // namespace WindowHabits
