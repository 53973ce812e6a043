// What pintara-kml does without being told: the number format its tables'
// coordinates are written in, and the description and colour columns their
// headers name; and the options that say otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_test_support.h"
#include "kml/kml_test_support.h"
#ifdef PINTARA_WITH_GDAL
#include "book_writer.h"
#endif

namespace {

using cli_test::CliTest;
using cli_test::Result;
using cli_test::slurp;
namespace fs = std::filesystem;
using kml::NumberFormat;

// Builds the column choice the window would make. Latitude and longitude are always set; the
// description is set only when a header is passed, so a null leaves the selection's own default in
// place.
kml::RoleSelection roles(const char* latitude, const char* longitude, const char* description = nullptr) {
  kml::RoleSelection selection;
  selection.latitude = latitude;
  selection.longitude = longitude;
  if (description != nullptr) selection.description = description;
  return selection;
}

// Options for a document in one number format and reference system, with every other option left
// at its default. The system string is passed through unchanged, so the cases without --crs can
// leave it out.
kml::Options inFormat(NumberFormat format, const char* system = "") {
  kml::Options options;
  options.numberFormat = format;
  options.referenceSystem = system;
  return options;
}

// The opposite format, used to ask whether a table's document would change if written the other
// way. Point maps to Comma, and any other format maps to Point.
NumberFormat other(NumberFormat format) {
  return format == NumberFormat::Point ? NumberFormat::Comma : NumberFormat::Point;
}

#ifdef PINTARA_WITH_GDAL
// A one-sheet book of these rows, numbers as numbers.
fs::path writeSheet(const fs::path& path, const std::vector<std::string>& headers,
                    const std::vector<std::vector<std::string>>& numbers) {
  // Header cells go in through book.text, and every data cell is written as a numeric cell, so the
  // sheet holds no number text whose separator could be read either way.
  import_test::XlsxBook book;
  std::vector<std::string> head;
  for (const std::string& header : headers) head.push_back(book.text(header));
  std::string rows = import_test::XlsxBook::row(1, head);
  // Row 1 is the header, so data row r lands on sheet row r + 2. With two rows of numbers, the
  // sheet rows are 2 and 3.
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    std::vector<std::string> cells;
    for (const std::string& number : numbers[r]) cells.push_back(import_test::XlsxBook::number(number));
    rows += import_test::XlsxBook::row(static_cast<int>(r) + 2, cells);
  }
  book.addSheet("Rilievo", rows);
  // The path is returned so that a call can sit directly in a Case initializer.
  book.write(path.string());
  return path;
}
#endif

