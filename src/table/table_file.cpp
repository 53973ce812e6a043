#include "table/table_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include "table/codec.h"
#include "table/commands.h"
#include "table/error.h"
#include "table/line_list.h"
#include "table/progress.h"
#include "table/text_file.h"

namespace table {

namespace {

constexpr int kProgressEvery = 50;

std::size_t nextHighByte(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (from + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, 8);
    if (word & kHighBits) break;
    from += 8;
  }
  while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80) ++from;
  return from;
}

// Windows-1252 keeps files readable by older programs, but only when it loses
// nothing: a text outside the code page needs UTF-8. And since a file without
// a mark is read as UTF-8 whenever its bytes are valid UTF-8, Windows-1252
// bytes that happen to be valid UTF-8 would come back changed; such a file
// also gets UTF-8 with its mark.
Encoding chooseEncoding(std::string_view text) {
  bool validUtf8 = true;
  bool anyHigh = false;
  std::string encoded;
  for (std::size_t at = nextHighByte(text, 0); at < text.size(); at = nextHighByte(text, at)) {
    // A run of non-ASCII characters: ASCII bytes end every UTF-8 sequence, so
    // each run can be judged alone.
    std::size_t end = at;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
    std::string_view run = text.substr(at, end - at);
    if (!fitsWindows1252(run)) return Encoding::Utf8WithMark;
    anyHigh = true;
    if (validUtf8) {
      encoded.clear();
      appendWindows1252(run, encoded);
      validUtf8 = isValidUtf8(encoded);
    }
    at = end;
  }
  return anyHigh && validUtf8 ? Encoding::Utf8WithMark : Encoding::Windows1252;
}

bool isBlankByte(char c) {
  auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// In a one-column table no line holds a TAB, so the header line alone decides
// how lines are cut. A text goes bare when it reads back as itself however
// they are cut: not empty, no ';' or TAB, no blank at either end or quote in
// front, and for the header, which must read as one word, no blank at all.
bool needsQuotes(std::string_view text, bool isHeader) {
  if (text.empty() || text.front() == '"' || isBlankByte(text.front()) || isBlankByte(text.back())) {
    return true;
  }
  for (char c : text) {
    if (c == ';' || c == '\t' || (isHeader && isBlankByte(c))) return true;
  }
  return false;
}

void appendText(LineList& lines, std::string_view text, bool oneColumn, bool isHeader) {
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

Error tooBigToSave(int rows, int columns) {
  return Error("Not enough memory to save a table of " + std::to_string(rows) + " rows and " +
               std::to_string(columns) + " columns");
}

}  // namespace

OpenedTable readTableFile(const std::string& path, Progress* progress) {
  OpenedTable opened;
  {
    LineList file = readLines(path);
    std::vector<std::string_view> lines = file.lines();
    if (lines.empty()) throw Error("List index out of bounds (0)");

    Delimiter delimiter = chooseDelimiter(lines[0]);
    std::vector<std::string> headers = splitFields(lines[0], delimiter);
    std::size_t end = lines.size();
    while (end > 1 && isBlankLine(lines[end - 1], delimiter)) --end;
    if (end - 1 > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      throw Error("Too many rows (" + std::to_string(end - 1) + "): a table holds at most " +
                  std::to_string(std::numeric_limits<int>::max()));
    }
    const int rows = static_cast<int>(end - 1);
    // Past kMaxColumns the count no longer matters: pulisciTabella refuses it.
    const int columns = static_cast<int>(std::min<std::size_t>(headers.size(), kMaxColumns + 1u));

    Table& table = opened.table;
    pulisciTabella(table, rows, columns);
    for (int c = 0; c < columns; ++c) table.setHeader(c, std::move(headers[static_cast<std::size_t>(c)]));
    if (progress) progress->setMaximum(rows);

    int checkpoint = 1;
    for (int i = 1; i <= rows; ++i) {
      FieldSplitter fields(lines[static_cast<std::size_t>(i)], delimiter);
      for (int c = 0; c < columns; ++c) {
        auto field = fields.next();
        if (!field) break;  // a short line leaves the rest of its row empty
        if (!field->empty()) table.setCell(c, i - 1, *field);
      }
      if (i == checkpoint) {
        if (progress) progress->setValue(i);
        checkpoint += kProgressEvery;
      }
    }
    if (progress) progress->setValue(rows);

    opened.rows = rows;
    opened.columns = columns;
    opened.delimiter = delimiter;
  }  // the file's text is gone before the caller takes the table
  opened.layerName = layerNameOf(path);
  return opened;
}

void writeTableFile(const std::string& path, const Table& table, Progress* progress) {
  const int rows = table.rowCount();
  const int columns = table.columnCount();
  if (progress) progress->setMaximum(rows);
  if (columns == 0) throw Error("Column index, 0, out of bounds");

  LineList lines;
  // Every row takes at least its TABs and its line break. A table too large
  // for that to fit in memory, like a vast empty one, fails here at once.
  const std::size_t leastBytes =
      (static_cast<std::size_t>(rows) + 1) * (static_cast<std::size_t>(columns) + 1);
  try {
    lines.reserve(leastBytes);
  } catch (const std::bad_alloc&) {
    throw tooBigToSave(rows, columns);
  } catch (const std::length_error&) {
    throw tooBigToSave(rows, columns);
  }

  const bool oneColumn = columns == 1;
  for (int c = 0; c < columns; ++c) {
    if (c > 0) lines.append("\t");
    appendText(lines, table.header(c), oneColumn, true);
  }
  lines.endLine();

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) lines.append("\t");
      appendText(lines, table.cell(c, r), oneColumn, false);
    }
    lines.endLine();
    if (progress && r % kProgressEvery == 0) progress->setValue(r);
  }
  if (progress) progress->setValue(rows);

  writeLines(path, lines, chooseEncoding(lines.text()));
}

std::string layerNameOf(std::string_view path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace table
