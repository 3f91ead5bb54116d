/*
 * Drives the simulated ad network through loading, showing, closing and banners by stepping the
 * frame loop instead of waiting. Answers come back two ways: listener events arrive on a later
 * frame and are kept in Heard, while opening, closing and banner changes reach Screen inside the
 * call itself. A test therefore steps at least one frame before it reads an event. Make wires both
 * recorders to each network.
 */
#include "platform/ads/DesktopAdNetwork.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "support/EngineTest.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace platform;
using engine::FrameLoop;

namespace {

// Writes down every event, with the network clock's frame it came in.
struct Heard : AdNetworkListener {
    // Kept in arrival order as short strings, so a test can compare a whole sequence at once.
    // Failures carry their code, as in load-failed:interstitial:204; unit ids are left out.
    std::vector<std::string> events;
    void OnSdkInitialized() override { events.push_back("initialized"); }
    void OnAdLoaded(AdFormat f, const std::string&) override {
        events.push_back(std::string("loaded:") + AdFormatName(f));
    }
    void OnAdLoadFailed(AdFormat f, const std::string&, const AdError& e) override {
        events.push_back(std::string("load-failed:") + AdFormatName(f) + ":" +
                         std::to_string(e.code));
    }
    void OnAdDisplayed(AdFormat f, const std::string&) override {
        events.push_back(std::string("displayed:") + AdFormatName(f));
    }
    void OnAdDisplayFailed(AdFormat f, const std::string&, const AdError& e) override {
        events.push_back(std::string("display-failed:") + AdFormatName(f) + ":" +
                         std::to_string(e.code));
    }
    void OnAdHidden(AdFormat f, const std::string&) override {
        events.push_back(std::string("hidden:") + AdFormatName(f));
    }
    void OnAdClicked(AdFormat f, const std::string&) override {
        events.push_back(std::string("clicked:") + AdFormatName(f));
    }
    void OnRewardReceived(const std::string&, const AdReward&) override {
        events.push_back("reward");
    }
    void OnRevenuePaid(AdFormat f, const std::string&, const AdRevenue&) override {
        events.push_back(std::string("revenue:") + AdFormatName(f));
    }
};

// What the game would draw.
struct Screen : HouseAdPresenter {
    std::vector<std::string> calls;
    void OpenFullScreen(AdFormat f, int creative) override {
        calls.push_back(std::string("open:") + AdFormatName(f) + ":" + std::to_string(creative));
    }
    void SetCountdown(int s) override { calls.push_back("countdown:" + std::to_string(s)); }
    void CloseFullScreen() override { calls.push_back("close"); }
    void SetBannerShown(bool shown, engine::Color) override {
        calls.push_back(shown ? "banner:on" : "banner:off");
    }
};

// One id serves every format here, because readiness is kept per format and unit together.
const std::string kUnit = "0123456789abcdef";

class DesktopAdNetworkTest : public testing_support::EngineTest {
protected:
    // Bad settings text fails the test with the parser's sentence, then falls back to the defaults
    // so that no empty optional is read. The presenter's first banner call is checked and cleared,
    // so a test sees just the calls it caused. Heard is not cleared.
    std::unique_ptr<DesktopAdNetwork> Make(const std::string& text) {
        std::string error;
        auto settings = ParseDesktopAdSettings(text, error);
        EXPECT_TRUE(settings) << error;
        auto n = std::make_unique<DesktopAdNetwork>(settings.value_or(DesktopAdSettings{}));
        n->SetListener(&heard);
        n->SetPresenter(&screen); // told at once: no banner
        EXPECT_EQ(screen.calls.back(), "banner:off");
        screen.calls.clear();
        return n;
    }
    // The network gets the addresses of these two. As fixture members they outlive a network held
    // in a test body.
    Heard heard;
    Screen screen;
};

TEST_F(DesktopAdNetworkTest, AnAdArrivesAfterTheLatencyNeverInsideTheCall) {
    auto net = Make("latency=1.5");
    net->SetSdkKey("key");
    net->Initialize();
    EXPECT_TRUE(heard.events.empty());
    FrameLoop::StepFrames(1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"initialized"}));
    EXPECT_TRUE(net->IsInitialized());

    // a load: nothing at once, nothing at 1.4 s, loaded by 1.5 s
    heard.events.clear();
    net->LoadAd(AdFormat::Rewarded, kUnit);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(net->IsAdReady(AdFormat::Rewarded, kUnit));
    FrameLoop::StepSeconds(1.4);
    EXPECT_TRUE(heard.events.empty());
    // 1.4 + 0.12 = 1.52 s, just past the latency of 1.5 s.
    FrameLoop::StepSeconds(0.12);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded:rewarded"}));
    EXPECT_TRUE(net->IsAdReady(AdFormat::Rewarded, kUnit));
    // ready for its own unit only, and a second load of a loaded unit changes nothing
    EXPECT_FALSE(net->IsAdReady(AdFormat::Rewarded, "ffffffffffffffff"));
    EXPECT_FALSE(net->IsAdReady(AdFormat::Interstitial, kUnit));
    net->LoadAd(AdFormat::Rewarded, kUnit);
    // Longer than the latency, so a second load under way would have reported by now.
    FrameLoop::StepSeconds(2);
    EXPECT_EQ(heard.events.size(), 1u);
}

