#pragma once

#include <memory>

// The window the game is played in, as far as the player steers it: going
// fullscreen and back (F11 on the desktop). A phone's screen is always
// whole, so there the service has nothing to do.
namespace platform {

class GameWindow {
public:
    virtual ~GameWindow() = default;
    static GameWindow& Instance();
    static void SetInstance(std::unique_ptr<GameWindow> window);

    // Fullscreen when it was windowed, windowed when it was fullscreen.
    // False when nothing changed (no window, or the system refused).
    virtual bool ToggleFullscreen() = 0;
    virtual bool IsFullscreen() const = 0;
};

} // namespace platform
