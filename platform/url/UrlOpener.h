#pragma once

#include <memory>
#include <string>
#include <string_view>

// Opens a web address in the player's browser (or the store app). Only
// http and https addresses are opened: an address comes from the build's
// settings, and anything else (a file, a program) is refused and logged.
namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    static UrlOpener& Instance();
    static void SetInstance(std::unique_ptr<UrlOpener> opener);

    // True when the address was handed to the browser.
    virtual bool Open(const std::string& url) = 0;

    // Whether `url` is a web address we are willing to open: "http://" or
    // "https://" (any letter case) followed by a host, with no blanks or
    // control characters anywhere.
    static bool IsWebAddress(std::string_view url);
};

} // namespace platform
