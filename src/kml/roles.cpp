#include "kml/roles.h"

#include "table/row_source.h"

namespace kml {

namespace {

int resolve(const table::RowSource& rows, const std::optional<std::string>& selected) {
  if (!selected) return 0;
  for (int column = 0; column < rows.columnCount(); ++column) {
    if (rows.header(column) == *selected) return column;
  }
  return 0;
}

}  // namespace

ColumnRoles resolveRoles(const table::RowSource& rows, const RoleSelection& selection) {
  ColumnRoles roles;
  roles.latitude = resolve(rows, selection.latitude);
  roles.longitude = resolve(rows, selection.longitude);
  roles.altitude = resolve(rows, selection.altitude);
  roles.description = resolve(rows, selection.description);
  roles.colour = resolve(rows, selection.colour);
  roles.folder = resolve(rows, selection.folder);
  roles.category = resolve(rows, selection.category);
  return roles;
}

}  // namespace kml
