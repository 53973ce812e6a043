/*
 * Tests CoordinateConverter and readCells with systems that need no PROJ transformation. It covers
 * the default WGS84 system, which keeps plain decimal cells as text, and reading cells by system
 * kind. It also covers wrapping longitudes from 0..360 and hints gathered row by row. The first
 * cell is the latitude and the second the longitude, and the table cases go through the shared
 * check helper.
 */
#include "geo/row_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geo/reference_system.h"
#include "row_check_cases.h"

namespace {

using geo::Cell;
using geo::DecimalSeparator;
using geo::Output;
using geo::Reason;
using geo_test::check;
using geo_test::RowCase;

// The default system keeps a plain decimal cell's text and converts only
// the other notations; each cell reports its own problem.
TEST(RowCheckTest, TheDefaultSystemKeepsPlainDecimalsAsText) {
  const auto comma = DecimalSeparator::Comma;
  const auto point = DecimalSeparator::Point;
  // "45°30'N" is 45 + 30/60 = 45.5 and is written as Degrees, while the plain "12,25" beside it
  // stays CellText. "12.25 W" becomes -12.25, and both cells with letters are written as Degrees.
  // A point under the comma format is accepted here, unlike a projected metre value. When both
  // cells are bad, each reports its own problem, in cell order.
  const RowCase cases[] = {
      {"plain decimals", "45,5", "12,25", comma, {}, 45.5, 12.25, Output::CellText, Output::CellText},
      {"points in the comma format", "45.5", "12.25", comma, {}, 45.5, 12.25, Output::CellText,
       Output::CellText},
      {"blanks around plain decimals", " 45,5", "12,25 ", comma, {}, 45.5, 12.25, Output::CellText,
       Output::CellText},
      {"one cell in degrees and minutes", "45°30'N", "12,25", comma, {}, 45.5, 12.25,
       Output::Degrees, Output::CellText},
      {"both with letters", "45.5 N", "12.25 W", point, {}, 45.5, -12.25},
      {"both cells bad", "", "abc", comma, {{Cell::First, Reason::Empty}, {Cell::Second, Reason::NotANumber}}},
      {"latitude out of range", "95", "12", point, {{Cell::First, Reason::LatitudeOutOfRange}}},
      {"comma in the point format", "45,5", "12.25", point,
       {{Cell::First, Reason::CommaInPointFormat}}},
      {"a latitude letter on the longitude", "45", "9 N", point,
       {{Cell::Second, Reason::LatitudeLetterOnLongitude}}},
  };
  geo::ReferenceSystem system;
  for (const RowCase& c : cases) {
    geo::CoordinateConverter converter(system, c.separator);
    check(converter, c);
  }
}

TEST(RowCheckTest, ReadsMetresInAProjectedSystemAndDegreesInAGeographicOne) {
  const geo::CellTexts cells{"4800000,5", "45,5"};
  // readCells only reads the texts: under the projected kind both are metres, and "4800000,5"
  // reads as 4800000.5.
  const geo::CellReadings projected =
      geo::readCells(cells, DecimalSeparator::Comma, geo::SystemKind::Projected);
  EXPECT_TRUE(projected.first.ok());
  EXPECT_TRUE(projected.second.ok());
  EXPECT_EQ(projected.first.value, 4800000.5);
  const geo::CellReadings geographic =
      geo::readCells(cells, DecimalSeparator::Comma, geo::SystemKind::Geographic);
  // The geographic kind rejects the same value as a latitude but keeps it.
  EXPECT_EQ(geographic.first.reason, Reason::LatitudeOutOfRange);
  EXPECT_EQ(geographic.first.value, 4800000.5);  // kept for the hints
  EXPECT_TRUE(geographic.second.ok());
  // Under the point format the comma in "4800000,5" is refused.
  EXPECT_EQ(geo::readCells(cells, DecimalSeparator::Point, geo::SystemKind::Projected).first.reason,
            Reason::CommaInPointFormat);
}

// With the 0..360 convention on, a longitude in (180, 360] is its
// -180..180 equal, written as degrees: its cell's text would be out of range.
TEST(RowCheckTest, WrapsLongitudesPast180WhenAsked) {
  const auto point = DecimalSeparator::Point;
  const auto comma = DecimalSeparator::Comma;
  // With wrapping on, 188.25 - 360 = -171.75, 200°30'E = 200.5 - 360 = -159.5, and 360 becomes 0.
  // A wrapped value is written as Degrees, while 180 is kept as its text. Values above 360 or
  // below -180 stay out of range, and latitudes are never wrapped.
  const RowCase wrapped[] = {
      {"past 180", "45.5", "188.25", point, {}, 45.5, -171.75, Output::CellText, Output::Degrees},
      {"360 is 0", "45,5", "360", comma, {}, 45.5, 0, Output::CellText, Output::Degrees},
      {"in degrees and minutes", "45.5", "200°30'E", point, {}, 45.5, -159.5, Output::CellText, Output::Degrees},
      {"180 stays as it is", "45.5", "180", point, {}, 45.5, 180, Output::CellText, Output::CellText},
      {"beyond 360", "45.5", "360.5", point, {{Cell::Second, Reason::LongitudeOutOfRange}}},
      {"below -180", "45.5", "-200", point, {{Cell::Second, Reason::LongitudeOutOfRange}}},
      {"a latitude is never wrapped", "200", "9", point, {{Cell::First, Reason::LatitudeOutOfRange}}},
  };
  geo::ReferenceSystem system;
  for (const RowCase& c : wrapped) {
    geo::CoordinateConverter converter(system, c.separator, geo::WrapLongitudes::On);
    check(converter, c);
  }
  // Without the third argument nothing is wrapped, so 188.25 is out of range.
  geo::CoordinateConverter asRead(system, point);
  check(asRead, {"not asked", "45.5", "188.25", point, {{Cell::Second, Reason::LongitudeOutOfRange}}});
}

// Wrapped longitudes are in range: no hint of 0..360 for them.
TEST(RowCheckTest, WrappedLongitudesGiveNoHint) {
  geo::ReferenceSystem wgs84;
  for (geo::WrapLongitudes wrap : {geo::WrapLongitudes::Off, geo::WrapLongitudes::On}) {
    geo::CoordinateConverter converter(wgs84, DecimalSeparator::Point, wrap);
    for (int i = 0; i < 10; ++i) converter.convert(geo::CellTexts{"-17.5", std::to_string(181 + i)});
    // Longitudes 181 to 190 give exactly one hint when read as they are, and none once wrapped.
    EXPECT_EQ(converter.hints().hints().size(), wrap == geo::WrapLongitudes::Off ? 1u : 0u);
  }
}

TEST(RowCheckTest, FeedsTheHintsRowByRow) {
  geo::ReferenceSystem wgs84;
  geo::CoordinateConverter converter(wgs84, DecimalSeparator::Comma);
  // "12,5" is read as the latitude and "45,3" as the longitude. Ten such rows give the single
  // ColumnsSwappedInItaly hint.
  for (int i = 0; i < 10; ++i) converter.convert(geo::CellTexts{"12,5", "45,3"});
  const auto hints = converter.hints().hints();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].kind, geo::HintKind::ColumnsSwappedInItaly);
}

}  // namespace
