// Blank rows, whose cells are all empty or blanks, are rows of the table
// and nothing of the document: no placemark, no path vertex, no problem, no
// folder, category or colour, and the path cut passes over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kml/kml_test_support.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"

#if PINTARA_WITH_ZIP
#include "zip/zip_test_support.h"
#endif

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The cut reads its numbers from the first column, N. The other columns are taken by role in
// roles(), and Tipo serves twice, as folder and as category.
const std::vector<std::string> kHeaders = {"N", "Lat", "Lon", "Nome", "Tipo", "Colore", "Quota"};

// Numbers that step, then jump (a cut after 4), a bad latitude, colours.
const Rows kFilled = {
    {"1", "45.1", "9.1", "P1", "a", "rosso", "10"},  {"2", "45.2", "9.2", "P2", "b", "verde", "11"},
    {"3", "45.3", "9.3", "P3", "a", "blu", "12"},    {"4", "x", "9.4", "P4", "b", "giallo", "13"},
    {"7", "45.7", "9.7", "P7", "a", "rosso", "14"},  {"8", "45,8", "9.8", "P8", "c", "#00FF00", "15"},
};

// The same rows with blank ones around and between them, at the cut too.
Rows withBlanks() {
  // There are two kinds of blank row: one with no cells at all, and one of seven cells that are
  // each empty or made only of blank characters.
  const std::vector<std::string> empty;
  const std::vector<std::string> blanks = {" ", "\xC2\xA0", "", "\t", "\xE2\x80\x87", "", "\xE3\x80\x80"};
  // Twelve rows, six of them blank, with a blank pair between P4 and P7, where the numbers jump
  // from 4 to 7. The blank count of six and the problem line checked below both follow from this
  // order.
  return {empty,      kFilled[0], kFilled[1], blanks, kFilled[2], kFilled[3],
          empty,      blanks,     kFilled[4], kFilled[5], empty,  blanks};
}

// Latitude, longitude, altitude, description and colour each get a column. With folder and
// category both on Tipo, the values a, b and c group the filled rows, so blank rows must not add a
// group of their own.
kml::RoleSelection roles() {
  kml::RoleSelection selection = kml_test::selectRoles("Lat", "Lon", "Quota", "Nome", "Colore");
  selection.folder = "Tipo";
  selection.category = "Tipo";
  return selection;
}

// A named set of options. The name goes to SCOPED_TRACE, so a failure tells which case it came
// from.
struct Case {
  const char* name;
  kml::Options options;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  // Each case starts from default Options and applies only its own changes, so a case states just
  // what differs from the defaults.
  auto add = [&](const char* name, auto change) {
    kml::Options options;
    change(options);
    all.push_back({name, options});
  };
  add("single points", [](kml::Options&) {});
  add("names, heights, colours from the column", [](kml::Options& o) {
    o.descriptionSource = kml::DescriptionSource::Column;
    o.altitudeSource = kml::AltitudeSource::Column;
    o.colourSource = kml::ColourSource::Column;
  });
  add("more colour words, a balloon", [](kml::Options& o) {
    o.colourSource = kml::ColourSource::Column;
    o.colourWords = kml::ColourWords::Extended;
    o.balloon = kml::Balloon::AllColumns;
  });
  add("categories", [](kml::Options& o) { o.colourSource = kml::ColourSource::Category; });
  add("folders", [](kml::Options& o) { o.folders = kml::Folders::ByColumn; });
  add("bad rows left out", [](kml::Options& o) { o.invalidRows = kml::InvalidRows::Skip; });
  add("joined", [](kml::Options& o) { o.mode = kml::Mode::JoinedPoints; });
  // Joined with the cut on, and colours and balloons taken per path: the blank rows around the cut
  // must not become a path's first row, from which its colour and balloon come.
  add("joined and cut, colours and balloon from the path's first row", [](kml::Options& o) {
    o.mode = kml::Mode::JoinedPoints;
    o.cutting = kml::Cutting::On;
    o.colourSource = kml::ColourSource::Column;
    o.balloon = kml::Balloon::AllColumns;
  });
  add("joined, cut, bad rows left out", [](kml::Options& o) {
    o.mode = kml::Mode::JoinedPoints;
    o.cutting = kml::Cutting::On;
    o.invalidRows = kml::InvalidRows::Skip;
  });
  add("joined in folders", [](kml::Options& o) {
    o.mode = kml::Mode::JoinedPoints;
    o.folders = kml::Folders::ByColumn;
    o.colourSource = kml::ColourSource::Category;
  });
  add("joined in folders, cut", [](kml::Options& o) {
    o.mode = kml::Mode::JoinedPoints;
    o.cutting = kml::Cutting::On;
    o.folders = kml::Folders::ByColumn;
  });
  return all;
}

