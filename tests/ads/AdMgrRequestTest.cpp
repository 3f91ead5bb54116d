/*
 * Exercises AdMgr's answers to ad requests against the fixture's fake network, recorded popups and
 * recorded attribution events. A test starts the app, sets what the network has ready, calls
 * PlayAd and then plays the network's part by hand through net, so an ad event arrives exactly
 * where the test sends it. Into collects the results in vectors, which lets a comparison catch a
 * missing or repeated callback as well as a wrong one. Wait jumps the wall clock, by which pacing
 * and absences are measured, while the loading cover's limit is run down by stepping the frame
 * loop.
 */
#include "AdTestFixture.h"

using platform::AdFormat;
using R = CallbackResult;

namespace {

using AdMgrRequestTest = AdTest;

// What the network does after the request, step by step.
enum class Then {
    Reward, // the rewarded ad was watched to its end
    Hidden, // the ad was closed
    // the show call was made but the ad did not come up; like Hidden, it is sent for the format
    // that fits the case's category
    DisplayFailed,
    Loaded,       // the awaited rewarded ad came in
    LoadFailed,   // the awaited rewarded ad failed to load
    CoverTimeout, // 10 s pass
};

// One request, the state it meets and what must come of it. The table uses designated
// initialisers, which C++ accepts only in declaration order, so a field moved here has to move in
// each entry too.
struct Case {
    const char* what;
    AdCategory category;
    AdType type;
    bool loaded; // an ad of the category's kind is ready
    bool noAds;
    double sinceLastAd; // seconds since the last full-screen ad started; < 0: none yet
    bool online;
    std::vector<Then> then;
    // expected
    const char* shown; // the network call that put an ad up, or ""
    // the full list of callbacks in order, so {SUCCESS} also rules out a second call
    std::vector<R> results;
    // whether the player is told of the failure; expected just where a rewarded ad could not be
    // obtained, not when an interstitial is missing or a show fails
    bool toast;
};

// The entries pin the rules by pairs that differ in one thing: an interstitial 50 s after the last
// ad fails and one at 100 s shows, while a rewarded ad shows even after 10 s. With no-ads both
// kinds succeed with no show call although an ad is loaded. The banner entry succeeds without
// putting up a full-screen ad.
const Case kCases[] = {
    {.what = "a loaded rewarded ad watched to its end",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::Reward, Then::Hidden},
     .shown = "show:rewarded",
     .results = {R::SUCCESS},
     .toast = false},
    {.what = "a loaded rewarded ad closed before its reward",
     .category = AdCategory::RV,
     .type = AdType::add_stuio_item,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::Hidden},
     .shown = "show:rewarded",
     .results = {R::FAIL},
     .toast = false},
    {.what = "a rewarded ad that fails to display",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::DisplayFailed},
     .shown = "show:rewarded",
     .results = {R::FAIL},
     .toast = false},
    {.what = "rewarded ads are not paced: 10 s after an interstitial",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = 10,
     .online = true,
     .then = {Then::Reward, Then::Hidden},
     .shown = "show:rewarded",
     .results = {R::SUCCESS},
     .toast = false},
    {.what = "a rewarded ad awaited under the cover, then watched",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = false,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::Loaded, Then::Reward, Then::Hidden},
     .shown = "show:rewarded",
     .results = {R::SUCCESS},
     .toast = false},
    {.what = "the awaited rewarded ad fails to load",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = false,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::LoadFailed},
     .shown = "",
     .results = {R::FAIL},
     .toast = true},
    {.what = "the awaited rewarded ad takes too long",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = false,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::CoverTimeout, Then::Loaded},
     .shown = "",
     .results = {R::FAIL},
     .toast = true},
    {.what = "no rewarded ad and no network",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = false,
     .noAds = false,
     .sinceLastAd = -1,
     .online = false,
     .then = {},
     .shown = "",
     .results = {R::FAIL},
     .toast = true},
    {.what = "no-ads: an unlock succeeds without an ad",
     .category = AdCategory::RV,
     .type = AdType::add_custom_item,
     .loaded = true,
     .noAds = true,
     .sinceLastAd = -1,
     .online = true,
     .then = {},
     .shown = "",
     .results = {R::SUCCESS},
     .toast = false},
    {.what = "a loaded interstitial, none before",
     .category = AdCategory::IS,
     .type = AdType::save_custom,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::Hidden},
     .shown = "show:interstitial",
     .results = {R::SUCCESS},
     .toast = false},
    {.what = "an interstitial 50 s after the last full-screen ad",
     .category = AdCategory::IS,
     .type = AdType::save_custom,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = 50,
     .online = true,
     .then = {},
     .shown = "",
     .results = {R::FAIL},
     .toast = false},
    {.what = "an interstitial 100 s after the last full-screen ad",
     .category = AdCategory::IS,
     .type = AdType::save_custom,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = 100,
     .online = true,
     .then = {Then::Hidden},
     .shown = "show:interstitial",
     .results = {R::SUCCESS},
     .toast = false},
    {.what = "no interstitial loaded",
     .category = AdCategory::IS,
     .type = AdType::save_custom,
     .loaded = false,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {},
     .shown = "",
     .results = {R::FAIL},
     .toast = false},
    {.what = "an interstitial that fails to display",
     .category = AdCategory::IS,
     .type = AdType::save_custom,
     .loaded = true,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {Then::DisplayFailed},
     .shown = "show:interstitial",
     .results = {R::FAIL},
     .toast = false},
    {.what = "no-ads: an interstitial request succeeds at once",
     .category = AdCategory::IS,
     .type = AdType::save_custom,
     .loaded = true,
     .noAds = true,
     .sinceLastAd = -1,
     .online = true,
     .then = {},
     .shown = "",
     .results = {R::SUCCESS},
     .toast = false},
    {.what = "a banner request",
     .category = AdCategory::BN,
     .type = AdType::save_custom,
     .loaded = false,
     .noAds = false,
     .sinceLastAd = -1,
     .online = true,
     .then = {},
     .shown = "",
     .results = {R::SUCCESS},
     .toast = false},
};

