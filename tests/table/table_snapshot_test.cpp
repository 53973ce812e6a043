#include "table/table_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "table/table.h"

namespace {

table::Table numbered(int rows, int columns) {
  table::Table t;
  for (int c = 0; c < columns; ++c) {
    t.appendColumn();
    t.setHeader(c, "H" + std::to_string(c));
  }
  t.setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if ((r + c) % 5 != 0) t.setCell(c, r, std::to_string(c) + ":" + std::to_string(r));
    }
  }
  return t;
}

void expectSameCells(const table::TableSnapshot& copy, const table::Table& t, int column) {
  for (int r = 0; r < t.rowCount(); ++r) {
    ASSERT_EQ(copy.cell(column, r), t.cell(column, r)) << "row " << r;
  }
}

// Rows across the edges of the pieces the copy is held in.
TEST(TableSnapshotTest, HoldsTheColumnsItWasAskedForAndNoOthers) {
  const table::Table t = numbered(9000, 4);
  const int columns[] = {1, 3, 7, -1};
  const table::TableSnapshot copy(t, columns);
  EXPECT_EQ(copy.columnCount(), 4);
  EXPECT_EQ(copy.rowCount(), 9000);
  EXPECT_EQ(copy.header(2), "H2");
  EXPECT_TRUE(copy.holds(1));
  EXPECT_FALSE(copy.holds(0));
  expectSameCells(copy, t, 1);
  expectSameCells(copy, t, 3);
  EXPECT_EQ(copy.cell(0, 1), "");
  EXPECT_EQ(copy.cell(1, 9000), "");
  EXPECT_EQ(copy.cell(1, -1), "");
}

TEST(TableSnapshotTest, StaysAsItWasWhileTheTableChanges) {
  table::Table t = numbered(5000, 2);
  const int columns[] = {0, 1};
  const table::TableSnapshot copy(t, columns);
  t.setCell(1, 4500, "changed");
  t.removeRow(0);
  EXPECT_EQ(copy.cell(1, 4500), "1:4500");
  EXPECT_EQ(copy.cell(1, 1), "1:1");
}

// The rows asked for are read again and nothing else is: rows elsewhere
// are shared with the older copy, which stays as it was.
TEST(TableSnapshotTest, WithRowsReadsOnlyTheRowsAskedFor) {
  table::Table t = numbered(10000, 2);
  const int columns[] = {1};
  const table::TableSnapshot old(t, columns);
  t.setCell(1, 4096, "new");
  t.setCell(1, 4095, "new too");
  const table::TableSnapshot next = old.withRows(t, 4096, 4096);
  EXPECT_EQ(next.cell(1, 4096), "new");
  EXPECT_EQ(next.cell(1, 4095), "1:4095");
  EXPECT_EQ(old.cell(1, 4096), "1:4096");
  EXPECT_EQ(old.withRows(t, 0, 9999).cell(1, 4095), "new too");
}

TEST(TableSnapshotTest, WithColumnsKeepsWhatItHoldsAndCopiesTheRest) {
  table::Table t = numbered(100, 3);
  const int first[] = {0};
  const table::TableSnapshot old(t, first);
  t.setCell(2, 5, "two");
  const int both[] = {0, 2};
  const table::TableSnapshot next = old.withColumns(t, both);
  EXPECT_TRUE(next.holds(0));
  EXPECT_TRUE(next.holds(2));
  EXPECT_FALSE(next.holds(1));
  EXPECT_EQ(next.cell(2, 5), "two");
  expectSameCells(next, t, 0);
}

// Made to be read on another thread while the table is edited: the
// sanitizer build checks that the two never touch the same memory.
TEST(TableSnapshotTest, ReadsOnAnotherThreadWhileTheTableChanges) {
  table::Table t = numbered(20000, 2);
  const int columns[] = {0, 1};
  const table::TableSnapshot copy(t, columns);
  std::size_t bytes = 0;
  std::thread reader([&] {
    for (int r = 0; r < copy.rowCount(); ++r) bytes += copy.cell(1, r).size();
  });
  for (int r = 0; r < 20000; r += 7) t.setCell(1, r, std::string(40, 'x'));
  reader.join();
  EXPECT_GT(bytes, 0u);
}

}  // namespace
