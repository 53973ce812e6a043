/*
 * Measures spreadsheet XML streamed in pieces. feed joins the markup left unfinished by the last
 * piece to the new one. scan splits the bytes into text and tags, keeping any unfinished markup
 * for later, and tag counts nesting depth and passes each tag to the .xlsx or .ods handler. Those
 * handlers keep the current row, column and cell flags, and grow the extent as rows and cells end;
 * .ods sheets are stored as their outer table closes. Counts go through add and multiply, which
 * stop at kSaturated.
 */
#include "import/sheet_extent.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace import {

namespace {

// 16 MiB: the most unfinished markup carried from one piece to the next.
constexpr std::size_t kMaxPending = std::size_t{16} << 20;
// A quarter of the largest value, so adding two saturated counts gives at most max/2 and cannot
// overflow before min clamps it.
constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max() / 4;

// Operands are counts between 0 and kSaturated.
std::int64_t add(std::int64_t a, std::int64_t b) { return std::min(kSaturated, a + b); }

std::int64_t multiply(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  // Checked before multiplying: with a = 10^18 and b = 10, a exceeds kSaturated / b and the result
  // is kSaturated.
  return a > kSaturated / b ? kSaturated : a * b;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of an attribute in a start tag's text; the name is matched as
// written, prefix included.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const std::size_t after = at + name.size();
    // The name must follow a blank, so "r" inside "spans", or the element name at the start, is no
    // match.
    const bool starts = at > 0 && isSpace(tag[at - 1]);
    std::size_t eq = after;
    while (eq < tag.size() && isSpace(tag[eq])) ++eq;
    // Blanks may stand around '=', and the value may be quoted either way; a missing closing quote
    // gives no value.
    if (starts && eq < tag.size() && tag[eq] == '=') {
      std::size_t quote = eq + 1;
      while (quote < tag.size() && isSpace(tag[quote])) ++quote;
      if (quote < tag.size() && (tag[quote] == '"' || tag[quote] == '\'')) {
        const std::size_t close = tag.find(tag[quote], quote + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(quote + 1, close - quote - 1);
      }
    }
    at = after;
  }
  return std::nullopt;
}

// Leading decimal digits, saturating; 0 when there are none.
std::int64_t leadingNumber(std::string_view text) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // "12ab" gives 12; the check against kSaturated / 10 comes before the multiply.
    value = value > kSaturated / 10 ? kSaturated : std::min(kSaturated, value * 10 + (c - '0'));
  }
  return value;
}

// The column of a cell reference: "A7" is 1, "AB7" is 28; 0 without letters.
std::int64_t columnOf(std::string_view reference) {
  std::int64_t column = 0;
  for (char c : reference) {
    // Lower-case letters count like upper-case ones. A is 1, so "AB7" is 1 × 26 + 2 = 28.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    column = column > kSaturated / 26 ? kSaturated : std::min(kSaturated, column * 26 + (c - 'A' + 1));
  }
  return column;
}

std::string_view localName(std::string_view name) {
  const std::size_t colon = name.find(':');
  // The prefix up to the first colon is dropped: "x:row" is "row".
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Writes one code point as UTF-8 in one to four bytes: ù, 0xF9, becomes 0xC3 0xB9. decodeXmlText
// gives it only values up to 0x10FFFF outside the surrogates.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// References it does not know, and those that are not valid, stay as written; an '&' with no ';'
// after it leaves the rest of the text as it is.
std::string decodeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, amp - i));
    const std::size_t semi = text.find(';', amp);
    if (semi == std::string_view::npos) {
      out.append(text.substr(amp));
      break;
    }
    const std::string_view entity = text.substr(amp + 1, semi - amp - 1);
    std::optional<std::uint32_t> code;
    if (entity == "amp") code = '&';
    else if (entity == "lt") code = '<';
    else if (entity == "gt") code = '>';
    else if (entity == "quot") code = '"';
    else if (entity == "apos") code = '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      // Only a lower-case x marks hex. At most ten characters keep the value within 32 bits: '#x'
      // with eight hex digits reaches 0xFFFFFFFF at most, and '#' with nine digits reaches
      // 999,999,999.
      const bool hex = entity[1] == 'x';
      std::uint32_t value = 0;
      bool valid = entity.size() > (hex ? 2u : 1u) && entity.size() <= 10;
      for (char c : entity.substr(hex ? 2 : 1)) {
        int digit = c >= '0' && c <= '9' ? c - '0'
                    : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
        if (digit < 0) valid = false;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(std::max(digit, 0));
      }
      // Zero, values past 0x10FFFF and the surrogates 0xD800 to 0xDFFF are no characters and stay
      // as written; "&#249;" becomes ù.
      if (valid && value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) code = value;
    }
    if (code) {
      appendUtf8(out, *code);
    } else {
      out.append(text.substr(amp, semi - amp + 1));
    }
    i = semi + 1;
  }
  return out;
}