// Runs the whole table in one test: it sets the state, makes the request, plays the case's steps
// and then compares every outcome, including those that should not have happened. The checks after
// the steps are EXPECTs, so a failing case does not stop the ones after it.
TEST_F(AdMgrRequestTest, EachRequestShowsWhatTheRulesAllowAndHearsOneResult) {
    bool first = true;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The test framework has already run SetUp for the first case and will run TearDown after
        // the last, so only the changes between cases are made by hand. SetUp replaces net, popups
        // and attribution; a pointer or AdMgr reference kept from the previous case would dangle.
        if (!first) { // a fresh app for each case
            TearDown();
            SetUp();
        }
        first = false;
        AdMgr& ads = StartApp(c.noAds);
        // The network's state is set after StartApp, whose frame has already let the manager
        // start, and before PlayAd, which decides by it.
        net->initialized = true;
        net->online = c.online;
        // Only the format the case asks for is made ready: a loaded interstitial case leaves
        // rewardedReady false, and the banner case leaves both false.
        net->rewardedReady = c.loaded && c.category == AdCategory::RV;
        net->interstitialReady = c.loaded && c.category == AdCategory::IS;
        // A negative value leaves lastAdTime as the manager started with it, which stands for no
        // ad yet. With 50 it is set to 50 s before the fixed clock time.
        if (c.sinceLastAd >= 0)
            ads.lastAdTime = engine::WallClock::Now().AddSeconds(-c.sinceLastAd);
        // Drops the calls made during start-up, so that the counts below belong to this request.
        net->calls.clear();
        std::vector<R> results;
        bool rewardStored = false;
        // Into holds a reference to results, and the last argument one to rewardStored, so both
        // must outlive the request. The storing callback is passed for interstitials too, where it
        // must stay unused.
        ads.PlayAd(c.category, c.type, "hair_07", Into(results), [&] { rewardStored = true; });

        for (Then step : c.then) {
            switch (step) {
            case Then::Reward:
                net->Reward();
                break;
            case Then::Hidden:
                net->Hidden(c.category == AdCategory::RV ? AdFormat::Rewarded
                                                         : AdFormat::Interstitial);
                break;
            case Then::DisplayFailed:
                net->DisplayFailed(c.category == AdCategory::RV ? AdFormat::Rewarded
                                                                : AdFormat::Interstitial);
                break;
            case Then::Loaded:
                net->Loaded(AdFormat::Rewarded);
                break;
            case Then::LoadFailed:
                net->LoadFailed(AdFormat::Rewarded);
                break;
            case Then::CoverTimeout:
                // The cover must still be up and the caller unanswered before the time runs out;
                // 10.05 s then steps just past the ten-second limit. The case goes on with Loaded,
                // and that late ad must not be shown.
                EXPECT_TRUE(popups->cover);
                EXPECT_TRUE(results.empty());
                engine::FrameLoop::StepSeconds(10.05);
                break;
            }
        }
        // time passes: nothing more arrives
        engine::FrameLoop::StepFrames(2);

        // Compares length as well as content: a result given on the reward and again on the close
        // would read {SUCCESS, SUCCESS} and fail.
        EXPECT_EQ(results, c.results);
        int shows = net->Count("show:rewarded") + net->Count("show:interstitial");
        // An empty string starts with its terminating zero, so this asks whether a show is
        // expected. The two counts together demand one show of the right kind and none of the
        // other.
        if (*c.shown) {
            EXPECT_EQ(net->Count(c.shown), 1);
            EXPECT_EQ(shows, 1);
        } else {
            EXPECT_EQ(shows, 0);
        }
        // However the request ended, the cover must be down; one left up would go on covering the
        // screen.
        EXPECT_FALSE(popups->cover);
        EXPECT_EQ(!popups->toasts.empty(), c.toast);
        if (c.toast) {
            EXPECT_EQ(popups->toasts.back(), "Please check your internet connection.");
        }
        // A reward is stored exactly when an unlock succeeds. The no-ads unlock counts, as RV with
        // {SUCCESS} gives true without an ad; a successful interstitial gives false.
        EXPECT_EQ(rewardStored,
                  c.category == AdCategory::RV && c.results == std::vector{R::SUCCESS});
        // Both flags must be clear after each outcome, failures included, because a manager that
        // stays busy refuses the requests that follow.
        EXPECT_FALSE(ads.IsBusy());
        EXPECT_FALSE(ads.waitingLoadingRVAd);
    }
}

