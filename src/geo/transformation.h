#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "geo/catalogue.h"
#include "geo/reason.h"

namespace geo {

// A point with east first: x is the easting or the longitude, y the northing
// or the latitude, in the system's own units (metres or degrees).
struct Point {
  double x;
  double y;
};

// The operation PROJ used for one point.
struct OperationInfo {
  std::string name;      // empty when the point could not be transformed
  double accuracy = -1;  // metres; negative when PROJ does not know it
};

inline constexpr std::string_view kWgs84Definition = "EPSG:4326";

// A conversion between two reference systems through PROJ, offline: the
// network is off whatever PROJ_NETWORK says, so only the grids installed on
// this machine count, and PROJ's best ranked operation among those is used.
// Each object holds its own PROJ context: different objects may work on
// different threads at once; one object serves one thread at a time.
class Transformation {
 public:
  // A definition is "EPSG:NNNN" or anything PROJ reads as a geographic or
  // projected system (a PROJ string, WKT, PROJJSON, an exact name). Throws
  // text::Error naming the definition when PROJ does not know it or
  // refuses it, when it is another kind of system, or when no
  // transformation between the two is available offline; in a build
  // without PROJ, always.
  Transformation(std::string_view source, std::string_view target);
  ~Transformation();
  Transformation(Transformation&&) noexcept;
  Transformation& operator=(Transformation&&) noexcept;

  SystemKind sourceKind() const;
  SystemKind targetKind() const;
  const std::string& sourceName() const;  // PROJ's name for the source system

  // The accuracy PROJ gives for the operation in metres; negative when it
  // chooses per point among several (each area its own), or does not know.
  double accuracy() const;
  bool networkEnabled() const;

  // Transforms in place, in one call to PROJ. outcomes[i] is Reason::None
  // when points[i] now holds the target coordinates, or why it could not be
  // transformed (then points[i] is NaN). Both spans have the same size.
  void apply(std::span<Point> points, std::span<Reason> outcomes);

  // The operation PROJ picks for a point, with its accuracy.
  OperationInfo operationAt(Point point);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace geo
