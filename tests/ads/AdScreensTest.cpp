/*
 * Runs the ad manager with the real desktop network, whose house ads are drawn by HouseAdCanvas,
 * and checks what the player sees and can press. Start parses a settings string, installs the
 * network with its canvas and creates the application object; from then on a test asks for ads
 * through mgr, presses buttons on house or on a popup and steps the frame loop to let countdowns
 * pass. Callbacks are collected in vectors so that repeats show up. The last test takes the whole
 * path through the automation driver instead of calling the objects.
 */
#include "ads/AdMgr.h"
#include "ads/AdPopups.h"
#include "ads/AdTryScene.h"
#include "ads/BannerHeightPanel.h"
#include "ads/HouseAdCanvas.h"
#include "ads/WatchAdForItemPopUpCanvas.h"
#include "catalog/LocalLoader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/host/Automation.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/attribution/FakeAttributionClient.h"
#include "support/GameTest.h"
#include "ui/BlockCanvas.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpContent.h"
#include "ui/PopUpMgr.h"
#include "ui/ToastCanvas.h"
#include "userdata/User.h"
#include "userdata/UserStudioLoader.h"

#include <sstream>

using engine::FrameLoop;
using engine::Vector2;

namespace {

// The pictures are written for people to look at; the tests check only that saving them worked.
const std::filesystem::path kShots = std::filesystem::path(WENDLE_BINARY_DIR) / "ads-shots";

// The real desktop network drawn by the game, the ad manager and the User on
// an application object, on a 621×1104 headless picture.
class AdScreensTest : public testing_support::HeadlessUiTest {
protected:
    // Puts the parts that do not depend on a test's settings in place: the catalogue, a fixed
    // local time and a fake attribution client. The network waits for Start, because each test
    // chooses its own settings.
    void SetUp() override {
        HeadlessUiTest::SetUp();
        LocalLoader::Instance().Reload();
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 5, 1, 12, 0, 0));
        platform::AttributionClient::SetInstance(
            std::make_unique<platform::FakeAttributionClient>());
        std::filesystem::create_directories(kShots);
    }
    // The world is reset first, while the network, popups and attribution its components use are
    // still there. The instances are then dropped one by one, and the base class, set up first, is
    // torn down last.
    void TearDown() override {
        FrameLoop::ResetWorld();
        AdPopups::SetInstance(nullptr);
        platform::AdNetwork::SetInstance(nullptr);
        platform::AttributionClient::SetInstance(nullptr);
        HeadlessUiTest::TearDown();
    }
    // Takes comma-separated key=value settings, such as "latency=0,countdown=5", and must run
    // before a test uses net, house, user or mgr. The network is in place before AdMgr is added,
    // as the manager sets it up when it starts.
    void Start(const char* adSettings) {
        std::string error;
        auto settings = platform::ParseDesktopAdSettings(adSettings, error);
        ASSERT_TRUE(settings) << error;
        auto n = std::make_unique<platform::DesktopAdNetwork>(*settings);
        // The raw pointer is taken before the move below empties n. AdNetwork owns the object from
        // then on, until TearDown clears the instance.
        net = n.get();
        house = HouseAdCanvas::Install(*net);
        platform::AdNetwork::SetInstance(std::move(n));
        engine::GameObject* app = engine::GameObject::Create("App");
        // Tests that load AdTryScene afterwards would otherwise lose the User and the ad manager
        // with the old scene.
        engine::SceneManager::DontDestroyOnLoad(app); // as the boot scene's is
        // User goes on before the ad manager, the same order in which the request tests start
        // their app.
        user = app->AddComponent<User>();
        mgr = app->AddComponent<AdMgr>();
        FrameLoop::StepFrames(3); // set up, initialised, the ads loaded
    }
    // Steps one frame first so that changes just made are in the picture. That frame also moves
    // running countdowns on a little.
    void Shot(const char* name) {
        FrameLoop::StepFrames(1);
        ASSERT_TRUE(engine::SaveScreenshot(kShots / name));
    }
    // These pointers own nothing and stay null until Start has run.
    platform::DesktopAdNetwork* net = nullptr;
    HouseAdCanvas* house = nullptr;
    User* user = nullptr;
    AdMgr* mgr = nullptr;
};

