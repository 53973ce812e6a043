#include "zip/zip_test_support.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#if PINTARA_TEST_LIBZIP
#include <zip.h>
#endif

namespace zip_test {

std::optional<std::vector<Entry>> readArchive(const std::filesystem::path& archive, std::string& why) {
#if PINTARA_TEST_LIBZIP
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip == nullptr) {
    zip_error_t detail;
    zip_error_init_with_code(&detail, error);
    why = std::string("libzip cannot open the archive: ") + zip_error_strerror(&detail);
    zip_error_fini(&detail);
    return std::nullopt;
  }
  std::vector<Entry> entries;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t k = 0; k < count; ++k) {
    Entry entry;
    entry.name = zip_get_name(zip, static_cast<zip_uint64_t>(k), ZIP_FL_ENC_RAW);
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(k), 0);
    if (file == nullptr) {
      why = "libzip cannot open " + entry.name + ": " + zip_strerror(zip);
      zip_close(zip);
      return std::nullopt;
    }
    char buffer[1 << 16];
    zip_int64_t got;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
      entry.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    const bool failed = got < 0;
    if (failed) why = "libzip cannot read " + entry.name + ": " + zip_file_strerror(file);
    zip_fclose(file);
    if (failed) {
      zip_close(zip);
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  zip_discard(zip);
  return entries;
#else
  (void)archive;
  why = "libzip is not in this build (Debian package libzip-dev)";
  return std::nullopt;
#endif
}

UnzipResult unzipTest(const std::filesystem::path& archive) {
  if (system("command -v unzip >/dev/null 2>&1") != 0) return {-1, "unzip is not installed"};
  std::string quoted = "'";
  for (char c : archive.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  FILE* pipe = popen(("unzip -tq " + quoted + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot run unzip"};
  std::string output;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace zip_test
