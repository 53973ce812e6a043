#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_file.h"
#include "text/error.h"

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

// The errors of the readers. Error("Cannot open file "<path>". <system
// message>") as for a text table.
[[noreturn]] void cannotOpen(const std::string& path, int error);

// A file or sheet the readers refuse, its reason kept apart for a list of a
// book's sheets, which need not repeat the file's name.
class Refusal : public text::Error {
 public:
  Refusal(const text::Message& message, const text::Message& reason)
      : Error(message), reason_(std::make_shared<const text::Message>(reason)) {}
  const text::Message& reason() const { return *reason_; }

 private:
  std::shared_ptr<const text::Message> reason_;  // shared: an exception's copy must not throw
};

// Refusal("Cannot read file "<path>". <reason>").
[[noreturn]] void cannotRead(const std::string& path, const text::Message& reason);
// Refusal("Cannot read sheet "<sheet>" of file "<path>". <reason>").
[[noreturn]] void cannotReadSheet(const std::string& path, const std::string& sheet, const text::Message& reason);

}  // namespace import
