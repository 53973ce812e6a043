#pragma once

#include <string>
#include <string_view>

// Conversions between the encodings text files come in and UTF-8, the one
// form text takes inside the program.
namespace table {

// The character a Windows-1252 byte stands for. The five bytes the code page
// leaves undefined (81 8D 8F 90 9D) stand for the C1 controls of the same
// value, so every byte reads as something and writes back unchanged.
char32_t windows1252CodePoint(unsigned char byte);

// Windows-1252 bytes as UTF-8.
std::string decodeWindows1252(std::string_view bytes);

// Appends the UTF-8 text in Windows-1252 to out. A character the code page
// cannot hold, and each byte of a malformed sequence, becomes "?".
void appendWindows1252(std::string_view utf8, std::string& out);
std::string encodeWindows1252(std::string_view utf8);

// Whether the text is valid UTF-8 and every character of it has a byte in
// Windows-1252, so that encoding it loses nothing.
bool fitsWindows1252(std::string_view utf8);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// The length of the longest prefix of the text that ends on a character
// boundary, at most limit bytes. Lets long texts be converted in pieces.
std::size_t utf8PrefixLength(std::string_view utf8, std::size_t limit);

enum class ByteOrder { LittleEndian, BigEndian };

// UTF-16 as UTF-8. A lone surrogate and an odd last byte each become U+FFFD.
std::string decodeUtf16(std::string_view bytes, ByteOrder order);

}  // namespace table
