/*
 * Restates, independently of the program's own code, the text rules the fuzz targets check
 * against. The rules covered are UTF-8 validation and repair, Windows-1252 and UTF-16 decoding,
 * splitting decoded text into lines, what an XML reader returns for character data, trimming
 * Unicode blanks, integer parsing that decides by comparing digits as text, CSV field splitting,
 * and comma tables whose quoted records may span lines. Most functions stand alone. decodeLines
 * builds on the decoders, and readComma joins lines under the guidance of RecordScan before
 * splitStrict splits each record.
 */
#include "reference.h"

#include <algorithm>
#include <utility>

namespace reference {

namespace {

// Only the bytes 1 to 32 count: NUL does not, and no byte from 0x80 up does, whether char is
// signed or not.
bool isBlank(char c) { return c >= 1 && c <= 32; }

// Code points of the bytes 80 to 9F; the five the code page leaves undefined
// stand for the C1 control of the same value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

}  // namespace

// Picks the 1 to 4 byte form by range, with no validity check; for example U+20AC gives E2 82 AC.
void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// The length of the valid character at bytes[i]; 0 when none starts there.
std::size_t characterAt(std::string_view bytes, std::size_t i) {
  const unsigned char lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length;
  char32_t c;
  char32_t least;
  if (lead < 0x80) {
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is no character.
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values above U+10FFFF and surrogates
  // (ED A0 80 decodes to D800).
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// When asXmlReads calls this with single bytes, only the control bytes can match; the U+FFFE and
// U+FFFF cases need whole code points.
bool isForbiddenInXml(char32_t c) {
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

}  // namespace

// The empty text is valid.
bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = characterAt(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

namespace {

// The ASCII blanks 1 to 32 plus the Unicode space characters listed and the range U+2000 to
// U+200A.
bool isWhiteSpace(char32_t c) {
  if (c >= 1 && c <= 32) return true;
  for (char32_t space : {0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
    if (c == space) return true;
  }
  return c >= 0x2000 && c <= 0x200A;
}

// The characters of valid UTF-8: where each starts and what it is.
std::vector<std::pair<std::size_t, char32_t>> charactersOf(std::string_view utf8) {
  std::vector<std::pair<std::size_t, char32_t>> characters;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // Takes the input as valid, so the length comes from the lead byte alone.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead's payload bits: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    // Stops at the end of the text, so a truncated last character is never read past.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    characters.emplace_back(i, c);
    i += length;
  }
  return characters;
}

}  // namespace

// Returns a view into the argument, so it must not outlive it; an all-blank text gives an empty
// view. For example, NBSP 45.1 NBSP gives 45.1.
std::string_view trimBlanks(std::string_view utf8) {
  const auto characters = charactersOf(utf8);
  std::size_t first = 0;
  while (first < characters.size() && isWhiteSpace(characters[first].second)) ++first;
  std::size_t end = characters.size();
  while (end > first && isWhiteSpace(characters[end - 1].second)) --end;
  if (first == end) return {};
  const std::size_t from = characters[first].first;
  // The cut ends where the first trailing blank starts, or at the end when none is trimmed.
  const std::size_t to = end < characters.size() ? characters[end].first : utf8.size();
  return utf8.substr(from, to - from);
}

// Each byte that starts no valid character becomes one U+FFFD and the scan moves on by a single
// byte, so a truncated E2 82 becomes two replacement characters.
std::string mendedUtf8(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = characterAt(bytes, i);
    if (length == 0) {
      appendUtf8(0xFFFD, out);
      ++i;
    } else {
      out.append(bytes.substr(i, length));
      i += length;
    }
  }
  return out;
}

// The first pass drops U+FFFE, U+FFFF and the control bytes XML forbids, and turns commas into
// points when asked. The second pass turns CR LF and a lone CR into LF, so a\r\nb reads back as
// a\nb.
std::string asXmlReads(std::string_view text, bool commasToPoints) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
      // Together with the loop's own step, this skips all three bytes of the character.
      i += 2;
    } else if (!isForbiddenInXml(lead)) {
      kept += lead == ',' && commasToPoints ? '.' : static_cast<char>(lead);
    }
  }
  std::string out;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] != '\r') {
      out += kept[i];
    } else {
      out += '\n';
      if (i + 1 < kept.size() && kept[i + 1] == '\n') ++i;
    }
  }
  return out;
}

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  for (char b : bytes) {
    const unsigned char u = static_cast<unsigned char>(b);
    // Bytes below 0x80 and from 0xA0 up keep their value as the code point; only 0x80 to 0x9F go
    // through the table.
    appendUtf8(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : u, out);
  }
  return out;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::vector<char32_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned a = static_cast<unsigned char>(bytes[i]);
    const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool low = u >= 0xDC00 && u <= 0xDFFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // A high surrogate followed by a low one gives one code point: D83D DE00 gives 0x10000 +
      // (0x3D << 10) + 0x200 = U+1F600.
      appendUtf8(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
      ++i;
    } else if (high || low) {
      // A surrogate without its partner becomes U+FFFD.
      appendUtf8(0xFFFD, out);
    } else {
      appendUtf8(u, out);
    }
  }
  // An odd byte left at the end adds one U+FFFD after everything else.
  if (bytes.size() % 2 == 1) appendUtf8(0xFFFD, out);
  return out;
}

