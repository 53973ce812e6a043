/*
 * Answers every geodesic request with nothing: geodesicsAvailable is false and each length,
 * polygon measure and edge comes back as an empty optional, so callers must check before use.
 */
#include "geo/geodesic.h"

namespace geo {

bool geodesicsAvailable() { return false; }

std::optional<double> geodesicLength(std::span<const double>, std::span<const double>) { return std::nullopt; }

std::optional<PolygonMeasure> polygonMeasure(std::span<const double>, std::span<const double>) { return std::nullopt; }

std::optional<GeodesicEdge> geodesicEdge(double, double, double, double, bool) { return std::nullopt; }

}  // namespace geo
