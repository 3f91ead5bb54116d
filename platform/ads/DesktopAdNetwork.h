#pragma once

#include "platform/JsonLines.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/DesktopAdSettings.h"
#include "platform/ads/HouseAdPresenter.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The desktop ad network: our own house ads. A load "arrives" after the
// configured latency and fills at the configured rate; a shown ad is drawn by
// the game's HouseAdPresenter with a countdown; a rewarded ad earns its
// reward when the countdown ends and can be closed from then on (the back key
// closes it earlier, without the reward); an interstitial can be closed after
// a short countdown. Events are queued and delivered on a later frame, as a
// real SDK does. What happens is written to "ads.jsonl" in the data folder
// (never the SDK key). Time runs on the frame loop's unscaled clock.
class DesktopAdNetwork : public AdNetwork {
public:
    explicit DesktopAdNetwork(DesktopAdSettings settings = {});
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void SetListener(AdNetworkListener* newListener) override { listener = newListener; }
    void SetSdkKey(const std::string& sdkKey) override;
    void SetUserId(const std::string& userId) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void LoadAd(AdFormat format, const std::string& unitId) override;
    bool IsAdReady(AdFormat format, const std::string& unitId) const override;
    void ShowAd(AdFormat format, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    bool HasNetworkConnection() const override { return !settings.offline; }

    // The game's drawing of the ads (not owned; none to draw nothing).
    void SetPresenter(HouseAdPresenter* presenter);
    HouseAdPresenter* presenter() const { return screen; }

    // What the person does on the full-screen ad.
    void TapClose();  // ignored until the countdown has ended
    void TapAd();     // a click: reported, the ad stays
    void PressBack(); // closes a rewarded ad early (no reward); else as TapClose

    // Advances the network's clock: delivers due events, runs the countdown.
    // The frame loop calls it every frame.
    void Tick(double seconds);

    const DesktopAdSettings& config() const { return settings; }
    bool IsShowing() const { return showing; }
    AdFormat ShowingFormat() const { return showingFormat; }
    bool CanClose() const { return showing && countdownLeft <= 0; }
    bool IsBannerShown() const { return bannerShown; }

private:
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        SlotState state = SlotState::Empty;
        std::string unitId;
    };
    struct PendingEvent {
        double due = 0;
        std::function<void(AdNetworkListener&)> deliver;
    };

    Slot& SlotOf(AdFormat format);
    const Slot& SlotOf(AdFormat format) const;
    void Queue(double delay, std::function<void(AdNetworkListener&)> deliver);
    void FinishShow(bool early);
    void Record(nlohmann::json line) const;

    DesktopAdSettings settings;
    AdNetworkListener* listener = nullptr;
    HouseAdPresenter* screen = nullptr;
    bool hasSdkKey = false;
    bool initialized = false;
    Slot rewarded, interstitial;
    std::string bannerUnit;
    bool bannerCreated = false;
    bool bannerShown = false;
    engine::Color bannerColor = engine::Color::Clear();
    bool showing = false;
    AdFormat showingFormat = AdFormat::Rewarded;
    std::string showingUnit;
    double countdownLeft = 0;
    bool rewardGiven = false;
    int shownCount = 0;
    double clock = 0;
    std::vector<PendingEvent> pending;
    int frameSystem = 0;
    JsonLines log{"ads.jsonl"};
};

} // namespace platform
