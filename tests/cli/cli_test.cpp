#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_file.h"
#include "kml/run.h"
#include "support/file_bytes.h"
#include "table/table_file.h"
#ifdef PINTARA_WITH_GDAL
#include "book_writer.h"
#endif

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const fs::path& path) { return fileBytes(path.string()); }

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pintara-cli-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Result run(std::vector<std::string> args) {
    fs::path out = dir_ / "stdout";
    fs::path err = dir_ / "stderr";
    pid_t child = fork();
    if (child == 0) {
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      std::vector<char*> argv;
      std::string program = PINTARA_KML_CLI;
      argv.push_back(program.data());
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  }

  fs::path file(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    putBytes(p.string(), bytes);
    return p;
  }

  // The document the window would write for this file and these choices.
  std::string coreDocument(const fs::path& table, kml::Options options, kml::RoleSelection selection,
                           const char* layer = nullptr) {
    table::OpenedTable opened = import::fileKindOf(table.string()) == import::FileKind::Other
                                    ? table::readTableFile(table.string())
                                    : import::openFile(table.string(), sheet_);
    options.layerName = layer ? layer : opened.layerName;
    return kml::buildDocument(opened.table, options, selection);
  }

  import::SheetChoice sheet_;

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path out = dir_ / "out.kml";
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-q", "-o", out.string(), table.string()});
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
  ASSERT_EQ(run({"-q", table.string()}).status, 0);
  EXPECT_EQ(slurp(dir_ / "Via Roma.kml"), coreDocument(table, {}, roles));

  ASSERT_EQ(run({"-q", "--layer", "Cantiere", table.string()}).status, 0);
  EXPECT_EQ(slurp(dir_ / "Via Roma.kml"), coreDocument(table, {}, roles, "Cantiere"));

  fs::path bare = file("LEGGIMI", kSurvey);
  ASSERT_EQ(run({"-q", bare.string()}).status, 0);
  EXPECT_TRUE(fs::exists(dir_ / "LEGGIMI.kml"));
}

