/*
 * Starts the analytics client, sends the first-opening reports and then sets the player's cohort.
 * Each report is guarded by its own marker in the preferences, so Init can run at every start
 * without sending it twice.
 */
#include "telemetry/Analytics.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/attribution/AttributionClient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Vantorra::Core {
namespace {
const char* Name(Analytics::Custom_Category) {
    return "Tutorial";
}
const char* Name(Analytics::Custom_SubCategory) {
    return "Firstopen";
}
const char* Name(Analytics::Custom_OutCome) {
    return "Start";
}
} // namespace

std::string Analytics::FirstOpenToken() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Vantorra/AttributionEvents");
    if (asset == nullptr)
        return {};
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the error below.
    nlohmann::json doc = nlohmann::json::parse(asset->text, nullptr, false);
    if (!doc.is_object() || !doc.contains("first_open") || !doc["first_open"].is_string()) {
        engine::Log::Error("[Analytics.FirstOpenToken] Vantorra/AttributionEvents has no text "
                           "'first_open'");
        return {};
    }
    return doc["first_open"].get<std::string>();
}

void Analytics::Init() {
    auto& client = platform::AnalyticsClient::Instance();
    const std::string version = engine::Application::version();
    client.ConfigureBuild(version);
    client.Initialize();
    EVENT_FirstOpen();
    // The current version is also the default, so a first run compares equal and is tagged NEW. If
    // 1.0 is stored and 1.1 starts, the tag is OLD, and the early return leaves 1.0 stored, so
    // later 1.1 starts stay OLD too.
    std::string stored = engine::Prefs::GetString("C_V", version);
    if (stored != version) {
        client.SetCustomDimension01("OLD");
        return;
    }
    client.SetCustomDimension01("NEW");
    engine::Prefs::SetString("C_V", version);
}

void Analytics::EVENT_FirstOpen() {
    const std::string token = FirstOpenToken();
    // The token itself is the marker's key, so a changed token counts as not yet reported.
    if (!token.empty() && engine::Prefs::GetInt(token) != 1) {
        engine::Prefs::SetInt(token, 1);
        platform::AttributionClient::Instance().TrackEvent(token);
    }
    // This marker is separate from the token's, so the design event goes out even when no token is
    // configured.
    if (engine::Prefs::GetInt(Name(Custom_SubCategory::Firstopen)) != 1) {
        engine::Prefs::SetInt(Name(Custom_SubCategory::Firstopen), 1);
        EVENT_Custom(Custom_Category::Tutorial, Custom_SubCategory::Firstopen,
                     Custom_OutCome::Start);
    }
}

void Analytics::EVENT_Custom(Custom_Category category, Custom_SubCategory subCategory,
                             Custom_OutCome outcome) {
    // The only combination defined gives "Tutorial:Firstopen:Start".
    platform::AnalyticsClient::Instance().AddDesignEvent(
        fmt::format("{0}:{1}:{2}", Name(category), Name(subCategory), Name(outcome)));
}

} // namespace Vantorra::Core
