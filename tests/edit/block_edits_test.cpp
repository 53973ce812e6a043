/*
 * Tests how pastes, clears and copies are planned on a table. planPaste and planClear return a
 * BlockEdit that holds an outcome, the selection after the edit, whether rows or columns grow, and
 * a patch that changes the table only when a test calls redo on it. Tables are built with tableOf
 * and compared with shownOf, so every expected table is written in the same '|' and '/' notation.
 * The applied helper redoes a patch, undoes it to check the table comes back, then redoes it again
 * so the table is left edited. Byte budgets decide when an edit is refused as too big to undo.
 */
#include "edit/block_edits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "edit/shown_table.h"
#include "support/error_of.h"
#include "table/commands.h"
#include "table/table.h"

namespace {

using edit::CellBlock;
using edit::EditOutcome;
using edit::Selection;
using edit_test::shownOf;
using edit_test::tableOf;

// 512 shifted left by 20 bits is 512 MiB, large enough that none of the ordinary cases here reach
// TooBigToUndo.
constexpr std::size_t kBudget = std::size_t{512} << 20;

// The first two values are the current cell and the block runs rows by columns from it, as top,
// left, bottom, right. For example, at(0, 1, 2, 1) has current cell 0,1 and block {0, 1, 1, 1}.
Selection at(int row, int column, int rows = 1, int columns = 1) {
  return {row, column, {row, column, row + rows - 1, column + columns - 1}};
}

// Applies a planned edit and checks that undoing it gives the table back.
std::string applied(table::Table& t, edit::BlockEdit& edit) {
  // Taken before redo, so the undo check compares against the unedited table.
  const std::string before = shownOf(t);
  edit.patch->redo(t);
  const std::string after = shownOf(t);
  edit.patch->undo(t);
  EXPECT_EQ(shownOf(t), before);
  // Redone a second time so the caller's table ends edited, which also shows that redo works after
  // an undo.
  edit.patch->redo(t);
  return after;
}

TEST(BlockEditsTest, PasteShapes) {
  // One paste scenario: the starting table, an optional selection (nullopt means no cell chosen),
  // the clipboard text, and what planPaste must report and produce.
  struct Case {
    const char* name;
    const char* start;
    std::optional<Selection> selection;
    std::string clipboard;
    EditOutcome outcome;
    const char* expected;  // the table after the paste
    CellBlock selected;    // the block selected after it
    bool growsRows;
    bool growsColumns;
  };
  // Header A|B and two rows. Rows count from 0 below the header, so at(1, 1) is the cell holding
  // 4.
  const char* start = "A|B/1|2/3|4";
  // A one-cell clipboard fills a whole selected range, and a block reaching past the table adds
  // rows and letter-named columns (C, D). Ragged lines are written as given, with missing fields
  // left empty. A table without rows takes a paste at 0,0 with no selection, while a table with
  // rows and no selection gives NoCellChosen. Texts equal to those already present give Unchanged.
  const Case cases[] = {
      {"single cell", start, at(1, 1), "x", EditOutcome::Done, "A|B/1|2/3|x", {1, 1, 1, 1}, false, false},
      {"block", start, at(0, 0), "x\ty\nz\tw\n", EditOutcome::Done, "A|B/x|y/z|w", {0, 0, 1, 1}, false, false},
      {"block at a range's corner", start, at(0, 1, 2, 1), "x\ny", EditOutcome::Done, "A|B/1|x/3|y", {0, 1, 1, 1},
       false, false},
      {"growing rows and columns", start, at(1, 1), "x\ty\tv\nz\tw\tu", EditOutcome::Done,
       "A|B|C|D/1|2||/3|x|y|v/|z|w|u", {1, 1, 2, 3}, true, true},
      {"growing rows only", start, at(1, 0), "x\ny", EditOutcome::Done, "A|B/1|2/x|4/y|", {1, 0, 2, 0}, true,
       false},
      {"ragged lines land whole", start, at(0, 0), "x\ny\tz", EditOutcome::Done, "A|B/x|/y|z", {0, 0, 1, 1}, false,
       false},
      {"CR LF and a last line end", start, at(1, 0), "x\ty\r\n", EditOutcome::Done, "A|B/1|2/x|y", {1, 0, 1, 1},
       false, false},
      {"quoted texts", start, at(0, 0), "\"a\tb\"\t\"say \"\"hi\"\"\"\n\"c\nd\"\t5", EditOutcome::Done,
       "A|B/a\tb|say \"hi\"/c\nd|5", {0, 0, 1, 1}, false, false},
      {"the empty text clears a cell", start, at(0, 1), "", EditOutcome::Done, "A|B/1|/3|4", {0, 1, 0, 1}, false,
       false},
      {"one cell fills a range", start, at(0, 0, 2, 2), "z\n", EditOutcome::Done, "A|B/z|z/z|z", {0, 0, 1, 1}, false,
       false},
      {"into the empty table", "", std::nullopt, "x\ty\nz", EditOutcome::Done, "A|B/x|y/z|", {0, 0, 1, 1}, true,
       true},
      {"into a table of columns without rows", "A|B", std::nullopt, "x", EditOutcome::Done, "A|B/x|", {0, 0, 0, 0},
       true, false},
      {"nowhere chosen", start, std::nullopt, "x", EditOutcome::NoCellChosen, start, {}, false, false},
      {"the same texts again", start, at(0, 0), "1\t2", EditOutcome::Unchanged, start, {0, 0, 0, 1}, false, false},
      {"non-ASCII", start, at(1, 0), "città\t中", EditOutcome::Done, "A|B/1|2/città|中", {1, 0, 1, 1}, false, false},
  };
  // Each case builds its own table, so one case's patch never reaches another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table::Table t = tableOf(c.start);
    edit::BlockEdit edit = edit::planPaste(t, c.clipboard, c.selection, kBudget);
    ASSERT_EQ(edit.outcome, c.outcome);
    // A patch exists exactly when the outcome is Done; Unchanged and NoCellChosen carry none.
    EXPECT_EQ(edit.patch != nullptr, c.outcome == EditOutcome::Done);
    // With no cell chosen, the selection after the edit is not checked, so that case's empty block
    // is never compared.
    if (c.outcome == EditOutcome::NoCellChosen) continue;
    EXPECT_EQ(edit.after.block, c.selected);
    // In every case here the current cell ends at the block's top-left corner; the fill test below
    // shows a case where it does not.
    EXPECT_EQ(edit.after.row, c.selected.top);
    EXPECT_EQ(edit.after.column, c.selected.left);
    EXPECT_EQ(edit.growsRows, c.growsRows);
    EXPECT_EQ(edit.growsColumns, c.growsColumns);
    // Only a Done edit is applied; an Unchanged case lists its start text as expected, and that is
    // never compared.
    if (edit.patch) {
      EXPECT_EQ(applied(t, edit), c.expected);
    }
  }
}

