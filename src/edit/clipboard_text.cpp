/*
 * Reads and writes the TAB-separated, double-quoted text that spreadsheets put on the clipboard.
 * readClipboardBlock walks the text field by field, keeps each non-empty field as a row, a column
 * and a span of texts, and marks where each row's fields begin; appendClipboardCell writes the
 * quoting that the reader undoes.
 */
#include "edit/clipboard_text.h"

#include <algorithm>

namespace edit {

namespace {

// A lone CR is not a line end and stays in the cell's text.
bool isLineEnd(std::string_view text, std::size_t at) {
  return text[at] == '\n' || (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n');
}

// Where an unquoted field that starts at `at` ends: the next TAB or line end.
std::size_t plainEnd(std::string_view text, std::size_t at) {
  std::size_t end = text.find_first_of("\t\n", at);
  if (end == std::string_view::npos) return text.size();
  if (text[end] == '\n' && end > at && text[end - 1] == '\r') --end;
  return end;
}

}  // namespace

ClipboardBlock readClipboardBlock(std::string text) {
  ClipboardBlock block;
  block.texts = std::move(text);
  const std::size_t size = block.texts.size();
  block.rowStarts.push_back(0);
  int column = 0;
  std::size_t pos = 0;
  std::string unquoted;
  while (true) {
    // Quoted texts are rebuilt past the end of the original text: keep to
    // indices, as the string may move.
    std::string_view source(block.texts.data(), size);
    std::size_t at = pos;
    std::size_t length = 0;
    bool rebuilt = false;
    // In a quoted field, doubled quotes become one, and the closing quote counts only at the
    // text's end or before a TAB or line end; otherwise, or with no closing quote, the field is
    // read plain, its quotes kept.
    if (pos < size && source[pos] == '"') {
      unquoted.clear();
      std::size_t from = pos + 1;
      while (true) {
        std::size_t quote = source.find('"', from);
        if (quote == std::string_view::npos) break;
        unquoted.append(source.substr(from, quote - from));
        if (quote + 1 < size && source[quote + 1] == '"') {
          unquoted += '"';
          from = quote + 2;
          continue;
        }
        std::size_t after = quote + 1;
        if (after == size || source[after] == '\t' || isLineEnd(source, after)) {
          rebuilt = true;
          pos = after;
        }
        break;
      }
    }
    if (rebuilt) {
      // The unquoted text is appended past the original, so the field points beyond it; the append
      // may move the string, which is why the view is remade each turn.
      at = block.texts.size();
      length = unquoted.size();
      block.texts.append(unquoted);
    } else {
      std::size_t end = plainEnd(source, pos);
      length = end - pos;
      pos = end;
    }
    if (length > 0) block.fields.push_back({block.rows, column, at, length});
    ++column;
    if (pos < size && block.texts[pos] == '\t') {
      ++pos;
      continue;
    }
    block.columns = std::max(block.columns, column);
    ++block.rows;
    block.rowStarts.push_back(block.fields.size());
    column = 0;
    // pos is now at LF or at the CR of CR LF, so one or two bytes are skipped: a TAB b CR LF c
    // gives row 0 with a and b, row 1 with c.
    if (pos < size) pos += block.texts[pos] == '\r' ? 2 : 1;  // the line end
    if (pos >= size) break;
  }
  return block;
}

void appendClipboardCell(std::string& out, std::string_view cell) {
  bool quote = cell.find_first_of("\t\r\n") != std::string_view::npos || (!cell.empty() && cell.front() == '"');
  if (!quote) {
    out.append(cell);
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace edit
