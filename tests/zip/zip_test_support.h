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

// The entries of an archive in their order, read by libzip, or where the
// build has none (Windows) by a reader of the tests' own on zlib's inflate:
// readers that share no code with our writer. nullopt, with the reason in
// `why`, when the archive cannot be read.
std::optional<std::vector<Entry>> readArchive(const std::filesystem::path& archive, std::string& why);

// What `unzip -t` says of the archive; status -1 when unzip is not installed.
struct UnzipResult {
  int status;
  std::string output;
};
UnzipResult unzipTest(const std::filesystem::path& archive);

}  // namespace zip_test
