#include "geo/geodesic.h"

#include <cmath>
#include <numbers>

namespace geo {

namespace {

// WGS84: 4 pi times the square of the authalic radius, the area of the
// whole ellipsoid.
constexpr double kEquatorialRadius = 6378137;
constexpr double kFlattening = 1 / 298.257223563;

double ellipsoidArea() {
  const double e2 = kFlattening * (2 - kFlattening);
  const double b = kEquatorialRadius * (1 - kFlattening);
  const double e = std::sqrt(e2);
  const double c2 = (kEquatorialRadius * kEquatorialRadius + b * b * std::atanh(e) / e) / 2;
  return 4 * std::numbers::pi * c2;
}

// Error-free sums, as PROJ's polygons keep theirs (double arithmetic
// without excess precision, as on every target of this build).
double twoSum(double u, double v, double& error) {
  const double s = u + v;
  double up = s - v;
  double vpp = s - up;
  up -= u;
  vpp -= v;
  error = s != 0 ? 0 - (up + vpp) : s;
  return s;
}

void add(double sum[2], double y) {
  double u = 0;
  const double z = twoSum(y, sum[1], u);
  sum[0] = twoSum(z, sum[0], sum[1]);
  if (sum[0] == 0) {
    sum[0] = u;
  } else {
    sum[1] = sum[1] + u;
  }
}

}  // namespace

void GeodesicSum::add(const GeodesicEdge& edge) {
  geo::add(perimeter_, edge.length);
  geo::add(area_, edge.area);
  crossings_ += edge.transit;
}

PolygonMeasure GeodesicSum::polygon(const GeodesicEdge& closing) const {
  static const double area0 = ellipsoidArea();
  double perimeter[2] = {perimeter_[0], perimeter_[1]};
  geo::add(perimeter, closing.length);
  double area[2] = {area_[0], area_[1]};
  geo::add(area, closing.area);
  const int crossings = crossings_ + closing.transit;
  area[0] = std::remainder(area[0], area0);
  geo::add(area, 0);
  if (crossings & 1) geo::add(area, (area[0] < 0 ? 1 : -1) * area0 / 2);
  // Counted clockwise: the other way round, and within half the ellipsoid
  // either way, so that the ring's turn gives only the sign.
  area[0] = -area[0];
  area[1] = -area[1];
  if (area[0] > area0 / 2) {
    geo::add(area, -area0);
  } else if (area[0] <= -area0 / 2) {
    geo::add(area, area0);
  }
  return {std::fabs(0 + area[0]), perimeter[0]};
}

}  // namespace geo
