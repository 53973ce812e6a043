// Times, polygons and path measures on the command line: the same bytes as
// the window's run for the same choices, the usage errors, and what
// standard error says of times that cannot be read and improper polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datetime/time_zone.h"
#include "kml/run.h"
#include "support/file_bytes.h"
#include "support/system.h"
#include "table/table_file.h"

namespace {

namespace fs = std::filesystem;

class TimeAreaCliTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = pathOf(test_support::newTempFolder("pintara-cli-time")); }
  void TearDown() override { test_support::removeTempFolder(utf8Of(dir_)); }

  test_support::ProgramRun run(const std::vector<std::string>& args) {
    return test_support::runProgram(PINTARA_KML_CLI, args);
  }

  // Writes the bytes to a file of that name in the test's folder and returns its path.
  fs::path file(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / pathOf(name);
    putBytes(utf8Of(p), bytes);
    return p;
  }

  // Builds the expected KML in-process: the table read as the program reads it, the layer named
  // from the opened file, then kml::buildDocument with the case's options and roles. The test
  // compares the program's output with this, byte for byte.
  std::string coreDocument(const fs::path& table, kml::Options options, const kml::RoleSelection& selection) {
    table::OpenedTable opened = table::readTableFile(utf8Of(table));
    options.layerName = opened.layerName;
    return kml::buildDocument(opened.table, options, selection);
  }

  fs::path dir_;
};

// Points 2 and 3 are an hour apart, more than the 30-minute cut gap, so the tracks cases cut
// there. Point 7's Quando cell holds no time, so that row is written without one. Point 8's date
// reads as another day when months come first.
const char* kTrack =
    "Punto\tLat\tLon\tData\tOra\tQuando\r\n"
    "1\t45,1\t9,1\t06/05/2024\t10:00\t2024-05-06T08:00:00Z\r\n"
    "2\t45,2\t9,2\t06/05/2024\t10:05\t2024-05-06T08:05:00Z\r\n"
    "3\t45,3\t9,3\t06/05/2024\t11:05\t2024-05-06T09:05:00Z\r\n"
    "7\t45,7\t9,7\t06/05/2024\t11:06\tieri\r\n"
    "8\t45,8\t9,8\t05/06/2024\t11:07\t2024-05-06T09:07:00Z\r\n";

// Only the two coordinate columns; every other role keeps what a default-constructed selection
// holds.
kml::RoleSelection coordinates() {
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  return roles;
}

TEST_F(TimeAreaCliTest, WritesTheSameBytesAsTheWindow) {
  const fs::path table = file("traccia.txt", kTrack);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    kml::Options options;
    kml::RoleSelection selection;
  };
  auto timed = [](kml::TimeSource source, const char* zone) {
    kml::Options o;
    o.timeSource = source;
    o.timeZone = zone;
    return o;
  };
  // A null clock leaves the clock role at its default, for cases that read one time column.
  auto roles = [](const char* time, const char* clock) {
    kml::RoleSelection s = coordinates();
    s.time = time;
    if (clock != nullptr) s.clock = clock;
    return s;
  };
  kml::Options monthFirst = timed(kml::TimeSource::DateAndClock, "Europe/Rome");
  monthFirst.dayOrder = datetime::DayOrder::MonthFirst;
  kml::Options tracks = timed(kml::TimeSource::Column, "UTC");
  tracks.mode = kml::Mode::JoinedPoints;
  tracks.cutting = kml::Cutting::On;
  // 1800 seconds is the 30min these cases pass to --cut-gap.
  tracks.cutGapSeconds = 1800;
  tracks.pathMeasures = kml::PathMeasures::On;
  kml::Options parcels;
  parcels.mode = kml::Mode::Polygons;
  parcels.balloon = kml::Balloon::AllColumns;
  kml::Options lengths;
  lengths.mode = kml::Mode::JoinedPoints;
  lengths.pathMeasures = kml::PathMeasures::On;
  // The measures are texts the run adds: in the language asked for.
  kml::Options englishParcels = parcels;
  englishParcels.language = text::Language::English;
  kml::Options englishLengths = tracks;
  englishLengths.language = text::Language::English;
  const Case cases[] = {
      {"one column", {"--time", "Quando", "--timezone", "+02:00"}, timed(kml::TimeSource::Column, "+02:00"),
       roles("Quando", nullptr)},
      {"a date alone", {"--date", "Data", "--timezone", "UTC"}, timed(kml::TimeSource::Column, "UTC"),
       roles("Data", nullptr)},
      {"date and clock, month first",
       {"--date", "Data", "--clock", "Ora", "--timezone", "Europe/Rome", "--month-first"},
       monthFirst,
       roles("Data", "Ora")},
      {"found by their headers", {"--timestamps", "--timezone", "UTC+1"},
       timed(kml::TimeSource::DateAndClock, "+01:00"), roles("Data", "Ora")},
      {"tracks cut at a pause, with lengths",
       {"--joined", "--cut", "--time", "Quando", "--timezone", "UTC", "--cut-gap", "30min", "--lengths"},
       tracks,
       roles("Quando", nullptr)},
      {"polygons", {"--polygons", "--balloon"}, parcels, coordinates()},
      {"lengths", {"--joined", "--lengths"}, lengths, coordinates()},
      {"polygons in English", {"--polygons", "--balloon", "--language", "en"}, englishParcels, coordinates()},
      {"tracks with lengths in English",
       {"--joined", "--cut", "--time", "Quando", "--timezone", "UTC", "--cut-gap", "30min", "--lengths", "--language",
        "en"},
       englishLengths,
       roles("Quando", nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Europe/Rome needs a time-zone database; where the build reads none, that case is skipped
    // instead of failing.
    if (c.options.timeZone == "Europe/Rome" && !datetime::TimeZone::databaseAvailable()) continue;
    const fs::path out = dir_ / "out.kml";
    std::vector<std::string> args = c.args;
    // The Punto column found for names left unused, as before it was used.
    args.insert(args.end(), {"-q", "--no-desc", "-o", utf8Of(out), utf8Of(table)});
    // The window's default language, whatever the locale the test runs in.
    if (std::find(args.begin(), args.end(), "--language") == args.end()) args.insert(args.begin(), {"--language", "it"});
    const test_support::ProgramRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fileBytes(utf8Of(out)), coreDocument(table, c.options, c.selection));
  }
}

