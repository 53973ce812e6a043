#pragma once

#include <cmath>

#include "geo/transformation.h"

namespace geo_test {

// Metres between two points given in degrees, on a sphere of the Earth's
// mean radius: tolerances in degrees read badly, in metres they say what
// a surveyor would see.
inline double metresApart(geo::Point a, geo::Point b) {
  constexpr double kRadius = 6371008.8;
  constexpr double kRadian = 3.14159265358979323846 / 180;
  const double north = (a.y - b.y) * kRadian * kRadius;
  const double east = (a.x - b.x) * kRadian * kRadius * std::cos((a.y + b.y) / 2 * kRadian);
  return std::hypot(north, east);
}

inline double planeApart(geo::Point a, geo::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace geo_test
