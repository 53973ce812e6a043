// Placeholder until the table commands land.
#include "table/commands.h"

#include "table/error.h"
#include "table/table.h"

namespace table {

std::string letterName(int index) { return std::string(1, static_cast<char>('A' + index % 26)); }
void pulisciTabella(Table&, int, int) { throw Error("not built yet"); }
void newTable(Table&, const Counters&) { throw Error("not built yet"); }
void addRow(Table&, Counters&) { throw Error("not built yet"); }
void addColumn(Table&, Counters&) { throw Error("not built yet"); }
void deleteRow(Table&, Counters&, int) { throw Error("not built yet"); }

}  // namespace table
