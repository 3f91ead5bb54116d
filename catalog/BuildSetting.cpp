/*
 * Builds one settings object from layered sources: the shipped JSON document, then the optional
 * local JSON file, then four environment variables, each later source replacing what an earlier
 * one set. The first accessor call that goes through singleton() creates and loads the object, and
 * later calls read the same one. The string accessors, apart from the page lookup, hand out
 * references into it, so Reload ends the life of references taken before. The development flag has
 * to be settled before the token is kept or dropped, which is why that step closes the loading.
 */
#include "catalog/BuildSetting.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Vantorra::BuildTools {
namespace {

// The pointer is null before the first load and after Reload. It sits behind its own function so
// that Reload can drop the object, and the debug log query can look at it, without starting a
// load.
std::unique_ptr<BuildSetting>& Instance() {
    static std::unique_ptr<BuildSetting> instance;
    return instance;
}

// Serves as the resource path, as the label in log lines and as the mark by which Apply recognises
// the local file.
constexpr const char* kLocalSource = "Vantorra/BuildSetting.local";

// Copies the member if present with the right type; a wrong type is logged.
template <class T>
void Read(const nlohmann::json& doc, const char* name, T& field, const char* source) {
    // An absent member leaves the field as the source before it set it, so the local file may list
    // just the values it changes.
    auto it = doc.find(name);
    if (it == doc.end())
        return;
    // The branch is chosen at compile time from the field's type: bool wants a JSON boolean, and
    // the other fields are read as text. A field of a new type, such as a number, needs a branch
    // of its own.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            field = it->get<bool>();
            return;
        }
    } else {
        if (it->is_string()) {
            field = it->get<std::string>();
            return;
        }
    }
    engine::Log::Error("[BuildSetting.Load] '{}' in {} has the wrong type; kept its default", name,
                       source);
}

// An object of page names to addresses; members that are not text are logged.
void ReadPages(const nlohmann::json& doc, BuildSetting& s, const char* source) {
    // Pages merge by name across the sources. If the shipped document names pages "a" and "b" and
    // the local file names just "b", "a" stays and "b" gets the local address.
    auto it = doc.find("_pageUrls");
    if (it == doc.end())
        return;
    if (!it->is_object()) {
        engine::Log::Error("[BuildSetting.Load] '_pageUrls' in {} is not an object; ignored",
                           source);
        return;
    }
    for (auto& [name, url] : it->items()) {
        if (url.is_string())
            s._pageUrls[name] = url.get<std::string>();
        else
            engine::Log::Error("[BuildSetting.Load] page '{}' in {} is not text; ignored", name,
                               source);
    }
}

// Runs once for each document on the same object, so the order of the calls decides which value
// wins. The source text also decides whether a bot token is accepted, therefore the local file
// must be passed as kLocalSource.
void Apply(const nlohmann::json& doc, BuildSetting& s, const char* source) {
    Read(doc, "_dev", s._dev, source);
    Read(doc, "_code", s._code, source);
    Read(doc, "_attribution", s._attribution, source);
    Read(doc, "_attribution_secret", s._attribution_secret, source);
    Read(doc, "_apple_store_id", s._apple_store_id, source);
    Read(doc, "_slack", s._slack, source);
    // The bot token is never shipped: only the local file may name it.
    if (std::string_view(source) == kLocalSource)
        Read(doc, "_slack_token", s._slack_token, source);
    else if (auto it = doc.find("_slack_token");
             it != doc.end() && !(it->is_string() && it->get<std::string>().empty()))
        engine::Log::Warning("[BuildSetting.Load] {} names a bot token; it is ignored (the token "
                             "belongs in {}.json or WENDLE_SLACK_TOKEN)",
                             source, kLocalSource);
    Read(doc, "_slack_host", s._slack_host, source);
    Read(doc, "_interstitial_aos", s._interstitial_aos, source);
    Read(doc, "_banner_aos", s._banner_aos, source);
    Read(doc, "_rewardedVideo_aos", s._rewardedVideo_aos, source);
    Read(doc, "_appopen_ads_aos", s._appopen_ads_aos, source);
    Read(doc, "_appopen_ads_ios", s._appopen_ads_ios, source);
    Read(doc, "_interstitial_ios", s._interstitial_ios, source);
    Read(doc, "_banner_ios", s._banner_ios, source);
    Read(doc, "_rewardedVideo_ios", s._rewardedVideo_ios, source);
    Read(doc, "_partnerLogo", s._partnerLogo, source);
    Read(doc, "_isOnDebugLogAtReleaseMode", s._isOnDebugLogAtReleaseMode, source);
    Read(doc, "_realtimeDatabaseUrl", s._realtimeDatabaseUrl, source);
    ReadPages(doc, s, source);
}

