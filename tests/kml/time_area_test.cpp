// Times, polygons and path measures: a golden document of a small table for
// each, checked by the schema and read back by GDAL, and what the report
// says of times that cannot be read and polygons that are not proper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "geo/geodesic.h"
#include "kml/kml_reading.h"
#include "kml/kml_test_support.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/error.h"
#if PINTARA_WITH_ZIP
#include "zip/zip_test_support.h"
#endif

namespace {

using kml::Mode;

// One golden case: the name of its golden file, and the table, options and roles that build it;
// measurable() reads the flag so that measured cases drop out where geodesics are missing.
struct Document {
  std::string name;
  table::Table table;
  kml::Options options;
  kml::RoleSelection roles;
  bool measured = false;  // holds lengths or areas, which need PROJ
};

// Single points with times in every notation, in a zone of their own.
table::Table timedPoints() {
  // Latitudes and longitudes use a decimal comma, because pointsWithTimes leaves the number format
  // at its default. In zone +02:00, the GDAL test expects "06/05/2024 10:15" to read as 08:15 UTC
  // and "06.05.2024" as midnight with no zone. The empty row and 31 February give no stamp at all.
  return kml_test::makeTable({"Numero", "Lat", "Lon", "Nome", "Data"},
                             {{"1", "45,1", "12,1", "ISO", "2024-05-06T10:15:30Z"},
                              {"2", "45,2", "12,2", "offset", "2024-05-06T10:15:30.25+01:00"},
                              {"3", "45,3", "12,3", "locale", "06/05/2024 10:15"},
                              {"4", "45,4", "12,4", "giorno", "06.05.2024"},
                              {"5", "45,5", "12,5", "vuota", ""},
                              {"6", "45,6", "12,6", "illeggibile", "31/02/2024 10:00"}});
}

// A GPS track as GPX import gives it, a row per point: tracks cut where the
// point numbers jump, the second also at a pause of 25 minutes, the third
// with a point without time and one whose time cannot be read.
table::Table gpsTrack() {
  // Numbers jump 3→10 and 13→20, which cuts three tracks. In the second track, 09:05 to 09:30 is
  // 1500 s, above the 600 s gap that tracks() sets, so it splits into 10–11 and 12–13.
  return kml_test::makeTable({"Punto", "Tracciato", "Lat", "Lon", "Quota", "time"},
                             {{"1", "1", "45.1000", "9.1000", "120.5", "2024-05-06T08:00:00Z"},
                              {"2", "1", "45.1010", "9.1010", "121", "2024-05-06T08:01:00Z"},
                              {"3", "1", "45.1020", "9.1025", "122.5", "2024-05-06T08:02:30.5Z"},
                              {"10", "2", "45.2000", "9.2000", "200", "2024-05-06T09:00:00Z"},
                              {"11", "2", "45.2010", "9.2000", "201", "2024-05-06T09:05:00Z"},
                              {"12", "2", "45.2020", "9.2010", "202", "2024-05-06T09:30:00Z"},
                              {"13", "2", "45.2030", "9.2020", "203", "2024-05-06T09:31:00Z"},
                              {"20", "3", "45.3000", "9.3000", "300", "2024-05-06T10:00:00Z"},
                              {"21", "3", "45.3010", "9.3010", "301", ""},
                              {"22", "3", "45.3020", "9.3020", "302", "ieri"}});
}

// Parcels, one per number run: a pentagon of a few hectares, a square
// closed by its first vertex, a bow tie, two points only.
table::Table parcels() {
  // Runs are 1–5, 10–14, 20–23 and 30–31. "Tipo" serves as folder and category in the last golden
  // case.
  return kml_test::makeTable({"Numero", "Particella", "Lat", "Lon", "Quota", "Tipo"},
                             {{"1", "A", "41.90210", "12.49640", "20", "seminativo"},
                              {"2", "A", "41.90245", "12.49912", "21", "seminativo"},
                              {"3", "A", "41.90101", "12.50031", "22", "seminativo"},
                              {"4", "A", "41.89978", "12.49877", "23", "seminativo"},
                              {"5", "A", "41.90032", "12.49655", "24", "seminativo"},
                              {"10", "B", "41.9100", "12.5100", "30", "bosco"},
                              {"11", "B", "41.9100", "12.5110", "30", "bosco"},
                              {"12", "B", "41.9110", "12.5110", "30", "bosco"},
                              {"13", "B", "41.9110", "12.5100", "30", "bosco"},
                              {"14", "B", "41.9100", "12.5100", "30", "bosco"},
                              {"20", "C", "41.9200", "12.5200", "40", "seminativo"},
                              {"21", "C", "41.9210", "12.5210", "40", "seminativo"},
                              {"22", "C", "41.9210", "12.5200", "40", "seminativo"},
                              {"23", "C", "41.9200", "12.5210", "40", "seminativo"},
                              {"30", "D", "41.9300", "12.5300", "50", "incolto"},
                              {"31", "D", "41.9310", "12.5310", "50", "incolto"}});
}

// The defaults match the Lat/Lon headers of all three tables; callers name other columns through
// the parameters or by changing fields afterwards.
kml::RoleSelection roles(const char* latitude = "Lat", const char* longitude = "Lon") {
  return kml::RoleSelection{latitude, longitude, "Quota", "Nome", std::nullopt};
}

// The zone applies only to times that carry none. "10:15" with no zone becomes 08:15 UTC, while an
// explicit Z or +01:00 is kept.
kml::Options pointsWithTimes() {
  kml::Options options;
  options.descriptionSource = kml::DescriptionSource::Column;
  options.timeSource = kml::TimeSource::Column;
  options.timeZone = "+02:00";
  return options;
}

// A point as the number format matches the GPS coordinates. With a 600 s gap, a pause longer than
// ten minutes cuts a track in the same way a jump in point numbers does.
kml::Options tracks() {
  kml::Options options;
  options.mode = Mode::JoinedPoints;
  options.cutting = kml::Cutting::On;
  options.numberFormat = kml::NumberFormat::Point;
  options.altitudeSource = kml::AltitudeSource::Column;
  options.timeSource = kml::TimeSource::Column;
  options.timeZone = "UTC";
  options.cutGapSeconds = 600;
  return options;
}

// With cutting on, each run of consecutive numbers becomes its own polygon, so the four parcels
// stay apart.
kml::Options polygons() {
  kml::Options options;
  options.mode = Mode::Polygons;
  options.cutting = kml::Cutting::On;
  options.numberFormat = kml::NumberFormat::Point;
  return options;
}

// Takes the selection by value, so each call starts from fresh defaults and sets only the time
// column.
kml::RoleSelection withTime(kml::RoleSelection selection, const char* time) {
  selection.time = time;
  return selection;
}

// Order matters: EachTrackHasAsManyWhensAsCoords takes index 1, the plain tracks. The last three
// cases hold lengths or areas and are marked measured.
std::vector<Document> goldenDocuments() {
  std::vector<Document> documents;
  documents.push_back({"time_single_points.kml", timedPoints(), pointsWithTimes(), withTime(roles(), "Data")});
  documents.push_back({"time_tracks.kml", gpsTrack(), tracks(), withTime(roles(), "time")});
  kml::Options lengths = tracks();
  lengths.pathMeasures = kml::PathMeasures::On;
  lengths.balloon = kml::Balloon::AllColumns;
  documents.push_back({"time_tracks_lengths_balloon.kml", gpsTrack(), lengths, withTime(roles(), "time"), true});
  kml::Options parcelBalloon = polygons();
  parcelBalloon.balloon = kml::Balloon::AllColumns;
  documents.push_back({"polygons_cut_balloon.kml", parcels(), parcelBalloon, roles(), true});
  kml::Options parcelKinds = polygons();
  parcelKinds.colourSource = kml::ColourSource::Category;
  parcelKinds.folders = kml::Folders::ByColumn;
  parcelKinds.altitudeSource = kml::AltitudeSource::Column;
  parcelKinds.altitudeMode = kml::AltitudeMode::RelativeToGround;
  kml::RoleSelection kinds = roles();
  kinds.folder = "Tipo";
  kinds.category = "Tipo";
  documents.push_back({"polygons_categories_folders.kml", parcels(), parcelKinds, kinds, true});
  return documents;
}

std::string build(const Document& d) { return kml::buildDocument(d.table, d.options, d.roles); }

// Unmeasured cases always run; measured ones run only where geodesics are available.
bool measurable(const Document& d) { return !d.measured || geo::geodesicsAvailable(); }

TEST(TimeAreaTest, GoldenDocumentsMatchByteForByte) {
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    if (!measurable(d)) continue;  // their measures need PROJ
    kml_test::expectMatchesGolden(d.name, build(d));
  }
}

