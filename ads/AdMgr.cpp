/*
 * Serves ad requests one at a time and keeps the ad network stocked between them. PlayAd stores
 * the request and hands it to PlayRV or PlayIS, which show an ad, wait for one or answer at once;
 * the network then reports back through the On... listener methods, and Answer closes the request.
 * The field serving says which stage a request is in and decides which reports count, while
 * answered makes sure its callback runs once. Awake must claim the slot before Start sets up the
 * network, because Start does nothing for an object that is not Instance.
 */
#include "ads/AdMgr.h"

#include "ads/AdPopups.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "platform/attribution/AttributionClient.h"
#include "ui/LanguageManager.h"
#include "userdata/User.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>

using platform::AdFormat;
using platform::AdNetwork;

namespace {

engine::Ref<AdMgr>& Slot() {
    static engine::Ref<AdMgr> instance;
    return instance;
}

// Changing this key would give every existing install a new id.
constexpr const char* kUserIdKey = "AD_DEVICE_ID";

} // namespace

AdMgr* AdMgr::Instance() {
    return Slot().Get();
}

bool AdMgr::IsAdUnitId(std::string_view text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

bool AdMgr::IsSdkKey(std::string_view text) {
    return text.size() == 86 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_';
           });
}

// An empty variable counts as unset, so it falls back without an error; only a value of the wrong
// form is logged.
std::string AdMgr::SdkKey() {
    const char* fromEnvironment = std::getenv(kSdkKeyVariable);
    if (fromEnvironment == nullptr || *fromEnvironment == '\0')
        return kSdkKeyPlaceholder;
    if (!IsSdkKey(fromEnvironment)) {
        // The value itself is never written out.
        engine::Log::Error("[AdMgr.SdkKey] {} is not 86 letters, digits, '-' or '_'; the "
                           "placeholder key is used",
                           kSdkKeyVariable);
        return kSdkKeyPlaceholder;
    }
    return fromEnvironment;
}

// Doubles with each failure: 3 attempts give 1 << 3 = 8 s, and 7 attempts are clamped to 6 and
// give 64 s. The lower bound keeps a negative count from becoming an invalid shift; 0 gives 1 s.
float AdMgr::RetryDelay(int attempts) {
    return static_cast<float>(1 << std::clamp(attempts, 0, 6));
}

std::string AdMgr::DeviceUniqueIdentifier() {
    std::string id = engine::Prefs::GetString(kUserIdKey);
    // Only the length is checked: a missing or cut-off value is replaced by a new id, which is
    // then stored.
    if (id.size() == 32)
        return id;
    // Each half is padded with zeros to 16 digits. Without the padding a small number would make
    // the id shorter than 32, and the check above would throw it away on the next call.
    id = fmt::format("{:016x}{:016x}", engine::Random::NextBits(), engine::Random::NextBits());
    engine::Prefs::SetString(kUserIdKey, id);
    return id;
}

bool AdMgr::NoAds() {
    return User::NoAdStored();
}

void AdMgr::Awake() {
    // The first object keeps the slot. A later one installs no hooks, and its OnDestroy returns
    // early, so it cannot tear down the live one.
    if (Slot())
        return;
    Slot() = engine::Ref<AdMgr>(this);
    // The per-run User knows when to stop the banner and when the player came
    // back after a long absence; it asks through these.
    User::stopBannerHook = [] {
        if (AdMgr* mgr = Instance())
            mgr->StopBanner();
    };
    // The hooks look up Instance when they run instead of capturing this, so they hold no pointer
    // to a particular manager. No callback is passed: nobody waits for this ad's result.
    User::focusInterstitialHook = [] {
        if (AdMgr* mgr = Instance())
            mgr->PlayAd(AdCategory::IS, AdType::focus_off, "", {});
    };
}

