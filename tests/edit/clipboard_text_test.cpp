/*
 * Tests readClipboardBlock, which splits TAB-separated, line-ended clipboard text into a block of
 * rows and columns, and appendClipboardCell, which writes one cell and quotes it only where
 * needed. The read helper flattens a ClipboardBlock into "row,column=text" strings, cutting each
 * field from the shared texts buffer by its at and size. It also checks that rowStarts indexes the
 * fields row by row. The quoting test writes each cell and reads it back, so the writer and the
 * reader are checked against each other.
 */
#include "edit/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A block's cells as "row,column=text", the empty ones left out as the
// block leaves them out, and its shape.
struct Read {
  int rows;
  int columns;
  std::vector<std::string> cells;
  bool operator==(const Read&) const = default;
};

Read read(const std::string& text) {
  const edit::ClipboardBlock block = edit::readClipboardBlock(text);
  Read out{block.rows, block.columns, {}};
  for (const edit::ClipboardBlock::Field& field : block.fields) {
    out.cells.push_back(std::to_string(field.row) + "," + std::to_string(field.column) + "=" +
                        block.texts.substr(field.at, field.size));
  }
  // Each row's fields start where the row before them end.
  EXPECT_EQ(block.rowStarts.size(), static_cast<std::size_t>(block.rows) + 1);
  for (int r = 0; r < block.rows; ++r) {
    // rowStarts has one entry per row plus an end entry, so row r's fields run from rowStarts[r]
    // up to rowStarts[r + 1]. For "a\tb\nc\n" they would be 0, 2, 3.
    for (std::size_t f = block.rowStarts[r]; f < block.rowStarts[r + 1]; ++f) EXPECT_EQ(block.fields[f].row, r);
  }
  return out;
}

TEST(ClipboardTextTest, ReadsTheBlocksSpreadsheetsWrite) {
  struct Case {
    const char* name;
    std::string text;
    Read expected;
  };
  // Empty cells give no field, so a 2 by 2 block may list fewer than four. A final line end closes
  // the last line instead of adding a row, but only one line end does this: "a\n\n" still has an
  // empty second row. The longest line sets the column count.
  const Case cases[] = {
      {"one cell", "x", {1, 1, {"0,0=x"}}},
      {"the empty text is one empty cell", "", {1, 1, {}}},
      {"a block with its last line ended", "a\tb\nc\td\n", {2, 2, {"0,0=a", "0,1=b", "1,0=c", "1,1=d"}}},
      {"CR LF", "a\tb\r\nc\r\n", {2, 2, {"0,0=a", "0,1=b", "1,0=c"}}},
      {"a lone CR is text", "a\rb", {1, 1, {"0,0=a\rb"}}},
      {"ragged lines: the longest sets the columns", "a\n\tb\tc\n\n", {3, 3, {"0,0=a", "1,1=b", "1,2=c"}}},
      {"only the last line end ends the text", "a\n\n", {2, 1, {"0,0=a"}}},
      {"quoted TAB, line end and quote", "\"a\tb\"\t\"say \"\"hi\"\"\"\n\"c\nd\"\t5",
       {2, 2, {"0,0=a\tb", "0,1=say \"hi\"", "1,0=c\nd", "1,1=5"}}},
      {"a quoted CR LF", "\"a\r\nb\"", {1, 1, {"0,0=a\r\nb"}}},
      {"a quote not closed is plain text", "\"ab\tc\"d", {1, 2, {"0,0=\"ab", "0,1=c\"d"}}},
      {"a quote closed before other text is plain text", "\"a\"b\tc", {1, 2, {"0,0=\"a\"b", "0,1=c"}}},
      {"an empty quoted text", "\"\"\tx", {1, 2, {"0,1=x"}}},
      {"non-ASCII", "città\t中", {1, 2, {"0,0=città", "0,1=中"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read got = read(c.text);
    EXPECT_EQ(got.rows, c.expected.rows);
    EXPECT_EQ(got.columns, c.expected.columns);
    EXPECT_EQ(got.cells, c.expected.cells);
  }
}

TEST(ClipboardTextTest, QuotesACellOnlyWhereItHasTo) {
  // Quoting is forced by a TAB, a line end, a CR, or a quote at the start. A quote in the middle
  // stays as it is and is doubled only inside a quoted cell.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a\tb", "\"a\tb\""},
      {"a\nb", "\"a\nb\""},
      {"a\rb", "\"a\rb\""},
      {"\"q", "\"\"\"q\""},
      {"mid\"quote", "mid\"quote"},
      {"say \"hi\"\t", "\"say \"\"hi\"\"\t\""},
  };
  for (const auto& [cell, written] : cases) {
    SCOPED_TRACE(cell);
    // The prefix shows the cell is appended to the string, not written over it.
    std::string out = "before|";
    edit::appendClipboardCell(out, cell);
    EXPECT_EQ(out, "before|" + written);
    // Read back, the cell is what it was.
    const edit::ClipboardBlock block = edit::readClipboardBlock(written);
    // An empty cell reads back as no field at all, so the empty text stands in for it.
    const std::string back = block.fields.empty() ? "" : block.texts.substr(block.fields[0].at, block.fields[0].size);
    EXPECT_EQ(back, cell);
  }
}

}  // namespace