// Follows one rewarded view through its two attribution events and records storing and callback in
// one list, so their order can be compared. The caller may rely on the item being owned when it
// hears SUCCESS.
TEST_F(AdMgrRequestTest, ARewardedViewIsReportedAndTheRewardStoredBeforeTheCallback) {
    AdMgr& ads = StartApp();
    // Answers the load that the manager set off at start, so PlayAd finds an ad and shows it
    // without the cover.
    net->Loaded(AdFormat::Rewarded);
    std::vector<std::string> order;
    ads.PlayAd(
        AdCategory::RV, AdType::add_stuio_item, "sticker_bear_a",
        [&](R r) { order.push_back(std::string("callback:") + CallbackResultName(r)); },
        [&] { order.push_back("stored"); });
    // the show event leaves the target item empty
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].token, "af_reward_ad_show");
    EXPECT_EQ(attribution->events[0].values,
              (std::map<std::string, std::string>{{"af_ad_target_item", ""},
                                                  {"af_ad_category", "RV"},
                                                  {"af_ad_type", "add_stuio_item"}}));
    // With the rewarded ad just shown, an interstitial is not allowed.
    EXPECT_FALSE(ads.CheckAbleToPlayIS());
    // the reward: stored, then the caller, then the complete event naming the item
    net->Reward();
    // The close comes after the reward has settled the request, so the list must still hold just
    // two entries.
    net->Hidden(AdFormat::Rewarded);
    EXPECT_EQ(order, (std::vector<std::string>{"stored", "callback:SUCCESS"}));
    // An ASSERT, since the lines below index the second event and would read past the end if it
    // were absent.
    ASSERT_EQ(attribution->events.size(), 2u);
    EXPECT_EQ(attribution->events[1].token, "af_reward_ad_complete");
    EXPECT_EQ(attribution->events[1].values.at("af_ad_target_item"), "sticker_bear_a");
    EXPECT_EQ(attribution->events[1].values.at("af_ad_type"), "add_stuio_item");
    // the next rewarded ad is asked for once, though reward and close both end the ad
    EXPECT_EQ(net->Count("load:rewarded"), 2);
}

