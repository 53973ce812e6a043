#pragma once

#include <cstdint>
#include <string_view>

namespace import {

// Room for any text below: a number in fixed notation below 1e21 or at
// least 1e-15 takes at most 1 + 21 + 1 + 15 + 17 characters.
constexpr std::size_t kCellTextRoom = 64;

// The texts below are written into a caller's buffer of kCellTextRoom bytes
// and returned as a view of it, since a sheet has millions of cells.

// The shortest digits that read back as the same double, with a point and no
// exponent ("0.1", "42", "0.0000001", "-1234.5"); an exponent only outside
// 1e-15 to 1e21 ("1e-20", "1e+21"). -0 is "0".
std::string_view numberText(double value, char* buffer);

std::string_view integerText(std::int64_t value, char* buffer);

// A date and time as GDAL holds it. tzFlag as GDAL's: 0 unknown, 1 local
// time, 100 UTC, 100 + n an offset of n quarter hours.
struct DateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  float second = 0;
  int tzFlag = 0;
};

// ISO 8601: "2024-05-06", "10:30:00", "2024-05-06T10:30:00"; milliseconds
// when there are any ("10:30:00.25"), then "Z" or "+01:00" when the zone is
// known.
std::string_view dateText(const DateTime& when, char* buffer);
std::string_view timeText(const DateTime& when, char* buffer);
std::string_view dateTimeText(const DateTime& when, char* buffer);

// GDAL writes a date that ends up in a text column as "2024/05/06" or
// "2024/05/06 10:30:00"; such a text becomes ISO 8601 like the dates of a
// date column, any other text comes back as it is.
std::string_view isoFromSlashDate(std::string_view text, char* buffer);

}  // namespace import
