#pragma once

#include "engine/core/Math.h"
#include "platform/ads/AdNetworkTypes.h"

// Draws what the desktop house-ad network shows: the full-screen ad with
// its countdown and close button, and the banner strip. The game provides
// it (it knows the art and the texts); without one nothing is drawn and the
// network still runs, driven by calls (tests). What the person does goes
// back through DesktopAdNetwork::TapClose / TapAd / PressBack.
namespace platform {

class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;
    // A full-screen ad goes up; `creative` picks one of the house ads (any
    // non-negative number: the presenter wraps it round its own list).
    virtual void OpenFullScreen(AdFormat format, int creative) = 0;
    // Whole seconds before the ad can be closed; 0 shows the close button.
    virtual void SetCountdown(int secondsLeft) = 0;
    virtual void CloseFullScreen() = 0;
    virtual void SetBannerShown(bool shown, engine::Color background) = 0;
};

} // namespace platform
