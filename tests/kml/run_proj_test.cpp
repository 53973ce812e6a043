#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "geo/reference_system.h"
#include "geo/transformation.h"
#include "kml/run.h"
#include "kml_test_support.h"
#include "support/error_of.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"

namespace {

struct Written {
  std::string document;
  kml::Report report;
};

Written runIn(const char* system, const table::Table& t, kml::Options options = {}) {
  options.referenceSystem = system;
  table::TableRows rows(t);
  kml::Run run(rows, options, kml_test::selectRoles("Nord", "Est", "Quota"));
  run.check();
  text::StringSink sink;
  run.write(sink);
  return {sink.bytes(), run.report()};
}

// The placemarks' points, longitude and latitude, as the document holds them.
std::vector<geo::Point> points(const std::string& document) {
  std::vector<geo::Point> found;
  for (const std::string& line : kml_test::linesOf(document)) {
    if (!line.starts_with("<coordinates>")) continue;
    const std::string text = line.substr(13);
    geo::Point p{};
    const char* end = text.data() + text.size();
    auto [afterX, e1] = std::from_chars(text.data(), end, p.x);
    auto [afterY, e2] = std::from_chars(afterX + 1, end, p.y);
    if (e1 != std::errc() || e2 != std::errc()) ADD_FAILURE() << line;
    found.push_back(p);
  }
  return found;
}

// Metres between two points in degrees, on a sphere of the Earth's mean radius.
double metresApart(geo::Point a, geo::Point b) {
  constexpr double kRadius = 6371008.8;
  constexpr double kRadian = 3.14159265358979323846 / 180;
  const double north = (a.y - b.y) * kRadian * kRadius;
  const double east = (a.x - b.x) * kRadian * kRadius * std::cos((a.y + b.y) / 2 * kRadian);
  return std::hypot(north, east);
}

std::string metres(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
  std::string cell(text, end);
  for (char& c : cell) {
    if (c == '.') c = ',';
  }
  return cell;
}

// Grid coordinates with published geographic values, end to end through a
// table in the run: the zone's own definition (UTM 32N's central meridian
// at the false easting, the equator at Nord 0) and the Transverse Mercator
// example of Snyder's "Map Projections: A Working Manual" (USGS
// Professional Paper 1395, 1987: Clarke 1866, central meridian 75°W, k0
// 0.9996; x 127106.5 m, y 4484124.4 m is 40°30'N 73°30'W, published to
// 0.1 m: 5 cm). The document's 8 decimals add at most 0.6 mm.
TEST(RunProjTest, GridCoordinatesBecomeTheirPublishedDegrees) {
  struct Case {
    const char* system;
    const char* north;
    const char* east;
    geo::Point expected;
    double toleranceMetres;
  };
  const Case cases[] = {
      {"EPSG:32632", "0", "500000", {9, 0}, 0.001},
      {"EPSG:32632", "0,000", "500000,000", {9, 0}, 0.001},
      {"+proj=tmerc +lat_0=0 +lon_0=-75 +k=0.9996 +x_0=0 +y_0=0 +ellps=clrk66", "4484124,4", "127106,5",
       {-73.5, 40.5}, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    const Written w = runIn(c.system, kml_test::makeTable({"N", "Nord", "Est"}, {{"1", c.north, c.east}}));
    EXPECT_TRUE(w.report.empty());
    const auto found = points(w.document);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_LE(metresApart(found[0], c.expected), c.toleranceMetres) << found[0].x << " " << found[0].y;
  }
  const Written equator =
      runIn("EPSG:32632", kml_test::makeTable({"N", "Nord", "Est"}, {{"1", "0", "500000"}}));
  EXPECT_NE(equator.document.find("<coordinates>9.00000000,0.00000000,0</coordinates>"), std::string::npos);
  EXPECT_NE(equator.document.find("<longitude>9.00000000</longitude>"), std::string::npos);
}

// Tables in UTM and Gauss-Boaga over Italy, millimetres with a decimal
// comma as surveyors keep them, made from WGS84 points with PROJ: the run
// brings each back within the round trip of the geo tests (1 mm on the
// same datum, 5 mm through a datum change) plus the document's 8 decimals
// and the cells' millimetres.
TEST(RunProjTest, UtmAndGaussBoagaTablesComeBackToTheirPoints) {
  const geo::Point places[] = {{9.19, 45.46}, {7.68, 45.07}, {11.25, 43.77}, {12.50, 41.90},
                               {14.27, 40.85}, {9.11, 39.22}, {15.09, 37.50}};
  struct Zone {
    const char* system;
    double west, east;
    double toleranceMetres;
  };
  const Zone zones[] = {
      {"EPSG:32632", 5, 12.5, 0.003},  {"EPSG:6707", 5, 12.5, 0.003},  {"EPSG:25833", 11, 16, 0.003},
      {"EPSG:3003", 5, 12.5, 0.007},   {"EPSG:3004", 11, 16, 0.007},   {"EPSG:23032", 5, 12.5, 0.007},
  };
  for (const Zone& zone : zones) {
    SCOPED_TRACE(zone.system);
    geo::Transformation toGrid(geo::kWgs84Definition, zone.system);
    std::vector<std::vector<std::string>> rows;
    std::vector<geo::Point> expected;
    for (const geo::Point& place : places) {
      if (place.x < zone.west || place.x > zone.east) continue;
      geo::Point grid = place;
      geo::Reason outcome = geo::Reason::TransformFailed;
      toGrid.apply(std::span(&grid, 1), std::span(&outcome, 1));
      ASSERT_EQ(outcome, geo::Reason::None);
      rows.push_back({std::to_string(rows.size() + 1), metres(grid.y), metres(grid.x), "123,5"});
      expected.push_back(place);
    }
    kml::Options options;
    options.altitudeSource = kml::AltitudeSource::Column;
    const Written w = runIn(zone.system, kml_test::makeTable({"N", "Nord", "Est", "Quota"}, rows), options);
    EXPECT_TRUE(w.report.empty()) << kml::summaryText(w.report, text::Language::English);
    const auto found = points(w.document);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_LE(metresApart(found[i], expected[i]), zone.toleranceMetres) << i;
    }
    EXPECT_NE(w.document.find(",123.5</coordinates>"), std::string::npos) << "altitudes pass unchanged";
  }
}

// What PROJ or the metres cannot place, reported per row; the rows are
// written as their cells stand, or left out.
TEST(RunProjTest, ReportsTheRowsAProjectedSystemCannotPlace) {
  using geo::Cell;
  using geo::Reason;
  const table::Table t = kml_test::makeTable({"N", "Nord", "Est"}, {{"1", "4800000", "500000"},
                                                                    {"2", "4800000.5", "500000"},
                                                                    {"3", "100000000", "500000"},
                                                                    {"4", "4800000", "1000000000"},
                                                                    {"5", "45°27'", "9°11'"},
                                                                    {"6", "5000000", "600000"}});
  const Written w = runIn("EPSG:32632", t);
  struct Expected {
    int row;
    Cell cell;
    Reason reason;
  };
  const Expected expected[] = {{1, Cell::First, Reason::PointInCommaFormat},
                               {2, Cell::Point, Reason::OutsideArea},
                               {3, Cell::Point, Reason::OutsideProjection},
                               {4, Cell::First, Reason::NotANumber},
                               {4, Cell::Second, Reason::NotANumber}};
  ASSERT_EQ(w.report.problems().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.report.problems()[i].row, expected[i].row);
    EXPECT_EQ(w.report.problems()[i].cell, expected[i].cell);
    EXPECT_EQ(w.report.problems()[i].reason, expected[i].reason);
  }
  EXPECT_EQ(kml::problemText(w.report, w.report.problems()[1], text::Language::English),
            "Nord \"100000000\", Est \"500000\": far outside the reference system's area of use");
  const std::vector<std::string> lines = kml_test::linesOf(w.document);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<coordinates>500000,100000000,0</coordinates>"), lines.end())
      << "written as the cells stand";

