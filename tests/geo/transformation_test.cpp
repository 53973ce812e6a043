#include "geo/transformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "geo/reference_system.h"
#include "geo_test_support.h"
#include "support/error_of.h"

namespace {

using geo::Point;
using geo::Reason;
using geo::Transformation;
using geo_test::metresApart;
using geo_test::planeApart;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Point transformed(Transformation& t, Point p, Reason* reason = nullptr) {
  Reason outcome = Reason::None;
  t.apply(std::span<Point>(&p, 1), std::span<Reason>(&outcome, 1));
  if (reason) *reason = outcome;
  return p;
}

// Conversions against coordinates published with the method, not against
// PROJ: each case cites its source and states its tolerance.
TEST(TransformationTest, AgreesWithPublishedWorkedExamples) {
  struct Published {
    const char* name;
    const char* source;
    const char* target;
    Point from;
    Point expected;
    double toleranceMetres;
  };
  // GRS80 meridian quadrant, 10 001 965.7293 m (H. Moritz, "Geodetic
  // Reference System 1980", Bulletin Géodésique 54(3), 1980): on the central
  // meridian of a UTM zone the pole lies at 0.9996 times it.
  const double poleNorthing = 0.9996 * 10001965.7293;
  const Published cases[] = {
      // IOGP Geomatics Guidance Note 7-2, Transverse Mercator (EPSG method
      // 9807): OSGB 1936 / British National Grid, 50°30'00"N 00°30'00"E is
      // E 577274.99 m, N 69740.50 m, and back. Published to the centimetre;
      // the note's series formulas differ from the exact projection by under
      // a centimetre this far (2.5°) from the central meridian: 2 cm.
      {"GN 7-2 forward", "EPSG:4277", "EPSG:27700", {0.5, 50.5}, {577274.99, 69740.50}, 0.02},
      {"GN 7-2 reverse", "EPSG:27700", "EPSG:4277", {577274.99, 69740.50}, {0.5, 50.5}, 0.02},
      // J. P. Snyder, "Map Projections: A Working Manual", USGS Professional
      // Paper 1395 (1987), Transverse Mercator ellipsoidal example: Clarke
      // 1866, central meridian 75°W, k0 0.9996; 40°30'N 73°30'W is
      // x 127106.5 m, y 4484124.4 m. Published to 0.1 m: 5 cm.
      {"Snyder forward", "+proj=longlat +ellps=clrk66",
       "+proj=tmerc +lat_0=0 +lon_0=-75 +k=0.9996 +x_0=0 +y_0=0 +ellps=clrk66",
       {-73.5, 40.5}, {127106.5, 4484124.4}, 0.05},
      {"UTM 32N pole, ETRS89", "EPSG:4258", "EPSG:25832", {9, 90}, {500000, poleNorthing}, 0.001},
      {"UTM 32N equator", "EPSG:4326", "EPSG:32632", {9, 0}, {500000, 0}, 0.001},
  };
  for (const Published& c : cases) {
    SCOPED_TRACE(c.name);
    Transformation t(c.source, c.target);
    Reason reason = Reason::TransformFailed;
    const Point got = transformed(t, c.from, &reason);
    ASSERT_EQ(reason, Reason::None);
    const double apart = t.targetKind() == geo::SystemKind::Projected
                             ? planeApart(got, c.expected)
                             : metresApart(got, c.expected);
    EXPECT_LE(apart, c.toleranceMetres) << got.x << " " << got.y;
  }
}

TEST(TransformationTest, KeepsTheNetworkOffWhateverProjNetworkSays) {
  const char* before = std::getenv("PROJ_NETWORK");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  setenv("PROJ_NETWORK", "ON", 1);
  Transformation t("EPSG:6707", geo::kWgs84Definition);
  EXPECT_FALSE(t.networkEnabled());
  if (saved) {
    setenv("PROJ_NETWORK", saved->c_str(), 1);
  } else {
    unsetenv("PROJ_NETWORK");
  }
}

TEST(TransformationTest, RefusesWithAMessageNamingTheDefinition) {
  struct Refused {
    std::string definition;
    std::string message;  // the whole message, or its beginning when it ends in "…"
  };
  // PROJ's parsers recurse: PROJJSON 4000 deep cost gigabytes.
  std::string deepJson = "{\"type\":\"GeographicCRS\",\"name\":\"x\",\"datum\":";
  for (int i = 0; i < 4000; ++i) deepJson += "{\"a\":";
  deepJson += "1" + std::string(4001, '}');
  std::string deepWkt = "1";
  for (int i = 0; i < 257; ++i) deepWkt = "GEOGCS[" + deepWkt + "]";
  const Refused cases[] = {
      {"EPSG:99999", "Unknown reference system \"EPSG:99999\""},
      {"EPSG:4978", "Reference system \"EPSG:4978\" (WGS 84) is neither geographic nor projected"},
      {"EPSG:5773",
       "Reference system \"EPSG:5773\" (EGM96 height) is neither geographic nor projected"},
      // PROJ matches a bare name loosely ("foo" would be Amersfoort).
      {"foo", "Unknown reference system \"foo\" (the nearest name PROJ knows is …"},
      {"+proj=nonexistent", "Reference system \"+proj=nonexistent\" refused by PROJ: …"},
      {"PROJCRS[\"x\"", "Reference system \"PROJCRS[\"x\"\" refused by PROJ: …"},
      {"+proj=longlat +ellps=GRS80 +nadgrids=no_such_grid.gsb",
       "No transformation from \"+proj=longlat +ellps=GRS80 +nadgrids=no_such_grid.gsb\" to "
       "\"EPSG:4326\" is available offline: the grid no_such_grid.gsb is not installed"},
      {"  ", "Empty reference system definition"},
      {deepJson, "Reference system definition nested 4001 levels deep: at most 256 are read"},
      {deepWkt, "Reference system definition nested 257 levels deep: at most 256 are read"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.definition);
    const std::string message =
        table_test::errorOf([&] { Transformation(c.definition, geo::kWgs84Definition); });
    const std::string ellipsis = "…";
    if (c.message.ends_with(ellipsis)) {
      EXPECT_TRUE(message.starts_with(c.message.substr(0, c.message.size() - ellipsis.size())))
          << message;
    } else {
      EXPECT_EQ(message, c.message);
    }
  }
}

TEST(TransformationTest, TakesEveryFormOfDefinitionProjReads) {
  const char* definitions[] = {
      "EPSG:25832",
      "  EPSG:25832\t",
      "urn:ogc:def:crs:EPSG::25832",
      "ETRS89 / UTM zone 32N",
      "+proj=utm +zone=32 +ellps=GRS80 +units=m",  // no +type=crs, as users write it
      "EPSG:7416",                                 // the same grid with heights: compound
      "EPSG:6707",                                 // northing first in EPSG's axis order
  };
  for (const char* definition : definitions) {
    SCOPED_TRACE(definition);
    Transformation t(definition, geo::kWgs84Definition);
    EXPECT_EQ(t.sourceKind(), geo::SystemKind::Projected);
    Reason reason = Reason::TransformFailed;
    const Point p = transformed(t, {500000, 4800000}, &reason);
    ASSERT_EQ(reason, Reason::None);
    // ETRS89, RDN2008 and GRS80 without a datum agree with WGS84 within the
    // 1 m PROJ gives for their transformation.
    EXPECT_LE(metresApart(p, {9, 43.352855393}), 1.0) << p.x << " " << p.y;
  }
}

TEST(TransformationTest, FailsPointByPointWithAReason) {
  Transformation utm("EPSG:32632", geo::kWgs84Definition);
  std::vector<Point> points = {
      {500000, 4800000},  // fine
      {1e9, 4800000},     // beyond the projection
      {500000, 1e8},      // PROJ answers 171°W: far outside the zone
      {5e6, 4800000},     // 55°E: far outside the zone
      {kNaN, 4800000},
      {600000, 5000000},  // fine
  };
  const std::vector<Point> given = points;
  std::vector<Reason> outcomes(points.size(), Reason::TransformFailed);
  utm.apply(points, outcomes);
  const Reason expected[] = {Reason::None,        Reason::OutsideProjection, Reason::OutsideArea,
                             Reason::OutsideArea, Reason::NotFinite,         Reason::None};
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i], expected[i]);
    if (expected[i] == Reason::None) {
      // A failure in the batch does not disturb its neighbours.
      const Point alone = transformed(utm, given[i]);
      EXPECT_EQ(points[i].x, alone.x);
      EXPECT_EQ(points[i].y, alone.y);
    } else {
      EXPECT_TRUE(std::isnan(points[i].x) && std::isnan(points[i].y));
    }
  }

  // A grid covering France only (installed with proj-data).
  Transformation ntf("+proj=longlat +ellps=clrk80ign +nadgrids=ntf_r93.gsb",
                     geo::kWgs84Definition);
  Reason inFrance = Reason::TransformFailed, inItaly = Reason::None;
  transformed(ntf, {2, 47}, &inFrance);
  transformed(ntf, {12, 42}, &inItaly);
  EXPECT_EQ(inFrance, Reason::None);
  EXPECT_EQ(inItaly, Reason::OutsideGrid);

  // Numbers no system holds are not given to PROJ, which would wrap 1e20
  // metres of EPSG:3857 round the world to 121°E.
  Transformation mercator("EPSG:3857", geo::kWgs84Definition);
  std::vector<Point> far = {{1e20, 0}, {0, -1e9}, {1e6, 5e6}};
  std::vector<Reason> farOutcomes(far.size(), Reason::TransformFailed);
  mercator.apply(far, farOutcomes);
  EXPECT_EQ(farOutcomes, (std::vector<Reason>{Reason::OutsideProjection, Reason::OutsideProjection, Reason::None}));
  EXPECT_NEAR(far[2].x, 8.983152841, 1e-8);
  EXPECT_TRUE(mercator.operationAt({1e20, 0}).name.empty());
}

