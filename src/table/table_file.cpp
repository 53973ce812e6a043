#include "table/table_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/commands.h"
#include "table/progress.h"
#include "table/table_reader.h"
#include "text/codec.h"
#include "text/error.h"
#include "text/line_list.h"
#include "text/text_file.h"
#include "text/utf8.h"

namespace table {

namespace {

// Windows-1252 keeps files readable by older programs, but only when it loses
// nothing: a text outside the code page needs UTF-8. And since a file without
// a mark is read as UTF-8 whenever its bytes are valid UTF-8, Windows-1252
// bytes that happen to be valid UTF-8 would come back changed; such a file
// also gets UTF-8 with its mark.
text::Encoding chooseEncoding(std::string_view content) {
  // Windows-1252 text that begins with the bytes of a byte-order mark ("þÿ",
  // "ÿþ", "ï»¿") would be read back in that mark's encoding.
  const std::string start = text::encodeWindows1252(content.substr(0, text::utf8PrefixLength(content, 6)));
  for (std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (start.rfind(mark, 0) == 0) return text::Encoding::Utf8WithMark;
  }
  bool validUtf8 = true;
  bool anyHigh = false;
  std::string encoded;
  for (std::size_t at = text::asciiRun(content, 0); at < content.size(); at += text::asciiRun(content, at)) {
    // A run of non-ASCII characters: ASCII bytes end every UTF-8 sequence, so
    // each run can be judged alone.
    std::size_t end = at;
    while (end < content.size() && static_cast<unsigned char>(content[end]) >= 0x80) ++end;
    std::string_view run = content.substr(at, end - at);
    if (!text::fitsWindows1252(run)) return text::Encoding::Utf8WithMark;
    anyHigh = true;
    if (validUtf8) {
      encoded.clear();
      text::appendWindows1252(run, encoded);
      validUtf8 = text::isValidUtf8(encoded);
    }
    at = end;
  }
  return anyHigh && validUtf8 ? text::Encoding::Utf8WithMark : text::Encoding::Windows1252;
}

// In a one-column table no line holds a TAB, so the header line alone decides
// how lines are cut. A text goes bare when it reads back as itself however
// they are cut: not empty, no ';', ',' or TAB, no blank at either end or quote in
// front, and for the header, which must read as one word, no blank at all.
bool needsQuotes(std::string_view text, bool isHeader) {
  if (text.empty() || text.front() == '"' || isBlank(text.front()) || isBlank(text.back())) {
    return true;
  }
  for (char c : text) {
    if (c == ';' || c == ',' || c == '\t' || (isHeader && isBlank(c))) return true;
  }
  return false;
}

void appendText(text::LineList& lines, std::string_view text, bool oneColumn, bool isHeader) {
  if (!oneColumn || !needsQuotes(text, isHeader)) {
    lines.append(text);
    return;
  }
  lines.append("\"");
  for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    lines.append(text.substr(0, quote + 1)).append("\"");
    text.remove_prefix(quote + 1);
  }
  lines.append(text).append("\"");
}

}  // namespace

OpenedTable readTableFile(const std::string& path, Progress* progress, ReadChoice choice) {
  TableReader reader(path, choice);
  return readTableFile(reader, path, progress);
}

OpenedTable readTableFile(TableReader& reader, const std::string& path, Progress* progress) {
  OpenedTable opened;
  if (reader.rowsRead() > 0) reader.rewind();
  // A first pass counts the rows, so that the table is sized once and the
  // progress has its maximum; only the rows in hand are ever in memory.
  while (reader.skip()) {
  }
  const int rows = static_cast<int>(reader.rowsRead());
  const int columns = reader.columnCount();
  reader.rewind();

  Table& table = opened.table;
  pulisciTabella(table, rows, columns);
  for (int c = 0; c < columns; ++c) table.setHeader(c, reader.headers()[static_cast<std::size_t>(c)]);
  if (progress) progress->setMaximum(rows);

  ProgressSteps steps(progress, 1);
  for (int i = 1; i <= rows && reader.next(); ++i) {
    const std::vector<std::string_view>& fields = reader.fields();
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (!fields[c].empty()) table.setCell(static_cast<int>(c), i - 1, fields[c]);
    }
    opened.lines.add(i - 1, reader.lineNumber());
    steps.reached(i);
  }
  if (progress) progress->setValue(rows);

  opened.rows = rows;
  opened.columns = columns;
  opened.layerName = layerNameOf(path);
  opened.delimiter = reader.delimiter();
  opened.preambleLines = reader.preambleLines();
  opened.unclosedQuotes = reader.unclosedQuotes();
  return opened;
}

void writeTableFile(const std::string& path, const Table& table, Progress* progress) {
  const int rows = table.rowCount();
  const int columns = table.columnCount();
  if (progress) progress->setMaximum(rows);
  if (columns == 0) throw columnOutOfBounds(0);

  text::LineList lines;
  // Every row takes at least its TABs and its line break. A table too large
  // for that to fit in memory, like a vast empty one, fails here at once.
  const std::size_t leastBytes =
      (static_cast<std::size_t>(rows) + 1) * (static_cast<std::size_t>(columns) + 1);
  text::orNotEnoughMemory([&] { lines.reserve(leastBytes); }, [&] {
    return text::msg("table", "Memoria insufficiente per salvare una tabella di %1 righe e %2 colonne")
        .arg(rows)
        .arg(columns);
  });

  const bool oneColumn = columns == 1;
  for (int c = 0; c < columns; ++c) {
    if (c > 0) lines.append("\t");
    appendText(lines, table.header(c), oneColumn, true);
  }
  lines.endLine();

  ProgressSteps steps(progress);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) lines.append("\t");
      appendText(lines, table.cell(c, r), oneColumn, false);
    }
    lines.endLine();
    steps.reached(r);
  }
  if (progress) progress->setValue(rows);

  text::writeLines(path, lines, chooseEncoding(lines.text()));
}

std::string layerNameOf(std::string_view path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  // A POSIX file name is bytes, perhaps of another encoding.
  return text::validUtf8(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace table