// Unlike the byte comparison, this test writes all five documents without filtering. Measured
// cases built without geodesics are therefore checked against the schema too.
TEST(TimeAreaTest, GoldenDocumentsAreSchemaValid) {
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (const Document& d : goldenDocuments()) files.push_back(dir.write(d.name, build(d)));
  kml_test::expectSchemaValid(files);
}

// The search resumes one byte after each match, so overlapping matches count: "aa" occurs twice in
// "aaa".
std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each Track must pair every when with a coord. Points per track are 3 for track 1, then 2 and 2
// for track 2 split at its pause. Track 3 becomes the single LineString, which makes four
// Percorso_ names in all.
TEST(TimeAreaTest, EachTrackHasAsManyWhensAsCoords) {
  const std::string document = build(goldenDocuments()[1]);
  std::string why;
  const auto root = kml_reading::parseXml(document, why);
  ASSERT_TRUE(root) << why;
  std::vector<std::size_t> points;
  for (const kml_reading::Node* track : root->all("Track")) {
    std::size_t whens = 0;
    std::size_t coords = 0;
    for (const kml_reading::Node& child : track->children) {
      whens += child.name == "when";
      coords += child.name == "coord";
    }
    EXPECT_EQ(whens, coords);
    points.push_back(coords);
  }
  // Track 1, track 2 before and after its pause; track 3 has rows without a
  // time and stays a line.
  EXPECT_EQ(points, (std::vector<std::size_t>{3, 2, 2}));
  EXPECT_EQ(root->all("LineString").size(), 1u);
  EXPECT_EQ(count(document, "<name>Percorso_"), 4u);
}

