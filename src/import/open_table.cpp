/*
 * Opens a file by its kind. Text tables and books may go through the import preview and are
 * otherwise read at once; GPS and GIS files are always read whole through openFile. The result
 * holds either the whole table or a streamed reader, and rows() hands over whichever it holds for
 * a run.
 */
#include "import/open_table.h"

#include <utility>
#include <vector>

#include "table/table_reader.h"

namespace import {

namespace {

// The preview asked and, when the user accepts, the file read as it shows it.
std::optional<OpenedFile> throughPreview(ImportPreview& preview, FileKind kind, const OpenRequest& request,
                                         table::Progress* progress) {
  // A preview the user cancels gives no file. An accepted one is read as the preview last set it,
  // and a streamed text table uses the preview's read choice.
  if (!request.preview(preview)) return std::nullopt;
  OpenedFile file;
  file.kind = kind;
  if (kind == FileKind::Other && request.streamed) {
    file.streamed = std::make_unique<table::FileRows>(preview.path(), progress, preview.choice().read);
  } else {
    file.whole = preview.open(progress);
  }
  return file;
}

std::optional<OpenedFile> openText(const std::string& path, const OpenRequest& request, table::Progress* progress) {
  const table::ReadChoice choice{request.headerLine};
  OpenedFile file;
  if (request.preview) {
    // This reader probes the file's delimiter and preamble; when no preview is needed and the
    // table is read whole, the same reader reads it.
    table::TableReader reader(path, choice);
    // A plain table of TAB or ';' needs no preview: it opens at once.
    if (reader.preambleLines() > 0 || reader.delimiter() == table::Delimiter::Comma) {
      ImportPreview preview(path);
      preview.show({choice, 0});
      return throughPreview(preview, FileKind::Other, request, progress);
    }
    if (!request.streamed) {
      file.whole = table::readTableFile(reader, path, progress);
      return file;
    }
  }
  // Reached without a preview callback, or for a plain table that is to be streamed.
  if (request.streamed) {
    file.streamed = std::make_unique<table::FileRows>(path, progress, choice);
  } else {
    file.whole = table::readTableFile(path, progress, choice);
  }
  return file;
}

std::optional<OpenedFile> openBook(const std::string& path, const OpenRequest& request, table::Progress* progress) {
  OpenedFile file;
  file.kind = FileKind::Spreadsheet;
  if (!request.sheet && request.preview) {
    std::vector<std::string> sheets = sheetNames(path);
    // A book of one sheet needs no choice and opens at once, as does a book with a sheet named.
    if (sheets.size() > 1) {
      ImportPreview preview(path, std::move(sheets), progress);
      preview.show({});
      return throughPreview(preview, FileKind::Spreadsheet, request, progress);
    }
  }
  file.whole = openFile(path, request.sheet ? SheetChoice::fromText(*request.sheet) : SheetChoice{}, progress);
  return file;
}

}  // namespace

int OpenedFile::preambleLines() const {
  // A streamed file answers from its reader, a whole one from the table read, or 0 when there is
  // neither.
  if (streamed) return streamed->reader().preambleLines();
  return whole ? whole->preambleLines : 0;
}

std::unique_ptr<table::RowSource> OpenedFile::rows() {
  // Moved out: after this, streamed is empty.
  if (streamed) return std::move(streamed);
  return std::make_unique<table::TableRows>(whole->table, &whole->lines);
}

std::optional<OpenedFile> openTable(const std::string& path, const OpenRequest& request, table::Progress* progress) {
  switch (fileKindOf(path)) {
    case FileKind::Other:
      return openText(path, request, progress);
    case FileKind::Spreadsheet:
      return openBook(path, request, progress);
    case FileKind::GpsGis:
      break;
  }
  OpenedFile file;
  // GPS and GIS files never go through the preview and are never streamed.
  file.kind = FileKind::GpsGis;
  file.whole = openFile(path, request.sheet ? SheetChoice::fromText(*request.sheet) : SheetChoice{}, progress);
  return file;
}

}  // namespace import
