/*
 * Checks which source each build setting is taken from: the shipped JSON asset, a local JSON file
 * beside it, or the environment. The fixture writes into an asset folder of its own and reloads
 * after each change, so the next read starts from the new files and variables. For keys and tokens
 * the environment wins over the local file, and the bot token also depends on the development
 * flag. Missing or malformed settings must give defaults and a logged error.
 */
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
        // The environment wins over the files, so variables set in the shell that runs the tests
        // would change the results.
        for (const char* v : {"WENDLE_ATTRIBUTION_KEY", "WENDLE_ATTRIBUTION_SECRET",
                              "WENDLE_SLACK_TOKEN", "WENDLE_SLACK_CHANNEL"})
            unsetenv(v);
    }
    void TearDown() override {
        unsetenv("WENDLE_ATTRIBUTION_KEY");
        unsetenv("WENDLE_SLACK_TOKEN");
        // The test's files are removed before the reload, so later readers do not get their
        // values.
        assets.reset();
        BuildSetting::Reload();
        EngineTest::TearDown();
    }
    // Writes one file under the asset folder and drops the loaded settings, so the next accessor
    // reads the new text.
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
    // This accessor does not load the asset itself. The IS_DEV call below does, and after it the
    // same accessor answers true, so the order of these lines matters.
    EXPECT_FALSE(BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE())
        << "false before the asset is loaded";
    EXPECT_TRUE(BuildSetting::IS_DEV());
    EXPECT_TRUE(BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE());
    EXPECT_EQ(BuildSetting::CODE(), "wdl");
    EXPECT_EQ(BuildSetting::SLACK(), "#errors");
    // The asset names an interstitial id for both suffixes, so this line shows that the _ios one
    // is picked.
    EXPECT_EQ(BuildSetting::INTERSTITIAL_AD_ID(), "i-ios");
    EXPECT_EQ(BuildSetting::BANNER_AD_ID(), "b-ios");
    EXPECT_EQ(BuildSetting::REWARDED_AD_ID(), "r-ios");
    EXPECT_EQ(BuildSetting::APPOPEN_AD_ID(), "o-ios");
}

TEST_F(BuildSettingTest, SecretsComeFromTheEnvironmentOrTheLocalFile) {
    Write("BuildSetting.json", R"({"_dev": true, "_attribution": "", "_slack_token": ""})");
    Write("BuildSetting.local.json",
          R"({"_attribution": "from-local", "_slack_token": "local-token"})");
    EXPECT_EQ(BuildSetting::ATTRIBUTION_KEY(), "from-local");
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "local-token");

    // The last argument lets setenv replace an existing value.
    setenv("WENDLE_ATTRIBUTION_KEY", "from-env", 1);
    BuildSetting::Reload();
    EXPECT_EQ(BuildSetting::ATTRIBUTION_KEY(), "from-env") << "the environment wins";
    // Only the key's variable is set, so the token still comes from the local file: each value is
    // looked up on its own.
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "local-token");
    setenv("WENDLE_SLACK_TOKEN", "env-token", 1);
    BuildSetting::Reload();
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "env-token");
}

TEST_F(BuildSettingTest, TheBotTokenIsNeverShippedAndOnlyDevelopmentBuildsKeepIt) {
    // A token written into the shipped asset is ignored (and said so).
    Write("BuildSetting.json",
          R"({"_dev": true, "_slack": "#errors", "_slack_token": "built-in"})");
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "");
    // The warning is written when the token is read above, so the count has to follow that read.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "names a bot token; it is ignored"), 1);
    // The same value moved to the local settings is the one used.
    Write("BuildSetting.local.json", R"({"_slack_token": "built-in"})");
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "built-in");
    // A release build has no token, from the file or the environment.
    Write("BuildSetting.json", R"({"_dev": false, "_slack": "#errors"})");
    // The local file still holds the token here; the _dev flag alone takes it away.
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "");
    setenv("WENDLE_SLACK_TOKEN", "env-token", 1);
    BuildSetting::Reload();
    EXPECT_EQ(BuildSetting::SLACK_TOKEN(), "");
}

TEST_F(BuildSettingTest, TheRepositoryShipsNoToken) {
    std::ifstream in(std::string(WENDLE_SOURCE_DIR) + "/assets/Vantorra/BuildSetting.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // A file that could not be opened also reads as empty text, and the search below would then
    // pass without having looked at anything.
    ASSERT_FALSE(text.empty());
    // The name itself is searched for, so even an entry without a value would fail.
    EXPECT_EQ(text.find("_slack_token"), std::string::npos);
}

TEST_F(BuildSettingTest, MissingOrBrokenSettingsAreLoggedAndGiveDefaults) {
    struct Case {
        const char* text; // nullptr: no file
        const char* logged;
    };
    // The third text is valid JSON but an array, so it is refused like the broken one. The last is
    // an object whose flag is a string instead of a boolean, and the error names that field.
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
        // The first case deletes the file without writing a new one, so an asset cached earlier
        // must not be served in its place.
        Resources::ClearCache();
        BuildSetting::Reload();
        // The log is emptied right before the first read, so the error found below was caused by
        // this case.
        ClearLog();
        EXPECT_FALSE(BuildSetting::IS_DEV());
        EXPECT_TRUE(LoggedError(c.logged));
        EXPECT_EQ(BuildSetting::ATTRIBUTION_KEY(), "");
    }
}
