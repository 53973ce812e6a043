#pragma once

#include <cstddef>

#include "kml/options.h"

namespace kml {

class RowValues;

// The placemark of one row in single-points mode: name, look-at view, style
// reference and the point. Out is table::LineList or kml::ByteCounter.
template <class Out>
void writePoint(Out& out, const Options& options, const RowValues& values, int row);

inline constexpr std::size_t pointLines(AltitudeSource source) {
  return source == AltitudeSource::Column ? 19 : 18;
}

}  // namespace kml
