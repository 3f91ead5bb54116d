#pragma once

#include "platform/url/UrlOpener.h"

#include <string>
#include <vector>

namespace platform {

// Records the addresses it is asked to open (web addresses only, as the
// real one) for tests.
class FakeUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        if (!IsWebAddress(url))
            return false;
        opened.push_back(url);
        return true;
    }
};

} // namespace platform
