#pragma once

#include <cstdint>
#include <string>

#include "datetime/instant.h"
#include "datetime/time_text.h"
#include "datetime/time_zone.h"
#include "kml/options.h"

namespace kml {

class RowValues;

// The zone the options read local times in: the one named, or the
// system's. Throws text::Error for a name that is no zone.
datetime::TimeZone timeZoneOf(const Options& options);

// Each row's time as the options read it: from its time cell, or from its
// date and time-of-day cells, a time without a zone taken in the options'
// zone. Read-only once made: threads may share it.
class RowTimes {
 public:
  // Throws text::Error for a zone that is not known.
  explicit RowTimes(const Options& options);

  datetime::TimeReading read(const RowValues& values, int row) const;
  // The cells read, as a report shows them: "06/05/2024; 25:10" for two.
  std::string cellsText(const RowValues& values, int row) const;

 private:
  TimeSource source_;
  datetime::DayOrder order_;
  datetime::TimeZone zone_;
};

// Whether a path is cut between two rows for their times: both known and
// further apart, either way, than `gapSeconds` (0: never).
bool timeGapBetween(const datetime::Instant& a, const datetime::Instant& b, std::int64_t gapSeconds);

}  // namespace kml
