/*
 * Turns a page name into an address and opens it, with an empty string standing for a missing page
 * throughout.
 */
#include "title/OutboundLink.h"

#include "catalog/BuildSetting.h"
#include "engine/core/Log.h"
#include "platform/url/UrlOpener.h"

namespace OutboundLink {

std::string Address(const std::string& pageName) {
    std::string url = Vantorra::BuildTools::BuildSetting::PageUrl(pageName);
    if (url.empty())
        engine::Log::Error("[OutboundLink] the build names no page '{}'", pageName);
    return url;
}

bool Open(const std::string& url) {
    // An empty result of Address was already logged there, so it is refused without a second
    // message.
    if (url.empty())
        return false;
    if (!platform::UrlOpener::Instance().Open(url)) {
        engine::Log::Error("[OutboundLink] the address could not be opened: {}", url);
        return false;
    }
    return true;
}

} // namespace OutboundLink
