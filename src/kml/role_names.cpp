/*
 * Finds a table column for a role by its header, using fixed lists of lower-case names per role, a
 * trimmed ASCII case-insensitive comparison and a scan over the columns from the first. namesRole
 * trims the header with table::isBlank and tests it against roleNames. Both findRoleColumn
 * overloads pass their headers to findIn through a lambda, so a header vector and a RowSource
 * share one scan.
 */
#include "kml/role_names.h"

#include <array>

#include "table/field_split.h"
#include "table/row_source.h"

namespace kml {

namespace {

using namespace std::string_view_literals;

constexpr std::array kLatitude{"lat"sv, "latitude"sv, "latitudine"sv, "y"sv, "nord"sv, "north"sv, "n"sv};
constexpr std::array kLongitude{"lon"sv, "lng"sv,  "long"sv, "longitude"sv, "longitudine"sv,
                                "x"sv,   "est"sv, "east"sv, "e"sv};
constexpr std::array kAltitude{"quota"sv, "quote"sv, "altitudine"sv, "altitude"sv, "alt"sv,
                               "h"sv,     "z"sv,     "elevazione"sv, "elevation"sv};
constexpr std::array kDescription{"nome"sv, "name"sv, "descrizione"sv, "description"sv, "desc"sv, "punto"sv, "id"sv};
constexpr std::array kColour{"colore"sv, "color"sv, "colour"sv};

// Only A to Z are folded, so the second argument must already be lower case. The sizes are
// compared first, so an untrimmed "Lat " never equals "lat".
bool equalIgnoringAsciiCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Returns the leftmost column whose header is any of the role's names. For headers "N" and "Lat",
// latitude gives column 0, since "n" is in kLatitude.
template <typename HeaderAt>
std::optional<int> findIn(int count, HeaderAt headerAt, Role role) {
  for (int c = 0; c < count; ++c) {
    if (namesRole(headerAt(c), role)) return c;
  }
  return std::nullopt;
}

}  // namespace

std::span<const std::string_view> roleNames(Role role) {
  switch (role) {
    case Role::Latitude:
      return kLatitude;
    case Role::Longitude:
      return kLongitude;
    case Role::Altitude:
      return kAltitude;
    case Role::Description:
      return kDescription;
    case Role::Colour:
      return kColour;
  }
  // Reached only for a value outside the enumerators; the empty span makes namesRole false.
  return {};
}

bool namesRole(std::string_view header, Role role) {
  while (!header.empty() && table::isBlank(header.front())) header.remove_prefix(1);
  while (!header.empty() && table::isBlank(header.back())) header.remove_suffix(1);
  for (std::string_view name : roleNames(role)) {
    if (equalIgnoringAsciiCase(header, name)) return true;
  }
  return false;
}

std::optional<int> findRoleColumn(const std::vector<std::string>& headers, Role role) {
  return findIn(static_cast<int>(headers.size()), [&](int c) -> std::string_view { return headers[c]; }, role);
}

std::optional<int> findRoleColumn(const table::RowSource& rows, Role role) {
  return findIn(rows.columnCount(), [&](int c) -> std::string_view { return rows.header(c); }, role);
}

}  // namespace kml
