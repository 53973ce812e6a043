#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kml/run.h"
#include "support/file_bytes.h"
#include "support/system.h"
#include "table/table_file.h"

namespace {

namespace fs = std::filesystem;

using Result = test_support::ProgramRun;

std::string slurp(const fs::path& path) { return fileBytes(utf8Of(path)); }

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = pathOf(test_support::newTempFolder("pintara-cli")); }
  void TearDown() override { test_support::removeTempFolder(utf8Of(dir_)); }

  Result run(const std::vector<std::string>& args) { return test_support::runProgram(PINTARA_KML_CLI, args); }

  fs::path file(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / pathOf(name);
    putBytes(utf8Of(p), bytes);
    return p;
  }

  // The document the window would write for this file and these choices.
  std::string coreDocument(const fs::path& table, kml::Options options, kml::RoleSelection selection,
                           const char* layer = nullptr) {
    table::OpenedTable opened = table::readTableFile(utf8Of(table));
    options.layerName = layer ? layer : opened.layerName;
    return kml::buildDocument(opened.table, options, selection);
  }

  fs::path dir_;
};

const char* kSurvey =
    "Punto\tLat\tLon\tQuota\tNome\tColore\r\n"
    "1\t45,1\t9,1\t120,5\tPozzo & C\trosso\r\n"
    "2\t45,2\t9,2\t121\tCasa <1>\tblu\r\n"
    "5\t45,5\t9,5\t\tRocca\tviola\r\n"
    "6\t45,6\t9,6\t119\t\t\r\n";

TEST_F(CliTest, WritesTheSameBytesAsTheWindowForEveryOption) {
  fs::path table = file("rilievo.txt", kSurvey);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    kml::Options options;
    kml::RoleSelection selection;
  };
  auto opts = [](auto&& change) {
    kml::Options o;
    change(o);
    return o;
  };
  kml::RoleSelection base;
  base.latitude = "Lat";
  base.longitude = "Lon";
  auto with = [&](auto&& change) {
    kml::RoleSelection s = base;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"defaults", {}, kml::Options{}, base},
      {"joined", {"--joined"}, opts([](auto& o) { o.mode = kml::Mode::JoinedPoints; }), base},
      {"joined and cut",
       {"--joined", "--cut"},
       opts([](auto& o) {
         o.mode = kml::Mode::JoinedPoints;
         o.cutting = kml::Cutting::On;
       }),
       base},
      {"altitude", {"--alt", "Quota"},
       opts([](auto& o) { o.altitudeSource = kml::AltitudeSource::Column; }),
       with([](auto& s) { s.altitude = "Quota"; })},
      {"description", {"--desc", "Nome"},
       opts([](auto& o) { o.descriptionSource = kml::DescriptionSource::Column; }),
       with([](auto& s) { s.description = "Nome"; })},
      {"one colour", {"--color", "giallo"}, opts([](auto& o) { o.oneColour = "giallo"; }), base},
      {"colour column", {"--color-column", "Colore"},
       opts([](auto& o) { o.colourSource = kml::ColourSource::Column; }),
       with([](auto& s) { s.colour = "Colore"; })},
      {"colour column on paths", {"--joined", "--cut", "--color-column", "Colore"},
       opts([](auto& o) {
         o.mode = kml::Mode::JoinedPoints;
         o.cutting = kml::Cutting::On;
         o.colourSource = kml::ColourSource::Column;
       }),
       with([](auto& s) { s.colour = "Colore"; })},
      {"decimal point", {"--decimal-point"},
       opts([](auto& o) { o.numberFormat = kml::NumberFormat::Point; }), base},
      {"columns by name", {"--lat", "Lon", "--lon", "Lat"}, kml::Options{},
       with([](auto& s) {
         s.latitude = "Lon";
         s.longitude = "Lat";
       })},
      {"balloon", {"--balloon"}, opts([](auto& o) { o.balloon = kml::Balloon::AllColumns; }), base},
      {"folders", {"--folders", "Colore", "--joined", "--cut"},
       opts([](auto& o) {
         o.folders = kml::Folders::ByColumn;
         o.mode = kml::Mode::JoinedPoints;
         o.cutting = kml::Cutting::On;
       }),
       with([](auto& s) { s.folder = "Colore"; })},
      {"colours by category", {"--color-by", "Nome"},
       opts([](auto& o) { o.colourSource = kml::ColourSource::Category; }),
       with([](auto& s) { s.category = "Nome"; })},
      {"extended colours", {"--color-column", "Colore", "--extended-colors"},
       opts([](auto& o) {
         o.colourSource = kml::ColourSource::Column;
         o.colourWords = kml::ColourWords::Extended;
       }),
       with([](auto& s) { s.colour = "Colore"; })},
      {"heights above the ground, extruded", {"--alt", "Quota", "--altitude-mode", "relative", "--extrude"},
       opts([](auto& o) {
         o.altitudeSource = kml::AltitudeSource::Column;
         o.altitudeMode = kml::AltitudeMode::RelativeToGround;
         o.extrusion = kml::Extrusion::On;
       }),
       with([](auto& s) { s.altitude = "Quota"; })},
      {"absolute heights", {"--alt", "Quota", "--altitude-mode", "absolute"},
       opts([](auto& o) { o.altitudeSource = kml::AltitudeSource::Column; }),
       with([](auto& s) { s.altitude = "Quota"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path out = dir_ / "out.kml";
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-q", "-o", utf8Of(out), utf8Of(table)});
    Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(out), coreDocument(table, c.options, c.selection));
  }
}

