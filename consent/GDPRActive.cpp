/*
 * Logs the new tracking state and passes it to the shared attribution client; nothing is stored
 * here.
 */
#include "consent/GDPRActive.h"

#include "engine/core/Log.h"
#include "platform/attribution/AttributionClient.h"

namespace Kestro::Content {

void GDPRActive::Action(bool active) {
    engine::Log::Info("[GDPRActive.Action] advertiser tracking {}", active ? "on" : "off");
    platform::AttributionClient::Instance().SetTrackingEnabled(active);
}

} // namespace Kestro::Content
