#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "table/field_split.h"
#include "text/text_file.h"

namespace table {

// Reads a table file row by row, the way the open command reads it: the
// first line gives the headers and the delimiter (see chooseDelimiter), each
// further line a row. A line with fewer fields than columns leaves the rest
// of its row empty and extra fields are ignored; blank lines at the end are
// not rows, a blank line before a data line is a row of empty cells. Only
// the rows in hand are in memory, so a file of any length can be read.
//
// The constructor throws the errors of text::LineReader,
// Error("List index out of bounds (0)") for a file without lines, and
// Error("Too many columns (<n>): a table holds at most 16384"); next() throws
// Error("Too many rows (<n>): a table holds at most 2147483647").
class TableReader {
 public:
  explicit TableReader(const std::string& path);
  explicit TableReader(text::InMemory bytes);

  Delimiter delimiter() const { return delimiter_; }
  const std::vector<std::string>& headers() const { return headers_; }
  int columnCount() const { return static_cast<int>(headers_.size()); }

  // Reads the next row; false after the last one.
  bool next();
  // As next(), without cutting the row into fields.
  bool skip();

  // The fields of the row read last, at most columnCount(); valid until the
  // next call.
  const std::vector<std::string_view>& fields() const { return fields_; }
  // The number of rows read so far.
  std::int64_t rowsRead() const { return rows_; }
  // The line of the file where the row read last begins, the header line
  // being line 1: blank lines inside the file count, as an editor counts them.
  std::int64_t line() const { return rowLine_; }

  // Back to the first row.
  void rewind();

  // How far the reading has got in the file's bytes, for progress.
  std::uint64_t position() const { return lines_.position(); }
  std::uint64_t size() const { return lines_.size(); }

 private:
  void readHeader();
  bool advance();

  text::LineReader lines_;
  Delimiter delimiter_ = Delimiter::Tab;
  std::vector<std::string> headers_;
  std::vector<std::string_view> fields_;
  std::deque<std::string> rebuilt_;  // quoted fields that unquoting changed
  std::string_view line_;            // the row's line, when it is not blank
  std::int64_t blankRows_ = 0;       // blank lines met before line_
  bool haveLine_ = false;
  std::int64_t rows_ = 0;
  std::int64_t linesTaken_ = 0;  // lines consumed from the file, the header's included
  std::int64_t lineOfLine_ = 0;  // the number of line_
  std::int64_t rowLine_ = 0;     // where the row read last begins
};

}  // namespace table
