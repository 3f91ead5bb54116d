/*
 * Checks what Analytics::Init reports at a first start, a later start and a start after an update,
 * by comparing the ordered calls that two fake clients record. A start is acted out by Reinstall,
 * which swaps in empty fakes, followed by Init; the stored preferences stay and carry the state
 * from one start to the next. The first-open token comes from an asset file, so it has to be
 * written before Init runs.
 */
#include "telemetry/Analytics.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "platform/analytics/FakeAnalyticsClient.h"
#include "platform/attribution/FakeAttributionClient.h"
#include "support/GameTest.h"

#include <fstream>
#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;
using Vantorra::Core::Analytics;

class AnalyticsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Made here rather than with the fixture, because dataDir is set up by the base SetUp.
        assets = std::make_unique<testing_support::TestAssets>(dataDir / "assets");
        SetToken("fo");
        Reinstall();
    }
    void TearDown() override {
        platform::AnalyticsClient::SetInstance(nullptr);
        platform::AttributionClient::SetInstance(nullptr);
        assets.reset();
        EngineTest::TearDown();
    }
    void SetToken(const std::string& token) {
        assets->Write("Vantorra/AttributionEvents.json", R"({"first_open": ")" + token + R"("})");
    }
    // A fresh pair of fakes, as at the next start of the game.
    void Reinstall() {
        auto a = std::make_unique<platform::FakeAnalyticsClient>();
        auto t = std::make_unique<platform::FakeAttributionClient>();
        // Kept for reading the records. Ownership passes to the client slots below, so these
        // pointers are good until the next SetInstance.
        analytics = a.get();
        attribution = t.get();
        platform::AnalyticsClient::SetInstance(std::move(a));
        platform::AttributionClient::SetInstance(std::move(t));
    }
    std::unique_ptr<testing_support::TestAssets> assets;
    platform::FakeAnalyticsClient* analytics = nullptr;
    platform::FakeAttributionClient* attribution = nullptr;
};

TEST_F(AnalyticsTest, FirstStartSecondStartAndAnUpdate) {
    const std::string v = Paths::AppVersion();
    // first start of a fresh installation
    Analytics::Init();
    EXPECT_THAT(attribution->events, ElementsAre("fo"));
    EXPECT_THAT(analytics->calls, ElementsAre("build:" + v, "init",
                                              "design:Tutorial:Firstopen:Start", "dimension:NEW"));
    EXPECT_EQ(Prefs::GetString("C_V"), v);

    // second start: nothing first-open again, still NEW
    Reinstall();
    Analytics::Init();
    EXPECT_TRUE(attribution->events.empty());
    EXPECT_THAT(analytics->calls, ElementsAre("build:" + v, "init", "dimension:NEW"));

    // after an update from an earlier version: OLD for good
    Prefs::SetString("C_V", "0.0.1");
    // Two starts, because Init leaves the differing C_V as it is: the second must compare against
    // 0.0.1 again and still answer OLD.
    for (int start = 0; start < 2; ++start) {
        Reinstall();
        Analytics::Init();
        EXPECT_THAT(analytics->calls, ElementsAre("build:" + v, "init", "dimension:OLD"));
        EXPECT_EQ(Prefs::GetString("C_V"), "0.0.1");
    }
}

TEST_F(AnalyticsTest, AnEmptyTokenStillSendsTheDesignEvent) {
    SetToken("");
    Analytics::Init();
    EXPECT_TRUE(attribution->events.empty());
    // Index 2 comes after the build call at 0 and init at 1.
    EXPECT_EQ(analytics->calls[2], "design:Tutorial:Firstopen:Start");
}
