#pragma once

#include "engine/core/WallClock.h"

#include <string>
#include <string_view>

// Dates in the consent popup's messages, from a pattern of the letters yyyy
// (year), MM (month), dd (day), HH (hour 0-23), hh (hour 1-12), mm
// (minutes), ss (seconds) and zzz (the offset from UTC as +hh:mm or -hh:mm);
// every other character is copied. "yyyy-MM-ddTHH:mm:sszzz" gives the
// unambiguous ISO 8601 form "2026-12-31T23:59:30+09:00".
namespace Kestro::Content::ConsentTime {

std::string Format(engine::DateTime time, std::string_view pattern, int offsetMinutes);

// The local time zone's offset from UTC at that local time, in minutes.
int LocalOffsetMinutes(engine::DateTime local);

// The current local time in the pattern, with the local offset.
std::string Now(std::string_view pattern);

} // namespace Kestro::Content::ConsentTime
