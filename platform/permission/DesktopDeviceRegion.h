#pragma once

#include "platform/permission/DeviceRegion.h"

namespace Kestro::Platform::Permission {

// The desktop's region: the country of the first preferred locale SDL
// reports, else of LC_ALL, LC_MESSAGES or LANG.
class DesktopDeviceRegion : public DeviceRegion {
public:
    std::string CountryCode() override;
};

} // namespace Kestro::Platform::Permission
