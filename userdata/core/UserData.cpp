/*
 * Turns the player profile into JSON text and back, and stores it through FileSaveUtil. Loading
 * parses the text, reads it member by member over a default record, then repairs the tables so the
 * fixed id ranges can be indexed; when no profile can be read, a fresh one is built. Saving stamps
 * the update time and serializes the whole record. A new member has to be added to both ToJson and
 * FromJson under the same key, or its value is lost between runs.
 */
#include "userdata/core/UserData.h"

#include "catalog/FileSaveUtil.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Vantorra::Core {
namespace {

using ordered_json = nlohmann::ordered_json;

// Reads one member into `field` when it has the right type; a member of the
// wrong type keeps the default and is logged, a missing one keeps it quietly.
class ProfileReader {
public:
    explicit ProfileReader(const nlohmann::json& document) : doc(document) {}

    // Numbers go through double, so a stored 12.9 is read as 12. The range test comes before the
    // cast because converting an out-of-range double to int32_t is undefined behaviour. The limit
    // is exclusive on both sides: 2147483647 passes, while 2147483648 and -2147483648 are reported
    // through Wrong() and leave the default.
    void Read(const char* key, int32_t& field) {
        if (const auto* v = Member(key)) {
            if (v->is_number() && std::isfinite(v->get<double>()) &&
                std::fabs(v->get<double>()) < 2147483648.0)
                field = static_cast<int32_t>(v->get<double>());
            else
                Wrong(key);
        }
    }
    void Read(const char* key, std::string& field) {
        if (const auto* v = Member(key)) {
            if (v->is_string())
                field = v->get<std::string>();
            else
                Wrong(key);
        }
    }
    void Read(const char* key, bool& field) {
        if (const auto* v = Member(key)) {
            if (v->is_boolean())
                field = v->get<bool>();
            else
                Wrong(key);
        }
    }
    // Unlike the single-value overloads, a bad element is not logged: it becomes 0 or false and
    // keeps its place, so the entries after it stay at their own ids. For example, [5, "x", 7]
    // with a minimum of 11 gives 5, 0, 7 and eight more zeros. Arrays longer than the minimum are
    // kept whole.
    template <class T>
    void Read(const char* key, std::vector<T>& field, size_t minimum) {
        const auto* v = Member(key);
        if (!v)
            return;
        if (!v->is_array()) {
            Wrong(key);
            return;
        }
        std::vector<T> out;
        for (const auto& e : *v) {
            if constexpr (std::is_same_v<T, bool>) {
                out.push_back(e.is_boolean() && e.get<bool>());
            } else {
                double d = e.is_number() ? e.get<double>() : 0.0;
                out.push_back(
                    std::isfinite(d) && std::fabs(d) < 2147483648.0 ? static_cast<int32_t>(d) : 0);
            }
        }
        // Shorter arrays are padded so every index the game uses exists; an
        // empty one is kept empty here (the banner repair looks at it).
        if (!out.empty() && out.size() < minimum)
            out.resize(minimum);
        field = std::move(out);
    }

private:
    // The pointer refers into the document, and null means the key is absent, which callers treat
    // as no error.
    const nlohmann::json* Member(const char* key) const {
        auto it = doc.find(key);
        return it == doc.end() ? nullptr : &*it;
    }
    void Wrong(const char* key) {
        engine::Log::Error("[Vantorra.Core.UserData.LoadFromLocal] \"{}\" has the wrong type; "
                           "its default is used",
                           key);
    }
    // Held by reference, so the parsed document must outlive the reader.
    const nlohmann::json& doc;
};

} // namespace

std::string UserData::NowText() {
    engine::DateTime now = engine::WallClock::Now();
    // Hours 0 and 12 both show as 12, and the suffix tells them apart: 0 gives 12 AM, 12 gives 12
    // PM, 15 gives 3 PM.
    int hour12 = now.hour() % 12 == 0 ? 12 : now.hour() % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", now.month(), now.day(), now.year(), hour12,
                       now.minute(), now.second(), now.hour() < 12 ? "AM" : "PM");
}

