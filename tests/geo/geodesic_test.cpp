// Lengths and areas on the ellipsoid against GeographicLib's own tools, an
// implementation that shares no code with the one the run uses; and the
// rings that cross themselves.
#include "geo/geodesic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "geo/ring.h"
#include "kml/kml_test_support.h"

namespace {

// Latitudes and longitudes are kept in two parallel vectors, with entry k of each forming one
// vertex. This is the shape that polygonMeasure, geodesicLength and ringCrossesItself take.
struct Points {
  std::vector<double> latitudes;
  std::vector<double> longitudes;
};

Points points(std::initializer_list<std::pair<double, double>> latLon) {
  Points p;
  for (const auto& [lat, lon] : latLon) {
    p.latitudes.push_back(lat);
    p.longitudes.push_back(lon);
  }
  return p;
}

// Both vectors are reversed together, so every pair stays intact. The ring is walked the other way
// round with the same shape, which flips its orientation. The copy taken by value leaves the
// caller's Points unchanged.
Points reversed(Points p) {
  std::reverse(p.latitudes.begin(), p.latitudes.end());
  std::reverse(p.longitudes.begin(), p.longitudes.end());
  return p;
}

// Planimeter's "count perimeter area" for the ring; GeodSolve's distance
// summed over the line's segments.
bool toolsPresent(std::string& why) {
#ifdef _WIN32
  // On Windows the tools always count as absent, so the tests that need them skip before the stubs
  // below are ever called.
  why = "GeographicLib's tools are Linux programs here";
  return false;
#else
  // command -v exits nonzero if either program is missing from PATH. The && means both must be
  // found for std::system to return 0.
  if (std::system("command -v Planimeter >/dev/null 2>&1 && command -v GeodSolve >/dev/null 2>&1") != 0) {
    why = "Planimeter and GeodSolve are not installed (Debian package geographiclib-tools)";
    return false;
  }
  return true;
#endif
}

// Perimeter is in metres and area in square metres, as Planimeter prints them. The zeros are what
// the Windows stubs return.
struct Reference {
  double perimeter = 0;
  double area = 0;
};

#ifndef _WIN32
// Each vertex goes on its own "lat lon" line. Seventeen significant digits let every double reach
// the tool without rounding.
std::string lines(const Points& p) {
  std::ostringstream text;
  text.precision(17);
  for (std::size_t k = 0; k < p.latitudes.size(); ++k) text << p.latitudes[k] << " " << p.longitudes[k] << "\n";
  return text.str();
}

// Planimeter prints the vertex count, then the perimeter, then the area. Its area is signed by the
// ring's direction, so the caller compares against fabs. The count check proves the tool read
// every vertex.
Reference planimeter(const kml_test::TempDir& dir, const Points& ring) {
  const auto input = dir.write("ring.txt", lines(ring));
  const kml_test::CommandResult result = kml_test::runCommand("Planimeter -p 12 --input-file", {input});
  EXPECT_EQ(result.status, 0) << result.output;
  std::istringstream out(result.output);
  int count = 0;
  Reference reference;
  out >> count >> reference.perimeter >> reference.area;
  EXPECT_EQ(count, static_cast<int>(ring.latitudes.size())) << result.output;
  return reference;
}

// Each consecutive pair becomes one "lat1 lon1 lat2 lon2" line. GeodSolve -i prints "azi1 azi2
// s12" for each line, and the distances are summed. A single point writes no lines and totals 0.
double geodSolveLength(const kml_test::TempDir& dir, const Points& line) {
  std::string pairs;
  for (std::size_t k = 0; k + 1 < line.latitudes.size(); ++k) {
    std::ostringstream text;
    text.precision(17);
    text << line.latitudes[k] << " " << line.longitudes[k] << " " << line.latitudes[k + 1] << " "
         << line.longitudes[k + 1] << "\n";
    pairs += text.str();
  }
  const auto input = dir.write("pairs.txt", pairs);
  const kml_test::CommandResult result = kml_test::runCommand("GeodSolve -i -p 12 --input-file", {input});
  EXPECT_EQ(result.status, 0) << result.output;
  std::istringstream out(result.output);
  double total = 0;
  double azimuth1 = 0;
  double azimuth2 = 0;
  double distance = 0;
  while (out >> azimuth1 >> azimuth2 >> distance) total += distance;
  return total;
}
#else
Reference planimeter(const kml_test::TempDir&, const Points&) { return {}; }
double geodSolveLength(const kml_test::TempDir&, const Points&) { return 0; }
#endif

struct Case {
  const char* name;
  Points points;
};

// TheSquaresHaveTheirSize picks cases by index: 0 and 1 are the squares, 2 and 3 are the parcel in
// both directions. Reordering this list changes what that test checks.
std::vector<Case> rings() {
  const Points parcel = points({{41.90210, 12.49640},
                                {41.90245, 12.49912},
                                {41.90101, 12.50031},
                                {41.89978, 12.49877},
                                {41.90032, 12.49655}});
  return {
      {"1 km square at the equator", points({{0, 0}, {0, 0.0089831528}, {0.0090437174, 0.0089831528},
                                             {0.0090437174, 0}})},
      {"1 km square at 60 N",
       points({{60, 10}, {60, 10.0179377}, {60.0089781, 10.0179377}, {60.0089781, 10}})},
      {"Italian parcel, anticlockwise", reversed(parcel)},
      {"Italian parcel, clockwise", parcel},
      {"across the antimeridian",
       points({{-16.80, 179.95}, {-16.80, -179.97}, {-16.75, -179.96}, {-16.74, 179.98}})},
      {"a large triangle", points({{44.0, 7.0}, {45.5, 12.0}, {40.5, 16.5}})},
  };
}

TEST(GeodesicTest, AreasAndPerimetersAgreeWithPlanimeter) {
  if (!geo::geodesicsAvailable()) GTEST_SKIP() << "this build has no PROJ: areas are not available";
  std::string why;
  if (!toolsPresent(why)) GTEST_SKIP() << why;
  kml_test::TempDir dir;
  for (const Case& c : rings()) {
    SCOPED_TRACE(c.name);
    // An ASSERT inside the loop returns from the whole test, so the remaining rings go unchecked
    // after a failure.
    const std::optional<geo::PolygonMeasure> measure = geo::polygonMeasure(c.points.latitudes, c.points.longitudes);
    ASSERT_TRUE(measure);
    const Reference reference = planimeter(dir, c.points);
    // 1 mm² a hectare, 1 mm a kilometre; Planimeter prints square metres
    // to 5 decimals at most, which for a parcel under 5 ha is coarser.
    EXPECT_NEAR(measure->area, std::fabs(reference.area), std::max(std::fabs(reference.area) / 1e4 * 1e-6, 0.5e-5));
    // One millimetre per kilometre: a 4000 m perimeter allows 4e-3 m.
    EXPECT_NEAR(measure->perimeter, reference.perimeter, reference.perimeter / 1e3 * 1e-3);
    // Unlike Planimeter's signed figure, the measured area must be positive for clockwise and
    // anticlockwise rings alike.
    EXPECT_GT(measure->area, 0);
  }
}

TEST(GeodesicTest, TheSquaresHaveTheirSize) {
  if (!geo::geodesicsAvailable()) GTEST_SKIP() << "this build has no PROJ: areas are not available";
  const std::vector<Case> cases = rings();
  // Only the first two cases, the two squares, are expected to be 1 km on a side.
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(cases[k].name);
    const auto measure = geo::polygonMeasure(cases[k].points.latitudes, cases[k].points.longitudes);
    ASSERT_TRUE(measure);
    // A relative tolerance of 2e-3 allows ±2000 m² on 1e6 m², and the next line allows ±4 m on
    // 4000 m.
    EXPECT_NEAR(measure->area, 1e6, 1e6 * 2e-3);
    EXPECT_NEAR(measure->perimeter, 4000, 4);
  }
  // The same parcel either way round.
  const auto anticlockwise = geo::polygonMeasure(cases[2].points.latitudes, cases[2].points.longitudes);
  const auto clockwise = geo::polygonMeasure(cases[3].points.latitudes, cases[3].points.longitudes);
  // Reversing a ring must not change its area beyond 1e-6 m².
  EXPECT_NEAR(anticlockwise->area, clockwise->area, 1e-6);
  EXPECT_GT(clockwise->area, 20000);  // a few hectares
  EXPECT_LT(clockwise->area, 100000);
}

