#include "table/table_reader.h"

#include <exception>
#include <functional>
#include <limits>

#include "table/commands.h"
#include "table/table.h"
#include "text/error.h"

namespace table {

namespace {

// The program's words of old, as the file errors' (text/file_system.h).
text::Message noLines() { return text::msg("table", "List index out of bounds (0)"); }
constexpr std::int64_t kSuggestionLines = 1000;

bool within(std::string_view text, std::string_view part) {
  const std::less<const char*> before;
  return !before(part.data(), text.data()) && before(part.data(), text.data() + text.size());
}

// "2, 5 and 9", or "2, 5 and 12 more" past the lines kept.
std::string lineList(const std::vector<std::int64_t>& lines, std::string_view and_, const std::string& more) {
  std::string list;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) list += k + 1 == lines.size() && more.empty() ? " " + std::string(and_) + " " : ", ";
    list += std::to_string(lines[k]);
  }
  if (!more.empty()) list += " " + std::string(and_) + " " + more;
  return list;
}

}  // namespace

std::string unclosedQuotesText(const UnclosedQuotes& quotes, text::Language language) {
  if (quotes.count == 0) return "";
  const std::int64_t more = quotes.count - static_cast<std::int64_t>(quotes.lines.size());
  const std::string lines =
      lineList(quotes.lines, language.translate("table", "e", "prima dell'ultimo numero di riga"),
               more == 0   ? ""
               : more == 1 ? std::string(language.translate("table", "un'altra"))
                           : text::msg("table", "altre %1").arg(more).text(language));
  using text::msg;
  return (quotes.count == 1 ? msg("table", "virgolette non chiuse alla riga %1: il campo finisce con la riga")
                            : msg("table", "virgolette non chiuse alle righe %1: ogni campo finisce con la sua riga"))
      .arg(lines)
      .text(language);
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

// Lines read ahead and not used, to be taken again in order.
void TableReader::unread(std::vector<std::string>& lines) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) lookahead_.push_front(std::move(*line));
  linesRead_ -= static_cast<std::int64_t>(lines.size());
  lines.clear();
}

// The header's first line, after the title lines and the preamble.
std::optional<std::string_view> TableReader::findHeader() {
  std::optional<std::string_view> line = nextLine();
  int titles = 0;
  while (line && isTitleLine(*line)) {
    ++titles;
    line = nextLine();
  }
  if (!line && titles > 0) {
    // Nothing but title lines: the file is read as if there were none.
    lines_.rewind();
    linesRead_ = titles = 0;
    line = nextLine();
  }
  preamble_ = titles;
  if (!line || holdsADelimiter(*line)) return line;

  // Look ahead for a header after lines of another kind.
  std::vector<std::string> first{std::string(*line)};
  while (first.size() < kHeaderSearchLines) {
    auto more = lines_.next();
    if (!more) break;
    first.emplace_back(*more);
  }
  const std::size_t at = guessHeaderLine(first);
  preamble_ += static_cast<int>(at);
  lookahead_.assign(std::make_move_iterator(first.begin() + static_cast<std::ptrdiff_t>(at)),
                    std::make_move_iterator(first.end()));
  linesRead_ = preamble_;
  return nextLine();  // the header, from the lines looked at
}

// A header line that ends inside quotes may be the start of a comma record
// whose quoted header runs over line breaks; the record then chooses.
Delimiter TableReader::headerDelimiter(const std::string& line) {
  if (!heldDelimiters(line).open) return chooseDelimiter(line);
  Delimiter delimiter = chooseDelimiter(line);
  if (joiner_.start(line)) {
    while (auto more = nextLine()) {
      pending_.emplace_back(*more);
      const RecordJoiner::Step step = joiner_.add(*more);
      if (step == RecordJoiner::Step::Open) continue;
      if (step == RecordJoiner::Step::Closed && chooseDelimiter(joiner_.record()) == Delimiter::Comma) {
        delimiter = Delimiter::Comma;
      }
      break;
    }
  }
  unread(pending_);
  return delimiter;
}

void TableReader::readHeader(const ReadChoice& choice) {
  std::optional<std::string_view> line;
  if (choice.headerLine > 0) {
    for (int skipped = 1; skipped < choice.headerLine; ++skipped) {
      if (!lines_.skip()) throw text::Error(noLines());
    }
    preamble_ = choice.headerLine - 1;
    linesRead_ = preamble_;
    line = nextLine();
  } else {
    line = findHeader();
  }
  if (!line) throw text::Error(noLines());
  const std::string first(*line);  // the reads ahead below reuse the line's buffer
  delimiter_ = choice.delimiter ? *choice.delimiter : headerDelimiter(first);
  const std::string_view record = completeRecord(first);
  headerLines_ = linesRead_ - preamble_;
  headerOneLineRecordsTo_ = oneLineRecordsTo_;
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

void TableReader::noteUnclosed(std::int64_t line) {
  if (line <= lastUnclosed_) return;  // met again after a rewind
  lastUnclosed_ = line;
  ++unclosed_.count;
  if (unclosed_.lines.size() < UnclosedQuotes::kKeptLines) unclosed_.lines.push_back(line);
}

// In a comma-separated file a line that ends inside a quoted field goes on
// with the next ones, joined by LF, until the field closes, unless no quote
// closes it within the bounds of a record: then the field ends with its
// line, and the lines read ahead are read again, each a record of its own,
// so that no line is read ahead more than once.
std::string_view TableReader::completeRecord(std::string_view line) {
  if (delimiter_ != Delimiter::Comma || line.find('"') == std::string_view::npos) return line;
  const std::int64_t first = linesRead_;
  if (!joiner_.start(line)) return line;
  if (first <= oneLineRecordsTo_) {
    noteUnclosed(first);
    return line;
  }
  pending_.clear();
  while (auto more = nextLine()) {
    pending_.emplace_back(*more);
    const RecordJoiner::Step step = joiner_.add(*more);
    if (step == RecordJoiner::Step::Closed) return joiner_.record();
    if (step == RecordJoiner::Step::TooLong) break;
  }
  noteUnclosed(first);
  oneLineRecordsTo_ = first + static_cast<std::int64_t>(pending_.size());
  unread(pending_);
  return std::string_view(joiner_.record()).substr(0, joiner_.firstLineSize());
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
  oneLineRecordsTo_ = headerOneLineRecordsTo_;
  fields_.clear();
  blankRows_ = 0;
  haveLine_ = false;
  rows_ = 0;
  rowLine_ = lineOfLine_ = 0;
}

std::optional<std::int64_t> lineNamingCoordinates(const std::string& path, text::Decoding decoding,
                                                  std::int64_t header) {
  try {
    text::LineReader lines(path, decoding);
    for (std::int64_t line = 1; line <= kSuggestionLines; ++line) {
      const auto text = lines.next();
      if (!text) break;
      if (line > header && namesACoordinate(*text)) return line;
    }
  } catch (const std::exception&) {
    // No suggestion, then.
  }
  return std::nullopt;
}

}  // namespace table
