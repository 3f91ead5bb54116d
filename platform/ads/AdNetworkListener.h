#pragma once

#include "platform/ads/AdNetworkTypes.h"

#include <string>

// What an ad network tells the game. Every event comes on the main thread
// and never from inside the call that caused it, except in the scripted test
// network, which answers when the test says (listeners must cope with both).
namespace platform {

class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnSdkInitialized() {}
    virtual void OnAdLoaded(AdFormat, const std::string& /*unitId*/) {}
    virtual void OnAdLoadFailed(AdFormat, const std::string& /*unitId*/, const AdError&) {}
    virtual void OnAdDisplayed(AdFormat, const std::string& /*unitId*/) {}
    virtual void OnAdDisplayFailed(AdFormat, const std::string& /*unitId*/, const AdError&) {}
    // The full-screen ad was closed.
    virtual void OnAdHidden(AdFormat, const std::string& /*unitId*/) {}
    virtual void OnAdClicked(AdFormat, const std::string& /*unitId*/) {}
    // A rewarded ad was watched far enough to earn its reward.
    virtual void OnRewardReceived(const std::string& /*unitId*/, const AdReward&) {}
    virtual void OnRevenuePaid(AdFormat, const std::string& /*unitId*/, const AdRevenue&) {}
};

} // namespace platform
