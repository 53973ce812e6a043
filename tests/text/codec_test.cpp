/*
 * Tests the Windows-1252 and UTF-16 codecs and the UTF-8 helpers through tables of cases, each run
 * under SCOPED_TRACE so a failure names its row. The cases cover the byte to code point mapping
 * and the round trip of all 256 bytes, and encoding with '?' for what the code page lacks. They
 * also cover strict UTF-8 validation and UTF-16 decoding in both byte orders with U+FFFD for bad
 * units. The rest cover prefixes cut at character boundaries, system names made valid, and
 * shortening with an ellipsis.
 */
#include "text/codec.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// One byte, the code point it decodes to, and that code point as UTF-8.
struct ByteRow {
  unsigned char byte;
  char32_t codePoint;
  const char* utf8;
};

// Every byte from 80 to 9F, where the code page differs from Latin-1 and
// leaves five bytes undefined, and a few on either side.
const ByteRow kByteRows[] = {
    {0x00, 0x0000, ""},  // checked apart: a NUL is no C string
    {0x41, 0x0041, "A"},
    {0x7F, 0x007F, "\x7F"},
    {0x80, 0x20AC, "\u20AC"},
    {0x81, 0x0081, "\u0081"},
    {0x82, 0x201A, "\u201A"},
    {0x83, 0x0192, "\u0192"},
    {0x84, 0x201E, "\u201E"},
    {0x85, 0x2026, "\u2026"},
    {0x86, 0x2020, "\u2020"},
    {0x87, 0x2021, "\u2021"},
    {0x88, 0x02C6, "\u02C6"},
    {0x89, 0x2030, "\u2030"},
    {0x8A, 0x0160, "\u0160"},
    {0x8B, 0x2039, "\u2039"},
    {0x8C, 0x0152, "\u0152"},
    {0x8D, 0x008D, "\u008D"},
    {0x8E, 0x017D, "\u017D"},
    {0x8F, 0x008F, "\u008F"},
    {0x90, 0x0090, "\u0090"},
    {0x91, 0x2018, "\u2018"},
    {0x92, 0x2019, "\u2019"},
    {0x93, 0x201C, "\u201C"},
    {0x94, 0x201D, "\u201D"},
    {0x95, 0x2022, "\u2022"},
    {0x96, 0x2013, "\u2013"},
    {0x97, 0x2014, "\u2014"},
    {0x98, 0x02DC, "\u02DC"},
    {0x99, 0x2122, "\u2122"},
    {0x9A, 0x0161, "\u0161"},
    {0x9B, 0x203A, "\u203A"},
    {0x9C, 0x0153, "\u0153"},
    {0x9D, 0x009D, "\u009D"},
    {0x9E, 0x017E, "\u017E"},
    {0x9F, 0x0178, "\u0178"},
    {0xA0, 0x00A0, "\u00A0"},
    {0xE8, 0x00E8, "\u00E8"},
    {0xFF, 0x00FF, "\u00FF"},
};

TEST(CodecTest, EveryWindows1252ByteStandsForOneCharacter) {
  for (const ByteRow& row : kByteRows) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{row.byte});
    EXPECT_EQ(text::windows1252CodePoint(row.byte), row.codePoint);
    const std::string byte(1, static_cast<char>(row.byte));
    // The NUL row's utf8 field reads as empty, so the expected text is built as a one-byte
    // std::string holding the NUL.
    const std::string utf8 = row.byte == 0 ? "\0"s : row.utf8;
    EXPECT_EQ(text::decodeWindows1252(byte), utf8);
    // Rows such as 0x81 map to their own C1 code point and back. U+0080 has no byte, because 0x80
    // decodes to U+20AC, and the next test expects "?" for it.
    EXPECT_EQ(text::encodeWindows1252(utf8), byte);
    EXPECT_TRUE(text::fitsWindows1252(utf8));
  }
}

TEST(CodecTest, AllBytesSurviveDecodingAndEncoding) {
  std::string all;
  // All 256 byte values, in order from 0 to 255.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = text::decodeWindows1252(all);
  // Decoding must give valid UTF-8 that fits the code page, so that encoding restores every byte.
  EXPECT_TRUE(text::isValidUtf8(utf8));
  EXPECT_TRUE(text::fitsWindows1252(utf8));
  EXPECT_EQ(text::encodeWindows1252(utf8), all);
}

struct EncodeCase {
  const char* name;
  std::string utf8;
  std::string bytes;
  bool fits;
};

TEST(CodecTest, EncodingWritesAQuestionMarkForWhatTheCodePageCannotHold) {
  const EncodeCase cases[] = {
      {"ASCII", "Punto 1\t45.5", "Punto 1\t45.5", true},
      {"Latin-1 letters", "Localit\u00E0 \u00E8", "Localit\xE0 \xE8", true},
      {"characters of 80 to 9F", "\u20AC \u2122 \u0178", "\x80 \x99 \x9F", true},
      {"C1 control with no byte", "\u0080", "?", false},
      {"Latin Extended-A", "\u0101", "?", false},
      {"one mark per character", "\u65E5\u672C", "??", false},
      {"beyond the BMP", "a\U0001F600b", "a?b", false},
      {"truncated sequence", "\xC3", "?", false},
      {"overlong form, byte by byte", "\xC0\xAF", "??", false},
      {"encoded surrogate, byte by byte", "\xED\xA0\x80", "???", false},
      {"stray continuation", "a\x80z", "a?z", false},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::encodeWindows1252(c.utf8), c.bytes);
    // In these cases fits is false exactly when the encoding wrote at least one '?'.
    EXPECT_EQ(text::fitsWindows1252(c.utf8), c.fits);
  }
}

struct ValidityCase {
  const char* name;
  std::string bytes;
  bool valid;
};