void AdMgr::OnDestroy() {
    if (Slot().Get() != this)
        return;
    // The network and User would otherwise keep calling into a destroyed object.
    AdNetwork::Instance().SetListener(nullptr);
    User::stopBannerHook = nullptr;
    User::focusInterstitialHook = nullptr;
    Slot() = nullptr;
    // This flag is static and outlives the object, so an old wish for the banner must not carry
    // over to the next manager.
    bannerWanted = false;
    if (!answered)
        engine::Log::Warning("[AdMgr.OnDestroy] a request was still waiting for its ad");
}

void AdMgr::Start() {
    if (Instance() != this) {
        engine::Log::Warning("[AdMgr.Start] another ad manager is live; this one stays idle");
        return;
    }
    AdNetwork& network = AdNetwork::Instance();
    // Set-up: the SDK first, then one ad of each full-screen format, then the
    // banner; the banner is shown once the SDK says it is ready.
    network.SetListener(this);
    // The key and the user id are handed over before Initialize, and the listener is already set,
    // so a ready report made inside that call is not missed.
    network.SetSdkKey(SdkKey());
    network.SetUserId(DeviceUniqueIdentifier());
    network.Initialize();
    LoadRewardedAd();
    LoadInterstitial();
    network.CreateBanner(maxBNid.at(0), platform::BannerPosition::TopCenter);
    network.SetBannerBackgroundColor(maxBNid.at(0), engine::Color::Clear());
    ableToPlayIS = true;
    // HoldBanner leaves the network alone until this is set, since before CreateBanner there is no
    // banner to show or hide.
    setUp = true;
}

void AdMgr::OnSdkInitialized() {
    if (NoAds())
        StopBanner();
    else
        RequestBanner();
}

void AdMgr::PlayAd(AdCategory category, AdType type, const std::string& text,
                   ResultCallback callback, std::function<void()> onReward) {
    // The banner has no screen time of its own: it never touches the request
    // being served.
    if (category == AdCategory::BN) {
        // SUCCESS here means the request was taken, not that a banner is visible: RequestBanner
        // hides it when ads are off or the banner is held.
        RequestBanner();
        if (callback)
            callback(CallbackResult::SUCCESS);
        return;
    }
    if (IsBusy()) {
        if (type == AdType::focus_off) {
            engine::Log::Info("[AdMgr.PlayAd] an ad is being served; no interstitial on return");
            return;
        }
        engine::Log::Warning("[AdMgr.PlayAd] {} for {} refused: an ad is being served",
                             AdCategoryName(category), AdTypeName(type));
        if (callback)
            callback(CallbackResult::FAIL);
        return;
    }
    // The request is stored only after the busy check, so a refused one cannot overwrite the
    // callback, reason or text of the one being served.
    resultCallback = std::move(callback);
    adType = type;
    logInfo = text;
    rewardAction = std::move(onReward);
    answered = false;
    // With ads off the player gets the reward without watching anything, and the caller hears
    // SUCCESS for an interstitial too.
    if (NoAds()) {
        if (category == AdCategory::RV && rewardAction)
            rewardAction();
        Answer(CallbackResult::SUCCESS);
        return;
    }
    if (category == AdCategory::RV)
        PlayRV();
    else
        PlayIS();
}