// The written bytes and the run's report, kept together so a case can compare the document and the
// counts separately.
struct Written {
  std::string document;
  kml::Report report;
};

// Each call builds a fresh Run over its own table and calls check() before write(), the order
// every test here uses.
Written write(const table::Table& t, const kml::Options& options) {
  table::TableRows rows(t);
  kml::Run run(rows, options, roles());
  run.check();
  text::StringSink sink;
  run.write(sink);
  return {sink.bytes(), run.report()};
}

TEST(BlankRowsTest, WriteTheDocumentOfTheTableWithoutThem) {
  const table::Table filled = kml_test::makeTable(kHeaders, kFilled);
  const table::Table blank = kml_test::makeTable(kHeaders, withBlanks());
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Written expected = write(filled, c.options);
    const Written got = write(blank, c.options);
    // firstDifferentLine yields 0 when the two documents match line for line, so the blank rows
    // added nothing.
    EXPECT_EQ(kml_test::firstDifferentLine(expected.document, got.document), 0u);
    EXPECT_EQ(got.report.rows(), expected.report.rows());
    // The three rows with no cells and the three rows of blank cells in withBlanks() give 6.
    EXPECT_EQ(got.report.blankRows(), 6);
    EXPECT_EQ(got.report.rowsWritten(), expected.report.rowsWritten());
    EXPECT_EQ(got.report.problemCount(), expected.report.problemCount());
    ASSERT_EQ(got.report.problems().size(), 1u);
    EXPECT_EQ(got.report.problems()[0].line, 6) << "the bad row, counted with the blank ones";
  }
}

// A blank row stops nothing: its empty first column is no integer, but the
// cut never reads it, and a table of blank rows only is one empty path.
TEST(BlankRowsTest, TheCutPassesOverThem) {
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.cutting = kml::Cutting::On;
  // Rows numbered 1 and 2, a step of one. Between them sit a row with no cells and a row holding
  // an empty and a blank cell, and a row with no cells follows.
  const table::Table stepping =
      kml_test::makeTable(kHeaders, {{"1", "45.1", "9.1"}, {}, {"", " "}, {"2", "45.2", "9.2"}, {}});
  const std::string document = write(stepping, options).document;
  EXPECT_EQ(document.find("Percorso_2"), std::string::npos) << "1 then 2: one path";
  // Each line is lon,lat,altitude ending in CRLF. The two vertices follow each other with no
  // vertex from the blank rows between them.
  EXPECT_NE(document.find("9.1,45.1,0\r\n9.2,45.2,0\r\n"), std::string::npos);

  // A table of blank rows only must give exactly the document of a table with no rows, both joined
  // with the cut and as single points.
  table::Table onlyBlank = kml_test::makeTable(kHeaders, {{}, {" "}});
  table::Table empty = kml_test::makeTable(kHeaders, {});
  EXPECT_EQ(write(onlyBlank, options).document, write(empty, options).document);
  options.mode = kml::Mode::SinglePoints;
  EXPECT_EQ(write(onlyBlank, options).document, write(empty, options).document);
}

