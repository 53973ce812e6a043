#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// One entry of an archive as the unzip program gives it, a reader that shares
// no code with ours; nullopt without unzip.
inline std::optional<std::string> unzipped(const std::string& archive, const std::string& name) {
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) return std::nullopt;
  FILE* pipe = popen(("unzip -p '" + archive + "' " + name).c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) bytes.append(buffer, got);
  pclose(pipe);
  return bytes;
}
