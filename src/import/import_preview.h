#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "table/table_file.h"
#include "table/table_reader.h"
#include "text/language.h"

namespace table {
class Progress;
}

namespace import {

// How the import preview reads a file: a text table's header line,
// delimiter and encoding, or a book's sheet.
struct ImportChoice {
  table::ReadChoice read;
  int sheet = 0;  // counted from 0 among the book's sheets
};

// The first rows of a file exactly as opening it will give them, for the
// preview shown before a file that is not a plain TAB or ';' table opens (a
// comma file, lines before the header, a book of several sheets): it reads
// them with the same reader the open uses, and the open then reads the file
// as the preview showed it last. The preview window is a view of it.
class ImportPreview {
 public:
  // At most so many rows after the header, and as many skipped lines.
  static constexpr int kRows = 20;

  // A text table.
  explicit ImportPreview(std::string path);
  // A book of these sheets (the names sheetNames gives); reading a sheet
  // moves the progress.
  ImportPreview(std::string path, std::vector<std::string> sheets, table::Progress* progress);

  const std::string& path() const { return path_; }
  bool isBook() const { return !sheets_.empty(); }
  const std::vector<std::string>& sheets() const { return sheets_; }

  // Reads the rows this choice gives; a failure is not thrown but becomes
  // error(), with nothing to show.
  void show(const ImportChoice& choice);

  // The choice shown last, as given: the open reads the file with it.
  const ImportChoice& choice() const { return choice_; }

  // What the reading found, the guesses' outcome where the choice left them
  // to guess: the header line (from 1), the delimiter and the encoding of a
  // text table.
  int headerLine() const { return headerLine_; }
  table::Delimiter delimiter() const { return delimiter_; }
  text::Decoding decoding() const { return decoding_; }

  // One line of the sample: a line skipped before the header, shown whole
  // as its one field, or a row as it will be split into columns.
  struct Line {
    std::int64_t number = 0;  // the line of the file where it begins; a sheet's row counted from 1
    bool skipped = false;
    std::vector<std::string> fields;
  };
  const std::vector<std::string>& headers() const { return headers_; }
  const std::vector<Line>& lines() const { return lines_; }
  // All the lines skipped before the header, shown or not.
  int skippedLines() const { return headerLine_ > 0 ? headerLine_ - 1 : 0; }
  // Why the file cannot be read so, in a language; empty when it can.
  std::string error(text::Language language = text::Language::English) const;

  // The whole table as the choice shown last reads it: a sheet already
  // read for the preview is handed over, not read again. Throws the
  // reader's errors.
  table::OpenedTable open(table::Progress* progress);

 private:
  void showText(const ImportChoice& choice);
  void showSheet(const ImportChoice& choice);

  std::string path_;
  std::vector<std::string> sheets_;
  table::Progress* progress_ = nullptr;

  ImportChoice choice_;
  int headerLine_ = 0;
  table::Delimiter delimiter_ = table::Delimiter::Tab;
  text::Decoding decoding_ = text::Decoding::Utf8;
  std::vector<std::string> headers_;
  std::vector<Line> lines_;
  std::exception_ptr failure_;  // what the last show() threw, or none

  std::optional<table::OpenedTable> sheet_;  // the sheet read last
  int sheetIndex_ = -1;
};

}  // namespace import