// Far from the central meridian, at the zone edges and 3° beyond them, as
// zones are used across Italy: WGS84 to the grid and back through the run's
// own path. Within a millimetre on the same datum; a datum change goes
// through geocentric coordinates and back, within a few millimetres.
TEST(TransformationTest, RoundTripsAtTheZoneEdges) {
  struct Zone {
    const char* definition;
    double west, east;  // edges of the zone
    double toleranceMetres;
  };
  const Zone zones[] = {
      {"EPSG:32632", 6, 12, 0.001},  {"EPSG:6707", 6, 12, 0.001},  {"EPSG:25833", 12, 18, 0.001},
      {"EPSG:6709", 18, 24, 0.001},  {"EPSG:3003", 6, 12, 0.005},  {"EPSG:3004", 12, 18, 0.005},
      {"EPSG:23032", 6, 12, 0.005},  {"EPSG:23033", 12, 18, 0.005},
  };
  for (const Zone& zone : zones) {
    Transformation toGrid(geo::kWgs84Definition, zone.definition);
    geo::ReferenceSystem system(zone.definition);
    for (double longitude : {zone.west - 3, zone.west, zone.east, zone.east + 3}) {
      for (double latitude : {36.5, 42.0, 47.0}) {
        SCOPED_TRACE(std::string(zone.definition) + " " + std::to_string(longitude) + " " +
                     std::to_string(latitude));
        const Point start{longitude, latitude};
        Reason there = Reason::TransformFailed, back = Reason::TransformFailed;
        Point p = transformed(toGrid, start, &there);
        ASSERT_EQ(there, Reason::None);
        system.toWgs84(std::span<Point>(&p, 1), std::span<Reason>(&back, 1));
        ASSERT_EQ(back, Reason::None);
        EXPECT_LE(metresApart(p, start), zone.toleranceMetres);
      }
    }
  }
}

