/*
 * Reads each row's time from one cell, or from a date cell plus a time-of-day cell, with the day
 * order and zone fixed when RowTimes is built. It also tests whether two instants lie far enough
 * apart to cut a path.
 */
#include "kml/row_times.h"

#include <cmath>

#include "kml/row_values.h"

namespace kml {

datetime::TimeZone timeZoneOf(const Options& options) {
  // An empty zone name selects the system zone.
  return options.timeZone.empty() ? datetime::TimeZone::system() : datetime::TimeZone::named(options.timeZone);
}

RowTimes::RowTimes(const Options& options)
    : source_(options.timeSource), order_(options.dayOrder), zone_(timeZoneOf(options)) {}

datetime::TimeReading RowTimes::read(const RowValues& values, int row) const {
  if (source_ == TimeSource::DateAndClock) {
    return datetime::readDateAndClock(values.time(row), values.clock(row), order_, zone_);
  }
  return datetime::readTime(values.time(row), order_, zone_);
}

std::string RowTimes::cellsText(const RowValues& values, int row) const {
  if (source_ != TimeSource::DateAndClock) return std::string(values.time(row));
  return std::string(values.time(row)) + "; " + std::string(values.clock(row));
}

bool timeGapBetween(const datetime::Instant& a, const datetime::Instant& b, std::int64_t gapSeconds) {
  // A gap of 0 or less, or an unknown time, never cuts; fabs makes the order of a and b
  // irrelevant.
  if (gapSeconds <= 0 || !a.known() || !b.known()) return false;
  return std::fabs(datetime::secondsBetween(a, b)) > static_cast<double>(gapSeconds);
}

}  // namespace kml