TEST(TimeAreaTest, TheReportTellsTimesThatCannotBeReadAndImproperPolygons) {
  {
    // First block: the GPS table with its time column. Only "ieri" is a problem; the empty time in
    // row 21 raises none.
    table::Table table = gpsTrack();
    table::TableRows rows(table);
    kml::Run run(rows, tracks(), withTime(roles(), "time"));
    run.check();
    text::StringSink sink;
    run.write(sink);
    const kml::Report& report = run.report();
    ASSERT_EQ(report.problems().size(), 1u);
    const kml::RowProblem& problem = report.problems()[0];
    EXPECT_EQ(problem.subject, kml::Subject::Time);
    EXPECT_EQ(problem.line, 10);
    EXPECT_EQ(report.column(problem), 5);
    EXPECT_EQ(kml::problemText(report, problem, text::Language::Italian), "time \"ieri\": data/ora non leggibile");
    // An unreadable time does not count its row as a problem row. The row is still written without
    // its time, so the summary counts all 10 rows as written.
    EXPECT_EQ(report.rowsWithProblems(), 0);
    EXPECT_EQ(kml::summaryText(report, text::Language::Italian),
              "10 righe scritte; 1 riga con data/ora non leggibile, scritta senza.");
    EXPECT_EQ(kml::summaryText(report, text::Language::English),
              "10 rows written; 1 row with a date/time that cannot be read, written without it.");
  }
  {
    // Among coordinate problems, the polygons' in row order.
    table::Table table = parcels();
    // Row index 3 is parcel A's fourth vertex and column 3 is Lon, so this makes a coordinate the
    // point format cannot read.
    table.setCell(3, 3, "12,49877");  // a decimal comma in the first parcel
    table::TableRows rows(table);
    kml::Run run(rows, polygons(), roles());
    run.check();
    text::StringSink sink;
    run.write(sink);
    const kml::Report& report = run.report();
    std::vector<std::string> said;
    for (const kml::RowProblem& problem : report.problems()) {
      // Each problem is paired with its line. The polygon problems land on each path's first row:
      // C starts at row 11 and D at row 15.
      said.push_back(std::to_string(problem.line) + " " + kml::problemText(report, problem, text::Language::English));
    }
    const std::vector<std::string> expected = {
        "4 Lon \"12,49877\": decimal comma, but the number format is point",
        "11 Percorso_3: the polygon crosses itself",
        "15 Percorso_4: fewer than three distinct vertices: written as a line",
    };
    EXPECT_EQ(said, expected);
    // Only the bad coordinate counts as a problem row. The crossing polygon and the two-point path
    // are reported but still written.
    EXPECT_EQ(report.rowsWithProblems(), 1);
    // The first parcel, one vertex without a position, has no area but a ring.
    EXPECT_EQ(count(sink.bytes(), "<Polygon>"), 3u);
    EXPECT_EQ(count(sink.bytes(), "<description>Area:"), geo::geodesicsAvailable() ? 2u : 0u);
  }
}

