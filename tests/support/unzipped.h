#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include "support/utf8_path.h"
#include "zip/zip_test_support.h"
#endif

// One entry of an archive as a reader that shares no code with ours gives
// it, empty when the archive or the entry cannot be read: the unzip program
// (nullopt without it); on Windows, which has none, the tests' own reader.
inline std::optional<std::string> unzipped(const std::string& archive, const std::string& name) {
#ifdef _WIN32
  std::string why;
  const auto entries = zip_test::readArchive(pathOf(archive), why);
  if (entries) {
    for (const zip_test::Entry& entry : *entries) {
      if (entry.name == name) return entry.bytes;
    }
  }
  return std::string();
#else
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) return std::nullopt;
  FILE* pipe = popen(("unzip -p '" + archive + "' " + name).c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) bytes.append(buffer, got);
  pclose(pipe);
  return bytes;
#endif
}
