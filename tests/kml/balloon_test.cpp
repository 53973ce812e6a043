#include "kml/balloon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/row_source.h"
#include "table/table.h"

namespace {

std::vector<std::string> fieldNamesOf(const std::vector<std::string>& headers) {
  table::Table t;
  for (std::size_t c = 0; c < headers.size(); ++c) {
    t.appendColumn();
    t.setHeader(static_cast<int>(c), headers[c]);
  }
  return kml::balloonFieldNames(table::TableRows(t));
}

// Names taken by earlier columns, in any case, and those Google Earth keeps
// for itself get the first free number; a header that already ends in a
// number is a name like any other.
TEST(BalloonTest, RepeatedHeadersGetTheFirstFreeNumber) {
  EXPECT_EQ(fieldNamesOf({"a", "A", "a (2)", "a", "name", "Name", "", " ", "a (4)", "a"}),
            (std::vector<std::string>{"a", "A (2)", "a (2) (2)", "a (3)", "name (2)", "Name (3)", "Colonna 7",
                                      "Colonna 8", "a (4)", "a (5)"}));
}

// Renaming tried every number from 2 for each column: 16,382 columns of one
// header took 11 s. The names themselves must not change with the speed.
TEST(BalloonTest, ThousandsOfColumnsOfOneHeader) {
  constexpr int kColumns = 16'382;
  const std::vector<std::string> names = fieldNamesOf(std::vector<std::string>(kColumns, "a"));
  ASSERT_EQ(names.size(), std::size_t{kColumns});
  EXPECT_EQ(names[0], "a");
  for (int c = 1; c < kColumns; ++c) ASSERT_EQ(names[static_cast<std::size_t>(c)], "a (" + std::to_string(c + 1) + ")");
}

}  // namespace
