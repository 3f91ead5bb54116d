/*
 * Stands in for the social SDK by appending each call to a log and reporting ready as soon as Init
 * runs.
 */
#include "platform/social/DesktopSocialClient.h"

#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<SocialClient>& Slot() {
    static ServiceSlot<SocialClient> slot;
    return slot;
}
} // namespace

SocialClient& SocialClient::Instance() {
    return Slot().GetOr<DesktopSocialClient>();
}
void SocialClient::SetInstance(std::unique_ptr<SocialClient> client) {
    Slot().Set(std::move(client));
}

// The flag is set before the callback runs, so a callback that asks IsInitialized() already hears
// true. An empty callback is allowed.
void DesktopSocialClient::Init(std::function<void()> onInitialized) {
    initialized = true;
    log.Append({{"call", "init"}});
    if (onInitialized)
        onInitialized();
}

void DesktopSocialClient::ActivateApp() {
    log.Append({{"call", "activateApp"}});
}

void DesktopSocialClient::SetAdvertiserTrackingEnabled(bool enabled) {
    log.Append({{"call", "advertiserTracking"}, {"enabled", enabled}});
}

} // namespace platform
