/*
 * Supplies the shared attribution client and the desktop one, which writes its calls to a JSON
 * log. Start must come before TrackEvent; SetTrackingEnabled works at any time, and its answer
 * does not hold events back.
 */
#include "platform/attribution/DesktopAttributionClient.h"

#include "engine/core/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<AttributionClient>& Slot() {
    static ServiceSlot<AttributionClient> slot;
    return slot;
}
} // namespace

AttributionClient& AttributionClient::Instance() {
    return Slot().GetOr<DesktopAttributionClient>();
}
void AttributionClient::SetInstance(std::unique_ptr<AttributionClient> client) {
    Slot().Set(std::move(client));
}

void DesktopAttributionClient::Start(const AttributionConfig& config) {
    started = true;
    log.Append({{"call", "start"},
                {"environment", config.sandbox ? "sandbox" : "production"},
                {"logLevel", config.logLevel},
                {"hasAppToken", !config.appToken.empty()},
                {"hasAppSecret", config.appSecret.has_value()}});
}

void DesktopAttributionClient::TrackEvent(const std::string& eventToken,
                                          const std::map<std::string, std::string>& parameters) {
    // An early event is dropped with a warning and not kept for later, so it is missing from the
    // log even if Start follows.
    if (!started) {
        engine::Log::Warning("[DesktopAttributionClient.TrackEvent] event '{}' before start",
                             eventToken);
        return;
    }
    log.Append({{"call", "event"}, {"token", eventToken}, {"parameters", parameters}});
}

void DesktopAttributionClient::SetTrackingEnabled(bool enabled) {
    // Also kept in memory, so that trackingEnabled can tell a refusal from no answer yet.
    tracking = enabled;
    log.Append({{"call", "tracking"}, {"enabled", enabled}});
}

} // namespace platform