TEST(GeodesicTest, LengthsAgreeWithGeodSolve) {
  if (!geo::geodesicsAvailable()) GTEST_SKIP() << "this build has no PROJ: lengths are not available";
  std::string why;
  if (!toolsPresent(why)) GTEST_SKIP() << why;
  kml_test::TempDir dir;
  const Case lines[] = {
      {"1 km along the equator", points({{0, 0}, {0, 0.0089831528}})},
      {"a walk in Rome", points({{41.9021, 12.4964}, {41.9025, 12.4991}, {41.9010, 12.5003}, {41.8998, 12.4988}})},
      {"Rome to Milan and on", points({{41.9, 12.5}, {43.77, 11.25}, {45.46, 9.19}, {46.0, 8.95}})},
      {"across the antimeridian", points({{-16.8, 179.95}, {-16.8, -179.97}, {-16.7, -179.9}})},
  };
  for (const Case& c : lines) {
    SCOPED_TRACE(c.name);
    const std::optional<double> length = geo::geodesicLength(c.points.latitudes, c.points.longitudes);
    ASSERT_TRUE(length);
    const double reference = geodSolveLength(dir, c.points);
    // The same 1 mm per km rule as for perimeters, with a 1e-6 m floor so very short lines still
    // get a nonzero tolerance.
    EXPECT_NEAR(*length, reference, std::max(reference / 1e3 * 1e-3, 1e-6));
  }
  // One point gives an engaged 0.0 rather than an empty optional, since EXPECT_EQ compares the
  // contained value.
  EXPECT_EQ(geo::geodesicLength(std::vector<double>{45.0}, std::vector<double>{9.0}), 0.0);
}

