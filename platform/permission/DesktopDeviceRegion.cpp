/*
 * Works out a two-letter country code for the run. An override set for the run is answered first;
 * otherwise the current region object is asked, which on the desktop tries SDL's first preferred
 * locale and then the environment variables. Every source passes through NormaliseCode, so a
 * result is either two upper-case ASCII letters or empty, and empty means that no region is known.
 */
#include "platform/permission/DesktopDeviceRegion.h"

#include "platform/ServiceSlot.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>
#include <cctype>
#include <cstdlib>

namespace Kestro::Platform::Permission {
namespace {
platform::ServiceSlot<DeviceRegion>& Slot() {
    static platform::ServiceSlot<DeviceRegion> slot;
    return slot;
}
// An empty string here means that no override is set.
std::string& RunOverride() {
    static std::string code;
    return code;
}
} // namespace

DeviceRegion& DeviceRegion::Instance() {
    return Slot().GetOr<DesktopDeviceRegion>();
}
void DeviceRegion::SetInstance(std::unique_ptr<DeviceRegion> region) {
    Slot().Set(std::move(region));
}

std::string DeviceRegion::NormaliseCode(std::string_view code) {
    if (code.size() != 2)
        return {};
    std::string out;
    for (char c : code) {
        // isalpha follows the C locale and may accept bytes above 0x7f, so those are refused
        // separately.
        if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 0x7f)
            return {};
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string DeviceRegion::CountryFromLocale(std::string_view locale) {
    // Drops the encoding and modifier first, so "ko_KR.UTF-8" is read as "ko_KR".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Parts after the language: a script ("Hant", four letters) may come
    // before the region; the region is the first part of two letters.
    size_t start = locale.find_first_of("-_");
    // For "zh-Hant-TW" the first part, "Hant", is refused for its length and the second gives
    // "TW". "en" and "C" have no separator, so the loop does not run.
    while (start != std::string_view::npos) {
        size_t end = locale.find_first_of("-_", start + 1);
        std::string_view part = locale.substr(
            start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        if (std::string code = NormaliseCode(part); !code.empty())
            return code;
        start = end;
    }
    return {};
}

bool DeviceRegion::SetRunOverride(std::string_view code) {
    // Tested before normalising, which also gives an empty string for a bad code and could not
    // tell the two apart.
    if (code.empty()) {
        RunOverride().clear();
        return true;
    }
    std::string normal = NormaliseCode(code);
    if (normal.empty())
        return false;
    RunOverride() = normal;
    return true;
}

std::string DeviceRegion::Current() {
    if (!RunOverride().empty())
        return RunOverride();
    return NormaliseCode(Instance().CountryCode());
}

std::string DesktopDeviceRegion::CountryCode() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string country;
        // SDL ends its list with an entry without a language, and a locale may lack a country, so
        // both are checked. The code is copied out before the list is freed.
        if (locales[0].language != nullptr && locales[0].country != nullptr)
            country = NormaliseCode(locales[0].country);
        SDL_free(locales);
        if (!country.empty())
            return country;
    }
    // A variable without a region does not end the search: LC_ALL "C" with LANG "fr_FR.UTF-8"
    // gives "FR".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == 0)
            continue;
        if (std::string country = CountryFromLocale(v); !country.empty())
            return country;
    }
    return {};
}

} // namespace Kestro::Platform::Permission
