/*
 * Tests the TableChange kinds: CellPatch, which records cell writes and growth against the table
 * it was made from, plus RowRemoval, ColumnMove and TableSwap. Each change is built from an
 * untouched table, then redone and undone twice, and the table must match the expected text each
 * time. Further tests check that a CellPatch records only cells whose text actually changes, and
 * that bytes() grows with the recorded texts.
 */
#include "edit/table_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "edit/shown_table.h"
#include "table/table.h"

namespace {

using edit_test::shownOf;
using edit_test::tableOf;

// Each change is made from the table as the command found it: redo makes
// the command's table, undo gives back the first, and again.
TEST(TableChangeTest, UndoAndRedoLandOnBothTables) {
  struct Case {
    const char* name;
    const char* before;
    // Builds the change from the untouched table. write receives the table so it can compare with
    // a cell's current text, and the table changes only on redo.
    std::function<std::unique_ptr<edit::TableChange>(const table::Table&)> make;
    const char* after;
  };
  const Case cases[] = {
      {"one cell", "A|B/1|2/3|4",
       [](const table::Table& t) {
         auto patch = std::make_unique<edit::CellPatch>(t);
         // write takes the column, then the row: column 1 of row 0 is the cell holding 2.
         patch->write(t, 1, 0, "nuovo");
         return patch;
       },
       "A|B/1|nuovo/3|4"},
      {"cells cleared", "A|B/1|2/3|4",
       [](const table::Table& t) {
         auto patch = std::make_unique<edit::CellPatch>(t);
         patch->write(t, 0, 0, "");
         patch->write(t, 1, 1, "");
         return patch;
       },
       "A|B/|2/3|"},
      {"grown by rows and named columns", "A/1",
       [](const table::Table& t) {
         auto patch = std::make_unique<edit::CellPatch>(t);
         // The first argument is the row count the table ends with, here 3 from 1. The list names
         // the added columns, so later writes can reach row 2 and column 2.
         patch->grow(3, {"B", "C"});
         patch->write(t, 2, 2, "z");
         // Writes need not come in order; y lands at column 0 of row 1.
         patch->write(t, 0, 1, "y");
         return patch;
       },
       "A|B|C/1||/y||/||z"},
      {"a text held before it is named", "A|B/1|2",
       [](const table::Table& t) {
         auto patch = std::make_unique<edit::CellPatch>(t);
         // newTexts is the patch's buffer of new texts. writeHeld names a slice of it by start and
         // length, here start 1 and length 2, giving "yz", and returns whether a change was
         // recorded.
         patch->newTexts() = "xyz2";
         EXPECT_TRUE(patch->writeHeld(t, 0, 0, 1, 2));
         EXPECT_FALSE(patch->writeHeld(t, 1, 0, 3, 1));  // "2" already
         return patch;
       },
       "A|B/yz|2"},
      {"a row removed", "A|B/1|2/3|4/5|6",
       [](const table::Table& t) { return std::make_unique<edit::RowRemoval>(t, 1); }, "A|B/1|2/5|6"},
      {"the last row removed", "A|B/1|2",
       [](const table::Table& t) { return std::make_unique<edit::RowRemoval>(t, 0); }, "A|B"},
      {"a column moved", "A|B|C/1|2|3",
       [](const table::Table&) { return std::make_unique<edit::ColumnMove>(0, 2); }, "B|C|A/2|3|1"},
      {"the table replaced", "A|B/1|2",
       [](const table::Table&) { return std::make_unique<edit::TableSwap>(tableOf("X/9/8")); }, "X/9/8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table::Table t = tableOf(c.before);
    std::unique_ptr<edit::TableChange> change = c.make(t);
    // Every change here reports a nonzero cost, even a column move that stores no text.
    EXPECT_GT(change->bytes(), 0u);
    // Two rounds show that a change redone after an undo still lands on both tables.
    for (int round = 0; round < 2; ++round) {
      change->redo(t);
      EXPECT_EQ(shownOf(t), c.after);
      change->undo(t);
      EXPECT_EQ(shownOf(t), c.before);
    }
  }
}

TEST(TableChangeTest, APatchLeavesOutTheCellsItDoesNotChange) {
  table::Table t = tableOf("A|B/1|2");
  // This patch writes the texts the cells already hold.
  edit::CellPatch same(t);
  same.write(t, 0, 0, "1");
  same.write(t, 1, 0, "2");
  EXPECT_TRUE(same.empty());
  EXPECT_EQ(same.cellCount(), 0u);
  // Outside the old shape the cells were empty: writing nothing there is no change either.
  same.grow(2, {});
  same.write(t, 0, 1, "");
  EXPECT_EQ(same.cellCount(), 0u);
  EXPECT_FALSE(same.empty());  // the table still grows by a row

  edit::CellPatch one(t);
  one.write(t, 1, 0, "3");
  one.write(t, 0, 0, "1");
  // Only the write to column 1 changes a text, so one of the two writes is recorded.
  EXPECT_EQ(one.cellCount(), 1u);
}

TEST(TableChangeTest, APatchCostsItsTextsAndASmallRecordPerCell) {
  table::Table t = tableOf("A");
  // 10000 rows of 20-byte texts, 200000 bytes of text in all.
  t.setRowCount(10000);
  edit::CellPatch patch(t);
  const std::string text(20, 'x');
  for (int r = 0; r < 10000; ++r) patch.write(t, 0, r, text);
  EXPECT_GE(patch.bytes(), 10000u * text.size());
  // Less than 64 bytes of overhead per recorded cell.
  EXPECT_LT(patch.bytes(), 10000u * (text.size() + 64));
  // A replaced table costs what it holds.
  table::Table big = tableOf("A");
  big.setRowCount(1000);
  for (int r = 0; r < 1000; ++r) big.setCell(0, r, text);
  // The swap holds the replacement table, so its cost counts its 1000 texts of 20 bytes.
  EXPECT_GE(edit::TableSwap(std::move(big)).bytes(), 1000u * text.size());
}

}  // namespace
