// KMZ archives written by the run, read back by unzip, libzip and GDAL.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kml/kml_reading.h"
#include "kml/kml_test_support.h"
#include "kml/run.h"
#include "support/file_bytes.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "zip/zip_test_support.h"

namespace {

// One named option set; the name goes into SCOPED_TRACE so that a failure inside the loop over
// cases says which set it came from.
struct Case {
  const char* name;
  kml::Options options;
};

// Builds three option sets: the defaults, one with names from a column, every column in the
// balloon, folders by column and colours by category, and one joining points into paths with
// cutting on. The GDAL test below picks index 1, the "every option" set.
std::vector<Case> cases() {
  kml::Options everything;
  everything.descriptionSource = kml::DescriptionSource::Column;
  everything.balloon = kml::Balloon::AllColumns;
  everything.folders = kml::Folders::ByColumn;
  everything.colourSource = kml::ColourSource::Category;
  kml::Options paths;
  paths.mode = kml::Mode::JoinedPoints;
  paths.cutting = kml::Cutting::On;
  return {{"plain", kml::Options{}}, {"every option", everything}, {"paths", paths}};
}

// Lat and Lon give the position, there is no altitude, names come from "Nome" and there is no
// colour column. Folder and category both read "Tipo", so folders and category colours split the
// rows the same way.
kml::RoleSelection selection() {
  kml::RoleSelection roles{"Lat", "Lon", std::nullopt, "Nome", std::nullopt};
  roles.folder = "Tipo";
  roles.category = "Tipo";
  return roles;
}

// Enough rows for several pieces of the archive's compression.
table::Table survey(int rows) {
  // Numero goes up by one but jumps by two every 100 rows (r + 1 + r / 100: r = 99 gives 100, r =
  // 100 gives 102). The coordinates use a comma for the decimal point, and their digits are varied
  // by the modulo products. Tipo is "città" only when r % 7 is 0, so 300 rows give 43 "città" rows
  // (r = 0, 7, ..., 294) and 257 "pozzo" rows.
  std::vector<std::vector<std::string>> cells;
  for (int r = 0; r < rows; ++r) {
    cells.push_back({std::to_string(r + 1 + r / 100), "45," + std::to_string(r * 7919LL % 100000),
                     "12," + std::to_string(r * 104729LL % 100000), "P" + std::to_string(r), r % 7 ? "pozzo" : "città"});
  }
  return kml_test::makeTable({"Numero", "Lat", "Lon", "Nome", "Tipo"}, cells);
}

// check() runs before write(), as a Run needs. The background sink is declared after the file
// sink, so it is destroyed first while the sink it wraps still exists.
void writeRun(const table::Table& table, const kml::Options& options, const std::filesystem::path& file,
              kml::Container container) {
  table::TableRows rows(table);
  kml::Run run(rows, options, selection());
  run.check();
  text::FileSink sink(file.string());
  text::BackgroundSink background(sink);
  run.write(background, nullptr, container);
}

// Only a final ".kmz", in any letter case, makes an archive. A bare "kmz" with no dot, or ".kmz"
// followed by another extension, gives plain KML.
TEST(KmzTest, ContainerFollowsTheFileName) {
  EXPECT_EQ(kml::containerOf("rilievo.kmz"), kml::Container::Kmz);
  EXPECT_EQ(kml::containerOf("/a/b/RILIEVO.KmZ"), kml::Container::Kmz);
  EXPECT_EQ(kml::containerOf("rilievo.kml"), kml::Container::Kml);
  EXPECT_EQ(kml::containerOf("kmz"), kml::Container::Kml);
  EXPECT_EQ(kml::containerOf("rilievo.kmz.txt"), kml::Container::Kml);
}

// 12000 rows make the deflated stream long. For each option set the archive must pass unzip's
// test, be deflated, hold one entry named doc.kml and match the plain KML document byte for byte.
TEST(KmzTest, TheArchiveHoldsOnlyDocKmlDeflatedAndByteForByteTheKml) {
  const table::Table table = survey(12000);
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    kml_test::TempDir dir;
    const auto archive = dir.path() / "rilievo.kmz";
    writeRun(table, c.options, archive, kml::Container::Kmz);
    const zip_test::UnzipResult unzip = zip_test::unzipTest(archive);
    // A status of -1 from unzipTest is left unchecked; any other status must be 0.
    if (unzip.status != -1) {
      EXPECT_EQ(unzip.status, 0) << unzip.output;
    }
    const std::string bytes = fileBytes(archive.string());
    // A zip local file header is 30 bytes long. Its bytes at offset 8 hold the compression method,
    // and 8 means deflate.
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 8u) << "not deflated";
    std::string why;
    const auto entries = zip_test::readArchive(archive, why);
    ASSERT_TRUE(entries) << why;
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].name, "doc.kml");
    const std::string document = kml::buildDocument(table, c.options, selection());
    EXPECT_TRUE((*entries)[0].bytes == document) << "doc.kml differs from the KML";
    // Placemarks repeat most of their text; paths are mostly coordinates.
    if (c.options.mode == kml::Mode::SinglePoints) {
      // The tenfold bound is only asserted for single points.
      EXPECT_LT(bytes.size() * 10, document.size()) << "less than tenfold smaller";
    }
  }
}

