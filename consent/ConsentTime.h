#pragma once

#include "engine/core/WallClock.h"
#include "ui/LanguageType.h"

#include <optional>
#include <string>
#include <string_view>

// Dates in the consent popup's messages, from a pattern of the letters yyyy
// (year), MM (month), dd (day), HH (hour 0-23), hh (hour 1-12), mm
// (minutes), ss (seconds) and zzz (the offset from UTC as +hh:mm or -hh:mm);
// every other character is copied. "yyyy-MM-ddTHH:mm:sszzz" gives the
// unambiguous ISO 8601 form "2026-12-31T23:59:30+09:00". That form is the
// record of an answer; the player reads it through Readable, in their own
// words and time zone.
namespace Kestro::Content::ConsentTime {

std::string Format(engine::DateTime time, std::string_view pattern, int offsetMinutes);

// The player's time zone: its offset from UTC at that local time, in
// minutes. The system's zone unless one is fixed (tests, a run that pins
// its clock).
int LocalOffsetMinutes(engine::DateTime local);
void FixZone(std::optional<int> offsetMinutes);

// The current local time in the pattern, with the local offset.
std::string Now(std::string_view pattern);

// A time written with a pattern, read back. `hasTime` only when the pattern
// holds the hour unambiguously (HH, or hh never: a 12-hour stamp does not
// tell morning from evening) with its minutes.
struct Stamp {
    engine::DateTime local;
    std::optional<int> offsetMinutes;
    bool hasTime = false;
};
// None when the text does not follow the pattern whole, a field is out of
// range, or the pattern names no full date (year, month and day).
std::optional<Stamp> Read(std::string_view text, std::string_view pattern);

// A local time as a player of that language writes it: "December 25, 2026,
// 10:51 AM", "2026년 12월 25일 오전 10:51", "2026年12月25日 10:51" (the date
// alone without `withTime`). Other languages get the English form.
std::string Readable(engine::DateTime local, bool withTime, LanguageType language);

// A stamp written with `pattern` as the player reads it, moved into the
// player's zone when the stamp names its own offset. None when it does not
// read (the caller shows something sane instead).
std::optional<std::string> ReadableStamp(std::string_view stamp, std::string_view pattern,
                                         LanguageType language, int zoneOffsetMinutes);

} // namespace Kestro::Content::ConsentTime