// Chooses the decoding in a fixed order: UTF-8 mark, UTF-16 little-endian mark, UTF-16 big-endian
// mark, plain valid UTF-8, then Windows-1252. Only text after a UTF-8 mark that is not valid UTF-8
// gives nullopt.
std::optional<std::vector<std::string>> decodeLines(std::string_view bytes) {
  std::string text;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    if (!isValidUtf8(bytes.substr(3))) return std::nullopt;
    text = bytes.substr(3);
  } else if (bytes.substr(0, 2) == "\xFF\xFE") {
    text = utf16ToUtf8(bytes.substr(2), false);
  } else if (bytes.substr(0, 2) == "\xFE\xFF") {
    text = utf16ToUtf8(bytes.substr(2), true);
  } else if (isValidUtf8(bytes)) {
    text = bytes;
  } else {
    text = windows1252ToUtf8(bytes);
  }
  // Everything from the first NUL on is dropped before the text is split.
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);

  std::vector<std::string> lines;
  std::string current;
  bool open = false;  // a line has begun that no break has ended yet
  // CR, LF and CR LF each end a line. The final line is kept only when it holds something, so
  // "a\n" gives one line, "\n" gives one empty line and "" gives none.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(current);
      current.clear();
      open = false;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += text[i];
      open = true;
    }
  }
  if (open) lines.push_back(current);
  return lines;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
  // Only spaces are skipped at the start; a tab or a trailing space makes the text fail the digit
  // check below.
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::string_view rest = text.substr(i);

  bool hex = false;
  // A prefix counts only when something follows it, so "0" and "x" stay decimal text. "0x" is
  // tried before "x".
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.size() > prefix.size() && rest.substr(0, prefix.size()) == prefix) {
      rest.remove_prefix(prefix.size());
      hex = true;
      break;
    }
  }
  // A bare sign, or a sign followed only by spaces, is no integer.
  if (rest.empty()) return std::nullopt;
  const std::string_view digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (rest.find_first_not_of(digits) != std::string_view::npos) return std::nullopt;
  // Leading zeros aside, the digits must fit: compare them as text.
  const std::size_t first = rest.find_first_not_of('0');
  // All zeros reduce to "0", so leading zeros never count against the length limit.
  std::string_view significant = first == std::string_view::npos ? "0" : rest.substr(first);
  if (hex) {
    // Up to 8 hex digits give the 32-bit pattern, so $FFFFFFFF gives -1; a minus sign negates it
    // in two's complement, so -$1 also gives -1.
    if (significant.size() > 8) return std::nullopt;
    std::uint32_t pattern = static_cast<std::uint32_t>(std::stoul(std::string(significant), nullptr, 16));
    if (negative) pattern = ~pattern + 1;
    return static_cast<std::int32_t>(pattern);
  }
  const std::string_view limit = negative ? "2147483648" : "2147483647";
  // Equal lengths compare as text, which orders digit strings as numbers. 2147483648 fails unless
  // negative; -2147483648 passes because stoll holds the value before it is negated.
  if (significant.size() > limit.size() ||
      (significant.size() == limit.size() && significant > limit)) {
    return std::nullopt;
  }
  const long long value = std::stoll(std::string(significant));
  return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

