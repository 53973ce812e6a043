#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/table.h"

namespace table {

class Progress;

// Cuts one line into fields for the delimiter (TAB or ';', or ' ' for a
// whitespace-separated file); double quotes group a field.
std::vector<std::string> splitFields(std::string_view line, char delimiter);

// A table file read into a fresh table; nothing of the window changes until
// the caller takes it, so a failed open leaves everything as it was.
struct OpenedTable {
  Table table;
  int rows = 0;
  int columns = 0;
  std::string layerName;
};

// Progress: maximum the number of data lines, steps on lines 1, 51, 101, ...
OpenedTable readTableFile(const std::string& path, Progress* progress = nullptr);

// Header line and one line per row, TAB between texts; Windows-1252 when
// every text fits it, else UTF-8 with a byte-order mark. Throws
// Error("Column index, 0, out of bounds") for a table without columns,
// before anything is written. Progress: maximum the row count, steps on rows
// 0, 50, 100, ..., then the maximum.
void writeTableFile(const std::string& path, const Table& table, Progress* progress = nullptr);

// The layer name of a table file: its name after the last '\', '/' or ':',
// without its extension.
std::string layerNameOf(std::string_view path);

}  // namespace table
