#pragma once

#include "engine/host/HostSettings.h"

#include <cstdint>
#include <memory>

// Where frames go: a window on the desktop, or nothing visible (headless).
// The host pumps its events before each frame and presents after it.
namespace engine {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // False when the backend cannot start (the host then reports and exits).
    virtual bool Open(const HostSettings& settings) = 0;
    // Turns window and system events into Application calls and input.
    virtual void PumpEvents() = 0;
    virtual void Present() = 0;
    virtual const char* Name() const = 0;
};

// When a window shows the picture again. A frame that drew nothing leaves
// the window as it is (an idle game presents nothing); the picture is shown
// again after a frame that drew, and after the window was exposed, resized,
// shown or refocused, since the system may have dropped what it showed.
class PresentRule {
public:
    void WindowChanged() { stale = true; }
    // Whether to present now, given RenderSystem::drawnFrames().
    bool ShouldPresent(uint64_t drawnFrames) {
        bool present = stale || drawnFrames != shown;
        shown = drawnFrames;
        stale = false;
        return present;
    }

private:
    bool stale = true;
    uint64_t shown = 0;
};

// A window's size in screen units.
struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size the first window opens at: the requested size, shrunk to the area
// the desktop leaves for windows while keeping its shape, never enlarged (a
// window taller than a laptop's screen has its top and bottom out of reach).
WindowSize FitWindow(WindowSize wanted, WindowSize area);

// Chooses the backend for the settings: headless or a window.
std::unique_ptr<DisplayBackend> MakeDisplayBackend(const HostSettings& settings);

} // namespace engine
