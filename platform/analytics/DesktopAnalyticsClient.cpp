/*
 * Routes AnalyticsClient's Instance and SetInstance to one slot that both share, built on first
 * use, with DesktopAnalyticsClient as the type asked for.
 */
#include "platform/analytics/DesktopAnalyticsClient.h"

#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<AnalyticsClient>& Slot() {
    static ServiceSlot<AnalyticsClient> slot;
    return slot;
}
} // namespace

AnalyticsClient& AnalyticsClient::Instance() {
    return Slot().GetOr<DesktopAnalyticsClient>();
}
void AnalyticsClient::SetInstance(std::unique_ptr<AnalyticsClient> client) {
    Slot().Set(std::move(client));
}

} // namespace platform