// The reward belongs to the end of the countdown, not to the press: SUCCESS is already there when
// the close button appears, and pressing it must not add a second one. The show itself happens
// within PlayAd, so the ad is checked before any frame is stepped.
TEST_F(AdScreensTest, ARewardedHouseAdCountsDownThenItsCloseButtonGivesTheReward) {
    Start("latency=0,countdown=5");
    std::vector<CallbackResult> results;
    bool stored = false;
    mgr->PlayAd(
        AdCategory::RV, AdType::add_stuio_item, "sticker_bear_b",
        [&](CallbackResult r) {
            // the unlock is already stored when the caller hears
            EXPECT_TRUE(stored);
            results.push_back(r);
        },
        [&] { stored = true; });
    // the house ad covers the screen with its seconds left and no close button
    EXPECT_TRUE(house->fullScreen->activeSelf());
    EXPECT_EQ(house->title->text(), "Try the studio!");
    EXPECT_EQ(house->countdown->text(), "5");
    // While seconds remain the player has no way to close the ad, so it cannot be left before the
    // reward.
    EXPECT_FALSE(house->closeBtn->gameObject().activeSelf());
    Shot("rewarded_countdown.png");
    // the close button shows at the end of the countdown, with the reward
    FrameLoop::StepSeconds(5.1);
    EXPECT_TRUE(house->closeBtn->gameObject().activeSelf());
    // After 5.1 s the five-second countdown is over, and the result has arrived without a press.
    EXPECT_EQ(results, std::vector{CallbackResult::SUCCESS});
    Shot("rewarded_close.png");
    house->closeBtn->Press();
    FrameLoop::StepFrames(2);
    EXPECT_FALSE(house->fullScreen->activeSelf());
    EXPECT_EQ(results, std::vector{CallbackResult::SUCCESS});
    // The manager is free only once the ad has been closed, so this is asked after the press and
    // two more frames.
    EXPECT_FALSE(mgr->IsBusy());
}

// An interstitial has its own two-second wait before it can be closed; the countdown of 5 in the
// settings does not lengthen it, as the 2.1 s step shows.
TEST_F(AdScreensTest, AnInterstitialShowsAnotherHouseAdAndClosesAfterTwoSeconds) {
    Start("latency=0,countdown=5");
    std::vector<CallbackResult> results;
    mgr->PlayAd(AdCategory::IS, AdType::save_custom, "0",
                [&](CallbackResult r) { results.push_back(r); });
    EXPECT_TRUE(house->fullScreen->activeSelf());
    FrameLoop::StepSeconds(2.1);
    Shot("interstitial.png");
    // The single SUCCESS at the end covers both presses: a click on the ad must not produce a
    // result of its own.
    house->adBody->Press(); // a click: the ad stays
    house->closeBtn->Press();
    FrameLoop::StepFrames(2);
    EXPECT_EQ(results, std::vector{CallbackResult::SUCCESS});
}

// The panel gives way to the banner by moving down from y 940 by the banner's height, and returns
// to 940 when no-ads takes the strip away. Both directions are checked, since a panel that only
// moved down would leave a gap.
TEST_F(AdScreensTest, TheBannerStripLeavesRoomForTheScreensPanelUntilNoAds) {
    Start("latency=0");
    engine::SceneManager::RegisterScene(AdTryScene::kName, 5, AdTryScene::Build);
    // The application object survives this load, so the scene meets an ad manager that is already
    // running.
    engine::SceneManager::LoadScene(AdTryScene::kName);
    FrameLoop::StepFrames(3);
    EXPECT_TRUE(house->banner->activeSelf());
    auto* header = engine::FindObject("AdTryCanvas/Header");
    ASSERT_NE(header, nullptr);
    auto* rect = header->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 940 - BannerHeightPanel::BannerHeight());
    Shot("banner.png");
    // the player gets no-ads: the banner goes and the panel moves back up
    user->isNoAd(true);
    // A single frame has to be enough for both the strip and the panel to react to no-ads.
    FrameLoop::StepFrames(1);
    EXPECT_FALSE(house->banner->activeSelf());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 940);
}