// The edges solved one by one, as a run solves them a batch at a time, and
// added up, give what PROJ's polygon gives for the whole ring.
TEST(GeodesicTest, EdgesAddedUpGiveThePolygonsMeasures) {
  if (!geo::geodesicsAvailable()) GTEST_SKIP() << "this build has no PROJ: areas are not available";
  std::vector<Case> cases = rings();
  // This triangle spans about a third of the globe and crosses the antimeridian. The two polar
  // rings below enclose the pole in opposite directions.
  Points wide = points({{10, 170}, {-20, -150}, {-40, 160}});
  cases.push_back({"a third of the globe across the antimeridian", wide});
  cases.push_back({"around the pole", points({{80, 0}, {80, 90}, {80, 180}, {80, -90}})});
  cases.push_back({"around the pole the other way", reversed(points({{80, 0}, {80, 90}, {80, 180}, {80, -90}}))});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double>& lat = c.points.latitudes;
    const std::vector<double>& lon = c.points.longitudes;
    geo::GeodesicSum ring;
    geo::GeodesicSum line;
    // Every edge from k to k+1 is solved twice. Edges solved with true feed the ring sum, and
    // edges solved with false feed the line sum.
    for (std::size_t k = 0; k + 1 < lat.size(); ++k) {
      ring.add(*geo::geodesicEdge(lat[k], lon[k], lat[k + 1], lon[k + 1], true));
      line.add(*geo::geodesicEdge(lat[k], lon[k], lat[k + 1], lon[k + 1], false));
    }
    // The closing edge from the last vertex back to the first goes to polygon() rather than add().
    // Only the ring includes it, so the line's length stays that of the open path.
    const geo::PolygonMeasure summed = ring.polygon(*geo::geodesicEdge(lat.back(), lon.back(), lat[0], lon[0], true));
    const geo::PolygonMeasure whole = *geo::polygonMeasure(lat, lon);
    // A relative 1e-14 plus 1e-9 m² absolute tolerance: summing edges may differ from the whole
    // polygon only by rounding.
    EXPECT_NEAR(summed.area, whole.area, whole.area * 1e-14 + 1e-9);
    EXPECT_NEAR(summed.perimeter, whole.perimeter, 1e-9);
    EXPECT_NEAR(line.length(), *geo::geodesicLength(lat, lon), 1e-9);
  }
}

