#include "geo/reference_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geo/catalogue.h"

namespace {

using text::Language;
using geo::Point;
using geo::Reason;

struct Definition {
  const char* code;
  double centralMeridian;  // degrees east
  double falseEasting;     // metres
};

// What the zones are by definition: UTM zone n has its central meridian at
// 6n - 183 degrees and a false easting of 500 km; Gauss-Boaga fuso Ovest
// 9°E and 1500 km, fuso Est 15°E and 2520 km.
constexpr Definition kDefinitions[] = {
    {"EPSG:6707", 9, 500000},     {"EPSG:6708", 15, 500000},     {"EPSG:6709", 21, 500000},
    {"EPSG:25832", 9, 500000},    {"EPSG:25833", 15, 500000},    {"EPSG:25834", 21, 500000},
    {"EPSG:32632", 9, 500000},    {"EPSG:32633", 15, 500000},    {"EPSG:32634", 21, 500000},
    {"EPSG:3003", 9, 1500000},    {"EPSG:3004", 15, 2520000},    {"EPSG:23032", 9, 500000},
    {"EPSG:23033", 15, 500000},
};

// Each offered code is the system its name says: the point on the central
// meridian at the false easting lands on that meridian in WGS84, within the
// datum change of Monte Mario or ED50 (well under 0.01°, about 800 m).
TEST(ReferenceSystemTest, EachOfferedSystemIsTheOneItsNameSays) {
  int projected = 0;
  for (const geo::OfferedSystem& offered : geo::offeredSystems()) {
    SCOPED_TRACE(std::string(offered.italian));
    geo::ReferenceSystem system(offered.definition);
    EXPECT_EQ(system.isDefault(), offered.definition.empty());
    EXPECT_EQ(system.kind(), offered.kind);
    EXPECT_EQ(system.name(text::Language::English), offered.name(text::Language::English));
    if (offered.kind != geo::SystemKind::Projected) continue;
    ++projected;
    const Definition* definition = nullptr;
    for (const Definition& d : kDefinitions) {
      if (offered.definition == d.code) definition = &d;
    }
    ASSERT_NE(definition, nullptr);
    Point p{definition->falseEasting, 4650000};
    Reason outcome = Reason::TransformFailed;
    system.toWgs84(std::span<Point>(&p, 1), std::span<Reason>(&outcome, 1));
    ASSERT_EQ(outcome, Reason::None);
    EXPECT_NEAR(p.x, definition->centralMeridian, 0.01);
    EXPECT_NEAR(p.y, 42.0, 0.1);
  }
  EXPECT_EQ(projected, static_cast<int>(std::size(kDefinitions)));
}

TEST(ReferenceSystemTest, RdnGeographicIsWgs84WithinItsReportedMetre) {
  geo::ReferenceSystem rdn("EPSG:6706");
  EXPECT_EQ(rdn.kind(), geo::SystemKind::Geographic);
  EXPECT_EQ(rdn.accuracy(), 1.0);
  Point p{12.5, 41.9};
  Reason outcome = Reason::TransformFailed;
  rdn.toWgs84(std::span<Point>(&p, 1), std::span<Reason>(&outcome, 1));
  ASSERT_EQ(outcome, Reason::None);
  EXPECT_NEAR(p.x, 12.5, 1e-5);  // 1e-5° is about a metre
  EXPECT_NEAR(p.y, 41.9, 1e-5);
}

TEST(ReferenceSystemTest, ASystemNotOfferedKeepsProjsName) {
  geo::ReferenceSystem system(" 4258 ");
  EXPECT_EQ(system.definition(), "EPSG:4258");
  EXPECT_EQ(system.name(text::Language::Italian), "ETRS89");
  EXPECT_EQ(system.grid(), geo::Grid::None);
  EXPECT_EQ(geo::ReferenceSystem("EPSG:3004").grid(), geo::Grid::GaussBoagaEst);
}

TEST(ReferenceSystemTest, TheDefaultNeedsNoProjAndLeavesPointsAlone) {
  geo::ReferenceSystem system("");
  EXPECT_TRUE(system.isDefault());
  EXPECT_EQ(system.name(text::Language::Italian), "WGS84, gradi decimali");
  EXPECT_EQ(system.name(text::Language::English), "WGS84, decimal degrees");
  Point p{12.5, 45.25};
  Reason outcome = Reason::TransformFailed;
  system.toWgs84(std::span<Point>(&p, 1), std::span<Reason>(&outcome, 1));
  EXPECT_EQ(outcome, Reason::None);
  EXPECT_EQ(p.x, 12.5);
  EXPECT_EQ(p.y, 45.25);
}

}  // namespace
