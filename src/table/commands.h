#pragma once

#include <cstdint>
#include <string>

#include "text/error.h"

namespace table {

class Table;

// The two counter fields of the window: free text, read through the integer
// conversion and written back as plain decimal.
struct Counters {
  std::string rows = "1";
  std::string columns = "1";
};

// More columns than a spreadsheet holds would only exhaust memory; a table
// is refused them with a message instead.
constexpr int kMaxColumns = 16384;

// Error("Too many columns (<count>): a table holds at most 16384"), and its
// text for a reason of a longer message.
text::Error tooManyColumns(std::int64_t count);
text::Message columnsPastLimit(std::int64_t count);

// The header a new column gets from its index: A..Z, AA..ZZ, then on past Z
// in code order ("[A" for 702). Empty for a negative index.
std::string letterName(int index);

// Empties the table and gives it `righe` rows (a negative count keeps the old
// one) and `colonne` columns with empty headers (none when 0 or below).
// Throws Error("Too many columns (<n>): a table holds at most 16384") before
// changing anything.
void pulisciTabella(Table& table, int righe, int colonne);

// The four table commands. Each does its steps in order; a step that fails
// throws text::Error and leaves what was done before it done. None moves
// the selected row. New table and add column change the headers, so the
// window refills its role lists after them.

// Reads both counters before touching the table; writes neither.
void newTable(Table& table, const Counters& counters);

// Adds an empty last row, then counts the row counter up from its own text.
// A row counter that does not convert leaves the row added and throws.
void addRow(Table& table, Counters& counters);

// Appends a column named after its index and writes the new column count;
// refused (nothing changes) at kMaxColumns.
void addColumn(Table& table, Counters& counters);

// Removes the selected row (later rows move up) or, with the selection past
// the end, the last row; then counts the row counter down from its own text.
// With no selection (-1) on a table with rows and columns it throws
// Error("Row index, -1, out of bounds") before changing anything.
void deleteRow(Table& table, Counters& counters, int selectedRow);

}  // namespace table
