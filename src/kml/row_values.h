#pragma once

#include <string_view>

#include "kml/options.h"
#include "kml/roles.h"

namespace table {
class RowSource;
}  // namespace table

namespace text {
class LineList;
}  // namespace text

namespace kml {

// Whether a table text going into the document is a number to normalise.
enum class Commas { Keep, ToPoints };

// Appends a table text (or the layer name) as KML character data: "&", "<"
// and ">" escaped, the characters XML 1.0 forbids left out, and with
// Commas::ToPoints every "," written as ".". A text that needs none of this
// is appended as it stands, in one piece.
void appendText(text::LineList& out, std::string_view text, Commas commas);

// The two coordinate texts a row writes: its cells as they stand, or the
// degrees a run converted them to.
struct CoordinateTexts {
  std::string_view longitude;
  std::string_view latitude;
};

// The three places of a style choice.
enum class StylePlace { Point, FirstPath, PathAfterCut };

// The values the row writers take from one row: the role texts through the
// column-role map, the first column for the path cut, and the style choice.
class RowValues {
 public:
  RowValues(const table::RowSource& rows, const Options& options, const ColumnRoles& roles);

  std::string_view latitude(int row) const;
  std::string_view longitude(int row) const;
  std::string_view altitude(int row) const;
  std::string_view description(int row) const;
  std::string_view colour(int row) const;
  std::string_view cutText(int row) const;  // column 0, whatever the roles say

  std::string_view styleReference(StylePlace place, int row) const;
  Commas numbers() const { return numbers_; }

 private:
  const table::RowSource& rows_;
  ColumnRoles roles_;
  Commas numbers_;
  ColourSource colourSource_;
  std::string_view oneColourStyle_;
};

}  // namespace kml