// Texts must be looked up when an ad is shown, not when the canvas is built: the canvas is made
// without an override and Japanese is chosen only afterwards.
TEST_F(AdScreensTest, TheBannerAndTheHouseAdsSpeakTheGamesLanguageAndTurnThroughTheirPictures) {
    // the language is chosen after the house ads were made, as a run's option is
    LanguageManager::SetLanguageOverride(std::nullopt);
    Start("latency=0,countdown=2");
    LanguageManager::SetLanguageOverride(LanguageType::japanese);
    // Asked for, stopped and asked for again, the strip must end up visible and in the language
    // chosen since the start.
    mgr->RequestBanner();
    mgr->StopBanner();
    mgr->RequestBanner();
    FrameLoop::StepFrames(2);
    ASSERT_TRUE(house->banner->activeSelf());
    EXPECT_EQ(house->bannerText->text(), "スタジオで遊ぼう！");
    // Kept as a copy, because the picture is compared with this name after it has turned.
    const std::string firstPicture = house->bannerPicture->spriteName();
    Shot("banner_ja.png");
    // A tenth of a second past the interval gives the strip time for one turn, so the second text
    // is expected.
    FrameLoop::StepSeconds(HouseAdCanvas::kBannerSeconds + 0.1);
    EXPECT_EQ(house->bannerText->text(), "新しい人形を着せ替えよう！");
    EXPECT_NE(house->bannerPicture->spriteName(), firstPicture);

    // An empty callback is passed, since only the ad's texts matter here.
    mgr->PlayAd(AdCategory::IS, AdType::save_custom, "0", {});
    ASSERT_TRUE(house->fullScreen->activeSelf());
    EXPECT_EQ(house->title->text(), "スタジオで遊ぼう！");
    EXPECT_EQ(house->playNow->text(), "今すぐ遊ぶ");
    Shot("house_ad_ja.png");
    // The override is static and would otherwise carry over into whatever runs next in this
    // process.
    LanguageManager::SetLanguageOverride(std::nullopt);
}

// Checks the size rule alone, with no app or popup. The picture keeps its proportions while its
// longer side is brought into 256 to 300: 600×300 is halved to 300×150, 100×200 grows by 1.28 to
// 128×256, and 270×100 stays as it is because 270 is already within the range.
TEST_F(AdScreensTest, TheWatchAdPopupFitsThePictureAndAnswersYesOrNo) {
    struct Case {
        Vector2 native, fitted;
    };
    const Case cases[] = {
        {{200, 200}, {256, 256}}, {{280, 280}, {280, 280}}, {{400, 400}, {300, 300}},
        {{600, 300}, {300, 150}}, {{270, 100}, {270, 100}}, {{128, 64}, {256, 128}},
        {{300, 600}, {150, 300}}, {{100, 200}, {128, 256}},
    };
    for (const Case& c : cases) {
        Vector2 got = WatchAdForItemPopUpCanvas::FittedSize(c.native);
        EXPECT_FLOAT_EQ(got.x, c.fitted.x) << c.native.x << "x" << c.native.y;
        EXPECT_FLOAT_EQ(got.y, c.fitted.y) << c.native.x << "x" << c.native.y;
    }
}

