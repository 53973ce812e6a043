#pragma once

#include <optional>
#include <string>

namespace table {
class RowSource;
}

namespace kml {

// The header text selected in each role drop-down; nullopt when a drop-down
// has no selected item.
struct RoleSelection {
  std::optional<std::string> latitude;
  std::optional<std::string> longitude;
  std::optional<std::string> altitude;
  std::optional<std::string> description;
  std::optional<std::string> colour;
  std::optional<std::string> folder = std::nullopt;    // "Cartelle per colonna"
  std::optional<std::string> category = std::nullopt;  // "Colori per categoria"
};

// Column indices, counted from 0; 0 when nothing matches.
struct ColumnRoles {
  int latitude = 0;
  int longitude = 0;
  int altitude = 0;
  int description = 0;
  int colour = 0;
  int folder = 0;
  int category = 0;
};

// Each role takes the first column whose header equals the selected text
// exactly (case-sensitive, nothing trimmed); 0 when none does, when the
// drop-down has nothing selected, or when the table has no columns.
ColumnRoles resolveRoles(const table::RowSource& rows, const RoleSelection& selection);

}  // namespace kml
