/*
 * Checks the civil-date arithmetic and TimeZone: fixed offsets read from names, named zones across
 * their clock changes and beyond their tables, the zone taken from TZ, and the list of names.
 * Wall-clock times are built as if they were UTC seconds through utcOf. toUtc then gives the UTC
 * instant and says whether that local time was unique, skipped or repeated. The tests of named
 * regional zones are skipped where the build reads no database.
 */
#include "datetime/time_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "datetime/instant.h"
#include "text/error.h"

namespace {

using datetime::LocalTimeKind;
using datetime::TimeZone;

// Seconds since 1970-01-01 of that date and hour as if it were UTC; for example, 1970-01-02 01:00
// gives 86400 + 3600 = 90000.
std::int64_t utcOf(int year, int month, int day, int hour, int minute = 0) {
  return datetime::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

TEST(TimeZoneTest, CivilDaysRoundTripOverTheYearsWritten) {
  EXPECT_EQ(datetime::daysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(datetime::daysFromCivil(2000, 3, 1), 11017);
  EXPECT_EQ(datetime::daysFromCivil(1969, 12, 31), -1);
  // Steps of 997 days reach dates all through years 1 to 9999 without visiting each of the roughly
  // 3.65 million days.
  for (std::int64_t days = datetime::daysFromCivil(1, 1, 1); days <= datetime::daysFromCivil(9999, 12, 31);
       days += 997) {
    const datetime::CivilDate date = datetime::civilFromDays(days);
    ASSERT_EQ(datetime::daysFromCivil(date.year, date.month, date.day), days);
  }
}

TEST(TimeZoneTest, UtcAndOffsetsByName) {
  struct Name {
    const char* given;
    int offset;
    const char* name;
  };
  // Names are normalised: z and gmt, in any case and with spaces around them, become UTC, and
  // offsets are written as a sign with two-digit hours and minutes, so +2 becomes +02:00.
  const Name names[] = {{"UTC", 0, "UTC"},        {"z", 0, "UTC"},           {" gmt ", 0, "UTC"},
                        {"+02:00", 7200, "+02:00"}, {"-0530", -19800, "-05:30"}, {"+2", 7200, "+02:00"},
                        {"UTC+1", 3600, "+01:00"}, {"GMT-03:00", -10800, "-03:00"}};
  for (const Name& n : names) {
    SCOPED_TRACE(n.given);
    const TimeZone zone = TimeZone::named(n.given);
    EXPECT_EQ(zone.offsetAt(utcOf(2024, 7, 1, 12)), n.offset);
    EXPECT_EQ(zone.name(), n.name);
    EXPECT_EQ(zone.toUtc(utcOf(2024, 7, 1, 12)).utc, utcOf(2024, 7, 1, 12) - n.offset);
  }
  // Each must throw text::Error, among them an hour of 25, a one-digit minute, unknown names and
  // paths.
  for (const char* wrong : {"", "+25:00", "+02:0", "Mars/Olympus", "../../etc/passwd", "/etc/localtime", "Europe/"}) {
    SCOPED_TRACE(wrong);
    EXPECT_THROW(TimeZone::named(wrong), text::Error);
  }
}

TEST(TimeZoneTest, EuropeRomeAroundItsChangesOfClock) {
  if (!TimeZone::databaseAvailable()) GTEST_SKIP() << "this build reads no time-zone database";
  const TimeZone rome = TimeZone::named("Europe/Rome");
  EXPECT_EQ(rome.name(), "Europe/Rome");
  // Rome's clock changes at 01:00 UTC on both days: one minute before, the old offset; on the
  // hour, the new.
  EXPECT_EQ(rome.offsetAt(utcOf(2024, 3, 31, 0, 59)), 3600);
  EXPECT_EQ(rome.offsetAt(utcOf(2024, 3, 31, 1, 0)), 7200);
  EXPECT_EQ(rome.offsetAt(utcOf(2024, 10, 27, 0, 59)), 7200);
  EXPECT_EQ(rome.offsetAt(utcOf(2024, 10, 27, 1, 0)), 3600);

  // The spring 02:30 does not exist and reads with winter's one hour, giving 01:30 UTC; the autumn
  // 02:30 comes twice, and the first, summer's two hours, gives 00:30 UTC.
  const datetime::LocalTime skipped = rome.toUtc(utcOf(2024, 3, 31, 2, 30));
  EXPECT_EQ(skipped.kind, LocalTimeKind::Skipped);
  EXPECT_EQ(skipped.utc, utcOf(2024, 3, 31, 1, 30));
  const datetime::LocalTime repeated = rome.toUtc(utcOf(2024, 10, 27, 2, 30));
  EXPECT_EQ(repeated.kind, LocalTimeKind::Repeated);
  EXPECT_EQ(repeated.utc, utcOf(2024, 10, 27, 0, 30));
  EXPECT_EQ(rome.toUtc(utcOf(2024, 10, 27, 3, 0)).kind, LocalTimeKind::Unique);
  // Past the file's table (2037): its rule.
  EXPECT_EQ(rome.offsetAt(utcOf(2100, 3, 28, 0, 59)), 3600);
  EXPECT_EQ(rome.offsetAt(utcOf(2100, 3, 28, 1, 0)), 7200);
  EXPECT_EQ(rome.offsetAt(utcOf(2100, 10, 31, 0, 59)), 7200);
  EXPECT_EQ(rome.offsetAt(utcOf(2100, 10, 31, 1, 0)), 3600);
}

TEST(TimeZoneTest, OtherHemispheresAndRules) {
  if (!TimeZone::databaseAvailable()) GTEST_SKIP() << "this build reads no time-zone database";
  const TimeZone newYork = TimeZone::named("America/New_York");
  EXPECT_EQ(newYork.toUtc(utcOf(2024, 3, 10, 2, 30)).utc, utcOf(2024, 3, 10, 7, 30));
  EXPECT_EQ(newYork.toUtc(utcOf(2024, 11, 3, 1, 30)).utc, utcOf(2024, 11, 3, 5, 30));
  EXPECT_EQ(newYork.toUtc(utcOf(2060, 7, 4, 12)).utc, utcOf(2060, 7, 4, 16));
  const TimeZone sydney = TimeZone::named("Australia/Sydney");
  EXPECT_EQ(sydney.toUtc(utcOf(2024, 1, 15, 12)).utc, utcOf(2024, 1, 15, 1));
  EXPECT_EQ(sydney.toUtc(utcOf(2024, 7, 15, 12)).utc, utcOf(2024, 7, 15, 2));
  EXPECT_EQ(sydney.toUtc(utcOf(2060, 1, 15, 12)).utc, utcOf(2060, 1, 15, 1));
  EXPECT_EQ(sydney.toUtc(utcOf(2060, 7, 15, 12)).utc, utcOf(2060, 7, 15, 2));
}

#ifndef _WIN32
// TZ as the C library reads it: a file's name, or a POSIX rule.
class SystemZoneTest : public ::testing::Test {
 protected:
  // setenv changes the whole process, so TZ is kept here and TearDown restores it, or unsets it,
  // so that later tests do not run in a zone set by this one.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }
  std::optional<std::string> saved_;
};

TEST_F(SystemZoneTest, TakesTzAsTheCLibraryDoes) {
  setenv("TZ", ":Europe/Rome", 1);
  EXPECT_EQ(TimeZone::system().name(), "Europe/Rome");
  EXPECT_EQ(TimeZone::system().offsetAt(utcOf(2024, 7, 1, 12)), 7200);
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  const TimeZone rule = TimeZone::system();
  EXPECT_EQ(rule.offsetAt(utcOf(2024, 3, 31, 0, 59)), 3600);
  EXPECT_EQ(rule.offsetAt(utcOf(2024, 3, 31, 1, 0)), 7200);
  EXPECT_EQ(rule.offsetAt(utcOf(2024, 10, 27, 1, 0)), 3600);
  EXPECT_EQ(rule.toUtc(utcOf(2024, 3, 31, 2, 30)).utc, utcOf(2024, 3, 31, 1, 30));
  setenv("TZ", "EST5EDT", 1);
  EXPECT_EQ(TimeZone::system().offsetAt(utcOf(2024, 7, 1, 12)), -4 * 3600);
  EXPECT_EQ(TimeZone::system().offsetAt(utcOf(2024, 1, 1, 12)), -5 * 3600);
  // An empty TZ means UTC, offset 0.
  setenv("TZ", "", 1);
  EXPECT_EQ(TimeZone::system().offsetAt(utcOf(2024, 7, 1, 12)), 0);
}
#endif

TEST(TimeZoneTest, ZoneNamesForAList) {
  const std::vector<std::string> names = datetime::zoneNames();
  ASSERT_FALSE(names.empty());
  // UTC comes first and is listed even with no database; with one, every listed name must open as
  // a zone.
  EXPECT_EQ(names.front(), "UTC");
  if (!TimeZone::databaseAvailable()) return;
  EXPECT_NE(std::find(names.begin(), names.end(), "Europe/Rome"), names.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(TimeZone::named(name));
  }
}

}  // namespace
