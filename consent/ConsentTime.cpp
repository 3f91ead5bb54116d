#include "consent/ConsentTime.h"

#include <cstdlib>
#include <ctime>
#include <fmt/format.h>

namespace Kestro::Content::ConsentTime {

std::string Format(engine::DateTime time, std::string_view pattern, int offsetMinutes) {
    std::string out;
    auto starts = [&](size_t i, std::string_view token) {
        return pattern.substr(i, token.size()) == token;
    };
    for (size_t i = 0; i < pattern.size();) {
        if (starts(i, "yyyy")) {
            out += fmt::format("{:04}", time.year());
            i += 4;
        } else if (starts(i, "zzz")) {
            int m = std::abs(offsetMinutes);
            out += fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
            i += 3;
        } else if (starts(i, "MM")) {
            out += fmt::format("{:02}", time.month());
            i += 2;
        } else if (starts(i, "dd")) {
            out += fmt::format("{:02}", time.day());
            i += 2;
        } else if (starts(i, "HH")) {
            out += fmt::format("{:02}", time.hour());
            i += 2;
        } else if (starts(i, "hh")) {
            int h = time.hour() % 12;
            out += fmt::format("{:02}", h == 0 ? 12 : h);
            i += 2;
        } else if (starts(i, "mm")) {
            out += fmt::format("{:02}", time.minute());
            i += 2;
        } else if (starts(i, "ss")) {
            out += fmt::format("{:02}", time.second());
            i += 2;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

int LocalOffsetMinutes(engine::DateTime local) {
    std::tm tm{};
    tm.tm_year = local.year() - 1900;
    tm.tm_mon = local.month() - 1;
    tm.tm_mday = local.day();
    tm.tm_hour = local.hour();
    tm.tm_min = local.minute();
    tm.tm_sec = local.second();
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return 0;
    std::tm back{};
    localtime_r(&t, &back);
    return static_cast<int>(back.tm_gmtoff / 60);
}

std::string Now(std::string_view pattern) {
    engine::DateTime now = engine::WallClock::Now();
    return Format(now, pattern, LocalOffsetMinutes(now));
}

} // namespace Kestro::Content::ConsentTime
