#include "kml/roles.h"

#include "table/table.h"

namespace kml {

namespace {

int resolve(const table::Table& table, const std::optional<std::string>& selected) {
  if (!selected) return 0;
  for (int column = 0; column < table.columnCount(); ++column) {
    if (table.header(column) == *selected) return column;
  }
  return 0;
}

}  // namespace

ColumnRoles resolveRoles(const table::Table& table, const RoleSelection& selection) {
  ColumnRoles roles;
  roles.latitude = resolve(table, selection.latitude);
  roles.longitude = resolve(table, selection.longitude);
  roles.altitude = resolve(table, selection.altitude);
  roles.description = resolve(table, selection.description);
  roles.colour = resolve(table, selection.colour);
  return roles;
}

}  // namespace kml