// Runs for a new request and again from OnAdLoaded once an awaited ad has come, so it works from
// the stored fields and takes no arguments.
void AdMgr::PlayRV() {
    AdNetwork& network = AdNetwork::Instance();
    if (network.IsAdReady(AdFormat::Rewarded, maxRVid.at(0))) {
        platform::AttributionClient::Instance().TrackEvent(
            "af_reward_ad_show", {{"af_ad_target_item", ""},
                                  {"af_ad_category", AdCategoryName(AdCategory::RV)},
                                  {"af_ad_type", AdTypeName(adType)}});
        // A rewarded view also starts the gap before the next interstitial. The state is set
        // before ShowAd so that a report made inside that call already finds serving at the right
        // stage.
        lastAdTime = engine::WallClock::Now();
        ableToPlayIS = false;
        serving = Serving::RewardedShow;
        network.ShowAd(AdFormat::Rewarded, maxRVid.at(0));
        return;
    }
    // Without a connection there is no point in covering the screen, so the request fails at once.
    if (!network.HasNetworkConnection()) {
        AdPopups::Instance().ShowToast(LanguageManager::TranslateLanguage("message_network_error"));
        Answer(CallbackResult::FAIL);
        return;
    }
    AdPopups::Instance().ShowLoadingCover(LanguageManager::TranslateLanguage("word_ad_loading"));
    // The flag, the stage and the timer must all be in place before the load starts, or an answer
    // from inside it would find nothing waiting. If a load is already under way, LoadRewardedAd
    // starts no second one and the request waits for that ad.
    waitingLoadingRVAd = true;
    serving = Serving::RewardedLoad;
    coverTimer = StartCoroutine(CoverTimeout());
    LoadRewardedAd(); // the network may answer inside this call
}

engine::Routine AdMgr::CoverTimeout() {
    co_await engine::SecondsRealtime(loadingCoverTimeout);
    // The routine is ending by itself; clearing the handle first keeps StopWaiting from stopping
    // the routine it is being called from. An ad that arrives after the timeout is kept for the
    // next request.
    coverTimer = nullptr;
    if (waitingLoadingRVAd)
        GiveUpWaiting("no rewarded ad came in time");
}

void AdMgr::StopWaiting() {
    waitingLoadingRVAd = false;
    serving = Serving::None;
    if (coverTimer) {
        StopCoroutine(coverTimer);
        coverTimer = nullptr;
    }
    AdPopups::Instance().CloseLoadingCover();
}

void AdMgr::GiveUpWaiting(const char* why) {
    engine::Log::Warning("[AdMgr.GiveUpWaiting] {}", why);
    // The wait is ended before Answer, so a callback that asks for another ad is not refused as
    // busy.
    StopWaiting();
    AdPopups::Instance().ShowToast(LanguageManager::TranslateLanguage("message_network_error"));
    Answer(CallbackResult::FAIL);
}

void AdMgr::PlayIS() {
    if (!CheckAbleToPlayIS()) {
        Answer(CallbackResult::FAIL);
        return;
    }
    AdNetwork& network = AdNetwork::Instance();
    // Unlike a rewarded request, an interstitial never waits: a missing ad starts a load for next
    // time and this request fails.
    if (!network.IsAdReady(AdFormat::Interstitial, maxISid.at(0))) {
        LoadInterstitial();
        Answer(CallbackResult::FAIL);
        return;
    }
    lastAdTime = engine::WallClock::Now();
    ableToPlayIS = false;
    serving = Serving::InterstitialShow;
    network.ShowAd(AdFormat::Interstitial, maxISid.at(0));
}

bool AdMgr::CheckAbleToPlayIS() const {
    // The gap is counted from the moment the last full-screen ad was shown, not from when it
    // closed: shown at 0 s, the next is refused at 99 s and allowed at 100 s. The initial
    // lastAdTime lies so far back that the first interstitial is not held up.
    return ableToPlayIS && engine::WallClock::Now().SecondsSince(lastAdTime) >= isPlayGapTime;
}

void AdMgr::Answer(CallbackResult result) {
    // A watched rewarded ad gets here twice, with SUCCESS from the reward and then FAIL when it is
    // hidden; the second is dropped here.
    if (answered)
        return;
    // Set before the callback runs, because a new PlayAd from inside it sets the flag to false
    // again and that must stand.
    answered = true;
    rewardAction = nullptr;
    // The callback stays stored (it is the latest request's); a copy is
    // called, since the callback may itself ask for another ad.
    ResultCallback callback = resultCallback;
    if (callback)
        callback(result);
}