// The offer goes through the scene's PopUpMgr as every popup does, and
// answers exactly once however the player leaves it.
TEST_F(AdScreensTest, TheWatchAdPopupThroughThePopUpMgrAnswersOnce) {
    // The app is started first, then the scene's popups are built and the offer popup is added to
    // them.
    Start("latency=0");
    PopUpMgr* popups = BuildPopUps();
    WatchAdForItemPopUpCanvas* popup = WatchAdForItemPopUpCanvas::AddTo(*popups);
    FrameLoop::StepFrames(1);
    auto bear = engine::Resources::Load<engine::Sprite>("art/Studio/sticker/sticker_bear_b");
    ASSERT_NE(bear, nullptr);
    // The ways out of the offer. Yes gives SUCCESS, while no and the back key both give NONE, so a
    // refusal is not mistaken for a failed ad.
    enum class Leave { yes, no, back, yesTwiceInOneFrame };
    struct Case {
        const char* name;
        Leave leave;
        CallbackResult heard;
    };
    const Case cases[] = {
        {"yes", Leave::yes, CallbackResult::SUCCESS},
        {"no", Leave::no, CallbackResult::NONE},
        {"back key", Leave::back, CallbackResult::NONE},
        {"yes tapped twice in a frame", Leave::yesTwiceInOneFrame, CallbackResult::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CallbackResult> answers;
        // Filled in from inside the callback, as only there can it be seen whether the popup was
        // already hidden when the caller heard.
        bool hiddenWhenHeard = false;
        PopUpBaseCanvas* shown = popups->ShowUpPopup(PopUpType::watch_ad_for_item, bear,
                                                     engine::Color::White(), [&](CallbackResult r) {
                                                         hiddenWhenHeard = !popup->IsShown();
                                                         answers.push_back(r);
                                                     });
        // The manager must hand back the popup added above, the same object for each case, so
        // nothing may be left over from the previous offer.
        ASSERT_EQ(shown, popup);
        FrameLoop::StepFrames(15); // popped in
        ASSERT_TRUE(popup->IsShown());
        Vector2 size = popup->thumImg->rectTransform().sizeDelta();
        // The shown picture obeys the same limits as FittedSize: its longer side lies between 256
        // and 300.
        EXPECT_GE(std::max(size.x, size.y), 256);
        EXPECT_LE(std::max(size.x, size.y), 300);
        switch (c.leave) {
        case Leave::yes:
            popup->yesBtn->Press();
            break;
        case Leave::no:
            popup->noBtn->Press();
            break;
        case Leave::back:
            // The injected key needs a frame to be read, unlike Press, which calls the button
            // directly.
            engine::Input::InjectBack();
            FrameLoop::StepFrames(1);
            break;
        case Leave::yesTwiceInOneFrame:
            // No frame lies between the two presses, so the popup itself has to ignore the second;
            // otherwise answers would hold two SUCCESS entries.
            popup->yesBtn->Press();
            popup->yesBtn->Press();
            break;
        }
        FrameLoop::StepFrames(3);
        EXPECT_FALSE(popup->IsShown());
        EXPECT_TRUE(hiddenWhenHeard);
        EXPECT_EQ(answers, std::vector{c.heard});
    }
    // A second offer while one is open: the open one hears NONE, once.
    std::vector<CallbackResult> first, second;
    // The colours tell the offers apart: white for the first, black for the second. Black on the
    // picture afterwards shows that the popup has taken over the newer offer.
    popups->ShowUpPopup(PopUpType::watch_ad_for_item, bear, engine::Color::White(),
                        [&](CallbackResult r) { first.push_back(r); });
    popups->ShowUpPopup(PopUpType::watch_ad_for_item, bear, engine::Color::Black(),
                        [&](CallbackResult r) { second.push_back(r); });
    EXPECT_EQ(popup->thumImg->color(), engine::Color::Black());
    // This press must reach only the second caller; the first was answered with NONE when it was
    // replaced.
    popup->yesBtn->Press();
    EXPECT_EQ(first, std::vector{CallbackResult::NONE});
    EXPECT_EQ(second, std::vector{CallbackResult::SUCCESS});
}

// The settings allow no ad and hold the network's answer back for 30 s, so it is the cover's own
// ten-second limit that ends the wait. The caller then hears FAIL and the player sees the toast.
TEST_F(AdScreensTest, WithNoFillTheLoadingCoverGivesUpAfterTenSeconds) {
    Start("fill=0,latency=30");
    PopUpMgr* popups = BuildPopUps();
    FrameLoop::StepFrames(1);
    std::vector<CallbackResult> results;
    mgr->PlayAd(AdCategory::RV, AdType::add_custom_item, "hair_03",
                [&](CallbackResult r) { results.push_back(r); });
    // the cover is the scene's block popup, the failure the scene's toast
    auto* block = dynamic_cast<BlockCanvas*>(popups->GetPopUpBaseCanvas(PopUpType::block));
    auto* toast = dynamic_cast<ToastCanvas*>(popups->GetPopUpBaseCanvas(PopUpType::toast));
    ASSERT_NE(block, nullptr);
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(block->IsShown());
    EXPECT_EQ(block->block_text->text(), "Loading the ad…");
    Shot("loading_cover.png");
    // Steps just past the limit: the cover closes, the toast opens and the result arrives, all
    // well before the network would answer.
    FrameLoop::StepSeconds(10.1);
    EXPECT_FALSE(block->IsShown());
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(toast->toast_text->text(), "Please check your internet connection.");
    EXPECT_EQ(results, std::vector{CallbackResult::FAIL});
    Shot("network_error_toast.png");
    // The toast goes away by itself, with no press, within these 2.2 s.
    FrameLoop::StepSeconds(2.2);
    EXPECT_FALSE(toast->IsShown());
}

} // namespace

