#include "table/header_guess.h"

#include "table/coordinate_names.h"
#include "text/utf8.h"

namespace table {

namespace {

// A record of the first lines: its text and its lines, first .. end - 1.
struct Record {
  std::string text;
  std::size_t line = 0;
  std::size_t end = 0;
};

// The lines as the reader reads them: a comma-separated record whose
// quoted field runs over line breaks is one, when its quote closes within
// the bounds and within the lines given.
std::vector<Record> recordsOf(const std::vector<std::string>& lines) {
  // Each record starts as its line alone. It becomes joined lines only when the joiner reports
  // Closed within the lines given. A record still Open when the lines run out, or one that hits
  // TooLong, stays its first line, and the next record starts on the line after it.
  std::vector<Record> records;
  RecordJoiner joiner;
  for (std::size_t at = 0; at < lines.size();) {
    Record record{lines[at], at, at + 1};
    if (joiner.start(lines[at])) {
      for (std::size_t next = at + 1; next < lines.size(); ++next) {
        const RecordJoiner::Step step = joiner.add(lines[next]);
        if (step == RecordJoiner::Step::Open) continue;
        if (step == RecordJoiner::Step::Closed && chooseDelimiter(joiner.record()) == Delimiter::Comma) {
          record = {joiner.record(), at, next + 1};
        }
        break;
      }
    }
    at = record.end;
    records.push_back(std::move(record));
  }
  return records;
}

std::size_t fieldCount(std::string_view text, Delimiter delimiter) {
  FieldSplitter fields(text, delimiter);
  std::size_t count = 0;
  while (fields.next()) ++count;
  return count;
}

std::size_t wordCount(std::string_view text) { return fieldCount(text, Delimiter::Whitespace); }

bool mostlyNumbers(std::string_view text, Delimiter delimiter) {
  FieldSplitter fields(text, delimiter);
  std::size_t count = 0;
  std::size_t numbers = 0;
  while (auto field = fields.next()) {
    ++count;
    if (readsAsNumber(*field)) ++numbers;
  }
  // Strictly more than half: 2 numbers among 4 fields gives 4 > 4, false, so that record can still
  // be a header.
  return 2 * numbers > count;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A word such as "45,1": digits, a comma, digits.
bool holdsADecimalComma(std::string_view text) {
  FieldSplitter words(text, Delimiter::Whitespace);
  while (auto word = words.next()) {
    std::string_view w = *word;
    if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
    const std::size_t comma = w.find(',');
    // Words with no comma, or with a comma first or last, are passed over. Only the first comma is
    // excused from the digit test, so "1,2,3" fails at its second comma.
    if (comma == 0 || comma == std::string_view::npos || comma + 1 == w.size()) continue;
    bool digits = true;
    for (std::size_t i = 0; i < w.size() && digits; ++i) digits = i == comma || isDigit(w[i]);
    if (digits) return true;
  }
  return false;
}

// The first line, of several words, over the lines down to the record after
// the candidate `at`: a table of blank-separated words as it always was.
bool readsAsBlankTable(const std::vector<std::string>& lines, const std::vector<Record>& records, std::size_t at,
                       Delimiter delimiter) {
  if (chooseDelimiter(lines[0]) != Delimiter::Whitespace) return false;
  const Record& candidate = records[at];
  if (namesACoordinate(candidate.text)) return false;
  const std::size_t words = wordCount(lines[0]);
  // Checks every line from 1 through the last line of the record after the candidate, taking in
  // the lines of any joined record.
  for (std::size_t k = 1; k < records[at + 1].end; ++k) {
    if (wordCount(lines[k]) > words) return false;
  }
  if (wordCount(candidate.text) == words && wordCount(records[at + 1].text) == words) return true;
  return delimiter == Delimiter::Comma && holdsADecimalComma(candidate.text);
}

}  // namespace

bool readsAsNumber(std::string_view text) {
  // The sign may be the three-byte minus "−", an ASCII '-' or a '+'. Digits before and after one
  // '.' or ',' are counted together, so ".5" and "5." pass but "." alone does not. An exponent
  // needs at least one digit ("1e" fails), and nothing may follow: "-3,5e+2" passes, "1.2.3" stops
  // at its second '.' and fails.
  text = text::trimBlanks(text);
  std::size_t i = 0;
  if (text.starts_with("\xE2\x88\x92")) {  // "−"
    i = 3;
  } else if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    i = 1;
  }
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

bool holdsADelimiter(std::string_view record) {
  // Without any quote a plain byte search gives the answer. heldDelimiters is needed only to skip
  // quoted parts.
  if (record.find('"') == std::string_view::npos) return record.find_first_of("\t;,") != std::string_view::npos;
  return heldDelimiters(record).any();
}

bool namesACoordinate(std::string_view record) {
  FieldSplitter fields(record, chooseDelimiter(record));
  int column = 0;
  while (auto field = fields.next()) {
    std::string_view name = *field;
    // Only the first field loses its leading '#' and blanks, so "# Lat;Lon" still names a
    // coordinate. The column index goes with each name.
    if (column == 0) {
      while (!name.empty() && (name.front() == '#' || isBlank(name.front()))) name.remove_prefix(1);
    }
    if (namesCoordinate(name, column++)) return true;
  }
  return false;
}

bool isTitleLine(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && isBlank(line[at])) ++at;
  return at < line.size() && line[at] == '#' && !namesACoordinate(line);
}

std::size_t guessHeaderLine(const std::vector<std::string>& firstLines) {
  if (firstLines.empty() || holdsADelimiter(firstLines[0])) return 0;
  const std::vector<Record> records = recordsOf(firstLines);
  // "\"Punto" over "(n.)\",Lat,Lon": one record, the header.
  if (holdsADelimiter(records[0].text)) return 0;
  for (std::size_t at = 1; at + 1 < records.size() && records[at].line <= 20; ++at) {
    const Record& candidate = records[at];
    if (!holdsADelimiter(candidate.text)) continue;
    const Delimiter delimiter = chooseDelimiter(candidate.text);
    const std::size_t fields = fieldCount(candidate.text, delimiter);
    if (fields < 3 || fieldCount(records[at + 1].text, delimiter) != fields) continue;
    if (mostlyNumbers(candidate.text, delimiter)) continue;
    if (readsAsBlankTable(firstLines, records, at, delimiter)) return 0;
    return candidate.line;
  }
  return 0;
}

}  // namespace table
