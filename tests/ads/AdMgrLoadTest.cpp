/*
 * Checks how the ad manager starts up, loads, retries and shows or hides its banner, against a
 * test network that records the calls it gets. The tests fire the network's events by hand and
 * step the frame loop themselves, so the delays are simulated. Load counts run on from StartApp,
 * which already asks for one rewarded ad and one interstitial.
 */
#include "AdTestFixture.h"

#include <cstdlib>

using engine::FrameLoop;
using platform::AdFormat;

namespace {

using AdMgrLoadTest = AdTest;

TEST_F(AdMgrLoadTest, StartingSetsTheNetworkUpAndShowsTheBannerOnceItIsReady) {
    StartApp();
    // The whole list is compared, so a changed order or an extra call fails as well.
    EXPECT_EQ(net->calls, (std::vector<std::string>{"key", "user", "initialize", "load:rewarded",
                                                    "load:interstitial", "banner-create:top",
                                                    "banner-colour"}));
    EXPECT_EQ(net->sdkKey, AdMgr::kSdkKeyPlaceholder);
    EXPECT_EQ(net->bannerColor, engine::Color::Clear());
    EXPECT_EQ(net->userId.size(), 32u);
    EXPECT_TRUE(mgr->CheckAbleToPlayIS());
    net->Initialized();
    EXPECT_TRUE(net->bannerShown);
    // the player buys no-ads: the banner goes
    user->isNoAd(true);
    EXPECT_FALSE(net->bannerShown);
    // A new request must not bring the banner back once no-ads is set.
    mgr->RequestBanner();
    EXPECT_FALSE(net->bannerShown);
}

TEST_F(AdMgrLoadTest, WithNoAdsTheBannerStaysHidden) {
    StartApp(/*noAds=*/true);
    net->Initialized();
    EXPECT_FALSE(net->bannerShown);
    // The last call has to be an explicit hide; a banner that was merely never shown would not
    // pass.
    EXPECT_EQ(net->calls.back(), "banner-hide");
}

TEST_F(AdMgrLoadTest, AHeldBannerShowsWhenTheHoldEndsUnlessItWasStoppedMeanwhile) {
    StartApp();
    struct Case {
        const char* name;
        bool stopWhileHeld;
        bool shownAfter;
    };
    // Both cases run in the same app, one after the other. The first leaves the banner up, so the
    // second also depends on the hold taking it down.
    const Case cases[] = {{"requested while held", false, true},
                          {"stopped while held", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdMgr::HoldBanner(true);
        net->Initialized();
        EXPECT_FALSE(net->bannerShown);
        if (c.stopWhileHeld)
            mgr->StopBanner();
        // The hold is static and not tied to one manager, so each hold is ended again before the
        // next case or test.
        AdMgr::HoldBanner(false);
        EXPECT_EQ(net->bannerShown, c.shownAfter);
    }
    // a hold hides a banner that is already up
    mgr->RequestBanner();
    AdMgr::HoldBanner(true);
    EXPECT_FALSE(net->bannerShown);
    AdMgr::HoldBanner(false);
    EXPECT_TRUE(net->bannerShown);
}

TEST_F(AdMgrLoadTest, TheSettingsHaveTheNetworksFormatsAndARealKeyComesFromTheEnvironment) {
    AdMgr& ads = StartApp();
    for (const auto* ids : {&ads.maxRVid, &ads.maxISid, &ads.maxBNid}) {
        ASSERT_EQ(ids->size(), 1u);
        EXPECT_TRUE(AdMgr::IsAdUnitId(ids->front())) << ids->front();
    }
    EXPECT_TRUE(AdMgr::IsSdkKey(AdMgr::kSdkKeyPlaceholder));
    EXPECT_FALSE(AdMgr::IsAdUnitId("7e5d0a11c0ffee0"));  // 15 digits
    EXPECT_FALSE(AdMgr::IsAdUnitId("7e5d0a11c0ffee0g")); // not hexadecimal
    // Each bad key breaks one rule: 86 plus signs have the right length but the wrong characters,
    // while 85 letters are one short.
    EXPECT_FALSE(AdMgr::IsSdkKey(std::string(86, '+')));
    EXPECT_FALSE(AdMgr::IsSdkKey(std::string(85, 'a')));

    std::string real(86, 'k');
    setenv(AdMgr::kSdkKeyVariable, real.c_str(), 1);
    EXPECT_EQ(AdMgr::SdkKey(), real);
    // a malformed key is refused without being written out
    setenv(AdMgr::kSdkKeyVariable, "not-a-key", 1);
    EXPECT_EQ(AdMgr::SdkKey(), AdMgr::kSdkKeyPlaceholder);
    EXPECT_TRUE(LoggedError("WENDLE_AD_SDK_KEY is not 86"));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "not-a-key"), 0);
    // The environment belongs to the whole process, so a variable left set would reach the tests
    // that run later.
    unsetenv(AdMgr::kSdkKeyVariable);
}

