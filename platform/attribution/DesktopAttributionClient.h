#pragma once

#include "platform/JsonLines.h"
#include "platform/attribution/AttributionClient.h"

namespace platform {

// On the desktop the attribution service is a log: "attribution.jsonl" in the
// data folder. The app token and secret are never written out.
class DesktopAttributionClient : public AttributionClient {
public:
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started; }
    void TrackEvent(const std::string& eventToken,
                    const std::map<std::string, std::string>& parameters) override;

private:
    bool started = false;
    JsonLines log{"attribution.jsonl"};
};

} // namespace platform
