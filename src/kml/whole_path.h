#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datetime/instant.h"
#include "geo/geodesic.h"
#include "kml/options.h"
#include "kml/path_writer.h"
#include "kml/row_values.h"
#include "text/line_list.h"

namespace kml {

// How a path's geometry lies: extruded, and the altitude-mode line (empty
// for none: on the ground, as with the default options).
struct PathLook {
  bool extruded = false;
  std::string_view altitudeModeLine;
};
PathLook pathLook(const Options& options);

// A path placemark's lines down to its style line: name, description (when
// not empty) and style line.
void writePathHead(text::LineList& out, int number, std::string_view description, std::string_view styleLine);

// A path held from its first row to its last, then written whole: as a
// polygon's ring (polygons), a gx:Track (times on every vertex), or a line
// string, after the description of its measures.
class WholePath {
 public:
  WholePath(const Options& options, const RowValues& values);

  void start(int number, std::string_view styleLine, int firstRow);
  void add(int row, const CoordinateTexts& texts, const PathVertex& vertex);
  // Writes the placemark and forgets the path. A polygon of fewer than
  // three distinct vertices (written as a line string) or whose ring
  // crosses itself adds a problem.
  void finish(text::LineList& out, std::vector<PathProblem>& problems);

 private:
  enum class Geometry { LineString, Polygon, Track };

  std::string_view piece(std::size_t vertex, int part) const;
  std::size_t distinctVertices() const;
  void writeCoordinates(text::LineList& out, bool closeRing) const;
  void writeTrack(text::LineList& out) const;

  const Options& options_;
  const RowValues& values_;
  PathLook look_;
  bool altitudeColumn_;
  bool balloon_;
  bool polygons_;
  bool tracks_;  // times read: a path timed throughout is a gx:Track

  int number_ = 0;
  std::string_view styleLine_;
  int firstRow_ = 0;
  std::int64_t firstLine_ = 0;    // the first row's, taken while it is loaded
  text::LineList balloonData_;    // the first row's cells, likewise
  text::LineList texts_;           // longitude, latitude, altitude of each vertex, as written
  std::vector<std::size_t> ends_;  // where each of those ends in texts_
  std::vector<double> latitudes_;  // of the placed vertices, for polygons
  std::vector<double> longitudes_;
  geo::GeodesicSum measure_;       // the placed vertices' edges
  int lastRow_ = -1;               // the last placed vertex's ...
  double lastLatitude_ = 0;
  double lastLongitude_ = 0;
  double firstLatitude_ = 0;
  double firstLongitude_ = 0;
  std::optional<geo::GeodesicEdge> toNext_;  // ... edge to its next row, where solved
  bool measures_;                            // the options tell a path's measures
  std::vector<datetime::Instant> times_;
  bool allPlaced_ = true;
  bool allTimed_ = true;
};

}  // namespace kml
