#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/field_split.h"
#include "text/text_file.h"

namespace table {

// How a table file is read where the reader's own guesses are not wanted
// (the import preview, the command line's --header-line); the defaults read
// a file as the open command always has. A file may open with lines of its
// own (an export's title, a date) before the header: a preamble.
struct ReadChoice {
  int headerLine = 0;                  // 1 for the first line; 0: found as guessHeaderLine guesses it
  std::optional<Delimiter> delimiter = {};  // none: the one the header line asks for (chooseDelimiter)
  text::Decoding decoding = text::Decoding::Guess;
};

// The line of the header among the first lines of a file, counted from 0.
// The first line, unless it holds none of TAB, ';' and ',' while one of the
// next 20 lines splits at one of them into three fields or more and the line
// after it into as many: that line is the header and the lines before it
// are a preamble. A first line of several words over lines of as many words,
// down to that line and the next, is a blank-separated table as it stands.
std::size_t guessHeaderLine(const std::vector<std::string>& firstLines);

// How many first lines guessHeaderLine looks at.
inline constexpr std::size_t kHeaderSearchLines = 22;

// Reads a table file row by row, the way the open command reads it: the
// header line gives the headers and the delimiter (see chooseDelimiter),
// each further line a row. A line with fewer fields than columns leaves the
// rest of its row empty and extra fields are ignored; blank lines at the end
// are not rows, a blank line before a data line is a row of empty cells. In
// a comma-separated file a quoted field may run over line breaks, as RFC 4180
// allows; its breaks are kept as LF. Only the rows in hand are in memory, so
// a file of any length can be read.
//
// The constructor throws the errors of text::LineReader,
// Error("List index out of bounds (0)") for a file without lines (or without
// the chosen header line), and Error("Too many columns (<n>): a table holds
// at most 16384"); next() throws
// Error("Too many rows (<n>): a table holds at most 2147483647").
class TableReader {
 public:
  explicit TableReader(const std::string& path, ReadChoice choice = {});
  explicit TableReader(text::InMemory bytes, ReadChoice choice = {});

  Delimiter delimiter() const { return delimiter_; }
  // The encoding the file is read in (see LineReader::decoding).
  text::Decoding decoding() { return lines_.decoding(); }
  const std::vector<std::string>& headers() const { return headers_; }
  int columnCount() const { return static_cast<int>(headers_.size()); }
  // The lines skipped before the header.
  int preambleLines() const { return preamble_; }

  // Reads the next row; false after the last one.
  bool next();
  // As next(), without cutting the row into fields.
  bool skip();

  // The fields of the row read last, at most columnCount(); valid until the
  // next call.
  const std::vector<std::string_view>& fields() const { return fields_; }
  // The number of rows read so far.
  std::int64_t rowsRead() const { return rows_; }
  // The line of the file, counted from 1, where the row read last begins.
  std::int64_t lineNumber() const { return rowLine_; }

  // Back to the first row.
  void rewind();

  // How far the reading has got in the file's bytes, for progress.
  std::uint64_t position() const { return lines_.position(); }
  std::uint64_t size() const { return lines_.size(); }

 private:
  void readHeader(const ReadChoice& choice);
  std::optional<std::string_view> nextLine();
  bool advance();
  std::string_view completeRecord(std::string_view line);

  text::LineReader lines_;
  Delimiter delimiter_ = Delimiter::Tab;
  std::vector<std::string> headers_;
  int preamble_ = 0;
  std::int64_t headerLines_ = 1;       // more when a quoted header field runs over line breaks
  std::deque<std::string> lookahead_;  // lines read to find the header, not yet taken
  std::string taken_;                  // the lookahead line handed out last
  std::vector<std::string_view> fields_;
  std::deque<std::string> rebuilt_;  // quoted fields that unquoting changed
  std::string record_;               // a record that runs over line breaks
  std::string_view line_;            // the row's text, when it is not blank
  std::int64_t blankRows_ = 0;       // blank lines met before line_
  bool haveLine_ = false;
  std::int64_t rows_ = 0;
  std::int64_t linesRead_ = 0;    // lines taken from the file, header included
  std::int64_t lineOfLine_ = 0;   // where line_ begins
  std::int64_t rowLine_ = 0;      // where the row read last begins
};

}  // namespace table
