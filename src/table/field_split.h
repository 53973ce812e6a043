#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// How the lines of a table file are cut into fields.
//
// Tab, Semicolon and Comma: the delimiter alone separates fields. Blanks (codes 1 to
// 32 other than the delimiter) around a field are dropped, nothing else is:
// two delimiters in a row give an empty field, n delimiters give n + 1
// fields, and a line of blanks gives none.
//
// Whitespace: any run of blanks separates fields, so there are no empty
// fields. The scan steps over whole characters, a character taking the
// non-spacing marks after it along: a mark right after a blank goes with it.
//
// In every mode a field that begins with a double quote is quoted: it ends
// at the next quote that is not doubled, a doubled quote stands for one, and
// without a closing quote it runs to the end of the line.
enum class Delimiter { Tab, Semicolon, Comma, Whitespace };

// Blanks, for the field split: the codes 1 to 32, space and controls.
inline bool isBlank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// Which delimiters a line or record holds outside quoted parts. A quote
// opens a quoted part where a field of any of the three may begin: at the
// start, or after TAB, ';' or ',' and the blanks that follow; the part ends
// at the next quote that is not doubled, or at the end of the text.
struct HeldDelimiters {
  bool tab = false;
  bool semicolon = false;
  bool comma = false;
  bool open = false;  // the text ends inside a quoted part

  bool any() const { return tab || semicolon || comma; }
};
HeldDelimiters heldDelimiters(std::string_view text);

// The delimiter a header record asks for: TAB if it holds one outside
// quotes, else ';' if it holds one, else ',' if it holds one, else ';' for
// a single word and Whitespace for several.
Delimiter chooseDelimiter(std::string_view headerRecord);

// Reads the fields of one line in order without copying them, unless
// unquoting has to change a field.
class FieldSplitter {
 public:
  FieldSplitter(std::string_view line, Delimiter delimiter);

  // The next field, or nothing after the last one. The view stays valid until
  // the next call, or as long as the line when the field was not rebuilt.
  std::optional<std::string_view> next();

 private:
  std::string_view nextStrict();
  std::string_view nextWhitespace();
  std::string_view quotedStrict();
  std::string_view quotedWhitespace();
  void skipBlanks();
  std::size_t characterEnd(std::size_t at) const;

  std::string_view line_;
  Delimiter delimiter_;
  char separator_;        // the delimiter's byte in the strict modes
  std::size_t pos_ = 0;
  bool done_ = false;     // the last field has been given
  std::string rebuilt_;   // a quoted field whose text differs from the line's
};

std::vector<std::string> splitFields(std::string_view line, Delimiter delimiter);

// In a comma-separated file a quoted field may run over line breaks, as
// RFC 4180 allows, but only so far: a quote not closed within this many
// lines, or this many bytes, is taken to be a mistake, and its field ends
// with its line.
inline constexpr std::size_t kQuotedRecordLines = 1000;
inline constexpr std::size_t kQuotedRecordBytes = std::size_t{64} << 10;

// The lines of one comma-separated record, joined by LF while a quoted
// field runs over line breaks, within the bounds above.
class RecordJoiner {
 public:
  enum class Step {
    Closed,   // the record ends with the line added
    Open,     // it goes on
    TooLong,  // the line is not taken: the record is at a bound, its quote still open
  };

  // Starts a record at its first line: true when the line ends inside a
  // quoted field, so that the record goes on to the next line.
  bool start(std::string_view line);
  Step add(std::string_view line);

  // The record so far, the first line alone included.
  const std::string& record() const { return record_; }
  std::size_t firstLineSize() const { return firstLineSize_; }

 private:
  void feed(std::string_view text);
  bool inQuotes();

  enum class State {
    FieldStart,  // blanks before a field
    Unquoted,
    Quoted,
    QuoteSeen,   // a quote inside a quoted field: doubled, or the end
    AfterQuote,  // text after the closing quote, kept in the field
  };
  State state_ = State::FieldStart;
  std::string record_;
  std::size_t firstLineSize_ = 0;
  std::size_t lines_ = 0;
};

// The byte that separates fields in the strict modes.
char separatorOf(Delimiter delimiter);

// True when the line gives no field at all.
bool isBlankLine(std::string_view line, Delimiter delimiter);

}  // namespace table