// Only one request is served at a time. A newcomer hears FAIL inside its own PlayAd call and must
// leave the served request's callback and item untouched.
TEST_F(AdMgrRequestTest, ANewcomerWhileAnAdIsServedIsRefusedAndTheServedOneIsKept) {
    AdMgr& ads = StartApp();
    net->rewardedReady = true;
    net->interstitialReady = true;
    std::vector<R> first, second, save;
    // the player unlocks an item: the rewarded ad is on screen
    ads.PlayAd(AdCategory::RV, AdType::add_custom_item, "top_03", Into(first));
    EXPECT_TRUE(ads.IsBusy());
    // the return-to-app interstitial is skipped, another unlock and a save are refused at once
    user->OnApplicationFocus(false);
    // Sixty seconds away is well past the 30 s from which a return asks for an interstitial, and
    // one is ready, yet none may cover the rewarded ad.
    Wait(60);
    user->OnApplicationFocus(true);
    ads.PlayAd(AdCategory::RV, AdType::add_custom_item, "top_04", Into(second));
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "2", Into(save));
    EXPECT_EQ(second, std::vector{R::FAIL});
    EXPECT_EQ(save, std::vector{R::FAIL});
    EXPECT_EQ(net->Count("show:interstitial"), 0);
    // logInfo names the item in the complete event. Had the refused "top_04" or "2" overwritten
    // it, the reward would be reported for the wrong item.
    EXPECT_EQ(ads.logInfo, "top_03");
    // the watched ad still pays out to the first request
    net->Reward();
    net->Hidden(AdFormat::Rewarded);
    EXPECT_EQ(first, std::vector{R::SUCCESS});
    EXPECT_EQ(attribution->events.back().values.at("af_ad_target_item"), "top_03");
    EXPECT_FALSE(ads.IsBusy());
}

// The same rule while no ad is up yet: a request waiting under the cover already counts as being
// served.
TEST_F(AdMgrRequestTest, ANewcomerUnderTheLoadingCoverIsRefusedAndTheWaitingOneIsKept) {
    AdMgr& ads = StartApp();
    // Forgets the start-up load, so a count of 0 below means PlayAd joined the running load and
    // started no other.
    net->calls.clear();
    std::vector<R> first, save;
    ads.PlayAd(AdCategory::RV, AdType::add_custom_item, "hair_02", Into(first));
    EXPECT_TRUE(ads.waitingLoadingRVAd);
    EXPECT_EQ(popups->calls, (std::vector<std::string>{"cover:Loading the ad…"}));
    // the load set off at start is still running: no second load
    EXPECT_EQ(net->Count("load:rewarded"), 0);
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "0", Into(save));
    EXPECT_EQ(save, std::vector{R::FAIL});
    // the ad comes in: the cover closes and the waiting request's ad shows
    net->Loaded(AdFormat::Rewarded);
    // No frame is stepped after Loaded: the cover closes and the ad is shown within that call.
    EXPECT_FALSE(popups->cover);
    EXPECT_EQ(net->Count("show:rewarded"), 1);
    net->Reward();
    net->Hidden(AdFormat::Rewarded);
    EXPECT_EQ(first, std::vector{R::SUCCESS});
}

