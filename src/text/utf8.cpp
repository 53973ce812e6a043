/*
 * Holds the UTF-8 helpers too long to be inline: writing a code point, strict decoding and
 * validation, trimming blanks, cutting at character boundaries and mending invalid bytes.
 * isValidUtf8 passes over ASCII with asciiRun and calls decodeUtf8 only where a byte is 0x80 or
 * above. shortened cuts through utf8PrefixLength, and validUtf8 tries isValidUtf8 first, decoding
 * one character at a time only when that fails.
 */
#include "text/utf8.h"

namespace text {

// The code point's range picks the length; its high bits go into the lead byte and six bits into
// each continuation byte: U+00E9 gives 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    const char bytes[] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, 2);
  } else if (code < 0x10000) {
    const char bytes[] = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[] = {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                          static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, 4);
  }
}

namespace {

// The length of the blank that ends text at `end`, 0 when none does. A
// blank is at most three bytes long.
std::size_t blankBefore(std::string_view text, std::size_t end) {
  // The blank found must end exactly at `end`, so a byte inside a longer blank never counts alone;
  // U+3000 (E3 80 80) just before `end` is found at length 3.
  for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
    if (blankAt(text, end - length) == length) return length;
  }
  return 0;
}

}  // namespace

// An all-blank text leaves first at its size, so the backward loop never runs and the result is
// empty.
std::string_view trimBlanksSlowly(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size()) {
    const std::size_t length = blankAt(text, first);
    if (length == 0) break;
    first += length;
  }
  std::size_t end = text.size();
  while (end > first) {
    const std::size_t length = blankBefore(text, end);
    if (length == 0) break;
    end -= length;
  }
  return text.substr(first, end - first);
}

bool isBlankText(std::string_view text) {
  // The common cell starts with a character that is no blank.
  return text.empty() || (blankAt(text, 0) != 0 && trimBlanks(text).empty());
}

// Requires at < text.size(); every failure returns length 0. E0 A0 80 passes as U+0800, since 0xA0
// is the least second byte allowed after E0, while the overlong E0 9F BF fails that same test.
Utf8Character decodeUtf8(std::string_view text, std::size_t at) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t left = text.size() - at;
  const unsigned char b0 = s[at];
  if (b0 < 0x80) return {b0, 1};
  // The second byte's range rules out overlong forms, surrogates and code
  // points above U+10FFFF in one test.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  if (left < length || s[at + 1] < low || s[at + 1] > high) return {0, 0};
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(s[at + k])) return {0, 0};
  }
  switch (length) {
    case 2:
      return {(char32_t{b0} & 0x1F) << 6 | (s[at + 1] & 0x3F), 2};
    case 3:
      return {(char32_t{b0} & 0x0F) << 12 | (char32_t{s[at + 1]} & 0x3F) << 6 | (s[at + 2] & 0x3F), 3};
    default:
      return {(char32_t{b0} & 0x07) << 18 | (char32_t{s[at + 1]} & 0x3F) << 12 | (char32_t{s[at + 2]} & 0x3F) << 6 |
                  (s[at + 3] & 0x3F),
              4};
  }
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    i += asciiRun(bytes, i);
    if (i == bytes.size()) break;
    const std::size_t length = decodeUtf8(bytes, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Backs up from byte `limit` to the lead byte of the character there, so that character is left
// out whole: for 61 C3 A9 and limit 2, byte 2 is a continuation and byte 1 is not, giving 1.
std::size_t utf8PrefixLength(std::string_view utf8, std::size_t limit) {
  if (limit >= utf8.size()) return utf8.size();
  // A character is at most four bytes, so three steps back find its start;
  // further back there is only a malformed run, cut anywhere alike.
  for (std::size_t step = 0; step < 4 && step <= limit; ++step) {
    if (!isContinuation(static_cast<unsigned char>(utf8[limit - step]))) return limit - step;
  }
  return limit;
}

std::string shortened(std::string_view utf8, std::size_t limit) {
  if (utf8.size() <= limit) return std::string(utf8);
  return std::string(utf8.substr(0, utf8PrefixLength(utf8, limit))) + "\xE2\x80\xA6";  // …
}

// Each byte where decoding fails becomes U+FFFD and the scan resumes at the next byte, so a
// malformed run such as F0 80 80 80 gives four replacement characters.
std::string validUtf8(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = decodeUtf8(bytes, i).length;
    if (length == 0) {
      appendUtf8(text, 0xFFFD);
      ++i;
    } else {
      text.append(bytes.substr(i, length));
      i += length;
    }
  }
  return text;
}

}  // namespace text
