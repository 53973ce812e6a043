#pragma once

#include "cli/arguments.h"

namespace table {
class Progress;
}

namespace cli {

// Reads the table, resolves the columns and streams the KML to the output
// named in the arguments. Throws UsageError for a column that is not there,
// table::Error for what the window would show in its error box. A file
// output appears whole or not at all.
void convert(const Arguments& arguments, table::Progress* reading, table::Progress* writing);

}  // namespace cli
