#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Dates and times read from table cells, and the time zones that place
// the local ones; plain C++, no Qt.
namespace datetime {

// How much of a moment a cell gave: nothing, a day, or a time of day.
enum class Precision : std::uint8_t { None, Day, Second };

// A moment as the run writes it: UTC seconds from 1970-01-01 and the
// fraction of a second with as many digits as the cell had; or a day,
// written as the date it is, which counts as its local midnight.
struct Instant {
  std::int64_t seconds = 0;       // UTC; a day's local midnight
  std::int32_t nanoseconds = 0;   // a time's fraction; a day's number from 1970-01-01
  std::uint8_t fractionDigits = 0;
  Precision precision = Precision::None;

  bool known() const { return precision != Precision::None; }
};

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(int year, int month, int day);
struct CivilDate {
  int year;
  int month;
  int day;
};
CivilDate civilFromDays(std::int64_t days);

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Room for any text of whenText.
inline constexpr std::size_t kWhenRoom = 40;

// The moment as KML's <when> takes it: "2024-05-06T08:15:30Z" (UTC, the
// fraction as read: "...30.25Z"), or "2024-05-06" for a day. Written into
// the caller's buffer of kWhenRoom bytes; empty for no moment, or for a
// year outside 1..9999.
std::string_view whenText(const Instant& instant, char* buffer);

// Seconds between two moments, fractions included: b - a.
double secondsBetween(const Instant& a, const Instant& b);

}  // namespace datetime
