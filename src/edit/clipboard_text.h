#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace edit {

// Cells as spreadsheets put them on the clipboard: one line per row, a TAB
// between the texts of a row. A text that holds a TAB or a line break, or
// begins with a double quote, is put in double quotes with its own quotes
// doubled.

// A block read from the clipboard. Lines end in LF or CR LF; a line end at
// the very end of the text ends the last line instead of starting another.
// A field that begins with a quote but is not closed by one right before a
// TAB or a line end is taken as it stands, up to the next TAB or line end.
struct ClipboardBlock {
  struct Field {
    int row;
    int column;
    std::size_t at;  // in texts
    std::size_t size;
  };

  std::string texts;
  std::vector<Field> fields;          // the texts that are not empty, row by row
  std::vector<std::size_t> rowStarts; // each row's first field in `fields`, and the end
  int rows = 0;
  int columns = 0;                    // of the longest line
};

// Takes the text over; the empty text is one empty cell.
ClipboardBlock readClipboardBlock(std::string text);

// Appends a cell's text, quoted where it has to be.
void appendClipboardCell(std::string& out, std::string_view cell);

}  // namespace edit
