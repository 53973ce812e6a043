#pragma once

#include <span>
#include <string_view>

namespace table {

// The header texts that name a latitude and a longitude column, in lower
// case: Italian and English words and the usual short forms, the words for
// degrees first, then Nord (Y) and Est (X). The reader finds a header line
// by them; the run's role lists (kml/roles.h) are these.
std::span<const std::string_view> latitudeNames();
std::span<const std::string_view> longitudeNames();

// True when the header of column `column`, ignoring ASCII case and the
// blanks around it, is a latitude or longitude name; a one-letter name that
// is the column's own letter name ("E" over the fifth column, as "Nuovi
// dati" names it) is not.
bool namesCoordinate(std::string_view header, int column);

}  // namespace table