// Each table's coordinate cells choose the number format, unless an option
// forces one: where the choice matters (metres, a comma among points), the
// document is the window's in the chosen format and not in the other; where
// it does not (degrees with points), the bytes are those of the comma
// format, as they always were.
TEST_F(CliTest, TheNumberFormatFollowsTheCoordinateCells) {
  // formatMatters records whether building the same table in the other number format gives
  // different bytes. The loop checks this against the real difference, so a case marked false
  // proves the two formats agree for that table.
  struct Case {
    const char* name;
    fs::path table;
    std::vector<std::string> args;
    kml::Options expected;  // the window's choices for the same document
    kml::RoleSelection selection;
    bool formatMatters;
  };
  // Four TAB tables with decimal commas, decimal points, points with one comma, and whole numbers.
  // One comma among points is enough to make Comma the expected choice. Whole numbers have no
  // separator, so Comma is expected but makes no difference.
  const fs::path commas = file("virgole.txt", "Lat\tLon\r\n45,1\t9,2\r\n45,3\t9,4\r\n");
  const fs::path points = file("punti.txt", "Lat\tLon\r\n45.1\t9.2\r\n45.3\t9.4\r\n");
  const fs::path mixed = file("misti.txt", "Lat\tLon\r\n45.1\t9.2\r\n45.3\t9,4\r\n");
  const fs::path whole = file("interi.txt", "Lat\tLon\r\n45\t9\r\n46\t10\r\n");
  // The quotes make "45,3" a single field of the comma-separated file, so its comma is a decimal
  // comma. That one cell turns the expected format to Comma, even though the other cells use
  // points.
  const fs::path csv = file("punti.csv", "Lat,Lon\r\n45.1,9.2\r\n\"45,3\",9.4\r\n");
  std::vector<Case> cases = {
      {"TAB, decimal commas", commas, {}, inFormat(NumberFormat::Comma), roles("Lat", "Lon"), true},
      {"TAB, decimal points", points, {}, inFormat(NumberFormat::Point), roles("Lat", "Lon"), false},
      {"TAB, points and a comma", mixed, {}, inFormat(NumberFormat::Comma), roles("Lat", "Lon"), true},
      {"TAB, whole numbers", whole, {}, inFormat(NumberFormat::Comma), roles("Lat", "Lon"), false},
      {"comma file, a quoted comma among points", csv, {}, inFormat(NumberFormat::Comma), roles("Lat", "Lon"), true},
      {"decimal commas forced to points", commas, {"--decimal-point"}, inFormat(NumberFormat::Point),
       roles("Lat", "Lon"), true},
      {"points and a comma forced to points", mixed, {"--decimal-point"}, inFormat(NumberFormat::Point),
       roles("Lat", "Lon"), true},
      {"decimal points forced to commas", points, {"--decimal-comma"}, inFormat(NumberFormat::Comma),
       roles("Lat", "Lon"), false},
  };
#if PINTARA_HAS_PROJ
  // Metres: the comma format refuses a point, which may be Italian thousands.
  const char* kUtm = "EPSG:6707";
  // Metre coordinates with decimal points must come out in the Point format under the reference
  // system given by --crs, whether the file is TAB-separated or comma-separated.
  const fs::path metres = file("metri.txt", "Nord\tEst\r\n5040000.5\t515000.25\r\n5040010.5\t515010.25\r\n");
  const fs::path metresCsv = file("metri.csv", "Nord,Est\r\n5040000.5,515000.25\r\n");
  // The same metres written with decimal commas keep the Comma format. Forcing commas on the
  // points file below must give the Comma document too.
  const fs::path metresComma = file("metri_virgola.txt", "Nord\tEst\r\n5040000,5\t515000,25\r\n");
  cases.push_back({"TAB, metres with points", metres, {"--crs", kUtm}, inFormat(NumberFormat::Point, kUtm),
                   roles("Nord", "Est"), true});
  cases.push_back({"comma file, metres with points", metresCsv, {"--crs", kUtm}, inFormat(NumberFormat::Point, kUtm),
                   roles("Nord", "Est"), true});
  cases.push_back({"TAB, metres with commas", metresComma, {"--crs", kUtm}, inFormat(NumberFormat::Comma, kUtm),
                   roles("Nord", "Est"), true});
  cases.push_back({"metres with points forced to commas", metres, {"--crs", kUtm, "--decimal-comma"},
                   inFormat(NumberFormat::Comma, kUtm), roles("Nord", "Est"), true});
#endif
#ifdef PINTARA_WITH_GDAL
  // The cells are numeric, so the degrees come out as Point. For degrees with points the format
  // does not change the bytes, which is why formatMatters is false.
  const fs::path sheet = writeSheet(dir_ / "foglio.xlsx", {"Lat", "Lon"}, {{"45.1", "9.2"}, {"45.3", "9.4"}});
  cases.push_back({"sheet, degrees", sheet, {}, inFormat(NumberFormat::Point), roles("Lat", "Lon"), false});
#if PINTARA_HAS_PROJ
  const fs::path metresSheet = writeSheet(dir_ / "metri.xlsx", {"Nord", "Est"}, {{"5040000.5", "515000.25"}});
  cases.push_back({"sheet, metres", metresSheet, {"--crs", kUtm}, inFormat(NumberFormat::Point, kUtm),
                   roles("Nord", "Est"), true});
#endif
#endif
  // Every case writes to the same out.kml, overwriting it, and each output is read back before the
  // next run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir_ / "out.kml";
    std::vector<std::string> args = c.args;
    // The case's own options come first, followed by quiet mode, the output path and the table as
    // the last argument.
    args.insert(args.end(), {"-q", "-o", utf8Of(out), utf8Of(c.table)});
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The expected bytes come from the same file through the window's path, in the format the case
    // names.
    const std::string expected = coreDocument(c.table, c.expected, c.selection);
    EXPECT_EQ(slurp(out), expected);
    // The document is built again in the opposite format. Whether it differs from the expected one
    // must equal formatMatters.
    kml::Options otherFormat = c.expected;
    otherFormat.numberFormat = other(c.expected.numberFormat);
    EXPECT_EQ(coreDocument(c.table, otherFormat, c.selection) != expected, c.formatMatters);
  }
  // The same file, decimal points: no row reported.
#if PINTARA_HAS_PROJ
  const Result guessed = run({"-q", "--crs", kUtm, "-o", "-", utf8Of(metres)});
  // The -o - argument sends the document to standard output. With -q, an empty standard error
  // shows that no row of the metres-with-points file was reported.
  EXPECT_EQ(guessed.err, "");
