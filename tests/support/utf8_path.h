#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A UTF-8 path as a std::filesystem path and back, alike on every system:
// std::filesystem reads a char string in the ANSI code page on Windows,
// where "Località" would not survive.
inline std::filesystem::path pathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