  kml::Options skip;
  skip.invalidRows = kml::InvalidRows::Skip;
  EXPECT_EQ(points(runIn("EPSG:32632", t, skip).document).size(), 2u);
}

// A grid that covers France only: a point in Italy is outside it, a
// problem of that row and not of the run.
TEST(RunProjTest, AMissingGridCellIsAProblemOfItsRow) {
  const table::Table t = kml_test::makeTable({"N", "Nord", "Est"}, {{"1", "47", "2"}, {"2", "42", "12"}});
  const Written w = runIn("+proj=longlat +ellps=clrk80ign +nadgrids=ntf_r93.gsb", t);
  ASSERT_EQ(w.report.problems().size(), 1u);
  EXPECT_EQ(w.report.problems()[0].row, 1);
  EXPECT_EQ(w.report.problems()[0].cell, geo::Cell::Point);
  EXPECT_EQ(w.report.problems()[0].reason, geo::Reason::OutsideGrid);
}

TEST(RunProjTest, NordAndEstSwappedGiveTheirHint) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(i + 1), std::to_string(500000 + i), "4800000"});
  const Written w = runIn("EPSG:6707", kml_test::makeTable({"N", "Nord", "Est"}, rows));
  ASSERT_EQ(w.report.hints().size(), 1u);
  EXPECT_EQ(w.report.hints()[0].kind, geo::HintKind::NorthEastSwapped);
}

TEST(RunProjTest, ARefusedSystemStopsTheRunBeforeItStarts) {
  const table::Table t = kml_test::makeTable({"N", "Nord", "Est"}, {{"1", "0", "500000"}});
  table::TableRows rows(t);
  kml::Options options;
  options.referenceSystem = "EPSG:99999";
  EXPECT_EQ(table_test::errorOf([&] { kml::Run run(rows, options, kml_test::selectRoles("Nord", "Est")); }),
            "Unknown reference system \"EPSG:99999\"");
}

}  // namespace