// A path held whole outlives its first row in a file read as it goes by:
// its balloon and the line of its problems were once read after that row
// was gone (empty cells, line 0).
TEST(TimeAreaTest, APathHeldWholeKeepsItsFirstRowFromAFileReadAsItGoesBy) {
  std::vector<std::vector<std::string>> cells;
  std::string file = "N\tLat\tLon\tQuando\r\n";
  for (int r = 0; r < 9000; ++r) {
    // Two long paths of scattered points, crossing themselves, then one of
    // two points.
    const int n = r < 5000 ? r : r < 8998 ? r + 10 : r + 20;
    const std::string latitude = "45." + std::to_string(1000 + (r * 37) % 997);
    const std::string longitude = "9." + std::to_string(1000 + (r * 53) % 991);
    // The minute advances every 200 rows and wraps after 50 steps, so each point has a readable
    // time.
    const std::string when = "2024-05-06T08:" + std::to_string(10 + r / 200 % 50) + ":00Z";
    cells.push_back({std::to_string(n), latitude, longitude, when});
    file += cells.back()[0] + "\t" + latitude + "\t" + longitude + "\t" + when + "\r\n";
  }
  const table::Table table = kml_test::makeTable({"N", "Lat", "Lon", "Quando"}, cells);
  // Polygons take no time source, so only the path run sets one.
  for (const Mode mode : {Mode::JoinedPoints, Mode::Polygons}) {
    SCOPED_TRACE(mode == Mode::Polygons ? "polygons" : "paths");
    kml::Options options;
    options.mode = mode;
    options.cutting = kml::Cutting::On;
    options.numberFormat = kml::NumberFormat::Point;
    options.balloon = kml::Balloon::AllColumns;
    options.pathMeasures = kml::PathMeasures::On;
    if (mode == Mode::JoinedPoints) {
      options.timeSource = kml::TimeSource::Column;
      options.timeZone = "UTC";
    }
    const kml::RoleSelection selection = withTime(roles(), "Quando");
    table::TableRows held(table);
    kml::Run fromTable(held, options, selection);
    fromTable.check();
    text::StringSink expected;
    fromTable.write(expected);

    table::FileRows streamed(text::InMemory{file});
    kml::Run fromFile(streamed, options, selection);
    fromFile.check();
    text::StringSink sink;
    fromFile.write(sink);
    // Reading the file row by row must give bytes identical to the held table.
    EXPECT_EQ(sink.bytes(), expected.bytes());
    // Only the first path's balloon shows N = 0, so this match proves that its first row's cells
    // survive to the end.
    EXPECT_EQ(count(sink.bytes(), "<Data name=\"N\"><value>0</value></Data>"), 1u);
    if (mode == Mode::Polygons) {
      std::vector<std::int64_t> lines;
      for (const kml::RowProblem& problem : fromFile.report().problems()) lines.push_back(problem.line);
      EXPECT_EQ(lines, (std::vector<std::int64_t>{2, 5002, 9000}));
    }
  }
}

TEST(TimeAreaTest, DefaultsWriteNoTimeThoughATimeColumnIsThere) {
  // A time column named by the selection, but no time source: as always.
  kml::Options plain;
  // No time source is set here, so the named time column must change nothing and write no
  // TimeStamp.
  plain.descriptionSource = kml::DescriptionSource::Column;
  const std::string withColumn = kml::buildDocument(timedPoints(), plain, withTime(roles(), "Data"));
  EXPECT_EQ(withColumn, kml::buildDocument(timedPoints(), plain, roles()));
  EXPECT_EQ(count(withColumn, "TimeStamp"), 0u);
  // Polygons have no times.
  kml::Options timedPolygons = polygons();
  timedPolygons.timeSource = kml::TimeSource::Column;
  // A time source plus a non-time column must match plain polygons byte for byte, because polygons
  // never read a time.
  EXPECT_EQ(kml::buildDocument(parcels(), timedPolygons, withTime(roles(), "Tipo")),
            kml::buildDocument(parcels(), polygons(), roles()));
}

