#include "kml/roles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kml_test_support.h"
#include "table/row_source.h"
#include "table/table.h"

namespace {

TEST(ResolveRolesTest, EachRoleTakesTheFirstEqualHeaderOrZero) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    std::optional<std::string> selected;
    int expected;
  };
  const Case cases[] = {
      {"match", {"N", "Lat", "Lon"}, "Lon", 2},
      {"first column", {"N", "Lat", "Lon"}, "N", 0},
      {"duplicates take the lowest", {"N", "X", "Lat", "X"}, "X", 1},
      {"no match", {"N", "Lat", "Lon"}, "Quota", 0},
      {"case matters", {"N", "Lat"}, "lat", 0},
      {"nothing trimmed", {"N", "Lat"}, "Lat ", 0},
      {"empty header matches empty text", {"N", "", "Lat"}, "", 1},
      {"no columns", {}, "Lat", 0},
      {"no selection", {"N", "Lat"}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = kml_test::makeTable(c.headers, {});
    const kml::RoleSelection selection{c.selected, c.selected, c.selected, c.selected, c.selected};
    const kml::ColumnRoles roles = kml::resolveRoles(table::TableRows(t), selection);
    EXPECT_EQ(roles.latitude, c.expected);
    EXPECT_EQ(roles.longitude, c.expected);
    EXPECT_EQ(roles.altitude, c.expected);
    EXPECT_EQ(roles.description, c.expected);
    EXPECT_EQ(roles.colour, c.expected);
  }
}

TEST(ResolveRolesTest, RolesAreResolvedEachFromItsOwnSelection) {
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon", "Quota", "Descr", "Colore"}, {});
  const kml::ColumnRoles roles = kml::resolveRoles(table::TableRows(t), {"Lat", "Lon", "Quota", "Descr", "Colore"});
  EXPECT_EQ(roles.latitude, 1);
  EXPECT_EQ(roles.longitude, 2);
  EXPECT_EQ(roles.altitude, 3);
  EXPECT_EQ(roles.description, 4);
  EXPECT_EQ(roles.colour, 5);
}

}  // namespace
