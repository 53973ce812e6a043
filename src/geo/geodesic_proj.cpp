#include "geo/geodesic.h"

#include <geodesic.h>

#include <cmath>

namespace geo {

namespace {

// geod_init is cheap, but every run measures on the same ellipsoid.
const geod_geodesic& wgs84() {
  static const geod_geodesic ellipsoid = [] {
    geod_geodesic g;
    geod_init(&g, 6378137, 1 / 298.257223563);
    return g;
  }();
  return ellipsoid;
}

// The polyline's length, or the polygon's area and perimeter.
PolygonMeasure measure(std::span<const double> latitudes, std::span<const double> longitudes, bool polyline) {
  geod_polygon polygon;
  geod_polygon_init(&polygon, polyline ? 1 : 0);
  for (std::size_t k = 0; k < latitudes.size() && k < longitudes.size(); ++k) {
    geod_polygon_addpoint(&wgs84(), &polygon, latitudes[k], longitudes[k]);
  }
  double area = 0;
  double perimeter = 0;
  geod_polygon_compute(&wgs84(), &polygon, 0, 1, polyline ? nullptr : &area, &perimeter);
  return {std::fabs(area), perimeter};
}

}  // namespace

bool geodesicsAvailable() { return true; }

std::optional<double> geodesicLength(std::span<const double> latitudes, std::span<const double> longitudes) {
  return measure(latitudes, longitudes, true).perimeter;
}

std::optional<PolygonMeasure> polygonMeasure(std::span<const double> latitudes, std::span<const double> longitudes) {
  return measure(latitudes, longitudes, false);
}

}  // namespace geo
