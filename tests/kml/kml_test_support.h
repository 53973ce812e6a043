#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kml/options.h"
#include "kml/roles.h"
#include "table/table.h"

namespace text {
class LineList;
}

namespace kml_test {

// A table from header texts and rows of cells, each row as long as it likes.
table::Table makeTable(const std::vector<std::string>& headers,
                       const std::vector<std::vector<std::string>>& rows);

// Selects every role by its header text.
kml::RoleSelection selectRoles(const std::string& latitude, const std::string& longitude,
                               const std::string& altitude = "",
                               const std::string& description = "", const std::string& colour = "");

// A directory of its own under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path write(const std::string& name, std::string_view bytes) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct CommandResult {
  int status;
  std::string output;
};
CommandResult runCommand(const std::string& program,
                         const std::vector<std::filesystem::path>& files);

// Passes when every file is valid against the KML 2.2 and gx schemas; skips
// the test when the offline validator is not there. Call it last.
void expectSchemaValid(const std::vector<std::filesystem::path>& files);
// Passes when every file is well-formed XML.
void expectWellFormed(const std::vector<std::filesystem::path>& files);

// Passes when the bytes are those of tests/kml/golden/<name>. With the
// environment variable PINTARA_UPDATE_GOLDEN=1 the golden file is rewritten
// instead, and the test fails so that nobody mistakes it for a check.
void expectMatchesGolden(const std::string& name, std::string_view bytes);

// The line at which two texts first differ, counted from 1, or 0 when equal.
std::size_t firstDifferentLine(std::string_view expected, std::string_view actual);

// The lines of a document, without their CR LF.
std::vector<std::string> linesOf(std::string_view document);
std::vector<std::string> linesOf(const text::LineList& lines);

}  // namespace kml_test