bool ParseInto(const std::string& text, const char* source, BuildSetting& s) {
    // With exceptions switched off, malformed text gives a discarded value instead of a throw. The
    // check returns before Apply, so a broken document changes no field.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[BuildSetting.Load] {} is not a JSON object; the defaults are used",
                           source);
        return false;
    }
    Apply(doc, s, source);
    return true;
}

// An unset or empty variable is ignored, so the environment can replace a value but cannot blank
// one out.
void FromEnvironment(const char* name, std::string& field) {
    if (const char* v = std::getenv(name); v != nullptr && *v != 0)
        field = v;
}

// This build's platform is not the phone's Android, so the other platform's
// ids are the ones in use, as on every non-Android build.
constexpr bool kIsAndroid = false;

} // namespace

// The object is stored before Load runs, so a nested call during loading would find the partly
// filled object instead of starting a second load.
BuildSetting& BuildSetting::singleton() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<BuildSetting>();
        instance->Load();
    }
    return *instance;
}

// Nothing is read here; the next accessor that goes through singleton() does the loading.
void BuildSetting::Reload() {
    Instance().reset();
}

void BuildSetting::Load() {
    if (const engine::TextAsset* asset = engine::Resources::LoadText("Vantorra/BuildSetting"))
        ParseInto(asset->text, "Vantorra/BuildSetting", *this);
    else
        engine::Log::Error(
            "[BuildSetting.Load] the build settings are missing; the defaults are used");
    // The untracked local file is optional: only read when it exists.
    if (engine::Resources::FindFile(kLocalSource, {".json"}))
        if (const engine::TextAsset* local = engine::Resources::LoadText(kLocalSource))
            ParseInto(local->text, kLocalSource, *this);
    // The environment comes after both documents so that it overrides them.
    FromEnvironment("WENDLE_ATTRIBUTION_KEY", _attribution);
    FromEnvironment("WENDLE_ATTRIBUTION_SECRET", _attribution_secret);
    FromEnvironment("WENDLE_SLACK_TOKEN", _slack_token);
    FromEnvironment("WENDLE_SLACK_CHANNEL", _slack);
    // Only a development build carries the error reporter's token.
    if (!_dev)
        _slack_token.clear();
    // Set last, so a debug log query made while Load is still running answers false.
    loaded = true;
}

bool BuildSetting::IS_DEV() {
    return singleton()._dev;
}
const std::string& BuildSetting::CODE() {
    return singleton()._code;
}
const std::string& BuildSetting::ATTRIBUTION_KEY() {
    return singleton()._attribution;
}
const std::string& BuildSetting::ATTRIBUTION_SECRET() {
    return singleton()._attribution_secret;
}
const std::string& BuildSetting::APPLE_STORE_ID() {
    return singleton()._apple_store_id;
}
const std::string& BuildSetting::SLACK() {
    return singleton()._slack;
}
const std::string& BuildSetting::SLACK_TOKEN() {
    return singleton()._slack_token;
}
const std::string& BuildSetting::SLACK_HOST() {
    return singleton()._slack_host;
}
const std::string& BuildSetting::INTERSTITIAL_AD_ID() {
    return kIsAndroid ? singleton()._interstitial_aos : singleton()._interstitial_ios;
}
const std::string& BuildSetting::BANNER_AD_ID() {
    return kIsAndroid ? singleton()._banner_aos : singleton()._banner_ios;
}
const std::string& BuildSetting::REWARDED_AD_ID() {
    return kIsAndroid ? singleton()._rewardedVideo_aos : singleton()._rewardedVideo_ios;
}
const std::string& BuildSetting::APPOPEN_AD_ID() {
    return kIsAndroid ? singleton()._appopen_ads_aos : singleton()._appopen_ads_ios;
}
const std::string& BuildSetting::PartnerLogo() {
    return singleton()._partnerLogo;
}
// Returns a copy because an unknown name has no stored string to refer to. The lookup uses find,
// as operator[] would add an empty page for each unknown name asked for.
std::string BuildSetting::PageUrl(const std::string& name) {
    const auto& pages = singleton()._pageUrls;
    auto it = pages.find(name);
    return it == pages.end() ? std::string() : it->second;
}

// Uses the holder rather than singleton(), so that asking this question never starts a load.
bool BuildSetting::IS_ON_DEBUGLOG_AT_RELEASEMODE() {
    auto& instance = Instance();
    return instance && instance->loaded && instance->_isOnDebugLogAtReleaseMode;
}

} // namespace Vantorra::BuildTools