// Times, the cut by time, path measures and polygons pass over blank rows
// too: the document is that of the same rows without them, streamed or
// read whole in folders.
TEST(BlankRowsTest, TimesGapsMeasuresAndPolygonsPassOverThem) {
  const std::vector<std::string> headers = {"N", "Lat", "Lon", "Ora"};
  // The numbers step by one throughout, so only the time can cut. The times run 10:00, 10:05, then
  // 12:00, 12:01, 12:02.
  const Rows filled = {{"1", "45.1", "9.1", "2024-05-06T10:00:00Z"},
                       {"2", "45.2", "9.2", "2024-05-06T10:05:00Z"},
                       {"3", "45.3", "9.3", "2024-05-06T12:00:00Z"},
                       {"4", "45.25", "9.5", "2024-05-06T12:01:00Z"},
                       {"5", "45.2", "9.3", "2024-05-06T12:02:00Z"}};
  // Six blank rows around and between the five filled ones, one of them holding only an empty cell
  // and a tab.
  const Rows blanks = {{},        filled[0], {" "}, filled[1], {},        filled[2],
                       {"", "\t"}, filled[3], {},    filled[4], {"\xC2\xA0"}};
  kml::RoleSelection selection = kml_test::selectRoles("Lat", "Lon", "", "", "");
  selection.time = "Ora";
  // The lambda captures selection by reference, so the folder role set on it further down holds
  // for every run it makes, not only for the folders case.
  auto written = [&](const Rows& rows, const kml::Options& options) {
    const table::Table t = kml_test::makeTable(headers, rows);
    table::TableRows source(t);
    kml::Run run(source, options, selection);
    run.check();
    text::StringSink sink;
    run.write(sink);
    return sink.bytes();
  };
  kml::Options tracks;
  tracks.mode = kml::Mode::JoinedPoints;
  tracks.cutting = kml::Cutting::On;
  tracks.timeSource = kml::TimeSource::Column;
  // A gap of 1800 s. From 10:05 to 12:00 is 6900 s, which cuts; every other step is at most 300 s
  // and does not.
  tracks.cutGapSeconds = 30 * 60;
  tracks.pathMeasures = kml::PathMeasures::On;
  // A copy of the tracks with folders on, the only case here that writes folders.
  kml::Options inFolders = tracks;
  inFolders.folders = kml::Folders::ByColumn;
  selection.folder = "Lat";
  kml::Options polygons;
  polygons.mode = kml::Mode::Polygons;
  polygons.pathMeasures = kml::PathMeasures::On;
  const Case all[] = {{"tracks cut by time, with lengths", tracks},
                      {"the same in folders", inFolders},
                      {"polygons", polygons}};
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    const std::string expected = written(filled, c.options);
    EXPECT_EQ(kml_test::firstDifferentLine(expected, written(blanks, c.options)), 0u);
    // Path names are only counted where the tracks are written outside folders.
    if (c.options.folders == kml::Folders::Off && c.options.mode == kml::Mode::JoinedPoints) {
      // 10:05 to 12:00 is over the gap: two tracks.
      EXPECT_NE(expected.find("Percorso_2"), std::string::npos);
      EXPECT_EQ(expected.find("Percorso_3"), std::string::npos);
    }
  }
}

#if PINTARA_WITH_ZIP
// Writes the table as a KMZ file and reads the archive back. When the archive cannot be read it
// returns an empty list, so the caller's size check fails instead of reading an absent value.
std::vector<zip_test::Entry> archiveOf(const table::Table& t, const kml::Options& options,
                                       const std::filesystem::path& file) {
  {
    // This sits inside its own block, so the run and the file sink are destroyed before the
    // archive is read back.
    table::TableRows rows(t);
    kml::Run run(rows, options, roles());
    run.check();
    text::FileSink sink(file.string());
    run.write(sink, nullptr, kml::Container::Kmz);
  }
  // readArchive fills why when it fails, and that message is attached to the failed expectation.
  std::string why;
  auto entries = zip_test::readArchive(file, why);
  EXPECT_TRUE(entries) << why;
  return entries ? *entries : std::vector<zip_test::Entry>{};
}

TEST(BlankRowsTest, KmzAndRegionsWithoutThemToo) {
  const kml_test::TempDir dir;
  const table::Table filled = kml_test::makeTable(kHeaders, kFilled);
  const table::Table blank = kml_test::makeTable(kHeaders, withBlanks());
  kml::Options regions;
  regions.regions = kml::Regions::On;
  kml::Options regionsInFolders = regions;
  regionsInFolders.folders = kml::Folders::ByColumn;
  // A plain KMZ with default options, then regions, then regions in folders. Each case is written
  // from both tables into a file of its own.
  const Case kmz[] = {{"KMZ", kml::Options{}}, {"regions", regions}, {"regions in folders", regionsInFolders}};
  for (const Case& c : kmz) {
    SCOPED_TRACE(c.name);
    const auto expected = archiveOf(filled, c.options, dir.path() / "filled.kmz");
    const auto got = archiveOf(blank, c.options, dir.path() / "blank.kmz");
    // Both archives must hold the same entries in the same order, each with the same name and the
    // same lines.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].name, expected[k].name);
      EXPECT_EQ(kml_test::firstDifferentLine(expected[k].bytes, got[k].bytes), 0u) << got[k].name;
    }
  }
}
#endif

}  // namespace
