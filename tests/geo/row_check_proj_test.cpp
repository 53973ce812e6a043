/*
 * Tests CoordinateConverter with PROJ-backed systems. It covers projected UTM 32N rows in metres,
 * with the northing in the first cell and the easting in the second, and a geographic EPSG:4326
 * row. It also checks that a batch gives the same results as single rows, and that degrees in a
 * projected system raise a hint. The table cases go through the shared check helper.
 */
#include "geo/row_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo/reference_system.h"
#include "row_check_cases.h"

namespace {

using geo::Cell;
using geo::DecimalSeparator;
using geo::Reason;
using geo_test::check;
using geo_test::RowCase;

TEST(RowCheckTest, AProjectedSystemConvertsEveryPlacedRow) {
  const auto comma = DecimalSeparator::Comma;
  // "500000" is the false easting of UTM 32N, so the point lies on its 9° central meridian and
  // only the latitude, 43.352855392, comes from the northing. Failures are reported on different
  // cells: a decimal point under the comma format and degrees fail on the first cell, while a
  // northing of 1e8 or an easting of 1e9 fails on the whole point.
  const RowCase cases[] = {
      {"Nord and Est", "4800000", "500000", comma, {}, 43.352855392, 9.0},
      {"decimal metres", "4800000,000", "500000,000", comma, {}, 43.352855392, 9.0},
      {"a point where the format says comma", "4800000.5", "500000", comma,
       {{Cell::First, Reason::PointInCommaFormat}}},
      {"degrees are no metres", "45°30'", "500000", comma, {{Cell::First, Reason::NotANumber}}},
      {"far outside the zone", "100000000", "500000", comma, {{Cell::Point, Reason::OutsideArea}}},
      {"beyond the projection", "4800000", "1000000000", comma,
       {{Cell::Point, Reason::OutsideProjection}}},
  };
  geo::ReferenceSystem system("EPSG:32632");
  for (const RowCase& c : cases) {
    // Each case gets its own converter, so no earlier row reaches it through the converter's
    // state.
    geo::CoordinateConverter converter(system, c.separator);
    check(converter, c);
  }
}

TEST(RowCheckTest, AGeographicSystemConvertsEveryNotation) {
  geo::ReferenceSystem system("EPSG:4326");
  geo::CoordinateConverter converter(system, DecimalSeparator::Comma);
  // Unlike the default system, a geographic one converts plain decimals as well, so the output
  // stays Degrees.
  check(converter, {"plain decimals are converted too", "45,5", "12,25", DecimalSeparator::Comma,
                    {}, 45.5, 12.25});
  // -91 is refused while the cell is read, with LatitudeOutOfRange on the first cell.
  check(converter, {"out of range before PROJ", "-91", "12", DecimalSeparator::Comma,
                    {{Cell::First, Reason::LatitudeOutOfRange}}});
}

// The run converts in batches; a batch must give what rows one by one give,
// whatever mix of good and bad rows it holds.
TEST(RowCheckTest, ABatchGivesWhatRowsOneByOneGive) {
  geo::ReferenceSystem system("EPSG:3004");
  std::vector<std::string> texts;
  // Row i has northing 4100000 + 997i and easting 2300000 + 331i with ",25" decimals. Every row
  // with i % 7 == 3 gets "x" as its easting, which mixes bad rows among the good ones.
  for (int i = 0; i < 1000; ++i) {
    texts.push_back(std::to_string(4100000 + 997 * i));
    texts.push_back(i % 7 == 3 ? "x" : std::to_string(2300000 + 331 * i) + ",25");
  }
  std::vector<geo::CellTexts> rows;
  for (std::size_t i = 0; i < texts.size(); i += 2) rows.push_back({texts[i], texts[i + 1]});

  geo::CoordinateConverter batch(system, DecimalSeparator::Comma);
  std::vector<geo::RowCoordinates> out(rows.size());
  batch.convert(rows, out);
  geo::CoordinateConverter single(system, DecimalSeparator::Comma);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const geo::RowCoordinates alone = single.convert(rows[i]);
    // Exact equality is checked, not a tolerance: batch and single conversions must give the same
    // doubles.
    ASSERT_EQ(out[i].problemCount, alone.problemCount);
    if (alone.placed()) {
      EXPECT_EQ(out[i].latitude, alone.latitude);
      EXPECT_EQ(out[i].longitude, alone.longitude);
    } else {
      EXPECT_EQ(out[i].problems[0].reason, alone.problems[0].reason);
    }
  }
  // Row 3 is the first with i % 7 == 3, and its "x" sits in the second cell.
  EXPECT_EQ(out[3].problems[0].cell, Cell::Second);
}


// Degrees in a projected system fail as metres but still tell the hints
// that they are degrees.
TEST(RowCheckTest, DegreesInAProjectedSystemGiveTheirHint) {
  geo::ReferenceSystem system("EPSG:6707");
  geo::CoordinateConverter converter(system, DecimalSeparator::Comma);
  for (int i = 0; i < 10; ++i) {
    // Each degree text fails as metres, so no row is placed.
    EXPECT_FALSE(converter.convert(geo::CellTexts{"45°27'12\"", "9°11'"}).placed());
  }
  const auto hints = converter.hints().hints();
  // Ten matching rows yield one hint, not ten.
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].kind, geo::HintKind::DegreesInProjected);
}

}  // namespace
