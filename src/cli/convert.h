#pragma once

#include "cli/arguments.h"

namespace table {
class Progress;
}

namespace cli {

// Reads the table as it goes by, resolves the columns and streams the KML to
// the output named in the arguments. Throws UsageError for a column that is
// not there, text::Error for what the window would show in its error box. A
// file output appears whole or not at all. Progress follows the bytes read.
void convert(const Arguments& arguments, table::Progress* progress);

}  // namespace cli
