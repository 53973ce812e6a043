#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Plain, slow restatements of the rules the core implements with speed in
// mind; the fuzz targets compare the two.
namespace reference {

void appendUtf8(char32_t c, std::string& out);

// Strict UTF-8, by decoding every character.
bool isValidUtf8(std::string_view bytes);

// Each byte that starts no valid character as U+FFFD.
std::string mendedUtf8(std::string_view bytes);

// What an XML reader gives back for a valid UTF-8 text written as character
// data: the characters XML 1.0 forbids gone, with the comma format's points,
// then line ends as LF (a CR and an LF that only a dropped character kept
// apart make one line end).
std::string asXmlReads(std::string_view text, bool commasToPoints);

std::string windows1252ToUtf8(std::string_view bytes);

// Lone surrogates and an odd last byte each become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

// A file's bytes to lines: mark, decoding, NUL, the three line breaks.
// Nothing when a UTF-8 mark comes before bytes that are not UTF-8.
std::optional<std::vector<std::string>> decodeLines(std::string_view bytes);

// The integer conversion, decided on the digits as text.
std::optional<std::int32_t> parseInteger(std::string_view text);

// The refusal of a text that is no integer. A text over 200 bytes shows its
// first 200, or fewer so as not to end inside a character (going back at
// most three bytes), then "…".
std::string notAnIntegerMessage(std::string_view text);

// A cell without the blanks around it: the codes 1 to 32 and the
// characters Unicode calls White_Space, decoded one by one from valid UTF-8.
std::string_view trimBlanks(std::string_view utf8);

// Which of TAB, ';' and ',' a header line holds outside quoted parts, a
// quoted part opening where a field of any of them may begin (at the start,
// or after one of them and blanks) and ending at a quote not doubled.
// Returned as the characters found, in the order TAB, ';', ','.
std::string delimitersOutsideQuotes(std::string_view line);

// The strict (TAB, ';' or ',') field split.
std::vector<std::string> splitStrict(std::string_view line, char delimiter);

// The whitespace split, for lines without bytes above 0x7F, where no
// combining mark can appear.
std::vector<std::string> splitWhitespaceAscii(std::string_view line);

// A comma-separated file read from its header line on, as RFC 4180 reads
// it within bounds: a record whose quoted field is still open at the end
// of a line goes on with the next lines, joined by LF, as long as its
// closing quote comes within 1,000 lines and before the record holds 64 KB;
// otherwise the field ends with its line, and the lines looked at after it
// are records of one line each. Blank lines before a record are rows of
// empty cells, at the end no rows.
struct CommaTable {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;  // as many fields as the line gives
  std::vector<std::int64_t> lines;             // where each row begins, counted from 1
  std::vector<std::int64_t> unclosed;          // the lines of the quotes left open
};
CommaTable readComma(const std::vector<std::string>& lines, std::size_t headerLine);

}  // namespace reference
