/*
 * Tests for table::Table, whose cells are addressed column first and row second. Reads anywhere
 * outside the table give the empty text, while writes, header access and row or column removal
 * outside it fail; the tests compare the text errorOf returns with a message naming the offending
 * index. Further tests change the row count, insert, remove and move rows and columns across the
 * table's 4096-row storage chunks, and check that memoryBytes grows with the text written and
 * falls when a column is removed.
 */
#include "table/table.h"

#include <gtest/gtest.h>

#include <string>

#include "support/error_of.h"
#include "text/error.h"

namespace {

using table_test::errorOf;

// Arguments are columns first, then rows; the table starts with empty headers and no cells
// written.
table::Table makeTable(int columns, int rows) {
  table::Table t;
  for (int c = 0; c < columns; ++c) t.appendColumn();
  t.setRowCount(rows);
  return t;
}

TEST(TableTest, CellsAreAddressedColumnFirstAndStartEmpty) {
  table::Table t = makeTable(2, 3);
  EXPECT_EQ(t.columnCount(), 2);
  EXPECT_EQ(t.rowCount(), 3);
  t.setCell(1, 2, "x");
  EXPECT_EQ(t.cell(1, 2), "x");
  EXPECT_EQ(t.cell(2, 1), "");
  EXPECT_EQ(t.cell(0, 0), "");
  EXPECT_EQ(t.header(0), "");
}

TEST(TableTest, ReadsOutsideTheTableGiveTheEmptyText) {
  table::Table t = makeTable(2, 2);
  t.setCell(0, 0, "a");
  // Covers each side of the table: negative indices, indices one past the last column or row, and
  // indices far beyond both.
  for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {-5, -5}, {1000, 1000}}) {
    EXPECT_EQ(t.cell(c, r), "") << c << "," << r;
  }
  table::Table empty;
  EXPECT_EQ(empty.cell(0, 0), "");
}

TEST(TableTest, WritesOutsideTheTableFailWithTheOffendingIndex) {
  table::Table t = makeTable(2, 3);
  EXPECT_EQ(errorOf([&] { t.setCell(2, 0, "x"); }), "Column index, 2, out of bounds");
  EXPECT_EQ(errorOf([&] { t.setCell(-1, 0, "x"); }), "Column index, -1, out of bounds");
  EXPECT_EQ(errorOf([&] { t.setCell(0, 3, "x"); }), "Row index, 3, out of bounds");
  EXPECT_EQ(errorOf([&] { t.setCell(0, -1, "x"); }), "Row index, -1, out of bounds");
  // The column is checked first.
  EXPECT_EQ(errorOf([&] { t.setCell(5, 9, "x"); }), "Column index, 5, out of bounds");
  EXPECT_EQ(errorOf([&] { t.header(2); }), "Column index, 2, out of bounds");
  EXPECT_EQ(errorOf([&] { t.setHeader(-1, "h"); }), "Column index, -1, out of bounds");
  // None of the failed writes above may leave anything behind in the table.
  EXPECT_EQ(t.cell(0, 0), "");
}

TEST(TableTest, HeadersMayBeEmptyOrRepeated) {
  table::Table t = makeTable(3, 0);
  t.setHeader(0, "Lat");
  t.setHeader(2, "Lat");
  EXPECT_EQ(t.header(0), "Lat");
  EXPECT_EQ(t.header(1), "");
  EXPECT_EQ(t.header(2), "Lat");
}

TEST(TableTest, SettingTheRowCountDiscardsCellsBeyondIt) {
  table::Table t = makeTable(2, 5);
  for (int r = 0; r < 5; ++r) t.setCell(1, r, "r" + std::to_string(r));
  // A negative count is ignored, so the row count stays at 5.
  t.setRowCount(-3);
  EXPECT_EQ(t.rowCount(), 5);
  // Shrinking to 2 and growing back to 5 drops rows 2 to 4, and the rows that come back are empty
  // rather than holding their old text.
  t.setRowCount(2);
  t.setRowCount(5);
  EXPECT_EQ(t.cell(1, 1), "r1");
  EXPECT_EQ(t.cell(1, 2), "");
  EXPECT_EQ(t.cell(1, 4), "");
  t.setRowCount(0);
  t.setRowCount(1);
  EXPECT_EQ(t.cell(1, 0), "");
}

TEST(TableTest, WritingTheEmptyTextClearsTheCell) {
  table::Table t = makeTable(1, 1);
  t.setCell(0, 0, "a");
  t.setCell(0, 0, "");
  EXPECT_EQ(t.cell(0, 0), "");
}

