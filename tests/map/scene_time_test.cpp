// The scene of polygons and of times: the rings the run closes, the paths
// cut where the run cuts them for a pause, the range of the rows' times.
#include "map/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datetime/instant.h"
#include "geo/reference_system.h"
#include "kml/kml_test_support.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"

namespace {

// Builds a scene through makeScene, with a fresh TableRows view and a default ReferenceSystem on
// each call.
map::Scene sceneOf(const table::Table& t, const kml::Options& options, const kml::RoleSelection& roles) {
  table::TableRows rows(t);
  geo::ReferenceSystem system;
  return map::makeScene(rows, options, roles, system);
}

// whenText writes into the stack buffer of kWhenRoom characters, and the text is copied into a
// string before that buffer goes out of scope.
std::string when(const datetime::Instant& instant) {
  char buffer[datetime::kWhenRoom];
  return std::string(datetime::whenText(instant, buffer));
}

// Each search restarts one past the last match, so overlapping matches count: count("aaa", "aa")
// is 2.
std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Points out of time order, a pause of an hour between rows 2 and 3, a
// time that cannot be read.
table::Table track() {
  // Column N numbers the rows and Ora holds their times; Lat and Lon use point decimals, which the
  // Point number format in timed() reads.
  return kml_test::makeTable({"N", "Lat", "Lon", "Ora"}, {{"1", "45.10", "9.10", "2024-05-06T08:10:00Z"},
                                                          {"2", "45.11", "9.11", "2024-05-06T08:00:00Z"},
                                                          {"3", "45.12", "9.12", "2024-05-06T08:05:00Z"},
                                                          {"4", "45.13", "9.13", "2024-05-06T09:05:00Z"},
                                                          {"5", "45.14", "9.14", "non so"},
                                                          {"6", "45.15", "9.15", "2024-05-06T09:06:00Z"}});
}

kml::RoleSelection trackRoles() {
  // The selection is positional: latitude, longitude, then three unset roles; the time role is
  // named after construction.
  kml::RoleSelection roles{"Lat", "Lon", std::nullopt, std::nullopt, std::nullopt};
  roles.time = "Ora";
  return roles;
}

// Times come from the role column and are read in UTC, so the expected texts below carry the Z
// suffix unchanged.
kml::Options timed(kml::Mode mode) {
  kml::Options options;
  options.mode = mode;
  options.numberFormat = kml::NumberFormat::Point;
  options.timeSource = kml::TimeSource::Column;
  options.timeZone = "UTC";
  return options;
}

TEST(SceneTimeTest, TheTimeRangeIsTheEarliestAndTheLatest) {
  const map::Scene scene = sceneOf(track(), timed(kml::Mode::SinglePoints), trackRoles());
  // A time range exists only when times are read; with TimeSource::None it is absent, as the end
  // of this test checks.
  ASSERT_TRUE(scene.times);
  // The first time is row 2's 08:00, not row 1's 08:10: the range is the minimum and maximum, not
  // the times of the first and last rows.
  EXPECT_EQ(when(scene.times->first), "2024-05-06T08:00:00Z");
  EXPECT_EQ(when(scene.times->last), "2024-05-06T09:06:00Z");
  // Every row drawn; the time that cannot be read is in the report.
  EXPECT_EQ(scene.size(), 6u);
  // Row 5's unreadable time is the one problem; it does not remove the row from the scene.
  ASSERT_EQ(scene.report.problems().size(), 1u);
  EXPECT_EQ(scene.report.problems()[0].subject, kml::Subject::Time);

  kml::Options untimed = timed(kml::Mode::SinglePoints);
  untimed.timeSource = kml::TimeSource::None;
  EXPECT_FALSE(sceneOf(track(), untimed, trackRoles()).times);
}

TEST(SceneTimeTest, PathsAreCutAtAPauseAsTheRunCutsThem) {
  kml::Options options = timed(kml::Mode::JoinedPoints);
  // With a 30-minute limit, only the step from 08:05 to 09:05 (60 minutes) cuts; the backward step
  // from 08:10 to 08:00 does not.
  options.cutGapSeconds = 30 * 60;
  const map::Scene scene = sceneOf(track(), options, trackRoles());
  ASSERT_EQ(scene.paths.size(), 2u);
  // Paths are half-open ranges of rows, so end - first counts rows 1 to 3 as 3.
  EXPECT_EQ(scene.paths[0].end - scene.paths[0].first, 3u);
  EXPECT_EQ(scene.paths[1].number, 2);
  // The same options go to the KML run, and each of its paths is named "Percorso_" plus a number,
  // so the counts must agree.
  const std::string document = kml::buildDocument(track(), options, trackRoles());
  EXPECT_EQ(count(document, "<name>Percorso_"), scene.paths.size());
  // The second path has a row without a time: a line, not a track.
  EXPECT_EQ(count(document, "<gx:Track>"), 1u);
}

TEST(SceneTimeTest, PolygonsAreRingsOfThreeDistinctPointsOrMore) {
  const table::Table parcels = kml_test::makeTable(
      {"N", "Lat", "Lon"}, {{"1", "41.0", "12.0"}, {"2", "41.0", "12.1"}, {"3", "41.1", "12.1"},
                            {"7", "41.2", "12.2"}, {"8", "41.3", "12.3"}, {"9", "41.2", "12.2"}});
  kml::Options options;
  options.mode = kml::Mode::Polygons;
  options.cutting = kml::Cutting::On;
  options.numberFormat = kml::NumberFormat::Point;
  const kml::RoleSelection roles{"Lat", "Lon", std::nullopt, std::nullopt, std::nullopt};
  // With cutting on the rows form two paths; in the second, the points of rows 7 and 9 coincide,
  // leaving fewer than three distinct points.
  const map::Scene scene = sceneOf(parcels, options, roles);
  EXPECT_EQ(scene.mode, kml::Mode::Polygons);
  ASSERT_EQ(scene.paths.size(), 2u);
  EXPECT_TRUE(scene.paths[0].ring);
  EXPECT_FALSE(scene.paths[1].ring);
  const std::string document = kml::buildDocument(parcels, options, roles);
  // The run draws the ring as a Polygon and the path that is not a ring as a LineString, one of
  // each.
  EXPECT_EQ(count(document, "<Polygon>"), 1u);
  EXPECT_EQ(count(document, "<LineString>"), 1u);
}

TEST(SceneTimeTest, TheTimeOptionsChangeTheScene) {
  const kml::Options options = timed(kml::Mode::JoinedPoints);
  kml::Options otherZone = options;
  otherZone.timeZone = "+01:00";
  kml::Options otherGap = options;
  otherGap.cutGapSeconds = 60;
  // sameScene compares only options that change the scene; the time zone and the pause limit both
  // count.
  EXPECT_TRUE(map::sameScene(options, options));
  EXPECT_FALSE(map::sameScene(options, otherZone));
  EXPECT_FALSE(map::sameScene(options, otherGap));
  kml::ColumnRoles roles;
  roles.latitude = 1;
  roles.longitude = 2;
  roles.time = 5;
  roles.clock = 6;
  // Column 0 comes first though no role names it; the clock column 6 is left out while the time
  // source is Column.
  EXPECT_EQ(map::sceneColumns(options, roles), (std::vector<int>{0, 1, 2, 5}));
  kml::Options pair = options;
  pair.timeSource = kml::TimeSource::DateAndClock;
  // With DateAndClock the clock column joins, so the list grows by column 6.
  EXPECT_EQ(map::sceneColumns(pair, roles), (std::vector<int>{0, 1, 2, 5, 6}));
}

}  // namespace