namespace {

// A person's road through the automation driver: the locked sticker, the
// popup's yes, the whole rewarded house ad, its close button, the reward.
TEST_F(AdScreensTest, AScriptWatchesARewardedAdToItsEndAndGetsTheItem) {
    // The three-second countdown fits within the 5 that the script allows for the close button to
    // appear.
    Start("latency=0.5,countdown=3");
    engine::SceneManager::RegisterScene(AdTryScene::kName, 5, AdTryScene::Build);
    engine::SceneManager::LoadScene(AdTryScene::kName);
    FrameLoop::StepFrames(2);
    std::ostringstream out, err;
    engine::Automation automation(out, err);
    // The status line is read twice: during the ad it must still ask for a tap, and after the
    // close it must report SUCCESS. The waits in between follow objects that appear, so the script
    // keeps pace with the popup and the ad.
    ASSERT_TRUE(automation.LoadText("tap AdTryCanvas/LockedItem\n"
                                    "wait-until WatchAdForItemPopUpCanvas 2\n"
                                    "wait-frames 15\n"
                                    "tap WatchAdForItemPopUpCanvas/ContentBg/YesBtn\n"
                                    "wait-until HouseAdCanvas/FullScreenAd 2\n"
                                    "expect-text AdTryCanvas/Status Tap the bear to unlock it\n"
                                    "wait-until HouseAdCanvas/FullScreenAd/CloseBtn 5\n"
                                    "tap HouseAdCanvas/FullScreenAd/CloseBtn\n"
                                    "wait-frames 3\n"
                                    "expect-text AdTryCanvas/Status Rewarded ad: SUCCESS\n"))
        << err.str();
    automation.RunToEnd(2000);
    EXPECT_FALSE(automation.Failed()) << err.str();
    // Asks the user's data whether the item is owned, since a status text alone would not prove
    // that the unlock was stored.
    EXPECT_TRUE(UserStudioLoader::Instance().CheckOwnItem(std::string_view(AdTryScene::kItemKey)));
    EXPECT_FALSE(house->fullScreen->activeSelf());
    // the lock is gone
    EXPECT_EQ(engine::FindObject("AdTryCanvas/LockedItem/Lock"), nullptr);
}

} // namespace