TEST(TableTest, ACellCanBeSetFromAnotherCellsView) {
  table::Table t = makeTable(2, 2);
  t.setCell(0, 0, "alpha");
  // The text passed in is a view into the table itself, and in the second call into the very cell
  // being overwritten; the old text must still arrive whole. The 200,000-character case repeats
  // this for a long text.
  t.setCell(1, 1, t.cell(0, 0));
  t.setCell(0, 0, t.cell(0, 0));
  EXPECT_EQ(t.cell(1, 1), "alpha");
  EXPECT_EQ(t.cell(0, 0), "alpha");
  std::string big(200'000, 'z');
  t.setCell(0, 1, big);
  t.setCell(0, 1, t.cell(0, 1));
  EXPECT_EQ(t.cell(0, 1), big);
}

TEST(TableTest, RemovingAllColumnsKeepsTheRowCount) {
  table::Table t = makeTable(3, 4);
  t.setCell(2, 3, "x");
  t.removeAllColumns();
  EXPECT_EQ(t.columnCount(), 0);
  EXPECT_EQ(t.rowCount(), 4);
  t.appendColumn();
  t.appendColumn();
  t.appendColumn();
  EXPECT_EQ(t.cell(2, 3), "");
}

TEST(TableTest, AMovedColumnTakesItsHeaderAndCells) {
  table::Table t = makeTable(4, 1);
  for (int c = 0; c < 4; ++c) {
    t.setHeader(c, std::string(1, static_cast<char>('A' + c)));
    t.setCell(c, 0, std::to_string(c));
  }
  t.moveColumn(0, 2);  // A B C D -> B C A D
  EXPECT_EQ(t.header(0) + t.header(1) + t.header(2) + t.header(3), "BCAD");
  EXPECT_EQ(t.cell(2, 0), "0");
  t.moveColumn(3, 0);  // B C A D -> D B C A
  EXPECT_EQ(t.header(0) + t.header(1) + t.header(2) + t.header(3), "DBCA");
  EXPECT_EQ(t.cell(0, 0), "3");
}

TEST(TableTest, RemovingARowMovesLaterRowsUp) {
  table::Table t = makeTable(2, 4);
  for (int r = 0; r < 4; ++r) {
    t.setCell(0, r, "a" + std::to_string(r));
    if (r != 2) t.setCell(1, r, "b" + std::to_string(r));
  }
  // Rows 2 and 3 move up to 1 and 2. Column 1 was never written at row 2, so the new row 1 reads
  // empty there.
  t.removeRow(1);
  ASSERT_EQ(t.rowCount(), 3);
  EXPECT_EQ(t.cell(0, 0), "a0");
  EXPECT_EQ(t.cell(0, 1), "a2");
  EXPECT_EQ(t.cell(1, 1), "");
  EXPECT_EQ(t.cell(0, 2), "a3");
  EXPECT_EQ(t.cell(1, 2), "b3");
  t.setRowCount(4);
  EXPECT_EQ(t.cell(0, 3), "");
  EXPECT_EQ(errorOf([&] { t.removeRow(-1); }), "Row index, -1, out of bounds");
}

TEST(TableTest, RowsAcrossStorageChunksSurviveRemovalAndTruncation) {
  const int rows = 10'000;
  table::Table t = makeTable(1, rows);
  for (int r = 0; r < rows; r += 3) t.setCell(0, r, std::to_string(r));
  // Every third row holds its own number, and each later row moves up by one: row 3 becomes row 2
  // and row 4998 becomes row 4997. Row 9999 ends at 9998, and the freed last row is empty.
  t.removeRow(0);
  EXPECT_EQ(t.cell(0, 2), "3");
  EXPECT_EQ(t.cell(0, 4997), "4998");
  EXPECT_EQ(t.cell(0, rows - 2), "9999");
  EXPECT_EQ(t.cell(0, rows - 1), "");
  // Truncating to 5000 keeps rows 0 to 4999, so row 4997 survives while row 5000 comes back empty.
  t.setRowCount(5000);
  t.setRowCount(rows);
  EXPECT_EQ(t.cell(0, 4997), "4998");
  EXPECT_EQ(t.cell(0, 5000), "");
}

TEST(TableTest, AHugeRowCountCostsNothingUntilWritten) {
  table::Table t = makeTable(50, 0);
  t.setRowCount(100'000'000);
  EXPECT_EQ(t.cell(49, 99'999'999), "");
  t.setCell(49, 99'999'999, "last");
  EXPECT_EQ(t.cell(49, 99'999'999), "last");
  // 2,000,000,000 still fits in an int, so the last row index, 1,999,999,999, can be written and
  // read back.
  t.setRowCount(2'000'000'000);
  t.setCell(0, 1'999'999'999, "far");
  EXPECT_EQ(t.cell(0, 1'999'999'999), "far");
}

TEST(TableTest, ManyOverwritesKeepEveryCellRight) {
  // Enough rewrites to make the arena compact itself several times.
  table::Table t = makeTable(2, 1000);
  std::string filler(1000, 'f');
  for (int round = 0; round < 200; ++round) {
    // Even rounds write column 0 and odd rounds write column 1, so the last round for column 0 is
    // 198 and the last for column 1 is 199, as checked below.
    for (int r = 0; r < 1000; ++r) t.setCell(round % 2, r, filler + std::to_string(round * 1000 + r));
  }
  for (int r = 0; r < 1000; ++r) {
    EXPECT_EQ(t.cell(0, r), filler + std::to_string(198 * 1000 + r));
    EXPECT_EQ(t.cell(1, r), filler + std::to_string(199 * 1000 + r));
  }
}

TEST(TableTest, WideTablesOfFewRowsKeepEveryCell) {
  // Storage grows with the rows written, not in whole blocks per column.
  table::Table t = makeTable(20'000, 2);
  for (int c = 0; c < 20'000; ++c) t.setCell(c, 1, std::to_string(c));
  EXPECT_EQ(t.cell(19'999, 1), "19999");
  // Row 1 moves up to row 0 in every one of the 20,000 columns.
  t.removeRow(0);
  EXPECT_EQ(t.cell(12'345, 0), "12345");
  t.setRowCount(0);
  t.setRowCount(2);
  EXPECT_EQ(t.cell(12'345, 0), "");
}

TEST(TableTest, AnInsertedRowUndoesARemovedOneAcrossChunks) {
  // Rows on both sides of the 4096-row storage chunks, one column written
  // only up to a point and one not at all.
  const int rows = 9'000;
  table::Table t = makeTable(3, rows);
  for (int r = 0; r < rows; r += 7) t.setCell(0, r, "a" + std::to_string(r));
  for (int r = 0; r < 5000; r += 5) t.setCell(1, r, "b" + std::to_string(r));
  // The rows sit on both sides of the 4096-row chunk edge and of row 5000, where column 1's writes
  // stop. Removing a row and inserting one at the same index leaves an empty row there; writing
  // back the two saved texts must restore the whole table exactly.
  for (int row : {0, 4095, 4096, 4999, 5000, rows - 1}) {
    SCOPED_TRACE(row);
    std::string a(t.cell(0, row));
    std::string b(t.cell(1, row));
    t.removeRow(row);
    t.insertRow(row);
    ASSERT_EQ(t.rowCount(), rows);
    EXPECT_EQ(t.cell(0, row), "");
    t.setCell(0, row, a);
    t.setCell(1, row, b);
    for (int r = 0; r < rows; ++r) {
      ASSERT_EQ(t.cell(0, r), r % 7 == 0 ? "a" + std::to_string(r) : "") << r;
      ASSERT_EQ(t.cell(1, r), r < 5000 && r % 5 == 0 ? "b" + std::to_string(r) : "") << r;
      ASSERT_EQ(t.cell(2, r), "") << r;
    }
  }
  // An index equal to the row count is accepted and appends a row at the end.
  t.insertRow(rows);
  EXPECT_EQ(t.rowCount(), rows + 1);
  EXPECT_EQ(t.cell(0, rows - 7 + 1), "");
  // The row count is now 9001, so 9002 lies beyond it; the two failed inserts below leave the row
  // count unchanged.
  EXPECT_EQ(errorOf([&] { t.insertRow(rows + 2); }), "Row index, 9002, out of bounds");
  EXPECT_EQ(errorOf([&] { t.insertRow(-1); }), "Row index, -1, out of bounds");
  EXPECT_EQ(t.rowCount(), rows + 1);
}

TEST(TableTest, ARemovedColumnTakesItsHeaderAndCellsAndFreesThem) {
  table::Table t = makeTable(3, 2);
  for (int c = 0; c < 3; ++c) {
    t.setHeader(c, std::string(1, static_cast<char>('A' + c)));
    t.setCell(c, 1, "v" + std::to_string(c));
  }
  t.removeColumn(1);
  ASSERT_EQ(t.columnCount(), 2);
  EXPECT_EQ(t.header(0) + t.header(1), "AC");
  EXPECT_EQ(t.cell(1, 1), "v2");
  EXPECT_EQ(errorOf([&] { t.removeColumn(2); }), "Column index, 2, out of bounds");

  // A long text of a removed column is freed at once.
  t.setCell(0, 0, std::string(1'000'000, 'x'));
  // The cell now holds a 1,000,000-character text, so removing its column must lower memoryBytes
  // by more than 900,000.
  std::size_t withText = t.memoryBytes();
  t.removeColumn(0);
  EXPECT_LT(t.memoryBytes() + 900'000, withText);
  EXPECT_EQ(t.header(0), "C");
}

TEST(TableTest, MemoryBytesFollowsTheTextsHeld) {
  table::Table t = makeTable(2, 100'000);
  std::size_t empty = t.memoryBytes();
  // Although the table has 100,000 rows, it must report under 4096 bytes while no cell is written.
  EXPECT_LT(empty, std::size_t{4096});
  // Each of the 100,000 texts is 9 characters long, which gives the 900 KB of text counted below.
  for (int r = 0; r < 100'000; ++r) t.setCell(0, r, "45,123456");
  std::size_t filled = t.memoryBytes();
  // 900 KB of text and 800 KB of references at the least.
  EXPECT_GE(filled, empty + 1'700'000);
  EXPECT_LE(filled, empty + 4'000'000);
  t.setCell(1, 5, std::string(200'000, 'x'));
  EXPECT_GE(t.memoryBytes(), filled + 200'000);
}

}  // namespace
