/*
 * Steps the application object through its start against fakes and checks what each device service
 * was asked, and in which frame. The fixture writes the build settings, installs the fakes and
 * keeps plain pointers to them, so a test steps the frame loop and then reads the recorded calls.
 * Settings are written before the app is created, because its start uses them. Further tests cover
 * failing services, log forwarding, the cloud timeout, pause and resume, the stored language and
 * coroutines that outlive a scene.
 */
#include "app/App.h"
#include "audio/AudioManager.h"
#include "catalog/BuildSetting.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "platform/analytics/FakeAnalyticsClient.h"
#include "platform/attribution/FakeAttributionClient.h"
#include "platform/cloud/FakeCloudSdk.h"
#include "platform/crash/FakeCrashReporter.h"
#include "platform/social/FakeSocialClient.h"
#include "support/GameTest.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;
using Vantorra::BuildTools::BuildSetting;
using Vantorra::Core::App;

// The application object with every device service replaced by a fake and
// build settings written by the test.
class AppTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets = std::make_unique<testing_support::TestAssets>(dataDir / "assets");
        // The five numbers have one to five digits, so a swapped or shortened entry in the parsed
        // secret would show up in the start test.
        WriteSettings(R"j({"_dev": false, "_attribution": "tok123",
                         "_attribution_secret": "(1, 22, 333, 4444, 55555)"})j");
        assets->Write("Vantorra/AttributionEvents.json", R"({"first_open": "fo"})");
        auto a = std::make_unique<platform::FakeAttributionClient>();
        auto s = std::make_unique<platform::FakeSocialClient>();
        auto c = std::make_unique<platform::FakeCloudSdk>();
        auto r = std::make_unique<platform::FakeCrashReporter>();
        auto n = std::make_unique<platform::FakeAnalyticsClient>();
        // The plain pointers are taken before the moves below, which leave the local unique_ptrs
        // empty. They are the tests' only way to the fakes and must not be used once TearDown has
        // replaced the instances.
        attribution = a.get();
        social = s.get();
        cloud = c.get();
        crash = r.get();
        analytics = n.get();
        platform::AttributionClient::SetInstance(std::move(a));
        platform::SocialClient::SetInstance(std::move(s));
        platform::CloudSdk::SetInstance(std::move(c));
        platform::CrashReporter::SetInstance(std::move(r));
        platform::AnalyticsClient::SetInstance(std::move(n));
    }
    // The world is reset first, so the app's objects go away while the fakes are still installed.
    // The log filter is put back because an app started with _dev false switches it to errors
    // only, and that would silence later tests.
    void TearDown() override {
        FrameLoop::ResetWorld();
        Log::SetErrorsOnly(false);
        platform::AttributionClient::SetInstance(nullptr);
        platform::SocialClient::SetInstance(nullptr);
        platform::CloudSdk::SetInstance(nullptr);
        platform::CrashReporter::SetInstance(nullptr);
        platform::AnalyticsClient::SetInstance(nullptr);
        assets.reset();
        // Reloading comes after the test assets are gone, so values read from them do not reach
        // the next test.
        BuildSetting::Reload();
        EngineTest::TearDown();
    }
    // The reload makes the next reader see the file just written. An app that has already started
    // has used the earlier values, so call this before MakeApp.
    void WriteSettings(const std::string& json) {
        assets->Write("Vantorra/BuildSetting.json", json);
        BuildSetting::Reload();
    }
    App* MakeApp() { return GameObject::Create("App")->AddComponent<App>(); }

    std::unique_ptr<testing_support::TestAssets> assets;
    platform::FakeAttributionClient* attribution = nullptr;
    platform::FakeSocialClient* social = nullptr;
    platform::FakeCloudSdk* cloud = nullptr;
    platform::FakeCrashReporter* crash = nullptr;
    platform::FakeAnalyticsClient* analytics = nullptr;
};

