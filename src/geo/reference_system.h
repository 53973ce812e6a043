#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "geo/catalogue.h"
#include "geo/reason.h"
#include "geo/transformation.h"
#include "text/language.h"

namespace geo {

// The reference system of a run's coordinate cells. The default, "WGS84,
// gradi decimali", needs no PROJ: a cell in plain decimal degrees is kept as
// it stands. Any other system converts every point to WGS84 longitude and
// latitude through PROJ.
class ReferenceSystem {
 public:
  ReferenceSystem();
  // An empty definition is the default. Anything else goes to PROJ, which
  // must know it (see Transformation); throws text::Error otherwise.
  explicit ReferenceSystem(std::string_view definition);

  bool isDefault() const { return transformation_ == nullptr; }
  SystemKind kind() const { return kind_; }
  Grid grid() const { return grid_; }
  const std::string& definition() const { return definition_; }

  // The window's name when it offers the system, otherwise PROJ's name.
  std::string name(text::Language language) const;

  // The accuracy PROJ gives for the transformation to WGS84 in metres (0 for
  // the default); negative when it depends on the place or is unknown.
  double accuracy() const;

  // In place: x east or longitude, y north or latitude in, WGS84 longitude
  // and latitude out; see Transformation::apply. The default leaves the
  // points as they are.
  void toWgs84(std::span<Point> points, std::span<Reason> outcomes);

  // The operation used for one point, for the accuracy where it depends on
  // the place; empty for the default.
  OperationInfo operationAt(Point point);

 private:
  std::string definition_;
  SystemKind kind_ = SystemKind::Geographic;
  Grid grid_ = Grid::None;
  std::unique_ptr<Transformation> transformation_;
};

}  // namespace geo
