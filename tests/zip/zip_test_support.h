#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zip_test {

struct Entry {
  std::string name;
  std::string bytes;
};

// The entries of an archive in their order, read by libzip: a reader that
// shares no code with ours. nullopt, with the reason in `why`, when libzip is
// not in this build or cannot open the archive.
std::optional<std::vector<Entry>> readArchive(const std::filesystem::path& archive, std::string& why);

// What `unzip -t` says of the archive; status -1 when unzip is not installed.
struct UnzipResult {
  int status;
  std::string output;
};
UnzipResult unzipTest(const std::filesystem::path& archive);

}  // namespace zip_test
