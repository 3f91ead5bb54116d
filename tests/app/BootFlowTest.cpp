/*
 * Plays the boot screen and the splash on simulated time and checks when the bar appears, how wide
 * the gauge is and when the next scene opens. The fixture answers the loader's ready check from a
 * flag that a test raises at a chosen moment, and counts how often the splash is loaded.
 * Conditions are awaited by stepping frames, so the tests compare durations with a small tolerance
 * instead of frame numbers. One test adds an ad manager on a fake network to see when its banner
 * may show.
 */
#include "ads/AdMgr.h"
#include "app/App.h"
#include "app/Loader.h"
#include "app/SceneNames.h"
#include "app/Scenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/FakeAdNetwork.h"
#include "support/GameTest.h"

using namespace engine;
using Vantorra::Core::App;
using Vantorra::Core::Loader;

// The boot screen and the splash with a fixed 60 fps step, on a headless
// picture, without the application object (the boot screen's wait is
// controlled by the test).
class BootFlowTest : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        // The check reads the member each time it is called, so a test can raise the flag in the
        // middle of a run.
        Loader::SetReadyCheck([this] { return ready; });
        SceneManager::RegisterScene("BootOnly", 0, [](Scene& s) {
            BuildBootScene(s);
            // the application object is not part of these runs
            Destroy(FindObject("App"));
        });
        SceneManager::RegisterScene(SceneNames::kSplash, 1, [this](Scene&) { ++splashLoads; });
    }
    void TearDown() override {
        // Running tweens are stopped before the base class tears down, so none carries on into the
        // next test.
        TweenManager::KillAll();
        HeadlessUiTest::TearDown();
    }
    // The gauge, active or not.
    RectTransform* Gauge() {
        // FindObject does not find the bar while it is hidden, so the search goes through the root
        // objects and follows the path from there.
        for (Scene* s : SceneManager::LoadedScenes())
            for (GameObject* root : s->GetRootGameObjects())
                if (root->name == "LoaderCanvas")
                    if (GameObject* g = root->Find("Bar/Gauge"))
                        return g->GetComponent<RectTransform>();
        return nullptr;
    }
    // Steps until `done` or `seconds` pass; answers the seconds it took.
    double StepUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each step, so one that already holds gives 0. Running out
        // of time gives about `seconds` without failing, so the caller has to check the result.
        double start = Time::time();
        while (!done() && Time::time() - start < seconds)
            FrameLoop::Step(1.0 / 60);
        return Time::time() - start;
    }
    bool ready = false;
    int splashLoads = 0;
};