// Counters and flags are compared after each single step, so a start step that runs a frame early
// or late fails in its own row. Attribution starts in frame 1, social in 2, audio in 3, tracking
// in 5, analytics in 7, the initialized flag in 9 and the cloud check in 11.
TEST_F(AppTest, StartStepsRunOnePerFrameInOrder) {
    App* app = MakeApp();
    // No frame has been stepped yet, so the frame rate has to be set while the component is being
    // added.
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FALSE(App::IsInitialized());

    // frame by frame: what each device service has been asked by then
    struct Expect {
        int frame;
        size_t attributionStarts;
        std::vector<std::string> social;
        bool audio;
        bool analytics;
        bool initialized;
        int cloudChecks;
    };
    const std::vector<std::string> none, init = {"init", "activateApp"},
                                         tracking = {"init", "activateApp", "tracking:1"};
    // The columns are cumulative. In row 5, for example, attribution has started once, social has
    // its three calls and audio exists, while analytics, the flag and the cloud check are still to
    // come. Rows 4, 6, 8, 10 and 12 repeat the row before them, which pins the idle frames between
    // steps.
    const Expect table[] = {
        {1, 1, none, false, false, false, 0},    {2, 1, init, false, false, false, 0},
        {3, 1, init, true, false, false, 0},     {4, 1, init, true, false, false, 0},
        {5, 1, tracking, true, false, false, 0}, {6, 1, tracking, true, false, false, 0},
        {7, 1, tracking, true, true, false, 0},  {8, 1, tracking, true, true, false, 0},
        {9, 1, tracking, true, true, true, 0},   {10, 1, tracking, true, true, true, 0},
        {11, 1, tracking, true, true, true, 1},  {12, 1, tracking, true, true, true, 1},
    };
    for (const Expect& e : table) {
        FrameLoop::Step(1.0 / 60);
        SCOPED_TRACE(::testing::Message() << "frame " << e.frame);
        EXPECT_EQ(attribution->starts.size(), e.attributionStarts);
        EXPECT_EQ(social->calls, e.social);
        EXPECT_EQ(Vantorra::Core::Audio::AudioManager::Existing() != nullptr, e.audio);
        // Comparing the count with exactly 1 also catches a second initialization in the rows that
        // expect analytics.
        EXPECT_EQ(std::count(analytics->calls.begin(), analytics->calls.end(), "init") == 1,
                  e.analytics);
        EXPECT_EQ(App::IsInitialized(), e.initialized);
        EXPECT_EQ(cloud->checks, e.cloudChecks);
    }
    ASSERT_EQ(attribution->starts.size(), 1u);
    EXPECT_EQ(attribution->starts[0].appToken, "tok123");
    EXPECT_FALSE(attribution->starts[0].sandbox);
    EXPECT_EQ(attribution->starts[0].logLevel, 5);
    ASSERT_TRUE(attribution->starts[0].appSecret.has_value());
    EXPECT_THAT(*attribution->starts[0].appSecret, ElementsAre(1, 22, 333, 4444, 55555));
    EXPECT_THAT(social->calls, ElementsAre("init", "activateApp", "tracking:1"));
    // The init call is the second one recorded, so analytics is asked for something else before
    // it.
    EXPECT_THAT(analytics->calls[1], "init");
    EXPECT_EQ(cloud->checks, 1);
    // The app has to live in the scene that survives loads, or the first scene change would end
    // it.
    EXPECT_EQ(app->gameObject().scene(), SceneManager::DontDestroyScene());
}

