/*
 * Builds each service's tag search address from a configured host and a fixed path, then opens it.
 */
#include "title/SearchHashTag.h"

#include "title/OutboundLink.h"

namespace {
// "https://host/" and "https://host" both end up with one slash before the path.
std::string Join(std::string host, const std::string& path) {
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + path;
}
} // namespace

std::string SearchHashTag::InstagramAddress() {
    std::string host = OutboundLink::Address(kPhotoHostPage);
    // An empty host is returned as it is: joined, it would become "/explore/tags/plushara/", which
    // Open would no longer recognise as missing.
    return host.empty() ? host : Join(host, std::string("/explore/tags/") + kTag + "/");
}

std::string SearchHashTag::TwitterAddress() {
    std::string host = OutboundLink::Address(kMicroBlogHostPage);
    return host.empty() ? host : Join(host, std::string("/search?q=") + kTag);
}

void SearchHashTag::OpenInstagram() {
    OutboundLink::Open(InstagramAddress());
}

void SearchHashTag::OpenTwitter() {
    OutboundLink::Open(TwitterAddress());
}
