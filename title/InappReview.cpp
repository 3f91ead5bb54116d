/*
 * Reports the event first, so it is counted even when the build names no store page and no prompt
 * follows.
 */
#include "title/InappReview.h"

#include "platform/analytics/AnalyticsClient.h"
#include "platform/url/RatingPrompt.h"
#include "title/OutboundLink.h"

namespace Vantorra::Core {

void InappReview::Show() {
    platform::AnalyticsClient::Instance().AddDesignEvent("prompt_ratings");
    std::string page = OutboundLink::Address(kStorePage);
    if (!page.empty())
        platform::RatingPrompt::Instance().Show(page);
}

} // namespace Vantorra::Core