// The cases sit on either side of each limit. The surrogates lie between ED 9F BF and EE 80 80,
// and the top is F4 8F BF BF against F4 90 80 80. The bad byte after 37 ASCII bytes must still be
// found.
TEST(CodecTest, Utf8ValidationIsStrict) {
  const ValidityCase cases[] = {
      {"empty", "", true},
      {"ASCII with NUL", "ab\0c"s, true},
      {"two bytes", "\xC3\xA8", true},
      {"last before surrogates", "\xED\x9F\xBF", true},
      {"first after surrogates", "\xEE\x80\x80", true},
      {"U+FFFF", "\xEF\xBF\xBF", true},
      {"U+10000", "\xF0\x90\x80\x80", true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"long ASCII run then a bad byte", std::string(37, 'a') + "\xFF", false},
      {"overlong two bytes", "\xC0\x80", false},
      {"overlong two bytes C1", "\xC1\xBF", false},
      {"overlong three bytes", "\xE0\x9F\xBF", false},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
      {"high surrogate", "\xED\xA0\x80", false},
      {"low surrogate", "\xED\xBF\xBF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5 lead", "\xF5\x80\x80\x80", false},
      {"FF byte", "\xFF", false},
      {"lone continuation", "\x80", false},
      {"truncated at end", "a\xE2\x82", false},
      {"continuation missing inside", "\xE2\x28\xA1", false},
      {"Windows-1252 text", "Localit\xE0", false},
  };
  for (const ValidityCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::isValidUtf8(c.bytes), c.valid);
  }
}

struct Utf16Case {
  const char* name;
  std::string littleEndian;
  std::string utf8;
};

// Swaps each pair of bytes, so little-endian UTF-16 becomes big-endian: "a\0b\0" becomes "\0a\0b".
// An odd last byte stays where it is.
std::string swapPairs(std::string bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

TEST(CodecTest, Utf16DecodesWithAReplacementForEachBadUnit) {
  const Utf16Case cases[] = {
      {"empty", "", ""},
      {"ASCII", "a\0b\0"s, "ab"},
      {"NUL unit kept for the caller", "a\0\0\0b\0"s, "a\0b"s},
      {"BMP", "\xE8\0\xAC\x20"s, "\u00E8\u20AC"},
      {"surrogate pair", "\x3D\xD8\x00\xDE"s, "\U0001F600"},
      {"lone high surrogate", "\x3D\xD8" "a\0"s, "\uFFFDa"},
      {"high surrogate at the end", "a\0\x3D\xD8"s, "a\uFFFD"},
      {"lone low surrogate", "\x00\xDE" "a\0"s, "\uFFFDa"},
      {"two high surrogates then a low", "\x3D\xD8\x3D\xD8\x00\xDE"s, "\uFFFD\U0001F600"},
      {"odd last byte", "a\0b"s, "a\uFFFD"},
      {"single byte", "a", "\uFFFD"},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::decodeUtf16(c.littleEndian, text::ByteOrder::LittleEndian), c.utf8);
    // Only even lengths are checked big-endian, since swapPairs leaves an odd last byte in place.
    if (c.littleEndian.size() % 2 == 0) {
      EXPECT_EQ(text::decodeUtf16(swapPairs(c.littleEndian), text::ByteOrder::BigEndian), c.utf8);
    }
  }
}

TEST(CodecTest, PrefixesEndOnCharacterBoundaries) {
  const std::string text = "a\u00E8\u20AC\U0001F600";  // 1, 2, 3 and 4 bytes
  // The text is 10 bytes, with characters starting at offsets 0, 1, 3 and 6. Limit 5 gives 3
  // because the euro sign would end at 6, and limits 10 and 11 give the whole 10.
  const std::size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
  for (std::size_t limit = 0; limit < std::size(expected); ++limit) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(text::utf8PrefixLength(text, limit), expected[limit]);
  }
}

// A file name or an argument in another encoding must still give a document
// of characters: each byte that starts no character stands for U+FFFD.
TEST(CodecTest, NamesFromTheSystemBecomeValidUtf8) {
  const struct {
    const char* name;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"ASCII", "Via Roma", "Via Roma"},
      {"UTF-8 kept", "Localit\u00E0 \u4E2D", "Localit\u00E0 \u4E2D"},
      {"Windows-1252 byte", "Localit\xE0", "Localit\uFFFD"},
      {"one for each bad byte", "x\xE0\xE8y", "x\uFFFD\uFFFDy"},
      {"truncated character", "a\xE2\x82", "a\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80z", "\uFFFD\uFFFD\uFFFDz"},
      {"lone continuation", "\x80", "\uFFFD"},
      {"NUL kept for the writer", "a\0b"s, "a\0b"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "a\xE2\x82" gives two U+FFFD, one for each byte of the cut character, and the 3-byte encoded
    // surrogate gives three.
    EXPECT_EQ(text::validUtf8(c.bytes), c.utf8);
  }
}

TEST(CodecTest, LongTextsAreShortenedAtACharacterBoundary) {
  const struct {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string shown;
  } cases[] = {
      {"short", "Quota", 200, "Quota"},
      {"at the limit", std::string(200, 'a'), 200, std::string(200, 'a')},
      {"one over", std::string(201, 'a'), 200, std::string(200, 'a') + "\u2026"},
      {"not inside a character", "ab\u20AC", 4, "ab\u2026"},
      {"a whole character", "ab\u20ACc", 5, "ab\u20AC\u2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::shortened(c.text, c.limit), c.shown);
  }
  // The default limit is 200 bytes, and the result adds the 3-byte UTF-8 of U+2026.
  EXPECT_EQ(text::shortened(std::string(10'000'000, 'x')).size(), 200u + 3u);
}

}  // namespace

