#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "import/import_file.h"
#include "kml/run.h"
#include "support/file_bytes.h"
#include "support/system.h"
#include "table/table_file.h"

namespace cli_test {

namespace fs = std::filesystem;

using Result = test_support::ProgramRun;

inline std::string slurp(const fs::path& path) { return fileBytes(utf8Of(path)); }

// Runs pintara-kml in a folder of its own, beside the window's run of the
// same files.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = pathOf(test_support::newTempFolder("pintara-cli")); }
  void TearDown() override { test_support::removeTempFolder(utf8Of(dir_)); }

  Result run(const std::vector<std::string>& args) { return test_support::runProgram(PINTARA_KML_CLI, args); }

  fs::path file(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / pathOf(name);
    putBytes(utf8Of(p), bytes);
    return p;
  }

  // The document the window would write for this file and these choices.
  std::string coreDocument(const fs::path& table, kml::Options options, kml::RoleSelection selection,
                           const char* layer = nullptr) {
    table::OpenedTable opened = import::fileKindOf(utf8Of(table)) == import::FileKind::Other
                                    ? table::readTableFile(utf8Of(table))
                                    : import::openFile(utf8Of(table), sheet_);
    options.layerName = layer ? layer : opened.layerName;
    return kml::buildDocument(opened.table, options, selection);
  }

  import::SheetChoice sheet_;

  fs::path dir_;
};

}  // namespace cli_test
