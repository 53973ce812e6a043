/*
 * Reads integers from text. parseInteger accepts signed decimal or hexadecimal 32-bit values.
 * toInteger turns its failure into the notAnInteger error. parseCount accepts only plain positive
 * decimal counts.
 */
#include "table/integer.h"

#include <charconv>
#include <string>

#include "text/ascii.h"
#include "text/error.h"
#include "text/utf8.h"

namespace table {

std::optional<std::int32_t> parseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string_view rest = text.substr(i);
  if (rest.empty()) return std::nullopt;

  std::size_t prefix = 0;
  // The sign comes before any prefix: "-$1" gives -1. A prefix with no digits after it ("$", "0x")
  // is rejected.
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') {
    prefix = 1;
  } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    prefix = 2;
  }

  if (prefix > 0) {
    std::string_view digits = rest.substr(prefix);
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
      int d = text::hexDigit(c);
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint64_t>(d);
      // Stops at the first digit that takes the value past 32 bits, so "$100000000" fails instead
      // of wrapping.
      if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    // The digits are a bit pattern: $FFFFFFFF is -1. Unsigned arithmetic
    // keeps the negation of $80000000 defined.
    std::uint32_t pattern = static_cast<std::uint32_t>(value);
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }

  std::uint64_t value = 0;
  // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" is not.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  // Negating in 64 bits keeps 2147483648 from overflowing on its way to the int32 minimum.
  if (negative) return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
  return static_cast<std::int32_t>(value);
}

// The program's words of old, as the file errors' (text/file_system.h).
text::Error notAnInteger(std::string_view text) {
  return text::Error(text::msg("table", "'%1' is not a valid integer value").arg(text::shortened(text)));
}

std::int32_t toInteger(std::string_view text) {
  if (auto value = parseInteger(text)) return *value;
  throw notAnInteger(text);
}

std::optional<int> parseCount(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no '+' and no spaces. A trailing character fails the end check, an
  // out-of-range value sets an error, and value < 1 rejects "0" and "-3".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace table