TEST_F(CliTest, LayerAndDefaultOutputFollowTheTableName) {
  fs::path table = file("Via Roma.txt", kSurvey);
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  ASSERT_EQ(run({"-q", utf8Of(table)}).status, 0);
  EXPECT_EQ(slurp(dir_ / "Via Roma.kml"), coreDocument(table, {}, roles));

  ASSERT_EQ(run({"-q", "--layer", "Cantiere", utf8Of(table)}).status, 0);
  EXPECT_EQ(slurp(dir_ / "Via Roma.kml"), coreDocument(table, {}, roles, "Cantiere"));

  fs::path bare = file("LEGGIMI", kSurvey);
  ASSERT_EQ(run({"-q", utf8Of(bare)}).status, 0);
  EXPECT_TRUE(fs::exists(dir_ / "LEGGIMI.kml"));
}

// Windows gives a program its arguments in UTF-16; they reach the core as
// UTF-8 whatever the code page.
TEST_F(CliTest, NamesBeyondAsciiGoThroughTheCommandLine) {
  fs::create_directory(dir_ / pathOf("Localit\u00E0"));
  fs::path table = file("Localit\u00E0/Via Roma \u4E2D.txt", kSurvey);
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  Result r = run({"-q", "--layer", "Cantiere \u00E8 \u4E2D", utf8Of(table)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir_ / pathOf("Localit\u00E0/Via Roma \u4E2D.kml")),
            coreDocument(table, {}, roles, "Cantiere \u00E8 \u4E2D"));

  const std::string missing = utf8Of(dir_ / pathOf("Localit\u00E0/manca \u00FC.txt"));
  Result m = run({missing});
  EXPECT_EQ(m.status, 1);
  EXPECT_EQ(m.err.rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << m.err;
}

TEST_F(CliTest, StandardOutputGetsTheDocument) {
  fs::path table = file("punti.txt", kSurvey);
  Result r = run({"-o", "-", utf8Of(table)});
  ASSERT_EQ(r.status, 0) << r.err;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(r.out, coreDocument(table, {}, roles));
  EXPECT_EQ(r.err, "");  // not a terminal: no progress
  EXPECT_FALSE(fs::exists(dir_ / "punti.kml"));
}

TEST_F(CliTest, FindsCoordinateColumnsByCommonNames) {
  fs::path table = file("t.txt", "id\t LATITUDINE \tLng\r\n1\t45\t9\r\n");
  Result r = run({"-o", "-", utf8Of(table)});
  ASSERT_EQ(r.status, 0) << r.err;
  kml::RoleSelection roles;
  roles.latitude = "LATITUDINE";
  roles.longitude = "Lng";
  EXPECT_EQ(r.out, coreDocument(table, {}, roles));
}

TEST_F(CliTest, ConversionFailuresExitOneAndLeaveTheOutputAlone) {
  fs::path table = file("t.txt", "N\tLat\tLon\r\n1\t45\t9\r\nP7\t46\t10\r\n");
  fs::path out = file("old.kml", "previous");
  Result r = run({"--joined", "--cut", "-o", utf8Of(out), utf8Of(table)});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "'P7' is not a valid integer value.\n");
  EXPECT_EQ(slurp(out), "previous");

  Result toStdout = run({"--joined", "--cut", "-o", "-", utf8Of(table)});
  EXPECT_EQ(toStdout.status, 1);
  EXPECT_EQ(toStdout.out, "");

  fs::path missing = dir_ / "missing.txt";
  Result m = run({utf8Of(missing)});
  EXPECT_EQ(m.status, 1);
  EXPECT_EQ(m.err.rfind("Cannot open file \"" + utf8Of(missing) + "\". ", 0), 0u) << m.err;
  EXPECT_FALSE(fs::exists(dir_ / "missing.kml"));

  Result noFolder = run({"-o", utf8Of(dir_ / "nowhere" / "x.kml"), utf8Of(table)});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err.rfind("Cannot create file \"", 0), 0u) << noFolder.err;
}

