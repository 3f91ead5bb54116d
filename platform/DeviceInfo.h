#pragma once

#include <string>

// What the device says about itself, for error reports and analytics.
namespace platform {

struct DeviceInfo {
    std::string deviceName;      // the machine's name
    std::string deviceModel;     // hardware model, or "desktop"
    std::string operatingSystem; // e.g. "Linux 6.1.0 x86_64"

    static DeviceInfo Current();
};

} // namespace platform
