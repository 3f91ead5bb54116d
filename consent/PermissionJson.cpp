/*
 * Turns the shipped clause document into the set a popup shows, in two steps. permissionJsonData
 * picks the language's part and returns it as JSON text; Read parses that text again, settles the
 * region and copies out labels and clauses. Both parse without exceptions, so unreadable text ends
 * in a log line and an empty string or an error state. Read resets `out` only once a region is
 * found, so an error return leaves the caller's set untouched.
 */
#include "consent/PermissionJson.h"

#include "catalog/BuildSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Kestro::Content {

const std::array<const char*, 28> PermissionJson::EU_CODES = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};

// The match is exact and case-sensitive: "DE" is found, "de" is not, and neither is "EU" itself.
bool PermissionJson::IsEuCode(std::string_view code) {
    return std::any_of(EU_CODES.begin(), EU_CODES.end(),
                       [&](const char* eu) { return code == eu; });
}

std::string PermissionJson::permissionJsonData(LanguageType language) {
    const engine::TextAsset* asset = engine::Resources::LoadText(kAssetPath);
    if (asset == nullptr) {
        engine::Log::Error("[PermissionJson.permissionJsonData] the clause text {} is missing",
                           kAssetPath);
        return {};
    }
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(asset->text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[PermissionJson.permissionJsonData] {} is not a JSON object",
                           kAssetPath);
        return {};
    }
    const char* name = language == LanguageType::korean     ? "korean"
                       : language == LanguageType::japanese ? "japanese"
                                                            : "english";
    auto it = doc.find(name);
    // English stands in only for an absent member; one that is present but not an object gives an
    // empty string.
    if (it == doc.end())
        it = doc.find("english");
    if (it == doc.end() || !it->is_object())
        return {};
    return it->dump();
}

namespace {

// A missing or non-string text becomes an empty string, so one bad label does not fail the whole
// popup.
std::string TextOf(const nlohmann::json& texts, const char* name) {
    auto it = texts.find(name);
    return it != texts.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

PermissionState PermissionJson::Read(std::string_view text, const std::string& deviceRegion,
                                     bool justView, PermissionClauseSet& out) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[PermissionManager.StartPermissionPopup] the clause text cannot be "
                           "read");
        return PermissionState::PermissionLoadError;
    }
    // A region counts as known only when its member is an array, which the clause loop below
    // relies on.
    auto has = [&](const std::string& member) {
        auto it = doc.find(member);
        return it != doc.end() && it->is_array();
    };
    std::string region = deviceRegion;
    // For example "DE" without a list of its own takes "EU" if that exists, otherwise "US"; "BR"
    // without one goes straight to "US", as does an empty region.
    if (region.empty() || !has(region)) {
        if (IsEuCode(region) && has("EU"))
            region = "EU";
        else if (has("US"))
            region = "US";
        else {
            engine::Log::Error("[PermissionManager.StartPermissionPopup] no clauses for '{}' "
                               "and none for US",
                               deviceRegion);
            return PermissionState::PermissionJsonNotFound;
        }
    }
    out = PermissionClauseSet{};
    out.regionKey = region;
    nlohmann::json texts = doc.value(region + "_Text", nlohmann::json::object());
    if (!texts.is_object())
        texts = nlohmann::json::object();
    out.texts.title = TextOf(texts, "Title");
    out.texts.allAgree = TextOf(texts, justView ? "Continue" : "AllAgree");
    out.texts.start = TextOf(texts, "Start");
    out.texts.agree = TextOf(texts, "Agree");
    out.texts.disagree = TextOf(texts, "Disagree");
    out.texts.againSetting = TextOf(texts, "AgainSetting");
    out.texts.timeFormat = TextOf(texts, "TimeFormat");
    // When the member is absent or not an integer, the index keeps its default of -1.
    if (auto g = doc.find("EU_GDPR"); g != doc.end() && g->is_number_integer())
        out.gdprIndex = g->get<int>();
    for (const nlohmann::json& clause : doc[region]) {
        const char* label = justView ? "TextView" : "Text";
        // Members that may be left out must still have their type when given.
        auto mistyped = [&](const char* member, bool (nlohmann::json::*is)() const) {
            auto it = clause.find(member);
            return it != clause.end() && !((*it).*is)();
        };
        // The order of these tests matters: `clause` is const, so [] on a missing member is
        // undefined behaviour, and each lookup must come after its contains test.
        if (!clause.is_object() || !clause.contains("Page") ||
            !clause["Page"].is_number_integer() || !clause.contains(label) ||
            !clause[label].is_string() || mistyped("compulsory", &nlohmann::json::is_boolean) ||
            mistyped("Url", &nlohmann::json::is_string)) {
            engine::Log::Error("[PermissionManager.StartPermissionPopup] a clause of {} has no "
                               "page id or label; skipped",
                               region);
            continue;
        }
        PermissionData data;
        data.pageIndex = clause["Page"].get<int>();
        data.text = clause[label].get<std::string>();
        // The types were checked above, so value() can only convert a boolean here or fall back to
        // the default.
        data.compulsory = clause.value("compulsory", false);
        std::string page = clause.value("Url", std::string());
        data.pageUrl = Vantorra::BuildTools::BuildSetting::PageUrl(page);
        // The clause is kept without an address; PermissionItem::InitItem then hides its detail
        // button.
        if (data.pageUrl.empty())
            engine::Log::Warning("[PermissionManager.StartPermissionPopup] the build names no "
                                 "page '{}' for clause {}",
                                 page, data.pageIndex);
        out.clauses.push_back(std::move(data));
    }
    // Skipped clauses do not change the result, so success can come with a short or even empty
    // clause list.
    return PermissionState::PermissionSuccessed;
}

} // namespace Kestro::Content
