#include "import/readers_internal.h"

// A build without GDAL knows the extensions, so that such a file is not read
// as text, but cannot read them.
namespace import {

namespace {

[[noreturn]] void notInThisBuild(const std::string& path) {
  cannotRead(path, text::msg("import",
                             "Questa versione di Pintara non legge fogli di calcolo né file GPS: è stata costruita senza GDAL"));
}

}  // namespace

bool readersAvailable() { return false; }

std::vector<std::string> readSheetNames(const std::string& path) { notInThisBuild(path); }

table::OpenedTable readSheet(const std::string& path, const SheetChoice&, table::Progress*) {
  notInThisBuild(path);
}

std::vector<SheetSummary> readSheetSummaries(const std::string& path, int) { notInThisBuild(path); }

table::OpenedTable readGpsFile(const std::string& path, table::Progress*) { notInThisBuild(path); }

}  // namespace import