TEST(TimeAreaTest, AnUnknownZoneStopsTheRunBeforeItStarts) {
  kml::Options options = pointsWithTimes();
  options.timeZone = "Mars/Olympus";
  table::Table table = timedPoints();
  table::TableRows rows(table);
  // The zone is checked while the Run is built, so the error comes before check or write.
  EXPECT_THROW(kml::Run(rows, options, withTime(roles(), "Data")), text::Error);
}

TEST(TimeAreaTest, FoldersKeepTracksAndTheirCuts) {
  // The same tracks in folders by track: the same paths, each in its folder.
  kml::Options options = tracks();
  options.folders = kml::Folders::ByColumn;
  kml::RoleSelection selection = withTime(roles(), "time");
  // With folders by track number, each folder gets only its own track's pieces.
  selection.folder = "Tracciato";
  const std::string document = kml::buildDocument(gpsTrack(), options, selection);
  std::string why;
  const auto root = kml_reading::parseXml(document, why);
  ASSERT_TRUE(root) << why;
  std::vector<std::size_t> tracksPerFolder;
  for (const kml_reading::Node* folder : root->all("Folder")) {
    // A folder named "Punti" is left out of the count.
    if (folder->childText("name") == "Punti") continue;
    tracksPerFolder.push_back(folder->all("Track").size() + folder->all("LineString").size());
  }
  // Folder 2 holds the two halves split at the pause. Track 3 is a LineString, so its folder has
  // no when, which gives 3 + 2 + 2 = 7 in all.
  EXPECT_EQ(tracksPerFolder, (std::vector<std::size_t>{1, 2, 1}));
  EXPECT_EQ(count(document, "<when>"), 7u);
}

// A field's value; empty when ogrinfo shows none (it leaves out empty ones).
std::string field(const kml_reading::OgrFeature& feature, const std::string& name) {
  const auto at = feature.fields.find(name);
  // An absent field and an empty one both yield an empty string, so tests cannot tell them apart.
  return at == feature.fields.end() ? std::string() : at->second;
}