TEST_F(DesktopAdNetworkTest, EmptyFailingAndOfflineNetworksAnswerLoadsWithTheirError) {
    struct Case {
        const char* settings;
        bool online;
        std::string event;
    };
    // An empty and a failing network give the same 204; being offline has its own code and is the
    // one case that reports no connection.
    const Case cases[] = {
        {"fill=0,latency=0.5", true, "load-failed:interstitial:204"},
        {"fail=1,latency=0.5", true, "load-failed:interstitial:204"},
        {"offline=1,latency=0.5", false, "load-failed:interstitial:-1009"},
        {"fill=1,latency=0.5", true, "loaded:interstitial"},
    };
    for (const Case& c : cases) {
        // The rows share one recorder, so events of the row before must go first.
        heard.events.clear();
        auto net = Make(c.settings);
        EXPECT_EQ(net->HasNetworkConnection(), c.online) << c.settings;
        // Loads are answered even though Initialize was not called.
        net->LoadAd(AdFormat::Interstitial, kUnit);
        FrameLoop::StepSeconds(0.6);
        EXPECT_EQ(heard.events, (std::vector<std::string>{c.event})) << c.settings;
    }
}

TEST_F(DesktopAdNetworkTest, TheFillRateIsTheShareOfLoadsThatFill) {
    // A fixed seed makes the draws, and so the count below, repeat from run to run.
    engine::Random::InitState(11);
    auto net = Make("fill=0.25,latency=0");
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        net->LoadAd(AdFormat::Interstitial, kUnit);
        FrameLoop::StepFrames(1);
        if (net->IsAdReady(AdFormat::Interstitial, kUnit)) {
            ++filled;
            // The ad has to be used up: a unit that stays loaded ignores further loads and would
            // be counted again on every later pass.
            net->ShowAd(AdFormat::Interstitial, kUnit);
            net->PressBack(); // not closable yet: stays
            // An interstitial can be closed after 2 s, so 2.1 s is enough for the tap to work and
            // the next pass to start with nothing showing.
            FrameLoop::StepSeconds(2.1);
            net->TapClose();
            FrameLoop::StepFrames(1);
        }
    }
    // 400 loads at 0.25 should fill about 100 times. The standard deviation is about 8.7, so the
    // band of 30 either way is roughly 3.5 of them.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(DesktopAdNetworkTest, ARewardedAdCountsDownThenRewardsAndCanBeClosed) {
    auto net = Make("latency=0,countdown=3");
    net->LoadAd(AdFormat::Rewarded, kUnit);
    FrameLoop::StepFrames(1);
    heard.events.clear();

    // shown: the game's screen opens with 3 s to go
    net->ShowAd(AdFormat::Rewarded, kUnit);
    EXPECT_TRUE(net->IsShowing());
    EXPECT_FALSE(net->IsAdReady(AdFormat::Rewarded, kUnit)); // used up
    // The screen is told before any frame runs, while the displayed and revenue events need the
    // next one.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"open:rewarded:0", "countdown:3"}));
    FrameLoop::StepFrames(1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"displayed:rewarded", "revenue:rewarded"}));

    // a tap on the ad is a click; a tap on close before the end does nothing
    net->TapAd();
    net->TapClose();
    // About half of the 3 s countdown, so the close tap above came too early and must not be
    // remembered for later.
    FrameLoop::StepSeconds(1.5);
    EXPECT_TRUE(net->IsShowing());
    EXPECT_EQ(heard.events.back(), "clicked:rewarded");

    // the countdown ends: the reward comes and the close button shows
    FrameLoop::StepSeconds(1.6);
    EXPECT_EQ(heard.events.back(), "reward");
    EXPECT_TRUE(net->CanClose());
    // One call for each whole second, not one for each frame.
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"open:rewarded:0", "countdown:3", "countdown:2",
                                        "countdown:1", "countdown:0"}));
    net->TapClose();
    EXPECT_FALSE(net->IsShowing());
    EXPECT_EQ(screen.calls.back(), "close");
    FrameLoop::StepFrames(1);
    EXPECT_EQ(heard.events.back(), "hidden:rewarded");
    // Closing after the countdown must not pay the reward again.
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "reward"), 1);
}

