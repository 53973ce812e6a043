#pragma once

#include <string>

#include "cli/arguments.h"
#include "kml/report.h"

namespace table {
class Progress;
}

namespace cli {

// What a conversion found in the coordinates, and whether it wrote the
// document (with --strict it does not when a row has a problem).
struct Outcome {
  kml::Report report;
  bool written = false;
};

// Reads the table as it goes by, resolves the columns and streams the KML to
// the output named in the arguments. Throws UsageError for a column that is
// not there or a reference system PROJ refuses, text::Error for what the
// window would show in its error box. A file output appears whole or not at
// all. Progress follows the bytes read.
Outcome convert(const Arguments& arguments, table::Progress* progress);

// What standard error says of the coordinates: the first 20 problems one a
// line ("rilievo.txt:12: Lat "45,2x": not a number"), how many more, a
// summary line when a row has a problem, and the hints. Empty when there is
// nothing to say.
std::string reportText(const std::string& table, const Outcome& outcome);

}  // namespace cli
