#include "catalog/BuildSetting.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "support/GameTest.h"

#include <cstdlib>
#include <fstream>

using namespace engine;
using Vantorra::BuildTools::BuildSetting;

class BuildSettingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets = std::make_unique<testing_support::TestAssets>(dataDir / "assets");
        folder = assets->root() / "Vantorra";
        std::filesystem::create_directories(folder);
        for (const char* v : {"WENDLE_ATTRIBUTION_KEY", "WENDLE_ATTRIBUTION_SECRET",
                              "WENDLE_SLACK_TOKEN", "WENDLE_SLACK_CHANNEL"})
            unsetenv(v);
    }
    void TearDown() override {
        unsetenv("WENDLE_ATTRIBUTION_KEY");
        unsetenv("WENDLE_SLACK_TOKEN");
        assets.reset();
        BuildSetting::Reload();
        EngineTest::TearDown();
    }
    void Write(const char* name, const std::string& text) {
        assets->Write(std::string("Vantorra/") + name, text);
        BuildSetting::Reload();
    }
    std::filesystem::path folder;
    std::unique_ptr<testing_support::TestAssets> assets;
};

TEST_F(BuildSettingTest, ReadsTheShippedAssetAndPicksThisPlatformsAdIds) {
    Write("BuildSetting.json", R"({"_dev": true, "_code": "wdl", "_slack": "#errors",
        "_interstitial_aos": "i-aos", "_interstitial_ios": "i-ios", "_banner_ios": "b-ios",
        "_rewardedVideo_ios": "r-ios", "_appopen_ads_ios": "o-ios",
        "_isOnDebugLogAtReleaseMode": true})");
    EXPECT_FALSE(BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE())
        << "false before the asset is loaded";
    EXPECT_TRUE(BuildSetting::IS_DEV());
    EXPECT_TRUE(BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE());
    EXPECT_EQ(BuildSetting::CODE(), "wdl");
    EXPECT_EQ(BuildSetting::SLACK(), "#errors");
    EXPECT_EQ(BuildSetting::INTERSTITIAL_AD_ID(), "i-ios");
    EXPECT_EQ(BuildSetting::BANNER_AD_ID(), "b-ios");
    EXPECT_EQ(BuildSetting::REWARDED_AD_ID(), "r-ios");
    EXPECT_EQ(BuildSetting::APPOPEN_AD_ID(), "o-ios");
}

TEST_F(BuildSettingTest, SecretsComeFromTheEnvironmentOrTheLocalFile) {
    Write("BuildSetting.json", R"({"_attribution": "", "_slack_token": ""})");
    Write("BuildSetting.local.json",
          R"({"_attribution": "from-local", "_slack_token": "local-token"})");
    EXPECT_EQ(BuildSetting::ATTRIBUTION_KEY(), "from-local");
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "local-token");

    setenv("WENDLE_ATTRIBUTION_KEY", "from-env", 1);
    BuildSetting::Reload();
    EXPECT_EQ(BuildSetting::ATTRIBUTION_KEY(), "from-env") << "the environment wins";
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "local-token");
}

TEST_F(BuildSettingTest, MissingOrBrokenSettingsAreLoggedAndGiveDefaults) {
    struct Case {
        const char* text; // nullptr: no file
        const char* logged;
    };
    const Case cases[] = {
        {nullptr, "the build settings are missing"},
        {"{ not json", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {R"({"_dev": "yes"})", "'_dev' in Vantorra/BuildSetting has the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        std::filesystem::remove(folder / "BuildSetting.json");
        if (c.text)
            Write("BuildSetting.json", c.text);
        Resources::ClearCache();
        BuildSetting::Reload();
        ClearLog();
        EXPECT_FALSE(BuildSetting::IS_DEV());
        EXPECT_TRUE(LoggedError(c.logged));
        EXPECT_EQ(BuildSetting::ATTRIBUTION_KEY(), "");
    }
}
