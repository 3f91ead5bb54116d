#pragma once

#include "platform/window/GameWindow.h"

namespace platform {

// Records the requests for tests; `refuse` plays a system that keeps the
// window as it is.
class FakeGameWindow : public GameWindow {
public:
    int toggles = 0;
    bool fullscreen = false;
    bool refuse = false;
    bool ToggleFullscreen() override {
        ++toggles;
        if (refuse)
            return false;
        fullscreen = !fullscreen;
        return true;
    }
    bool IsFullscreen() const override { return fullscreen; }
};

} // namespace platform
