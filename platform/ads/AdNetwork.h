#pragma once

#include "engine/core/Math.h"
#include "platform/ads/AdNetworkListener.h"
#include "platform/ads/AdNetworkTypes.h"

#include <memory>
#include <string>

// The ad mediation SDK: banner, interstitial and rewarded ads by ad unit id.
// The game sets it up once (key, user id, initialise), keeps one listener
// for its events, and loads, checks and shows ads. On the desktop it is the
// house-ad network (DesktopAdNetwork); tests script a FakeAdNetwork.
namespace platform {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    static AdNetwork& Instance();
    static void SetInstance(std::unique_ptr<AdNetwork> network);

    // The one receiver of events (none to stop hearing them). Not owned.
    virtual void SetListener(AdNetworkListener* listener) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Answers with OnSdkInitialized.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Full-screen formats (rewarded, interstitial): load answers with
    // OnAdLoaded or OnAdLoadFailed; a shown ad is used up.
    virtual void LoadAd(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& unitId) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    // Whether the device has any network connection (ads need one).
    virtual bool HasNetworkConnection() const = 0;
};

} // namespace platform
