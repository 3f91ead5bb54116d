#pragma once

#include "platform/permission/DeviceRegion.h"

#include <string>

namespace Kestro::Platform::Permission {

// A device in a fixed region, for tests.
class FakeDeviceRegion : public DeviceRegion {
public:
    explicit FakeDeviceRegion(std::string code) : code(std::move(code)) {}
    std::string code;
    std::string CountryCode() override { return code; }
};

} // namespace Kestro::Platform::Permission
