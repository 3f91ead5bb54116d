#pragma once

#include <memory>
#include <string>

// The messages the ad manager puts on screen: the blocking cover shown
// while a requested rewarded ad is still loading (the scene's block popup)
// and the short toast of a failure (the scene's toast), both through the
// scene's PopUpMgr. Tests put a recording one in its place with SetInstance.
class AdPopups {
public:
    virtual ~AdPopups() = default;
    static AdPopups& Instance();
    static void SetInstance(std::unique_ptr<AdPopups> popups);

    virtual void ShowLoadingCover(const std::string& text) = 0;
    virtual void CloseLoadingCover() = 0;
    virtual void ShowToast(const std::string& text) = 0;
};
