#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/field_split.h"
#include "table/header_guess.h"
#include "text/language.h"
#include "text/text_file.h"

namespace table {

// How a table file is read where the reader's own guesses are not wanted
// (the import preview, the command line's --header-line); the defaults read
// a file as the open command always has. A file may open with lines of its
// own (an export's title, a date) before the header: a preamble.
struct ReadChoice {
  int headerLine = 0;                  // 1 for the first line; 0: after the title lines, as guessHeaderLine guesses
  std::optional<Delimiter> delimiter = {};  // none: the one the header record asks for (chooseDelimiter)
  text::Decoding decoding = text::Decoding::Guess;
};

// The quotes of a comma-separated file that nothing closes within the
// bounds of a record (kQuotedRecordLines, kQuotedRecordBytes): each field
// ends with its line, and the lines after it are read as rows.
struct UnclosedQuotes {
  static constexpr std::size_t kKeptLines = 10;
  std::int64_t count = 0;
  std::vector<std::int64_t> lines;  // the first kKeptLines, counted from 1
};

// What a reader says of them, for the command line's standard error and
// the window's status: "quote not closed on line 2: its field ends with
// the line"; empty when there are none.
std::string unclosedQuotesText(const UnclosedQuotes& quotes, text::Language language);

// Reads a table file row by row, the way the open command reads it: the
// title lines and the preamble are passed over, the header record gives the
// headers and the delimiter (see chooseDelimiter), each further line a row.
// A line with fewer fields than columns leaves the rest of its row empty and
// extra fields are ignored; blank lines at the end are not rows, a blank
// line before a data line is a row of empty cells. In a comma-separated
// file a quoted field may run over line breaks, as RFC 4180 allows, within
// the bounds of a record; its breaks are kept as LF. Only the rows in hand
// are in memory, so a file of any length can be read.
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
  // The lines skipped before the header: title lines and preamble.
  int preambleLines() const { return preamble_; }
  // The quotes left open in the lines read so far, the header's included.
  const UnclosedQuotes& unclosedQuotes() const { return unclosed_; }

  // Reads the next row; false after the last one.
  bool next();
  // As next(), without cutting the row into fields.
  bool skip();

  // The fields of the row read last, at most columnCount(); valid until the
  // next call.
  const std::vector<std::string_view>& fields() const { return fields_; }
  // The number of rows read so far.
  std::int64_t rowsRead() const { return rows_; }
  // The line of the file, counted from 1, where the row read last begins:
  // title lines, the preamble and the lines of quoted breaks counted.
  std::int64_t lineNumber() const { return rowLine_; }

  // Back to the first row.
  void rewind();

  // How far the reading has got in the file's bytes, for progress.
  std::uint64_t position() const { return lines_.position(); }
  std::uint64_t size() const { return lines_.size(); }

 private:
  void readHeader(const ReadChoice& choice);
  std::optional<std::string_view> findHeader();
  Delimiter headerDelimiter(const std::string& line);
  std::optional<std::string_view> nextLine();
  void unread(std::vector<std::string>& lines);
  bool advance();
  std::string_view completeRecord(std::string_view line);
  void noteUnclosed(std::int64_t line);

  text::LineReader lines_;
  Delimiter delimiter_ = Delimiter::Tab;
  std::vector<std::string> headers_;
  int preamble_ = 0;
  std::int64_t headerLines_ = 1;       // more when a quoted header field runs over line breaks
  std::deque<std::string> lookahead_;  // lines read ahead, not yet taken
  std::string taken_;                  // the lookahead line handed out last
  std::vector<std::string_view> fields_;
  std::deque<std::string> rebuilt_;  // quoted fields that unquoting changed
  RecordJoiner joiner_;              // a record that runs over line breaks
  std::vector<std::string> pending_;  // its lines after the first
  std::string_view line_;            // the row's text, when it is not blank
  std::int64_t blankRows_ = 0;       // blank lines met before line_
  bool haveLine_ = false;
  std::int64_t rows_ = 0;
  std::int64_t linesRead_ = 0;    // lines taken from the file, header included
  std::int64_t lineOfLine_ = 0;   // where line_ begins
  std::int64_t rowLine_ = 0;      // where the row read last begins
  // Up to this line each record is one line: the lines read ahead for a
  // quote that did not close.
  std::int64_t oneLineRecordsTo_ = 0;
  std::int64_t headerOneLineRecordsTo_ = 0;  // the same as the header left it
  UnclosedQuotes unclosed_;
  std::int64_t lastUnclosed_ = 0;  // noted once, whatever the passes
};

// The first line after `header` (both counted from 1) among the file's
// first 1,000 lines whose fields name a latitude or longitude
// (namesACoordinate): the header line to suggest when the one taken names
// neither. Read in the decoding given, never throws.
std::optional<std::int64_t> lineNamingCoordinates(const std::string& path, text::Decoding decoding,
                                                  std::int64_t header);

}  // namespace table
