#pragma once

#include <string>
#include <string_view>

#include "table/field_split.h"
#include "table/table.h"

namespace table {

class Progress;

// A table file read into a fresh table; nothing of the window changes until
// the caller takes it, so a failed open leaves everything as it was.
struct OpenedTable {
  Table table;
  int rows = 0;     // for the row counter
  int columns = 0;  // for the column counter
  std::string layerName;
  Delimiter delimiter = Delimiter::Tab;
};

// The first line gives the headers and the delimiter (see chooseDelimiter),
// every further line a row. A line with fewer fields than columns leaves the
// rest of its row empty, extra fields are ignored, and blank lines at the end
// are not rows. Throws the errors of readLines, or
// Error("List index out of bounds (0)") for a file without lines.
// Progress: maximum the number of rows, steps on lines 1, 51, 101, ...,
// then the maximum.
OpenedTable readTableFile(const std::string& path, Progress* progress = nullptr);

// Header line and one line per row, TAB between texts. Windows-1252 when
// every text fits it and the file cannot be mistaken for UTF-8, else UTF-8
// with a byte-order mark. A one-column table has no TAB to tell how its lines
// are cut, so there a text is quoted when it would not read back as itself.
// Throws Error("Column index, 0, out of bounds") for a table without columns,
// before anything is written. Progress: maximum the row count, steps on rows
// 0, 50, 100, ..., then the maximum.
void writeTableFile(const std::string& path, const Table& table, Progress* progress = nullptr);

// The layer name of a table file: its name after the last '\', '/' or ':',
// cut before its last '.' ("rilievo.txt" gives "rilievo", "LEGGIMI" stays).
std::string layerNameOf(std::string_view path);

}  // namespace table
