/*
 * Plays an ad network on the desktop with a clock of its own. Calls change the state at once,
 * write a record to the log and queue their answers; Tick, run by the frame loop, advances the
 * clock and hands the due answers to the listener. A full-screen format goes from empty through
 * loading to ready, and showing it empties its slot again. The presenter only draws: with none
 * attached, loads, countdowns, rewards and events still run.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "platform/ServiceSlot.h"

#include <cmath>

namespace platform {
namespace {
ServiceSlot<AdNetwork>& Slot() {
    static ServiceSlot<AdNetwork> slot;
    return slot;
}
} // namespace

AdNetwork& AdNetwork::Instance() {
    return Slot().GetOr<DesktopAdNetwork>();
}
void AdNetwork::SetInstance(std::unique_ptr<AdNetwork> network) {
    Slot().Set(std::move(network));
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Banner:
        return "banner";
    }
    return "unknown";
}

DesktopAdNetwork::DesktopAdNetwork(DesktopAdSettings adSettings) : settings(adSettings) {
    // The system calls back into this object, so the destructor has to remove it before the object
    // goes away.
    frameSystem = engine::FrameLoop::AddSystem(engine::FramePhase::Update,
                                               [this] { Tick(engine::Time::unscaledDeltaTime()); });
}

DesktopAdNetwork::~DesktopAdNetwork() {
    engine::FrameLoop::RemoveSystem(frameSystem);
}

void DesktopAdNetwork::Record(nlohmann::json line) const {
    log.Append(std::move(line));
}

// Delays count from the network's own clock. A delay of 0 still waits for a Tick to deliver it,
// which keeps listeners from being called inside the call that caused the event.
void DesktopAdNetwork::Queue(double delay, std::function<void(AdNetworkListener&)> deliver) {
    pending.push_back({clock + delay, std::move(deliver)});
}

// Anything but Rewarded lands in the interstitial slot, so banners must be turned away first, as
// LoadAd and IsAdReady do.
DesktopAdNetwork::Slot& DesktopAdNetwork::SlotOf(AdFormat format) {
    return format == AdFormat::Rewarded ? rewarded : interstitial;
}
const DesktopAdNetwork::Slot& DesktopAdNetwork::SlotOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? rewarded : interstitial;
}

void DesktopAdNetwork::SetSdkKey(const std::string& sdkKey) {
    // Only whether a key was given is kept; the key itself is neither stored nor logged.
    hasSdkKey = !sdkKey.empty();
}

void DesktopAdNetwork::SetUserId(const std::string& userId) {
    Record({{"call", "user"}, {"hasUserId", !userId.empty()}});
}

void DesktopAdNetwork::Initialize() {
    if (!hasSdkKey)
        engine::Log::Warning("[DesktopAdNetwork.Initialize] no SDK key was set");
    Record({{"call", "initialize"}, {"hasSdkKey", hasSdkKey}});
    // The flag is tested on delivery, not on the call, so two calls before the next Tick still
    // announce the SDK once.
    Queue(0, [this](AdNetworkListener& l) {
        if (!initialized) {
            initialized = true;
            l.OnSdkInitialized();
        }
    });
}

void DesktopAdNetwork::LoadAd(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Banner) {
        engine::Log::Error("[DesktopAdNetwork.LoadAd] banners load by themselves");
        return;
    }
    // Each format has one slot, whatever the unit id: while one unit is loading or ready, a load
    // for another unit of that format is ignored too.
    Slot& slot = SlotOf(format);
    if (slot.state != SlotState::Empty) {
        // A real network refuses a second load of a unit that is loading or loaded.
        Record({{"call", "load-ignored"}, {"format", AdFormatName(format)}});
        return;
    }
    slot.state = SlotState::Loading;
    slot.unitId = unitId;
    // The outcome is settled here, so the log tells it before the latency has passed. Offline or
    // fail decides it without drawing a random number.
    bool fills = !settings.offline && !settings.fail && engine::Random::value() < settings.fill;
    Record({{"call", "load"}, {"format", AdFormatName(format)}, {"fills", fills}});
    // The unit id is captured by copy, since the caller's string may be gone when the answer is
    // delivered.
    Queue(settings.latency, [this, format, fills, unitId](AdNetworkListener& l) {
        Slot& s = SlotOf(format);
        if (fills) {
            s.state = SlotState::Ready;
            Record({{"call", "loaded"}, {"format", AdFormatName(format)}});
            l.OnAdLoaded(format, unitId);
            return;
        }
        s.state = SlotState::Empty;
        AdError error = settings.offline ? AdError{AdError::kNoConnection, "no network connection"}
                                         : AdError{AdError::kNoFill, "no fill"};
        Record({{"call", "load-failed"}, {"format", AdFormatName(format)}, {"code", error.code}});
        l.OnAdLoadFailed(format, unitId, error);
    });
}

bool DesktopAdNetwork::IsAdReady(AdFormat format, const std::string& unitId) const {
    if (format == AdFormat::Banner)
        return false;
    const Slot& slot = SlotOf(format);
    return slot.state == SlotState::Ready && slot.unitId == unitId;
}

void DesktopAdNetwork::ShowAd(AdFormat format, const std::string& unitId) {
    auto refuse = [&](AdError error) {
        Record(
            {{"call", "display-failed"}, {"format", AdFormatName(format)}, {"code", error.code}});
        Queue(0, [format, unitId, error](AdNetworkListener& l) {
            l.OnAdDisplayFailed(format, unitId, error);
        });
    };
    // This test comes before the readiness test, so a second show during an ad reports
    // kAlreadyShowing and leaves a loaded ad in its slot.
    if (showing)
        return refuse({AdError::kAlreadyShowing, "another ad is on screen"});
    if (!IsAdReady(format, unitId))
        return refuse({AdError::kNotReady, "no ad is loaded"});
    // The ad is used up when it opens, not when it closes, so the next one can load while this one
    // is on screen.
    SlotOf(format).state = SlotState::Empty;
    showing = true;
    showingFormat = format;
    showingUnit = unitId;
    rewardGiven = false;
    countdownLeft =
        format == AdFormat::Rewarded ? settings.countdown : settings.InterstitialCountdown();
    int creative = shownCount++;
    Record({{"call", "show"}, {"format", AdFormatName(format)}, {"creative", creative}});
    if (screen) {
        screen->OpenFullScreen(format, creative);
        screen->SetCountdown(static_cast<int>(std::ceil(countdownLeft)));
    }
    Queue(0, [format, unitId](AdNetworkListener& l) {
        l.OnAdDisplayed(format, unitId);
        l.OnRevenuePaid(format, unitId, {"house", 0.0});
    });
}

// Moves the countdown first, then the reward, then delivery. A reward queued here has delay 0 and
// so goes out in this same tick.
void DesktopAdNetwork::Tick(double seconds) {
    clock += seconds;
    if (showing && countdownLeft > 0) {
        // The presenter hears only changes of the rounded-up second: 4.95 to 4.85 stays 5 and is
        // silent, while 4.05 to 3.95 goes from 5 to 4 and is sent.
        int before = static_cast<int>(std::ceil(countdownLeft));
        countdownLeft -= seconds;
        if (countdownLeft < 0)
            countdownLeft = 0;
        int now = static_cast<int>(std::ceil(countdownLeft));
        if (screen && now != before)
            screen->SetCountdown(now);
    }
    // Kept apart from the countdown step so that a rewarded ad starting at 0 seconds earns its
    // reward too; rewardGiven limits it to once per show.
    if (showing && countdownLeft <= 0 && showingFormat == AdFormat::Rewarded && !rewardGiven) {
        rewardGiven = true;
        Record({{"call", "reward"}});
        std::string unit = showingUnit;
        Queue(0, [unit](AdNetworkListener& l) { l.OnRewardReceived(unit, AdReward{}); });
    }
    // Deliver what is due, in the order it was queued; what listeners queue
    // now waits for a later tick.
    std::vector<PendingEvent> due;
    for (auto it = pending.begin(); it != pending.end();) {
        // The small tolerance absorbs rounding in the summed clock: ten steps of 0.1 add up to
        // just under 1, yet an event due at 1 should go out then.
        if (it->due <= clock + 1e-9) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // With no listener the events still run against this empty one, because their callbacks also
    // change state, such as marking a slot Ready.
    static AdNetworkListener nobody;
    for (auto& event : due)
        event.deliver(listener ? *listener : nobody);
}

// An early close gives no reward, since Tick grants one only while an ad is showing.
void DesktopAdNetwork::FinishShow(bool early) {
    showing = false;
    Record({{"call", "hidden"}, {"format", AdFormatName(showingFormat)}, {"early", early}});
    if (screen)
        screen->CloseFullScreen();
    AdFormat format = showingFormat;
    std::string unit = showingUnit;
    Queue(0, [format, unit](AdNetworkListener& l) { l.OnAdHidden(format, unit); });
}

void DesktopAdNetwork::TapClose() {
    if (CanClose())
        FinishShow(false);
}

void DesktopAdNetwork::TapAd() {
    if (!showing)
        return;
    // A real ad would open its store page; ours only reports the click.
    Record({{"call", "click"}, {"format", AdFormatName(showingFormat)}});
    AdFormat format = showingFormat;
    std::string unit = showingUnit;
    Queue(0, [format, unit](AdNetworkListener& l) { l.OnAdClicked(format, unit); });
}

void DesktopAdNetwork::PressBack() {
    if (!showing)
        return;
    // Back closes a closable ad normally. Before that it abandons a rewarded ad as early, while an
    // interstitial ignores it.
    if (CanClose())
        FinishShow(false);
    else if (showingFormat == AdFormat::Rewarded)
        FinishShow(true);
}

void DesktopAdNetwork::CreateBanner(const std::string& unitId, BannerPosition position) {
    bannerUnit = unitId;
    bannerCreated = true;
    Record({{"call", "banner-create"},
            {"position", position == BannerPosition::TopCenter ? "top" : "bottom"}});
}

void DesktopAdNetwork::SetBannerBackgroundColor(const std::string& unitId, engine::Color color) {
    if (unitId != bannerUnit)
        return;
    // A colour set while the banner is hidden is kept for the next ShowBanner.
    bannerColor = color;
    if (bannerShown && screen)
        screen->SetBannerShown(true, bannerColor);
}

void DesktopAdNetwork::ShowBanner(const std::string& unitId) {
    if (!bannerCreated || unitId != bannerUnit) {
        engine::Log::Error("[DesktopAdNetwork.ShowBanner] no banner was created for this unit");
        return;
    }
    // A banner without fill stays marked as hidden, so a later ShowBanner tries again.
    if (settings.offline || settings.fail || settings.fill <= 0) {
        Record({{"call", "banner-no-fill"}});
        return;
    }
    if (bannerShown)
        return;
    bannerShown = true;
    Record({{"call", "banner-show"}});
    if (screen)
        screen->SetBannerShown(true, bannerColor);
}

void DesktopAdNetwork::HideBanner(const std::string& unitId) {
    if (unitId != bannerUnit || !bannerShown)
        return;
    bannerShown = false;
    Record({{"call", "banner-hide"}});
    if (screen)
        screen->SetBannerShown(false, bannerColor);
}

// A presenter attached late is brought up to the current state; null detaches it. The ad on screen
// has creative shownCount - 1, because ShowAd counts up after taking the number: the third ad has
// creative 2 and leaves the count at 3.
void DesktopAdNetwork::SetPresenter(HouseAdPresenter* presenter) {
    screen = presenter;
    if (!screen)
        return;
    screen->SetBannerShown(bannerShown, bannerColor);
    if (showing) {
        screen->OpenFullScreen(showingFormat, shownCount - 1);
        screen->SetCountdown(static_cast<int>(std::ceil(countdownLeft)));
    }
}

} // namespace platform