TEST(TimeAreaTest, GdalReadsTimeStampsTracksPolygonsAndTheirMeasures) {
  kml_test::TempDir dir;
  std::map<std::string, std::vector<kml_reading::OgrFeature>> features;
  for (const Document& d : goldenDocuments()) {
    if (!measurable(d)) continue;
    const auto file = dir.write(d.name, build(d));
    std::string why;
    // Each file is read through GDAL's LIBKML driver. If reading fails, the whole test is skipped
    // with the reason.
    const auto layers = kml_reading::ogrLayers(file, "LIBKML", why);
    if (!layers) GTEST_SKIP() << why;
    for (const kml_reading::OgrLayer& layer : *layers) {
      // Features are grouped by document name, in layer order, so indexes follow the order of the
      // paths in each document.
      for (const kml_reading::OgrFeature& feature : layer.features) features[d.name].push_back(feature);
    }
  }
  const auto& points = features["time_single_points.kml"];
  ASSERT_EQ(points.size(), 6u);
  // Traced from timedPoints: 10:15:30Z stays; 10:15:30.25+01:00 becomes 09:15:30.250; the zoneless
  // 10:15 at +02:00 becomes 08:15. A bare date has no zone. The empty and unreadable times leave
  // no stamp.
  const std::vector<std::string> stamps = {"2024/05/06 10:15:30+00", "2024/05/06 09:15:30.250+00",
                                           "2024/05/06 08:15:00+00", "2024/05/06 00:00:00",
                                           "",                       ""};
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(field(points[k], "timestamp"), stamps[k]);
  }
  // Without geodesics the measured documents were never read, so nothing below has data.
  if (!geo::geodesicsAvailable()) return;
  const auto& parcels = features["polygons_cut_balloon.kml"];
  ASSERT_EQ(parcels.size(), 4u);
  // Parcel A is a polygon and D, with two points, is a line.
  EXPECT_EQ(parcels[0].geometry.rfind("POLYGON", 0), 0u) << parcels[0].geometry;
  EXPECT_EQ(parcels[3].geometry.rfind("LINESTRING", 0), 0u) << parcels[3].geometry;
  // The pentagon's area and perimeter, as GeographicLib's Planimeter gives
  // them: 67704.05894 m², 995.8911895706 m.
  EXPECT_NEAR(std::stod(field(parcels[0], "Area__m___")), 67704.06, 0.006);
  // Hectares are square metres divided by 10000: 67704.06 / 10000 = 6.7704.
  EXPECT_NEAR(std::stod(field(parcels[0], "Area__ha_")), 6.7704, 0.00006);
  EXPECT_NEAR(std::stod(field(parcels[0], "Perimetro__m_")), 995.89, 0.006);
  // The balloon writes Italian number style: dot grouping and comma decimals, rounded to two
  // places.
  EXPECT_EQ(field(parcels[0], "description"), "Area: 67.704,06 m² (6,7704 ha); perimetro: 995,89 m");
  EXPECT_EQ(field(parcels[3], "Area__m___"), "");
  const auto& lines = features["time_tracks_lengths_balloon.kml"];
  ASSERT_EQ(lines.size(), 4u);
  for (const kml_reading::OgrFeature& line : lines) EXPECT_FALSE(field(line, "Lunghezza__m_").empty());
  // The first track: its times as its begin and end, its duration and speed.
  EXPECT_EQ(field(lines[0], "begin"), "2024/05/06 08:00:00+00");
  EXPECT_EQ(field(lines[0], "end"), "2024/05/06 08:02:30.500+00");
  // The span from 08:00:00 to 08:02:30.5 is 150.5 s, which is written as 151.
  EXPECT_EQ(field(lines[0], "Durata__s_"), "151");
  EXPECT_EQ(field(lines[0], "Velocit___media__km_h_"), "7.14");
  // Track 3 has rows without a readable time, so it has no duration and stays a LineString.
  EXPECT_EQ(field(lines[3], "Durata__s_"), "");
  EXPECT_EQ(lines[3].geometry.rfind("LINESTRING", 0), 0u) << lines[3].geometry;
}

#if PINTARA_WITH_ZIP
TEST(TimeAreaTest, RegionsCarryTheTimeStamps) {
  // Enough points for several tiles, every one with a time.
  std::vector<std::vector<std::string>> cells;
  for (int r = 0; r < 12000; ++r) {
    // Coordinates use a decimal comma, matching the default format of pointsWithTimes. The
    // multipliers spread the 12000 points so that regions split them into several tiles.
    cells.push_back({std::to_string(r), "45," + std::to_string(r * 7919LL % 100000),
                     "12," + std::to_string(r * 104729LL % 100000), "P" + std::to_string(r),
                     "2024-05-06T10:" + std::to_string(10 + r / 1000 % 50) + ":00Z"});
  }
  const table::Table table = kml_test::makeTable({"Numero", "Lat", "Lon", "Nome", "Data"}, cells);
  kml::Options options = pointsWithTimes();
  options.regions = kml::Regions::On;
  table::TableRows rows(table);
  kml::Run run(rows, options, withTime(roles(), "Data"));
  run.check();
  text::StringSink sink;
  // Written as a KMZ, so the tiles become separate entries read back from the archive.
  run.write(sink, nullptr, kml::Container::Kmz);
  kml_test::TempDir dir;
  const auto archive = dir.write("zone.kmz", sink.bytes());
  std::string why;
  const auto entries = zip_test::readArchive(archive, why);
  ASSERT_TRUE(entries) << why;
  std::size_t placemarks = 0;
  std::size_t stamps = 0;
  for (const zip_test::Entry& entry : *entries) {
    placemarks += count(entry.bytes, "<Point>");
    stamps += count(entry.bytes, "<TimeStamp><when>2024-05-06T10:");
  }
  EXPECT_EQ(placemarks, 12000u);
  // Summed over all entries, each point appears once and each carries its stamp.
  EXPECT_EQ(stamps, 12000u);
}
#endif

}  // namespace
