#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "datetime/instant.h"

namespace datetime {

class TimeZone;

// Which comes first in a date written with slashes: 06/05/2024 is 6 May
// (as in Italy) or June 5 (as in the United States). Dates with dots or
// dashes are always day first.
enum class DayOrder { DayFirst, MonthFirst };

// A cell read as a time: empty (no time, and nothing wrong), read, or not
// readable.
enum class TimeStatus { Empty, Read, Unreadable };

struct TimeReading {
  TimeStatus status = TimeStatus::Empty;
  Instant instant;
};

// A date, or a date and time, in the notations tables hold, blanks around
// it ignored:
//   ISO 8601            2024-05-06T10:15:30Z, 2024-05-06T10:15:30.25+02:00,
//                       2024-05-06 10:15:30, 2024-05-06 (also 2024/05/06)
//   day first           06/05/2024 10:15, 6/5/2024 10:15:30, 06.05.2024,
//                       06-05-2024 (month first with slashes by `order`)
// A time of day is hh:mm, hh:mm:ss or hh:mm:ss with a fraction (after "."
// or ","), and may end in "Z" or an offset (+02:00, +0200, +02); one
// without is local time in `zone`. Years need four digits.
TimeReading readTime(std::string_view cell, DayOrder order, const TimeZone& zone);

// A date in one cell and the time of day in another ("10:15", "10:15:30",
// with its zone if it has one). An empty time cell leaves the date cell
// read alone, which may then hold a time itself; a time without a date is
// not readable.
TimeReading readDateAndClock(std::string_view date, std::string_view clock, DayOrder order, const TimeZone& zone);

// A span of time as the command line gives it: "10min", "90s", "2h",
// "1h30min", "1d", in whole units (s, min, h, d); nullopt for anything
// else or for zero.
std::optional<std::int64_t> readDuration(std::string_view text);

}  // namespace datetime
