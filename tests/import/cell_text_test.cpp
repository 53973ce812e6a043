/*
 * Tests the cell-text helpers, which write numbers, dates and times into a caller's buffer of
 * kCellTextRoom bytes. Numbers come out in their shortest decimal form, switching to an exponent
 * only outside the usual range, and each must parse back to the same double. Dates and times come
 * out in ISO 8601, with fraction and zone suffix only when present. Slash dates in the exact shape
 * GDAL writes become ISO 8601, and any other text comes back unchanged.
 */
#include "import/cell_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using import::DateTime;
using import::kCellTextRoom;

// Whatever numberText returns is copied into a std::string here, so no result refers to buffer
// once this function returns.
std::string number(double value) {
  char buffer[kCellTextRoom];
  return std::string(import::numberText(value, buffer));
}

TEST(CellTextTest, NumbersInTheirShortestDecimalFormWithAPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Each value is compared with its full expected text, so a change in rounding, sign or exponent
  // shows up in the trace. Negative zero is expected to print as "0", the same as positive zero.
  const Case cases[] = {
      {0.1, "0.1"},
      {42, "42"},
      {-3, "-3"},
      {1e-7, "0.0000001"},
      {9.9999999999999995e-8, "0.0000001"},  // the digits Excel stores for 1e-7
      {0.1 + 0.2, "0.30000000000000004"},
      {-1234.5, "-1234.5"},
      {45418.4375, "45418.4375"},
      {123456789012345678.0, "123456789012345680"},
      {1e20, "100000000000000000000"},
      {41.890251, "41.890251"},
      {-0.0, "0"},
      {0.0, "0"},
      {1e-15, "0.000000000000001"},
      // Outside what a survey holds, an exponent keeps the text short.
      {1e21, "1e+21"},
      {1.5e-300, "1.5e-300"},
      {9.99e-16, "9.99e-16"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(number(c.value), c.text);
  }
}

TEST(CellTextTest, EveryNumberReadsBackAsItself) {
  // The fixed seed makes every run draw the same 100000 values, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    std::uint64_t bits = random();
    double value;
    // Copying random bits into a double covers every exponent and sign. NaN and infinity are then
    // skipped, because they have no number text to read back.
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    // On odd draws the value is cut to its fraction, which lies in (-1, 1), and then scaled by 2^k
    // with k from -70 to 69. For example, random() % 140 == 0 gives a factor of 2^-70. This puts
    // half of the draws near the range that prints without an exponent.
    if (i % 2) value = std::ldexp(std::fmod(value, 1.0), static_cast<int>(random() % 140) - 70);
    const std::string text = number(value);
    double back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ec, std::errc()) << text;
    // The whole text must be consumed, so trailing characters that from_chars would stop before
    // also fail the test.
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    // A zero of either sign is expected back as +0.0, since negative zero prints as "0". Every
    // other value must round-trip exactly.
    ASSERT_EQ(back, value == 0 ? 0.0 : value) << text;
    // The longest text must still fit the buffer that every caller sizes with kCellTextRoom.
    ASSERT_LE(text.size(), kCellTextRoom);
  }
}

TEST(CellTextTest, DatesAndTimesInIso8601) {
  struct Case {
    DateTime when;
    const char* date;
    const char* time;
    const char* dateTime;
  };
  // The last field of each DateTime decides the zone suffix. In these cases 0 and 1 give none, 100
  // gives "Z", 104 gives "+01:00" and 98 gives "-00:30". Fractions of a second appear only when
  // the seconds value has one.
  const Case cases[] = {
      {{2024, 5, 6, 10, 30, 0, 0}, "2024-05-06", "10:30:00", "2024-05-06T10:30:00"},
      {{2024, 5, 6, 8, 0, 0, 100}, "2024-05-06", "08:00:00Z", "2024-05-06T08:00:00Z"},
      {{2024, 12, 31, 23, 59, 59.25f, 104}, "2024-12-31", "23:59:59.25+01:00", "2024-12-31T23:59:59.25+01:00"},
      {{1899, 12, 30, 12, 0, 0.5f, 98}, "1899-12-30", "12:00:00.5-00:30", "1899-12-30T12:00:00.5-00:30"},
      {{2024, 1, 2, 3, 4, 5.123f, 1}, "2024-01-02", "03:04:05.123", "2024-01-02T03:04:05.123"},
      // A float a hair under the next minute must not print as second 60.
      {{2024, 1, 2, 3, 4, 59.9999f, 0}, "2024-01-02", "03:04:59.999", "2024-01-02T03:04:59.999"},
      {{-44, 3, 15, 0, 0, 0, 0}, "-44-03-15", "00:00:00", "-44-03-15T00:00:00"},
  };
  // One buffer serves all three calls. Each result is compared before the next call writes over
  // the buffer, so the order of the EXPECT_EQ lines matters.
  char buffer[kCellTextRoom];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateTime);
    EXPECT_EQ(import::dateText(c.when, buffer), c.date);
    EXPECT_EQ(import::timeText(c.when, buffer), c.time);
    EXPECT_EQ(import::dateTimeText(c.when, buffer), c.dateTime);
  }
}

TEST(CellTextTest, GdalSlashDatesInTextColumnsBecomeIso8601) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only zero-padded "yyyy/mm/dd" is rewritten, optionally followed by one space, "hh:mm:ss" and a
  // dot with digits. The fraction keeps its digits as written, so ".250" stays ".250".
  const Case cases[] = {
      {"2024/05/06", "2024-05-06"},
      {"2024/05/06 10:30:00", "2024-05-06T10:30:00"},
      {"2024/05/06 10:30:00.250", "2024-05-06T10:30:00.250"},
      // Anything else is a text of the sheet's own and stays as it is.
      {"2024/5/6", "2024/5/6"},
      {"2024/05/06 ", "2024/05/06 "},
      {"2024/05/06 10:30", "2024/05/06 10:30"},
      {"2024/05/06 10:30:00.", "2024/05/06 10:30:00."},
      {"2024/05/06T10:30:00", "2024/05/06T10:30:00"},
      {"06/05/2024", "06/05/2024"},
      {"007", "007"},
      {"", ""},
  };
  // The buffer is shared as above, and each result is checked before the next call overwrites it.
  char buffer[kCellTextRoom];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(import::isoFromSlashDate(c.text, buffer), c.expected);
  }
}

}  // namespace
