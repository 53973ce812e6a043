#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kml/options.h"
#include "kml/row_values.h"

namespace text {
class LineList;
}

namespace kml {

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

// Joined-points mode: the rows become line-string paths named Percorso_1,
// Percorso_2, ... A path is asked for with startAt() and written when its
// first row comes, which gives it its colour and balloon; with cutting on, a
// row the cut falls before ends it and starts the next. Blank rows are no
// rows of a path and are never given.
class PathWriter {
 public:
  PathWriter(const Options& options, const RowValues& values);

  // A path starts with the next row given: the first path, and with folders
  // wherever the folder's rows resume. `row` gives the colour of a path no
  // row comes to.
  void startAt(int row);
  // Throws text::Error when the cut meets a first-column text that is not
  // an integer.
  void row(text::LineList& out, int row, const CoordinateTexts& coordinates);
  // The same at the row's coordinate cells as they stand.
  void row(text::LineList& out, int row);
  // A row left out of the document: no coordinate line, but the cut before
  // it is tested as for any row, so that the paths and their names stay
  // those of the run that keeps it.
  void skippedRow(text::LineList& out, int row);
  // Ends the path: a path no row came to is written empty.
  void close(text::LineList& out);

 private:
  void rowStarts(text::LineList& out, int row);
  void open(text::LineList& out, StylePlace place, int styleRow, int firstRow);
  void closeOpen(text::LineList& out);

  const RowValues& values_;
  bool altitudeColumn_;
  bool cutting_;
  bool balloon_;
  bool extruded_;
  std::string_view altitudeModeLine_;  // empty: none
  int counter_ = 0;  // paths opened so far
  std::optional<int> waiting_;  // a path asked for and not yet written: its row for the colour
  int lastRow_ = 0;             // the path's last row, whose colour the next path takes after a cut
  PathCut cut_;
};

}  // namespace kml
