#include "geo/reference_system.h"

#include <gtest/gtest.h>

#include "support/error_of.h"

namespace {

// Built without PROJ: the default still works, any other system says why not.
TEST(WithoutProjTest, OnlyTheDefaultSystemIsAvailable) {
  geo::ReferenceSystem system("");
  EXPECT_TRUE(system.isDefault());
  EXPECT_EQ(table_test::errorOf([] { geo::ReferenceSystem("EPSG:6707"); }),
            "Reference system \"EPSG:6707\": reference systems other than WGS84 need PROJ, which "
            "this build does not include");
  EXPECT_EQ(table_test::errorOf([] { geo::ReferenceSystem("3003"); }),
            "Reference system \"EPSG:3003\": reference systems other than WGS84 need PROJ, which "
            "this build does not include");
}

}  // namespace
