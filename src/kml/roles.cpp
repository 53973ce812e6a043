/*
 * Matches table headers to KML roles and turns the run's selected header texts into column
 * indices. Latitude and longitude take their names from the table's coordinate lists, and the
 * other roles from local lists. findNamed tries each name in list order over all columns, so an
 * earlier name beats an earlier column, and it skips one-letter names over columns headed by their
 * own letter name. Time takes a date column and a time-of-day column together when both are found,
 * else a single column. resolveRoles then maps each selected header to an index by exact match,
 * falling back to 0.
 */
#include "kml/roles.h"

#include <array>

#include "table/commands.h"
#include "table/coordinate_names.h"
#include "table/field_split.h"
#include "table/row_source.h"
#include "text/ascii.h"

namespace kml {

namespace {

using namespace std::string_view_literals;

// Nord and Est: the names after the words for degrees.
constexpr std::size_t kDegreeNames[] = {3, 5};
constexpr std::array kAltitude{"quota"sv, "quote"sv, "altitudine"sv, "altitude"sv, "alt"sv,
                               "h"sv,     "z"sv,     "elevazione"sv, "elevation"sv};
constexpr std::array kDescription{"nome"sv, "name"sv, "descrizione"sv, "description"sv, "desc"sv, "punto"sv, "id"sv};
constexpr std::array kColour{"colore"sv, "color"sv, "colour"sv};
// A whole date and time first; a date alone, then a time alone, last.
constexpr std::array kTime{"timestamp"sv, "datetime"sv, "time"sv, "when"sv, "tempo"sv,
                           "data"sv,      "date"sv,     "ora"sv};
// kDate and kClock reuse words of kTime ("data", "date", "ora", "time"), so findTime looks for the
// pair before the single column.
constexpr std::array kDate{"data"sv, "date"sv};
constexpr std::array kClock{"ora"sv, "time"sv};

// Strips blanks at both ends as table::isBlank counts them; the view still points into the
// caller's text.
std::string_view trimmed(std::string_view header) {
  while (!header.empty() && table::isBlank(header.front())) header.remove_prefix(1);
  while (!header.empty() && table::isBlank(header.back())) header.remove_suffix(1);
  return header;
}

// Names form the outer loop and columns the inner one. For headers "Z" and "Quota", altitude gives
// column 1, because "quota" comes before "z" in kAltitude. The letter-name test compares the raw,
// untrimmed header and applies only to one-character names.
template <typename HeaderAt>
std::optional<int> findNamed(int count, HeaderAt headerAt, std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    for (int c = 0; c < count; ++c) {
      const std::string_view header = headerAt(c);
      // "E" over column 4 is the letter a new table gave it, not "Est".
      if (name.size() == 1 && header == table::letterName(c)) continue;
      if (text::equalsIgnoringAsciiCase(trimmed(header), name)) return c;
    }
  }
  return std::nullopt;
}

template <typename HeaderAt>
std::optional<int> findIn(int count, HeaderAt headerAt, Role role, bool projected) {
  return findNamed(count, headerAt, projected ? projectedRoleNames(role) : roleNames(role));
}

template <typename HeaderAt>
TimeColumns findTime(int count, HeaderAt headerAt) {
  const std::optional<int> date = findNamed(count, headerAt, kDate);
  const std::optional<int> clock = findNamed(count, headerAt, kClock);
  // Both must be found. With a date column but no time-of-day column, kTime decides alone, and a
  // "timestamp" header then wins over "data".
  if (date && clock) return {date, clock};
  return {findNamed(count, headerAt, kTime), std::nullopt};
}

// A column headed by its own letter name ("E" over the fifth) is taken only
// when no later column has the same header: the finder passed over it to
// the later one, which the selection names.
int resolve(const table::RowSource& rows, const std::optional<std::string>& selected) {
  // No selection gives column 0, the same as ColumnRoles' defaults.
  if (!selected) return 0;
  std::optional<int> letterNamed;
  for (int column = 0; column < rows.columnCount(); ++column) {
    if (rows.header(column) != *selected) continue;
    // A match is returned at once unless its header is its own letter name and it is the first
    // such match. Any later match returns immediately, so for "E" over "Lat B C D E E", column 4
    // is held and column 5 is returned, provided letterName(4) is "E".
    if (letterNamed || *selected != table::letterName(column)) return column;
    letterNamed = column;
  }
  // A letter-named match with no later twin is still used; no match at all gives 0.
  return letterNamed.value_or(0);
}

}  // namespace

std::span<const std::string_view> roleNames(Role role) {
  switch (role) {
    case Role::Latitude:
      return table::latitudeNames();
    case Role::Longitude:
      return table::longitudeNames();
    case Role::Altitude:
      return kAltitude;
    case Role::Description:
      return kDescription;
    case Role::Colour:
      return kColour;
    case Role::Time:
      return kTime;
  }
  // Reached only for a value outside the enumerators.
  return {};
}

std::span<const std::string_view> projectedRoleNames(Role role) {
  // subspan skips the leading kDegreeNames entries, so a projected search tries only the later
  // names; every other role keeps its full list.
  if (role == Role::Latitude) return table::latitudeNames().subspan(kDegreeNames[0]);
  if (role == Role::Longitude) return table::longitudeNames().subspan(kDegreeNames[1]);
  return roleNames(role);
}

// No column index is involved here, so one-letter names are never skipped as they are in
// findNamed.
bool namesRole(std::string_view header, Role role) {
  header = trimmed(header);
  for (std::string_view name : roleNames(role)) {
    if (text::equalsIgnoringAsciiCase(header, name)) return true;
  }
  return false;
}

std::optional<int> findRoleColumn(const std::vector<std::string>& headers, Role role, bool projected) {
  return findIn(
      static_cast<int>(headers.size()), [&](int c) -> std::string_view { return headers[c]; }, role, projected);
}

std::optional<int> findRoleColumn(const table::RowSource& rows, Role role, bool projected) {
  return findIn(rows.columnCount(), [&](int c) -> std::string_view { return rows.header(c); }, role, projected);
}

TimeColumns findTimeColumns(const std::vector<std::string>& headers) {
  return findTime(static_cast<int>(headers.size()), [&](int c) -> std::string_view { return headers[c]; });
}

TimeColumns findTimeColumns(const table::RowSource& rows) {
  return findTime(rows.columnCount(), [&](int c) -> std::string_view { return rows.header(c); });
}

// Each role is resolved on its own with a fresh scan of the headers, so two roles may resolve to
// the same column.
ColumnRoles resolveRoles(const table::RowSource& rows, const RoleSelection& selection) {
  ColumnRoles roles;
  roles.latitude = resolve(rows, selection.latitude);
  roles.longitude = resolve(rows, selection.longitude);
  roles.altitude = resolve(rows, selection.altitude);
  roles.description = resolve(rows, selection.description);
  roles.colour = resolve(rows, selection.colour);
  roles.folder = resolve(rows, selection.folder);
  roles.category = resolve(rows, selection.category);
  roles.time = resolve(rows, selection.time);
  roles.clock = resolve(rows, selection.clock);
  return roles;
}

}  // namespace kml
