#include "datetime/time_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "datetime/instant.h"
#include "datetime/time_zone.h"

namespace {

using datetime::DayOrder;
using datetime::TimeStatus;

// The cell read as <when> writes it; "unreadable" or "empty" otherwise.
std::string read(std::string_view cell, const datetime::TimeZone& zone, DayOrder order = DayOrder::DayFirst) {
  const datetime::TimeReading reading = datetime::readTime(cell, order, zone);
  if (reading.status == TimeStatus::Empty) return "empty";
  if (reading.status == TimeStatus::Unreadable) return "unreadable";
  char buffer[datetime::kWhenRoom];
  return std::string(datetime::whenText(reading.instant, buffer));
}

struct Case {
  const char* cell;
  const char* when;
};

TEST(TimeTextTest, NotationsWithTheirOwnZoneOrInUtc) {
  const datetime::TimeZone utc;
  const Case cases[] = {
      {"2024-05-06T10:15:30Z", "2024-05-06T10:15:30Z"},
      {"2024-05-06T10:15:30.25+02:00", "2024-05-06T08:15:30.25Z"},
      {"2024-05-06T10:15:30,5Z", "2024-05-06T10:15:30.5Z"},
      {"2024-05-06T10:15:30.123456789123Z", "2024-05-06T10:15:30.123456789Z"},
      {"2024-05-06t10:15:30-0530", "2024-05-06T15:45:30Z"},
      {"2024-05-06T01:15:30+02", "2024-05-05T23:15:30Z"},
      {"2024-05-06 10:15:30", "2024-05-06T10:15:30Z"},
      {"2024-05-06  10:15", "2024-05-06T10:15:00Z"},
      {" 2024/05/06 10:15:30 ", "2024-05-06T10:15:30Z"},
      {"2024-05-06 10:15:30 Z", "2024-05-06T10:15:30Z"},
      {"2024-05-06 10:15:30 UTC", "2024-05-06T10:15:30Z"},
      {"2024-05-06 10:15:30.5 utc+02:00", "2024-05-06T08:15:30.5Z"},
      {"06/05/2024 10:15 GMT", "2024-05-06T10:15:00Z"},
      {"06/05/2024 10:15", "2024-05-06T10:15:00Z"},
      {"6/5/2024 9:05:07", "2024-05-06T09:05:07Z"},
      {"06.05.2024", "2024-05-06"},
      {"06-05-2024 23:59:59", "2024-05-06T23:59:59Z"},
      {"2024-05-06", "2024-05-06"},
      {"29/02/2024", "2024-02-29"},
      {"2000-02-29T00:00:00Z", "2000-02-29T00:00:00Z"},
      {"1969-12-31T23:59:59.5Z", "1969-12-31T23:59:59.5Z"},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
      {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59Z"},
      {"", "empty"},
      {" \t ", "empty"},
      // Not readable: impossible dates and times, short years, words, zones
      // beyond any in use, a year that the zone moves out of 1..9999.
      {"31/02/2024", "unreadable"},
      {"29/02/2023", "unreadable"},
      {"2024-13-01", "unreadable"},
      {"2024-05-06 24:00", "unreadable"},
      {"2024-05-06T10:60", "unreadable"},
      {"2024-05-06T10:15:61", "unreadable"},
      {"06/05/24", "unreadable"},
      {"10:15", "unreadable"},
      {"ieri", "unreadable"},
      {"2024-05-06Z", "unreadable"},
      {"2024-05-06T10:15:30+19:00", "unreadable"},
      {"2024-05-06T10:15:30 UT", "unreadable"},
      {"2024-05-06T10:15:30 UTC+", "unreadable"},
      {"2024-05-06 UTC", "unreadable"},
      {"2024-05-06T10:15:30.", "unreadable"},
      {"2024-05-06T10", "unreadable"},
      {"2024-05-06 10:15 domani", "unreadable"},
      {"2024.05.06", "unreadable"},
      {"06/05-2024", "unreadable"},
      {"0001-01-01T00:30:00+01:00", "unreadable"},
      {"45,123", "unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(read(c.cell, utc), c.when);
  }
}

// The date of the day before 1970 first of all, which a cache of the last
// date written once took for its own empty start.
TEST(TimeTextTest, TheLastDayBefore1970IsWrittenFirstAsAnyOther) {
  const datetime::TimeZone utc;
  std::thread first([&] { EXPECT_EQ(read("1969-12-31T10:00:00Z", utc), "1969-12-31T10:00:00Z"); });
  first.join();
}

TEST(TimeTextTest, SlashesReadMonthFirstOnlyWhenAsked) {
  const datetime::TimeZone utc;
  EXPECT_EQ(read("06/05/2024 10:15", utc, DayOrder::MonthFirst), "2024-06-05T10:15:00Z");
  EXPECT_EQ(read("12/31/2024", utc, DayOrder::MonthFirst), "2024-12-31");
  EXPECT_EQ(read("31/12/2024", utc, DayOrder::MonthFirst), "unreadable");
  // Dots and dashes are day first everywhere.
  EXPECT_EQ(read("06.05.2024", utc, DayOrder::MonthFirst), "2024-05-06");
  EXPECT_EQ(read("06-05-2024", utc, DayOrder::MonthFirst), "2024-05-06");
}

TEST(TimeTextTest, LocalTimesInAFixedZone) {
  const datetime::TimeZone plusTwo = datetime::TimeZone::fixed(7200);
  EXPECT_EQ(read("2024-05-06 10:15:30", plusTwo), "2024-05-06T08:15:30Z");
  EXPECT_EQ(read("06/05/2024 01:00", plusTwo), "2024-05-05T23:00:00Z");
  // A zone in the cell wins over the zone given.
  EXPECT_EQ(read("2024-05-06T10:15:30Z", plusTwo), "2024-05-06T10:15:30Z");
  // A day stays the day it is written.
  EXPECT_EQ(read("06/05/2024", plusTwo), "2024-05-06");
}

// Rome's clock as its tzdata file has it, summer and winter, the hour that
// repeats and the one skipped, and the years past the file's table, which
// its rule gives.
TEST(TimeTextTest, LocalTimesInEuropeRome) {
  if (!datetime::TimeZone::databaseAvailable()) GTEST_SKIP() << "this build reads no time-zone database";
  const datetime::TimeZone rome = datetime::TimeZone::named("Europe/Rome");
  const Case cases[] = {
      {"2024-05-06 10:15:30", "2024-05-06T08:15:30Z"},
      {"15/01/2024 10:15:30", "2024-01-15T09:15:30Z"},
      // The last Sunday of March: 02:00 to 03:00 does not exist; read with
      // winter time's offset, as a clock not yet put forward shows it.
      {"31/03/2024 01:59:59", "2024-03-31T00:59:59Z"},
      {"31/03/2024 02:30", "2024-03-31T01:30:00Z"},
      {"31/03/2024 03:00", "2024-03-31T01:00:00Z"},
      // The last Sunday of October: 02:00 to 03:00 comes twice; the first,
      // summer time, is taken.
      {"27/10/2024 01:59", "2024-10-26T23:59:00Z"},
      {"27/10/2024 02:30", "2024-10-27T00:30:00Z"},
      {"27/10/2024 03:00", "2024-10-27T02:00:00Z"},
      {"2050-07-01 12:00", "2050-07-01T10:00:00Z"},
      {"2050-01-01 12:00", "2050-01-01T11:00:00Z"},
      {"1980-07-01 12:00", "1980-07-01T10:00:00Z"},
      {"1900-01-01 00:00", "1899-12-31T23:00:00Z"},
      {"2024-05-06T10:15:30+01:00", "2024-05-06T09:15:30Z"},
      {"06/05/2024", "2024-05-06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(read(c.cell, rome), c.when);
  }
  // A day counts as its local midnight.
  const datetime::TimeReading day = datetime::readTime("06/05/2024", DayOrder::DayFirst, rome);
  const datetime::TimeReading midnight = datetime::readTime("2024-05-05T22:00:00Z", DayOrder::DayFirst, rome);
  EXPECT_EQ(day.instant.seconds, midnight.instant.seconds);
}

TEST(TimeTextTest, DateAndClockInTwoCells) {
  const datetime::TimeZone plusOne = datetime::TimeZone::fixed(3600);
  struct Pair {
    const char* date;
    const char* clock;
    const char* when;
  };
  const Pair pairs[] = {
      {"06/05/2024", "10:15", "2024-05-06T09:15:00Z"},
      {"2024-05-06", "10:15:30.5", "2024-05-06T09:15:30.5Z"},
      {"2024-05-06", "10:15:30Z", "2024-05-06T10:15:30Z"},
      {"06.05.2024", " ", "2024-05-06"},
      // A sheet's date and time, as the import writes them.
      {"2024-05-06", "10:30:00", "2024-05-06T09:30:00Z"},
      // The time cell empty: the date cell alone, which may hold a time.
      {"2024-05-06T10:15:30Z", "", "2024-05-06T10:15:30Z"},
      {"", "", "empty"},
      {"", "10:15", "unreadable"},
      {"06/05/2024", "25:10", "unreadable"},
      {"06/05/2024 10:00", "10:15", "unreadable"},
      {"06/05/2024", "2024-05-06 10:15", "unreadable"},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.date) + " | " + p.clock);
    const datetime::TimeReading reading = datetime::readDateAndClock(p.date, p.clock, DayOrder::DayFirst, plusOne);
    std::string got = reading.status == TimeStatus::Empty        ? "empty"
                      : reading.status == TimeStatus::Unreadable ? "unreadable"
                                                                 : "";
    if (got.empty()) {
      char buffer[datetime::kWhenRoom];
      got = datetime::whenText(reading.instant, buffer);
    }
    EXPECT_EQ(got, p.when);
  }
}

TEST(TimeTextTest, SecondsBetweenMomentsCountFractions) {
  const datetime::TimeZone utc;
  const auto at = [&](const char* cell) { return datetime::readTime(cell, DayOrder::DayFirst, utc).instant; };
  EXPECT_DOUBLE_EQ(datetime::secondsBetween(at("2024-05-06T10:00:00Z"), at("2024-05-06T10:10:00.5Z")), 600.5);
  EXPECT_DOUBLE_EQ(datetime::secondsBetween(at("2024-05-06T10:00:00.75Z"), at("2024-05-06T10:00:00.25Z")), -0.5);
  EXPECT_DOUBLE_EQ(datetime::secondsBetween(at("2024-05-06"), at("2024-05-07")), 86400);
}

TEST(TimeTextTest, DurationsOfTheCutGap) {
  struct Duration {
    const char* text;
    std::int64_t seconds;  // 0: refused
  };
  const Duration durations[] = {
      {"10min", 600}, {"90s", 90},     {"2h", 7200},  {"1h30min", 5400}, {"1h 30min", 5400}, {"1d", 86400},
      {" 45s ", 45},  {"0min", 0},     {"10", 0},     {"10m", 0},        {"min", 0},         {"-5min", 0},
      {"1.5h", 0},    {"", 0},         {"10 min", 600},
  };
  for (const Duration& d : durations) {
    SCOPED_TRACE(d.text);
    const std::optional<std::int64_t> seconds = datetime::readDuration(d.text);
    if (d.seconds == 0) {
      EXPECT_FALSE(seconds);
    } else {
      EXPECT_EQ(seconds, d.seconds);
    }
  }
}

}  // namespace