// A one-cell paste into a selected range keeps the whole selection, even when the current cell is
// its bottom-right corner.
TEST(BlockEditsTest, AFillKeepsTheCurrentCellWhereItWas) {
  table::Table t = tableOf("A|B/1|2/3|4");
  const Selection selection{1, 1, {0, 0, 1, 1}};  // made with Shift and the arrows upward
  edit::BlockEdit edit = edit::planPaste(t, "z", selection, kBudget);
  ASSERT_EQ(edit.outcome, EditOutcome::Done);
  // The selection comes back exactly as given, current cell included, unlike the corner rule in
  // the cases above.
  EXPECT_EQ(edit.after, selection);
  EXPECT_EQ(applied(t, edit), "A|B/z|z/z|z");
}

// The row and column limits make planPaste throw during planning, rather than cut the block short.
TEST(BlockEditsTest, APasteTooWideOrTooLongIsRefusedWhole) {
  table::Table t = tableOf("A|B/1|2");
  std::string wide = "x";
  // One field plus 16383 more makes 16384 columns. Pasted at column 1 they would end at index
  // 16384, a count of 16385, one past the limit.
  for (int c = 0; c < 16383; ++c) wide += "\tx";
  EXPECT_EQ(table_test::errorOf([&] { edit::planPaste(t, wide, at(0, 1), kBudget); }),
            "Too many columns (16385): a table holds at most 16384");
  // The throw comes before any patch exists, so the table is as it was.
  EXPECT_EQ(shownOf(t), "A|B/1|2");
  // The same text at column 0 ends at index 16383 and fits exactly.
  edit::BlockEdit fits = edit::planPaste(t, wide, at(0, 0), kBudget);
  ASSERT_EQ(fits.outcome, EditOutcome::Done);
  fits.patch->redo(t);
  EXPECT_EQ(t.columnCount(), 16384);
  // Added columns are named by letterName of their index.
  EXPECT_EQ(t.header(16383), table::letterName(16383));

  table::Table tall = tableOf("A/1");
  // Three lines pasted at row 2147483645 would end at index 2147483647, a count of 2147483648, one
  // more than the largest int.
  tall.setRowCount(2147483646);
  EXPECT_EQ(table_test::errorOf([&] { edit::planPaste(tall, "x\ny\nz", at(2147483645, 0), kBudget); }),
            "Too many rows (2147483648): a table holds at most 2147483647");
}

