#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datetime/instant.h"
#include "geo/geodesic.h"
#include "geo/reason.h"
#include "geo/row_check.h"
#include "kml/options.h"
#include "kml/row_values.h"

namespace text {
class LineList;
}

namespace kml {

class WholePath;

// The path cut, the one rule of the run and of the map: a path ends before
// a row whose first-column integer is not the last row's plus 1, blank rows
// (table::RowSource::isBlankRow) passed over; a first-column text that is no
// integer stops the run. The row's text is converted before the last row's,
// so that its error is the one reported. The last row's integer is kept,
// so that the rows before the current one may be forgotten.
struct Cut {
  bool before = false;
  std::optional<int> stop;  // the row whose text is no integer
  std::string stopText;     // its text
};
class PathCut {
 public:
  // A path starts with the next row: nothing to compare it with.
  void restart() { last_.reset(); }
  // The cut before `row`, a row of the path that is not blank, which
  // becomes the last row.
  Cut test(const RowValues& values, int row);
  // The same, throwing text::Error (table::notAnInteger) for the stop.
  bool before(const RowValues& values, int row);

 private:
  struct Last {
    int row = 0;
    std::optional<std::int32_t> value;
    std::string text;  // when it is no integer
  };
  std::optional<Last> last_;
};

// What a path takes of a row beside its coordinate texts: the position the
// run converted it to (nullptr for a row taken as its cells stand), its
// time, and the geodesic to the next row where it has been solved already.
struct PathVertex {
  const geo::RowCoordinates* position = nullptr;
  datetime::Instant time;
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
// Percorso_2, ... A path is asked for with startAt() and written when its
// first row comes, which gives it its colour and balloon; with cutting on, a
// row the cut falls before ends it and starts the next; with a cut gap, so
// does a row whose time is further from the last row's than the gap. Blank
// rows are no rows of a path and are never given.
//
// As a line string each row's coordinates are written as they come. A path
// that tells its measures, that may be a gx:Track (times read), or that is
// closed into a polygon is held whole until it ends instead, since its
// description and the kind of its geometry come before its coordinates.
class PathWriter {
 public:
  PathWriter(const Options& options, const RowValues& values);
  ~PathWriter();

  // A path starts with the next row given: the first path, and with folders
  // wherever the folder's rows resume. `row` gives the colour of a path no
  // row comes to.
  void startAt(int row);
  // Throws text::Error when the cut meets a first-column text that is not
  // an integer.
  void row(text::LineList& out, int row, const CoordinateTexts& coordinates, const PathVertex& vertex = {});
  // The same at the row's coordinate cells as they stand.
  void row(text::LineList& out, int row);
  // A row left out of the document: no coordinate line, but the cut before
  // it is tested as for any row, so that the paths and their names stay
  // those of the run that keeps it.
  void skippedRow(text::LineList& out, int row, datetime::Instant time = {});
  // Ends the path: a path no row came to is written empty.
  void close(text::LineList& out);

  // The paths so far that make no proper polygon, in the order written.
  const std::vector<PathProblem>& problems() const { return problems_; }
  // The paths opened so far.
  int count() const { return counter_; }

 private:
  void rowStarts(text::LineList& out, int row, datetime::Instant time);
  void open(text::LineList& out, StylePlace place, int styleRow, int firstRow);
  void closeOpen(text::LineList& out);

  const RowValues& values_;
  bool altitudeColumn_;
  bool cutting_;
  bool balloon_;
  bool extruded_;
  std::string_view altitudeModeLine_;  // empty: none
  std::int64_t gapSeconds_;            // 0: no cut by time
  int counter_ = 0;  // paths opened so far
  std::optional<int> waiting_;  // a path asked for and not yet written: its row for the colour
  int lastRow_ = 0;             // the path's last row, whose colour the next path takes after a cut
  datetime::Instant lastTime_;  // and its time
  PathCut cut_;
  std::unique_ptr<WholePath> whole_;  // null: written as the rows come
  std::vector<PathProblem> problems_;
};

// Whether paths are held whole (see PathWriter).
bool holdsWholePaths(const Options& options);

// The seconds between two rows' times over which a path is cut; 0 for none.
std::int64_t cutGap(const Options& options);

}  // namespace kml
