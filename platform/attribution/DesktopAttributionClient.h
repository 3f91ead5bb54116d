#pragma once

#include "platform/JsonLines.h"
#include "platform/attribution/AttributionClient.h"

#include <optional>

namespace platform {

// On the desktop the attribution service is a log: "attribution.jsonl" in the
// data folder. The app token and secret are never written out.
class DesktopAttributionClient : public AttributionClient {
public:
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started; }
    void TrackEvent(const std::string& eventToken,
                    const std::map<std::string, std::string>& parameters) override;
    void SetTrackingEnabled(bool enabled) override;
    // The last answer given this run (none before the first).
    std::optional<bool> trackingEnabled() const { return tracking; }

private:
    bool started = false;
    std::optional<bool> tracking;
    JsonLines log{"attribution.jsonl"};
};

} // namespace platform
