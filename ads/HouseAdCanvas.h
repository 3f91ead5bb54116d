#pragma once

#include "engine/core/Component.h"
#include "platform/ads/HouseAdPresenter.h"

#include <string>

namespace engine {
class Image;
class Text;
class Button;
} // namespace engine
namespace platform {
class DesktopAdNetwork;
}

// Draws the desktop house-ad network: a full-screen canvas above the game
// with one of our own house ads (a studio background, a sticker or an item,
// a title and a line), the seconds left, then a close button; and the banner
// strip at the top of the screen, which turns through the house ads. Every
// text is looked up when it is shown, in the game's language. Taps go back to the network as a real
// ad's would (close, click; the back key skips a rewarded ad). Kept alive for the whole run; made
// by Install.
class HouseAdCanvas : public engine::Behaviour, public platform::HouseAdPresenter {
    WENDLE_COMPONENT(HouseAdCanvas)
public:
    static constexpr int kSortOrder = 1900;
    static constexpr int kBannerSortOrder = 1400;
    // The banner's height at the 1242×2208 reference picture (50 dp on a
    // 480 dpi screen).
    static constexpr float kBannerHeight = 150.0f;
    // How long the banner shows one house ad before the next.
    static constexpr float kBannerSeconds = 8.0f;

    // Makes the canvases and becomes the network's drawing.
    static HouseAdCanvas* Install(platform::DesktopAdNetwork& network);

    void OpenFullScreen(platform::AdFormat format, int creative) override;
    void SetCountdown(int secondsLeft) override;
    void CloseFullScreen() override;
    void SetBannerShown(bool shown, engine::Color background) override;

    void Update() override;
    void OnDestroy() override;
    // The banner shows house ad `index` (any number; it wraps round).
    void ShowBannerAd(int index);

    platform::DesktopAdNetwork* network = nullptr;
    engine::GameObject* fullScreen = nullptr;
    engine::Image* background = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* title = nullptr;
    engine::Text* line = nullptr;
    engine::Text* playNow = nullptr;
    engine::Text* countdown = nullptr;
    engine::GameObject* countdownRing = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* adBody = nullptr;
    engine::GameObject* banner = nullptr;
    engine::GameObject* bannerCanvas = nullptr;
    engine::Image* bannerPicture = nullptr;
    engine::Text* bannerText = nullptr;
    int bannerAd = 0;

private:
    int blockingScreen = 0;
    float bannerTimer = 0;
};
