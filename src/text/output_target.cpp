#include "text/output_target.h"

#include "text/error.h"
#include "text/file_system.h"

namespace text {

bool sameFile(const std::string& first, const std::string& second) {
  const std::optional<FileIdentity> one = fileIdentity(first);
  return one && one == fileIdentity(second);
}

void checkOutputIsAFile(const std::string& path, std::string_view wayOut) {
  if (pathKind(path) != PathKind::Other) return;
  throw Error("Cannot create file \"" + path + "\". It is a device or a pipe, not a file" + std::string(wayOut));
}

void TableFiles::add(const std::string& path, Kind kind) {
  for (const File& file : files_) {
    if (file.path == path && file.kind == kind) return;
  }
  files_.push_back({path, kind});
}

void TableFiles::checkOutput(const std::string& path, Output output) const {
  checkOutputIsAFile(path);
  for (const File& file : files_) {
    if (output == Output::Table && file.kind == Kind::TextTable) continue;
    if (!sameFile(path, file.path)) continue;
    if (output == Output::Document) {
      throw Error("Cannot write \"" + path + "\" over the table it is made from: choose another name");
    }
    throw Error("Cannot write a text table over \"" + path + "\", the file the table was read from: choose another name");
  }
}

}  // namespace text