void AdMgr::RequestBanner() {
    AdNetwork& network = AdNetwork::Instance();
    // The wish is remembered even while the banner is held, so that HoldBanner can act on it when
    // the hold ends.
    bannerWanted = !NoAds();
    if (bannerWanted && !bannerHeld)
        network.ShowBanner(maxBNid.at(0));
    else
        network.HideBanner(maxBNid.at(0));
}

void AdMgr::StopBanner() {
    // Dropping the wish as well keeps the end of a hold from bringing the banner back.
    bannerWanted = false;
    AdNetwork::Instance().HideBanner(maxBNid.at(0));
}

void AdMgr::HoldBanner(bool held) {
    if (held == bannerHeld)
        return;
    // Recorded even when no manager is live, so a hold made before Start still applies to the
    // first RequestBanner.
    bannerHeld = held;
    AdMgr* mgr = Instance();
    if (!mgr || !mgr->setUp)
        return;
    if (held)
        AdNetwork::Instance().HideBanner(mgr->maxBNid.at(0));
    else if (bannerWanted)
        mgr->RequestBanner();
}

void AdMgr::LoadRewardedAd() {
    LoadFullScreenAd(AdFormat::Rewarded, rvLoading, rvRetry, maxRVid.at(0));
}

void AdMgr::LoadInterstitial() {
    LoadFullScreenAd(AdFormat::Interstitial, isLoading, isRetry, maxISid.at(0));
}

void AdMgr::LoadFullScreenAd(AdFormat format, bool& loading, engine::RoutineHandle& retry,
                             const std::string& unitId) {
    AdNetwork& network = AdNetwork::Instance();
    // One loaded ad at a time: nothing to do while one is loading or ready.
    if (loading || network.IsAdReady(format, unitId))
        return;
    // This load takes the place of the pending retry, so a player's request does not have to sit
    // out the delay.
    if (retry) {
        StopCoroutine(retry);
        retry = nullptr;
    }
    // Set before LoadAd, because a report from inside that call clears it; the other order would
    // leave the format marked as loading for good.
    loading = true;
    network.LoadAd(format, unitId);
}

void AdMgr::ScheduleRetry(AdFormat format) {
    bool rewarded = format == AdFormat::Rewarded;
    // The count goes up before the delay is worked out, so the first failure waits 2 s. A
    // successful load sets it back to 0.
    int attempts = rewarded ? ++rvRetryAttempt : ++isRetryAttempt;
    float delay = RetryDelay(attempts);
    engine::Log::Info("[AdMgr.ScheduleRetry] {} load failed {} time(s); next try in {} s",
                      platform::AdFormatName(format), attempts, delay);
    engine::RoutineHandle& slot = rewarded ? rvRetry : isRetry;
    if (slot)
        StopCoroutine(slot);
    slot = StartCoroutine(RetryLoad(format, delay));
}

engine::Routine AdMgr::RetryLoad(AdFormat format, float delay) {
    co_await engine::SecondsRealtime(delay);
    if (format == AdFormat::Rewarded) {
        // The handle is cleared first; otherwise LoadFullScreenAd would take this running routine
        // for a pending retry and stop it.
        rvRetry = nullptr;
        LoadRewardedAd();
    } else {
        isRetry = nullptr;
        LoadInterstitial();
    }
}

void AdMgr::OnAdLoaded(AdFormat format, const std::string&) {
    if (format == AdFormat::Interstitial) {
        isLoading = false;
        isRetryAttempt = 0;
        return;
    }
    if (format != AdFormat::Rewarded)
        return;
    rvLoading = false;
    rvRetryAttempt = 0;
    // Nobody is waiting, so the ad simply stays ready for the next request.
    if (!waitingLoadingRVAd)
        return;
    StopWaiting();
    // The waiting request goes on, now with an ad to show.
    if (NoAds()) {
        // Ads may have been turned off while the cover was up; the reward is then given without
        // showing the ad.
        if (rewardAction)
            rewardAction();
        Answer(CallbackResult::SUCCESS);
        return;
    }
    PlayRV();
}

