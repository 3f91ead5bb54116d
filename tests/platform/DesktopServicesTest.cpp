#include "engine/core/Paths.h"
#include "platform/attribution/DesktopAttributionClient.h"
#include "platform/cloud/DesktopCloudSdk.h"
#include "platform/crash/DesktopCrashReporter.h"
#include "support/EngineTest.h"

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

using namespace engine;

namespace {
// Parses each line as a separate JSON document. A file that cannot be opened gives an empty
// vector; a blank or malformed line makes parse throw, failing the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}
} // namespace

class DesktopServicesTest : public testing_support::EngineTest {};

TEST_F(DesktopServicesTest, WhatTheGameSendsIsReadableInTheDataFolderWithoutSecrets) {
    platform::DesktopAttributionClient attribution;
    attribution.TrackEvent("early", {});
    EXPECT_TRUE(CountLogged(LogType::Warning, "before start"));
    platform::AttributionConfig config;
    config.appToken = "very-secret-token";
    config.appSecret = std::array<int64_t, 5>{1, 2, 3, 4, 5};
    attribution.Start(config);
    attribution.TrackEvent("first_open", {{"slot", "2"}});
    platform::DesktopCrashReporter crash;
    crash.Log("[X] broke\ntrace");

    auto lines = ReadLines(dataDir / "attribution.jsonl");
    // Only "start" and "first_open" are recorded; "early" came before Start and left just the
    // warning.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "start");
    EXPECT_EQ(lines[0]["hasAppSecret"], true);
    // Searching the whole dumped line catches the token under any key.
    EXPECT_EQ(lines[0].dump().find("very-secret-token"), std::string::npos);
    EXPECT_EQ(lines[1]["token"], "first_open");
    EXPECT_EQ(lines[1]["parameters"]["slot"], "2");
    auto crashes = ReadLines(dataDir / "crash.jsonl");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]["log"], "[X] broke\ntrace");
}

TEST_F(DesktopServicesTest, TheCloudCheckAnswersFromAnotherThread) {
    std::atomic<bool> answered{false};
    // A plain variable is enough, since it is read only after the block has ended and the worker
    // is joined.
    std::thread::id answeredOn;
    {
        platform::DesktopCloudSdk cloud;
        cloud.CheckAndFixDependenciesAsync([&](std::string status) {
            answeredOn = std::this_thread::get_id();
            EXPECT_EQ(status, platform::CloudSdk::kAvailable);
            answered = true;
        });
    } // joins its worker
    EXPECT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}