// The key decides whether attribution starts, the secret only whether it is passed along. Five
// integers are accepted with or without parentheses and spaces; four, six, an empty field, a
// letter or a number too large for an integer drop the secret but not the start. With the key "t"
// or an empty key nothing starts, although the secret is well formed.
TEST_F(AppTest, AttributionSecretsThatAreNotFiveIntegersAreNotPassed) {
    struct Case {
        const char* key;
        const char* secret;
        bool started;
        bool secretPassed;
    };
    const Case cases[] = {
        {"tok", "(1, 2, 3, 4, 5)", true, true},
        {"tok", "1,2,3,4", true, false},
        {"tok", "1,2,x,4,5", true, false},
        {"tok", "1,2,3,4,5,6", true, false},
        {"tok", "1,2,,4,5", true, false},
        {"tok", "99999999999999999999,2,3,4,5", true, false},
        {"t", "1,2,3,4,5", false, false},
        {"", "1,2,3,4,5", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.secret);
        // The previous case's app must be gone and its statics cleared, or the new one would count
        // as a second app and destroy itself. Clearing the recorded starts makes the size below
        // count this case alone.
        FrameLoop::ResetWorld();
        App::ResetStatics();
        attribution->starts.clear();
        WriteSettings(std::string(R"({"_attribution": ")") + c.key +
                      R"(", "_attribution_secret": ")" + c.secret + R"("})");
        MakeApp();
        FrameLoop::Step(1.0 / 60);
        ASSERT_EQ(attribution->starts.size(), c.started ? 1u : 0u);
        if (c.started) {
            EXPECT_EQ(attribution->starts[0].appSecret.has_value(), c.secretPassed);
        }
    }
}

TEST_F(AppTest, AFailingServiceIsLoggedAndTheStartGoesOn) {
    social->throwOnInit = true;
    attribution->throwOnStart = true;
    MakeApp();
    // Twelve frames cover the whole start, whose last step comes in frame 11, so the initialized
    // flag proves that the steps after both exceptions still ran.
    FrameLoop::StepFrames(12);
    EXPECT_TRUE(App::IsInitialized());
    EXPECT_TRUE(LoggedError("starting attribution failed"));
    EXPECT_TRUE(LoggedError("starting the social SDK failed"));
    EXPECT_FALSE(crash->logs.empty()) << "errors reach the crash reporter";
}

TEST_F(AppTest, ASecondAppDestroysItselfWithoutHookingTheLogAgain) {
    App* first = MakeApp();
    App* second = MakeApp();
    // The Ref compares equal to null once its component is destroyed, whereas the plain pointer
    // would be left dangling.
    Ref<App> secondRef(second);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(App::singleton(), first);
    EXPECT_EQ(secondRef, nullptr);
    // Earlier reports are dropped so that the count belongs to the one error below. Had the second
    // app added its own hook, that error would be reported twice.
    crash->logs.clear();
    Log::Error("[Test] one error");
    EXPECT_EQ(crash->logs.size(), 1u) << "one hook, one report";
}

TEST_F(AppTest, TheCloudCheckIsAbandonedAfterFifteenSecondsOrLogsABadStatus) {
    // a development build, so warnings are written too
    WriteSettings(R"({"_dev": true})");
    MakeApp();
    FrameLoop::StepFrames(12);
    ASSERT_EQ(cloud->checks, 1);
    // The check began in frame 11, so these 14 seconds stay below the limit of 15, and the next
    // 1.1 bring the wait to about 15.1.
    FrameLoop::StepSeconds(14.0);
    EXPECT_FALSE(CountLogged(LogType::Warning, "did not answer"));
    FrameLoop::StepSeconds(1.1);
    EXPECT_TRUE(CountLogged(LogType::Warning, "did not answer in 15 s"));

    // a late answer from another thread after the routine gave up harms nothing
    cloud->Complete("Unavailable", true);
    FrameLoop::StepFrames(2);
    EXPECT_FALSE(LoggedError("cloud dependencies"));
}

TEST_F(AppTest, ABadCloudStatusFromAnotherThreadIsLoggedOnTheMainThread) {
    MakeApp();
    FrameLoop::StepFrames(12);
    cloud->Complete("MissingDependency", true);
    // The answer arrives on another thread; the frames give the waiting routine on the main thread
    // its turn to pick it up and log it.
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(LoggedError("MissingDependency"));
}

