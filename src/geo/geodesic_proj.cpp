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

// As PROJ's polygons take a longitude: within -180..180, keeping the sign
// of 180; and how an edge crosses the prime meridian.
double normalized(double longitude) {
  const double y = std::remainder(longitude, 360.0);
  return std::fabs(y) == 180 ? std::copysign(180.0, longitude) : y;
}

double difference(double x, double y) {
  double d = std::remainder(y - x, 360.0);
  if (d == 0 || std::fabs(d) == 180) d = std::copysign(d, y - x);
  return d;
}

// Both longitudes already normalized: normalizing again changes nothing.
int transit(double from, double to) {
  const double change = difference(from, to);
  if (change > 0 && ((from < 0 && to >= 0) || (from > 0 && to == 0))) return 1;
  return change < 0 && from >= 0 && to < 0 ? -1 : 0;
}

}  // namespace

bool geodesicsAvailable() { return true; }

std::optional<GeodesicEdge> geodesicEdge(double latitude1, double longitude1, double latitude2, double longitude2,
                                         bool area) {
  const double from = normalized(longitude1);
  const double to = normalized(longitude2);
  GeodesicEdge edge;
  geod_geninverse(&wgs84(), latitude1, from, latitude2, to, &edge.length, nullptr, nullptr, nullptr, nullptr,
                  nullptr, area ? &edge.area : nullptr);
  if (area) edge.transit = transit(from, to);
  return edge;
}

std::optional<double> geodesicLength(std::span<const double> latitudes, std::span<const double> longitudes) {
  return measure(latitudes, longitudes, true).perimeter;
}

std::optional<PolygonMeasure> polygonMeasure(std::span<const double> latitudes, std::span<const double> longitudes) {
  return measure(latitudes, longitudes, false);
}

}  // namespace geo
