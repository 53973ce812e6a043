#include "table/table_reader.h"

#include <functional>
#include <limits>

#include "table/commands.h"
#include "text/error.h"

namespace table {

namespace {

bool within(std::string_view text, std::string_view part) {
  const std::less<const char*> before;
  return !before(part.data(), text.data()) && before(part.data(), text.data() + text.size());
}

}  // namespace

TableReader::TableReader(const std::string& path) : lines_(path) { readHeader(); }

TableReader::TableReader(text::InMemory bytes) : lines_(bytes) { readHeader(); }

void TableReader::readHeader() {
  const auto header = lines_.next();
  if (!header) throw text::Error("List index out of bounds (0)");
  linesTaken_ = 1;
  delimiter_ = chooseDelimiter(*header);
  // Past kMaxColumns the count no longer matters: a vast header line is not
  // split to its end, which would take gigabytes for a line of a few hundred
  // megabytes.
  FieldSplitter fields(*header, delimiter_);
  while (headers_.size() <= static_cast<std::size_t>(kMaxColumns)) {
    auto field = fields.next();
    if (!field) break;
    headers_.emplace_back(*field);
  }
  if (headers_.size() > static_cast<std::size_t>(kMaxColumns)) throw tooManyColumns(headers_.size());
}

// Moves to the next row: a pending blank line, or the next line after any
// blank ones, which become rows only if a line follows them.
bool TableReader::advance() {
  if (blankRows_ == 0 && !haveLine_) {
    for (;;) {
      const auto line = lines_.next();
      if (!line) return false;  // the blank lines met last are not rows
      ++linesTaken_;
      if (isBlankLine(*line, delimiter_)) {
        ++blankRows_;
        continue;
      }
      line_ = *line;
      lineOfLine_ = linesTaken_;
      haveLine_ = true;
      break;
    }
  }
  if (rows_ == std::numeric_limits<int>::max()) {
    throw text::Error("Too many rows (" + std::to_string(rows_ + 1) + "): a table holds at most " +
                      std::to_string(std::numeric_limits<int>::max()));
  }
  ++rows_;
  // A pending blank line lies that many lines before line_.
  rowLine_ = lineOfLine_ - blankRows_;
  return true;
}

bool TableReader::skip() {
  if (!advance()) return false;
  if (blankRows_ > 0) {
    --blankRows_;
  } else {
    haveLine_ = false;
  }
  return true;
}

bool TableReader::next() {
  fields_.clear();
  if (!advance()) return false;
  if (blankRows_ > 0) {
    --blankRows_;
    return true;
  }
  haveLine_ = false;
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
  lines_.skip();  // the header line, read once already
  fields_.clear();
  blankRows_ = 0;
  haveLine_ = false;
  rows_ = 0;
  linesTaken_ = 1;
  lineOfLine_ = 0;
  rowLine_ = 0;
}

}  // namespace table