#endif

  // Both format options given together is a usage error: the exit status is 2 and a one-line
  // message appears, before any table is read.
  const Result both = run({"--decimal-point", "--decimal-comma", utf8Of(points)});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "pintara-kml: --decimal-point and --decimal-comma are two number formats: give one\n");
}

// A table's description column, found by its header, names the placemarks
// in every kind of input; --no-desc leaves them nameless, as before.
TEST_F(CliTest, NamesComeFromTheColumnFoundByItsHeader) {
  // Latitude and longitude default to the headers "Lat" and "Lon". Only the lowercase comma file
  // below overrides them.
  struct Case {
    const char* name;
    fs::path table;
    const char* header;  // the column the names come from
    NumberFormat format;
    const char* latitude = "Lat";
    const char* longitude = "Lon";
  };
  // The first case holds both Punto and Nome and expects Nome. The second has only Punto and
  // expects the point numbers. The comma file expects its id column.
  std::vector<Case> cases = {
      {"TAB, Nome over Punto",
       file("nomi.txt", "Punto\tLat\tLon\tNome\r\n1\t45,1\t9,1\tPozzo\r\n2\t45,2\t9,2\tCasa\r\n"), "Nome",
       NumberFormat::Comma},
      {"TAB, the point number",
       file("numeri.txt", "Punto\tLat\tLon\r\n101\t45,1\t9,1\r\n102\t45,2\t9,2\r\n"), "Punto",
       NumberFormat::Comma},
      {"comma file, id", file("id.csv", "id,lat,lon\r\nA1,45.1,9.1\r\nA2,45.2,9.2\r\n"), "id",
       NumberFormat::Point, "lat", "lon"},
  };
#ifdef PINTARA_WITH_GDAL
  {
    // A one-row sheet whose names sit in a Descrizione column. It is written into the folder
    // directly, because file() writes text bytes only.
    import_test::XlsxBook book;
    book.addSheet("Rilievo",
                  import_test::XlsxBook::row(1, {book.text("Lat"), book.text("Lon"), book.text("Descrizione")}) +
                      import_test::XlsxBook::row(2, {import_test::XlsxBook::number("45.1"),
                                                     import_test::XlsxBook::number("9.1"), book.text("Pozzo")}));
    book.write((dir_ / "libro.xlsx").string());
    cases.push_back({"sheet, Descrizione", dir_ / "libro.xlsx", "Descrizione", NumberFormat::Point});
  }
  // GPX waypoints carry their names in a name element. The document is expected to name its
  // placemarks from the name column.
  cases.push_back({"GPX, name over Punto",
                   file("giro.gpx",
                        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"prova\" "
                        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                        "<wpt lat=\"45.1\" lon=\"9.1\"><name>Base</name></wpt>\n"
                        "<wpt lat=\"45.2\" lon=\"9.2\"><name>Rifugio</name></wpt>\n</gpx>\n"),
                   "name", NumberFormat::Point});
  // Two points written in EPSG:4326 as {x, y} pairs, that is longitude then latitude. The expected
  // name column is Nome.
  import_test::writeShapefile((dir_ / "capisaldi.shp").string(), 4326, {{9.1, 45.1}, {9.2, 45.2}});
  cases.push_back({"Shapefile, Nome", dir_ / "capisaldi.shp", "Nome", NumberFormat::Point});
  // A KML file with one placemark whose name element is expected to surface as the Name column.
  cases.push_back({"KML, Name",
                   file("segnaposti.kml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">"
                        "<Document><Placemark><name>P1</name><Point><coordinates>9.1,45.1</coordinates></Point>"
                        "</Placemark></Document></kml>\n"),
                   "Name", NumberFormat::Point});
#endif
  // Each input is converted twice, once with its names and once with --no-desc, and both documents
  // go to standard output.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result named = run({"-q", "-o", "-", utf8Of(c.table)});
    ASSERT_EQ(named.status, 0) << named.err;
    // The named document must match the window's document with its description taken from the
    // column, naming the header the case gives.
    kml::Options options = inFormat(c.format);
    options.descriptionSource = kml::DescriptionSource::Column;
    EXPECT_EQ(named.out, coreDocument(c.table, options, roles(c.latitude, c.longitude, c.header)));

    // With --no-desc, the expected document is built with no description source and no description
    // column.
    const Result nameless = run({"-q", "--no-desc", "-o", "-", utf8Of(c.table)});
    ASSERT_EQ(nameless.status, 0) << nameless.err;
    EXPECT_EQ(nameless.out, coreDocument(c.table, inFormat(c.format), roles(c.latitude, c.longitude)));
    // The two runs must differ. This shows that the names really appear in the first document and
    // are not empty.
    EXPECT_NE(nameless.out, named.out);
  }
}