// A patch whose cost passes the byte budget gives TooBigToUndo for both paste and clear, while the
// same edit within budget is Done.
TEST(BlockEditsTest, AnEditBeyondTheBudgetIsRefused) {
  table::Table t = tableOf("A|B");
  t.setRowCount(10000);
  std::string block;
  // 10000 lines of two fields fill both columns of all 10000 rows, 20000 cells.
  for (int r = 0; r < 10000; ++r) block += std::to_string(r) + "\t45," + std::to_string(r) + "\n";
  // The texts and a small record per cell.
  edit::BlockEdit fits = edit::planPaste(t, block, at(0, 0), kBudget);
  ASSERT_EQ(fits.outcome, EditOutcome::Done);
  EXPECT_GE(fits.patch->bytes(), block.size());
  // The cost is at least the pasted texts, plus less than 64 bytes per cell.
  EXPECT_LT(fits.patch->bytes(), block.size() + 20000 * 64);
  // One byte below the real cost, so the refusal that follows is tested at the exact boundary.
  const std::size_t budget = fits.patch->bytes() - 1;
  EXPECT_EQ(edit::planPaste(t, block, at(0, 0), budget).outcome, EditOutcome::TooBigToUndo);
  // A single 1000-character text filling a 10000 by 2 range, 20000 cells, is refused under a
  // 1000-byte budget.
  EXPECT_EQ(edit::planPaste(t, std::string(1000, 'x'), at(0, 0, 10000, 2), 1000).outcome,
            EditOutcome::TooBigToUndo);
  // Applying the paste first gives the clear texts to record. It is refused under half the paste's
  // cost and is Done with the full budget.
  fits.patch->redo(t);
  EXPECT_EQ(edit::planClear(t, at(0, 0, 10000, 2), budget / 2).outcome, EditOutcome::TooBigToUndo);
  EXPECT_EQ(edit::planClear(t, at(0, 0, 10000, 2), kBudget).outcome, EditOutcome::Done);
}

// Clear writes the empty text over the block but records only cells that held text.
TEST(BlockEditsTest, ClearEmptiesTheBlockAndOnlyWhatHoldsText) {
  table::Table t = tableOf("A|B|C/1|2|3/4||6/7|8|9");
  edit::BlockEdit edit = edit::planClear(t, at(0, 1, 2, 2), kBudget);
  ASSERT_EQ(edit.outcome, EditOutcome::Done);
  // The block covers rows 0 and 1 of columns 1 and 2, holding 2, 3, an empty cell and 6, so three
  // cells are recorded.
  EXPECT_EQ(edit.patch->cellCount(), 3u);
  // Unlike a paste, a clear leaves the selection exactly as it was given.
  EXPECT_EQ(edit.after, at(0, 1, 2, 2));
  EXPECT_EQ(applied(t, edit), "A|B|C/1||/4||/7|8|9");
  // Empty cells again: nothing to record.
  EXPECT_EQ(edit::planClear(t, at(0, 1, 2, 1), kBudget).outcome, EditOutcome::Unchanged);
}

// copyText writes a block as TAB-separated lines, and pasting that text back into a table with no
// rows gives the same cells.
TEST(BlockEditsTest, CopyGivesWhatSpreadsheetsPaste) {
  // Row 0 holds 1, a text containing a TAB, and x. Row 1 holds a text starting with a quote, an
  // empty cell, and y.
  const table::Table t = tableOf("A|B|C/1|a\tb|x/\"q||y");
  struct Case {
    const char* name;
    CellBlock block;
    std::string text;
  };
  // A block of several cells ends every line, one cell alone is written with no line end, and one
  // empty cell gives the empty text.
  const Case cases[] = {
      {"a block, every line ended, texts quoted where needed", {0, 0, 1, 1}, "1\t\"a\tb\"\n\"\"\"q\"\t\n"},
      {"one cell alone, to paste into a text field", {0, 2, 0, 2}, "x"},
      {"one column", {0, 2, 1, 2}, "x\ny\n"},
      {"one empty cell", {1, 1, 1, 1}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(edit::copyText(t, c.block, 1000), c.text);
    // Pasted back, the same texts.
    table::Table copy = tableOf("A|B|C");
    // The fresh table has no rows, so no selection is needed and the paste starts at 0,0.
    edit::BlockEdit paste = edit::planPaste(copy, c.text, std::nullopt, kBudget);
    // Applied only when planPaste made a patch.
    if (paste.patch) paste.patch->redo(copy);
    for (int r = c.block.top; r <= c.block.bottom; ++r) {
      for (int col = c.block.left; col <= c.block.right; ++col) {
        // Pasted cells start at 0,0, so each source cell is compared at its offset from the
        // block's corner; cell takes the column first.
        EXPECT_EQ(copy.cell(col - c.block.left, r - c.block.top), t.cell(col, r));
      }
    }
  }
  // Longer than allowed: nothing, and found out at the first line too long.
  const std::string two = "1\t\"a\tb\"\tx\n\"\"\"q\"\t\ty\n";
  // The limit counts bytes of the written text, and exactly its size is enough.
  EXPECT_EQ(edit::copyText(t, {0, 0, 1, 2}, two.size()), two);
  // One byte short gives nullopt, not a shortened text.
  EXPECT_EQ(edit::copyText(t, {0, 0, 1, 2}, two.size() - 1), std::nullopt);
  // The first line alone is 10 bytes, so a limit of 9 is already passed there.
  EXPECT_EQ(edit::copyText(t, {0, 0, 1, 2}, 9), std::nullopt);
}

}  // namespace
