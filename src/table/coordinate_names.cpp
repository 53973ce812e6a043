/*
 * Holds the lower-case header words for latitude and longitude columns and tests one header
 * against both lists, after trimming blanks and ignoring ASCII case.
 */
#include "table/coordinate_names.h"

#include <array>

#include "table/commands.h"
#include "table/field_split.h"
#include "text/ascii.h"

namespace table {

namespace {

using namespace std::string_view_literals;

constexpr std::array kLatitude{"lat"sv, "latitude"sv, "latitudine"sv, "nord"sv, "north"sv, "y"sv, "n"sv};
constexpr std::array kLongitude{"lon"sv, "lng"sv,  "long"sv, "longitude"sv, "longitudine"sv,
                                "est"sv, "east"sv, "x"sv,    "e"sv};

}  // namespace

std::span<const std::string_view> latitudeNames() { return kLatitude; }
std::span<const std::string_view> longitudeNames() { return kLongitude; }

bool namesCoordinate(std::string_view header, int column) {
  while (!header.empty() && isBlank(header.front())) header.remove_prefix(1);
  while (!header.empty() && isBlank(header.back())) header.remove_suffix(1);
  // kLongitude[4] is "longitudine", the longest name, so a longer header cannot match and is
  // rejected before any comparison.
  if (header.empty() || header.size() > kLongitude[4].size()) return false;
  // A single letter that letterName would give this column is a default header, not a word.
  // Example: "Y" over column 24 is refused, but "Y" over column 0 (named "A") matches.
  if (header.size() == 1 && header == letterName(column)) return false;
  for (const auto& names : {latitudeNames(), longitudeNames()}) {
    for (std::string_view name : names) {
      if (text::equalsIgnoringAsciiCase(header, name)) return true;
    }
  }
  return false;
}

}  // namespace table
