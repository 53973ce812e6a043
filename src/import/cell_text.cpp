/*
 * Turns values read from a GDAL source into the text of a cell, written into a caller's buffer of
 * kCellTextRoom bytes and returned as a view of it. Dates and times are assembled piece by piece:
 * appendDate, appendTime and appendZone each write their part and return the position after it, so
 * dateTimeText chains them with a 'T' between. numberText and integerText rest on std::to_chars,
 * while isoFromSlashDate rewrites GDAL's slash dates in a copy and hands any other text back as it
 * came.
 */
#include "import/cell_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace import {

namespace {

// Only the last two decimal digits of value are written, so 2024 / 100 = 20 and 2024 % 100 = 24
// give "20" and "24".
char* twoDigits(char* out, int value) {
  out[0] = static_cast<char>('0' + value / 10 % 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out + 2;
}

char* appendDate(char* out, const DateTime& when) {
  // Years outside 0..9999 keep their digits and sign.
  if (when.year >= 0 && when.year <= 9999) {
    // Splitting into centuries and the rest pads short years, so year 5 becomes "0005".
    out = twoDigits(out, when.year / 100);
    out = twoDigits(out, when.year % 100);
  } else {
    // Other years keep their sign and digits with no padding, so -44 gives "-44"; 12 bytes hold
    // any int.
    out = std::to_chars(out, out + 12, when.year).ptr;
  }
  *out++ = '-';
  out = twoDigits(out, when.month);
  *out++ = '-';
  return twoDigits(out, when.day);
}

char* appendTime(char* out, const DateTime& when) {
  // Seconds become whole milliseconds so the fraction prints with at most three digits; 10.25 s
  // gives 10250.
  long millis = std::lround(static_cast<double>(when.second) * 1000.0);
  if (millis < 0) millis = 0;
  if (millis > 59999) millis = 59999;  // a float just under 60 must not print as 60
  out = twoDigits(out, when.hour);
  *out++ = ':';
  out = twoDigits(out, when.minute);
  *out++ = ':';
  out = twoDigits(out, static_cast<int>(millis / 1000));
  // Trailing zeros are dropped digit by digit: 250 writes "2", leaves 50, writes "5", leaves 0 and
  // stops, giving ".25".
  if (int fraction = static_cast<int>(millis % 1000); fraction != 0) {
    *out++ = '.';
    *out++ = static_cast<char>('0' + fraction / 100);
    fraction %= 100;
    if (fraction != 0) {
      *out++ = static_cast<char>('0' + fraction / 10);
      fraction %= 10;
      if (fraction != 0) *out++ = static_cast<char>('0' + fraction);
    }
  }
  return out;
}

char* appendZone(char* out, int tzFlag) {
  // Flags 0 (unknown) and 1 (local) write nothing.
  if (tzFlag == 100) {
    *out++ = 'Z';
  } else if (tzFlag > 1) {
    // Flag 104 gives +4 quarters, or 60 minutes, and writes "+01:00"; flag 98 gives "-00:30".
    const int quarters = tzFlag - 100;
    const int minutes = quarters < 0 ? -quarters * 15 : quarters * 15;
    *out++ = quarters < 0 ? '-' : '+';
    out = twoDigits(out, minutes / 60);
    *out++ = ':';
    out = twoDigits(out, minutes % 60);
  }
  return out;
}

bool isDigits(std::string_view text, std::size_t from, std::size_t count) {
  // A range that runs past the end fails, and a count of zero passes.
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

std::string_view numberText(double value, char* buffer) {
  // This also catches -0, which compares equal to 0, so it never prints as "-0".
  if (value == 0) {
    buffer[0] = '0';
    return {buffer, 1};
  }
  const double magnitude = std::fabs(value);
  // Fixed notation is what a coordinate or a measure must look like; only
  // values no survey holds get an exponent, so the text stays short.
  const bool fixed = magnitude >= 1e-15 && magnitude < 1e21;
  // Without a precision, to_chars writes the shortest digits that read back as the same double;
  // outside the fixed range it picks the shorter of the fixed and exponent forms.
  const auto result = fixed ? std::to_chars(buffer, buffer + kCellTextRoom, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + kCellTextRoom, value);
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string_view integerText(std::int64_t value, char* buffer) {
  const auto result = std::to_chars(buffer, buffer + kCellTextRoom, value);
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string_view dateText(const DateTime& when, char* buffer) {
  char* end = appendDate(buffer, when);
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

std::string_view timeText(const DateTime& when, char* buffer) {
  char* end = appendZone(appendTime(buffer, when), when.tzFlag);
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

std::string_view dateTimeText(const DateTime& when, char* buffer) {
  char* end = appendDate(buffer, when);
  *end++ = 'T';
  end = appendZone(appendTime(end, when), when.tzFlag);
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

std::string_view isoFromSlashDate(std::string_view text, char* buffer) {
  // "yyyy/mm/dd" and "yyyy/mm/dd hh:mm:ss", optionally with a fraction.
  const bool date = (text.size() == 10 || (text.size() >= 19 && text[10] == ' ')) &&
                    isDigits(text, 0, 4) && text[4] == '/' && isDigits(text, 5, 2) && text[7] == '/' &&
                    isDigits(text, 8, 2);
  // Text that does not match comes back as the caller's own view, not as the buffer.
  if (!date) return text;
  if (text.size() > 10) {
    // Past the date, only a space, hh:mm:ss and optionally a dot with at least one digit are
    // taken; the size limit keeps the copy below within the buffer.
    const bool time = isDigits(text, 11, 2) && text[13] == ':' && isDigits(text, 14, 2) && text[16] == ':' &&
                      isDigits(text, 17, 2) &&
                      (text.size() == 19 || (text[19] == '.' && isDigits(text, 20, text.size() - 20) &&
                                             text.size() > 20 && text.size() < kCellTextRoom));
    if (!time) return text;
  }
  // Only the separators change: "2024/05/06 10:30:00" becomes "2024-05-06T10:30:00".
  std::memcpy(buffer, text.data(), text.size());
  buffer[4] = '-';
  buffer[7] = '-';
  if (text.size() > 10) buffer[10] = 'T';
  return {buffer, text.size()};
}

}  // namespace import