TEST_F(CliTest, UsageErrorsExitTwoWithOneLine) {
  fs::path table = file("t.txt", "Nome\tLat\tLon\r\na\t45\t9\r\n");
  fs::path noCoordinates = file("n.txt", "Nome\tA\tB\r\na\t45\t9\r\n");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus", utf8Of(table)}, "unknown option '--bogus'"},
      {{}, "no TABLE given"},
      {{utf8Of(table), utf8Of(table)}, "one TABLE only"},
      {{"--color", "Rosso", utf8Of(table)}, "verde, rosso, blu, giallo, arancione or viola"},
      {{"--cut", utf8Of(table)}, "--cut needs --joined"},
      {{"--alt", "Quota", utf8Of(table)}, "--alt: no column is headed 'Quota'"},
      {{"--lat", "lat", utf8Of(table)}, "--lat: no column is headed 'lat'"},
      {{utf8Of(noCoordinates)}, "--lat not given and no column is headed lat, latitude, latitudine, nord, north, y, n"},
      {{"--lat", "A", utf8Of(noCoordinates)}, "--lon not given"},
      {{"-o"}, "option -o needs a value"},
      {{"--regions", "--joined", table.string()}, "--regions is for single points"},
      {{"--regions", "-o", "x.kml", table.string()}, "--regions writes a KMZ archive"},
      {{"--regions", "-o", "-", table.string()}, "--regions writes a KMZ archive"},
      {{"--extrude", table.string()}, "--extrude needs --alt"},
      {{"--altitude-mode", "relative", table.string()}, "--altitude-mode needs --alt"},
      {{"--altitude-mode", "ground", table.string()}, "unknown altitude mode 'ground': use absolute or relative"},
      {{"--color-column", "Nome", "--color-by", "Nome", table.string()}, "give one"},
      {{"--extended-colors", table.string()}, "--extended-colors needs --color-column"},
      {{"--folders", "Tipo", table.string()}, "--folders: no column is headed 'Tipo'"},
      {{"--color-by", "Tipo", table.string()}, "--color-by: no column is headed 'Tipo'"},
      {{"--balloon=yes", table.string()}, "option --balloon takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  EXPECT_FALSE(fs::exists(dir_ / "t.kml"));
  EXPECT_FALSE(fs::exists(dir_ / "t.kmz"));
}

// The document inside an archive, as unzip gives it; nullopt without unzip.
[[maybe_unused]] std::optional<std::string> unzipped(const fs::path& archive, const std::string& name) {
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) return std::nullopt;
  FILE* pipe = popen(("unzip -p '" + archive.string() + "' " + name).c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) bytes.append(buffer, got);
  pclose(pipe);
  return bytes;
}

TEST_F(CliTest, AKmzNameWritesAnArchiveOfTheSameDocument) {
  fs::path table = file("rilievo.txt", kSurvey);
  const std::vector<std::string> options = {"-q", "--balloon", "--folders", "Colore", "--desc", "Nome"};
  std::vector<std::string> kml = options;
  kml.insert(kml.end(), {"-o", (dir_ / "rilievo.kml").string(), table.string()});
  std::vector<std::string> kmz = options;
  kmz.insert(kmz.end(), {"-o", (dir_ / "rilievo.KMZ").string(), table.string()});
  ASSERT_EQ(run(kml).status, 0);
  Result r = run(kmz);
#if PINTARA_WITH_ZIP
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir_ / "rilievo.KMZ").substr(0, 2), "PK");
  const auto document = unzipped(dir_ / "rilievo.KMZ", "doc.kml");
  if (!document) GTEST_SKIP() << "unzip is not installed";
  EXPECT_EQ(*document, slurp(dir_ / "rilievo.kml"));
#else
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "KMZ is not available in this build: write a .kml file.\n");
  EXPECT_FALSE(fs::exists(dir_ / "rilievo.KMZ"));
#endif
}

