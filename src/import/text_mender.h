#pragma once

#include <string>
#include <string_view>

#include "table/table_file.h"
#include "text/language.h"

namespace import {

// What becomes of a file's text that is still not UTF-8 after its reader
// decoded it.
enum class Mending {
  Windows1252,  // the file's own encoding: the whole text read as Windows-1252
  Replacement,  // each byte that starts no character becomes U+FFFD
};

// Texts from a file's reader made valid UTF-8 on their way into the table,
// and counted, so that no byte that is not UTF-8 reaches a document, the
// grid or a saved table.
class TextMender {
 public:
  explicit TextMender(Mending mending) : mending_(mending) {}

  // The text itself when it is valid UTF-8, else its mended copy, which
  // lasts until the next call.
  std::string_view operator()(std::string_view text);

  int mended() const { return mended_; }
  // Into the opened table, for its message (mendedText).
  void tell(table::OpenedTable& opened) const;

 private:
  Mending mending_;
  int mended_ = 0;
  std::string copy_;
};

// What the open says of the texts it mended: "3 cells were not UTF-8 and
// were read as Windows-1252", "1 cell held bytes that are not UTF-8, each
// shown as "�"" and the like in Italian; empty when none was.
std::string mendedText(const table::OpenedTable& opened, text::Language language);
std::string mendedText(int cells, bool asWindows1252, text::Language language);

}  // namespace import
