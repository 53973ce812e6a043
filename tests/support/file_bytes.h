#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "support/utf8_path.h"

// A file's bytes, exactly; the empty text when it cannot be read.
inline std::string fileBytes(const std::string& path) {
  std::ifstream in(pathOf(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or replaces a file holding exactly these bytes.
inline void putBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
