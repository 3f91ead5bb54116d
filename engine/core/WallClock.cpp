/*
 * Keeps a calendar clock that either follows the system's local time or runs on from a time set by
 * the program. A DateTime is a millisecond count that reads as UTC but holds local fields, so
 * FromParts and the getters convert with timegm and gmtime_r and never apply a time zone. Only
 * Now() applies the zone, once. The one ClockState is shared by the whole process.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
struct ClockState {
    bool set = false;
    DateTime base;
    double setAt = 0;
};
ClockState& C() {
    static ClockState state;
    return state;
}

std::tm Parts(const DateTime& d) {
    // Division rounds toward zero, so times before 1970 need one second less: -1 ms gives 0 - 1 =
    // -1, which is 23:59:59 on the day before, not midnight.
    std::time_t t = static_cast<std::time_t>(d.ms / 1000 - (d.ms % 1000 < 0 ? 1 : 0));
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}
} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return {static_cast<int64_t>(timegm(&tm)) * 1000};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    char sep = 'T';
    std::string buf(text);
    int n = std::sscanf(buf.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d.%3d", &y, &mo, &d, &sep, &h, &mi, &s,
                        &ms);
    // 3 fields are a bare date, 6 stop at minutes, 7 at seconds, 8 include milliseconds; a
    // separator or an hour alone is refused.
    if (n != 3 && n != 6 && n != 7 && n != 8)
        return std::nullopt;
    if (n > 3 && sep != 'T' && sep != ' ')
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 60)
        return std::nullopt;
    DateTime dt = FromParts(y, mo, d, h, mi, s);
    dt.ms += ms;
    if (dt.day() != d)
        return std::nullopt; // e.g. February 30th
    return dt;
}

std::string DateTime::ToString() const {
    std::tm tm = Parts(*this);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

int DateTime::year() const {
    return Parts(*this).tm_year + 1900;
}
int DateTime::month() const {
    return Parts(*this).tm_mon + 1;
}
int DateTime::day() const {
    return Parts(*this).tm_mday;
}
int DateTime::hour() const {
    return Parts(*this).tm_hour;
}
int DateTime::minute() const {
    return Parts(*this).tm_min;
}
int DateTime::second() const {
    return Parts(*this).tm_sec;
}

DateTime WallClock::Now() {
    ClockState& c = C();
    if (c.set)
        return c.base.AddSeconds(Time::unscaledTime() - c.setAt);
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // Reading the local fields as if they were UTC bakes the zone offset into the count; the
    // milliseconds lost in time_t are added back.
    return {static_cast<int64_t>(timegm(&local)) * 1000 + ms % 1000};
}

void WallClock::Set(DateTime now) {
    ClockState& c = C();
    c.set = true;
    c.base = now;
    c.setAt = Time::unscaledTime();
}

void WallClock::UseSystemClock() {
    C().set = false;
}
bool WallClock::IsSet() {
    return C().set;
}

} // namespace engine