// A colour column found by its header colours the points only when every
// filled cell is a colour word; --no-color-column and --color-by leave it.
TEST_F(CliTest, AColourColumnFoundIsUsedWhenItHoldsColourWords) {
  // The second row's Colore cell is empty. That does not stop the column being used, because only
  // the filled cells have to be colour words.
  const fs::path colours =
      file("colori.txt", "Lat\tLon\tColore\r\n45,1\t9,1\trosso\r\n45,2\t9,2\t\r\n45,3\t9,3\tblu\r\n");
  // The filled cell "da rifare" is not a colour word. So the column is not used for colour, and
  // the expected document has default options.
  const fs::path notes = file("note.txt", "Lat\tLon\tColore\r\n45,1\t9,1\trosso\r\n45,2\t9,2\tda rifare\r\n");
  // Two ways to use the same Colore column: its cells as colours, or its values as categories that
  // each get a colour.
  kml::Options coloured;
  coloured.colourSource = kml::ColourSource::Column;
  kml::RoleSelection withColour = roles("Lat", "Lon");
  withColour.colour = "Colore";
  kml::Options byCategory;
  byCategory.colourSource = kml::ColourSource::Category;
  kml::RoleSelection withCategory = roles("Lat", "Lon");
  withCategory.category = "Colore";
  struct Case {
    const char* name;
    fs::path table;
    std::vector<std::string> args;
    kml::Options options;
    kml::RoleSelection selection;
  };
  // An options value of {} means default Options. It is paired with a selection of only latitude
  // and longitude, so these documents have no colour at all.
  const Case cases[] = {
      {"colour words", colours, {}, coloured, withColour},
      {"colour words, refused", colours, {"--no-color-column"}, {}, roles("Lat", "Lon")},
      {"colours by category instead", colours, {"--color-by", "Colore"}, byCategory, withCategory},
      {"a note among the colours", notes, {}, {}, roles("Lat", "Lon")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // Every run is in Italian and quiet, and writes its document to standard output.
    args.insert(args.end(), {"--language", "it", "-q", "-o", "-", utf8Of(c.table)});
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, coreDocument(c.table, c.options, c.selection));
  }
  // Each option paired with its negation is a usage error, with exit status 2 and one message
  // line.
  const Result both = run({"--color-column", "Colore", "--no-color-column", utf8Of(colours)});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "pintara-kml: --color-column and --no-color-column exclude each other: give one\n");
  const Result names = run({"--desc", "Colore", "--no-desc", utf8Of(colours)});
  EXPECT_EQ(names.status, 2);
  EXPECT_EQ(names.err, "pintara-kml: --desc and --no-desc exclude each other: give one\n");
}

// The new default, whole: a small survey named by its Nome column and
// coloured by its Colore column, and a comma file of decimal points named
// by its point numbers.
TEST_F(CliTest, TheDefaultDocumentUsesWhatTheHeadersName) {
  // The names hold & and <, which the document must escape. Row 5 has empty Quota and Colore
  // cells. The golden file fixes what all of these become by default.
  const fs::path survey = file("rilievo.txt",
                               "Punto\tLat\tLon\tQuota\tNome\tColore\r\n"
                               "1\t45,1\t9,1\t120,5\tPozzo & C\trosso\r\n"
                               "2\t45,2\t9,2\t121\tCasa <1>\tblu\r\n"
                               "5\t45,5\t9,5\t\tRocca\t\r\n");
  const Result r = run({"-q", "-o", "-", utf8Of(survey)});
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole standard output is compared against the golden file.
  kml_test::expectMatchesGolden("cli_default_names_and_colours.kml", r.out);

  // A comma-separated file with decimal points and no Nome column. Its placemarks are expected to
  // be named by the Punto numbers, per the golden file.
  const fs::path csv = file("capisaldi.csv", "Punto,Lat,Lon\r\n101,45.1,9.1\r\n102,45.25,9.2\r\n");
  const Result points = run({"-q", "-o", "-", utf8Of(csv)});
  ASSERT_EQ(points.status, 0) << points.err;
  kml_test::expectMatchesGolden("cli_default_point_numbers.kml", points.out);

  // Both documents are written back into the folder so that the schema check can read them as
  // files.
  const fs::path written[] = {file("rilievo.kml", r.out), file("capisaldi.kml", points.out)};
  kml_test::expectSchemaValid({std::begin(written), std::end(written)});
}

}  // namespace
