#pragma once

#include <string>

#include "cli/arguments.h"

namespace table {
class Progress;
}

namespace cli {

// What a conversion did, for the line that tells of it.
struct Converted {
  std::string output;     // the file written, or "-"
  int preambleLines = 0;  // lines of a text table skipped before its header
};

// Converts one table with the options of the arguments: a text table read as
// it goes by, a spreadsheet's sheet or a GPS file read whole first; resolves
// the columns and streams the KML to the table's output (outputOf). Throws
// UsageError for a column that is not there, text::Error for what the window
// would show in its error box. A file output appears whole or not at all.
// Progress follows the bytes read, or the rows of a sheet. Safe to run on
// several threads at once, one table each.
Converted convert(const Arguments& arguments, const std::string& tablePath, table::Progress* progress);

}  // namespace cli
