/*
 * Lets a test play the ad network's side: calls from the game go into a list, and the test sends
 * events to the listener by calling the event methods itself. LoadAd stores the unit id under its
 * format so that later events can name it, and may answer from the scripted queue before it
 * returns. Loaded, LoadFailed and ShowAd change the readiness flags, while the other events leave
 * them alone. With no listener set an event reaches nobody, but the flags it sets still change.
 */
#pragma once

#include "platform/ads/AdNetwork.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

// The scripted ad network of tests: it records every call in order
// ("load:rewarded", "show:interstitial", "banner-show", ...) and sends an
// event only when the test says so (Loaded, LoadFailed, Reward, Hidden...),
// at once, inside that call. A load can also be answered at once from a
// queue of scripted answers (`loadAnswers`), inside the LoadAd call itself,
// to check that the game copes with an answer that comes that early.
class FakeAdNetwork : public AdNetwork {
public:
    enum class Answer { Fill, NoFill };

    std::vector<std::string> calls;
    bool initialized = false;
    bool online = true;
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool bannerShown = false;
    std::string sdkKey, userId;
    // The front answer is used first, one for each load of that format.
    std::deque<Answer> loadAnswers[2]; // by format: rewarded, interstitial
    AdNetworkListener* listener = nullptr;

    void SetListener(AdNetworkListener* l) override { listener = l; }
    void SetSdkKey(const std::string& key) override {
        sdkKey = key;
        calls.push_back("key");
    }
    void SetUserId(const std::string& id) override {
        userId = id;
        calls.push_back("user");
    }
    // Only records the call: IsInitialized stays false until the test calls Initialized.
    void Initialize() override { calls.push_back("initialize"); }
    bool IsInitialized() const override { return initialized; }
    void LoadAd(AdFormat format, const std::string& unitId) override {
        calls.push_back(std::string("load:") + AdFormatName(format));
        loadUnits.push_back(unitId);
        // Stored before a scripted answer is sent, because Loaded and LoadFailed read the unit id
        // back through Unit.
        units[format == AdFormat::Rewarded ? 0 : 1] = unitId;
        auto& answers = loadAnswers[format == AdFormat::Rewarded ? 0 : 1];
        // With no scripted answer the load stays open until the test calls Loaded or LoadFailed.
        if (answers.empty())
            return;
        Answer answer = answers.front();
        // Taken off before the event is sent, so a listener that calls LoadAd again from inside it
        // gets the next answer and not the same one again.
        answers.pop_front();
        if (answer == Answer::Fill)
            Loaded(format);
        else
            LoadFailed(format);
    }
    // Readiness is kept by format, so the unit id is ignored; a banner is never ready.
    bool IsAdReady(AdFormat format, const std::string&) const override {
        return format == AdFormat::Rewarded       ? rewardedReady
               : format == AdFormat::Interstitial ? interstitialReady
                                                  : false;
    }
    void ShowAd(AdFormat format, const std::string& unitId) override {
        calls.push_back(std::string("show:") + AdFormatName(format));
        showUnits.push_back(unitId);
        // Showing uses up the ad, so another load must be answered before the format is ready
        // again.
        Ready(format) = false;
    }
    void CreateBanner(const std::string& unitId, BannerPosition position) override {
        bannerUnit = unitId;
        calls.push_back(position == BannerPosition::TopCenter ? "banner-create:top"
                                                              : "banner-create:bottom");
    }
    void SetBannerBackgroundColor(const std::string&, engine::Color color) override {
        bannerColor = color;
        calls.push_back("banner-colour");
    }
    void ShowBanner(const std::string&) override {
        bannerShown = true;
        calls.push_back("banner-show");
    }
    void HideBanner(const std::string&) override {
        bannerShown = false;
        calls.push_back("banner-hide");
    }
    bool HasNetworkConnection() const override { return online; }

    // Events, sent now.
    void Initialized() {
        // Set before the listener is told, so that IsInitialized is already true inside its
        // callback.
        initialized = true;
        if (listener)
            listener->OnSdkInitialized();
    }
    void Loaded(AdFormat format) {
        // The ad is ready before the listener hears of it, so the listener can show it straight
        // from the callback.
        Ready(format) = true;
        if (listener)
            listener->OnAdLoaded(format, Unit(format));
    }
    void LoadFailed(AdFormat format) {
        Ready(format) = false;
        if (listener)
            listener->OnAdLoadFailed(format, Unit(format), {AdError::kNoFill, "no fill"});
    }
    void DisplayFailed(AdFormat format) {
        if (listener)
            listener->OnAdDisplayFailed(format, Unit(format), {AdError::kNotReady, "not ready"});
    }
    void Hidden(AdFormat format) {
        if (listener)
            listener->OnAdHidden(format, Unit(format));
    }
    void Reward() {
        if (listener)
            listener->OnRewardReceived(Unit(AdFormat::Rewarded), AdReward{});
    }
    void Clicked(AdFormat format) {
        if (listener)
            listener->OnAdClicked(format, Unit(format));
    }
    void RevenuePaid(AdFormat format) {
        if (listener)
            listener->OnRevenuePaid(format, Unit(format), {"fake", 0.01});
    }

    // Counts exact matches, adding 1 for each: after "load:rewarded", "show:rewarded",
    // "load:rewarded", asking for "load:rewarded" gives 2 and "load:" gives 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    // Unit ids in call order, with all formats mixed in one list.
    std::vector<std::string> loadUnits, showUnits;
    std::string bannerUnit;
    engine::Color bannerColor;

private:
    bool& Ready(AdFormat format) {
        return format == AdFormat::Rewarded ? rewardedReady : interstitialReady;
    }
    // The unit of the latest LoadAd for the format, or of the latest CreateBanner; empty before
    // the first one.
    std::string Unit(AdFormat format) const {
        return format == AdFormat::Banner ? bannerUnit
                                          : units[format == AdFormat::Rewarded ? 0 : 1];
    }
    std::string units[2];
};

} // namespace platform
