#pragma once

#include <memory>
#include <string>
#include <string_view>

// The device's region setting: the two-letter country code ("KR", "FR",
// "US") the consent popup chooses its clauses by. A run may name the region
// itself (--region), which wins over what the device says.
namespace Kestro::Platform::Permission {

class DeviceRegion {
public:
    virtual ~DeviceRegion() = default;
    static DeviceRegion& Instance();
    static void SetInstance(std::unique_ptr<DeviceRegion> region);

    // Upper-case two-letter code; empty when the device names no region.
    virtual std::string CountryCode() = 0;

    // The region for this run, whatever the device says (empty: the
    // device's again). False, and nothing changed, for a value that is not
    // two letters.
    static bool SetRunOverride(std::string_view code);
    // The override if there is one, else the device's region.
    static std::string Current();

    // "KR" from "ko-KR", "ko_KR.UTF-8", "en-US", "zh-Hant-TW"; empty from
    // "en", "C" or anything without a two-letter region part.
    static std::string CountryFromLocale(std::string_view locale);
    // "FR" for "fr" or "FR"; empty unless exactly two ASCII letters.
    static std::string NormaliseCode(std::string_view code);
};

} // namespace Kestro::Platform::Permission