TEST_F(CliTest, StandardOutputGetsTheDocument) {
  fs::path table = file("punti.txt", kSurvey);
  Result r = run({"-o", "-", table.string()});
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
  Result r = run({"-o", "-", table.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  kml::RoleSelection roles;
  roles.latitude = "LATITUDINE";
  roles.longitude = "Lng";
  EXPECT_EQ(r.out, coreDocument(table, {}, roles));
}

TEST_F(CliTest, ConversionFailuresExitOneAndLeaveTheOutputAlone) {
  fs::path table = file("t.txt", "N\tLat\tLon\r\n1\t45\t9\r\nP7\t46\t10\r\n");
  fs::path out = file("old.kml", "previous");
  Result r = run({"--joined", "--cut", "-o", out.string(), table.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "'P7' is not a valid integer value.\n");
  EXPECT_EQ(slurp(out), "previous");

  Result toStdout = run({"--joined", "--cut", "-o", "-", table.string()});
  EXPECT_EQ(toStdout.status, 1);
  EXPECT_EQ(toStdout.out, "");

  fs::path missing = dir_ / "missing.txt";
  Result m = run({missing.string()});
  EXPECT_EQ(m.status, 1);
  EXPECT_EQ(m.err.rfind("Cannot open file \"" + missing.string() + "\". ", 0), 0u) << m.err;
  EXPECT_FALSE(fs::exists(dir_ / "missing.kml"));

  Result noFolder = run({"-o", (dir_ / "nowhere" / "x.kml").string(), table.string()});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err.rfind("Cannot create file \"", 0), 0u) << noFolder.err;
}

TEST_F(CliTest, UsageErrorsExitTwoWithOneLine) {
  fs::path table = file("t.txt", "Nome\tLat\tLon\r\na\t45\t9\r\n");
  fs::path noCoordinates = file("n.txt", "Nome\tA\tB\r\na\t45\t9\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--bogus", table.string()}, "unknown option '--bogus'"},
      {{}, "no TABLE given"},
      {{table.string(), table.string()}, "would both be written to"},
      {{"-o", "x.kml", table.string(), noCoordinates.string()}, "-o names the output of one TABLE only, got 2"},
      {{"-o", "x.kml", "--output-dir", dir_.string(), table.string()}, "-o and --output-dir cannot go together"},
      {{"--output-dir", dir_.string(), table.string(), (dir_ / "altro" / "t.csv").string()},
       "would both be written to '" + (dir_ / "t.kml").string() + "'"},
      {{"--header-line", "0", table.string()}, "--header-line needs a line number from 1, got '0'"},
      {{"--header-line=seconda", table.string()}, "--header-line needs a line number from 1, got 'seconda'"},
      {{"--sheet", "", table.string()}, "--sheet needs a sheet's name or number"},
      {{"--sheet"}, "option --sheet needs a value"},
      {{"--color", "Rosso", table.string()}, "verde, rosso, blu, giallo, arancione or viola"},
      {{"--cut", table.string()}, "--cut needs --joined"},
      {{"--alt", "Quota", table.string()}, "--alt: no column is headed 'Quota'"},
      {{"--lat", "lat", table.string()}, "--lat: no column is headed 'lat'"},
      {{noCoordinates.string()}, "--lat not given and no column is headed lat, latitude, latitudine, y, nord"},
      {{"--lat", "A", noCoordinates.string()}, "--lon not given"},
      {{"-o"}, "option -o needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  EXPECT_FALSE(fs::exists(dir_ / "t.kml"));
}

TEST_F(CliTest, HelpAndVersion) {
  Result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Example"), std::string::npos);
  Result version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("pintara-kml ", 0), 0u);
}

// The lines a run wrote on standard error, in order.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

kml::RoleSelection latLon(const char* latitude = "Lat", const char* longitude = "Lon") {
  kml::RoleSelection roles;
  roles.latitude = latitude;
  roles.longitude = longitude;
  return roles;
}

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

TEST_F(CliTest, CommaFilesAndLinesBeforeTheHeader) {
  fs::path csv = file("punti.csv", kTitledCsv);
  Result r = run({"--decimal-point", "-o", "-", csv.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, coreDocument(csv, withPoint(), latLon()));
  EXPECT_EQ(r.err, "pintara-kml: " + csv.string() + ": 1 line before the header skipped\n");

  Result quiet = run({"-q", "--decimal-point", "-o", "-", csv.string()});
  EXPECT_EQ(quiet.out, r.out);
  EXPECT_EQ(quiet.err, "");

  // The header line named: the guess's own, or another.
  Result named = run({"--header-line", "2", "--decimal-point", "-o", "-", csv.string()});
  EXPECT_EQ(named.out, r.out);
  EXPECT_EQ(named.err, r.err);
  Result title = run({"--header-line", "1", "-o", "-", csv.string()});
  EXPECT_EQ(title.status, 2);
  EXPECT_NE(title.err.find("the headers are 'Estrazione', 'del', '2024-05-06'"), std::string::npos) << title.err;
  Result past = run({"--header-line", "99", csv.string()});
  EXPECT_EQ(past.status, 1);
  EXPECT_EQ(past.err, "List index out of bounds (0)\n");

  fs::path two = file("due.txt", "Comune di Roma\nEstrazione\nNome;Lat;Lon\nP1;45,1;9,2\n");
  Result r2 = run({"-o", (dir_ / "due.kml").string(), two.string()});
  ASSERT_EQ(r2.status, 0) << r2.err;
  EXPECT_EQ(r2.err, "pintara-kml: " + two.string() + ": 2 lines before the header skipped\n");
  EXPECT_EQ(slurp(dir_ / "due.kml"), coreDocument(two, {}, latLon()));
}

#ifdef PINTARA_WITH_GDAL
using import_test::XlsxBook;

// A book whose first sheet holds notes and whose second the survey.
void writeBook(const fs::path& path) {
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
  sheet_ = import::SheetChoice::named("Rilievo");
  const std::string survey = coreDocument(book, withPoint(), latLon());
  for (const char* sheet : {"Rilievo", "2"}) {
    SCOPED_TRACE(sheet);
    Result r = run({"--sheet", sheet, "--decimal-point", "-o", "-", book.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, survey);
    EXPECT_EQ(r.err, "");
  }
  // The first sheet by default, whose headers name no coordinates.
  Result first = run({"-o", "-", book.string()});
  EXPECT_EQ(first.status, 2);
  EXPECT_NE(first.err.find("the headers are 'Nota'"), std::string::npos) << first.err;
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
  Result tracks = run({"--joined", "--cut", "--decimal-point", "--alt", "Quota", gpx.string()});
  ASSERT_EQ(tracks.status, 0) << tracks.err;
  EXPECT_EQ(slurp(dir_ / "giro.kml"), coreDocument(gpx, paths, roles));
  EXPECT_EQ(slurp(dir_ / "giro.kml").find("<name>giro</name>") != std::string::npos, true);

  // Options for another kind of file are that file's failure.
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  fs::path text = file("punti.txt", kSurvey);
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
  putBytes(truncated.string(), whole.substr(0, whole.size() / 2));
  fs::path wide = file("largo.xlsx", "");
  {
    XlsxBook book;
    std::vector<std::string> headers;
    for (int c = 0; c < 20000; ++c) headers.push_back(XlsxBook::inlineText("C" + std::to_string(c + 1)));
    book.addSheet("Rilievo", XlsxBook::row(1, headers));
    book.write(wide.string());
  }
  fs::path shapefile = dir_ / "punti.shp";
  import_test::writeShapefile(shapefile.string(), 4326, {{9, 45}});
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
    EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(fs::exists(fs::path(c.file).replace_extension(".kml")));
  }
  Result tooWide = run({wide.string()});
  EXPECT_EQ(tooWide.status, 1);
  EXPECT_EQ(tooWide.err, "Cannot read sheet \"Rilievo\" of file \"" + wide.string() +
                             "\". Too many columns (20000): a table holds at most 16384.\n");

  // A KML file converted beside itself would be lost.
  fs::path placemarks = file("segnaposti.kml", "");
  ASSERT_EQ(run({"-q", "-o", placemarks.string(), file("p.txt", kSurvey).string()}).status, 0);
  const std::string before = slurp(placemarks);
  Result itself = run({placemarks.string()});
  EXPECT_EQ(itself.status, 1);
  EXPECT_EQ(itself.err, "Cannot write \"" + placemarks.string() +
                            "\" over the table it is made from: name another file with -o or --output-dir.\n");
  EXPECT_EQ(slurp(placemarks), before);
}
#else
TEST_F(CliTest, WithoutGdalSpreadsheetsAreRefused) {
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
  std::vector<fs::path> good{file("a.txt", kSurvey), file("b.csv", kTitledCsv)};
#ifdef PINTARA_WITH_GDAL
  good.push_back(file("c.xlsx", ""));
  writeBook(good.back());
#endif
  fs::path missing = dir_ / "manca.txt";
  fs::path noHeight = file("d.txt", "Lat\tLon\r\n45\t9\r\n");
  fs::path out = dir_ / "kml";
  fs::create_directory(out);

  std::vector<std::string> args{"--alt", "Quota", "--output-dir", out.string()};
  std::vector<std::string> tables;
  for (const fs::path& p : good) tables.push_back(p.string());
  tables.insert(tables.begin() + 1, missing.string());
  tables.push_back(noHeight.string());
  args.insert(args.end(), tables.begin(), tables.end());
  Result r = run(args);
  EXPECT_EQ(r.status, 1);  // a missing column too, not a usage error
  std::vector<std::string> lines = linesOf(r.err);
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected{
      "pintara-kml: " + good[0].string() + ": written " + (out / "a.kml").string(),
      "pintara-kml: " + good[1].string() + ": written " + (out / "b.kml").string() +
          "; 1 line before the header skipped",
      "pintara-kml: " + missing.string() + ": Cannot open file \"" + missing.string() +
          "\". No such file or directory.",
      "pintara-kml: " + noHeight.string() + ": --alt: no column is headed 'Quota'; the headers are 'Lat', 'Lon'",
  };
#ifdef PINTARA_WITH_GDAL
  // The book's first sheet has no coordinates.
  expected.push_back("pintara-kml: " + good[2].string() +
                     ": --lat not given and no column is headed lat, latitude, latitudine, y, nord, north, n; "
                     "the headers are 'Nota'");
#endif
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  kml::Options heights;
  heights.altitudeSource = kml::AltitudeSource::Column;
  kml::RoleSelection roles = latLon();
  roles.altitude = "Quota";
  EXPECT_EQ(slurp(out / "a.kml"), coreDocument(good[0], heights, roles));
  EXPECT_EQ(slurp(out / "b.kml"), coreDocument(good[1], heights, roles));
  EXPECT_FALSE(fs::exists(out / "d.kml"));
  EXPECT_FALSE(fs::exists(out / "manca.kml"));

  // All good, beside their tables, quietly.
  std::vector<std::string> quiet{"-q"};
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