TEST(LoaderGaugeTest, TheGaugeFillsAsTheTimerRunsDown) {
    struct Case {
        float timer, progress;
    };
    // The timer runs from 5 down to 0 and progress is (5 - timer) / 5, held between 0 and 1. A
    // timer of 3 gives 0.4; -2 would give 1.4 and is held at 1, and 7 would give -0.4 and is held
    // at 0.
    const Case cases[] = {{5, 0}, {4, 0.2f}, {3, 0.4f}, {0, 1}, {-2, 1}, {7, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(Loader::GaugeProgress(c.timer), c.progress, 1e-6) << c.timer;
}

TEST_F(BootFlowTest, ReadyBeforeTheLogoEndsTheGaugeRunsFullInOneSecond) {
    ready = true;
    bool completed = false;
    int raised = 0;
    float widthAtEnd = 0;
    Loader::AddOnLoadComplete([&] {
        completed = true;
        ++raised;
        // The width is read inside the callback because the boot screen is gone two frames later.
        widthAtEnd = Gauge()->sizeDelta().x;
    });
    SceneManager::LoadScene(0);
    FrameLoop::Step(1.0 / 60);
    ASSERT_NE(Gauge(), nullptr);
    // Read in the first frame, before the bar appears and the gauge is set to its starting width.
    const float fullWidth = Gauge()->sizeDelta().x;
    EXPECT_FALSE(FindObject("LoaderCanvas/Bar")) << "the bar is hidden during the logo";

    // one second of logo, one of fading, then the bar and the next scene
    double toBar = StepUntil([] { return FindObject("LoaderCanvas/Bar") != nullptr; }, 5);
    EXPECT_NEAR(toBar, 2.0, 0.1);
    EXPECT_NEAR(Gauge()->sizeDelta().x, 15, (fullWidth - 15) * 0.02f) << "starts at width 15";
    FrameLoop::StepFrames(2);
    EXPECT_EQ(splashLoads, 1) << "the next scene loads at once";

    double toFull = StepUntil([&] { return completed; }, 5);
    // With the flag raised early the gauge needs one second for the full width instead of the five
    // of the timer.
    EXPECT_NEAR(toFull, 1.0, 0.1);
    EXPECT_TRUE(Loader::IsDone());
    EXPECT_FLOAT_EQ(widthAtEnd, fullWidth);
    FrameLoop::StepFrames(2);
    EXPECT_EQ(FindObject("LoaderCanvas"), nullptr) << "the boot screen is gone";
    EXPECT_EQ(raised, 1);
}

TEST_F(BootFlowTest, TheBannerWaitsUntilTheBootScreenHasGone) {
    auto fake = std::make_unique<platform::FakeAdNetwork>();
    platform::FakeAdNetwork* net = fake.get();
    platform::AdNetwork::SetInstance(std::move(fake));
    GameObject* holder = GameObject::Create("AdMgr");
    // The manager has to survive the change from the boot scene to the splash, or there would be
    // nobody left to show the banner.
    SceneManager::DontDestroyOnLoad(holder);
    holder->AddComponent<AdMgr>();
    SceneManager::LoadScene(0);
    FrameLoop::StepFrames(2);
    net->Initialized(); // the network is ready while the logo plays
    EXPECT_FALSE(net->bannerShown) << "the banner is over the maker's logo";
    ready = true;
    StepUntil([] { return Loader::IsDone(); }, 6);
    ASSERT_TRUE(Loader::IsDone());
    EXPECT_TRUE(net->bannerShown) << "the banner asked for during boot never came";
    Destroy(holder);
    // A frame passes before the network is removed, so the manager can finish while it is still
    // installed.
    FrameLoop::StepFrames(1);
    platform::AdNetwork::SetInstance(nullptr);
}

TEST_F(BootFlowTest, ReadyTwoSecondsIntoTheWaitLeavesTheGaugeAtFortyPercent) {
    SceneManager::LoadScene(0);
    FrameLoop::Step(1.0 / 60);
    float fullWidth = Gauge()->sizeDelta().x;
    StepUntil([] { return FindObject("LoaderCanvas/Bar") != nullptr; }, 5);
    FrameLoop::StepSeconds(2.0);
    EXPECT_EQ(splashLoads, 0);
    // Two of the timer's five seconds are 0.4, applied to the width beyond the starting 15. A full
    // width of 415 would give 15 + 0.4 * 400 = 175.
    float expected = 15 + 0.4f * (fullWidth - 15);
    EXPECT_NEAR(Gauge()->sizeDelta().x, expected, (fullWidth - 15) * 0.02f);

    ready = true;
    double rest = StepUntil([] { return Loader::IsDone(); }, 5);
    // Once ready, the gauge moves at one full width per second, so the missing 60 % takes 0.6
    // seconds.
    EXPECT_NEAR(rest, 0.6, 0.1);
    EXPECT_EQ(splashLoads, 1);
}

TEST_F(BootFlowTest, TheSplashFadesAndLetsTheTitleInAtNinetyPercent) {
    int titleLoads = 0;
    // The real splash takes index 1 here, in place of the fixture's scene that only counts loads.
    SceneManager::RegisterScene("Splash", 1, BuildSplashScene);
    SceneManager::RegisterScene("Title", 2, [&](Scene&) { ++titleLoads; });
    SceneManager::SetLoadFrames(30); // a slow load: half a second to 90 %
    SceneManager::LoadScene(1);
    FrameLoop::Step(1.0 / 60);
    auto alpha = [] { return FindObject("SplashCanvas/Fade")->GetComponent<Image>()->color().a; };

    // time since the splash opened → fade alpha (the tween eases out), whether Title is open
    struct Expect {
        double at;
        float alpha;
        bool title;
    };
    // The values fit a fade from 0.8 to 1.2 seconds: at 1.0 half the time is over, and easing out
    // gives 1 - 0.5 * 0.5 = 0.75.
    const Expect table[] = {{0.5, 0, false},     {0.79, 0, false}, {1.0, 0.75f, false},
                            {1.19, 1.0f, false}, {1.25, 1, false}, {1.45, 1, true}};
    double opened = Time::time();
    for (const Expect& e : table) {
        SCOPED_TRACE(e.at);
        // Each step is measured from the opening time, so rounding to whole frames does not add up
        // from row to row.
        FrameLoop::StepSeconds(opened + e.at - Time::time());
        if (e.title) {
            EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Title");
            EXPECT_EQ(titleLoads, 1);
            // With Title open the splash's fade image is no longer looked up.
            continue;
        }
        EXPECT_EQ(titleLoads, 0);
        EXPECT_NEAR(alpha(), e.alpha, 0.06f);
    }
}
