#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "table/row_source.h"
#include "table/table.h"
#include "table/table_reader.h"

namespace kml {
class RowPlaces;
}

namespace table {

class Progress;

// A table file read into a fresh table; nothing of the window changes until
// the caller takes it, so a failed open leaves everything as it was.
struct OpenedTable {
  Table table;
  int rows = 0;     // for the row counter
  int columns = 0;  // for the column counter
  std::string layerName;
  Delimiter delimiter = Delimiter::Tab;  // a comma file's numbers usually have points
  int preambleLines = 0;                 // lines skipped before the header
  // The line (or the sheet's row) each row was read from, for reports of
  // the table as read (TableRows); none: rows counted from 1.
  RowLines lines;
  // Quotes closed by no quote, each field ending with its line; the window
  // says so (unclosedQuotesText) as it says the lines skipped.
  UnclosedQuotes unclosedQuotes;
  // Texts of a file from another program (cells and headers) that held
  // bytes that are not UTF-8, mended as they were read: read as
  // Windows-1252, the file's own encoding, or else each such byte as U+FFFD.
  int mendedCells = 0;
  bool mendedAsWindows1252 = false;
  // Where each row lies in a sheet or a GPS file, for reports; none for a
  // text table, whose rows the run knows by their lines.
  std::shared_ptr<const kml::RowPlaces> places;
};

// Reads the file as TableReader does, into a table sized once. Throws the
// errors of TableReader.
// Progress: maximum the number of rows, steps on lines 1, 51, 101, ...,
// then the maximum.
OpenedTable readTableFile(const std::string& path, Progress* progress = nullptr, ReadChoice choice = {});
// The same from a reader already open on the file, wherever it stands: the
// window looks at a file's header before it decides how to open it.
OpenedTable readTableFile(TableReader& reader, const std::string& path, Progress* progress = nullptr);

// Header line and one line per row, TAB between texts. Windows-1252 when
// every text fits it and the file cannot be mistaken for UTF-8, else UTF-8
// with a byte-order mark. A one-column table has no TAB to tell how its lines
// are cut, so there a text is quoted when it would not read back as itself.
// Throws Error("Column index, 0, out of bounds") for a table without columns,
// before anything is written. Progress: maximum the row count, steps on rows
// 0, 50, 100, ..., then the maximum.
void writeTableFile(const std::string& path, const Table& table, Progress* progress = nullptr);

// The layer name of a table file: its name after the last '\', '/' or ':',
// cut before its last '.' ("rilievo.txt" gives "rilievo", "LEGGIMI" stays),
// each byte that is not UTF-8 read as U+FFFD.
std::string layerNameOf(std::string_view path);

}  // namespace table
