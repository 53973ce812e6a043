#pragma once

#include <string>
#include <string_view>

#include "kml/options.h"
#include "kml/roles.h"

namespace table {
class LineList;
class Table;
}  // namespace table

namespace kml {

class ByteCounter;

// CambiaCarattere: stringa with every character equal to carattereAttuale
// replaced by carattereNuovo. Characters are whole code points, so a
// carattereAttuale that is not exactly one character replaces nothing; bytes
// that are not valid UTF-8 count as one character each.
std::string cambiaCarattere(std::string_view stringa, std::string_view carattereAttuale,
                            std::string_view carattereNuovo);

// The number normalisation: with the comma format every "," becomes ".".
std::string normalise(std::string_view text, NumberFormat format);

// Whether a table text going into the document is a number to normalise.
enum class Commas { Keep, ToPoints };

// Appends a table text (or the layer name) as KML character data: "&", "<"
// and ">" escaped, the characters XML 1.0 forbids left out, and with
// Commas::ToPoints every "," written as ".". A text that needs none of this
// is appended as it stands, in one piece.
void appendText(table::LineList& out, std::string_view text, Commas commas);
void appendText(ByteCounter& out, std::string_view text, Commas commas);

// The three places of a style choice.
enum class StylePlace { Point, FirstPath, PathAfterCut };

// Colour word to style reference line; both take the whole word, exactly.
// The general mapping falls back to green, the point mapping to violet.
std::string_view generalColourStyle(std::string_view word);
std::string_view pointColourStyle(std::string_view word);

// The values the row writers take from one row: the role texts through the
// column-role map, the first column for the path cut, and the style choice.
class RowValues {
 public:
  RowValues(const table::Table& table, const Options& options, const ColumnRoles& roles);

  std::string_view latitude(int row) const;
  std::string_view longitude(int row) const;
  std::string_view altitude(int row) const;
  std::string_view description(int row) const;
  std::string_view colour(int row) const;
  std::string_view cutText(int row) const;  // column 0, whatever the roles say

  std::string_view styleReference(StylePlace place, int row) const;
  Commas numbers() const { return numbers_; }

 private:
  const table::Table& table_;
  ColumnRoles roles_;
  Commas numbers_;
  ColourSource colourSource_;
  std::string_view oneColourStyle_;
};

}  // namespace kml
