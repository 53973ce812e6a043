#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The UTF-8 helpers every layer shares: text inside the program is UTF-8.
namespace text {

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Whether U+FFFE or U+FFFF, which XML cannot hold, starts at text[at].
inline bool isNoncharacterAt(std::string_view text, std::size_t at) {
  return at + 2 < text.size() && static_cast<unsigned char>(text[at]) == 0xEF &&
         static_cast<unsigned char>(text[at + 1]) == 0xBF && (static_cast<unsigned char>(text[at + 2]) & 0xFE) == 0xBE;
}

// Appends one code point in UTF-8.
void appendUtf8(std::string& out, char32_t code);

struct Utf8Character {
  char32_t code;
  std::size_t length;  // 0: the bytes there form no valid character
};

// The character starting at text[at], strictly: no overlong forms, no
// surrogates, nothing above U+10FFFF.
Utf8Character decodeUtf8(std::string_view text, std::size_t at);

// The length of the run of ASCII bytes starting at text[at], checked eight at a time.
inline std::size_t asciiRun(std::string_view text, std::size_t at) {
  const std::size_t start = at;
  while (at + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if (word & 0x8080808080808080ULL) break;
    at += 8;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at - start;
}

bool isValidUtf8(std::string_view bytes);

// Blanks as a cell may hold them: the codes 1 to 32 (space, TAB, the line
// breaks and the other controls the field split drops) and every character
// Unicode calls White_Space (U+0085, the no-break spaces U+00A0 and U+202F,
// U+1680, U+2000 to U+200A with the figure space U+2007, U+2028, U+2029,
// U+205F, U+3000). The length of the blank starting at text[at], 0 when
// none does.
inline std::size_t blankAt(std::string_view text, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(text[at]);
  if (b0 >= 1 && b0 <= 32) return 1;
  if (b0 < 0xC2 || at + 1 >= text.size()) return 0;
  const auto b1 = static_cast<unsigned char>(text[at + 1]);
  if (b0 == 0xC2) return b1 == 0x85 || b1 == 0xA0 ? 2 : 0;
  if (at + 2 >= text.size()) return 0;
  const auto b2 = static_cast<unsigned char>(text[at + 2]);
  switch (b0) {
    case 0xE1:
      return b1 == 0x9A && b2 == 0x80 ? 3 : 0;  // U+1680
    case 0xE2:
      if (b1 == 0x80) return (b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF ? 3 : 0;
      return b1 == 0x81 && b2 == 0x9F ? 3 : 0;  // U+205F
    case 0xE3:
      return b1 == 0x80 && b2 == 0x80 ? 3 : 0;  // U+3000
    default:
      return 0;
  }
}

std::string_view trimBlanksSlowly(std::string_view text);

// The text without the blanks around it. A text that starts and ends with
// a printable ASCII character, as most cells do, is itself.
inline std::string_view trimBlanks(std::string_view text) {
  auto printable = [](char c) { return static_cast<unsigned char>(c) - 33u < 94u; };
  if (!text.empty() && printable(text.front()) && printable(text.back())) return text;
  return trimBlanksSlowly(text);
}

// True when the text is empty or blanks only.
bool isBlankText(std::string_view text);

// The length of the longest prefix of the text that ends on a character
// boundary, at most limit bytes. Lets long texts be converted in pieces.
std::size_t utf8PrefixLength(std::string_view utf8, std::size_t limit);

// A text as a message shows it: whole up to limit bytes, else cut there at a
// character boundary and ended with "…", so that a cell or header of
// megabytes never makes a message of megabytes.
std::string shortened(std::string_view utf8, std::size_t limit = 200);

// Bytes as UTF-8 text: each byte that starts no valid character becomes
// U+FFFD. For names that come from the system as bytes (file names, the
// command line's arguments) and go into documents, which must hold
// characters.
std::string validUtf8(std::string_view bytes);

}  // namespace text
