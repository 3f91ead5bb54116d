#pragma once

#include "platform/attribution/AttributionClient.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Records every call for tests; can be told to fail on start.
class FakeAttributionClient : public AttributionClient {
public:
    std::vector<AttributionConfig> starts;
    std::vector<std::string> events;
    bool throwOnStart = false;

    void Start(const AttributionConfig& config) override {
        if (throwOnStart)
            throw std::runtime_error("attribution service unavailable");
        starts.push_back(config);
    }
    bool IsStarted() const override { return !starts.empty(); }
    void TrackEvent(const std::string& eventToken,
                    const std::map<std::string, std::string>& = {}) override {
        events.push_back(eventToken);
    }
    // Every tracking answer, in order.
    std::vector<bool> trackingCalls;
    void SetTrackingEnabled(bool enabled) override { trackingCalls.push_back(enabled); }
};

} // namespace platform
