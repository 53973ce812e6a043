#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace table {
class RowSource;
}

namespace kml {

// The columns a KML run reads, in two steps: the window's drop-downs (and
// the command line) first find a column for each role by its header's
// name; the run then takes the headers selected and resolves them to
// column indices.

// What a column can hold for a KML run, found by its header.
enum class Role { Latitude, Longitude, Altitude, Description, Colour, Time };

// The header texts that name a role, in lower case: Italian and English
// words and the usual short forms, so that a column can be found without
// the user choosing it.
std::span<const std::string_view> roleNames(Role role);

// True when the header, ignoring ASCII case and the blanks around it (as
// the table reader counts blanks), is one of the role's names.
bool namesRole(std::string_view header, Role role);

// The names of the Nord and Est columns of a projected system: the
// latitude's and longitude's names that are no words for degrees.
std::span<const std::string_view> projectedRoleNames(Role role);

// The column whose header names the role: the first column headed by the
// list's first name that heads any, so that "Lat" wins over a point-number
// column headed "N". A letter name that "Nuovi dati" or "Aggiungi Colonna"
// gave (column 13 headed "N") names no role. With `projected`, latitude and
// longitude take only their projected names. Nullopt when nothing matches.
std::optional<int> findRoleColumn(const std::vector<std::string>& headers, Role role, bool projected = false);
std::optional<int> findRoleColumn(const table::RowSource& rows, Role role, bool projected = false);

// The columns of the time role, found by their headers: a date column
// (headed data or date) with a time-of-day column (headed ora or time)
// where there are both, else the column that roleNames(Role::Time) finds
// as for the other roles.
struct TimeColumns {
  std::optional<int> time;   // a date with or without its time; the date of a pair
  std::optional<int> clock;  // the time of day of a pair
};
TimeColumns findTimeColumns(const std::vector<std::string>& headers);
TimeColumns findTimeColumns(const table::RowSource& rows);

// The header text selected in each role drop-down; nullopt when a drop-down
// has no selected item. Folder and category have no names to be found by.
struct RoleSelection {
  std::optional<std::string> latitude;
  std::optional<std::string> longitude;
  std::optional<std::string> altitude;
  std::optional<std::string> description;
  std::optional<std::string> colour;
  std::optional<std::string> folder = std::nullopt;    // "Cartelle per colonna"
  std::optional<std::string> category = std::nullopt;  // "Colori per categoria"
  std::optional<std::string> time = std::nullopt;      // "Data/ora da colonna", or the date
  std::optional<std::string> clock = std::nullopt;     // the time of day beside the date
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
  int time = 0;
  int clock = 0;
};

// Each role takes the first column whose header equals the selected text
// exactly (case-sensitive, nothing trimmed), passing over a column headed by
// its own letter name when a later one has the same header ("Lat B C D E E":
// "E" is the sixth column, as findRoleColumn finds it); 0 when none does,
// when the drop-down has nothing selected, or when the table has no columns.
ColumnRoles resolveRoles(const table::RowSource& rows, const RoleSelection& selection);

}  // namespace kml
