#include "telemetry/SlackLogger.h"
#include "app/App.h"
#include "catalog/BuildSetting.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "platform/web/FakeWebClient.h"
#include "support/GameTest.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace engine;
using Vantorra::BuildTools::BuildSetting;
using Vantorra::Core::App;
using Vantorra::Core::SlackLogger;

class SlackLoggerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets = std::make_unique<testing_support::TestAssets>(dataDir / "assets");
        Settings(R"({"_slack": "#errors", "_code": "wdl", "_slack_host": "https://chat.test",
                     "_slack_token": "secret-token"})");
        auto w = std::make_unique<platform::FakeWebClient>();
        web = w.get();
        web->answer = [](const platform::FakeWebClient::Post&) {
            return platform::WebResponse{true, 200, R"({"ok":true,"ts":"123.45"})", ""};
        };
        platform::WebClient::SetInstance(std::move(w));
        // An application object to run the upload routine (not started).
        GameObject::Create("App")->AddComponent<App>();
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        platform::WebClient::SetInstance(nullptr);
        assets.reset();
        BuildSetting::Reload();
        EngineTest::TearDown();
    }
    void Settings(const std::string& json) {
        assets->Write("Vantorra/BuildSetting.json", json);
        BuildSetting::Reload();
    }
    std::unique_ptr<testing_support::TestAssets> assets;
    platform::FakeWebClient* web = nullptr;
};

TEST_F(SlackLoggerTest, TheSameErrorTwiceIsPostedOnceWithItsAttachmentsInOrder) {
    SlackLogger logger;
    logger.SetupAdditionalData("Device Name", "box");
    logger.SetupAdditionalData("Device Model", "desktop");
    logger.SendToRemote("[X] broke", "trace one");
    logger.SendToRemote("[X] broke", "trace one");
    FrameLoop::StepFrames(5);
    ASSERT_EQ(web->posts.size(), 1u) << "the screenshot step has no picture without a display";
    const auto& post = web->posts[0];
    EXPECT_EQ(post.url, "https://chat.test/api/chat.postMessage");
    EXPECT_EQ(post.Field("token"), "secret-token");
    EXPECT_EQ(post.Field("channel"), "#errors");
    EXPECT_EQ(post.Field("icon_emoji"), ":wdl:");
    EXPECT_EQ(post.Field("text").rfind("Exception Occured : aos v", 0), 0u);
    auto attachments = nlohmann::json::parse(post.Field("attachments"));
    ASSERT_EQ(attachments.size(), 4u);
    EXPECT_EQ(attachments[0]["title"], "Exception type");
    EXPECT_EQ(attachments[0]["text"], "[X] broke");
    EXPECT_EQ(attachments[1]["title"], "Callstack");
    EXPECT_EQ(attachments[2]["title"], "Device Name");
    EXPECT_EQ(attachments[3]["title"], "Device Model");
    EXPECT_EQ(attachments[3]["color"], "5040ff");
    for (const auto& m : logged)
        EXPECT_EQ(m.condition.find("secret-token"), std::string::npos)
            << "the token is never logged";

    logger.SendToRemote("[X] broke", "another trace");
    FrameLoop::StepFrames(2);
    EXPECT_EQ(web->posts.size(), 2u);
}

TEST_F(SlackLoggerTest, AnEmptyChannelPostsNothing) {
    Settings(R"({"_slack": ""})");
    SlackLogger logger;
    logger.SendToRemote("[X] broke", "trace");
    FrameLoop::StepFrames(3);
    EXPECT_TRUE(web->posts.empty());
}
