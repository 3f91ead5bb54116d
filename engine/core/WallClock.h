#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Local date and time. Tests and `--now` set it; once set it runs on with the
// frame clock (unscaled time), so fixed-step runs are repeatable.
namespace engine {

// A local date-time as milliseconds since 1970-01-01 00:00 local time.
struct DateTime {
    int64_t ms = 0;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    // "2026-12-23T10:00:00" (also with a space, and optional ".mmm"); none if malformed.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToString() const;
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    double SecondsSince(DateTime earlier) const { return (ms - earlier.ms) / 1000.0; }
    DateTime AddSeconds(double s) const {
        return {ms + static_cast<int64_t>(std::llround(s * 1000.0))};
    }
    auto operator<=>(const DateTime&) const = default;
};

class WallClock {
public:
    static DateTime Now();
    static void Set(DateTime now);
    static void UseSystemClock();
    static bool IsSet();
};

} // namespace engine
