#include "table/table_reader.h"

#include <functional>
#include <limits>

#include "table/commands.h"
#include "table/table.h"
#include "text/error.h"

namespace table {

namespace {

const char kNoLines[] = "List index out of bounds (0)";

bool within(std::string_view text, std::string_view part) {
  const std::less<const char*> before;
  return !before(part.data(), text.data()) && before(part.data(), text.data() + text.size());
}

bool holdsADelimiter(std::string_view line) { return line.find_first_of("\t;,") != std::string_view::npos; }

// Follows a comma-separated record as the field split reads it, to tell
// whether a line ends inside a quoted field.
class QuoteTracker {
 public:
  void feed(std::string_view text) {
    for (char c : text) {
      switch (state_) {
        case State::FieldStart:
          if (c == '"') {
            state_ = State::Quoted;
          } else if (c != ',' && !isBlank(c)) {
            state_ = State::Unquoted;
          }
          break;
        case State::Unquoted:
        case State::AfterQuote:
          if (c == ',') state_ = State::FieldStart;
          break;
        case State::Quoted:
          if (c == '"') state_ = State::QuoteSeen;
          break;
        case State::QuoteSeen:
          state_ = c == '"' ? State::Quoted : c == ',' ? State::FieldStart : State::AfterQuote;
          break;
      }
    }
  }

  // At the end of a line: a quote just read closes its field.
  bool inQuotes() {
    if (state_ == State::QuoteSeen) state_ = State::AfterQuote;
    return state_ == State::Quoted;
  }