// Covers an answer that arrives before the load call has returned. The request must already count
// as waiting by then, or the fill would find nobody to show the ad to.
TEST_F(AdMgrRequestTest, AnAnswerInsideTheLoadCallIsHandled) {
    AdMgr& ads = StartApp();
    // the start-up load failed; its retry is pending when the player asks
    net->LoadFailed(AdFormat::Rewarded);
    net->loadAnswers[0] = {platform::FakeAdNetwork::Answer::Fill};
    std::vector<R> results;
    ads.PlayAd(AdCategory::RV, AdType::add_custom_item, "eye_01", Into(results));
    // the request loaded at once (no wait for the retry) and the answer showed the ad
    EXPECT_EQ(net->Count("show:rewarded"), 1);
    EXPECT_FALSE(popups->cover);
    // Closed without a Reward, so the request ends in FAIL although its ad was shown.
    net->Hidden(AdFormat::Rewarded);
    EXPECT_EQ(results, std::vector{R::FAIL});
}

// Both kinds of full-screen ad start the 100 s pause, but only interstitials are held back by it.
// On the test's clock the requests come at 99, 100 and 150 s and end in FAIL, SUCCESS and FAIL;
// the last is only 50 s after the interstitial shown at 100.
TEST_F(AdMgrRequestTest, AfterARewardedAdAnInterstitialWaits100Seconds) {
    AdMgr& ads = StartApp();
    net->rewardedReady = true;
    // No callback is given: the view has to run to its end without a listener.
    ads.PlayAd(AdCategory::RV, AdType::add_custom_item, "a", nullptr);
    net->Reward();
    net->Hidden(AdFormat::Rewarded);
    net->interstitialReady = true;
    std::vector<R> results;
    Wait(99);
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "1", Into(results));
    EXPECT_EQ(results, std::vector{R::FAIL});
    Wait(1);
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "1", Into(results));
    EXPECT_EQ(net->Count("show:interstitial"), 1);
    // two interstitial requests 50 s apart: at most one ad
    net->Hidden(AdFormat::Interstitial);
    // Made ready again, so that the refusal below comes from the pause and not from a missing ad.
    net->interstitialReady = true;
    Wait(50);
    ads.PlayAd(AdCategory::IS, AdType::save_custom, "1", Into(results));
    EXPECT_EQ(net->Count("show:interstitial"), 1);
    EXPECT_EQ(results, (std::vector{R::FAIL, R::SUCCESS, R::FAIL}));
}

// A return to the app asks for an interstitial by itself once the absence has lasted 30 s: 29 s
// shows none, 30 s does. The request then meets the usual rules, so it still needs a loaded ad and
// the 100 s pause.
TEST_F(AdMgrRequestTest, ReturningAfterALongAbsenceAsksForAnInterstitial) {
    struct AbsenceCase {
        double away;
        bool loaded;
        // counted at the moment of return, not of leaving
        double sinceLastAd; // < 0: none
        bool shows;
    };
    const AbsenceCase cases[] = {
        {20, true, -1, false},  {29, true, -1, false}, {30, true, -1, true},  {40, true, -1, true},
        {40, false, -1, false}, {40, true, 60, false}, {40, true, 100, true},
    };
    bool first = true;
    for (const AbsenceCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "away " << c.away << " s, since last ad " << c.sinceLastAd);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        AdMgr& ads = StartApp();
        net->interstitialReady = c.loaded;
        // The absence is added back because the clock will move on by it. For 40 s away and 60 s
        // since the ad, lastAdTime is set 20 s back; after the wait it lies 60 s back, which is
        // too soon.
        if (c.sinceLastAd >= 0)
            ads.lastAdTime = engine::WallClock::Now().AddSeconds(-c.sinceLastAd + c.away);
        user->OnApplicationFocus(false);
        Wait(c.away);
        user->OnApplicationFocus(true);
        EXPECT_EQ(net->Count("show:interstitial"), c.shows ? 1 : 0);
        // Closing the ad ends the request, which must free the manager although no caller asked
        // for it.
        if (c.shows) {
            net->Hidden(AdFormat::Interstitial);
            EXPECT_FALSE(ads.IsBusy());
        }
    }
}

} // namespace
