#pragma once

#include <memory>
#include <string>

// The messages the ad manager puts on screen: the blocking cover shown
// while a requested rewarded ad is still loading, and the short toast of a
// failure. The game's implementation draws them (AdPopupCanvas); tests put a
// recording one in its place with SetInstance.
class AdPopups {
public:
    virtual ~AdPopups() = default;
    static AdPopups& Instance();
    static void SetInstance(std::unique_ptr<AdPopups> popups);

    virtual void ShowLoadingCover(const std::string& text) = 0;
    virtual void CloseLoadingCover() = 0;
    virtual void ShowToast(const std::string& text) = 0;
};
