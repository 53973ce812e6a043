/*
 * Tests writeRegions, which spreads a survey's placemarks over tile files linked by NetworkLink
 * regions, by writing into an archive held in memory and reading the files back. survey builds
 * 26,000 rows of spread, crowded and lined-up points, 26,010 with the stray rows. writeSurvey
 * resolves the roles, makes the Plan and RowValues and converts the coordinates before it calls
 * writeRegions. The tests check that each row lands in exactly one small tile, that each folder
 * gets its own tree, the sample held by the root tile, schema validity, the English root against a
 * golden file, and progress reporting.
 */
#include "kml/regions.h"

#include "geo/reference_system.h"
#include "geo/row_check.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "kml/archive.h"
#include "kml/kml_reading.h"
#include "kml/kml_test_support.h"
#include "kml/options.h"
#include "kml/plan.h"
#include "kml/roles.h"
#include "kml/row_values.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"

namespace {

// Files kept in memory, by name, in the order they were started.
class MemoryArchive : public kml::Archive {
 public:
  // The one sink is pointed at the new file's string on each call, so bytes go to the file started
  // last. std::map keeps that string's address fixed as later files are added.
  text::ByteSink& startFile(std::string_view name) override {
    order.emplace_back(name);
    sink_.target = &files[std::string(name)];
    return sink_;
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> order;

 private:
  struct Sink : text::ByteSink {
    void write(std::string_view bytes) override { target->append(bytes); }
    std::string* target = nullptr;
  } sink_;
};

std::string number(double value) {
  char digits[32];
  // to_chars writes the shortest text that reads back as the same double, always with a point as
  // separator; 32 bytes hold any such text.
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Points spread over a degree, a crowd on one spot, a row of points on one
// latitude; with `strays`, the corners of the globe and rows without a usable
// position (which the schema refuses, as in any document). Names "P<row>".
table::Table survey(bool strays = true) {
  std::vector<std::vector<std::string>> rows;
  // A fixed seed and xorshift steps give the same points on every run. Each draw is the state
  // modulo 10^6 divided by 10^6, so it lies in [0, 1).
  std::uint64_t state = 2463534242;
  auto random = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state % 1000000) / 1000000.0;
  };
  auto add = [&](const std::string& latitude, const std::string& longitude) {
    const int row = static_cast<int>(rows.size());
    // The fourth column, Tipo, cycles through "a", "b" and "c" by row, giving three categories or
    // folders.
    rows.push_back({"P" + std::to_string(row), latitude, longitude, std::string(1, static_cast<char>('a' + row % 3))});
  };
  for (int k = 0; k < 16000; ++k) {
    // One draw a statement, so that every compiler takes the same points.
    const double longitude = random();
    const double latitude = random();
    add(number(45 + latitude), number(12 + longitude));
  }
  // 7,000 rows sit on one spot and 3,000 lie along latitude 45.25, with longitudes from 12 in
  // steps of 1/3000, so there are 26,000 rows before the strays.
  for (int k = 0; k < 7000; ++k) add("45.5", "12.5");
  for (int k = 0; k < 3000; ++k) add("45.25", number(12 + k / 3000.0));
  if (!strays) return kml_test::makeTable({"Nome", "Lat", "Lon", "Tipo"}, rows);
  // Ten strays follow: two at the corners of the globe, and eight with a bad latitude or an empty
  // longitude.
  add("90", "180");
  add("-90", "-180");
  for (const char* bad : {"", "abc", "95", "45.1.2", "inf", "nan", "1e400"}) add(bad, "12");
  add("45", "");
  return kml_test::makeTable({"Nome", "Lat", "Lon", "Tipo"}, rows);
}

struct Written {
  MemoryArchive archive;
  int rows = 0;
};

// Every row's coordinates, as the run converts them in the default system.
std::vector<geo::RowCoordinates> coordinatesOf(const table::RowSource& rows, const kml::RowValues& values,
                                               const kml::Options& options) {
  geo::ReferenceSystem system;
  // Point format reads a point as the decimal separator; any other format reads a comma.
  geo::CoordinateConverter converter(system, options.numberFormat == kml::NumberFormat::Point
                                                 ? geo::DecimalSeparator::Point
                                                 : geo::DecimalSeparator::Comma);
  std::vector<geo::CellTexts> cells;
  // If the source reports no row count, no rows are converted.
  for (int r = 0; r < rows.rowCount().value_or(0); ++r) cells.push_back({values.latitude(r), values.longitude(r)});
  std::vector<geo::RowCoordinates> coordinates(cells.size());
  converter.convert(cells, coordinates);
  return coordinates;
}

void writeSurvey(Written& written, kml::Options options, std::optional<std::string> folder, bool strays = true) {
  const table::Table table = survey(strays);
  written.rows = table.rowCount();
  table::TableRows rows(table);
  // These settings override the caller's options, which are taken by value: point numbers,
  // descriptions from a column, and regions on.
  options.numberFormat = kml::NumberFormat::Point;
  options.descriptionSource = kml::DescriptionSource::Column;
  options.regions = kml::Regions::On;
  // Latitude and longitude come from Lat and Lon, there is no altitude, Nome is the description
  // and there is no colour column. Tipo is the category whatever folder is given.
  kml::RoleSelection selection{"Lat", "Lon", std::nullopt, "Nome", std::nullopt};
  selection.folder = folder;
  selection.category = "Tipo";
  const kml::ColumnRoles roles = kml::resolveRoles(rows, selection);
  const kml::Plan plan = kml::Plan::make(rows, options, roles);
  // values is given plan's address, so plan is made first and both live until writeRegions
  // returns.
  const kml::RowValues values(rows, options, roles, &plan);
  kml::writeRegions(written.archive, rows, options, plan, values, coordinatesOf(rows, values, options), {}, nullptr);
}

void expectEveryPointOnceInSmallTiles(const Written& written) {
  ASSERT_FALSE(written.archive.order.empty());
  EXPECT_EQ(written.archive.order.front(), "doc.kml");  // Google Earth opens the first
  const kml_reading::TileWalk walk = kml_reading::walkTiles(written.archive.files);
  for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
  // kTilePlacemarks bounds every tile, and more than eight tiles show the survey was really split.
  EXPECT_LE(walk.largestTile, kml::kTilePlacemarks);
  EXPECT_GT(walk.tiles, 8u);
  int found = 0;
  // Each row, the strays included, must appear exactly once under its P<row> name. Every other
  // count is reported, and the total is checked as well.
  for (int row = 0; row < written.rows; ++row) {
    const auto seen = walk.placemarks.find("P" + std::to_string(row));
    const int times = seen == walk.placemarks.end() ? 0 : seen->second;
    if (times != 1) ADD_FAILURE() << "P" << row << " seen " << times << " times";
    found += times;
  }
  EXPECT_EQ(found, written.rows);
}

TEST(RegionsTest, EveryPointIsInExactlyOneTileOfAtMost5000) {
  Written written;
  writeSurvey(written, kml::Options{}, std::nullopt);
  expectEveryPointOnceInSmallTiles(written);
}

TEST(RegionsTest, EachFolderIsATreeOfItsOwn) {
  Written written;
  kml::Options options;
  // Folders come from Tipo, so each of its three values gets its own folder, which must hold
  // NetworkLinks. Punti is skipped by that check.
  options.folders = kml::Folders::ByColumn;
  options.colourSource = kml::ColourSource::Category;
  options.balloon = kml::Balloon::AllColumns;
  writeSurvey(written, options, "Tipo");
  expectEveryPointOnceInSmallTiles(written);
  std::string why;
  const auto doc = kml_reading::parseXml(written.archive.files.at("doc.kml"), why);
  ASSERT_TRUE(doc) << why;
  std::vector<std::string> folders;
  for (const kml_reading::Node* folder : doc->all("Folder")) folders.push_back(folder->childText("name"));
  EXPECT_EQ(folders, (std::vector<std::string>{"Punti", "a", "b", "c"}));  // no legend: the folders show the colours
  for (const kml_reading::Node* folder : doc->all("Folder")) {
    if (folder->childText("name") == "Punti") continue;
    EXPECT_FALSE(folder->all("NetworkLink").empty()) << folder->childText("name");
  }
}

TEST(RegionsTest, ATileNearTheRootHoldsAnEvenSampleOfItsArea) {
  Written written;
  // Strays are left out, so the root tile samples only the spread, crowded and lined-up points.
  writeSurvey(written, kml::Options{}, std::nullopt, false);
  std::string why;
  const auto root = kml_reading::parseXml(written.archive.files.at("zone/1.kml"), why);
  ASSERT_TRUE(root) << why;
  const auto placemarks = root->all("Placemark");
  // One point per cell of a 32 x 32 grid: 16,000 points spread over the
  // square leave no cell empty, the crowd on one spot gives one point only.
  EXPECT_EQ(placemarks.size(), 32u * 32u);
  EXPECT_FALSE(root->all("NetworkLink").empty());
  for (const kml_reading::Node* link : root->all("NetworkLink")) {
    const kml_reading::Node* lod = link->child("Region")->child("Lod");
    EXPECT_EQ(lod->childText("maxLodPixels"), "-1");  // stays visible as the user zooms in
    EXPECT_EQ(link->child("Link")->childText("viewRefreshMode"), "onRegion");
  }
}

TEST(RegionsTest, TilesAreSchemaValid) {
  Written written;
  kml::Options options;
  options.colourSource = kml::ColourSource::Category;
  options.balloon = kml::Balloon::AllColumns;
  writeSurvey(written, options, std::nullopt, false);
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (const auto& [name, bytes] : written.archive.files) {
    // Archive names such as "zone/1.kml" are flattened, "/" becoming "_", so that every file can
    // be written into one directory.
    std::string flat = name;
    for (char& c : flat) c = c == '/' ? '_' : c;
    files.push_back(dir.write(flat, bytes));
  }
  kml_test::expectSchemaValid(files);
}

// The root of an archive in English: "No position" links the tiles of the
// rows without one, the only word of the root the language changes.
TEST(RegionsTest, EnglishRootMatchesByteForByte) {
  Written italian;
  writeSurvey(italian, kml::Options{}, std::nullopt);
  Written english;
  kml::Options options;
  options.language = text::Language::English;
  writeSurvey(english, options, std::nullopt);
  const std::string& root = english.archive.files.at("doc.kml");
  kml_test::expectMatchesGolden("regions_root_en.kml", root);
  std::string back = root;
  // Each "No position" (11 bytes) is replaced, and the search resumes where the replacement
  // starts. "Senza posizione" does not contain the phrase, so the loop ends.
  for (std::size_t at = back.find("No position"); at != std::string::npos; at = back.find("No position", at)) {
    back.replace(at, 11, "Senza posizione");
  }
  EXPECT_EQ(back, italian.archive.files.at("doc.kml"));
  // The phrase must really occur inside a name, so the match above cannot pass merely because the
  // phrase is absent.
  EXPECT_NE(root.find("<name>No position"), std::string::npos);
}

class RecordingProgress : public table::Progress {
 public:
  void setMaximum(int maximum) override { this->maximum = maximum; }
  void setValue(int value) override { values.push_back(value); }
  // -2 is never an expected value, so a missing setMaximum call fails the test.
  int maximum = -2;
  std::vector<int> values;
};

TEST(RegionsTest, ProgressCountsThePlacemarksWritten) {
  const table::Table table = survey();
  table::TableRows rows(table);
  kml::Options options;
  options.regions = kml::Regions::On;
  const kml::ColumnRoles roles = kml::resolveRoles(rows, {"Lat", "Lon", std::nullopt, std::nullopt, std::nullopt});
  const kml::Plan plan;
  const kml::RowValues values(rows, options, roles, &plan);
  MemoryArchive archive;
  RecordingProgress progress;
  kml::writeRegions(archive, rows, options, plan, values, coordinatesOf(rows, values, options), {}, &progress);
  // Worked: 26,010 rows give a maximum of 26,009. The values are 0, 50, ..., 26,000 (521 of them)
  // and then 26,009, which makes 26,009 / 50 + 2 = 522.
  EXPECT_EQ(progress.maximum, table.rowCount() - 1);
  ASSERT_EQ(progress.values.size(), static_cast<std::size_t>((table.rowCount() - 1) / 50 + 2));
  EXPECT_EQ(progress.values.front(), 0);
  EXPECT_EQ(progress.values[1], 50);
  EXPECT_EQ(progress.values.back(), table.rowCount() - 1);
}

}  // namespace
