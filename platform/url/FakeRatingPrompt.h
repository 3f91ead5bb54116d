#pragma once

#include "platform/url/RatingPrompt.h"

#include <string>
#include <vector>

namespace platform {

// Records the store pages it is asked to show, for tests.
class FakeRatingPrompt : public RatingPrompt {
public:
    std::vector<std::string> shown;
    bool Show(const std::string& storePageUrl) override {
        shown.push_back(storePageUrl);
        return true;
    }
};

} // namespace platform
