/*
 * Shows the store page by passing its address to the current UrlOpener, whose answer becomes the
 * result of Show.
 */
#include "platform/url/RatingPrompt.h"

#include "engine/core/Log.h"
#include "platform/ServiceSlot.h"
#include "platform/url/UrlOpener.h"

namespace platform {
namespace {
ServiceSlot<RatingPrompt>& Slot() {
    static ServiceSlot<RatingPrompt> slot;
    return slot;
}
} // namespace

RatingPrompt& RatingPrompt::Instance() {
    return Slot().GetOr<DesktopRatingPrompt>();
}
void RatingPrompt::SetInstance(std::unique_ptr<RatingPrompt> prompt) {
    Slot().Set(std::move(prompt));
}

bool DesktopRatingPrompt::Show(const std::string& storePageUrl) {
    if (storePageUrl.empty()) {
        engine::Log::Error("[RatingPrompt.Show] the build names no store page");
        return false;
    }
    // The opener makes its own check of the address, so one that is not http or https gives false
    // here too.
    return UrlOpener::Instance().Open(storePageUrl);
}

} // namespace platform