TEST_F(TimeAreaCliTest, UsageErrorsOfTheNewOptions) {
  const fs::path table = file("t.txt", kTrack);
  const fs::path untimed = file("u.txt", "Punto\tLat\tLon\r\n1\t45\t9\r\n");
  const std::string t = utf8Of(table);
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--clock", "Ora", t}, "--clock needs --date"},
      {{"--time", "Quando", "--date", "Data", t}, "give one or the other"},
      {{"--timestamps", "--time", "Quando", t}, "--timestamps finds the time columns by their headers"},
      {{"--timezone", "UTC", t}, "--timezone needs the rows' times"},
      {{"--month-first", t}, "--month-first needs the rows' times"},
      {{"--joined", "--cut-gap", "10min", t}, "--cut-gap needs the rows' times"},
      {{"--time", "Quando", "--cut-gap", "10min", t}, "--cut-gap needs --joined"},
      {{"--joined", "--time", "Quando", "--cut-gap", "10 minuti", t}, "--cut-gap needs a span of time"},
      {{"--time", "Quando", "--timezone", "Mars/Olympus", t}, "--timezone: "},
      {{"--polygons", "--joined", t}, "two ways to draw the points"},
      {{"--polygons", "--time", "Quando", t}, "polygons have no times"},
      {{"--lengths", t}, "--lengths needs --joined"},
      {{"--polygons", "--lengths", t}, "--lengths needs --joined"},
      {{"--regions", "--polygons", t}, "--regions is for single points"},
      {{"--time", "Tempo", t}, "--time: no column is headed 'Tempo'"},
      {{"--timestamps", utf8Of(untimed)}, "--timestamps: no column is headed timestamp, datetime, time"},
      {{"--timestamps=yes", t}, "option --timestamps takes no value"},
  };
  // Every bad combination must exit with status 2 and name its fault on one line: the only newline
  // is the message's last character.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const test_support::ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  // None of these runs leaves a KML named after the table.
  EXPECT_FALSE(fs::exists(dir_ / "t.kml"));
}

TEST_F(TimeAreaCliTest, StandardErrorTellsTimesAndPolygonsThatAreNotRight) {
  const fs::path table = file("traccia.txt", kTrack);
  const test_support::ProgramRun timed = run({"-q", "--time", "Quando", "--timezone", "UTC", utf8Of(table)});
  EXPECT_EQ(timed.status, 0) << timed.err;
  const std::string t = utf8Of(table);
  EXPECT_EQ(timed.err, t + ":5: (7) Quando \"ieri\": date/time not readable\n" + t +
                           ": 5 rows written; 1 row with a date/time that cannot be read, written without it.\n");

  // Points 1 to 5, then points 9 and 10. --cut splits them into the two paths that the expected
  // messages name. Each message gives the line of its path's first row: 2 for point 1, 7 for point
  // 9.
  const fs::path parcels = file("particelle.txt",
                                "N\tLat\tLon\r\n1\t41,0\t12,0\r\n2\t41,0\t12,1\r\n3\t41,1\t12,1\r\n"
                                "4\t41,1\t12,0\r\n5\t41,0\t12,05\r\n9\t41,2\t12,2\r\n10\t41,3\t12,3\r\n");
  const test_support::ProgramRun polygons = run({"-q", "--polygons", "--cut", utf8Of(parcels)});
  EXPECT_EQ(polygons.status, 0) << polygons.err;
  const std::string p = utf8Of(parcels);
  // Both faults are reported, yet the run still ends with status 0.
  EXPECT_EQ(polygons.err, p + ":2: Percorso_1: the polygon crosses itself\n" + p +
                              ":7: Percorso_2: fewer than three distinct vertices: written as a line\n");
}

}  // namespace