TEST_F(AdMgrLoadTest, FailedLoadsAreRetriedAfterGrowingDelaysUntilOneSucceeds) {
    StartApp();
    // the start-up rewarded load fails again and again
    const float delays[] = {2, 4, 8, 16, 32, 64, 64};
    int loads = net->Count("load:rewarded");
    // Each wait is checked from both sides: for 2 s there is no new load at 1.9 s and exactly one
    // at 2.05 s. The delay doubles up to 64, and the repeated 64 shows that it stops growing
    // there.
    for (float delay : delays) {
        SCOPED_TRACE(testing::Message() << "retry after " << delay << " s");
        net->LoadFailed(AdFormat::Rewarded);
        FrameLoop::StepSeconds(delay - 0.1);
        EXPECT_EQ(net->Count("load:rewarded"), loads);
        FrameLoop::StepSeconds(0.15);
        EXPECT_EQ(net->Count("load:rewarded"), ++loads);
    }
    EXPECT_EQ(mgr->rvRetryAttempt, 7);
    // a success resets the count: the next failure waits 2 s again
    net->Loaded(AdFormat::Rewarded);
    EXPECT_EQ(mgr->rvRetryAttempt, 0);
    // Playing the loaded ad and closing it starts the next load, which gives the following failure
    // something to fail. The count is read only after that, so the one added load is the retry.
    mgr->PlayAd(AdCategory::RV, AdType::add_custom_item, "k", nullptr);
    net->Hidden(AdFormat::Rewarded);
    loads = net->Count("load:rewarded");
    net->LoadFailed(AdFormat::Rewarded);
    FrameLoop::StepSeconds(2.05);
    EXPECT_EQ(net->Count("load:rewarded"), loads + 1);
    // interstitials count their own failures
    EXPECT_EQ(mgr->isRetryAttempt, 0);
    net->LoadFailed(AdFormat::Interstitial);
    net->LoadFailed(AdFormat::Interstitial);
    EXPECT_EQ(mgr->isRetryAttempt, 2);
    // The delay is 2 to the power of the attempt, so attempt 0 gives 1; attempt 100 must stay at
    // the 64 ceiling and not overflow.
    EXPECT_EQ(AdMgr::RetryDelay(0), 1);
    EXPECT_EQ(AdMgr::RetryDelay(100), 64);
}

TEST_F(AdMgrLoadTest, OneLoadedAdOfEachKindAndNoSecondLoadWhileOneIsUnderway) {
    AdMgr& ads = StartApp();
    ads.LoadRewardedAd(); // still loading from the start
    ads.LoadInterstitial();
    EXPECT_EQ(net->Count("load:rewarded"), 1);
    EXPECT_EQ(net->Count("load:interstitial"), 1);
    net->Loaded(AdFormat::Rewarded);
    net->Loaded(AdFormat::Interstitial);
    ads.LoadRewardedAd(); // one is ready
    ads.LoadInterstitial();
    EXPECT_EQ(net->Count("load:rewarded"), 1);
    EXPECT_EQ(net->Count("load:interstitial"), 1);
    // an interstitial that was too soon starts no load: it is still loaded
    ads.lastAdTime = engine::WallClock::Now();
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "0", nullptr);
    EXPECT_EQ(net->Count("load:interstitial"), 1);
    // showing uses it up and the next one is asked for when it closes
    Wait(100);
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "0", nullptr);
    EXPECT_EQ(net->Count("load:interstitial"), 1);
    net->Hidden(AdFormat::Interstitial);
    EXPECT_EQ(net->Count("load:interstitial"), 2);
    // a load asked for while a retry waits goes at once, and the retry is dropped
    net->LoadFailed(AdFormat::Interstitial);
    ads.LoadInterstitial();
    EXPECT_EQ(net->Count("load:interstitial"), 3);
    net->Loaded(AdFormat::Interstitial);
    // Three seconds outlast the 2 s delay of a first retry, so a retry still pending would raise
    // the count from 3 to 4.
    FrameLoop::StepSeconds(3);
    EXPECT_EQ(net->Count("load:interstitial"), 3);
}

TEST_F(AdMgrLoadTest, AStrayEventOfNoRequestChangesNothing) {
    AdMgr& ads = StartApp();
    std::vector<CallbackResult> results;
    // The ready flag is set directly, without a loaded event, so that the ad can be played at
    // once.
    net->interstitialReady = true;
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "3", Into(results));
    net->Hidden(AdFormat::Interstitial);
    // late and doubled events of the finished ad reach no one
    net->Hidden(AdFormat::Interstitial);
    net->DisplayFailed(AdFormat::Interstitial);
    net->Reward();
    // Comparing the whole list proves that the callback ran once: the second close, the display
    // failure and the reward added nothing.
    EXPECT_EQ(results, std::vector{CallbackResult::SUCCESS});
    EXPECT_TRUE(CountLogged(engine::LogType::Warning, "a reward with no request"));
}

TEST_F(AdMgrLoadTest, ASecondAdManagerStaysIdle) {
    AdMgr& first = StartApp();
    auto* second = engine::GameObject::Create("Other")->AddComponent<AdMgr>();
    // The frame gives the second manager its chance to start; one initialize call and the
    // unchanged listener show that it did not take over.
    FrameLoop::StepFrames(1);
    EXPECT_EQ(AdMgr::Instance(), &first);
    EXPECT_EQ(net->Count("initialize"), 1);
    EXPECT_EQ(net->listener, &first);
    // Removing the idle manager must not clear the instance, which still belongs to the first.
    engine::Destroy(&second->gameObject());
    FrameLoop::StepFrames(1);
    EXPECT_EQ(AdMgr::Instance(), &first);
}

} // namespace