TEST_F(CliTest, RegionsWriteAKmzNamedAfterTheTable) {
  fs::path table = file("Via Roma.txt", kSurvey);
  Result r = run({"-q", "--regions", table.string()});
#if PINTARA_WITH_ZIP
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "Via Roma.kml"));
  const auto document = unzipped(dir_ / "Via Roma.kmz", "zone/1.kml");
  if (!document) GTEST_SKIP() << "unzip is not installed";
  EXPECT_NE(document->find("<coordinates>9.6,45.6,0</coordinates>"), std::string::npos) << *document;
#else
  EXPECT_EQ(r.status, 1);
#endif
}

// A survey with a row of each kind of trouble; line 5 is blank, a row of
// empty cells, so that line numbers and row numbers part.
const char* kBadSurvey =
    "Punto\tLat\tLon\r\n"     // line 1
    "1\t45,1\t9,1\r\n"        // 2
    "2\t45,2x\t9,2\r\n"       // 3: not a number
    "3\t95\t9,3\r\n"          // 4: out of range
    "\r\n"                    // 5: both empty
    "5\t45°30'N\t9°11'E\r\n"  // 6: converted
    "6\t45,6\t9 N\r\n";       // 7: a latitude letter on a longitude

TEST_F(CliTest, ReportsEachProblemWithItsLineAndWritesAsTheWindowDoes) {
  fs::path table = file("rilievo.txt", kBadSurvey);
  fs::path out = dir_ / "rilievo.kml";
  Result r = run({"-q", "--joined", table.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string t = table.string();
  EXPECT_EQ(r.err, t + ":3: Lat \"45,2x\": not a number\n" +                       //
                       t + ":4: Lat \"95\": latitude outside -90..90\n" +          //
                       t + ":5: Lat \"\": empty\n" +                               //
                       t + ":5: Lon \"\": empty\n" +                               //
                       t + ":7: Lon \"9 N\": a latitude letter (N, S) on a longitude\n" +
                       t + ": 6 rows written, 4 of them with coordinates that cannot be placed (written as they stand).\n");
  kml::Options joined;
  joined.mode = kml::Mode::JoinedPoints;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(slurp(out), coreDocument(table, joined, roles));
  EXPECT_NE(slurp(out).find("9.18333333,45.50000000,0"), std::string::npos);

  Result skipping = run({"-q", "--joined", "--skip-invalid", "-o", "-", table.string()});
  ASSERT_EQ(skipping.status, 0) << skipping.err;
  joined.invalidRows = kml::InvalidRows::Skip;
  EXPECT_EQ(skipping.out, coreDocument(table, joined, roles));
  EXPECT_NE(skipping.err.find(t + ": 2 rows written; 4 rows with coordinates that cannot be placed left out.\n"),
            std::string::npos)
      << skipping.err;
}

TEST_F(CliTest, ListsTwentyProblemsThenSaysHowManyMore) {
  std::string text = "Lat\tLon\r\n";
  for (int i = 0; i < 30; ++i) text += "x\t9\r\n";
  fs::path table = file("t.txt", text);
  Result r = run({"-q", "-o", "-", table.string()});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = r.err.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(r.err.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 22u) << r.err;
  EXPECT_EQ(lines[19], table.string() + ":21: Lat \"x\": not a number");
  EXPECT_EQ(lines[20], table.string() + ": ... and 10 more problems");
  EXPECT_EQ(lines[21], table.string() +
                           ": 30 rows written, 30 of them with coordinates that cannot be placed (written as they stand).");
}

TEST_F(CliTest, StrictRefusesAnyRowWithAProblemBeforeAnyOutput) {
  fs::path table = file("rilievo.txt", kBadSurvey);
  fs::path old = file("old.kml", "previous");
  Result r = run({"-q", "--strict", "-o", old.string(), table.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(slurp(old), "previous");
  EXPECT_NE(r.err.find(table.string() + ":3: Lat \"45,2x\": not a number\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(table.string() + ": 4 of 6 rows have coordinates that cannot be placed: nothing written "
                                        "(--strict).\n"),
            std::string::npos)
      << r.err;

  Result toStdout = run({"-q", "--strict", "-o", "-", table.string()});
  EXPECT_EQ(toStdout.status, 1);
  EXPECT_EQ(toStdout.out, "");

  fs::path good = file("good.txt", kSurvey);
  Result fine = run({"-q", "--strict", "-o", "-", good.string()});
  EXPECT_EQ(fine.status, 0);
  EXPECT_EQ(fine.err, "");
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(fine.out, coreDocument(good, {}, roles));
}

TEST_F(CliTest, SaysWhenTheColumnsLookSwapped) {
  std::string text = "Lat\tLon\r\n";
  for (int i = 0; i < 5; ++i) text += "9," + std::to_string(i) + "\t45," + std::to_string(i) + "\r\n";
  fs::path table = file("t.txt", text);
  Result r = run({"-q", "-o", "-", table.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, table.string() +
                       ": The latitudes look like Italian longitudes and the longitudes like Italian latitudes: the "
                       "latitude and longitude columns are probably swapped.\n");
}

TEST_F(CliTest, ReferenceSystemsAndTheirColumns) {
#if !PINTARA_HAS_PROJ
  GTEST_SKIP() << "built without PROJ";
#endif
  // "N" is the point number: Nord wins over it.
  const std::string utm = "N\tNord\tEst\tQuota\r\n1\t0\t500000\t12\r\n2\t4800000\t500000\t13\r\n3\t4800000\t510000\t13\r\n";
  fs::path table = file("utm.txt", utm);
  kml::Options options;
  options.referenceSystem = "EPSG:32632";
  kml::RoleSelection roles;
  roles.latitude = "Nord";
  roles.longitude = "Est";

  Result automatic = run({"-q", "--crs", "EPSG:32632", "-o", "-", table.string()});
  ASSERT_EQ(automatic.status, 0) << automatic.err;
  EXPECT_EQ(automatic.err, "");
  EXPECT_EQ(automatic.out, coreDocument(table, options, roles));
  EXPECT_NE(automatic.out.find("<coordinates>9.00000000,0.00000000,0</coordinates>"), std::string::npos);

  Result named = run({"-q", "--crs=32632", "--north", "Nord", "--east", "Est", "-o", "-", table.string()});
  EXPECT_EQ(named.out, automatic.out);
  Result byLat = run({"-q", "--crs", "EPSG:32632", "--lat", "Nord", "--lon", "Est", "-o", "-", table.string()});
  EXPECT_EQ(byLat.out, automatic.out);

  // Metres read as degrees: every row out of range, and the hint says why.
  Result geographic = run({"-q", "--lat", "Nord", "--lon", "Est", "-o", "-", table.string()});
  EXPECT_EQ(geographic.status, 0);
  EXPECT_NE(geographic.err.find("The values look like metres, not degrees: the reference system is probably a UTM "
                                "system"),
            std::string::npos)
      << geographic.err;
}

TEST_F(CliTest, ARefusedReferenceSystemIsAUsageErrorBeforeAnything) {
  fs::path table = file("t.txt", "Nord\tEst\r\n0\t500000\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
#if PINTARA_HAS_PROJ
      {{"--crs", "EPSG:99999", table.string()}, "pintara-kml: --crs: Unknown reference system \"EPSG:99999\"\n"},
      {{"--crs", "EPSG:99999", (dir_ / "missing.txt").string()},
       "pintara-kml: --crs: Unknown reference system \"EPSG:99999\"\n"},
      {{"--crs", "EPSG:4326", "--lat", "Nord", file("q.txt", "Nord\tQuota\r\n").string()},
       "pintara-kml: --lon not given and no column is headed lon, lng, long, longitude, longitudine, est, east, x, "
       "e; the headers are 'Nord', 'Quota'\n"},
      {{"--crs", "EPSG:6707", "--east", "Est", file("n.txt", "Lat\tEst\r\n").string()},
       "pintara-kml: --north (or --lat) not given and no column is headed nord, north, y, n; the headers are "
       "'Lat', 'Est'\n"},
      {{"--crs", "EPSG:6707", "--north", "Y", table.string()},
       "pintara-kml: --north: no column is headed 'Y'; the headers are 'Nord', 'Est'\n"},
#else
      {{"--crs", "EPSG:6707", table.string()},
       "pintara-kml: --crs: Reference system \"EPSG:6707\": reference systems other than WGS84 need PROJ, which "
       "this build does not include\n"},
#endif
      {{"--crs", " ", table.string()}, "pintara-kml: option --crs needs a reference system, such as EPSG:6707\n"},
      {{"--strict", "--skip-invalid", table.string()},
       "pintara-kml: --strict and --skip-invalid exclude each other: one refuses the rows --skip-invalid leaves "
       "out\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.says);
  }
  EXPECT_FALSE(fs::exists(dir_ / "t.kml"));
}

TEST_F(CliTest, HelpAndVersion) {
  Result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Example"), std::string::npos);
  for (const char* flag : {"--balloon", "--folders HEADER", "--color-by HEADER", "--extended-colors",
                           "--altitude-mode MODE", "--extrude", "--regions", ".kmz"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
  Result version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("pintara-kml ", 0), 0u);
}

}  // namespace
