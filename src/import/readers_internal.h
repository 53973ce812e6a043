#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_file.h"

// The readers behind openFile and sheetNames: GDAL's, or in a build without
// it, stand-ins that say so.
namespace import {

bool readersAvailable();
std::vector<std::string> readSheetNames(const std::string& path);
std::vector<SheetSummary> readSheetSummaries(const std::string& path, int headers);
table::OpenedTable readSheet(const std::string& path, const SheetChoice& sheet, table::Progress* progress);
table::OpenedTable readGpsFile(const std::string& path, table::Progress* progress);

// A file name's extension in lower case, without the dot; empty when none.
std::string lowerExtension(std::string_view path);

// The errors of the readers, the only place that names the project's error
// type. Error("Cannot open file "<path>". <system message>") as for a text
// table.
[[noreturn]] void cannotOpen(const std::string& path, int error);
// Error("Cannot read file "<path>". <reason>").
[[noreturn]] void cannotRead(const std::string& path, const std::string& reason);
// Error("Cannot read sheet "<sheet>" of file "<path>". <reason>").
[[noreturn]] void cannotReadSheet(const std::string& path, const std::string& sheet, const std::string& reason);

}  // namespace import
