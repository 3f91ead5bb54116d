#pragma once

#include <string>

// The words an ad mediation SDK and the game share: the three ad formats and
// the small records its events carry.
namespace platform {

enum class AdFormat { Rewarded, Interstitial, Banner };

// "rewarded", "interstitial", "banner" (for logs).
const char* AdFormatName(AdFormat format);

enum class BannerPosition { TopCenter, BottomCenter };

// Why a load or a display failed. Codes follow the usual network meanings:
// kNoFill when the network had no ad to give, kNoConnection when the device
// is offline, kNotReady when a show came with no loaded ad.
struct AdError {
    static constexpr int kNoFill = 204;
    static constexpr int kNoConnection = -1009;
    static constexpr int kNotReady = -24;
    static constexpr int kAlreadyShowing = -23;
    int code = 0;
    std::string message;
};

// What a rewarded ad gives when watched to its end.
struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

// An impression's revenue, as the network reports it.
struct AdRevenue {
    std::string networkName;
    double revenue = 0;
};

} // namespace platform
