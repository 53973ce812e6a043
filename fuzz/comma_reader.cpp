// The reading of comma-separated files, quotes over line breaks and quotes
// never closed included, against the plain restatement of reference.h:
// from the first line as the header, and from wherever the guess puts the
// header when it chooses commas; again after a rewind; and row by row as
// the command line reads, with each row's line and blankness.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "reference.h"
#include "table/row_source.h"
#include "table/table_reader.h"
#include "text/error.h"
#include "text/line_list.h"
#include "text/text_file.h"
#include "text/utf8.h"

namespace {

struct Read {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::int64_t> lines;
};

Read readAll(table::TableReader& reader) {
  Read read{reader.headers(), {}, {}};
  while (reader.next()) {
    read.rows.emplace_back(reader.fields().begin(), reader.fields().end());
    read.lines.push_back(reader.lineNumber());
  }
  return read;
}

// The reference's rows cut or padded to the columns, as the reader gives
// them: at most as many fields as headers, a short row's missing ones not
// there at all.
void expectSame(const Read& read, const table::UnclosedQuotes& unclosed, const reference::CommaTable& expected) {
  FUZZ_CHECK(read.headers == expected.headers);
  FUZZ_CHECK(read.rows.size() == expected.rows.size());
  FUZZ_CHECK(read.lines == expected.lines);
  for (std::size_t r = 0; r < read.rows.size(); ++r) {
    std::vector<std::string> fields = expected.rows[r];
    if (fields.size() > read.headers.size()) fields.resize(read.headers.size());
    FUZZ_CHECK(read.rows[r] == fields);
  }
  FUZZ_CHECK(unclosed.count == static_cast<std::int64_t>(expected.unclosed.size()));
  const std::size_t kept = std::min(expected.unclosed.size(), table::UnclosedQuotes::kKeptLines);
  FUZZ_CHECK(unclosed.lines == std::vector<std::int64_t>(expected.unclosed.begin(), expected.unclosed.begin() + static_cast<std::ptrdiff_t>(kept)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  try {
    const text::LineList decoded = text::decodeLines(bytes);
    for (std::string_view line : decoded.lines()) lines.emplace_back(line);
  } catch (const text::Error&) {
    return 0;  // bytes that are no text
  }
  if (lines.empty()) return 0;

  // The first line as the header, commas named.
  const reference::CommaTable expected = reference::readComma(lines, 1);
  const table::ReadChoice commas{1, table::Delimiter::Comma};
  {
    table::TableReader reader(text::InMemory{bytes}, commas);
    const Read first = readAll(reader);
    expectSame(first, reader.unclosedQuotes(), expected);
    reader.rewind();
    const Read again = readAll(reader);
    FUZZ_CHECK(again.rows == first.rows && again.lines == first.lines);
    expectSame(again, reader.unclosedQuotes(), expected);
  }

  // Row by row, a few at a time.
  {
    table::FileRows rows(text::InMemory{bytes}, commas);
    std::size_t row = 0;
    for (int loaded; (loaded = rows.load(static_cast<int>(row), 3)) > 0; row += loaded == 3 ? 2 : static_cast<std::size_t>(loaded)) {
      for (int k = 0; k < loaded; ++k) {
        const std::size_t r = row + static_cast<std::size_t>(k);
        FUZZ_CHECK(r < expected.rows.size());
        FUZZ_CHECK(rows.lineNumber(static_cast<int>(r)) == expected.lines[r]);
        bool blank = true;
        for (int c = 0; c < rows.columnCount(); ++c) {
          const std::string_view cell = rows.cell(c, static_cast<int>(r));
          const auto column = static_cast<std::size_t>(c);
          FUZZ_CHECK(cell == (column < expected.rows[r].size() ? std::string_view(expected.rows[r][column]) : ""));
          blank = blank && reference::trimBlanks(cell).empty();
        }
        FUZZ_CHECK(rows.isBlankRow(static_cast<int>(r)) == blank);
      }
    }
    FUZZ_CHECK(row == expected.rows.size());
  }

  // Where the guess puts the header of a comma file, the same reading.
  try {
    table::TableReader guessed(text::InMemory{bytes});
    if (guessed.delimiter() == table::Delimiter::Comma) {
      const auto header = static_cast<std::size_t>(guessed.preambleLines()) + 1;
      FUZZ_CHECK(header <= lines.size());
      expectSame(readAll(guessed), guessed.unclosedQuotes(), reference::readComma(lines, header));
    }
  } catch (const text::Error&) {
    // Too many columns on a line the guess looked at.
  }
  return 0;
}
