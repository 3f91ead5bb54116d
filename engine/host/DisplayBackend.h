#pragma once

#include "engine/host/HostSettings.h"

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

// Chooses the backend for the settings: headless or a window.
std::unique_ptr<DisplayBackend> MakeDisplayBackend(const HostSettings& settings);

} // namespace engine
