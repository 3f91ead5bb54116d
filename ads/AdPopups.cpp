/*
 * Routes the ad messages to the popups of the current scene, looked up afresh on each call so that
 * no pointer outlives its scene.
 */
#include "ads/AdPopups.h"

#include "engine/core/Log.h"
#include "ui/PopUpMgr.h"

namespace {

// The game's messages: the popups of the scene on screen.
class SceneAdPopups : public AdPopups {
public:
    void ShowLoadingCover(const std::string& text) override {
        if (PopUpMgr* popups = Popups("ShowLoadingCover"))
            popups->ShowUpPopup(PopUpType::block, text);
    }
    void CloseLoadingCover() override {
        // No warning here: without popups there is no cover to close.
        if (PopUpMgr* popups = PopUpMgr::Instance())
            popups->ClosePopUp(PopUpType::block);
    }
    void ShowToast(const std::string& text) override {
        if (PopUpMgr* popups = Popups("ShowToast"))
            popups->ShowUpPopup(PopUpType::toast, text);
    }

private:
    static PopUpMgr* Popups(const char* operation) {
        PopUpMgr* popups = PopUpMgr::Instance();
        if (!popups)
            engine::Log::Warning("[AdPopups.{}] the scene has no popups to show it", operation);
        return popups;
    }
};

std::unique_ptr<AdPopups>& Slot() {
    static std::unique_ptr<AdPopups> slot;
    return slot;
}

} // namespace

AdPopups& AdPopups::Instance() {
    // Made on first use, and again after SetInstance(nullptr), which brings back the default.
    if (!Slot())
        Slot() = std::make_unique<SceneAdPopups>();
    return *Slot();
}

void AdPopups::SetInstance(std::unique_ptr<AdPopups> popups) {
    // The previous object is destroyed here, so references from Instance must not be kept across
    // this call.
    Slot() = std::move(popups);
}