std::string UserData::ToJson() const {
    // The ordered variant keeps keys in insertion order, so the order of these assignments is the
    // order in the file; the plain json type would sort them by name.
    ordered_json j;
    j["score"] = score;
    j["last_ranking"] = last_ranking;
    j["fb_id"] = fb_id;
    j["color"] = color;
    j["skin"] = skin;
    j["item"] = item;
    j["coin"] = coin;
    j["key"] = key;
    j["stage"] = stage;
    j["adimpressionCount"] = adimpressionCount;
    j["rvimpressionCount"] = rvimpressionCount;
    j["isimpressionCount"] = isimpressionCount;
    j["nick_name"] = nick_name;
    j["country"] = country;
    j["createTime"] = createTime;
    j["updateTime"] = updateTime;
    j["banner_total_cnt"] = banner_total_cnt;
    j["banner_daily_cnt"] = banner_daily_cnt;
    j["banner_daily_time"] = banner_daily_time;
    j["skin_piece_cnt"] = skin_piece_cnt;
    j["skin_unlock"] = skin_unlock;
    j["skin_find"] = skin_find;
    j["is_country_unlocked"] = is_country_unlocked;
    j["is_reward_shown"] = is_reward_shown;
    j["no_ads"] = no_ads;
    j["roundCoin"] = roundCoin;
    // Writes a single line without indentation. The replace handler substitutes invalid UTF-8 in a
    // string such as nick_name, where the default handler would throw and abort the save.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool UserData::FromJson(const std::string& text, UserData& out) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return false;
    // Everything is read into a local record, so `out` stays untouched when the text is rejected.
    UserData d;
    ProfileReader r(doc);
    r.Read("score", d.score);
    r.Read("last_ranking", d.last_ranking);
    r.Read("fb_id", d.fb_id);
    r.Read("color", d.color);
    r.Read("skin", d.skin);
    r.Read("item", d.item);
    r.Read("coin", d.coin);
    r.Read("key", d.key);
    r.Read("stage", d.stage);
    r.Read("adimpressionCount", d.adimpressionCount);
    r.Read("rvimpressionCount", d.rvimpressionCount);
    r.Read("isimpressionCount", d.isimpressionCount);
    r.Read("nick_name", d.nick_name);
    r.Read("country", d.country);
    r.Read("createTime", d.createTime);
    r.Read("updateTime", d.updateTime);
    // Emptied first so that a missing, wrongly typed or empty array all look the same to the
    // repair below; the default zeros would otherwise hide that the counters were absent.
    d.banner_total_cnt.clear();
    r.Read("banner_total_cnt", d.banner_total_cnt, BANNER_ID_MAX + 1);
    r.Read("banner_daily_cnt", d.banner_daily_cnt, BANNER_ID_MAX + 1);
    r.Read("banner_daily_time", d.banner_daily_time, BANNER_ID_MAX + 1);
    r.Read("skin_piece_cnt", d.skin_piece_cnt, SKIN_ID_MAX + 1);
    r.Read("skin_unlock", d.skin_unlock, SKIN_ID_MAX + 1);
    r.Read("skin_find", d.skin_find, SKIN_ID_MAX + 1);
    r.Read("is_country_unlocked", d.is_country_unlocked);
    r.Read("is_reward_shown", d.is_reward_shown);
    r.Read("no_ads", d.no_ads);
    r.Read("roundCoin", d.roundCoin);
    // A profile without banner counters gets all three reset to zeros.
    if (d.banner_total_cnt.empty()) {
        d.banner_total_cnt.assign(BANNER_ID_MAX + 1, 0);
        d.banner_daily_cnt.assign(BANNER_ID_MAX + 1, 0);
        d.banner_daily_time.assign(BANNER_ID_MAX + 1, 0);
    }
    // Catches the empty arrays that the reader passes through without padding: a stored skin_find
    // of [] grows here to 101 false entries. banner_total_cnt needs no call, as it is already full
    // length by this point.
    auto pad = [](auto& v, size_t n) {
        if (v.size() < n)
            v.resize(n);
    };
    pad(d.banner_daily_cnt, BANNER_ID_MAX + 1);
    pad(d.banner_daily_time, BANNER_ID_MAX + 1);
    pad(d.skin_piece_cnt, SKIN_ID_MAX + 1);
    pad(d.skin_unlock, SKIN_ID_MAX + 1);
    pad(d.skin_find, SKIN_ID_MAX + 1);
    out = std::move(d);
    return true;
}

UserData UserData::LoadFromLocal() {
    FileLoadResult loaded = FileSaveUtil::TryLoad(kFileName, true, true);
    UserData data;
    if (loaded.status == FileLoadStatus::Ok && !loaded.text.empty() && FromJson(loaded.text, data))
        return data;
    data = UserData();
    data.createTime = NowText();
    // A missing file and an empty one hold nothing worth keeping, so both go straight to the fresh
    // profile. Any other failure, including text that parses but is not an object, such as [1, 2],
    // goes through MoveAside first.
    if (loaded.status != FileLoadStatus::Missing &&
        !(loaded.status == FileLoadStatus::Ok && loaded.text.empty())) {
        // Present but unreadable: keep it beside the new one, never overwrite it.
        std::string kept = FileSaveUtil::MoveAside(kFileName, true);
        if (kept.empty()) {
            engine::Log::Error("[Vantorra.Core.UserData.LoadFromLocal] the profile file is "
                               "unreadable and cannot be moved aside; a new profile is used "
                               "for this run without writing over it");
            return data;
        }
        engine::Log::Error("[Vantorra.Core.UserData.LoadFromLocal] the profile file is "
                           "unreadable; it was kept as '{}' and a new profile is started",
                           kept);
    }
    // This save also fills updateTime, so the returned record carries both time stamps.
    data.SaveToLocal();
    return data;
}

bool UserData::SaveToLocal() {
    // Set before ToJson() runs so that the new time is part of the written text; it stays changed
    // in memory even if the write fails.
    updateTime = NowText();
    return FileSaveUtil::Save(kFileName, ToJson(), true, true);
}

} // namespace Vantorra::Core