SheetScanner::SheetScanner(Format format) : format_(format) {}

void SheetScanner::feed(std::string_view bytes) {
  // With nothing carried over, the piece is scanned in place, without a copy.
  if (pending_.empty()) {
    scan(bytes);
    return;
  }
  // One buffer for the whole stream: a piece is copied once, not allocated.
  joined_.assign(pending_);
  joined_.append(bytes);
  pending_.clear();
  scan(joined_);
  // Markup this long is no spreadsheet's; carrying it on would copy it again
  // with every piece. It is dropped, and the measure may be off.
  if (pending_.size() > kMaxPending) pending_.clear();
}

// Keeps in pending_ the markup that has not ended yet.
void SheetScanner::scan(std::string_view s) {
  std::size_t i = 0;
  // Each round handles the text before the next '<', then one markup construct.
  while (i < s.size()) {
    const char* lt = static_cast<const char*>(std::memchr(s.data() + i, '<', s.size() - i));
    if (!lt) {
      text(s.substr(i));
      return;
    }
    const std::size_t open = static_cast<std::size_t>(lt - s.data());
    if (open > i) text(s.substr(i, open - i));
    // Comments, CDATA sections and declarations end with their own marks, and
    // what they hold is not markup.
    const std::string_view rest = s.substr(open);
    // Near a piece's end, a '<' that may yet become "<!--" or "<![CDATA[" is held back until the
    // next piece decides, as with a piece ending in "<![CD".
    if (rest.size() < 9 && (std::string_view("<!--").starts_with(rest.substr(0, 4)) ||
                            std::string_view("<![CDATA[").starts_with(rest))) {
      pending_.assign(rest);
      return;
    }
    std::string_view close = ">";
    std::size_t from = open + 1;
    if (rest.starts_with("<!--")) {
      close = "-->";
      from = open + 4;
    } else if (rest.starts_with("<![CDATA[")) {
      close = "]]>";
      from = open + 9;
    } else if (rest.starts_with("<?")) {
      close = "?>";
      from = open + 2;
    }
    std::size_t end;
    // Comments, CDATA sections, processing instructions and other <! declarations are skipped
    // whole; only a CDATA section's content reaches text, as cell text.
    if (close.size() > 1 || rest.starts_with("<!")) {
      end = s.find(close, from);
      if (end == std::string_view::npos) {
        pending_.assign(rest);
        return;
      }
      if (rest.starts_with("<![CDATA[")) text(s.substr(from, end - from));
      i = end + close.size();
      continue;
    }
    // A tag ends at the first '>' outside quotes: an attribute may hold one.
    end = open + 1;
    char quote = 0;
    for (; end < s.size(); ++end) {
      const char c = s[end];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    // No '>' before the piece ends: the tag, from its '<' on, waits in pending_.
    if (end == s.size()) {
      pending_.assign(rest);
      return;
    }
    // tag gets what lies between '<' and '>'.
    tag(s.substr(open + 1, end - open - 1));
    i = end + 1;
  }
}

void SheetScanner::text(std::string_view text) {
  // Only the text of an .xlsx <v> counts, and only once per cell: the first non-blank character
  // marks the cell as holding a value. .ods handling never sets inValue_, so text plays no part
  // for .ods cells.
  if (!inValue_ || cellHasValue_) return;
  for (char c : text) {
    if (!isSpace(c)) {
      cellHasValue_ = true;
      return;
    }
  }
}

void SheetScanner::tag(std::string_view tag) {
  // "/row" is an end tag, and "c r="A1"/" is a self-closing one.
  const bool end = !tag.empty() && tag.front() == '/';
  const bool empty = !end && !tag.empty() && tag.back() == '/';
  std::string_view name = tag.substr(end ? 1 : 0);
  std::size_t nameEnd = 0;
  while (nameEnd < name.size() && !isSpace(name[nameEnd]) && name[nameEnd] != '/') ++nameEnd;
  name = name.substr(0, nameEnd);
  // End tags lower the depth, never below 0; self-closing tags leave it as it is.
  if (end) {
    depth_ = std::max(0, depth_ - 1);
  } else if (!empty) {
    deepest_ = std::max(deepest_, ++depth_);
  }
  if (format_ == Format::Xlsx) {
    // .xlsx names are compared without their prefix, and .ods names with it, as written.
    xlsxTag(localName(name), tag, end, empty);
  } else {
    odsTag(name, tag, end, empty);
  }
}

void SheetScanner::xlsxTag(std::string_view name, std::string_view tag, bool end, bool empty) {
  if (name == "row") {
    if (end) {
      if (rowHasValue_) {
        // Only rows holding a value count: the first one met sets firstRow, and rows keeps the
        // largest number.
        if (extent_.firstRow == 0) extent_.firstRow = row_;
        extent_.rows = std::max(extent_.rows, row_);
      }
      return;
    }
    const auto r = attribute(tag, "r");
    const std::int64_t number = r ? leadingNumber(*r) : 0;
    // Placed by r when it starts with a number above 0, else one after the row before: r="3"
    // followed by a row without r gives 4.
    row_ = number > 0 ? number : add(row_, 1);
    column_ = 0;
    rowHasValue_ = false;
    // A self-closing row has no cells and ends at once.
    if (empty) xlsxTag(name, "/row", true, false);
  } else if (name == "c") {
    if (end) {
      endXlsxCell();
      return;
    }
    const auto r = attribute(tag, "r");
    const std::int64_t number = r ? columnOf(*r) : 0;
    // The column comes from the letters of r, so "C7" is 3; without them, it is the next after the
    // cell before.
    column_ = number > 0 ? number : add(column_, 1);
    // A self-closing cell gets no end tag, so endXlsxCell is not called and the cell is not
    // counted, though it still moves column_.
    inCell_ = !empty;
    cellHasValue_ = false;
  } else if (inCell_ && name == "v") {
    inValue_ = !end && !empty;
  } else if (inCell_ && name == "is" && !end) {
    cellHasValue_ = true;
  }
}

void SheetScanner::endXlsxCell() {
  inCell_ = false;
  inValue_ = false;
  if (!cellHasValue_) return;
  rowHasValue_ = true;
  extent_.cells = add(extent_.cells, 1);
  // columns keeps the largest column of a cell holding a value.
  extent_.columns = std::max(extent_.columns, column_);
}

void SheetScanner::odsTag(std::string_view name, std::string_view tag, bool end, bool empty) {
  if (name == "table:table") {
    if (end) {
      // Only the outer table is a sheet. Its extent is stored when it closes, and the measures
      // reset for the next sheet; a self-closing table opens no sheet.
      if (--tableDepth_ == 0) {
        sheets_.back().extent = extent_;
        extent_ = {};
        row_ = 0;
      }
    } else if (!empty && ++tableDepth_ == 1) {
      const auto sheet = attribute(tag, "table:name");
      sheets_.push_back({sheet ? decodeXmlText(*sheet) : std::string(), {}});
    }
    return;
  }
  // Rows of tables nested in cells are not counted.
  if (tableDepth_ != 1) return;
  if (name == "table:table-row") {
    if (end) {
      endOdsRow();
      return;
    }
    const auto repeat = attribute(tag, "table:number-rows-repeated");
    // A missing, zero or unreadable repeat count is taken as 1.
    rowRepeat_ = std::max<std::int64_t>(1, repeat ? leadingNumber(*repeat) : 1);
    column_ = 0;
    rowCells_ = 0;
    rowLastColumn_ = 0;
    rowHasValue_ = false;
    if (empty) endOdsRow();
  } else if ((name == "table:table-cell" || name == "table:covered-table-cell") && !end) {
    const auto repeat = attribute(tag, "table:number-columns-repeated");
    const std::int64_t count = std::max<std::int64_t>(1, repeat ? leadingNumber(*repeat) : 1);
    // Covered cells and cells without a value still take their columns. After column 2, a cell
    // repeated 3 times with a value type ends at column 5 and adds 3 cells to the row.
    column_ = add(column_, count);
    if (attribute(tag, "office:value-type")) {
      rowHasValue_ = true;
      rowCells_ = add(rowCells_, count);
      rowLastColumn_ = column_;
    }
  }
}

void SheetScanner::endOdsRow() {
  // A repeated row covers the next rowRepeat_ numbers. With row_ at 4 and a repeat of 1000000, it
  // spans rows 5 to 1000004, and its cells count once per repetition.
  const std::int64_t first = add(row_, 1);
  row_ = add(row_, rowRepeat_);
  if (!rowHasValue_) return;
  if (extent_.firstRow == 0) extent_.firstRow = first;
  // Set rather than compared: row_ only grows, so the latest row with a value is the last.
  extent_.rows = row_;
  extent_.columns = std::max(extent_.columns, rowLastColumn_);
  extent_.cells = add(extent_.cells, multiply(rowCells_, rowRepeat_));
}

}  // namespace import
