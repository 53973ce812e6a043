#pragma once

#include <string>

namespace table {

class Table;

// The two counter fields of the window: free text, read through the integer
// conversion and written back as plain decimal.
struct Counters {
  std::string rows = "1";
  std::string columns = "1";
};

// The header a new column gets from its index: A..Z, AA..ZZ, then on past Z
// in code order.
std::string letterName(int index);

// Empties the table and gives it `righe` rows (a negative count keeps the old
// one) and `colonne` columns with empty headers.
void pulisciTabella(Table& table, int righe, int colonne);

// The four table commands. Each does its steps in order; a step that fails
// throws table::Error and leaves what was done before it done.
void newTable(Table& table, const Counters& counters);
void addRow(Table& table, Counters& counters);
void addColumn(Table& table, Counters& counters);
void deleteRow(Table& table, Counters& counters, int selectedRow);

}  // namespace table
