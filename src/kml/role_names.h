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

// What a column can hold for a KML run.
enum class Role { Latitude, Longitude, Altitude, Description, Colour };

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

}  // namespace kml
