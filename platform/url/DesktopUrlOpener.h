#pragma once

#include "platform/JsonLines.h"
#include "platform/url/UrlOpener.h"

namespace platform {

// On the desktop an address opens in the system browser through SDL (never
// through a shell). Every request is also written to "opened_urls.jsonl" in
// the data folder; a headless run only writes it, so tests and scripts open
// no browser.
class DesktopUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    // Headless runs record the address instead of opening it.
    static void SetRecordOnly(bool recordOnly);

private:
    JsonLines log{"opened_urls.jsonl"};
};

} // namespace platform