TEST_F(AppTest, OnlyErrorsAndExceptionsReachTheCrashReporter) {
    MakeApp();
    // Anything logged while the app was created is dropped, so the two entries expected below come
    // from the four calls that follow.
    crash->logs.clear();
    Log::Info("[Test] info");
    Log::Warning("[Test] warning");
    Log::Error("[Test] error");
    Log::Exception("[Test] exception");
    ASSERT_EQ(crash->logs.size(), 2u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(crash->logs[0].rfind("[Test] error", 0), 0u) << "condition first, then the trace";
    EXPECT_TRUE(Log::ErrorsOnly()) << "a release build logs only errors";
}

TEST_F(AppTest, ResumingAfterMoreThanFiveSecondsActivatesTheAppAgain) {
    App* app = MakeApp();
    FrameLoop::StepFrames(12);
    double heardAway = -1;
    App::AddResumeListener([&](double away) { heardAway = away; });
    struct Case {
        double seconds;
        bool activates;
    };
    const Case cases[] = {{5.0, false}, {5.01, true}, {31.0, true}, {0.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The start itself recorded an activation, so the list is emptied before each case.
        social->calls.clear();
        DateTime start = *DateTime::Parse("2026-12-23T10:00:00");
        WallClock::Set(start);
        app->OnApplicationPause(true);
        EXPECT_EQ(app->_pausedTime, start);
        WallClock::Set(start.AddSeconds(c.seconds));
        app->OnApplicationPause(false);
        EXPECT_EQ(!social->calls.empty(), c.activates);
        EXPECT_NEAR(heardAway, c.seconds, 1e-3);
    }
}

TEST_F(AppTest, LanguageSettingReadsStoresAndFallsBack) {
    struct Case {
        int stored; // -1: nothing stored
        int expected;
    };
    // With nothing stored the language is 10. The stored 22 and 23 are taken as they are, while
    // 99, -5 and 42 are refused and give 10 as well.
    const Case cases[] = {{-1, 10}, {23, 23}, {22, 22}, {99, 10}, {-5, 10}, {42, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        App::ResetStatics();
        Prefs::DeleteAll();
        if (c.stored != -1)
            Prefs::SetInt("sa_l", c.stored);
        EXPECT_EQ(App::Language(), c.expected);
    }
    // The last case above fell back to 10, so this sets the value already in use and must not
    // raise the changed flag.
    App::SetLanguage(10);
    EXPECT_FALSE(App::IsChangedLanguage()) << "setting the same value does nothing";
    App::SetLanguage(23);
    EXPECT_EQ(Prefs::GetInt("sa_l"), 23);
    EXPECT_TRUE(App::IsChangedLanguage());
    App::SetIsChangedLanguage(false);
    // The default of -1 tells a stored 0 from a missing entry, so clearing the flag has to write
    // it.
    EXPECT_EQ(Prefs::GetInt("sa_cl", -1), 0);
}

TEST_F(AppTest, CoroutinesRunOnTheAppAcrossSceneLoads) {
    SceneManager::RegisterScene("A", 0, [](Scene&) {});
    SceneManager::RegisterScene("B", 1, [](Scene&) {});
    SceneManager::LoadScene("A");
    FrameLoop::Step(1.0 / 60);
    MakeApp();
    FrameLoop::Step(1.0 / 60);
    int ticks = 0;
    // The counter's address is a parameter, not a capture, because a coroutine keeps its
    // parameters in its own frame, while captures stay in the lambda object.
    auto counter = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    };
    RoutineHandle h = App::Coroutine(counter(&ticks));
    SceneManager::LoadScene("B");
    FrameLoop::StepFrames(3);
    // The routine counts once as soon as it is started and once in each of the three frames, 1 + 3
    // = 4, although scene B has replaced A meanwhile.
    EXPECT_EQ(ticks, 4);
    App::CancelCoroutine(h);
    FrameLoop::StepFrames(2);
    EXPECT_EQ(ticks, 4);
}
