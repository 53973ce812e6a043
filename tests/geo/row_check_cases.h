/*
 * Shared table-driven checker for coordinate-row conversion tests. A RowCase holds two cell texts,
 * the decimal separator, the expected problems in order and, for a placed row, the expected
 * latitude, longitude and how each is written. check converts one row through the given converter
 * and compares the problem count, each problem's cell and reason, and then the coordinates only
 * when the row is placed.
 */
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "geo/row_check.h"

namespace geo_test {

struct Expected {
  geo::Cell cell;
  geo::Reason reason;
};

struct RowCase {
  const char* name;
  const char* first;
  const char* second;
  geo::DecimalSeparator separator;
  std::vector<Expected> problems;
  // NaN defaults let a case that expects problems omit coordinates, because check compares them
  // only for a placed row.
  double latitude = std::numeric_limits<double>::quiet_NaN();
  double longitude = std::numeric_limits<double>::quiet_NaN();
  geo::Output latitudeOutput = geo::Output::Degrees;
  geo::Output longitudeOutput = geo::Output::Degrees;
};

inline void check(geo::CoordinateConverter& converter, const RowCase& c) {
  SCOPED_TRACE(c.name);
  const geo::RowCoordinates row = converter.convert(geo::CellTexts{c.first, c.second});
  // ASSERT stops the case here, so the loop below never indexes problems the row does not have.
  ASSERT_EQ(row.problemCount, static_cast<int>(c.problems.size()));
  for (std::size_t i = 0; i < c.problems.size(); ++i) {
    EXPECT_EQ(row.problems[i].cell, c.problems[i].cell);
    EXPECT_EQ(row.problems[i].reason, c.problems[i].reason);
  }
  if (!row.placed()) return;
  EXPECT_NEAR(row.latitude, c.latitude, 1e-8);
  EXPECT_NEAR(row.longitude, c.longitude, 1e-8);
  EXPECT_EQ(row.latitudeOutput, c.latitudeOutput);
  EXPECT_EQ(row.longitudeOutput, c.longitudeOutput);
}

}  // namespace geo_test
