#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geo/hints.h"
#include "geo/reason.h"
#include "geo/row_check.h"
#include "kml/options.h"
#include "kml/roles.h"
#include "text/language.h"

namespace table {
class RowSource;
}

namespace kml {

// What a problem is about: the row's coordinates (the cell tells which),
// its time, or the polygon that starts at the row.
enum class Subject { Coordinates, Time, Path };

// A row whose coordinates cannot be placed, as a report keeps it; or a row
// whose time cannot be read, or a path that makes no proper polygon.
struct RowProblem {
  int row = 0;            // in the table, counted from 0
  std::int64_t line = 0;  // the number the user knows the row by (RowSource::lineNumber)
  geo::Cell cell = geo::Cell::First;
  geo::Reason reason = geo::Reason::None;
  std::string text;        // the cell's text as shown (see shownText); the first cell's for a point
  std::string secondText;  // for a point, the second cell's
  Subject subject = Subject::Coordinates;  // for a path, `text` is its name
  // The row's first-column text as shown, the point's number or name that
  // matches the row to the survey; empty when that column holds a
  // coordinate, and for a path.
  std::string name;
};

// Where a row lies in its file, as a report names it.
struct RowPlace {
  enum class Kind { Line, SheetRow, Waypoint, RoutePoint, TrackPoint };
  Kind kind = Kind::Line;
  std::int64_t number = 0;  // the line, the sheet's row, or the point's number
  int track = 0;            // a route or track point's route or track
  int segment = 0;          // a track point's segment, when its track has several; else 0
};

// The places of the rows of a table read from a file that is no text table
// (a sheet's rows, a GPS file's points), made by its reader for the rows as
// it read them.
class RowPlaces {
 public:
  virtual ~RowPlaces() = default;
  virtual RowPlace place(int row) const = 0;
};

// A problem of a row's cells as a report keeps it, its texts as shown;
// `name` the row's first-column text.
RowProblem rowProblem(int row, std::int64_t line, const geo::Problem& problem, const geo::CellTexts& cells,
                      std::string_view name = {});

// What a run found in its rows' coordinates: how many rows it read and how
// many of them have problems, the first problems in full, the whole-run
// hints; also the rows whose time cannot be read and the paths that make
// no proper polygon, whose rows are placed all the same. Only kKeptProblems
// problems are kept, each with its texts cut
// short, so that a million bad rows cannot fill the memory; the rest are
// counted.
class Report {
 public:
  static constexpr std::size_t kKeptProblems = 1000;

  // The two coordinate columns: latitude and longitude, or Nord and Est.
  struct Columns {
    int first = 0;
    int second = 0;
    std::string firstHeader;
    std::string secondHeader;
  };

  Report() = default;
  Report(const Columns& columns, InvalidRows invalidRows);
  // The report of a run over these rows: the columns the roles give the
  // coordinates.
  Report(const table::RowSource& rows, const ColumnRoles& roles, InvalidRows invalidRows);
  // The same, with the time columns the options read.
  Report(const table::RowSource& rows, const ColumnRoles& roles, const Options& options);

  // `name`: the row's first-column text; like the line, needed only when
  // the row has a problem. A blank row is no row of the report: it is only
  // counted apart.
  void addRow(int row, std::int64_t line, const geo::CellTexts& cells, const geo::RowCoordinates& coordinates,
              std::string_view name = {}) {
    if (coordinates.blank) {
      ++blankRows_;
      return;
    }
    ++rows_;
    if (!coordinates.placed()) addProblems(row, line, cells, coordinates, name);
  }
  // A time cell (or the date and clock cells, "; "-joined) that cannot be read.
  void addTimeProblem(int row, std::int64_t line, std::string_view cells, std::string_view name = {});
  // A path that makes no proper polygon, named `name`, from `row` on; kept
  // in row order among the rest, whenever it comes.
  void addPathProblem(int row, std::int64_t line, std::string_view name, geo::Reason reason);
  void setHints(std::vector<geo::Hint> hints) { hints_ = std::move(hints); }
  // The paths (or polygons) a written run drew.
  void setPaths(long long paths) { paths_ = paths; }