// Monte Mario has one transformation per region of Italy, each good to
// 4 m; a single best one for the whole system would be the 44 m or the
// ballpark one somewhere.
TEST(TransformationTest, MonteMarioUsesTheTransformationOfEachRegion) {
  struct Place {
    const char* name;
    const char* definition;
    Point wgs84;
    const char* operation;  // part of PROJ's name for it
    double accuracy;
  };
  const Place places[] = {
      {"Milano", "EPSG:3003", {9.19, 45.46}, "Monte Mario to WGS 84 (4)", 4},
      {"Cagliari", "EPSG:3003", {9.11, 39.22}, "Monte Mario to WGS 84 (2)", 4},
      {"Roma", "EPSG:3004", {12.50, 41.90}, "Monte Mario to WGS 84 (4)", 4},
      {"Catania", "EPSG:3004", {15.09, 37.50}, "Monte Mario to WGS 84 (3)", 4},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    Transformation toGrid(geo::kWgs84Definition, place.definition);
    geo::ReferenceSystem system(place.definition);
    EXPECT_LT(system.accuracy(), 0);  // chosen per point
    const geo::OperationInfo used = system.operationAt(transformed(toGrid, place.wgs84));
    EXPECT_NE(used.name.find(place.operation), std::string::npos) << used.name;
    EXPECT_EQ(used.accuracy, place.accuracy);
  }
}

}  // namespace