 private:
  enum class State {
    FieldStart,  // blanks before a field
    Unquoted,
    Quoted,
    QuoteSeen,   // a quote inside a quoted field: doubled, or the end
    AfterQuote,  // text after the closing quote, kept in the field
  };
  State state_ = State::FieldStart;
};

std::size_t fieldCount(std::string_view line, Delimiter delimiter) {
  FieldSplitter fields(line, delimiter);
  std::size_t count = 0;
  while (fields.next()) ++count;
  return count;
}

}  // namespace

std::size_t guessHeaderLine(const std::vector<std::string>& firstLines) {
  if (firstLines.empty() || holdsADelimiter(firstLines[0])) return 0;
  for (std::size_t at = 1; at + 1 < firstLines.size() && at <= 20; ++at) {
    if (!holdsADelimiter(firstLines[at])) continue;
    const Delimiter delimiter = chooseDelimiter(firstLines[at]);
    const std::size_t fields = fieldCount(firstLines[at], delimiter);
    if (fields < 3 || fieldCount(firstLines[at + 1], delimiter) != fields) continue;
    // Words over as many words down to the candidate and the line after it:
    // a table whose fields are cut at blanks, as it always was.
    const std::string& first = firstLines[0];
    if (chooseDelimiter(first) == Delimiter::Whitespace) {
      const std::size_t words = fieldCount(first, Delimiter::Whitespace);
      bool table = true;
      for (std::size_t k = 1; k <= at + 1 && table; ++k) {
        table = fieldCount(firstLines[k], Delimiter::Whitespace) == words;
      }
      if (table) return 0;
    }
    return at;
  }
  return 0;
}

TableReader::TableReader(const std::string& path, ReadChoice choice) : lines_(path, choice.decoding) {
  readHeader(choice);
}

TableReader::TableReader(text::InMemory bytes, ReadChoice choice) : lines_(bytes, choice.decoding) {
  readHeader(choice);
}

std::optional<std::string_view> TableReader::nextLine() {
  if (!lookahead_.empty()) {
    taken_ = std::move(lookahead_.front());
    lookahead_.pop_front();
    ++linesRead_;
    return std::string_view(taken_);
  }
  auto line = lines_.next();
  if (line) ++linesRead_;
  return line;
}

void TableReader::readHeader(const ReadChoice& choice) {
  std::optional<std::string_view> line;
  if (choice.headerLine > 0) {
    for (int skipped = 1; skipped < choice.headerLine; ++skipped) {
      if (!lines_.skip()) throw text::Error(kNoLines);
    }
    preamble_ = choice.headerLine - 1;
    linesRead_ = preamble_;
    line = nextLine();
  } else {
    line = nextLine();
    if (line && !holdsADelimiter(*line)) {
      // Look ahead for a header after lines of another kind.
      std::vector<std::string> first{std::string(*line)};
      while (first.size() < kHeaderSearchLines) {
        auto more = lines_.next();
        if (!more) break;
        first.emplace_back(*more);
      }
      const std::size_t at = guessHeaderLine(first);
      preamble_ = static_cast<int>(at);
      lookahead_.assign(std::make_move_iterator(first.begin() + static_cast<std::ptrdiff_t>(at)),
                        std::make_move_iterator(first.end()));
      linesRead_ = preamble_;
      line = nextLine();  // the header, from the lines looked at
    }
  }
  if (!line) throw text::Error(kNoLines);
  delimiter_ = choice.delimiter ? *choice.delimiter : chooseDelimiter(*line);
  const std::string_view record = completeRecord(*line);
  headerLines_ = linesRead_ - preamble_;
  // Past kMaxColumns the count no longer matters: a vast header line is not
  // split to its end, which would take gigabytes for a line of a few hundred
  // megabytes.
  FieldSplitter fields(record, delimiter_);
  while (headers_.size() <= static_cast<std::size_t>(kMaxColumns)) {
    auto field = fields.next();
    if (!field) break;
    headers_.emplace_back(*field);
  }
  if (headers_.size() > static_cast<std::size_t>(kMaxColumns)) throw tooManyColumns(headers_.size());
}

// In a comma-separated file a line that ends inside a quoted field goes on
// with the next ones, joined by LF, until the field closes or the file ends.
std::string_view TableReader::completeRecord(std::string_view line) {
  if (delimiter_ != Delimiter::Comma || line.find('"') == std::string_view::npos) return line;
  QuoteTracker quotes;
  quotes.feed(line);
  if (!quotes.inQuotes()) return line;
  record_.assign(line);
  while (auto more = nextLine()) {
    record_ += '\n';
    record_ += *more;
    quotes.feed(*more);
    if (!quotes.inQuotes()) break;
  }
  return record_;
}

// Moves to the next row: a pending blank line, or the next record after any
// blank lines, which become rows only if a record follows them.
bool TableReader::advance() {
  if (blankRows_ == 0 && !haveLine_) {
    for (;;) {
      const auto line = nextLine();
      if (!line) return false;  // the blank lines met last are not rows
      if (isBlankLine(*line, delimiter_)) {
        ++blankRows_;
        continue;
      }
      lineOfLine_ = linesRead_;
      line_ = completeRecord(*line);
      haveLine_ = true;
      break;
    }
  }
  if (rows_ == std::numeric_limits<int>::max()) {
    throw tooManyRows(rows_ + 1);
  }
  ++rows_;
  rowLine_ = lineOfLine_ - blankRows_;
  return true;
}

bool TableReader::skip() {
  fields_.clear();
  if (!advance()) return false;
  if (blankRows_ > 0) {
    --blankRows_;
  } else {
    haveLine_ = false;
  }
  return true;
}

bool TableReader::next() {
  if (!skip()) return false;
  if (haveLine_) return true;  // a blank row: the record after it is still held
  std::size_t rebuilt = 0;
  FieldSplitter splitter(line_, delimiter_);
  while (fields_.size() < headers_.size()) {
    auto field = splitter.next();
    if (!field) break;  // a short line leaves the rest of its row empty
    if (!field->empty() && !within(line_, *field)) {
      // The splitter rebuilt it in a buffer of its own, reused by its next field.
      if (rebuilt == rebuilt_.size()) rebuilt_.emplace_back();
      rebuilt_[rebuilt].assign(*field);
      field = rebuilt_[rebuilt++];
    }
    fields_.push_back(*field);
  }
  return true;
}

void TableReader::rewind() {
  lines_.rewind();
  // The preamble and the header, read once already.
  for (std::int64_t k = 0; k < preamble_ + headerLines_; ++k) lines_.skip();
  lookahead_.clear();
  linesRead_ = preamble_ + headerLines_;
  fields_.clear();
  blankRows_ = 0;
  haveLine_ = false;
  rows_ = 0;
  rowLine_ = lineOfLine_ = 0;
}

}  // namespace table