  long long rows() const { return rows_; }
  long long blankRows() const { return blankRows_; }
  long long rowsWithProblems() const { return rowsWithProblems_; }
  // The rows in the document: all of them, or those without problems when
  // the invalid ones are left out.
  long long rowsWritten() const;
  long long problemCount() const { return problemCount_; }
  // Rows written without their time, which could not be read.
  long long rowsWithoutTime() const { return rowsWithoutTime_; }
  const std::vector<RowProblem>& problems() const { return problems_; }
  const std::vector<geo::Hint>& hints() const { return hints_; }
  InvalidRows invalidRows() const { return invalidRows_; }
  Mode mode() const { return mode_; }
  long long paths() const { return paths_; }

  // Nothing to tell the user: no problem and no hint.
  bool empty() const { return problemCount_ == 0 && hints_.empty(); }

  // The table column of a problem's cell; for a point or a path, the first
  // coordinate's.
  int column(const RowProblem& problem) const;
  // The header of a cell's column as shown (see shownText); the first's for a point.
  const std::string& header(geo::Cell cell) const;
  // The header of the problem's column, or both headers for a point: "Nord,
  // Est"; the time's ("Data, Ora" for two); a path's name.
  std::string columnText(const RowProblem& problem) const;

 private:
  void addProblems(int row, std::int64_t line, const geo::CellTexts& cells, const geo::RowCoordinates& coordinates,
                   std::string_view name);
  // The first column's text, when it names the row rather than holds a coordinate.
  std::string_view nameOf(std::string_view name) const;
  void keep(RowProblem problem);

  Columns columns_;
  int timeColumn_ = 0;
  std::string timeHeader_;
  InvalidRows invalidRows_ = InvalidRows::Write;
  Mode mode_ = Mode::SinglePoints;
  long long paths_ = 0;
  long long rows_ = 0;
  long long blankRows_ = 0;
  long long rowsWithProblems_ = 0;
  long long problemCount_ = 0;
  long long rowsWithoutTime_ = 0;
  std::vector<RowProblem> problems_;
  std::vector<geo::Hint> hints_;
};

// A table text as a report shows it: at most 64 bytes, cut at a character
// and ended with "…", control characters as "�", so that a line of the
// report stays one line of sensible length whatever the cell holds.
std::string shownText(std::string_view text);

// The problem after its place: `Lat "45,2x": not a number`, or for a point
// `Nord "100000000", Est "500000": far outside ...`, for a path
// `Percorso_2: the polygon crosses itself`.
std::string problemText(const Report& report, const RowProblem& problem, text::Language language);

// The problem's line with the row's name, as a list shows it: "21 (106)",
// or "21" for a row without one.
std::string lineText(const RowProblem& problem);

// "Riga 21 (106)" / "Row 21 (106)".
std::string placeText(const RowProblem& problem, text::Language language);

// The cell's text, or both cells' for a point ("4800000; 500000").
std::string cellsText(const RowProblem& problem);

// The place of a problem's row: its line, or what the places say of the
// row when there are places.
RowPlace placeOf(const RowProblem& problem, const RowPlaces* places);

// "line 12", "row 9" (of a sheet), "point 12 of track 2", "point 3 of
// segment 2 of track 1", "point 5 of route 1", "waypoint 3"; in Italian
// "riga 12", "riga 9", "punto 12 del tracciato 2", "punto 3 del segmento 2
// del tracciato 1", "punto 5 della rotta 1", "waypoint 3".
std::string placeText(const RowPlace& place, text::Language language);

// "120 rows written, 3 of them with coordinates that cannot be placed
// (written as they stand)." and the like, with its full stop.
std::string summaryText(const Report& report, text::Language language);

// What a written run wrote, for the message after it: "1.234 punti",
// "3 percorsi, 1.234 punti" (polygons: "3 poligoni, ..."), with "; 5 righe
// saltate" for the rows left out; in English "1,234 points", "3 paths,
// 1,234 points", "3 polygons, ...", "; 5 rows left out". No full stop.
std::string writtenSummary(const Report& report, text::Language language);

// "and 37 more problems", for the problems a list leaves out.
std::string moreProblemsText(long long count, text::Language language);

}  // namespace kml
