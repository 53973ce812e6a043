#pragma once

#include <memory>
#include <string>

#include "cli/arguments.h"
#include "geo/reference_system.h"
#include "import/open_table.h"
#include "kml/report.h"
#include "kml/roles.h"
#include "table/table_reader.h"

namespace table {
class Progress;
}

namespace cli {

// What a conversion did: where it wrote, the lines of a text table skipped
// before its header, what it found in the coordinates, and whether it wrote
// the document (with --strict it does not when a row has a problem).
struct Outcome {
  std::string output;  // the file written, or "-"
  int preambleLines = 0;
  table::UnclosedQuotes unclosedQuotes;  // of a text table, each field ended with its line
  kml::Report report;
  bool written = false;
  // A sheet's or GPS file's: where its rows lie in it, for the report; and
  // what its reading said of texts that were not UTF-8.
  std::shared_ptr<const kml::RowPlaces> places;
  std::string mended;
};

// A reference system PROJ refuses is a usage error: said once, before any
// table is read. Throws UsageError.
void checkReferenceSystem(const Arguments& arguments);

// A table opened as its run reads it: its rows (streamed, or a view of the
// whole table the file holds), the run's options and columns, and its
// reference system; held in one place, as the rows may view the file's
// table. Throws what convert throws before it writes.
struct OpenedRun {
  import::OpenedFile file;
  int preambleLines = 0;
  const table::FileRows* fileRows = nullptr;  // a text table read as it goes by
  table::UnclosedQuotes unclosedQuotes;       // of a table read whole
  std::shared_ptr<const kml::RowPlaces> places;
  std::string mended;
  std::unique_ptr<table::RowSource> rows;
  kml::Options options;
  kml::RoleSelection selection;
  std::unique_ptr<geo::ReferenceSystem> system;
};
std::unique_ptr<OpenedRun> openRun(const Arguments& arguments, const std::string& tablePath, table::Progress* progress,
                                   bool streamed);

// Converts one table with the options of the arguments: a text table read as
// it goes by (whole when folders or regions take its rows out of order), a
// spreadsheet's sheet or a GPS file read whole first; resolves the columns
// and streams the KML to the table's output (outputOf). Throws UsageError
// for a column that is not there, text::Error for what the window would show
// in its error box. A file output appears whole or not at all. Progress
// follows the bytes read, or the rows of a sheet. Safe to run on several
// threads at once, one table each.
Outcome convert(const Arguments& arguments, const std::string& tablePath, table::Progress* progress);

// What standard error says of the coordinates: the first 20 problems one a
// line ("rilievo.txt:12: Lat "45,2x": not a number", a sheet's row as a
// line, "giro.gpx: point 12 of track 2: Lat ..." for a point), how many more, a
// summary line when a row has a problem, and the hints. Empty when there is
// nothing to say.
// In the language given.
std::string reportText(const std::string& table, const Outcome& outcome,
                       text::Language language = text::Language::English);

}  // namespace cli
