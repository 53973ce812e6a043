#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Appends a text as the value of an XML attribute between double quotes:
// as appendText, and also '"' escaped and tab and line breaks written as
// character references, so that a reader gets them back unchanged.
void appendAttribute(text::LineList& out, std::string_view text);

// The two coordinate texts a row writes: its cells as they stand, or the
// degrees a run converted them to.
struct CoordinateTexts {
  std::string_view longitude;
  std::string_view latitude;
};

// The three places of a style choice.
enum class StylePlace { Point, FirstPath, PathAfterCut };

class Plan;

// The values the row writers take from one row: the role texts through the
// column-role map, the first column for the path cut, the cells for the
// balloon, and the style choice. The colour sources and words beyond the
// default options', and the balloon, need the run's plan.
class RowValues {
 public:
  RowValues(const table::RowSource& rows, const Options& options, const ColumnRoles& roles,
            const Plan* plan = nullptr);

  std::string_view latitude(int row) const;
  std::string_view longitude(int row) const;
  std::string_view altitude(int row) const;  // without the blanks around it
  std::string_view description(int row) const;
  std::string_view colour(int row) const;
  std::string_view cutText(int row) const;  // column 0, whatever the roles say
  std::string_view category(int row) const;
  std::string_view folder(int row) const;
  std::string_view cell(int column, int row) const;
  std::string_view time(int row) const;   // the time cell, or the date of a pair
  std::string_view clock(int row) const;  // the time of day of a pair
  std::int64_t lineNumber(int row) const;

  // '<Data name="field"><value>' for each column, when the balloon is on,
  // then for each of the path's measures (measureFieldNames).
  const std::vector<std::string>& dataOpenings() const { return dataOpenings_; }
  std::size_t measureFieldCount() const { return measureFields_; }

  std::string_view styleReference(StylePlace place, int row) const;
  Commas numbers() const { return numbers_; }
  const ColumnRoles& roles() const { return roles_; }

 private:
  const table::RowSource& rows_;
  ColumnRoles roles_;
  Commas numbers_;
  ColourSource colourSource_;
  ColourWords colourWords_;
  std::string_view oneColourStyle_;
  const Plan* plan_;
  std::vector<std::string> dataOpenings_;
  std::size_t measureFields_ = 0;
};

}  // namespace kml