void AdMgr::OnAdLoadFailed(AdFormat format, const std::string&, const platform::AdError& error) {
    engine::Log::Warning("[AdMgr.OnAdLoadFailed] {} ad: {} ({})", platform::AdFormatName(format),
                         error.message, error.code);
    if (format == AdFormat::Rewarded) {
        rvLoading = false;
        // The retry is scheduled before the waiting request is failed. If the callback asks again
        // at once, LoadFullScreenAd finds this retry and cancels it in favour of an immediate
        // load.
        ScheduleRetry(format);
        if (waitingLoadingRVAd)
            GiveUpWaiting("the rewarded ad failed to load");
    } else if (format == AdFormat::Interstitial) {
        isLoading = false;
        ScheduleRetry(format);
    }
}

// Runs before Answer, so that the callback finds the manager free and may ask for another ad. The
// switch for interstitials is on again here, but the time gap still applies.
void AdMgr::FullScreenEnded(AdFormat format) {
    serving = Serving::None;
    ableToPlayIS = true;
    if (format == AdFormat::Rewarded)
        LoadRewardedAd();
    else
        LoadInterstitial();
}

void AdMgr::OnAdDisplayFailed(AdFormat format, const std::string&, const platform::AdError& error) {
    engine::Log::Warning("[AdMgr.OnAdDisplayFailed] {} ad: {} ({})", platform::AdFormatName(format),
                         error.message, error.code);
    Serving expected =
        format == AdFormat::Rewarded ? Serving::RewardedShow : Serving::InterstitialShow;
    // Once serving has moved on, a late report is dropped, so one show cannot be ended twice.
    if (serving != expected)
        return;
    FullScreenEnded(format);
    Answer(CallbackResult::FAIL);
}

void AdMgr::OnAdHidden(AdFormat format, const std::string&) {
    if (format == AdFormat::Rewarded && serving == Serving::RewardedShow) {
        FullScreenEnded(format);
        Answer(CallbackResult::FAIL); // nothing when the reward already answered
    } else if (format == AdFormat::Interstitial && serving == Serving::InterstitialShow) {
        // Closing an interstitial counts as SUCCESS, while a rewarded ad succeeds only through its
        // reward.
        FullScreenEnded(format);
        Answer(CallbackResult::SUCCESS);
    }
}

void AdMgr::OnRewardReceived(const std::string&, const platform::AdReward&) {
    // A reward counts once per view and only while its ad is being shown, so a repeated report
    // cannot unlock twice.
    if (serving != Serving::RewardedShow || answered) {
        engine::Log::Warning("[AdMgr.OnRewardReceived] a reward with no request waiting for it");
        return;
    }
    // The unlock is stored first; the caller's callback only shows it.
    if (rewardAction)
        rewardAction();
    Answer(CallbackResult::SUCCESS);
    // The stored text and reason still belong to this request: serving stays RewardedShow until
    // the ad is hidden, so a full-screen request made by the callback was refused.
    platform::AttributionClient::Instance().TrackEvent(
        "af_reward_ad_complete", {{"af_ad_target_item", logInfo},
                                  {"af_ad_category", AdCategoryName(AdCategory::RV)},
                                  {"af_ad_type", AdTypeName(adType)}});
    // The next ad starts loading while this one is still on screen. FullScreenEnded asks again
    // later, which does nothing if that load is running or done.
    LoadRewardedAd();
    ableToPlayIS = true;
}

// Clicks and revenue are only logged; neither changes the request being served.
void AdMgr::OnAdClicked(AdFormat format, const std::string&) {
    engine::Log::Info("[AdMgr.OnAdClicked] {} ad", platform::AdFormatName(format));
}

void AdMgr::OnRevenuePaid(AdFormat format, const std::string&, const platform::AdRevenue& r) {
    engine::Log::Info("[AdMgr.OnRevenuePaid] {} ad from {}: {}", platform::AdFormatName(format),
                      r.networkName, r.revenue);
}
