/*
 * Makes one folder per process under TMPDIR, or /tmp when TMPDIR is unset or empty, on the first
 * call, and aborts if it cannot be made.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string makeFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/pintara-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

}  // namespace

const std::string& tempFolder() {
  static const std::string folder = makeFolder();
  // Built after folder, so it is destroyed before it: the name is still alive when remove_all runs
  // at exit.
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } cleanup;
  return folder;
}
