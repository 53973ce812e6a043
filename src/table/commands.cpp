#include "table/commands.h"

#include <cstdint>
#include <limits>

#include "table/integer.h"
#include "table/table.h"
#include "text/error.h"
#include "text/utf8.h"

namespace table {

namespace {

// 64-bit, so that a counter at either end of the 32-bit range is written as
// its true neighbour instead of wrapping round; the next conversion refuses it.
void writeCounter(std::string& counter, std::int64_t value) { counter = std::to_string(value); }

}  // namespace

text::Message columnsPastLimit(std::int64_t count) {
  return text::msg("table", "Troppe colonne (%1): una tabella ne contiene al massimo %2").arg(count).arg(kMaxColumns);
}

text::Error tooManyColumns(std::int64_t count) { return text::Error(columnsPastLimit(count)); }

std::string letterName(int index) {
  std::string name;
  if (index < 0) return name;
  if (index <= 25) {
    name += static_cast<char>('A' + index);
    return name;
  }
  char32_t first = 64 + static_cast<char32_t>(index / 26);
  // Past U+10FFFF, or on a surrogate, there is no character to run on to.
  if (first > 0x10FFFF || (first >= 0xD800 && first <= 0xDFFF)) first = 0xFFFD;
  text::appendUtf8(name, first);
  name += static_cast<char>('A' + index % 26);
  return name;
}

void pulisciTabella(Table& table, int righe, int colonne) {
  if (colonne > kMaxColumns) throw tooManyColumns(colonne);
  table.removeAllColumns();
  table.setRowCount(righe);
  for (int c = 0; c < colonne; ++c) table.appendColumn();
}

void newTable(Table& table, const Counters& counters) {
  int rows = toInteger(counters.rows);
  int columns = toInteger(counters.columns);
  pulisciTabella(table, rows, columns);
  for (int c = 0; c < columns; ++c) table.setHeader(c, letterName(c));
}

void addRow(Table& table, Counters& counters) {
  if (table.rowCount() == std::numeric_limits<int>::max()) {
    throw tooManyRows(std::int64_t{table.rowCount()} + 1);
  }
  table.setRowCount(table.rowCount() + 1);
  writeCounter(counters.rows, std::int64_t{toInteger(counters.rows)} + 1);
}

void addColumn(Table& table, Counters& counters) {
  if (table.columnCount() >= kMaxColumns) throw tooManyColumns(table.columnCount() + 1);
  table.appendColumn();
  int count = table.columnCount();
  writeCounter(counters.columns, count);
  table.setHeader(count - 1, letterName(count - 1));
}

void deleteRow(Table& table, Counters& counters, int selectedRow) {
  const int rows = table.rowCount();
  const std::int64_t last = std::int64_t{rows} - 1;
  if (selectedRow == last) {
    table.setRowCount(rows - 1);  // with no rows: -1, which leaves the count at 0
  } else if (selectedRow < last) {
    // Rows from the selection on move up one; a selection before row 0 makes
    // the first move write outside the table, as a cell-by-cell copy would.
    if (selectedRow >= 0) {
      table.removeRow(selectedRow);
    } else {
      if (table.columnCount() > 0) {
        throw rowOutOfBounds(selectedRow);
      }
      table.setRowCount(rows - 1);
    }
  } else {
    table.setRowCount(rows - 1);  // a selection past the end: only the last row goes
  }
  writeCounter(counters.rows, std::int64_t{toInteger(counters.rows)} - 1);
}

}  // namespace table
