#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "datetime/instant.h"
#include "geo/reason.h"
#include "kml/options.h"
#include "kml/row_values.h"

namespace geo {
struct GeodesicEdge;
struct RowCoordinates;
}

namespace text {
class LineList;
}

namespace kml {

class WholePath;

// What a path takes of a row beside its coordinate texts: the position the
// run converted it to (nullptr for a row taken as its cells stand), its
// time, whether the time to the next row is over the cut gap, and the
// geodesic to the next row where it has been solved already.
struct PathVertex {
  const geo::RowCoordinates* position = nullptr;
  datetime::Instant time;
  bool gapAfter = false;
  const geo::GeodesicEdge* toNext = nullptr;
};

// A path that makes no proper polygon, for the run's report.
struct PathProblem {
  int row = 0;  // its first
  std::int64_t line = 0;
  int number = 0;  // Percorso_<number>
  geo::Reason reason = geo::Reason::None;
};

// Joined-points mode: the rows become line-string paths named Percorso_1,
// Percorso_2, ... Exactly one path is open from openFirst() to closeLast();
// with cutting on, a row whose first-column integer is not followed by that
// integer plus 1 ends its path, and the next row starts a new one; with a
// cut gap, so does a row whose next row's time is further away than the gap.
//
// As a line string each row's coordinates are written as they come. A path
// that tells its measures, that may be a gx:Track (times read), or that is
// closed into a polygon is held whole until it ends instead, since its
// description and the kind of its geometry come before its coordinates.
class PathWriter {
 public:
  PathWriter(const Options& options, const RowValues& values);
  ~PathWriter();

  void openFirst(text::LineList& out);
  // Opens a path that starts at `row`, as the first path starts at row 0:
  // with folders, a path starts wherever the folder's rows resume.
  void openAt(text::LineList& out, int row);
  // `hasNext`: the next row continues this path unless cut, so the cut is
  // tested. Throws text::Error when the cut meets a first-column text that
  // is not an integer, the next row's text being converted first.
  void row(text::LineList& out, int row, bool hasNext, const CoordinateTexts& coordinates,
           const PathVertex& vertex = {});
  // The same at the row's coordinate cells as they stand.
  void row(text::LineList& out, int row, bool hasNext);
  // A row left out of the document: no coordinate line, but the cut after
  // it is tested as for any row, so that the paths and their names stay
  // those of the run that keeps it.
  void skippedRow(text::LineList& out, int row, bool hasNext, bool gapAfter = false);
  void closeLast(text::LineList& out);

  // The paths so far that make no proper polygon, in the order written.
  const std::vector<PathProblem>& problems() const { return problems_; }

 private:
  void open(text::LineList& out, StylePlace place, int styleRow, int firstRow);
  void close(text::LineList& out);
  void cutTest(text::LineList& out, int row, bool hasNext, bool gapAfter);

  const RowValues& values_;
  bool altitudeColumn_;
  bool cutting_;
  bool balloon_;
  bool extruded_;
  std::string_view altitudeModeLine_;  // empty: none
  int counter_ = 0;  // paths opened so far
  std::unique_ptr<WholePath> whole_;  // null: written as the rows come
  std::vector<PathProblem> problems_;
};

// The path cut after `row`, the one rule of the run and of the map: the path
// ends there when the next row's first-column integer is not this row's
// plus 1; a first-column text that is no integer stops the run. The next
// row's text is converted first, so that its error is the one reported.
struct Cut {
  bool after = false;
  std::optional<int> stop;  // the row whose text is no integer
};
Cut testCut(const RowValues& values, int row);

// As testCut, throwing text::Error (table::notAnInteger) for the text that
// stops the run.
bool cutAfter(const RowValues& values, int row);

// Whether paths are held whole (see PathWriter).
bool holdsWholePaths(const Options& options);

}  // namespace kml