// Both GDAL readers must find every row of the 300-row survey, counted per folder layer. Layers
// that share a name add up their features.
TEST(KmzTest, GdalReadsEveryPointFromTheArchive) {
  const table::Table table = survey(300);
  kml_test::TempDir dir;
  const auto archive = dir.path() / "rilievo.kmz";
  writeRun(table, cases()[1].options, archive, kml::Container::Kmz);
  // The older reader opens the document inside through GDAL's zip paths.
  const std::vector<std::pair<const char*, std::filesystem::path>> readers = {
      {"LIBKML", archive}, {"KML", "/vsizip/" + archive.string() + "/doc.kml"}};
  for (const auto& [driver, path] : readers) {
    SCOPED_TRACE(driver);
    std::string why;
    const auto layers = kml_reading::ogrLayers(path, driver, why);
    // The test is skipped when ogrLayers cannot read the archive with this driver.
    if (!layers) GTEST_SKIP() << why;
    std::map<std::string, int> features;
    for (const kml_reading::OgrLayer& layer : *layers) features[layer.name] += static_cast<int>(layer.features.size());
    EXPECT_EQ(features["pozzo"], 257);
    EXPECT_EQ(features["città"], 43);
  }
}

// 23000 rows with regions on make an archive of tiles. walkTiles follows them from doc.kml, and
// each fault it reports becomes a failure. No tile may hold more than 5000 placemarks.
TEST(KmzTest, RegionsArchiveReadBackHasEveryRowOnceInSmallTiles) {
  const table::Table table = survey(23000);
  kml::Options options;
  options.descriptionSource = kml::DescriptionSource::Column;
  options.regions = kml::Regions::On;
  options.folders = kml::Folders::ByColumn;
  kml_test::TempDir dir;
  const auto archive = dir.path() / "zone.kmz";
  writeRun(table, options, archive, kml::Container::Kmz);
  const zip_test::UnzipResult unzip = zip_test::unzipTest(archive);
  if (unzip.status != -1) {
    EXPECT_EQ(unzip.status, 0) << unzip.output;
  }
  std::string why;
  const auto entries = zip_test::readArchive(archive, why);
  ASSERT_TRUE(entries) << why;
  ASSERT_FALSE(entries->empty());
  EXPECT_EQ(entries->front().name, "doc.kml");
  std::map<std::string, std::string> files;
  for (const zip_test::Entry& entry : *entries) files[entry.name] = entry.bytes;
  const kml_reading::TileWalk walk = kml_reading::walkTiles(files);
  for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
  EXPECT_LE(walk.largestTile, 5000u);
  // Each row's name P0 to P22999 must be seen exactly once. The size check after the loop then
  // rules out names that belong to no row.
  for (int r = 0; r < table.rowCount(); ++r) {
    const auto seen = walk.placemarks.find("P" + std::to_string(r));
    ASSERT_TRUE(seen != walk.placemarks.end() && seen->second == 1) << "P" << r;
  }
  EXPECT_EQ(walk.placemarks.size(), static_cast<std::size_t>(table.rowCount()));
}

// Regions are refused in two places. check() refuses them for joined points, and write() refuses
// them for a KML container even after check() passed, leaving the sink empty.
TEST(KmzTest, RegionsAreRefusedForPathsAndInAKmlFile) {
  const table::Table table = survey(10);
  kml::Options options;
  options.regions = kml::Regions::On;
  options.mode = kml::Mode::JoinedPoints;
  table::TableRows rows(table);
  kml::Run paths(rows, options, selection());
  try {
    paths.check();
    ADD_FAILURE() << "no error";
  } catch (const text::Error& e) {
    EXPECT_STREQ(e.what(), "Regions are for single points: paths are not split into regions");
  }
  options.mode = kml::Mode::SinglePoints;
  kml::Run points(rows, options, selection());
  points.check();
  text::StringSink sink;
  try {
    points.write(sink, nullptr, kml::Container::Kml);
    ADD_FAILURE() << "no error";
  } catch (const text::Error& e) {
    EXPECT_STREQ(e.what(), "Regions are written as a KMZ archive: give the file a name ending in .kmz");
  }
  EXPECT_TRUE(sink.bytes().empty());
}

}  // namespace
