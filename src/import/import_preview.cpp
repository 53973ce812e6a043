/*
 * Reads the first rows of a text table or of a book's sheet for the import preview, and keeps what
 * it read so that the open which follows gives the same table. show() clears the sample and then
 * reads it with showText or showSheet, depending on whether sheet names were given. Any exception
 * is stored instead of thrown, and it becomes a message only when error() asks for it. A sheet
 * read for the preview stays whole in sheet_ with its index, so showing it again reuses it and
 * open() hands it over once.
 */
#include "import/import_preview.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "import/import_file.h"
#include "table/progress.h"
#include "text/error.h"
#include "text/text_file.h"

namespace import {

ImportPreview::ImportPreview(std::string path) : path_(std::move(path)) {}

ImportPreview::ImportPreview(std::string path, std::vector<std::string> sheets, table::Progress* progress)
    : path_(std::move(path)), sheets_(std::move(sheets)), progress_(progress) {}

void ImportPreview::show(const ImportChoice& choice) {
  // The choice is stored before reading, so open() follows it even when this reading fails.
  choice_ = choice;
  headerLine_ = 0;
  headers_.clear();
  lines_.clear();
  failure_ = nullptr;
  try {
    if (isBook()) {
      showSheet(choice);
    } else {
      showText(choice);
    }
  } catch (const std::exception&) {
    // Headers or lines read before the failure are dropped, so a failed show has nothing to
    // display.
    headers_.clear();
    lines_.clear();
    failure_ = std::current_exception();
  }
}

// Kept as thrown, the failure is told in whatever language is asked later.
std::string ImportPreview::error(text::Language language) const {
  if (!failure_) return {};
  try {
    std::rethrow_exception(failure_);
  } catch (const std::exception& failure) {
    return text::innermostMessage(failure, language);
  }
}

void ImportPreview::showText(const ImportChoice& choice) {
  table::TableReader reader(path_, choice.read);
  delimiter_ = reader.delimiter();
  headerLine_ = reader.preambleLines() + 1;
  headers_ = reader.headers();
  if (reader.preambleLines() > 0) {
    // The skipped lines as the reader met them, in the same encoding.
    text::LineReader file(path_, choice.read.decoding);
    for (int k = 0; k < reader.preambleLines() && k < kRows; ++k) {
      std::optional<std::string_view> line = file.next();
      if (!line) break;
      lines_.push_back({k + 1, true, {std::string(*line)}});
    }
  }
  // rowsRead is tested before next(), so no row past kRows is read.
  while (reader.rowsRead() < kRows && reader.next()) {
    Line row{reader.lineNumber(), false, {}};
    for (std::string_view field : reader.fields()) row.fields.emplace_back(field);
    lines_.push_back(std::move(row));
  }
  decoding_ = reader.decoding();
}

void ImportPreview::showSheet(const ImportChoice& choice) {
  // sheet_ and sheetIndex_ are cleared before openFile, so if it throws, no old sheet is left
  // tagged with the new index.
  if (sheetIndex_ != choice.sheet || !sheet_) {
    sheet_.reset();
    sheetIndex_ = -1;
    // SheetChoice counts from 1 and the choice from 0: choice.sheet 0 opens sheet 1.
    sheet_ = openFile(path_, SheetChoice::numbered(choice.sheet + 1), progress_);
    sheetIndex_ = choice.sheet;
  }
  const table::Table& sheet = sheet_->table;
  for (int c = 0; c < sheet.columnCount(); ++c) headers_.push_back(sheet.header(c));
  for (int r = 0; r < sheet.rowCount() && r < kRows; ++r) {
    Line row{r + 1, false, {}};
    for (int c = 0; c < sheet.columnCount(); ++c) row.fields.emplace_back(sheet.cell(c, r));
    lines_.push_back(std::move(row));
  }
}

table::OpenedTable ImportPreview::open(table::Progress* progress) {
  if (!isBook()) return table::readTableFile(path_, progress, choice_.read);
  // The held sheet is moved out and cleared, so a second open() reads the file again; the progress
  // jumps to full because nothing is read.
  if (sheet_ && sheetIndex_ == choice_.sheet) {
    table::OpenedTable opened = std::move(*sheet_);
    sheet_.reset();
    sheetIndex_ = -1;
    if (progress) {
      progress->setMaximum(opened.rows);
      progress->setValue(opened.rows);
    }
    return opened;
  }
  return openFile(path_, SheetChoice::numbered(choice_.sheet + 1), progress);
}

}  // namespace import
