#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "import/import_file.h"
#include "import/import_preview.h"
#include "table/row_source.h"
#include "table/table_file.h"

namespace table {
class Progress;
}

namespace import {

// How a file is to be opened: what the user chose beforehand, and whether
// the import preview may be asked.
struct OpenRequest {
  // A book's sheet, by name or else by number; none: the first, or the
  // preview's choice.
  std::optional<std::string> sheet;
  // A text table's header line, from 1; 0: found among the first lines.
  int headerLine = 0;
  // A text table's rows read as a run goes by them, never the whole file.
  bool streamed = false;
  // Shown before a file that is not a plain TAB or ';' table opens (a comma
  // file, lines before the header, a book of several sheets with no sheet
  // named); true to open the file as it shows it last, false to give up.
  // Without it such files open as the reader guesses them.
  std::function<bool(ImportPreview&)> preview;
};

// A file opened: the table read whole, or a text table's rows as they go by.
struct OpenedFile {
  FileKind kind = FileKind::Other;
  std::optional<table::OpenedTable> whole;
  std::unique_ptr<table::FileRows> streamed;

  // Lines skipped before a text table's header.
  int preambleLines() const;
  // The rows for a run: the streamed ones, handed over, or a view of the
  // whole table, which must outlive it.
  std::unique_ptr<table::RowSource> rows();
};

// Opens a file by its kind, as the window and the command line both do: a
// GPS or GIS file whole; a spreadsheet's sheet, the one named or else the
// one the preview shows; a text table whole or streamed. Nothing when the
// preview is cancelled. Throws the readers' errors.
std::optional<OpenedFile> openTable(const std::string& path, const OpenRequest& request,
                                    table::Progress* progress = nullptr);

}  // namespace import
