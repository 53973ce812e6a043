/*
 * Converts Windows-1252 and UTF-16 text to UTF-8, and UTF-8 back to Windows-1252. Decoding
 * Windows-1252 looks up each byte's UTF-8 bytes in a 256-entry table built at compile time: bytes
 * 80 to 9F map through kWindows1252High, and every other byte maps to the code point of the same
 * value. Encoding decodes UTF-8 one character at a time and finds its byte, and both directions
 * copy runs of ASCII in bulk with asciiRun. Utf16Decoder keeps an odd byte and a waiting high
 * surrogate between decode() calls, and finish() turns whatever is left into U+FFFD.
 */
#include "text/codec.h"

#include <array>

#include "text/utf8.h"

namespace text {

namespace {

// Bytes 80 to 9F; A0 to FF are the Latin-1 characters of the same value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

constexpr char32_t kReplacement = 0xFFFD;

// A byte's UTF-8 form, looked up rather than computed on the hot path.
struct Utf8Form {
  // Three bytes suffice because every code point in the table is below 0x800 or, like 0x20AC,
  // below 0x10000.
  char bytes[3];
  unsigned char length;
};

constexpr Utf8Form utf8Form(char32_t c) {
  if (c < 0x80) return {{static_cast<char>(c), 0, 0}, 1};
  if (c < 0x800) {
    return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
  }
  // For example, 0x20AC gives E2, 0x80|0x02 = 82 and 0x80|0x2C = AC.
  return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
           static_cast<char>(0x80 | (c & 0x3F))},
          3};
}

constexpr char32_t codePointOf(unsigned byte) {
  // Byte 0x81 maps to table entry 1, which is 0x0081, so an undefined byte keeps its own value.
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

constexpr std::array<Utf8Form, 256> makeDecodeTable() {
  std::array<Utf8Form, 256> table{};
  for (unsigned b = 0; b < 256; ++b) table[b] = utf8Form(codePointOf(b));
  return table;
}

constexpr std::array<Utf8Form, 256> kDecodeTable = makeDecodeTable();

// The Windows-1252 byte for a character, or -1 when the code page has none.
int windows1252Byte(char32_t c) {
  // Of 0x80 to 0x9F, only the five C1 values held in the table have a byte: U+0081 gives 0x81,
  // while U+0080 finds nothing and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (unsigned k = 0; k < kWindows1252High.size(); ++k) {
    if (kWindows1252High[k] == c) return static_cast<int>(0x80 + k);
  }
  return -1;
}

}  // namespace

char32_t windows1252CodePoint(unsigned char byte) { return codePointOf(byte); }

void appendDecodedWindows1252(std::string_view bytes, std::string& out) {
  std::size_t length = 0;
  // A first pass sums the output length so that the text is reserved once. For example, bytes 41
  // 80 E9 give 1 + 3 + 2 = 6.
  for (unsigned char b : bytes) length += kDecodeTable[b].length;
  out.reserve(out.size() + length);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t run = asciiRun(bytes, i);
    out.append(bytes.data() + i, run);
    i += run;
    // Every byte from 0x80 up is looked up until the next ASCII byte, and the outer loop then
    // copies that ASCII run.
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80) {
      const Utf8Form& form = kDecodeTable[static_cast<unsigned char>(bytes[i])];
      out.append(form.bytes, form.length);
      ++i;
    }
  }
}

std::string decodeWindows1252(std::string_view bytes) {
  std::string out;
  appendDecodedWindows1252(bytes, out);
  return out;
}

void appendWindows1252(std::string_view utf8, std::string& out) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t run = asciiRun(utf8, i);
    out.append(utf8.data() + i, run);
    i += run;
    if (i == utf8.size()) break;
    const Utf8Character c = decodeUtf8(utf8, i);
    // A length of 0 marks a sequence decodeUtf8 could not read; it is replaced by "?" and skipped
    // one byte at a time.
    const int byte = c.length == 0 ? -1 : windows1252Byte(c.code);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    i += c.length == 0 ? 1 : c.length;
  }
}

std::string encodeWindows1252(std::string_view utf8) {
  std::string out;
  // The output is never longer than the input, because each character or malformed byte becomes a
  // single byte.
  out.reserve(utf8.size());
  appendWindows1252(utf8, out);
  return out;
}

bool fitsWindows1252(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    i += asciiRun(utf8, i);
    if (i == utf8.size()) break;
    const Utf8Character c = decodeUtf8(utf8, i);
    if (c.length == 0 || windows1252Byte(c.code) < 0) return false;
    i += c.length;
  }
  return true;
}

char32_t Utf16Decoder::unit(const unsigned char* pair) const {
  // In little-endian order, the bytes 3D D8 give the unit 0xD83D.
  return order_ == ByteOrder::LittleEndian ? (char32_t{pair[1]} << 8 | pair[0]) : (char32_t{pair[0]} << 8 | pair[1]);
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  // Each unit takes at most three bytes, a pair of them four.
  out.reserve(out.size() + bytes.size() / 2 * 3 + 6);
  unsigned char pair[2];
  while (i < bytes.size()) {
    const unsigned char* at;
    if (hasOddByte_) {
      // The byte left over from the previous piece pairs with this piece's first byte.
      pair[0] = oddByte_;
      pair[1] = s[i++];
      hasOddByte_ = false;
      at = pair;
    } else if (i + 1 < bytes.size()) {
      at = s + i;
      i += 2;
    } else {
      // The last byte of a piece is held until the next decode() or finish().
      oddByte_ = s[i++];
      hasOddByte_ = true;
      break;
    }
    const char32_t u = unit(at);
    if (highSurrogate_ != 0) {
      const char32_t high = highSurrogate_;
      highSurrogate_ = 0;
      if (u >= 0xDC00 && u <= 0xDFFF) {
        // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
        continue;
      }
      // A high surrogate without its low surrogate becomes U+FFFD, and the current unit is then
      // read on its own, so it may start a new pair.
      appendUtf8(out, kReplacement);
    }
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0xD800 || u > 0xDFFF) {
      appendUtf8(out, u);
    } else if (u <= 0xDBFF) {
      // A high surrogate is never 0, so 0 can mean that none is waiting.
      highSurrogate_ = u;
    } else {
      appendUtf8(out, kReplacement);
    }
  }
}

void Utf16Decoder::finish(std::string& out) {
  // The state is reset, so the decoder can start a new text.
  if (highSurrogate_ != 0) appendUtf8(out, kReplacement);
  if (hasOddByte_) appendUtf8(out, kReplacement);
  highSurrogate_ = 0;
  hasOddByte_ = false;
}

std::string decodeUtf16(std::string_view bytes, ByteOrder order) {
  Utf16Decoder decoder(order);
  std::string out;
  decoder.decode(bytes, out);
  decoder.finish(out);
  return out;
}

}  // namespace text
