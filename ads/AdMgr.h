#pragma once

#include "ads/AdCategory.h"
#include "ads/AdType.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"
#include "platform/ads/AdNetwork.h"
#include "ui/CallbackResult.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one entry point for ads. Callers ask with PlayAd (category, reason,
// a text for the events) and hear exactly one CallbackResult. It keeps one
// rewarded and one interstitial loaded, retries failed loads after 2, 4, 8,
// 16, 32 and then 64 seconds, keeps 100 s between full-screen ads, covers the
// screen while a requested rewarded ad is still loading (10 s at most), and
// reports rewarded views to the attribution service. The stored no-ads flag
// turns every ad off. One per app (it lives on the application object); the
// first live one is Instance and later ones stay idle.
//
// While a full-screen ad is on screen or a rewarded ad is awaited, the
// request being served is kept: the return-to-app interstitial is skipped and
// any other request hears FAIL at once.
class AdMgr : public engine::Behaviour, public platform::AdNetworkListener {
    WENDLE_COMPONENT(AdMgr)
public:
    static AdMgr* Instance();

    // Build-time settings: the ad unit ids (16 hexadecimal digits) and the
    // SDK key (86 letters, digits, '-' and '_'). For the desktop house-ad
    // network they are our own placeholders, not secrets. A real network's
    // key is never built in: it is read from the environment variable
    // WENDLE_AD_SDK_KEY when set (and checked), else the placeholder is used.
    static constexpr const char* kSdkKeyPlaceholder =
        "wendle-desktop-house-ads-placeholder-sdk-key_not-a-secret_0123456789abcdefghijklmnopqr";
    static constexpr const char* kSdkKeyVariable = "WENDLE_AD_SDK_KEY";
    std::vector<std::string> maxRVid{"7e5d0a11c0ffee01"};
    std::vector<std::string> maxISid{"7e5d0a11c0ffee02"};
    std::vector<std::string> maxBNid{"7e5d0a11c0ffee03"};
    static bool IsAdUnitId(std::string_view text);
    static bool IsSdkKey(std::string_view text);
    // The key handed to the network (never logged).
    static std::string SdkKey();

    int rvRetryAttempt = 0;
    int isRetryAttempt = 0;
    ResultCallback resultCallback;
    AdType adType = AdType::add_stuio_item;
    std::string logInfo;
    bool waitingLoadingRVAd = false;
    engine::DateTime lastAdTime{INT64_MIN / 2};
    float isPlayGapTime = 100.0f;
    bool ableToPlayIS = false;
    // How long the loading cover may wait for a rewarded ad.
    float loadingCoverTimeout = 10.0f;

    // The only request call. `onReward`, when given, stores what a rewarded
    // ad earns (the unlocked item); it runs before anything else once the
    // reward arrives (or at once when ads are off), so the unlock is never
    // lost if the game stops before the callback has refreshed the screen.
    void PlayAd(AdCategory category, AdType type, const std::string& logInfo,
                ResultCallback callback, std::function<void()> onReward = {});
    void RequestBanner();
    void StopBanner();
    // While held (the boot screen is up) the banner stays hidden; a request
    // made meanwhile is kept and honoured when the hold ends.
    static void HoldBanner(bool held);
    static bool BannerHeld() { return bannerHeld; }
    bool CheckAbleToPlayIS() const;
    void SetAbleToPlayIS(bool able) { ableToPlayIS = able; }
    void LoadRewardedAd();
    void LoadInterstitial();

    // A full-screen ad is on screen, or a rewarded ad is awaited.
    bool IsBusy() const { return serving != Serving::None; }
    // Seconds the next retry of a format's load waits after `attempts`
    // failures in a row.
    static float RetryDelay(int attempts);
    // This install's id for the ad network (made once, kept in the
    // preferences).
    static std::string DeviceUniqueIdentifier();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSdkInitialized() override;
    void OnAdLoaded(platform::AdFormat format, const std::string& unitId) override;
    void OnAdLoadFailed(platform::AdFormat format, const std::string& unitId,
                        const platform::AdError& error) override;
    void OnAdDisplayFailed(platform::AdFormat format, const std::string& unitId,
                           const platform::AdError& error) override;
    void OnAdHidden(platform::AdFormat format, const std::string& unitId) override;
    void OnAdClicked(platform::AdFormat format, const std::string& unitId) override;
    void OnRewardReceived(const std::string& unitId, const platform::AdReward& reward) override;
    void OnRevenuePaid(platform::AdFormat format, const std::string& unitId,
                       const platform::AdRevenue& revenue) override;

private:
    enum class Serving { None, RewardedLoad, RewardedShow, InterstitialShow };

    static bool NoAds();
    void PlayRV();
    void PlayIS();
    void Answer(CallbackResult result);
    // The wait for a rewarded ad ends: the loading cover and its timer go.
    void StopWaiting();
    void GiveUpWaiting(const char* why);
    void FullScreenEnded(platform::AdFormat format);
    void ScheduleRetry(platform::AdFormat format);
    // Starts loading one full-screen kind unless one is loading or ready.
    void LoadFullScreenAd(platform::AdFormat format, bool& loading, engine::RoutineHandle& retry,
                          const std::string& unitId);
    engine::Routine RetryLoad(platform::AdFormat format, float delay);
    engine::Routine CoverTimeout();

    Serving serving = Serving::None;
    bool answered = true;
    std::function<void()> rewardAction;
    bool rvLoading = false;
    bool isLoading = false;
    bool setUp = false;
    static inline bool bannerHeld = false;
    static inline bool bannerWanted = false;
    engine::RoutineHandle rvRetry, isRetry, coverTimer;
};
