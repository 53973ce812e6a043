/*
 * Tests the command-line converter end to end. Each test writes its input tables into the
 * fixture's folder with file(), runs the program through run(), and checks the exit status,
 * standard output and standard error. Written documents are compared byte for byte with
 * coreDocument, which renders the same table with given Options and RoleSelection, so the command
 * line must produce what the core does for those settings. Status 0 means written, 1 means a
 * file's own failure, and 2 means a usage error given on one line. Parts that need GDAL, zip or
 * PROJ are chosen by the build's macros or skipped at run time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "support/unzipped.h"
#include "text/error.h"
#ifdef PINTARA_WITH_GDAL
#include "book_writer.h"
#endif

namespace {

using cli_test::CliTest;
using cli_test::Result;
using cli_test::slurp;
namespace fs = std::filesystem;

// The survey uses comma decimals and CRLF lines. It has cells with "&" and "<" that the KML must
// escape, a blank height, and a last row with no name or colour. The point numbers jump from 2 to
// 5, so --cut splits it into two paths.
const char* kSurvey =
    "Punto\tLat\tLon\tQuota\tNome\tColore\r\n"
    "1\t45,1\t9,1\t120,5\tPozzo & C\trosso\r\n"
    "2\t45,2\t9,2\t121\tCasa <1>\tblu\r\n"
    "5\t45,5\t9,5\t\tRocca\tviola\r\n"
    "6\t45,6\t9,6\t119\t\t\r\n";

// Each case pairs a set of arguments with the Options and RoleSelection they must amount to, and
// the document written must equal the core's for those.
TEST_F(CliTest, WritesTheSameBytesAsTheWindowForEveryOption) {
  fs::path table = file("rilievo.txt", kSurvey);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    kml::Options options;
    kml::RoleSelection selection;
  };
  // opts starts from default Options and applies one change, so each case spells out only what
  // differs from the defaults.
  auto opts = [](auto&& change) {
    kml::Options o;
    change(o);
    return o;
  };
  kml::RoleSelection base;
  base.latitude = "Lat";
  base.longitude = "Lon";
  // with copies the Lat/Lon base and adds the case's own roles, such as altitude or colour.
  auto with = [&](auto&& change) {
    kml::RoleSelection s = base;
    change(s);
    return s;
  };
  // The cases cover every option the window offers, alone or with the options it needs: --cut with
  // --joined, and --extended-colors with --color-column.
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
         // The roles are crossed on purpose: --lat and --lon name columns by header, so here Lon
         // serves as the latitude and Lat as the longitude.
         s.latitude = "Lon";
         s.longitude = "Lat";
       })},
      {"balloon", {"--balloon"}, opts([](auto& o) { o.balloon = kml::Balloon::AllColumns; }), base},
      {"folders", {"--folders", "Colore", "--joined", "--cut"},
       opts([](auto& o) {
         // Folders by Colore, combined with joined and cut paths, must match the core's
         // folders-by-column output.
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
  // The cases run in turn. SCOPED_TRACE names the failing one, since all of them share the same
  // output file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes to the same out.kml, overwritten each round, so a stale file cannot pass a
    // later case.
    fs::path out = dir_ / "out.kml";
    std::vector<std::string> args = c.args;
    // The columns found by their headers left unused, as before they were used.
    const auto gives = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
    // When a case names no description or colour column, the flags turn off the automatic choice,
    // so the run matches Options that use neither.
    if (!gives("--desc")) args.push_back("--no-desc");
    if (!gives("--color-column")) args.push_back("--no-color-column");
    // The window's first language, whose words the core's default writes.
    args.insert(args.end(), {"--language", "it", "-q", "-o", utf8Of(out), utf8Of(table)});
    Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The comparison is byte for byte: any difference in escaping, number format or element order
    // fails the case.
    EXPECT_EQ(slurp(out), coreDocument(table, c.options, c.selection));
  }
}

// Without -o, the document goes beside the table, named after it with .kml in place of its
// extension, even when the name contains a space.
TEST_F(CliTest, LayerAndDefaultOutputFollowTheTableName) {
  fs::path table = file("Via Roma.txt", kSurvey);
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  ASSERT_EQ(run({"-q", "--no-desc", "--no-color-column", utf8Of(table)}).status, 0);
  EXPECT_EQ(slurp(dir_ / "Via Roma.kml"), coreDocument(table, {}, roles));

  // --layer changes only the document's name, passed to coreDocument as its fourth argument. The
  // file keeps the table's name.
  ASSERT_EQ(run({"-q", "--no-desc", "--no-color-column", "--layer", "Cantiere", utf8Of(table)}).status, 0);
  EXPECT_EQ(slurp(dir_ / "Via Roma.kml"), coreDocument(table, {}, roles, "Cantiere"));

  // A name without an extension gains .kml. This run only checks that the file exists.
  fs::path bare = file("LEGGIMI", kSurvey);
  ASSERT_EQ(run({"-q", utf8Of(bare)}).status, 0);
  EXPECT_TRUE(fs::exists(dir_ / "LEGGIMI.kml"));
}

// Windows gives a program its arguments in UTF-16; they reach the core as
// UTF-8 whatever the code page.
TEST_F(CliTest, NamesBeyondAsciiGoThroughTheCommandLine) {
  // Both the folder and the file carry characters outside ASCII, including a Chinese one, and so
  // does the layer name. The whole path goes through the command line.
  fs::create_directory(dir_ / pathOf("Localit\u00E0"));
  fs::path table = file("Localit\u00E0/Via Roma \u4E2D.txt", kSurvey);
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  Result r = run({"-q", "--no-desc", "--no-color-column", "--layer", "Cantiere \u00E8 \u4E2D", utf8Of(table)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir_ / pathOf("Localit\u00E0/Via Roma \u4E2D.kml")),
            coreDocument(table, {}, roles, "Cantiere \u00E8 \u4E2D"));

  // A missing file's message must quote the path exactly as given, with its non-ASCII characters
  // intact, followed by a reason.
  const std::string missing = utf8Of(dir_ / pathOf("Localit\u00E0/manca \u00FC.txt"));
  Result m = run({missing});
  EXPECT_EQ(m.status, 1);
  EXPECT_EQ(m.err.rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << m.err;
}

TEST_F(CliTest, StandardOutputGetsTheDocument) {
  fs::path table = file("punti.txt", kSurvey);
  // "-" as the output sends the document to standard output. No file appears beside the table.
  Result r = run({"--no-desc", "--no-color-column", "-o", "-", utf8Of(table)});
  ASSERT_EQ(r.status, 0) << r.err;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(r.out, coreDocument(table, {}, roles));
  EXPECT_EQ(r.err, "");  // not a terminal: no progress
  EXPECT_FALSE(fs::exists(dir_ / "punti.kml"));
}

TEST_F(CliTest, FindsCoordinateColumnsByCommonNames) {
  // The header is " LATITUDINE " with spaces around it, and Lng is an abbreviation. The expected
  // roles name the latitude without the spaces, so the finder matches the trimmed header.
  fs::path table = file("t.txt", "id\t LATITUDINE \tLng\r\n1\t45\t9\r\n");
  Result r = run({"--no-desc", "-o", "-", utf8Of(table)});
  ASSERT_EQ(r.status, 0) << r.err;
  kml::RoleSelection roles;
  roles.latitude = "LATITUDINE";
  roles.longitude = "Lng";
  EXPECT_EQ(r.out, coreDocument(table, {}, roles));
}

TEST_F(CliTest, ConversionFailuresExitOneAndLeaveTheOutputAlone) {
  // "P7" in the first column cannot be read as an integer, which --joined --cut needs for cutting.
  fs::path table = file("t.txt", "N\tLat\tLon\r\n1\t45\t9\r\nP7\t46\t10\r\n");
  fs::path out = file("old.kml", "previous");
  // The whole conversion fails with status 1, and old.kml keeps its previous contents rather than
  // a partial document.
  Result r = run({"--joined", "--cut", "-o", utf8Of(out), utf8Of(table)});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "'P7' is not a valid integer value.\n");
  EXPECT_EQ(slurp(out), "previous");

  // The same failure on standard output writes nothing there either.
  Result toStdout = run({"--joined", "--cut", "-o", "-", utf8Of(table)});
  EXPECT_EQ(toStdout.status, 1);
  EXPECT_EQ(toStdout.out, "");

  fs::path missing = dir_ / "missing.txt";
  Result m = run({utf8Of(missing)});
  EXPECT_EQ(m.status, 1);
  EXPECT_EQ(m.err.rfind("Cannot open file \"" + utf8Of(missing) + "\". ", 0), 0u) << m.err;
  EXPECT_FALSE(fs::exists(dir_ / "missing.kml"));

  // A folder that does not exist is not created, so the run fails on creating the output file.
  Result noFolder = run({"-o", utf8Of(dir_ / "nowhere" / "x.kml"), utf8Of(table)});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err.rfind("Cannot create file \"", 0), 0u) << noFolder.err;
}

// A usage error exits 2 with exactly one line: the only newline is the last character. Only a
// fragment of each message is checked.
TEST_F(CliTest, UsageErrorsExitTwoWithOneLine) {
  fs::path table = file("t.txt", "Nome\tLat\tLon\r\na\t45\t9\r\n");
  fs::path noCoordinates = file("n.txt", "Nome\tA\tB\r\na\t45\t9\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The cases cover unknown options, missing values, and colliding outputs: the same table twice,
  // or t.txt and altro/t.csv both mapped to t.kml under --output-dir. They also cover bad values,
  // options missing the option they need, --regions outside single points or to a .kml or standard
  // output, and headers that name no column.
  const Case cases[] = {
      {{"--bogus", utf8Of(table)}, "unknown option '--bogus'"},
      {{}, "no TABLE given"},
      {{utf8Of(table), utf8Of(table)}, "would both be written to"},
      {{"-o", "x.kml", utf8Of(table), utf8Of(noCoordinates)}, "-o names the output of one TABLE only, got 2"},
      {{"-o", "x.kml", "--output-dir", utf8Of(dir_), utf8Of(table)}, "-o and --output-dir cannot go together"},
      {{"--output-dir", utf8Of(dir_), utf8Of(table), utf8Of((dir_ / "altro" / "t.csv"))},
       "would both be written to '" + utf8Of((dir_ / "t.kml")) + "'"},
      {{"--header-line", "0", utf8Of(table)}, "--header-line needs a line number from 1, got '0'"},
      {{"--header-line=seconda", utf8Of(table)}, "--header-line needs a line number from 1, got 'seconda'"},
      {{"--sheet", "", utf8Of(table)}, "--sheet needs a sheet's name or number"},
      {{"--sheet"}, "option --sheet needs a value"},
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
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // find returns the first newline, so equality with size - 1 proves there is one line and it
    // ends the text.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  // No refused run may have written anything, neither a KML nor a KMZ beside the table.
  EXPECT_FALSE(fs::exists(dir_ / "t.kml"));
  EXPECT_FALSE(fs::exists(dir_ / "t.kmz"));
}

// The same options are written once to .kml and once to .KMZ. The capital extension still picks
// the archive, and its doc.kml must equal the plain document.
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
  // A zip archive starts with a local header whose signature begins with the bytes "PK".
  EXPECT_EQ(slurp(dir_ / "rilievo.KMZ").substr(0, 2), "PK");
  const auto document = unzipped((dir_ / "rilievo.KMZ").string(), "doc.kml");
  // Reading the entry back needs an unzip program. Without one, the test skips rather than fails.
  if (!document) GTEST_SKIP() << "unzip is not installed";
  EXPECT_EQ(*document, slurp(dir_ / "rilievo.kml"));
#else
  // Built without zip support, a .kmz name is the file's failure, status 1, and no archive is left
  // behind.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "KMZ is not available in this build: write a .kml file.\n");
  EXPECT_FALSE(fs::exists(dir_ / "rilievo.KMZ"));
#endif
}

// --regions without -o writes a .kmz named after the table and no .kml. The entries sit under
// zone/.
TEST_F(CliTest, RegionsWriteAKmzNamedAfterTheTable) {
  fs::path table = file("Via Roma.txt", kSurvey);
  Result r = run({"-q", "--regions", table.string()});
#if PINTARA_WITH_ZIP
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "Via Roma.kml"));
  const auto document = unzipped((dir_ / "Via Roma.kmz").string(), "zone/1.kml");
  if (!document) GTEST_SKIP() << "unzip is not installed";
  // The last survey row's point must appear in zone/1.kml, with its comma decimals written as
  // points.
  EXPECT_NE(document->find("<coordinates>9.6,45.6,0</coordinates>"), std::string::npos) << *document;
#else
  EXPECT_EQ(r.status, 1);
#endif
}

// A survey with a row of each kind of trouble; line 5 is blank, a row of
// the table that is no point and no problem, so that line numbers and row
// numbers part.
const char* kBadSurvey =
    "Punto\tLat\tLon\r\n"     // line 1
    "1\t45,1\t9,1\r\n"        // 2
    "2\t45,2x\t9,2\r\n"       // 3: not a number
    "3\t95\t9,3\r\n"          // 4: out of range
    "\r\n"                    // 5: blank
    "5\t45°30'N\t9°11'E\r\n"  // 6: converted
    "6\t45,6\t9 N\r\n";       // 7: a latitude letter on a longitude

TEST_F(CliTest, ReportsEachProblemWithItsLineAndWritesAsTheWindowDoes) {
  fs::path table = file("rilievo.txt", kBadSurvey);
  fs::path out = dir_ / "rilievo.kml";
  // The conversion still succeeds: problems are reported on standard error and the run exits 0.
  Result r = run({"-q", "--no-desc", "--joined", table.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string t = table.string();
  // Each report gives file:line, a number in parentheses, the column and the cell quoted, then the
  // reason. The six data lines minus the blank give 5 rows written. The three reported rows are
  // written as they stand.
  EXPECT_EQ(r.err, t + ":3: (2) Lat \"45,2x\": not a number\n" +                       //
                       t + ":4: (3) Lat \"95\": latitude outside -90..90\n" +          //
                       t + ":7: (6) Lon \"9 N\": a latitude letter (N, S) on a longitude\n" +
                       t + ": 5 rows written, 3 of them with coordinates that cannot be placed (written as they stand).\n");
  kml::Options joined;
  joined.mode = kml::Mode::JoinedPoints;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(slurp(out), coreDocument(table, joined, roles));
  // The degrees-and-minutes cell 9°11'E becomes 9 + 11/60 = 9.18333333, and 45°30'N becomes 45.5.
  EXPECT_NE(slurp(out).find("9.18333333,45.50000000,0"), std::string::npos);

  // --skip-invalid leaves the three rows out: 5 minus 3 gives 2 written. The document must equal
  // the core's with InvalidRows::Skip.
  Result skipping = run({"-q", "--no-desc", "--joined", "--skip-invalid", "-o", "-", table.string()});
  ASSERT_EQ(skipping.status, 0) << skipping.err;
  joined.invalidRows = kml::InvalidRows::Skip;
  EXPECT_EQ(skipping.out, coreDocument(table, joined, roles));
  EXPECT_NE(skipping.err.find(t + ": 2 rows written; 3 rows with coordinates that cannot be placed left out.\n"),
            std::string::npos)
      << skipping.err;
}

// Thirty rows whose latitude is "x" give 20 problem lines, one line saying how many more, and the
// summary: 22 lines in all.
TEST_F(CliTest, ListsTwentyProblemsThenSaysHowManyMore) {
  std::string text = "Lat\tLon\r\n";
  for (int i = 0; i < 30; ++i) text += "x\t9\r\n";
  fs::path table = file("t.txt", text);
  Result r = run({"-q", "-o", "-", table.string()});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> lines;
  // Only text followed by a newline becomes a line, which the check on the count relies on.
  for (std::size_t at = 0, end; (end = r.err.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(r.err.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 22u) << r.err;
  EXPECT_EQ(lines[19], table.string() + ":21: Lat \"x\": not a number");
  // 30 problems minus the 20 listed leaves 10.
  EXPECT_EQ(lines[20], table.string() + ": ... and 10 more problems");
  EXPECT_EQ(lines[21], table.string() +
                           ": 30 rows written, 30 of them with coordinates that cannot be placed (written as they stand).");
}

// --strict checks every row before writing. With problems it exits 1, lists them, and leaves
// old.kml untouched.
TEST_F(CliTest, StrictRefusesAnyRowWithAProblemBeforeAnyOutput) {
  fs::path table = file("rilievo.txt", kBadSurvey);
  fs::path old = file("old.kml", "previous");
  Result r = run({"-q", "--strict", "-o", old.string(), table.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(slurp(old), "previous");
  EXPECT_NE(r.err.find(table.string() + ":3: (2) Lat \"45,2x\": not a number\n"), std::string::npos) << r.err;
  // The closing line counts the rows with problems out of all rows and says nothing was written.
  EXPECT_NE(r.err.find(table.string() + ": 3 of 5 rows have coordinates that cannot be placed: nothing written "
                                        "(--strict).\n"),
            std::string::npos)
      << r.err;

  Result toStdout = run({"-q", "--strict", "-o", "-", table.string()});
  EXPECT_EQ(toStdout.status, 1);
  // A refused strict run writes nothing to standard output either.
  EXPECT_EQ(toStdout.out, "");

  fs::path good = file("good.txt", kSurvey);
  // A clean table passes --strict silently and gives the ordinary document.
  Result fine = run({"-q", "--no-desc", "--no-color-column", "--strict", "-o", "-", good.string()});
  EXPECT_EQ(fine.status, 0);
  EXPECT_EQ(fine.err, "");
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(fine.out, coreDocument(good, {}, roles));
}

TEST_F(CliTest, SaysWhenTheColumnsLookSwapped) {
  std::string text = "Lat\tLon\r\n";
  // Latitudes of 9,x and longitudes of 45,x are all in range, yet they only fit as swapped
  // columns. The run exits 0 and only suggests the swap.
  for (int i = 0; i < 5; ++i) text += "9," + std::to_string(i) + "\t45," + std::to_string(i) + "\r\n";
  fs::path table = file("t.txt", text);
  Result r = run({"-q", "-o", "-", table.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, table.string() +
                       ": The latitudes look like Italian longitudes and the longitudes like Italian latitudes: the "
                       "latitude and longitude columns are probably swapped. Try --lat Lon --lon Lat.\n");
}

// The hints from evidence on standard error, each with the options that
// follow it; the candidate systems likeliest first.
TEST_F(CliTest, SaysWhatTheValuesSuggestAndTheOptionsThatFollow) {
  // table() builds count rows of (first, second), then others rows of (otherFirst, otherSecond),
  // with the points named P0, P1 and so on.
  auto table = [](int count, const std::string& first, const std::string& second, int others = 0,
                  const std::string& otherFirst = "", const std::string& otherSecond = "") {
    std::string text = "Nome\tLat\tLon\r\n";
    for (int i = 0; i < count + others; ++i) {
      text += "P" + std::to_string(i) + "\t" + (i < count ? first : otherFirst) + "\t" +
              (i < count ? second : otherSecond) + "\r\n";
    }
    return text;
  };
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::string> args;
    std::string hint;  // the last line of standard error, after the file's name; "" for no hint
  };
  // 12 swapped rows out of 100 bring a hint, 2 out of 10 do not. The metre pair 5040000/515000
  // lists zone 32 first, and 4200000/350000 lists zone 33 first. Blanks, or half degrees and half
  // metres, bring no hint.
  const Case cases[] = {
      {"12 % of the rows swapped", table(12, "-100", "40", 88, "-80", "40"), {"--decimal-point"},
       "The latitude and longitude columns look swapped: 12 rows have a latitude outside -90..90 and would be in "
       "range swapped; 88 other rows fit either way. Try --lat Lon --lon Lat."},
      {"longitudes of 0..360", table(3, "-17,5", "188,5", 7, "-17,5", "175"), {},
       "3 rows have a longitude between 180 and 360, as in the 0..360 convention: written as longitude - 360 they "
       "would be in range. Try --wrap-longitudes."},
      {"metres of UTM 32", table(5, "5040000", "515000"), {},
       "The values look like metres, not degrees: the reference system is probably a UTM system (for example "
       "RDN2008 / UTM 32N or 33N, by zone). Try --crs EPSG:6707 (RDN2008 / UTM 32N), --crs EPSG:6708 (RDN2008 / UTM "
       "33N), --crs EPSG:32632 (WGS84 / UTM 32N), --crs EPSG:32633 (WGS84 / UTM 33N), --crs EPSG:23032 (ED50 / UTM "
       "32N) or --crs EPSG:23033 (ED50 / UTM 33N)."},
      {"metres of UTM 33 in Sicily", table(5, "4200000", "350000"), {},
       "The values look like metres, not degrees: the reference system is probably a UTM system (for example "
       "RDN2008 / UTM 33N or 32N, by zone). Try --crs EPSG:6708 (RDN2008 / UTM 33N), --crs EPSG:6707 (RDN2008 / UTM "
       "32N), --crs EPSG:32633 (WGS84 / UTM 33N), --crs EPSG:32632 (WGS84 / UTM 32N), --crs EPSG:23033 (ED50 / UTM "
       "33N) or --crs EPSG:23032 (ED50 / UTM 32N)."},
      {"metres of Gauss-Boaga fuso Ovest", table(5, "5040000", "1515000"), {},
       "The values look like metres, not degrees: the reference system is probably \"Monte Mario / Gauss-Boaga West "
       "zone\". Try --crs EPSG:3003 (Monte Mario / Gauss-Boaga West zone)."},
      {"metres of Gauss-Boaga fuso Est", table(5, "4640000", "2520000"), {},
       "The values look like metres, not degrees: the reference system is probably \"Monte Mario / Gauss-Boaga East "
       "zone\". Try --crs EPSG:3004 (Monte Mario / Gauss-Boaga East zone)."},
      {"two rows swapped: too few to say", table(2, "-100", "40", 8, "-80", "40"), {"--decimal-point"}, ""},
      {"every coordinate blank", table(5, "", ""), {}, ""},
      {"half degrees, half metres", table(5, "45,1", "9,2", 5, "5040000", "515000"), {}, ""},
#if PINTARA_HAS_PROJ
      {"degrees under UTM 32N", table(5, "45,1", "9,2"), {"--crs", "EPSG:32632", "--north", "Lat", "--east", "Lon"},
       "The values look like degrees, not metres: the reference system is probably \"WGS84, decimal degrees\". Try "
       "without --crs (WGS84, decimal degrees)."},
      {"Nord and Est swapped", table(5, "515000", "5040000"), {"--crs", "EPSG:6707", "--north", "Lat", "--east", "Lon"},
       "The North values look like eastings and the East values like northings: the North and East columns are "
       "probably swapped. Try --north Lon --east Lat."},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = file("t.txt", c.table);
    // -q is given, yet the hints still appear: quiet mode does not silence them.
    std::vector<std::string> args = {"-q", "-o", "-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(path.string());
    Result r = run(args);
    EXPECT_EQ(r.status, 0);
    if (c.hint.empty()) {
      // With no hint expected, none of the hints' wordings may appear anywhere on standard error.
      for (const char* word : {"look", "0..360", "Try "}) EXPECT_EQ(r.err.find(word), std::string::npos) << r.err;
    } else {
      // The hint must be the final line, preceded by the file's name.
      EXPECT_TRUE(r.err.ends_with(path.string() + ": " + c.hint + "\n")) << r.err;
    }
  }
}

TEST_F(CliTest, WrapsLongitudesOf360WhenAsked) {
  // 188,25 is above 180, 175 is in range, and 360 is at the top of the 0..360 convention.
  fs::path table = file("pacifico.txt", "Lat\tLon\r\n-17,5\t188,25\r\n-17,6\t175\r\n-17,7\t360\r\n");
  Result asRead = run({"-q", "-o", "-", table.string()});
  EXPECT_EQ(asRead.status, 0);
  EXPECT_NE(asRead.out.find("<coordinates>188.25,-17.5,0</coordinates>"), std::string::npos);
  EXPECT_NE(asRead.err.find(table.string() + ":2: Lon \"188,25\": "), std::string::npos) << asRead.err;

  // With --wrap-longitudes, 188.25 - 360 = -171.75 and 360 - 360 = 0. 175 is left alone, and no
  // problem remains.
  Result wrapped = run({"-q", "--wrap-longitudes", "-o", "-", table.string()});
  EXPECT_EQ(wrapped.status, 0);
  EXPECT_EQ(wrapped.err, "");
  kml::Options options;
  options.wrapLongitudes = kml::WrapLongitudes::On;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(wrapped.out, coreDocument(table, options, roles));
  EXPECT_NE(wrapped.out.find("<coordinates>-171.75000000,-17.5,0</coordinates>"), std::string::npos);
  EXPECT_NE(wrapped.out.find("<coordinates>175,-17.6,0</coordinates>"), std::string::npos);
  EXPECT_NE(wrapped.out.find("<coordinates>0.00000000,-17.7,0</coordinates>"), std::string::npos);

  // --strict accepts the table once wrapping brings every longitude into range.
  Result strict = run({"-q", "--strict", "--wrap-longitudes", "-o", "-", table.string()});
  EXPECT_EQ(strict.status, 0);
#if PINTARA_HAS_PROJ
  // Wrapping applies to degrees, so combining it with a projected --crs is a usage error.
  Result projected = run({"--wrap-longitudes", "--crs", "EPSG:6707", table.string()});
  EXPECT_EQ(projected.status, 2);
  EXPECT_EQ(projected.err,
            "pintara-kml: --wrap-longitudes is for longitudes in degrees, and --crs EPSG:6707 is a projected system: "
            "leave one out\n");
#endif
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

  // The bare number form of --crs, the --north/--east names and the --lat/--lon names must all
  // give the same document.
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

// The reference system is checked before the table is read, so an unknown one is the error even
// for a missing file. Each message is compared whole.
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
       "e; the headers are 'Nord', 'Quota', taken from line 1 as the header\n"},
      {{"--crs", "EPSG:6707", "--east", "Est", file("n.txt", "Lat\tEst\r\n").string()},
       "pintara-kml: --north (or --lat) not given and no column is headed nord, north, y, n; the headers are "
       "'Lat', 'Est', taken from line 1 as the header\n"},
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
    // Every case exits 2, and the message is the whole of standard error.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.says);
  }
  // No refused run leaves t.kml behind.
  EXPECT_FALSE(fs::exists(dir_ / "t.kml"));
}

TEST_F(CliTest, HelpAndVersion) {
  // Help goes to standard output with status 0 and must mention each of the newer options and the
  // .kmz output.
  Result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Example"), std::string::npos);
  for (const char* flag : {"--balloon", "--folders HEADER", "--color-by HEADER", "--extended-colors",
                           "--altitude-mode MODE", "--extrude", "--regions", ".kmz"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
  Result version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version line starts with the program's name and a space.
  EXPECT_EQ(version.out.rfind("pintara-kml ", 0), 0u);
}

// The lines a run wrote on standard error, in order.
std::vector<std::string> linesOf(const std::string& text) {
  // getline drops each newline and keeps a last line that has none.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The defaults match the Lat and Lon headers that most test tables use.
kml::RoleSelection latLon(const char* latitude = "Lat", const char* longitude = "Lon") {
  kml::RoleSelection roles;
  roles.latitude = latitude;
  roles.longitude = longitude;
  return roles;
}

// Default Options but with a decimal point, for the comma-separated and spreadsheet tables whose
// numbers use points.
kml::Options withPoint() {
  kml::Options options;
  options.numberFormat = kml::NumberFormat::Point;
  return options;
}

// A comma file as spreadsheets export it, after a line of title.
const char* kTitledCsv =
    "Estrazione del 2024-05-06\r\n"
    "Nome,Lat,Lon,Quota,Nota\r\n"
    "\"Pozzo, vecchio\",45.1,9.1,120.5,\"riga\r\ndue\"\r\n"
    "Casa,45.2,9.2,121,\"dice \"\"ciao\"\"\"\r\n";

// The report names each row by its line in the file, whatever the mode:
// title line, header, quoted line breaks and blank lines counted.
TEST_F(CliTest, ProblemsAreReportedAtTheirLinesInEveryMode) {
  fs::path csv = file("linee.csv",
                      "Rilievo\nPunto,Lat,Lon,Tipo\n1,45.1,9.1,\"a\nb\"\n2,x,9.2,b\n\n3,45.3,999,a\n4,45.4,9.4,b\n");
  const std::string kmz = (dir_ / "linee.kmz").string();
  const std::vector<std::vector<std::string>> modes = {
      {"-o", "-"},
      {"--joined", "--cut", "-o", "-"},
      {"--folders", "Tipo", "-o", "-"},
      {"--joined", "--folders", "Tipo", "-o", "-"},
      {"--regions", "-o", kmz},
      {"--strict", "-o", "-"},
  };
  // Plain points, cut paths, folders, folders with paths, regions in a KMZ, and --strict must all
  // report the same two lines and the skipped title.
  for (std::vector<std::string> args : modes) {
    SCOPED_TRACE(args[0]);
    // --decimal-point goes in front, so args[0] in the trace still names the mode.
    args.insert(args.begin(), "--decimal-point");
    args.push_back(csv.string());
    Result r = run(args);
    EXPECT_NE(r.err.find(csv.string() + ":5: (2) Lat \"x\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(csv.string() + ":7: (3) Lon \"999\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 line before the header skipped"), std::string::npos) << r.err;
  }
}

// A quote nothing closes ends with its line, and standard error says where.
TEST_F(CliTest, AQuoteNeverClosedIsSaidAndTheRowsAfterItWritten) {
  fs::path row = file("aperta.csv", "Punto,Lat,Lon,Nome\n0,45,9,\"aperta\n1,45.1,9.1,a\n2,45.2,9.2,b\n");
  fs::path header = file("titolo.csv", "Punto,Lat,Lon,\"Nome\n0,45,9,a\n1,45.1,9.1,b\n");
  const std::pair<fs::path, std::string> cases[] = {{row, "2"}, {header, "1"}};
  for (const auto& [table, line] : cases) {
    SCOPED_TRACE(table.string());
    // The run is tried without folders and with folders by Punto, and the message and the count
    // must not change.
    for (const char* folders : {"", "Punto"}) {
      std::vector<std::string> args = {"--decimal-point", "-o", "-", table.string()};
      if (*folders) args.insert(args.begin(), {"--folders", folders});
      Result r = run(args);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "pintara-kml: " + table.string() + ": quote not closed on line " + line +
                           ": its field ends with the line\n");
      const std::size_t placemarks = table == row ? 3 : 2;
      std::size_t count = 0;
      // The loop counts every <Point> in the output, one per placemark written.
      for (std::size_t at = r.out.find("<Point>"); at != std::string::npos; at = r.out.find("<Point>", at + 1)) ++count;
      EXPECT_EQ(count, placemarks);
    }
  }
}

// A header line without coordinates: the message says which line it was and
// which line below names them.
TEST_F(CliTest, AHeaderWithoutCoordinatesNamesItsLineAndABetterOne) {
  fs::path titled = file("titolo.csv", "Dati del rilievo, marzo\nunit\u00e0: gradi\nNome,Lat,Lon\nP1,45.1,9.2\n");
  Result r = run({"-o", "-", titled.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "pintara-kml: --lat not given and no column is headed lat, latitude, latitudine, nord, north, y, n; the "
            "headers are 'Dati del rilievo', 'marzo', taken from line 1 as the header; line 3 names a latitude or "
            "longitude: --header-line 3 takes it as the header\n");
  Result named = run({"--header-line", "3", "--decimal-point", "-o", "-", titled.string()});
  EXPECT_EQ(named.status, 0) << named.err;
  // The letter name of its own column is passed over, and the role stays
  // with the column the finder found.
  fs::path letters = file("lettere.txt", "Lat\tB\tC\tD\tE\tE\n45,1\t\t\t\t99\t9,2\n");
  Result found = run({"-o", "-", letters.string()});
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_NE(found.out.find("<coordinates>9.2,45.1,0</coordinates>"), std::string::npos);
}

TEST_F(CliTest, CommaFilesAndLinesBeforeTheHeader) {
  fs::path csv = file("punti.csv", kTitledCsv);
  Result r = run({"--no-desc", "--decimal-point", "-o", "-", csv.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, coreDocument(csv, withPoint(), latLon()));
  // Without -q, the skipped title is the one note on standard error.
  EXPECT_EQ(r.err, "pintara-kml: " + csv.string() + ": 1 line before the header skipped\n");

  Result quiet = run({"-q", "--no-desc", "--decimal-point", "-o", "-", csv.string()});
  EXPECT_EQ(quiet.out, r.out);
  EXPECT_EQ(quiet.err, "");

  // The header line named: the guess's own, or another.
  Result named = run({"--header-line", "2", "--no-desc", "--decimal-point", "-o", "-", csv.string()});
  EXPECT_EQ(named.out, r.out);
  EXPECT_EQ(named.err, r.err);
  Result title = run({"--header-line", "1", "-o", "-", csv.string()});
  EXPECT_EQ(title.status, 2);
  EXPECT_NE(title.err.find("the headers are 'Estrazione', 'del', '2024-05-06'"), std::string::npos) << title.err;
  Result past = run({"--header-line", "99", csv.string()});
  EXPECT_EQ(past.status, 1);
  // A header line past the end of the file fails with status 1 and a bare index message.
  EXPECT_EQ(past.err, "List index out of bounds (0)\n");

  // Semicolons, comma decimals and two title lines: default Options fit it, and the note counts 2
  // skipped lines.
  fs::path two = file("due.txt", "Comune di Roma\nEstrazione\nNome;Lat;Lon\nP1;45,1;9,2\n");
  Result r2 = run({"--no-desc", "-o", (dir_ / "due.kml").string(), two.string()});
  ASSERT_EQ(r2.status, 0) << r2.err;
  EXPECT_EQ(r2.err, "pintara-kml: " + two.string() + ": 2 lines before the header skipped\n");
  EXPECT_EQ(slurp(dir_ / "due.kml"), coreDocument(two, {}, latLon()));
}

#ifdef PINTARA_WITH_GDAL
using import_test::XlsxBook;

// A book whose first sheet holds notes and whose second the survey.
void writeBook(const fs::path& path) {
  // The first sheet holds notes only. The second holds the survey, and its second point has no
  // height.
  XlsxBook book;
  book.addSheet("Appunti", XlsxBook::row(1, {book.text("Nota")}) + XlsxBook::row(2, {book.text("da rifare")}));
  book.addSheet("Rilievo",
                XlsxBook::row(1, {book.text("Nome"), book.text("Lat"), book.text("Lon"), book.text("Quota")}) +
                    XlsxBook::row(2, {book.text("P1"), XlsxBook::number("45.1"), XlsxBook::number("9.1"),
                                      XlsxBook::number("120.5")}) +
                    XlsxBook::row(3, {book.text("P2"), XlsxBook::number("45.2"), XlsxBook::number("9.2")}));
  book.write(path.string());
}

const char* kTwoTracks =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"prova\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<wpt lat=\"45.1\" lon=\"9.1\"><ele>120.5</ele><name>Base</name></wpt>\n"
    "<trk><name>Mattina</name><trkseg><trkpt lat=\"45.0\" lon=\"9.0\"><ele>100</ele></trkpt>"
    "<trkpt lat=\"45.001\" lon=\"9.001\"><ele>101.5</ele></trkpt></trkseg></trk>\n"
    "<trk><name>Sera</name><trkseg><trkpt lat=\"46\" lon=\"10\"/><trkpt lat=\"46.1\" lon=\"10.1\"/></trkseg></trk>\n"
    "</gpx>\n";

TEST_F(CliTest, SheetsAndGpsFilesAsTheWindowReadsThem) {
  fs::path book = file("libro.xlsx", "");
  writeBook(book);
  // The expected document is computed with sheet_ naming Rilievo. sheet_ is cleared again before
  // the GPX part.
  sheet_ = import::SheetChoice::named("Rilievo");
  const std::string survey = coreDocument(book, withPoint(), latLon());
  // The sheet can be chosen by name or by its 1-based number.
  for (const char* sheet : {"Rilievo", "2"}) {
    SCOPED_TRACE(sheet);
    Result r = run({"--sheet", sheet, "--no-desc", "--decimal-point", "-o", "-", book.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, survey);
    EXPECT_EQ(r.err, "");
  }
  // The first sheet by default, whose headers name no coordinates.
  Result first = run({"-o", "-", book.string()});
  EXPECT_EQ(first.status, 2);
  EXPECT_NE(first.err.find("the headers are 'Nota'"), std::string::npos) << first.err;
  // "3" matches neither a sheet's name nor a position among two sheets, so this is the file's
  // failure with status 1.
  Result third = run({"--sheet", "3", book.string()});
  EXPECT_EQ(third.status, 1);
  EXPECT_EQ(third.err, "Cannot read file \"" + book.string() +
                           "\". It has no sheet named \"3\" and no sheet 3; its sheets are \"Appunti\", \"Rilievo\"\n");

  fs::path gpx = file("giro.gpx", kTwoTracks);
  sheet_ = {};
  kml::Options paths = withPoint();
  paths.mode = kml::Mode::JoinedPoints;
  paths.cutting = kml::Cutting::On;
  paths.altitudeSource = kml::AltitudeSource::Column;
  kml::RoleSelection roles = latLon();
  roles.altitude = "Quota";
  // The two tracks with --cut become separate paths. --alt Quota finds the elevations under a
  // column headed Quota, and the document's name comes from the file, giro.
  Result tracks = run({"--joined", "--cut", "--no-desc", "--decimal-point", "--alt", "Quota", gpx.string()});
  ASSERT_EQ(tracks.status, 0) << tracks.err;
  EXPECT_EQ(slurp(dir_ / "giro.kml"), coreDocument(gpx, paths, roles));
  EXPECT_EQ(slurp(dir_ / "giro.kml").find("<name>giro</name>") != std::string::npos, true);

  // Options for another kind of file are that file's failure.
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  fs::path text = file("punti.txt", kSurvey);
  // --sheet on a GPX or text file, and --header-line on a spreadsheet, each fail as that file's
  // error with status 1, not as usage errors.
  const Case cases[] = {
      {{"--sheet", "1", gpx.string()}, "Cannot read file \"" + gpx.string() +
                                           "\". It is a GPS or GIS file, which has no sheets to choose from.\n"},
      {{"--sheet", "1", text.string()}, "Cannot read file \"" + text.string() +
                                            "\". It is a text table, which has no sheets to choose from.\n"},
      {{"--header-line", "2", book.string()},
       "Cannot read file \"" + book.string() +
           "\". It is a spreadsheet, whose headers are the first row of the sheet that holds anything: "
           "--header-line is for text tables.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Result r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.says);
  }
}

// Files that cannot be read end in one line naming the file and what is
// wrong, with exit status 1 and no output.
TEST_F(CliTest, BadFilesEndInAClearMessage) {
  fs::path truncated = file("troncato.xlsx", "");
  writeBook(truncated);
  const std::string whole = slurp(truncated);
  // The first half of a valid book is kept, so the archive is cut short.
  putBytes(truncated.string(), whole.substr(0, whole.size() / 2));
  fs::path wide = file("largo.xlsx", "");
  {
    XlsxBook book;
    std::vector<std::string> headers;
    // 20000 header cells, past the 16384 columns the message gives as the limit.
    for (int c = 0; c < 20000; ++c) headers.push_back(XlsxBook::inlineText("C" + std::to_string(c + 1)));
    book.addSheet("Rilievo", XlsxBook::row(1, headers));
    book.write(wide.string());
  }
  fs::path shapefile = dir_ / "punti.shp";
  import_test::writeShapefile(shapefile.string(), 4326, {{9, 45}});
  // The shapefile loses its .dbf, so its attributes are missing.
  fs::remove(dir_ / "punti.dbf");
  struct Case {
    fs::path file;
    std::string reason;  // after Cannot read file "<path>".
  };
  const Case cases[] = {
      {file("testo.xlsx", kSurvey), "It is not an .xlsx spreadsheet, or it is damaged"},
      {truncated, "It is not an .xlsx spreadsheet, or it is damaged"},
      {file("protetto.xlsx", import_test::compoundFile({"EncryptionInfo", "EncryptedPackage"})),
       "It is protected by a password: save it without one in the spreadsheet program, then open it"},
      {file("vuoto.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" "
                         "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg/></trk></gpx>\n"),
       "It holds no points"},
      {shapefile, "Its attribute table \"punti.dbf\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Result r = run({c.file.string()});
    EXPECT_EQ(r.status, 1);
    const std::string expected = "Cannot read file \"" + c.file.string() + "\". " + c.reason;
    EXPECT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
    // Each failure is a single line on standard error.
    EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
    // No .kml may appear beside a file that could not be read.
    EXPECT_FALSE(fs::exists(fs::path(c.file).replace_extension(".kml")));
  }
  Result tooWide = run({wide.string()});
  EXPECT_EQ(tooWide.status, 1);
  EXPECT_EQ(tooWide.err, "Cannot read sheet \"Rilievo\" of file \"" + wide.string() +
                             "\". Too many columns (20000): a table holds at most 16384.\n");

  // A KML file converted beside itself would be lost.
  fs::path placemarks = file("segnaposti.kml", "");
  // The .kml written first becomes the input, so its default output would overwrite it.
  ASSERT_EQ(run({"-q", "-o", placemarks.string(), file("p.txt", kSurvey).string()}).status, 0);
  const std::string before = slurp(placemarks);
  Result itself = run({placemarks.string()});
  EXPECT_EQ(itself.status, 1);
  EXPECT_EQ(itself.err, "Cannot write \"" + placemarks.string() +
                            "\" over the table it is made from: name another file with -o or --output-dir.\n");
  // The refused run leaves the file's contents as they were.
  EXPECT_EQ(slurp(placemarks), before);
}
#else
TEST_F(CliTest, WithoutGdalSpreadsheetsAreRefused) {
  // Without GDAL, the .xlsx name alone decides: a file holding just "PK" is refused as a
  // spreadsheet.
  fs::path book = file("libro.xlsx", "PK");
  Result r = run({book.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot read file \"" + book.string() +
                       "\". This build of Pintara cannot read spreadsheets or GPS files: it was built without "
                       "GDAL.\n");
}
#endif

// Several tables: each its own conversion and its own line, a failure
// the file's own, exit status 1 when any failed.
TEST_F(CliTest, ManyFilesAtOnceEachOnItsOwnLine) {
  // Two good tables, a missing one, and one without the Quota column that --alt needs. With GDAL,
  // also a book whose first sheet has no coordinates.
  std::vector<fs::path> good{file("a.txt", kSurvey), file("b.csv", kTitledCsv)};
#ifdef PINTARA_WITH_GDAL
  good.push_back(file("c.xlsx", ""));
  writeBook(good.back());
#endif
  fs::path missing = dir_ / "manca.txt";
  fs::path noHeight = file("d.txt", "Lat\tLon\r\n45\t9\r\n");
  fs::path out = dir_ / "kml";
  fs::create_directory(out);

  std::vector<std::string> args{"--no-desc", "--no-color-column", "--alt", "Quota", "--output-dir", out.string()};
  std::vector<std::string> tables;
  for (const fs::path& p : good) tables.push_back(p.string());
  // The missing file goes second, so a failure among the tables must not stop the ones after it.
  tables.insert(tables.begin() + 1, missing.string());
  tables.push_back(noHeight.string());
  args.insert(args.end(), tables.begin(), tables.end());
  Result r = run(args);
  // The run exits 1 because at least one table failed, while the good tables are still written.
  EXPECT_EQ(r.status, 1);  // a missing column too, not a usage error
  std::vector<std::string> lines = linesOf(r.err);
  // Both lists are sorted before comparing, so the order of the lines is not part of the test.
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected{
      "pintara-kml: " + good[0].string() + ": written " + (out / "a.kml").string(),
      "pintara-kml: " + good[1].string() + ": written " + (out / "b.kml").string() +
          "; 1 line before the header skipped",
      "pintara-kml: " + missing.string() + ": " +
          text::errorBoxText("Cannot open file \"" + missing.string() + "\". " +
                             test_support::reasonOf(test_support::Failure::NoSuchFile)),
      "pintara-kml: " + noHeight.string() + ": --alt: no column is headed 'Quota'; the headers are 'Lat', 'Lon'",
  };
#ifdef PINTARA_WITH_GDAL
  // The book's first sheet has no coordinates: every sheet is named with its headers.
  expected.push_back("pintara-kml: " + good[2].string() +
                     ": --lat not given and no column is headed lat, latitude, latitudine, nord, north, y, n; "
                     "the headers are 'Nota' (of its first sheet); the book's sheets are \"Appunti\" ('Nota'), "
                     "\"Rilievo\" ('Nome', 'Lat', 'Lon', 'Quota'): choose one with --sheet");
#endif
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  kml::Options heights;
  heights.altitudeSource = kml::AltitudeSource::Column;
  kml::RoleSelection roles = latLon();
  roles.altitude = "Quota";
  EXPECT_EQ(slurp(out / "a.kml"), coreDocument(good[0], heights, roles));
  EXPECT_EQ(slurp(out / "b.kml"), coreDocument(good[1], heights, roles));
  // Failed tables leave no output in the folder.
  EXPECT_FALSE(fs::exists(out / "d.kml"));
  EXPECT_FALSE(fs::exists(out / "manca.kml"));

  // All good, beside their tables, quietly.
  std::vector<std::string> quiet{"-q", "--no-desc", "--no-color-column"};
  // Six tables, each written beside itself with -q: status 0 and nothing on standard error.
  for (int k = 0; k < 6; ++k) quiet.push_back(file("t" + std::to_string(k) + ".txt", kSurvey).string());
  Result all = run(quiet);
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.err, "");
  for (int k = 0; k < 6; ++k) {
    fs::path table = dir_ / ("t" + std::to_string(k) + ".txt");
    EXPECT_EQ(slurp(dir_ / ("t" + std::to_string(k) + ".kml")), coreDocument(table, {}, latLon()));
  }
}

}  // namespace
