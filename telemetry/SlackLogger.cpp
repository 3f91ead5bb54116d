#include "telemetry/SlackLogger.h"

#include "app/App.h"
#include "catalog/BuildSetting.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Version.h"
#include "engine/render/Screenshot.h"
#include "platform/web/WebClient.h"

#include <fstream>
#include <iterator>

namespace Vantorra::Core {

using BuildSetting = Vantorra::BuildTools::BuildSetting;

uint32_t SlackLogger::Hash(const std::string& text) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool SlackLogger::enabled() {
    if (enabledState < 0)
        enabledState = BuildSetting::SLACK().empty() ? 0 : 1;
    return enabledState == 1;
}

void SlackLogger::SetupAdditionalData(const std::string& inTitle, const std::string& inContents) {
    additionalDataList.push_back({{"color", "5040ff"}, {"title", inTitle}, {"text", inContents}});
}

void SlackLogger::SendToRemote(const std::string& inCondition, const std::string& inStackTrace) {
    if (!enabled())
        return;
    uint32_t h = Hash(inStackTrace);
    for (uint32_t seen : reportHashValue)
        if (seen == h)
            return;
    reportHashValue.push_back(h);
    App::Coroutine(Upload(inCondition, inStackTrace));
}

engine::Routine SlackLogger::Upload(std::string condition, std::string stackTrace) {
    const std::string host = BuildSetting::SLACK_HOST();
    const std::string icon = ":" + BuildSetting::CODE() + ":";
    const std::string product = engine::kAppName;
    nlohmann::json attachments = nlohmann::json::array();
    attachments.push_back({{"color", "ff5040"}, {"title", "Exception type"}, {"text", condition}});
    attachments.push_back({{"color", "50ff40"}, {"title", "Callstack"}, {"text", stackTrace}});
    for (const auto& extra : additionalDataList)
        attachments.push_back(extra);
    std::string headline =
        "Exception Occured : " + os + " v" + engine::Application::version() + " " + product;
    auto message = platform::WebClient::Instance().PostForm(
        host + "/api/chat.postMessage",
        {{"token", BuildSetting::SLACK_TOKEN()},
         {"channel", BuildSetting::SLACK()},
         {"text", headline},
         {"attachments",
          attachments.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
         {"icon_emoji", icon},
         {"username", product}});
    co_await engine::Until([&message] { return message->isDone(); });

    const auto& answer = message->response();
    // Informational only: an error here would be reported again.
    engine::Log::Info("[SlackLogger.Upload] {}", answer.body.empty() ? "ERROR" : answer.body);
    if (!answer.ok || answer.body.empty())
        co_return;
    nlohmann::json reply = nlohmann::json::parse(answer.body, nullptr, false);
    std::string threadStamp = reply.is_object() && reply.contains("ts") && reply["ts"].is_string()
                                  ? reply["ts"].get<std::string>()
                                  : "";
    co_await engine::EndOfFrame();

    const auto shot = engine::Paths::DataDir() / "screen_shot.png";
    bool saved = engine::SaveScreenshot(shot);
    co_await engine::EndOfFrame();
    co_await engine::Seconds(2.0f);
    if (!saved)
        co_return;
    std::ifstream in(shot, std::ios::binary);
    if (!in)
        co_return;
    platform::FormFile file{"file", "screenshot.png", "image/png",
                            std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})};
    auto upload = platform::WebClient::Instance().PostForm(host + "/api/files.upload",
                                                           {{"token", BuildSetting::SLACK_TOKEN()},
                                                            {"thread_ts", threadStamp},
                                                            {"channels", BuildSetting::SLACK()},
                                                            {"icon_emoji", icon},
                                                            {"username", product}},
                                                           {file});
    co_await engine::Until([&upload] { return upload->isDone(); });
}

} // namespace Vantorra::Core
