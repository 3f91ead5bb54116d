#pragma once

#include "platform/window/GameWindow.h"

namespace platform {

// Records the requests for tests; always able to toggle.
class FakeGameWindow : public GameWindow {
public:
    int toggles = 0;
    bool fullscreen = false;
    bool ToggleFullscreen() override {
        ++toggles;
        fullscreen = !fullscreen;
        return true;
    }
    bool IsFullscreen() const override { return fullscreen; }
};

} // namespace platform
