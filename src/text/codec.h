#pragma once

#include <string>
#include <string_view>

// Conversions between the encodings text files come in and UTF-8, the one
// form text takes inside the program.
namespace text {

// The character a Windows-1252 byte stands for. The five bytes the code page
// leaves undefined (81 8D 8F 90 9D) stand for the C1 controls of the same
// value, so every byte reads as something and writes back unchanged.
char32_t windows1252CodePoint(unsigned char byte);

// Windows-1252 bytes as UTF-8, appended to out.
void appendDecodedWindows1252(std::string_view bytes, std::string& out);
std::string decodeWindows1252(std::string_view bytes);

// Appends the UTF-8 text in Windows-1252 to out. A character the code page
// cannot hold, and each byte of a malformed sequence, becomes "?".
void appendWindows1252(std::string_view utf8, std::string& out);
std::string encodeWindows1252(std::string_view utf8);

// Whether the text is valid UTF-8 and every character of it has a byte in
// Windows-1252, so that encoding it loses nothing.
bool fitsWindows1252(std::string_view utf8);

enum class ByteOrder { LittleEndian, BigEndian };

// UTF-16 as UTF-8, a piece at a time: a unit or a surrogate pair cut between
// two pieces is completed by the next. A lone surrogate, and an odd last
// byte at the end, each become U+FFFD.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(ByteOrder order) : order_(order) {}

  void decode(std::string_view bytes, std::string& out);
  // The end of the text: what is left over becomes U+FFFD.
  void finish(std::string& out);

 private:
  char32_t unit(const unsigned char* pair) const;

  ByteOrder order_;
  unsigned char oddByte_ = 0;
  bool hasOddByte_ = false;
  char32_t highSurrogate_ = 0;  // 0: none waiting for its pair
};

std::string decodeUtf16(std::string_view bytes, ByteOrder order);

}  // namespace text