TEST_F(DesktopAdNetworkTest, BackClosesARewardedAdEarlyWithoutTheReward) {
    auto net = Make("latency=0,countdown=5");
    net->LoadAd(AdFormat::Rewarded, kUnit);
    FrameLoop::StepFrames(1);
    net->ShowAd(AdFormat::Rewarded, kUnit);
    FrameLoop::StepSeconds(2);
    net->PressBack();
    // 2 + 5 = 7 s is well past the 5 s countdown, so a timer still running after the close would
    // have paid the reward by now.
    FrameLoop::StepSeconds(5);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded:rewarded", "displayed:rewarded",
                                                      "revenue:rewarded", "hidden:rewarded"}));
}

TEST_F(DesktopAdNetworkTest, AnInterstitialClosesAfterItsShortCountdownWithNoReward) {
    auto net = Make("latency=0,countdown=5");
    net->LoadAd(AdFormat::Interstitial, kUnit);
    FrameLoop::StepFrames(1);
    net->ShowAd(AdFormat::Interstitial, kUnit);
    // The interstitial starts at 2 although the setting says 5.
    EXPECT_EQ(screen.calls.back(), "countdown:2");
    FrameLoop::StepSeconds(1);
    net->TapClose();  // too early
    net->PressBack(); // too early, and an interstitial cannot be skipped
    EXPECT_TRUE(net->IsShowing());
    // 1 + 1.1 = 2.1 s, just past its countdown.
    FrameLoop::StepSeconds(1.1);
    net->TapClose();
    FrameLoop::StepFrames(1);
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"loaded:interstitial", "displayed:interstitial",
                                        "revenue:interstitial", "hidden:interstitial"}));
}

TEST_F(DesktopAdNetworkTest, ShowingWithoutAnAdOrOverAnotherFailsToDisplay) {
    auto net = Make("latency=0");
    net->ShowAd(AdFormat::Rewarded, kUnit);
    FrameLoop::StepFrames(1);
    // -24 answers a show with nothing loaded; -23 below answers a show while another ad is open.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"display-failed:rewarded:-24"}));
    net->LoadAd(AdFormat::Rewarded, kUnit);
    net->LoadAd(AdFormat::Interstitial, kUnit);
    FrameLoop::StepFrames(1);
    // Both ads are loaded at this point, so the second show can fail only because the first is on
    // screen.
    net->ShowAd(AdFormat::Rewarded, kUnit);
    net->ShowAd(AdFormat::Interstitial, kUnit);
    FrameLoop::StepFrames(1);
    EXPECT_EQ(heard.events.back(), "display-failed:interstitial:-23");
    // the interstitial that could not show is still loaded
    EXPECT_TRUE(net->IsAdReady(AdFormat::Interstitial, kUnit));
    EXPECT_EQ(net->ShowingFormat(), AdFormat::Rewarded);
}

TEST_F(DesktopAdNetworkTest, TheBannerIsAStripTheScreenIsToldAbout) {
    auto net = Make("");
    net->CreateBanner(kUnit, BannerPosition::TopCenter);
    net->SetBannerBackgroundColor(kUnit, engine::Color::Clear());
    net->ShowBanner(kUnit);
    // Showing a banner that is already up sends the screen no second call, and neither does
    // setting its colour.
    net->ShowBanner(kUnit);
    EXPECT_TRUE(net->IsBannerShown());
    net->HideBanner(kUnit);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"banner:on", "banner:off"}));
    // a network with nothing to give shows no banner
    auto empty = Make("fail=1");
    empty->CreateBanner(kUnit, BannerPosition::TopCenter);
    empty->ShowBanner(kUnit);
    EXPECT_FALSE(empty->IsBannerShown());
}

TEST_F(DesktopAdNetworkTest, ItsLogNamesWhatHappenedButNotTheKey) {
    auto net = Make("latency=0");
    net->SetSdkKey("placeholder-sdk-key-that-must-not-be-written");
    net->Initialize();
    net->LoadAd(AdFormat::Rewarded, kUnit);
    // Enough frames for both the initialization and the load without latency to be reported.
    FrameLoop::StepFrames(2);
    // The network is still alive here, so its lines must already be in the file and not wait for
    // its destruction.
    std::ifstream in(dataDir / "ads.jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(all.find("\"call\":\"loaded\""), std::string::npos) << all;
    EXPECT_NE(all.find("\"hasSdkKey\":true"), std::string::npos) << all;
    // Looks for the start of the key, so a shortened key would be found too.
    EXPECT_EQ(all.find("placeholder-sdk-key"), std::string::npos);
}

} // namespace
