#include "ads/AdPopups.h"

#include "ads/AdPopupCanvas.h"

namespace {

// The game's messages, drawn on the ad manager's own canvas.
class CanvasAdPopups : public AdPopups {
public:
    void ShowLoadingCover(const std::string& text) override {
        AdPopupCanvas::Ensure().ShowLoadingCover(text);
    }
    void CloseLoadingCover() override {
        if (AdPopupCanvas* canvas = AdPopupCanvas::Find())
            canvas->CloseLoadingCover();
    }
    void ShowToast(const std::string& text) override { AdPopupCanvas::Ensure().ShowToast(text); }
};

std::unique_ptr<AdPopups>& Slot() {
    static std::unique_ptr<AdPopups> slot;
    return slot;
}

} // namespace

AdPopups& AdPopups::Instance() {
    if (!Slot())
        Slot() = std::make_unique<CanvasAdPopups>();
    return *Slot();
}

void AdPopups::SetInstance(std::unique_ptr<AdPopups> popups) {
    Slot() = std::move(popups);
}
