/*
 * Tests the table commands on whole tables. Each test builds a table whose cells name their own
 * column and row, runs one command with a Counters pair of row and column texts, then compares
 * headers, rows and counter texts. The counters are texts, not numbers, so the tests pin down how
 * a command converts them, how it writes them back and what it leaves behind when a conversion
 * fails. errorOf turns an error into its message text, so a test can check both the message and
 * the state the table kept.
 */
#include "table/commands.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/error_of.h"
#include "table/table.h"
#include "text/error.h"

namespace {

using table::Counters;
using table::Table;

using table_test::errorOf;

// Each cell holds "<column letter><row>", so every move shows.
Table filledTable(int columns, int rows) {
  // pulisciTabella takes rows before columns, while setHeader and setCell take the column first.
  // So filledTable(3, 4) asks for 4 rows of 3 columns.
  Table t;
  table::pulisciTabella(t, rows, columns);
  for (int c = 0; c < columns; ++c) {
    t.setHeader(c, "H" + std::to_string(c));
    // Column 1, row 2 holds "B2", so a row that moved or went missing shows up in rowsOf.
    for (int r = 0; r < rows; ++r) t.setCell(c, r, table::letterName(c) + std::to_string(r));
  }
  return t;
}

// The rows as texts, cells joined by "|".
std::vector<std::string> rowsOf(const Table& t) {
  std::vector<std::string> rows;
  for (int r = 0; r < t.rowCount(); ++r) {
    std::string row;
    // There is no separator before the first cell: two columns give "A0|B0", and a table with no
    // columns gives one empty text for each row.
    for (int c = 0; c < t.columnCount(); ++c) row += (c ? "|" : "") + std::string(t.cell(c, r));
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> headersOf(const Table& t) {
  std::vector<std::string> headers;
  for (int c = 0; c < t.columnCount(); ++c) headers.push_back(t.header(c));
  return headers;
}

TEST(LetterNameTest, OneThenTwoLettersThenOnPastZ) {
  // The expected names follow one rule. Below 26 the name is one letter, 'A' plus the index. From
  // 26 on, the first character is 'A' plus index/26 − 1 and the second is 'A' plus index%26. So 52
  // gives 2−1 = 1, 'B', then 0, 'A': "BA". And 702 gives 27−1 = 26, one past 'Z', which is '['.
  const std::pair<int, std::string> cases[] = {
      {0, "A"},    {25, "Z"},   {26, "AA"},  {27, "AB"},  {51, "AZ"},  {52, "BA"},
      {77, "BZ"},  {78, "CA"},  {701, "ZZ"}, {702, "[A"}, {727, "[Z"}, {728, "\\A"},
      // Code 128 and on are written as the characters of those codes.
      {26 * 64, "\xC2\x80" "A"}, {26 * 64 + 25, "\xC2\x80" "Z"},
      {-1, ""},
  };
  for (const auto& [index, name] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(table::letterName(index), name);
  }
  // No character to run on to: never a broken text.
  EXPECT_EQ(table::letterName(std::numeric_limits<int>::max()), "\xEF\xBF\xBD" "X");
}

TEST(PulisciTabellaTest, EmptiesTheTableAndSizesIt) {
  Table t = filledTable(3, 4);
  // Two rows of five columns: every header and cell is emptied, so each row is four separators.
  table::pulisciTabella(t, 2, 5);
  EXPECT_EQ(t.rowCount(), 2);
  EXPECT_EQ(headersOf(t), std::vector<std::string>(5, ""));
  EXPECT_EQ(rowsOf(t), std::vector<std::string>(2, "||||"));

  Table same = filledTable(2, 3);
  // Asking for the size the table already has still clears its cells.
  table::pulisciTabella(same, 3, 2);
  EXPECT_EQ(rowsOf(same), std::vector<std::string>(3, "|"));

  // A negative row count leaves the row count as it was, while a column count of zero is taken.
  table::pulisciTabella(same, -4, 0);
  EXPECT_EQ(same.rowCount(), 3);
  EXPECT_EQ(same.columnCount(), 0);
}

TEST(NewTableTest, NamesTheColumnsAndLeavesTheCountersAsTyped) {
  Table t = filledTable(2, 2);
  // Counters hold the row text first, then the column text.
  Counters counters{"3", "28"};
  table::newTable(t, counters);
  EXPECT_EQ(t.rowCount(), 3);
  ASSERT_EQ(t.columnCount(), 28);
  EXPECT_EQ(t.header(0), "A");
  EXPECT_EQ(t.header(25), "Z");
  EXPECT_EQ(t.header(26), "AA");
  EXPECT_EQ(t.header(27), "AB");
  // 28 empty cells joined give 27 separators.
  EXPECT_EQ(rowsOf(t), std::vector<std::string>(3, std::string(27, '|')));
  // newTable reads the counters but writes nothing back into them.
  EXPECT_EQ(counters.rows, "3");
  EXPECT_EQ(counters.columns, "28");
}

TEST(NewTableTest, CountersBelowZero) {
  struct Case {
    const char* name;
    Counters counters;
    int rows;
    int columns;
  };
  // Each case starts from a filled 3×4 table. "-2" keeps its 4 rows, a negative column count gives
  // no columns, a leading blank is accepted, and both $ and 0x mark hexadecimal, so "$A" is 10.
  const Case cases[] = {
      {"negative rows keep the row count", {"-2", "2"}, 4, 2},
      {"no columns", {"5", "0"}, 5, 0},
      {"negative columns", {"5", "-1"}, 5, 0},
      {"leading blank", {" 7", "1"}, 7, 1},
      {"hexadecimal", {"$A", "0x3"}, 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = filledTable(3, 4);
    table::newTable(t, c.counters);
    EXPECT_EQ(t.rowCount(), c.rows);
    EXPECT_EQ(t.columnCount(), c.columns);
    for (int col = 0; col < t.columnCount(); ++col) EXPECT_EQ(t.header(col), table::letterName(col));
    // An empty first cell shows that the old contents are not carried over.
    EXPECT_EQ(t.cell(0, 0), "");
  }
}

TEST(NewTableTest, ACounterThatDoesNotConvertChangesNothing) {
  struct Case {
    Counters counters;
    std::string error;
  };
  // A counter that fails to convert, or a column count over the 16384 limit, must leave the table
  // as it was: the error is raised before anything is cleared.
  const Case cases[] = {
      {{"7 ", "2"}, "'7 ' is not a valid integer value"},
      {{"7.0", "2"}, "'7.0' is not a valid integer value"},
      {{"", "2"}, "'' is not a valid integer value"},
      {{"2", "abc"}, "'abc' is not a valid integer value"},
      {{"99999999999", "2"}, "'99999999999' is not a valid integer value"},
      {{"2", "2000000000"}, "Too many columns (2000000000): a table holds at most 16384"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Table t = filledTable(3, 4);
    EXPECT_EQ(errorOf([&] { table::newTable(t, c.counters); }), c.error);
    EXPECT_EQ(headersOf(t), (std::vector<std::string>{"H0", "H1", "H2"}));
    // The rows are compared with those of a fresh filled table, so every cell is checked.
    EXPECT_EQ(rowsOf(t), rowsOf(filledTable(3, 4)));
  }
}

// Cells never written cost nothing, so a huge row count is only a number.
TEST(NewTableTest, TwoBillionRowsWorkLazily) {
  Table t;
  Counters counters{"2000000000", "100"};
  table::newTable(t, counters);
  EXPECT_EQ(t.rowCount(), 2'000'000'000);
  ASSERT_EQ(t.columnCount(), 100);
  // Index 99 gives 99/26 − 1 = 2, 'C', then 99%26 = 21, 'V'.
  EXPECT_EQ(t.header(99), "CV");
  t.setCell(99, 1'999'999'999, "last");
  EXPECT_EQ(t.cell(99, 1'999'999'999), "last");

  // addRow counts the text "2000000000" up to "2000000001", which still fits an int.
  table::addRow(t, counters);
  EXPECT_EQ(t.rowCount(), 2'000'000'001);
  table::deleteRow(t, counters, 5);
  EXPECT_EQ(t.rowCount(), 2'000'000'000);
  // Deleting row 5 shifts every later row up by one, so the last cell moves from row 1999999999 to
  // 1999999998.
  EXPECT_EQ(t.cell(99, 1'999'999'998), "last");
  // A selection equal to the row count removes the last row.
  table::deleteRow(t, counters, 2'000'000'000);
  EXPECT_EQ(t.rowCount(), 1'999'999'999);
  EXPECT_EQ(counters.rows, "1999999999");
}

TEST(AddRowTest, AddsAnEmptyRowAndCountsUpFromTheCounterText) {
  struct Case {
    std::string counter;
    std::string after;
  };
  // The new counter is the converted text plus one, written in decimal: "$FF" is 255 and becomes
  // "256", and "$FFFFFFFF" is −1 and becomes "0".
  const Case cases[] = {
      {"1", "2"}, {"-5", "-4"}, {"$FF", "256"}, {" +7", "8"}, {"-1", "0"},
      {"$FFFFFFFF", "0"},
      // Written as the true next number, which the next conversion refuses.
      {"2147483647", "2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    Table t = filledTable(2, 4);
    // The column text "x" cannot convert; addRow does not fail on it and leaves it as it was.
    Counters counters{c.counter, "x"};
    table::addRow(t, counters);
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.cell(0, 3), "A3");
    // The new row comes last and is empty, while the old last row keeps "A3".
    EXPECT_EQ(rowsOf(t).back(), "|");
    EXPECT_EQ(counters.rows, c.after);
    EXPECT_EQ(counters.columns, "x");
  }
}

TEST(AddRowTest, ACounterThatDoesNotConvertKeepsItsTextAfterTheRowIsAdded) {
  Table t = filledTable(2, 4);
  Counters counters{"abc", "1"};
  // The row is added before the counter is converted. So the table grows even though the command
  // reports an error, and the counter keeps its text.
  EXPECT_EQ(errorOf([&] { table::addRow(t, counters); }), "'abc' is not a valid integer value");
  EXPECT_EQ(t.rowCount(), 5);
  EXPECT_EQ(counters.rows, "abc");

  counters.rows = "2147483648";
  // "2147483648" is the text addRow itself writes after "2147483647", so the next addRow refuses
  // it.
  EXPECT_EQ(errorOf([&] { table::addRow(t, counters); }), "'2147483648' is not a valid integer value");
  EXPECT_EQ(t.rowCount(), 6);
}

TEST(AddRowTest, ATableAtTheLargestRowCountIsRefusedUnchanged) {
  Table t = filledTable(1, 0);
  // Here the limit check comes first: nothing changes, the counter included, and the message names
  // the count one past the largest int.
  t.setRowCount(std::numeric_limits<int>::max());
  Counters counters{"1", "1"};
  EXPECT_EQ(errorOf([&] { table::addRow(t, counters); }),
            "Too many rows (2147483648): a table holds at most 2147483647");
  EXPECT_EQ(t.rowCount(), std::numeric_limits<int>::max());
  EXPECT_EQ(counters.rows, "1");
}

TEST(AddColumnTest, NamesTheNewColumnFromItsIndexAndWritesTheCount) {
  struct Case {
    int columns;
    std::string name;
  };
  const Case cases[] = {{0, "A"}, {3, "D"}, {26, "AA"}, {701, "ZZ"}, {702, "[A"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    Table t = filledTable(c.columns, 2);
    Counters counters{"9", "whatever"};
    // The new header is letterName of the old column count. The column counter is rewritten from
    // the real count whatever its old text was, and the row counter is left alone.
    table::addColumn(t, counters);
    ASSERT_EQ(t.columnCount(), c.columns + 1);
    EXPECT_EQ(t.header(c.columns), c.name);
    EXPECT_EQ(t.cell(c.columns, 1), "");
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(counters.columns, std::to_string(c.columns + 1));
    EXPECT_EQ(counters.rows, "9");
  }
}

TEST(AddColumnTest, ANameMayRepeatAnExistingHeader) {
  Table t = filledTable(3, 1);
  t.setHeader(0, "D");
  Counters counters;
  // Existing headers are not checked: the fourth column is named "D" even though the first already
  // is.
  table::addColumn(t, counters);
  EXPECT_EQ(headersOf(t), (std::vector<std::string>{"D", "H1", "H2", "D"}));
}

TEST(AddColumnTest, RefusedAtTheColumnLimit) {
  Table t;
  table::pulisciTabella(t, 1, table::kMaxColumns);
  Counters counters;
  EXPECT_EQ(errorOf([&] { table::addColumn(t, counters); }),
            "Too many columns (16385): a table holds at most 16384");
  EXPECT_EQ(t.columnCount(), table::kMaxColumns);
  // The column is refused before any change, so the counter keeps its default text.
  EXPECT_EQ(counters.columns, "1");
}

TEST(DeleteRowTest, EveryCase) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    int selected;
    std::vector<std::string> after;
    std::string error;
    std::string counter;  // the row counter after, from "5"
  };
  // The row counter drops by one whenever no error is raised, even when there was no row to
  // delete. A selection at or past the end deletes the last row. A selection of −1 or below is an
  // error only when the table has columns; with none, −1 removes the last row too.
  const Case cases[] = {
      {"first row", 2, 3, 0, {"A1|B1", "A2|B2"}, "", "4"},
      {"middle row", 2, 3, 1, {"A0|B0", "A2|B2"}, "", "4"},
      {"last row", 2, 3, 2, {"A0|B0", "A1|B1"}, "", "4"},
      {"selection past the end", 2, 3, 7, {"A0|B0", "A1|B1"}, "", "4"},
      {"selection at the row count", 2, 3, 3, {"A0|B0", "A1|B1"}, "", "4"},
      {"no selection", 2, 3, -1, {"A0|B0", "A1|B1", "A2|B2"}, "Row index, -1, out of bounds", "5"},
      {"selection below -1", 2, 3, -3, {"A0|B0", "A1|B1", "A2|B2"}, "Row index, -3, out of bounds", "5"},
      {"no selection, no columns", 0, 3, -1, {"", ""}, "", "4"},
      {"no rows", 2, 0, -1, {}, "", "4"},
      {"no rows, row selected", 2, 0, 0, {}, "", "4"},
      {"one row", 1, 1, 0, {}, "", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = filledTable(c.columns, c.rows);
    Counters counters{"5", "c"};
    EXPECT_EQ(errorOf([&] { table::deleteRow(t, counters, c.selected); }), c.error);
    EXPECT_EQ(rowsOf(t), c.after);
    EXPECT_EQ(counters.rows, c.counter);
    EXPECT_EQ(counters.columns, "c");
  }
}

TEST(DeleteRowTest, TheSelectionStaysWhereItWas) {
  Table t = filledTable(1, 3);
  Counters counters{"3", "1"};
  // The selection stays at 1: after the first deletion it names the last row, and after the second
  // a row past the end.
  table::deleteRow(t, counters, 1);
  EXPECT_EQ(rowsOf(t), (std::vector<std::string>{"A0", "A2"}));
  table::deleteRow(t, counters, 1);  // now the last row
  EXPECT_EQ(rowsOf(t), (std::vector<std::string>{"A0"}));
  table::deleteRow(t, counters, 1);  // past the end: the last row goes
  EXPECT_EQ(t.rowCount(), 0);
  table::deleteRow(t, counters, 1);
  EXPECT_EQ(t.rowCount(), 0);
  // Four deletions from "3" give "-1": the counter still drops when the table is already empty.
  EXPECT_EQ(counters.rows, "-1");
}

TEST(DeleteRowTest, ACounterThatDoesNotConvertKeepsItsTextAfterTheRowIsDeleted) {
  Table t = filledTable(2, 3);
  Counters counters{"tre", "2"};
  // As in addRow, the row is removed first and the conversion failure is reported after, so the
  // counter keeps "tre".
  EXPECT_EQ(errorOf([&] { table::deleteRow(t, counters, 0); }), "'tre' is not a valid integer value");
  EXPECT_EQ(rowsOf(t), (std::vector<std::string>{"A1|B1", "A2|B2"}));
  EXPECT_EQ(counters.rows, "tre");

  counters.rows = "-2147483648";
  // One below the smallest int is written as its true value, which the next conversion would
  // refuse.
  table::deleteRow(t, counters, 0);
  EXPECT_EQ(counters.rows, "-2147483649");
}

}  // namespace
