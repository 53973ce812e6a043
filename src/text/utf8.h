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
