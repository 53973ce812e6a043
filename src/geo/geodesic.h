#pragma once

#include <optional>
#include <span>

namespace geo {

// Lengths and areas on the WGS84 ellipsoid, through PROJ's geodesic
// functions (Karney's algorithms, exact to a few nanometres); nullopt in a
// build without PROJ.

// Whether this build measures on the ellipsoid.
bool geodesicsAvailable();

// The length in metres of the line through the points in order.
std::optional<double> geodesicLength(std::span<const double> latitudes, std::span<const double> longitudes);

struct PolygonMeasure {
  double area = 0;       // square metres, whichever way the ring turns
  double perimeter = 0;  // metres
};

// The polygon whose ring goes through the points in order and back to the
// first; its edges are geodesics, so it may cross the antimeridian.
std::optional<PolygonMeasure> polygonMeasure(std::span<const double> latitudes, std::span<const double> longitudes);

}  // namespace geo
