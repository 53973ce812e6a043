// A whole table file read into a table, checked line by line against the
// decoding and the field split; then saved and read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "table/commands.h"
#include "table/field_split.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "table/table.h"
#include "table/table_file.h"
#include "table/header_guess.h"
#include "table/table_reader.h"
#include "temp_folder.h"
#include "text/error.h"
#include "text/text_file.h"

namespace {

void putBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good());
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Recorder : table::Progress {
  void setMaximum(int maximum) override {
    FUZZ_CHECK(values.empty());
    max = maximum;
  }
  void setValue(int value) override {
    FUZZ_CHECK(value >= 0 && value <= max);
    FUZZ_CHECK(values.empty() || value >= values.back());
    values.push_back(value);
  }
  int max = -1;
  std::vector<int> values;
};

bool isBlank(char c) { return c >= 1 && c <= 32; }

// A text that a table of two or more columns writes and reads back as itself.
bool survivesTabs(std::string_view text) {
  if (!text.empty() && (isBlank(text.front()) || isBlank(text.back()) || text.front() == '"')) {
    return false;
  }
  return text.find('\t') == std::string_view::npos;
}

bool sameTable(const table::Table& a, const table::Table& b) {
  if (a.columnCount() != b.columnCount() || a.rowCount() != b.rowCount()) return false;
  for (int c = 0; c < a.columnCount(); ++c) {
    if (a.header(c) != b.header(c)) return false;
    for (int r = 0; r < a.rowCount(); ++r) {
      if (a.cell(c, r) != b.cell(c, r)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string in = tempFolder() + "/rilievo.txt";
  const std::string out = tempFolder() + "/salvato.txt";
  putBytes(in, bytes);

  // What the file should give, from its lines.
  std::vector<std::string_view> lines;
  text::LineList decoded;
  bool decodes = true;
  try {
    decoded = text::decodeLines(bytes);
    lines = decoded.lines();
  } catch (const text::Error&) {
    decodes = false;
  }

  Recorder reading;
  table::OpenedTable opened;
  try {
    opened = table::readTableFile(in, &reading);
  } catch (const text::Error& error) {
    const std::string message = error.what();
    FUZZ_CHECK(reading.values.empty());
    if (!decodes) {
      FUZZ_CHECK(message.rfind("No mapping for the Unicode character", 0) == 0);
    } else if (lines.empty()) {
      FUZZ_CHECK(message == "List index out of bounds (0)");
    } else {
      // The header is the first line or, after title lines and a preamble,
      // one of the next.
      bool wide = false;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        wide = wide || table::splitFields(lines[k], table::chooseDelimiter(lines[k])).size() >
                           static_cast<std::size_t>(table::kMaxColumns);
      }
      FUZZ_CHECK(wide);
      FUZZ_CHECK(message == "Too many columns (16385): a table holds at most 16384");
    }
    return 0;
  }
  FUZZ_CHECK(decodes && !lines.empty());

  // The header line where the guess puts it after the title lines (none
  // when every line is one), and the rows after it.
  std::size_t titles = 0;
  while (titles < lines.size() && table::isTitleLine(lines[titles])) ++titles;
  if (titles == lines.size()) titles = 0;
  std::vector<std::string> first;
  for (std::size_t k = titles; k < lines.size() && k < titles + table::kHeaderSearchLines; ++k) {
    first.emplace_back(lines[k]);
  }
  const std::size_t headerLine = titles + table::guessHeaderLine(first);
  FUZZ_CHECK(opened.preambleLines == static_cast<int>(headerLine));
  // A header line that ends inside quotes may be a comma record that runs on.
  const table::Delimiter delimiter = opened.delimiter;
  if (!table::heldDelimiters(lines[headerLine]).open) FUZZ_CHECK(table::chooseDelimiter(lines[headerLine]) == delimiter);
  FUZZ_CHECK(opened.layerName == "rilievo");
  const table::Table& t = opened.table;
  FUZZ_CHECK(opened.columns == t.columnCount());
  FUZZ_CHECK(opened.rows == t.rowCount());
  // A comma file's quoted fields may run over lines: there a row is not a line.
  bool oneLineRows = delimiter != table::Delimiter::Comma;
  for (std::size_t k = headerLine; k < lines.size() && !oneLineRows; ++k) {
    if (lines[k].find('"') != std::string_view::npos) break;
    if (k + 1 == lines.size()) oneLineRows = true;
  }
  if (oneLineRows) {
    const auto headers = table::splitFields(lines[headerLine], delimiter);
    std::size_t end = lines.size();
    while (end > headerLine + 1 && table::isBlankLine(lines[end - 1], delimiter)) --end;
    FUZZ_CHECK(static_cast<std::size_t>(t.columnCount()) == headers.size());
    FUZZ_CHECK(static_cast<std::size_t>(t.rowCount()) == end - headerLine - 1);
    for (int c = 0; c < t.columnCount(); ++c) FUZZ_CHECK(t.header(c) == headers[static_cast<std::size_t>(c)]);
    for (int r = 0; r < t.rowCount(); ++r) {
      const auto fields = table::splitFields(lines[headerLine + static_cast<std::size_t>(r) + 1], delimiter);
      for (int c = 0; c < t.columnCount(); ++c) {
        const auto k = static_cast<std::size_t>(c);
        FUZZ_CHECK(t.cell(c, r) == (k < fields.size() ? std::string_view(fields[k]) : std::string_view()));
      }
    }
  }
  FUZZ_CHECK(reading.max == t.rowCount());
  FUZZ_CHECK(!reading.values.empty() && reading.values.back() == t.rowCount());

  // Read as the command line reads it, a few rows at a time: the same rows.
  {
    table::FileRows streamed(in);
    FUZZ_CHECK(streamed.columnCount() == t.columnCount());
    int row = 0;
    for (int loaded; (loaded = streamed.load(row, 3)) > 0; row += loaded == 3 ? 2 : loaded) {
      for (int r = row; r < row + loaded; ++r) {
        for (int c = 0; c < t.columnCount(); ++c) FUZZ_CHECK(streamed.cell(c, r) == t.cell(c, r));
      }
    }
    FUZZ_CHECK(row == t.rowCount());
  }

  // Save it, then read what was saved.
  std::remove(out.c_str());
  if (t.columnCount() == 0) {
    try {
      table::writeTableFile(out, t);
      FUZZ_CHECK(false);
    } catch (const text::Error& error) {
      FUZZ_CHECK(std::string_view(error.what()) == "Column index, 0, out of bounds");
    }
    FUZZ_CHECK(!std::ifstream(out).good());
    return 0;
  }
  Recorder writing;
  table::writeTableFile(out, t, &writing);
  FUZZ_CHECK(writing.max == t.rowCount() && writing.values.back() == t.rowCount());

  // Unless a quoted field of a comma file ran over a line break, the save
  // has one line per row, and with a TAB between texts it holds each text
  // unchanged. A text with a break of its own is saved as it stands and
  // cannot read back the same.
  bool breaks = false;
  for (int c = 0; c < t.columnCount(); ++c) {
    breaks = breaks || t.header(c).find_first_of("\r\n") != std::string::npos;
    for (int r = 0; r < t.rowCount(); ++r) breaks = breaks || t.cell(c, r).find_first_of("\r\n") != std::string::npos;
  }
  if (breaks) return 0;
  const std::string saved = fileBytes(out);
  const text::LineList savedLines = text::decodeLines(saved);
  const auto written = savedLines.lines();
  FUZZ_CHECK(written.size() == static_cast<std::size_t>(t.rowCount()) + 1);
  bool covered = t.columnCount() == 1;
  if (t.columnCount() > 1) {
    covered = true;
    for (int r = -1; r < t.rowCount(); ++r) {
      std::string expected;
      for (int c = 0; c < t.columnCount(); ++c) {
        std::string_view text = r < 0 ? std::string_view(t.header(c)) : t.cell(c, r);
        covered = covered && survivesTabs(text);
        if (c > 0) expected += '\t';
        expected += text;
      }
      FUZZ_CHECK(written[static_cast<std::size_t>(r + 1)] == expected);
    }
  }

  const table::OpenedTable reopened = table::readTableFile(out);
  if (covered) FUZZ_CHECK(sameTable(reopened.table, t));
  return 0;
}
