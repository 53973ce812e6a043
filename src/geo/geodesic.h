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

// One edge of a line or a ring, solved on its own so that the edges of a
// long path can be solved a batch at a time beside the writing: its
// length, the area between it and the equator, and how it crosses the
// prime meridian (as PROJ's polygons count crossings).
struct GeodesicEdge {
  double length = 0;
  double area = 0;
  int transit = 0;
};
// Nullopt without PROJ; `area` false leaves the area out, which is faster.
std::optional<GeodesicEdge> geodesicEdge(double latitude1, double longitude1, double latitude2, double longitude2,
                                         bool area);

// The edges of a path added up as PROJ's polygons add them (sums to twice
// the precision of a double), so that the same points give the same length
// and area as geodesicLength and polygonMeasure.
class GeodesicSum {
 public:
  void add(const GeodesicEdge& edge);
  double length() const { return perimeter_[0]; }
  // The ring closed by `closing`, the edge from the last point to the first.
  PolygonMeasure polygon(const GeodesicEdge& closing) const;

 private:
  double perimeter_[2] = {0, 0};
  double area_[2] = {0, 0};
  int crossings_ = 0;
};

}  // namespace geo
