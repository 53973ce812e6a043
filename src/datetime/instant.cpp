/*
 * Converts between calendar dates and day counts from 1970-01-01, and writes Instants as text.
 * whenText finds the day with floorDiv (or, for a day, takes it from the nanoseconds field),
 * formats it through civilFromDays and digits, then adds the time of day and fraction for timed
 * moments. secondsBetween subtracts two Instants, adding fractions only for timed ones.
 */
#include "datetime/instant.h"

#include <cstring>
#include <limits>

namespace datetime {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Floor division, so that moments before 1970 fall on the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Writes a nonnegative value as exactly width digits, the last digit first, and returns the
// position just past them; digits beyond width are dropped, so value 5 with width 2 gives "05".
char* digits(char* out, std::int64_t value, int width) {
  for (int k = width - 1; k >= 0; --k) {
    out[k] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + width;
}

}  // namespace

// Howard Hinnant's algorithms, exact over the whole range used here.
std::int64_t daysFromCivil(int year, int month, int day) {
  // Years are counted from March, so that 29 February ends a year: January and February belong to
  // the year before. Example 1970-01-01: y 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
  // 135080, and 4 * 146097 + 135080 - 719468 = 0.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Inverts daysFromCivil. mp runs 0..11 from March, so months 1 and 2 add one to the year.
CivilDate civilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = floorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The cached date is per thread and is only replaced after a date in range is written. Example:
// seconds -1 gives days -1 by floorDiv, so the text is 1969-12-31T23:59:59Z.
std::string_view whenText(const Instant& instant, char* buffer) {
  if (!instant.known()) return {};
  const bool day = instant.precision == Precision::Day;
  const std::int64_t days = day ? instant.nanoseconds : floorDiv(instant.seconds, kSecondsPerDay);
  // Rows in a table mostly follow each other within a day: its date is
  // written once for them all.
  thread_local std::int64_t lastDays = std::numeric_limits<std::int64_t>::min();
  thread_local char lastDate[10] = {};
  if (days != lastDays) {
    const CivilDate date = civilFromDays(days);
    if (date.year < 1 || date.year > 9999) return {};
    char* out = digits(lastDate, date.year, 4);
    *out++ = '-';
    out = digits(out, date.month, 2);
    *out++ = '-';
    digits(out, date.day, 2);
    lastDays = days;
  }
  std::memcpy(buffer, lastDate, sizeof lastDate);
  char* out = buffer + sizeof lastDate;
  if (day) return std::string_view(buffer, static_cast<std::size_t>(out - buffer));
  const std::int64_t second = instant.seconds - days * kSecondsPerDay;
  *out++ = 'T';
  out = digits(out, second / 3600, 2);
  *out++ = ':';
  out = digits(out, second / 60 % 60, 2);
  *out++ = ':';
  out = digits(out, second % 60, 2);
  if (instant.fractionDigits > 0) {
    *out++ = '.';
    std::int64_t fraction = instant.nanoseconds;
    // Keeps the leading fractionDigits of the nine-digit fraction: 2 digits of 250000000 leave 25,
    // written ".25".
    for (int k = instant.fractionDigits; k < 9; ++k) fraction /= 10;
    out = digits(out, fraction, instant.fractionDigits);
  }
  *out++ = 'Z';
  return std::string_view(buffer, static_cast<std::size_t>(out - buffer));
}

double secondsBetween(const Instant& a, const Instant& b) {
  // A day's nanoseconds field holds its day number, not a fraction, so only timed moments add one.
  const auto fraction = [](const Instant& i) { return i.precision == Precision::Second ? i.nanoseconds * 1e-9 : 0.0; };
  return static_cast<double>(b.seconds - a.seconds) + (fraction(b) - fraction(a));
}

}  // namespace datetime
