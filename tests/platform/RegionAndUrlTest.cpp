/*
 * Checks which country code a locale string yields, how a region set for the run ranks against the
 * device's, and which addresses the desktop opener accepts. The run's region, the region source
 * and the record-only switch are all set through static calls, so they outlive a test and the
 * fixture puts them back after each one.
 */
#include "platform/permission/DeviceRegion.h"
#include "platform/permission/FakeDeviceRegion.h"
#include "platform/url/DesktopUrlOpener.h"
#include "support/EngineTest.h"

#include <fstream>

using Kestro::Platform::Permission::DeviceRegion;
using Kestro::Platform::Permission::FakeDeviceRegion;

class RegionAndUrlTest : public testing_support::EngineTest {
protected:
    // An empty override clears the run's region. Anything left set here would leak into the next
    // test of the same process.
    void TearDown() override {
        DeviceRegion::SetRunOverride("");
        DeviceRegion::SetInstance(nullptr);
        platform::DesktopUrlOpener::SetRecordOnly(false);
        EngineTest::TearDown();
    }
};

TEST_F(RegionAndUrlTest, TheRegionIsTheCountryPartOfALocale) {
    struct Case {
        const char* locale;
        const char* country;
    } cases[] = {
        {"ko-KR", "KR"},
        {"ko_KR.UTF-8", "KR"},
        {"en_us", "US"},
        {"zh-Hant-TW", "TW"},
        {"fr_FR@euro", "FR"},
        {"en", ""},
        {"C", ""},
        {"", ""},
        {"en-001", ""},
        {"sr-Latn", ""},
        {"de_DE.utf8", "DE"},
    };
    // Encoding and @ suffixes are dropped and the result is upper case, so en_us gives US. A
    // four-letter script is passed over: zh-Hant-TW gives TW, while sr-Latn and the numeric en-001
    // give nothing.
    for (const Case& c : cases)
        EXPECT_EQ(DeviceRegion::CountryFromLocale(c.locale), c.country) << c.locale;
}

TEST_F(RegionAndUrlTest, ARunsRegionWinsOverTheDevicesAndMustBeTwoLetters) {
    DeviceRegion::SetInstance(std::make_unique<FakeDeviceRegion>("kr"));
    EXPECT_EQ(DeviceRegion::Current(), "KR");
    // --region fr: this run plays in France
    EXPECT_TRUE(DeviceRegion::SetRunOverride("fr"));
    EXPECT_EQ(DeviceRegion::Current(), "FR");
    // values that are not a country code change nothing
    for (const char* bad : {"France", "F", "F1", "U S", "ÄÖ"}) {
        // A refused value must leave the earlier override in force, not clear it. "ÄÖ" looks like
        // two letters but takes four bytes in UTF-8.
        EXPECT_FALSE(DeviceRegion::SetRunOverride(bad)) << bad;
        EXPECT_EQ(DeviceRegion::Current(), "FR") << bad;
    }
    // an empty value goes back to the device's region
    EXPECT_TRUE(DeviceRegion::SetRunOverride(""));
    EXPECT_EQ(DeviceRegion::Current(), "KR");
}

TEST_F(RegionAndUrlTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    } cases[] = {
        {"https://wendle.example.invalid/terms/en", true},
        {"HTTP://example.invalid", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\n--flag", false},
        {"example.invalid", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::UrlOpener::IsWebAddress(c.url), c.web) << c.url;
}

TEST_F(RegionAndUrlTest, AHeadlessRunRecordsTheAddressAndRefusesOthers) {
    platform::DesktopUrlOpener::SetRecordOnly(true);
    platform::DesktopUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://wendle.example.invalid/privacy/ko"));
    EXPECT_FALSE(opener.Open("file:///tmp/x"));
    EXPECT_TRUE(LoggedError("is not a web address"));
    std::ifstream in(dataDir / "opened_urls.jsonl");
    std::string line, all;
    while (std::getline(in, line))
        all += line + "\n";
    EXPECT_NE(all.find("https://wendle.example.invalid/privacy/ko"), std::string::npos) << all;
    EXPECT_EQ(all.find("file:"), std::string::npos) << all;
}
