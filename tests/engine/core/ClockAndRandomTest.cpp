/*
 * Checks date parsing, the settable wall clock and the random generator. WallClock and Random are
 * used through static calls, so a test that depends on a certain time or seed sets it before
 * reading anything back. The clock test moves time by stepping frames instead of waiting, while
 * the random tests draw many values and compare what came out.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "support/EngineTest.h"

#include <set>

using namespace engine;

class ClockAndRandomTest : public testing_support::EngineTest {};

TEST_F(ClockAndRandomTest, DateTimesParseOrAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        const char* printed;
    };
    // Accepted text is printed in one form: a space separator comes back as T, and a bare date
    // means midnight. 29 February passes for the leap year 2024, while 30 February is refused, not
    // rolled over into March.
    const Case cases[] = {
        {"2026-12-23T10:00:00", true, "2026-12-23T10:00:00"},
        {"2026-12-23 23:59:59", true, "2026-12-23T23:59:59"},
        {"2024-02-29T00:00:00", true, "2024-02-29T00:00:00"},
        {"2026-12-23", true, "2026-12-23T00:00:00"},
        {"2026-02-30T00:00:00", false, ""},
        {"2026-13-01T00:00:00", false, ""},
        {"2026-12-23T25:00:00", false, ""},
        {"yesterday", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto d = DateTime::Parse(c.text);
        ASSERT_EQ(d.has_value(), c.ok);
        if (d) {
            EXPECT_EQ(d->ToString(), c.printed);
        }
    }
}

TEST_F(ClockAndRandomTest, ASetClockRunsOnWithTheFrameClock) {
    DateTime start = *DateTime::Parse("2026-12-23T10:00:00");
    WallClock::Set(start);
    FrameLoop::StepFrames(300); // five seconds
    EXPECT_NEAR(WallClock::Now().SecondsSince(start), 5.0, 1e-3);
    EXPECT_EQ(WallClock::Now().hour(), 10);
}

TEST_F(ClockAndRandomTest, RangesFollowTheEngineRules) {
    // integer max is exclusive, float max inclusive; empty ranges answer min
    std::set<int> ints;
    // The bounds start at the wrong ends, so draws push them outwards. With 5000 rounds, the
    // chance of never hitting the lowest or highest hundredth is about 0.99^5000, practically nil.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ints.insert(v);
        float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        lo = std::min(lo, Random::value());
        hi = std::max(hi, Random::value());
    }
    EXPECT_EQ(ints.size(), 10u) << "every value of the range comes up";
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST_F(ClockAndRandomTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}
