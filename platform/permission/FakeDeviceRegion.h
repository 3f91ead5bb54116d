#pragma once

#include "platform/permission/DeviceRegion.h"

#include <string>

namespace Kestro::Platform::Permission {

// A device in a fixed region, for tests.
class FakeDeviceRegion : public DeviceRegion {
public:
    explicit FakeDeviceRegion(std::string region) : code(std::move(region)) {}
    std::string code;
    std::string CountryCode() override { return code; }
};

} // namespace Kestro::Platform::Permission
