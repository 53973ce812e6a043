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

// The first column whose header names the role; nullopt when none does.
std::optional<int> findRoleColumn(const std::vector<std::string>& headers, Role role);
std::optional<int> findRoleColumn(const table::RowSource& rows, Role role);

}  // namespace kml