// Reads a quoted field starting at the quote at i, a doubled quote standing
// for one; leaves i after the closing quote. False when none closes it.
bool readQuoted(std::string_view line, std::size_t& i, std::string& field) {
  // Steps over the opening quote; on false, field holds the rest of the line.
  ++i;
  while (i < line.size()) {
    if (line[i] != '"') {
      field += line[i++];
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      field += '"';
      i += 2;
    } else {
      ++i;
      return true;
    }
  }
  return false;
}

}  // namespace

// Splits one line at the delimiter. Blanks before each field are skipped and blanks at its end are
// trimmed. Text after a closing quote is appended, trimmed only at its end, so "a""b" x ,c, gives
// a"b x, then c, then an empty field.
std::vector<std::string> splitStrict(std::string_view line, char delimiter) {
  // A blank delimiter such as tab is never skipped, so empty tab-separated fields survive.
  auto skippable = [&](char c) { return isBlank(c) && c != delimiter; };
  auto trimEnd = [&](std::string text) {
    while (!text.empty() && isBlank(text.back())) text.pop_back();
    return text;
  };
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < line.size() && skippable(line[i])) ++i;
  // An empty or all-blank line has no fields at all, not one empty field.
  if (i == line.size()) return fields;
  for (;;) {
    while (i < line.size() && skippable(line[i])) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      // With no closing quote the field keeps the rest of the line untrimmed, and the loop ends at
      // the next check.
      if (readQuoted(line, i, field)) {
        std::string tail;
        while (i < line.size() && line[i] != delimiter) tail += line[i++];
        field += trimEnd(tail);
      }
    } else {
      while (i < line.size() && line[i] != delimiter) field += line[i++];
      field = trimEnd(field);
    }
    fields.push_back(field);
    if (i == line.size()) return fields;
    ++i;  // the delimiter; a field follows it, even at the end of the line
  }
}

// Runs of blanks separate fields, with none empty at either end. A quoted field ends at its quote,
// so "a"b gives a and then b.
std::vector<std::string> splitWhitespaceAscii(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) return fields;
    std::string field;
    if (line[i] == '"') {
      readQuoted(line, i, field);
    } else {
      while (i < line.size() && !isBlank(line[i])) field += line[i++];
    }
    fields.push_back(field);
  }
}

namespace {

// A record read field by field as splitStrict reads them, picked up where
// it stopped when the record grows: a record only grows while a quoted
// field is open at its end, and what is added starts with a line break.
struct RecordScan {
  // Where the next call resumes. After a call returns true it equals the record's size, so text
  // appended later is scanned once.
  std::size_t at = 0;
  bool quoted = false;  // inside a quoted field

  // True when a quoted field is still open at the end of the record.
  bool open(std::string_view record) {
    for (;;) {
      if (quoted) {
        // No closing quote yet: the whole record is consumed and the field stays open.
        const std::size_t quote = record.find('"', at);
        if (quote == std::string_view::npos) {
          at = record.size();
          return true;
        }
        if (quote + 1 < record.size() && record[quote + 1] == '"') {
          at = quote + 2;
          continue;
        }
        // After a closing quote the rest of the field is skipped up to the next comma, as
        // splitStrict appends it.
        quoted = false;
        at = record.find(',', quote + 1);
      } else {
        while (at < record.size() && isBlank(record[at]) && record[at] != ',') ++at;
        if (at < record.size() && record[at] == '"') {
          quoted = true;
          ++at;
          continue;
        }
        at = record.find(',', at);
      }
      // No further comma means the record ends with no quote open.
      if (at == std::string_view::npos) return false;
      ++at;  // a field follows the comma
    }
  }
};

// A fresh scan from the record's start.
bool endsInsideQuotes(std::string_view record) { return RecordScan().open(record); }

// An empty line counts as blank.
bool isBlankLine(std::string_view line) {
  for (char c : line) {
    if (!isBlank(c)) return false;
  }
  return true;
}

}  // namespace

