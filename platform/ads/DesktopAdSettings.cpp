/*
 * Turns the text of the --ads option into a DesktopAdSettings, one comma-separated item at a time.
 * Each item is trimmed, split at its first '=' and checked against the keys already seen; the
 * branch for its key then converts the value through Number or Flag. The first bad item ends the
 * parse with a sentence in the error text and no settings, so the caller gets either a complete
 * result or none.
 */
#include "platform/ads/DesktopAdSettings.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <set>

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "0.8x" is refused because the end falls short. The isfinite test is needed because from_chars
// also reads "nan", which would slip past both range comparisons.
std::optional<float> Number(std::string_view text, float low, float high) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<bool> Flag(std::string_view text) {
    if (text == "1" || text == "true")
        return true;
    if (text == "0" || text == "false")
        return false;
    return std::nullopt;
}

} // namespace

std::optional<DesktopAdSettings> ParseDesktopAdSettings(std::string_view text, std::string& error) {
    DesktopAdSettings settings;
    std::set<std::string, std::less<>> seen;
    text = Trim(text);
    // Without this return, empty text would enter the loop as an item with no '=' and be refused.
    if (text.empty())
        return settings;
    while (true) {
        size_t comma = text.find(',');
        std::string_view item = Trim(text.substr(0, comma));
        size_t equals = item.find('=');
        if (item.empty() || equals == std::string_view::npos) {
            error = fmt::format("--ads: '{}' is not key=value (e.g. fill=0.8,latency=1.5,fail=1)",
                                item);
            return std::nullopt;
        }
        std::string_view key = Trim(item.substr(0, equals));
        std::string_view value = Trim(item.substr(equals + 1));
        if (!seen.insert(std::string(key)).second) {
            error = fmt::format("--ads: '{}' is given twice", key);
            return std::nullopt;
        }
        bool ok = true;
        const char* wanted = "";
        if (key == "fill") {
            auto v = Number(value, 0, 1);
            ok = v.has_value();
            wanted = "a number from 0 to 1";
            // The 0 put in for a bad value never gets out: the ok test below returns none first.
            settings.fill = v.value_or(0);
        } else if (key == "latency") {
            auto v = Number(value, 0, 60);
            ok = v.has_value();
            wanted = "seconds from 0 to 60";
            settings.latency = v.value_or(0);
        } else if (key == "countdown") {
            auto v = Number(value, 0, 60);
            ok = v.has_value();
            wanted = "seconds from 0 to 60";
            settings.countdown = v.value_or(0);
        } else if (key == "fail" || key == "offline") {
            auto v = Flag(value);
            ok = v.has_value();
            wanted = "0, 1, true or false";
            (key == "fail" ? settings.fail : settings.offline) = v.value_or(false);
        } else {
            error = fmt::format("--ads: unknown setting '{}' (known: fill, latency, fail, offline, "
                                "countdown)",
                                key);
            return std::nullopt;
        }
        if (!ok) {
            error = fmt::format("--ads: {}='{}' is not {}", key, value, wanted);
            return std::nullopt;
        }
        if (comma == std::string_view::npos)
            break;
        // After a trailing comma the rest is empty, so "fill=1," is refused on the next round.
        text = text.substr(comma + 1);
    }
    return settings;
}

} // namespace platform
