/*
 * Checks the parser that turns comma-separated key=value text into ad settings: keys left out keep
 * their defaults, and bad text yields no settings but one sentence naming the part at fault.
 */
#include "platform/ads/DesktopAdSettings.h"

#include <gtest/gtest.h>

using platform::DesktopAdSettings;
using platform::ParseDesktopAdSettings;

namespace {

TEST(DesktopAdSettingsTest, ReadsEverySettingAndKeepsDefaultsForTheRest) {
    std::string error;
    // nothing given: every ad loads in a second and fills
    auto defaults = ParseDesktopAdSettings("", error);
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(defaults);
    EXPECT_FLOAT_EQ(defaults->fill, 1.0f);
    EXPECT_FLOAT_EQ(defaults->latency, 1.0f);
    EXPECT_FALSE(defaults->fail);
    EXPECT_FALSE(defaults->offline);
    EXPECT_FLOAT_EQ(defaults->countdown, 5.0f);

    // the documented example, and blanks around the parts
    auto s = ParseDesktopAdSettings("fill=0.8,latency=1.5,fail=1", error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->fill, 0.8f);
    EXPECT_FLOAT_EQ(s->latency, 1.5f);
    EXPECT_TRUE(s->fail);
    // Blanks are dropped around keys and values alike, true works as well as 1, and zero is a
    // valid lower end for both numbers.
    auto t = ParseDesktopAdSettings(" offline = true , countdown=0 ,fill=0", error);
    ASSERT_TRUE(t) << error;
    EXPECT_TRUE(t->offline);
    EXPECT_FLOAT_EQ(t->countdown, 0.0f);
    EXPECT_FLOAT_EQ(t->fill, 0.0f);
    // The interstitial's countdown follows the setting down to 0.
    EXPECT_FLOAT_EQ(t->InterstitialCountdown(), 0.0f);
}

TEST(DesktopAdSettingsTest, RefusesBadTextWithASentenceNamingThePart) {
    struct Case {
        const char* text;
        const char* sentence;
    };
    // nan needs care in a range check: it compares false with both limits, so asking whether it is
    // below 0 or above 60 would let it pass. A number with trailing text is refused whole, and a
    // comma at the end counts as an empty part.
    const Case cases[] = {
        {"fill=2", "--ads: fill='2' is not a number from 0 to 1"},
        {"fill=lots", "--ads: fill='lots' is not a number from 0 to 1"},
        {"fill=0.5x", "--ads: fill='0.5x' is not a number from 0 to 1"},
        {"latency=-1", "--ads: latency='-1' is not seconds from 0 to 60"},
        {"latency=nan", "--ads: latency='nan' is not seconds from 0 to 60"},
        {"countdown=inf", "--ads: countdown='inf' is not seconds from 0 to 60"},
        {"fail=yes", "--ads: fail='yes' is not 0, 1, true or false"},
        {"speed=3", "--ads: unknown setting 'speed' (known: fill, latency, fail, offline, "
                    "countdown)"},
        {"fill=0.5,fill=0.6", "--ads: 'fill' is given twice"},
        {"fill", "--ads: 'fill' is not key=value (e.g. fill=0.8,latency=1.5,fail=1)"},
        {"fill=0.5,", "--ads: '' is not key=value (e.g. fill=0.8,latency=1.5,fail=1)"},
        {"fill=", "--ads: fill='' is not a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a sentence left from the row before cannot match.
        std::string error;
        EXPECT_FALSE(ParseDesktopAdSettings(c.text, error)) << c.text;
        EXPECT_EQ(error, c.sentence) << c.text;
    }
}

} // namespace
