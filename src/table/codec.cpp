/*
 * Converts between Windows-1252, UTF-16 and UTF-8, and checks UTF-8 text. Decoding Windows-1252
 * copies ASCII runs whole and looks each other byte up in a 256-entry table of ready UTF-8 forms
 * built at compile time. Encoding, fitting and validation share one loop: asciiRun skips plain
 * bytes eight at a time, then decodeUtf8 strictly decodes one character, and windows1252Byte maps
 * it back. UTF-16 units are joined into code points, surrogate pairs combined, and written with
 * appendUtf8.
 */
#include "table/codec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace table {

namespace {

// Bytes 80 to 9F; A0 to FF are the Latin-1 characters of the same value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// What decodeUtf16 writes for a lone surrogate and for an odd trailing byte.
constexpr char32_t kReplacement = 0xFFFD;

// A byte's UTF-8 form, looked up rather than computed on the hot path.
struct Utf8Form {
  // Three bytes are enough because every code point codePointOf returns fits in 16 bits; unused
  // bytes stay zero.
  char bytes[3];
  // 1, 2 or 3: how many of bytes are used.
  unsigned char length;
};

// Handles only code points below U+10000. Example: U+00E9 gives C3 A9, from 0xC0 | 3 and 0x80 |
// 0x29.
constexpr Utf8Form utf8Form(char32_t c) {
  if (c < 0x80) return {{static_cast<char>(c), 0, 0}, 1};
  if (c < 0x800) {
    return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
  }
  return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
           static_cast<char>(0x80 | (c & 0x3F))},
          3};
}

// Only 80..9F go through the high-half array; every other byte is its own code point, which is how
// 00..7F and A0..FF come out unchanged.
constexpr char32_t codePointOf(unsigned byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

constexpr std::array<Utf8Form, 256> makeDecodeTable() {
  std::array<Utf8Form, 256> table{};
  // Evaluated at compile time, so the table costs nothing at run time.
  for (unsigned b = 0; b < 256; ++b) table[b] = utf8Form(codePointOf(b));
  return table;
}

// Indexed by the raw byte; decodeWindows1252 also sums its lengths to size its output exactly.
constexpr std::array<Utf8Form, 256> kDecodeTable = makeDecodeTable();

// Writes any code point up to four bytes; the caller passes a scalar value, as decodeUtf16 does
// after joining surrogates.
void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    const char bytes[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    out.append(bytes, 2);
  } else if (c < 0x10000) {
    const char bytes[] = {static_cast<char>(0xE0 | (c >> 12)),
                          static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (c & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[] = {static_cast<char>(0xF0 | (c >> 18)),
                          static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                          static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (c & 0x3F))};
    out.append(bytes, 4);
  }
}

// Continuation bytes have the top two bits 10, that is 80..BF.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the character starting at text[i]. Returns its length in bytes, or
// 0 when the bytes there do not form a valid character.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
  // Unsigned bytes, so the range tests below do not depend on whether char is signed.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  // Precondition: i < text.size(); callers stop at the end before calling.
  const std::size_t left = text.size() - i;
  const unsigned char b0 = s[i];
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  // The second byte's range rules out overlong forms, surrogates and code
  // points above U+10FFFF in one test.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  // C0 and C1 could only start overlong forms, and F5..FF or a stray continuation byte starts
  // nothing, so all of these fall to the final else.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    // Example: ED A0 80 would be U+D800, a surrogate, so after ED the second byte may be at most
    // 9F.
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // left is checked first, so a sequence cut off by the end of the text is rejected before any
  // byte past it is read.
  if (left < length || s[i + 1] < low || s[i + 1] > high) return 0;
  // The third and fourth bytes need only be plain continuation bytes; the second byte's range
  // already settled the rest.
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(s[i + k])) return 0;
  }
  switch (length) {
    case 2:
      // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
      c = (char32_t{b0} & 0x1F) << 6 | (s[i + 1] & 0x3F);
      break;
    case 3:
      c = (char32_t{b0} & 0x0F) << 12 | (char32_t{s[i + 1]} & 0x3F) << 6 | (s[i + 2] & 0x3F);
      break;
    default:
      c = (char32_t{b0} & 0x07) << 18 | (char32_t{s[i + 1]} & 0x3F) << 12 |
          (char32_t{s[i + 2]} & 0x3F) << 6 | (s[i + 3] & 0x3F);
      break;
  }
  return length;
}

// Length of the run of ASCII bytes starting at text[i], checked eight at a time.
std::size_t asciiRun(std::string_view text, std::size_t i) {
  const std::size_t start = i;
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    // Any byte with its high bit set stops the word scan; the byte loop below then counts the
    // ASCII bytes before it and the tail shorter than eight.
    if (word & 0x8080808080808080ULL) break;
    i += 8;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i - start;
}

