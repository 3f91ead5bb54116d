#include "app/WindowHabits.h"

#include "app/GameQuit.h"
#include "engine/core/Application.h"
#include "platform/window/GameWindow.h"

namespace WindowHabits {

void Install() {
    GameQuit::InstallWindowCloseQuestion();
    engine::Application::SetFullscreenRequestHandler(
        [] { platform::GameWindow::Instance().ToggleFullscreen(); });
}

void Uninstall() {
    engine::Application::SetCloseRequestHandler({});
    engine::Application::SetFullscreenRequestHandler({});
}

} // namespace WindowHabits
