/*
 * Checks that an address is http or https, then passes it to SDL or, in a record-only run, just
 * logs it. Open relies on IsWebAddress before anything else, so a refused address reaches neither
 * the browser nor the log of opened addresses. The record-only switch is one flag shared by the
 * whole process.
 */
#include "platform/url/DesktopUrlOpener.h"

#include "engine/core/Log.h"
#include "platform/ServiceSlot.h"

#include <SDL_error.h>
#include <SDL_misc.h>
#include <cctype>

namespace platform {
namespace {
ServiceSlot<UrlOpener>& Slot() {
    static ServiceSlot<UrlOpener> slot;
    return slot;
}
bool recordOnlyRun = false;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}
} // namespace

UrlOpener& UrlOpener::Instance() {
    return Slot().GetOr<DesktopUrlOpener>();
}
void UrlOpener::SetInstance(std::unique_ptr<UrlOpener> opener) {
    Slot().Set(std::move(opener));
}

bool UrlOpener::IsWebAddress(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/')
        return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

void DesktopUrlOpener::SetRecordOnly(bool recordOnly) {
    recordOnlyRun = recordOnly;
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::Log::Error("[DesktopUrlOpener.Open] '{}' is not a web address; not opened", url);
        return false;
    }
    if (recordOnlyRun) {
        // Counts as success for the caller, although the record says `opened` is false.
        log.Append({{"call", "open"}, {"url", url}, {"opened", false}});
        return true;
    }
    bool opened = SDL_OpenURL(url.c_str()) == 0;
    if (!opened)
        engine::Log::Error("[DesktopUrlOpener.Open] the browser did not open '{}': {}", url,
                           SDL_GetError());
    log.Append({{"call", "open"}, {"url", url}, {"opened", opened}});
    return opened;
}

} // namespace platform