// The Windows-1252 byte for a character, or -1 when the code page has none.
int windows1252Byte(char32_t c) {
  // Only 80..9F differ from the code point, so only those are searched among the 32 entries; a C1
  // control stored at its own position comes back as the same byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (unsigned k = 0; k < kWindows1252High.size(); ++k) {
    if (kWindows1252High[k] == c) return static_cast<int>(0x80 + k);
  }
  return -1;
}

}  // namespace

char32_t windows1252CodePoint(unsigned char byte) { return codePointOf(byte); }

std::string decodeWindows1252(std::string_view bytes) {
  std::size_t length = 0;
  // Exact output size first, so the append loop never reallocates. Example: "caf" plus E9 needs 3
  // + 2 = 5 bytes.
  for (unsigned char b : bytes) length += kDecodeTable[b].length;
  std::string out;
  out.reserve(length);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t run = asciiRun(bytes, i);
    out.append(bytes.data() + i, run);
    i += run;
    // Consumes a whole run of high bytes before going back to the word-wise ASCII scan.
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80) {
      const Utf8Form& form = kDecodeTable[static_cast<unsigned char>(bytes[i])];
      out.append(form.bytes, form.length);
      ++i;
    }
  }
  return out;
}

// A malformed byte becomes "?" and the walk moves on one byte, so the next byte is decoded afresh;
// a valid character with no byte becomes a single "?" however many bytes it took. Example: a lone
// C3 then "x" gives "?x".
void appendWindows1252(std::string_view utf8, std::string& out) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t run = asciiRun(utf8, i);
    out.append(utf8.data() + i, run);
    i += run;
    // Stops here so decodeUtf8 is never called at the end of the text.
    if (i == utf8.size()) break;
    char32_t c = 0;
    const std::size_t length = decodeUtf8(utf8, i, c);
    const int byte = length == 0 ? -1 : windows1252Byte(c);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    i += length == 0 ? 1 : length;
  }
}

std::string encodeWindows1252(std::string_view utf8) {
  std::string out;
  // Enough for any input: each ASCII byte and each malformed byte gives one byte, and each longer
  // character shrinks to one.
  out.reserve(utf8.size());
  appendWindows1252(utf8, out);
  return out;
}

bool fitsWindows1252(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    i += asciiRun(utf8, i);
    if (i == utf8.size()) break;
    char32_t c = 0;
    const std::size_t length = decodeUtf8(utf8, i, c);
    // Returns at the first character that is malformed or has no byte, without reading further.
    if (length == 0 || windows1252Byte(c) < 0) return false;
    i += length;
  }
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    i += asciiRun(bytes, i);
    if (i == bytes.size()) break;
    char32_t c = 0;
    const std::size_t length = decodeUtf8(bytes, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Returns an offset that sits on a byte that is not a continuation byte, so the prefix ends just
// before a character's first byte. Example: 61 C3 A9 with limit 2: byte 2 is a continuation, byte
// 1 is C3, so the result is 1.
std::size_t utf8PrefixLength(std::string_view utf8, std::size_t limit) {
  if (limit >= utf8.size()) return utf8.size();
  // A character is at most four bytes, so three steps back find its start;
  // further back there is only a malformed run, cut anywhere alike.
  for (std::size_t step = 0; step < 4 && step <= limit; ++step) {
    if (!isContinuation(static_cast<unsigned char>(utf8[limit - step]))) return limit - step;
  }
  return limit;
}

std::string decodeUtf16(std::string_view bytes, ByteOrder order) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t k) -> char32_t {
    const char32_t first = s[2 * k];
    const char32_t second = s[2 * k + 1];
    // Little-endian puts the high byte second. Example: 41 00 gives U+0041.
    return order == ByteOrder::LittleEndian ? (second << 8 | first) : (first << 8 | second);
  };
  std::string out;
  // Each unit takes at most three bytes, a pair of them four.
  out.reserve(units * 3 + 3);
  for (std::size_t k = 0; k < units; ++k) {
    const char32_t u = unit(k);
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0xD800 || u > 0xDFFF) {
      appendUtf8(u, out);
    } else if (u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
      appendUtf8(0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00), out);
      // The low unit was used, so the loop skips it.
      ++k;
    } else {
      // A low surrogate alone, or a high one not followed by a low, becomes U+FFFD and the next
      // unit is read on its own.
      appendUtf8(kReplacement, out);
    }
  }
  if (bytes.size() % 2 != 0) appendUtf8(kReplacement, out);
  return out;
}

}  // namespace table
