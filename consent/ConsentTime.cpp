/*
 * Writes and reads time stamps by a letter pattern and turns them into dates for the player.
 * Format and Read both split the pattern with TokenAt, so they accept the same letter groups.
 * ReadableStamp chains the steps: Read checks the text, the time is moved to the wanted zone if
 * the stamp names its own, and Readable words it in the player's language. Offsets are minutes
 * east of UTC throughout. `fixedZone` is the one shared state and, while set, replaces the
 * system's zone in LocalOffsetMinutes.
 */
#include "consent/ConsentTime.h"

#include "engine/core/ResetRegistry.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <fmt/format.h>
#include <utility>

namespace Kestro::Content::ConsentTime {
namespace {

// Empty means that the system's zone is asked for each time.
std::optional<int> fixedZone;

// Centuries are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; Read checks that before it calls.
int DaysIn(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Exactly `count` digits at `at`, or none.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    // Text that is too short is refused here, so callers may ask for a place beyond its end.
    if (at + count > text.size())
        return std::nullopt;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// The pattern's letter groups; anything else is a character copied as it is.
enum class Field { Copied, Year, Zone, Month, Day, Hour24, Hour12, Minute, Second };
struct Token {
    Field field;
    size_t length;
};

// Case matters: "MM" is the month, "mm" the minute. A group must be complete, so a single "M" is
// copied as a letter. Near the end of the pattern `substr` returns a shorter piece, which matches
// no group.
Token TokenAt(std::string_view pattern, size_t i) {
    static constexpr std::pair<std::string_view, Field> kTokens[] = {
        {"yyyy", Field::Year}, {"zzz", Field::Zone},  {"MM", Field::Month},  {"dd", Field::Day},
        {"HH", Field::Hour24}, {"hh", Field::Hour12}, {"mm", Field::Minute}, {"ss", Field::Second}};
    for (const auto& [text, field] : kTokens)
        if (pattern.substr(i, text.size()) == text)
            return {field, text.size()};
    return {Field::Copied, 1};
}

} // namespace

// `offsetMinutes` is only printed for "zzz"; it does not shift `time`, which must already be in
// that zone.
std::string Format(engine::DateTime time, std::string_view pattern, int offsetMinutes) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        Token token = TokenAt(pattern, i);
        // Hours 0 and 12 both become 12, and 13 becomes 1. The pattern has no group for the half
        // of the day.
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        switch (token.field) {
        case Field::Year:
            out += fmt::format("{:04}", time.year());
            break;
        case Field::Zone: {
            // The sign is written apart from the digits: -210 gives "-03:30". Dividing the
            // negative number would put a second minus on the minutes, and -30 would lose its sign
            // in the hour.
            int m = std::abs(offsetMinutes);
            out += fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
            break;
        }
        case Field::Month:
            out += fmt::format("{:02}", time.month());
            break;
        case Field::Day:
            out += fmt::format("{:02}", time.day());
            break;
        case Field::Hour24:
            out += fmt::format("{:02}", time.hour());
            break;
        case Field::Hour12:
            out += fmt::format("{:02}", hour12);
            break;
        case Field::Minute:
            out += fmt::format("{:02}", time.minute());
            break;
        case Field::Second:
            out += fmt::format("{:02}", time.second());
            break;
        case Field::Copied:
            out += pattern[i];
            break;
        }
        i += token.length;
    }
    return out;
}

int LocalOffsetMinutes(engine::DateTime local) {
    if (fixedZone)
        return *fixedZone;
    std::tm tm{};
    // `std::tm` counts years from 1900 and months from 0.
    tm.tm_year = local.year() - 1900;
    tm.tm_mon = local.month() - 1;
    tm.tm_mday = local.day();
    tm.tm_hour = local.hour();
    tm.tm_min = local.minute();
    tm.tm_sec = local.second();
    // A negative value lets `mktime` find out whether daylight saving applies on that day, so the
    // offset may differ between summer and winter.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // A time that cannot be converted is treated as UTC.
    if (t == static_cast<std::time_t>(-1))
        return 0;
    std::tm back{};
    localtime_r(&t, &back);
    // `tm_gmtoff` is in seconds east of UTC: 32400 gives 540, nine hours ahead.
    return static_cast<int>(back.tm_gmtoff / 60);
}

void FixZone(std::optional<int> offsetMinutes) {
    fixedZone = offsetMinutes;
}

std::string Now(std::string_view pattern) {
    engine::DateTime now = engine::WallClock::Now();
    return Format(now, pattern, LocalOffsetMinutes(now));
}

