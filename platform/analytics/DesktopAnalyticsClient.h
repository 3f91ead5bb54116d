/*
 * Turns each analytics call into one JSON object for the log, with the call's name under "call"
 * and its argument, if it has one, beside it. Nothing checks the order, so events are logged even
 * before Initialize.
 */
#pragma once

#include "platform/JsonLines.h"
#include "platform/analytics/AnalyticsClient.h"

namespace platform {

// Records analytics calls in "analytics.jsonl".
class DesktopAnalyticsClient : public AnalyticsClient {
public:
    void ConfigureBuild(const std::string& build) override {
        log.Append({{"call", "configureBuild"}, {"build", build}});
    }
    void Initialize() override { log.Append({{"call", "initialize"}}); }
    void AddDesignEvent(const std::string& eventId) override {
        log.Append({{"call", "designEvent"}, {"event", eventId}});
    }
    void SetCustomDimension01(const std::string& value) override {
        log.Append({{"call", "customDimension01"}, {"value", value}});
    }

private:
    JsonLines log{"analytics.jsonl"};
};

} // namespace platform
