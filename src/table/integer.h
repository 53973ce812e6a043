#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/error.h"

namespace table {

// The integer conversion shared by the counters and the path cut: leading
// spaces, an optional sign, then decimal digits in the signed 32-bit range or
// hexadecimal digits after "$", "x", "X", "0x" or "0X" read as a 32-bit
// pattern; nothing may follow.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Error("'<text>' is not a valid integer value"), the text cut at 200 bytes.
text::Error notAnInteger(std::string_view text);

// As parseInteger, but throws notAnInteger(text).
std::int32_t toInteger(std::string_view text);

// A number the user counts from 1 (a line, a sheet): decimal digits only,
// nothing around them; nullopt otherwise.
std::optional<int> parseCount(std::string_view text);

}  // namespace table
