#include "table/row_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "table/table.h"
#include "text/text_file.h"

namespace {

using Lines = std::vector<std::int64_t>;

// Every row's line number, loading `batch` rows at a time as a run does
// (with one row more, the next batch starting on it).
Lines linesOf(table::RowSource& rows, int batch) {
  Lines lines;
  for (int first = 0;;) {
    const int loaded = rows.load(first, batch + 1);
    const int count = std::min(loaded, batch);
    for (int r = first; r < first + count; ++r) lines.push_back(rows.lineNumber(r));
    if (loaded <= batch) break;
    first += count;
  }
  return lines;
}

// Reports name rows by the line an editor shows for them: blank lines and
// every kind of line end count, the header being line 1.
TEST(RowSourceTest, AFileRowKnowsItsLine) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"one row a line", "N\tLat\r\n1\t45\r\n2\t46\r\n", {2, 3}},
      {"blank lines inside are rows of their own", "N\tLat\r\n1\t45\r\n\r\n \t \r\n2\t46\r\n", {2, 3, 4, 5}},
      {"blank lines at the end are no rows", "N\tLat\n1\t45\n\n\n", {2}},
      {"a blank line right after the header", "N\tLat\r\r2\t46\r", {2, 3}},
      {"LF, CR LF and CR mixed", "N\tLat\n1\t45\r\n2\t46\r3\t47", {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int batch : {1, 2, 4096}) {
      table::FileRows rows(text::InMemory{c.bytes});
      EXPECT_EQ(linesOf(rows, batch), c.lines) << batch << " a batch";
      rows.rewind();
      EXPECT_EQ(linesOf(rows, batch), c.lines) << batch << " a batch, after a rewind";
    }
  }
}

TEST(RowSourceTest, RowsPassedOverStillCountTheirLines) {
  table::FileRows rows(text::InMemory{"A\r\n1\r\n\r\n3\r\n4\r\n"});
  ASSERT_EQ(rows.load(2, 2), 2);  // rows 0 and 1 read and forgotten
  EXPECT_EQ(rows.lineNumber(2), 4);
  EXPECT_EQ(rows.lineNumber(3), 5);
  EXPECT_EQ(rows.lineNumber(0), 0) << "no longer held";
}

TEST(RowSourceTest, ATableRowIsNumberedAsTheGridShowsIt) {
  table::Table t;
  t.appendColumn();
  t.setRowCount(3);
  table::TableRows rows(t);
  EXPECT_EQ(linesOf(rows, 2), (Lines{1, 2, 3}));
}

}  // namespace
