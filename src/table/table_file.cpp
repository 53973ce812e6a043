// Placeholder until table file reading and writing land.
#include "table/table_file.h"

#include "table/error.h"

namespace table {

std::vector<std::string> splitFields(std::string_view, char) { return {}; }
OpenedTable readTableFile(const std::string&, Progress*) { throw Error("not built yet"); }
void writeTableFile(const std::string&, const Table&, Progress*) { throw Error("not built yet"); }
std::string layerNameOf(std::string_view) { return {}; }

}  // namespace table