std::optional<Stamp> Read(std::string_view text, std::string_view pattern) {
    // -1 stands for a part that the pattern did not name. Seconds start at 0 instead, so a stamp
    // without them still counts as having a time.
    int year = -1, month = -1, day = -1, hour = -1, hour12 = -1, minute = -1, second = 0;
    std::optional<int> offset;
    size_t t = 0;
    // Two digits at the reading place into `into`.
    auto two = [&](int& into) {
        std::optional<int> v = Digits(text, t, 2);
        if (v) {
            into = *v;
            t += 2;
        }
        return v.has_value();
    };
    // `i` walks the pattern and `t` the text, each at its own pace: "zzz" is three letters but
    // takes the six characters of "+09:00".
    for (size_t i = 0; i < pattern.size();) {
        Token token = TokenAt(pattern, i);
        bool ok = true;
        switch (token.field) {
        case Field::Year:
            if (std::optional<int> v = Digits(text, t, 4)) {
                year = *v;
                t += 4;
            } else {
                ok = false;
            }
            break;
        case Field::Zone: {
            std::optional<int> h = Digits(text, t + 1, 2), m = Digits(text, t + 4, 2);
            // The digit checks come before `text[t + 3]` is read: minutes found at `t + 4` prove
            // that the text is long enough.
            ok = t < text.size() && (text[t] == '+' || text[t] == '-') && h && m &&
                 text[t + 3] == ':' && *h <= 14 && *m <= 59;
            if (ok) {
                // The sign covers hours and minutes alike: "-03:30" becomes -(3 * 60 + 30) = -210.
                offset = (text[t] == '-' ? -1 : 1) * (*h * 60 + *m);
                t += 6;
            }
            break;
        }
        case Field::Month:
            ok = two(month);
            break;
        case Field::Day:
            ok = two(day);
            break;
        case Field::Hour24:
            ok = two(hour);
            break;
        case Field::Hour12:
            ok = two(hour12);
            break;
        case Field::Minute:
            ok = two(minute);
            break;
        case Field::Second:
            ok = two(second);
            break;
        case Field::Copied:
            ok = t < text.size() && text[t] == pattern[i];
            ++t;
            break;
        }
        if (!ok)
            return std::nullopt;
        i += token.length;
    }
    // The whole text must be used up, so trailing characters make it fail. The month is checked
    // before DaysIn uses it as an index. A missing year, month or day fails as -1, while a missing
    // hour or minute passes.
    if (t != text.size() || year < 1 || month < 1 || month > 12 || day < 1 ||
        day > DaysIn(year, month) || hour > 23 || minute > 59 || second > 59 ||
        (hour12 != -1 && (hour12 < 1 || hour12 > 12)))
        return std::nullopt;
    Stamp out;
    out.hasTime = hour >= 0 && minute >= 0;
    // A 12-hour stamp keeps its date only: its hour may be either half of the day.
    out.local = engine::DateTime::FromParts(year, month, day, out.hasTime ? hour : 0,
                                            out.hasTime ? minute : 0, out.hasTime ? second : 0);
    out.offsetMinutes = offset;
    return out;
}

// Seconds are left out. At 15:05 Korean and the default form use the 12-hour clock with the half
// of the day ("3:05 PM"), Japanese shows 15:05. Languages without a case of their own get the
// English wording.
std::string Readable(engine::DateTime local, bool withTime, LanguageType language) {
    int y = local.year(), mo = local.month(), d = local.day(), h = local.hour(),
        mi = local.minute();
    int h12 = h % 12 == 0 ? 12 : h % 12;
    switch (language) {
    case LanguageType::korean:
        if (!withTime)
            return fmt::format("{}년 {}월 {}일", y, mo, d);
        return fmt::format("{}년 {}월 {}일 {} {}:{:02}", y, mo, d, h < 12 ? "오전" : "오후", h12,
                           mi);
    case LanguageType::japanese:
        if (!withTime)
            return fmt::format("{}年{}月{}日", y, mo, d);
        return fmt::format("{}年{}月{}日 {}:{:02}", y, mo, d, h, mi);
    default: {
        static constexpr std::array<const char*, 12> months{
            "January", "February", "March",     "April",   "May",      "June",
            "July",    "August",   "September", "October", "November", "December"};
        if (!withTime)
            return fmt::format("{} {}, {}", months[mo - 1], d, y);
        return fmt::format("{} {}, {}, {}:{:02} {}", months[mo - 1], d, y, h12, mi,
                           h < 12 ? "AM" : "PM");
    }
    }
}

// A stamp that does not fit the pattern gives nothing rather than a partial date. For one that
// does, 23:30 at "+00:00" shown in zone 540 moves by 60 * 540 = 32400 seconds to 08:30 on the next
// day. A stamp without an offset is shown as written.
std::optional<std::string> ReadableStamp(std::string_view stamp, std::string_view pattern,
                                         LanguageType language, int zoneOffsetMinutes) {
    std::optional<Stamp> read = Read(stamp, pattern);
    if (!read)
        return std::nullopt;
    engine::DateTime local = read->local;
    // Only a stamp with its time of day can move to another zone; a bare
    // date stays the day it names.
    if (read->offsetMinutes && read->hasTime)
        local = local.AddSeconds(60.0 * (zoneOffsetMinutes - *read->offsetMinutes));
    return Readable(local, read->hasTime, language);
}

} // namespace Kestro::Content::ConsentTime
namespace {
// Each test starts in the system's zone.
void UseSystemZone() {
    // `fixedZone` is static, so an offset set by one test would otherwise carry over into the
    // next.
    Kestro::Content::ConsentTime::FixZone(std::nullopt);
}
} // namespace
WENDLE_RESET_WITH_WORLD(UseSystemZone);