TEST(RingTest, CrossingsAndTouches) {
  struct Ring {
    const char* name;
    Points points;
    bool crosses;
  };
  // A repeated closing vertex and a zero-length edge must not count as crossings, but a vertex
  // visited twice does. Rings across the antimeridian or around the pole are judged by their short
  // edges, not by a jump of 359 degrees.
  const Ring cases[] = {
      {"square", points({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), false},
      {"square closed by its first vertex", points({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}), false},
      {"bow tie", points({{0, 0}, {1, 1}, {0, 1}, {1, 0}}), true},
      {"triangle", points({{0, 0}, {0, 1}, {1, 1}}), false},
      {"a vertex visited twice", points({{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}, {1, 1}}), true},
      {"a vertex repeated in a row", points({{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0}}), false},
      {"concave, not crossing", points({{0, 0}, {0, 4}, {2, 2}, {4, 4}, {4, 0}}), false},
      {"an edge through another", points({{0, 0}, {0, 4}, {4, 4}, {4, 2}, {-1, 2}, {-1, 0}}), true},
      {"across the antimeridian", points({{0, 179.5}, {0, -179.5}, {1, -179.5}, {1, 179.5}}), false},
      {"a bow tie across the antimeridian", points({{0, 179.5}, {1, -179.5}, {0, -179.5}, {1, 179.5}}), true},
      {"around the pole", points({{80, 0}, {80, 90}, {80, 180}, {80, -90}}), false},
  };
  for (const Ring& r : cases) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(geo::ringCrossesItself(r.points.latitudes, r.points.longitudes), r.crosses);
  }
  // A road walked north and back, every edge overlapping every other from
  // west to east: the sweep goes south to north instead, in linear time,
  // and still finds the one place where the way back strays across.
  auto road = [](double strayAt) {
    Points p;
    constexpr int kSteps = 20'000;
    for (int k = 0; k < kSteps; ++k) {
      p.latitudes.push_back(k * 1e-5);
      p.longitudes.push_back(k % 2 == 0 ? 0 : 1e-7);
    }
    for (int k = kSteps - 1; k >= 0; --k) {
      p.latitudes.push_back(k * 1e-5);
      p.longitudes.push_back(k == static_cast<int>(strayAt * kSteps) ? -1e-3 : 1e-3);
    }
    return p;
  };
  // With strayAt -1 the index is -20000, which no k matches, so no step strays. With 0.5 the stray
  // step is index 10000.
  const Points there = road(-1);
  const Points stray = road(0.5);
  EXPECT_FALSE(geo::ringCrossesItself(there.latitudes, there.longitudes));
  EXPECT_TRUE(geo::ringCrossesItself(stray.latitudes, stray.longitudes));

  const Points twice = points({{0, 0}, {0, 1}, {0, 0}, {1, 1}, {0, 1}});
  // Of five points, (0,0) and (0,1) each appear twice, leaving three distinct points.
  EXPECT_EQ(geo::distinctPointCount(twice.latitudes, twice.longitudes), 3u);
}

}  // namespace