// Returns which of tab, semicolon and comma occur outside quoted parts, each at most once and
// always in that order, so "a;b",c;d gives ";,". A quote counts only at the start of a field.
std::string delimitersOutsideQuotes(std::string_view line) {
  bool found[3] = {false, false, false};
  const std::string_view delimiters = "\t;,";
  std::size_t i = 0;
  while (i < line.size()) {
    // A field begins: blanks, then perhaps a quoted part.
    while (i < line.size() && isBlank(line[i]) && delimiters.find(line[i]) == std::string_view::npos) ++i;
    if (i < line.size() && line[i] == '"') {
      std::string ignored;
      // An unclosed quote ends the scan, so delimiters inside it never count.
      if (!readQuoted(line, i, ignored)) break;
    }
    // The rest of the field, to the next delimiter of any kind.
    while (i < line.size() && delimiters.find(line[i]) == std::string_view::npos) ++i;
    if (i < line.size()) found[delimiters.find(line[i++])] = true;
  }
  std::string held;
  for (int k = 0; k < 3; ++k) {
    if (found[k]) held += delimiters[static_cast<std::size_t>(k)];
  }
  return held;
}

// Reads records from the 1-based headerLine on, the header first. A record left with an open quote
// absorbs the following lines, joined by LF, until the quote closes.
CommaTable readComma(const std::vector<std::string>& lines, std::size_t headerLine) {
  constexpr std::size_t kLines = 1000;
  constexpr std::size_t kBytes = 64 << 10;
  CommaTable table;
  std::size_t oneLineTo = 0;  // lines up to here are records of one line
  // The record starting at lines[at]; `at` moves past it.
  auto record = [&](std::size_t& at) {
    // The record's 1-based line number.
    const std::size_t number = at + 1;
    const std::string& first = lines[at++];
    if (!endsInsideQuotes(first)) return first;
    // This line was already looked at by a join that never closed, so it is reported at once and
    // not joined again.
    if (number <= oneLineTo) {
      table.unclosed.push_back(static_cast<std::int64_t>(number));
      return first;
    }
    std::string joined = first;
    RecordScan scan;
    scan.open(joined);
    std::size_t taken = 1;
    std::size_t next = at;
    for (; next < lines.size(); ++next) {
      // Checked before appending, so a record stops once it holds 1000 lines or has reached 64
      // KiB.
      if (taken >= kLines || joined.size() >= kBytes) {
        ++next;  // looked at, not taken
        break;
      }
      joined += '\n';
      joined += lines[next];
      ++taken;
      // The scan resumes where it stopped instead of rescanning the joined text.
      if (!scan.open(joined)) {
        at = next + 1;
        return joined;
      }
    }
    table.unclosed.push_back(static_cast<std::int64_t>(number));
    oneLineTo = number + (std::min(next, lines.size()) - at);
    return first;
  };
  std::size_t at = headerLine - 1;
  table.headers = splitStrict(record(at), ',');
  // Blank lines wait here and become rows only when a record follows them, so blank lines at the
  // end give no rows.
  std::size_t blank = 0;
  while (at < lines.size()) {
    if (isBlankLine(lines[at])) {
      ++blank;
      ++at;
      continue;
    }
    const std::size_t number = at + 1;
    for (std::size_t k = blank; k > 0; --k) {
      table.rows.emplace_back();
      table.lines.push_back(static_cast<std::int64_t>(number - k));
    }
    blank = 0;
    table.rows.push_back(splitStrict(record(at), ','));
    table.lines.push_back(static_cast<std::int64_t>(number));
  }
  return table;
}

std::string notAnIntegerMessage(std::string_view text) {
  std::string shown(text);
  // Texts over 200 bytes are cut and an ellipsis is added. The cut backs off at most three bytes
  // so that no UTF-8 character is split.
  if (text.size() > 200) {
    auto continues = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    std::size_t cut = 200;
    while (cut > 197 && continues(cut)) --cut;
    // If byte 197 is still a continuation byte, the text there is no UTF-8 character and the cut
    // goes back to 200.
    if (continues(cut)) cut = 200;
    shown = std::string(text.substr(0, cut)) + "\u2026";
  }
  return "'" + shown + "' is not a valid integer value";
}

}  // namespace reference
