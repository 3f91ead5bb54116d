#pragma once

#include "platform/window/GameWindow.h"

namespace platform {

// The desktop window through SDL: fullscreen covers the whole display at its
// own resolution (the picture follows the window's new size and keeps its
// letterbox). A run without a window has nothing to toggle.
class DesktopGameWindow : public GameWindow {
public:
    bool ToggleFullscreen() override;
    bool IsFullscreen() const override;
};

} // namespace platform
