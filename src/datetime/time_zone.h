#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace datetime {

// How a local time falls on the zone's clock: once, twice (the hour that
// repeats when daylight saving time ends), or never (the hour skipped
// when it begins).
enum class LocalTimeKind { Unique, Repeated, Skipped };

struct LocalTime {
  std::int64_t utc = 0;  // the moment it is taken for
  LocalTimeKind kind = LocalTimeKind::Unique;
};

// A time zone: UTC, a fixed offset, or a zone of the system's time-zone
// database (the TZif files of Debian's tzdata, their rules for later years
// included), read once and then shared read-only, so that any number of
// threads may ask it at once.
class TimeZone {
 public:
  struct Rules;

  // UTC.
  TimeZone();
  // `offsetSeconds` east of UTC.
  static TimeZone fixed(int offsetSeconds);
  // "UTC" (or "Z", "GMT"), an offset ("+02:00", "-0530", "+2", "UTC+1"),
  // or a name of the time-zone database ("Europe/Rome"). Throws text::Error
  // naming the zone and what is accepted; in a build without the database
  // (Windows) names other than UTC and offsets are refused.
  static TimeZone named(std::string_view name);
  // The system's zone: TZ when it is set, else /etc/localtime; UTC where
  // neither can be read. On Windows the C library's local time.
  static TimeZone system();

  // Whether this build reads named zones from the system's database.
  static bool databaseAvailable();

  // The name given, or the system zone's name where it has one.
  const std::string& name() const { return name_; }

  // Seconds east of UTC in force at a UTC moment.
  int offsetAt(std::int64_t utc) const;

  // The UTC moment of a local time (seconds from 1970-01-01 on the local
  // clock). The hour that repeats is taken at its first pass (daylight
  // saving time still in force); a time in the hour skipped is read with
  // the offset in force before it, as a clock not yet put forward shows it
  // (Europe/Rome: 02:30 on the last Sunday of March is 01:30 UTC, 03:30
  // summer time).
  LocalTime toUtc(std::int64_t local) const;

 private:
  TimeZone(std::shared_ptr<const Rules> rules, std::string name);

  std::shared_ptr<const Rules> rules_;
  std::string name_;
};

// The zones of the system's database that a list offers (its zone1970.tab,
// sorted), "UTC" first; just "UTC" without the database.
std::vector<std::string> zoneNames();

}  // namespace datetime
