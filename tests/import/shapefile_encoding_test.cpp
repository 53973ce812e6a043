// Shapefiles whose attribute tables are in the encodings programs write,
// said by their .cpg in every spelling in use or by the .dbf's language
// driver byte: the texts reach the table, and the KML, as UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "book_writer.h"
#include "hardening/hardening_support.h"
#include "import/import_file.h"
#include "import/text_mender.h"
#include "import_test_support.h"
#include "kml/kml_reading.h"
#include "kml/kml_test_support.h"
#include "kml/run.h"
#include "table/table.h"
#include "text/utf8.h"

namespace {

using hardening::TempFolder;
using import_test::Texts;

// kCzech and kItalian are the UTF-8 texts the table must hold. The other constants are bytes
// written raw into the .dbf, and the cases pair each one with the encodings that must turn it into
// one of these two.
const std::string kCzech = "Hn\xC4\x9Bvo\xC5\xA1ick\xC3\xBD h\xC3\xA1j";  // Hněvošický háj
const std::string kCzech1250 = "Hn\xECvo\x9Aick\xFD h\xE1j";
const std::string kCzechLatin2 = "Hn\xECvo\xB9ick\xFD h\xE1j";
const std::string kItalian = "Citt\xC3\xA0 \xE2\x82\xAC perch\xC3\xA9";  // Città € perché
const std::string kItalian1252 = "Citt\xE0 \x80 perch\xE9";
const std::string kItalianLatin1 = "Citt\xE0 perch\xE9";
// Each byte the said encoding cannot read becomes one r. Four unread bytes in the Czech name give
// four r's in the "UTF-8 said" case.
const std::string r = "\xEF\xBF\xBD";

struct Case {
  const char* name;
  std::optional<std::string> cpg;  // the .cpg's bytes; none: no .cpg
  unsigned char languageDriver;
  std::string bytes;  // of the text column, as written
  std::string text;   // what the table holds
  // mended counts the cells that were not valid in the said encoding and were repaired. It stays 0
  // whenever an encoding is said and the bytes fit it.
  int mended;
};

// The .cpg spellings vary by prefix (none, "ANSI ", "CP", "windows-"), by the hyphen in UTF-8, and
// by a trailing CRLF. Without a .cpg, the .dbf's language driver byte decides. With neither, the
// one non-UTF-8 cell is mended as Windows-1252. A wrong or unknown .cpg still mends 1 cell, but
// gives r's.
std::vector<Case> cases() {
  return {
      {"ANSI 1250", "ANSI 1250", 0, kCzech1250, kCzech, 0},
      {"1250", "1250", 0, kCzech1250, kCzech, 0},
      {"CP1250", "CP1250", 0, kCzech1250, kCzech, 0},
      {"windows-1250", "windows-1250\r\n", 0, kCzech1250, kCzech, 0},
      {"ANSI 1252", "ANSI 1252", 0, kItalian1252, kItalian, 0},
      {"1252", "1252", 0, kItalian1252, kItalian, 0},
      {"CP1252", "CP1252", 0, kItalian1252, kItalian, 0},
      {"windows-1252", "windows-1252", 0, kItalian1252, kItalian, 0},
      {"UTF-8", "UTF-8", 0, kCzech, kCzech, 0},
      {"UTF8", "UTF8", 0, kCzech, kCzech, 0},
      {"ISO-8859-2", "ISO-8859-2", 0, kCzechLatin2, kCzech, 0},
      {"88592", "88592", 0, kCzechLatin2, kCzech, 0},
      {"88591", "88591", 0, kItalianLatin1, "Citt\xC3\xA0 perch\xC3\xA9", 0},
      {"no .cpg, language driver 1250", std::nullopt, 0xC8, kCzech1250, kCzech, 0},
      {"no .cpg, language driver ANSI", std::nullopt, 0x57, kItalian1252, kItalian, 0},
      {"nothing said: Windows-1252", std::nullopt, 0, kItalian1252, kItalian, 1},
      {"UTF-8 said, Windows-1250 written", "UTF-8", 0, kCzech1250, "Hn" + r + "vo" + r + "ick" + r + " h" + r + "j", 1},
      {"a name nobody knows", "OEM", 0, kItalian1252, "Citt" + r + " " + r + " perch" + r, 1},
  };
}

// Each case gets its own file names by index, so one case's .cpg or language driver never reaches
// another. Row 0 holds the case's bytes beside "Pozzo 1", and row 1 holds "P2" with an empty note.
// The table comes back through `opened`.
std::string openSurvey(const TempFolder& folder, const Case& c, int index, table::OpenedTable& opened) {
  const std::string path = folder / ("punti" + std::to_string(index) + ".shp");
  import_test::writeRawTextShapefile(path, {"Nome", "Nota"}, {{c.bytes, "Pozzo 1"}, {"P2", ""}});
  import_test::setLanguageDriver(folder / ("punti" + std::to_string(index) + ".dbf"), c.languageDriver);
  if (c.cpg) hardening::putBytes(folder / ("punti" + std::to_string(index) + ".cpg"), *c.cpg);
  opened = import::openFile(path);
  return path;
}

TEST(ShapefileEncodingTest, EveryCpgSpellingAndLanguageDriverGivesUtf8) {
  TempFolder folder;
  kml_test::TempDir documents;
  std::vector<std::filesystem::path> files;
  const std::vector<Case> all = cases();
  for (std::size_t k = 0; k < all.size(); ++k) {
    const Case& c = all[k];
    SCOPED_TRACE(c.name);
    table::OpenedTable opened;
    openSurvey(folder, c, static_cast<int>(k), opened);
    // openFile puts Punto, Tracciato, Lat and Lon before the attribute fields, so Nome is column 4
    // and Nota column 5.
    ASSERT_EQ(import_test::headersOf(opened.table), (Texts{"Punto", "Tracciato", "Lat", "Lon", "Nome", "Nota"}));
    EXPECT_EQ(opened.table.cell(4, 0), c.text);
    // "Pozzo 1" is plain ASCII, so it must come through unchanged whatever the encoding.
    EXPECT_EQ(opened.table.cell(5, 0), "Pozzo 1");
    EXPECT_EQ(opened.mendedCells, c.mended);
    // mendedAsWindows1252 holds only when something was mended and no .cpg was given. The
    // wrong-UTF-8 and unknown-name cases mend but leave it false.
    EXPECT_EQ(opened.mendedAsWindows1252, c.mended > 0 && !c.cpg);

    // Nome is given the name role, so the decoded text must appear inside <name>. The document
    // must also be valid UTF-8 as a whole.
    kml::Options options;
    options.numberFormat = kml::NumberFormat::Point;
    options.descriptionSource = kml::DescriptionSource::Column;
    options.balloon = kml::Balloon::AllColumns;
    const std::string document = kml::buildDocument(opened.table, options, kml_test::selectRoles("Lat", "Lon", "", "Nome"));
    EXPECT_TRUE(text::isValidUtf8(document));
    EXPECT_NE(document.find("<name>" + c.text + "</name>"), std::string::npos);
    files.push_back(documents.write("punti" + std::to_string(k) + ".kml", document));
    std::string why;
    // Reading the document back through OGR's LIBKML driver must find both rows as placemarks,
    // summed over all layers.
    const auto layers = kml_reading::ogrLayers(files.back(), "LIBKML", why);
    ASSERT_TRUE(layers) << why;
    std::size_t placemarks = 0;
    for (const auto& layer : *layers) placemarks += layer.features.size();
    EXPECT_EQ(placemarks, 2u);
  }
  kml_test::expectWellFormed(files);
  kml_test::expectSchemaValid(files);
}

// A field's name is decoded as its texts are.
TEST(ShapefileEncodingTest, FieldNamesAreDecodedToo) {
  TempFolder folder;
  const std::string path = folder / "localita.shp";
  // Both the field name and the cell are written as raw bytes.
  import_test::writeRawTextShapefile(path, {"Localit\xE0"}, {{"Citt\xE0"}});
  hardening::putBytes(folder / "localita.cpg", "ANSI 1252");
  EXPECT_EQ(import_test::headersOf(import::openFile(path).table),
            (Texts{"Punto", "Tracciato", "Lat", "Lon", "Localit\xC3\xA0"}));
  std::filesystem::remove(folder / "localita.cpg");
  const table::OpenedTable guessed = import::openFile(path);
  EXPECT_EQ(guessed.table.header(4), "Localit\xC3\xA0");
  EXPECT_EQ(guessed.table.cell(4, 0), "Citt\xC3\xA0");
  // With no .cpg the guess mends two, the field name and the cell, so a mended field name counts
  // among mendedCells.
  EXPECT_EQ(guessed.mendedCells, 2);
}

// The shapefile of the report: its .cpg says "ANSI 1250", which GDAL 3.6
// does not know, and the raw bytes went into a document declared UTF-8,
// with exit status 0. And where the file says nothing, standard error says
// what was mended.
TEST(ShapefileEncodingTest, TheCommandLineWritesUtf8AndSaysWhatItMended) {
  TempFolder folder;
  const std::string path = folder / "boschi.shp";
  // The program is given only the .shp and writes boschi.kml beside it, which is the path read
  // below. With a .cpg given, nothing is reported on standard error.
  import_test::writeRawTextShapefile(path, {"Nome"}, {{kCzech1250}, {"Les"}});
  hardening::putBytes(folder / "boschi.cpg", "ANSI 1250");
  const std::string output = folder / "boschi.kml";
  hardening::Outcome run = hardening::runProgram(PINTARA_KML_CLI, {"--decimal-point", "--desc", "Nome", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string document = hardening::fileBytes(output);
  EXPECT_NE(document.find("<name>" + kCzech + "</name>"), std::string::npos);
  kml_test::expectWellFormed({output});

  std::filesystem::remove(folder / "boschi.cpg");
  // The shapefile is rewritten with Windows-1252 bytes and no .cpg. "Les" is ASCII, so exactly one
  // cell is mended, and the message names the program, the path and that count.
  import_test::writeRawTextShapefile(path, {"Nome"}, {{kItalian1252}, {"Les"}});
  run = hardening::runProgram(PINTARA_KML_CLI, {"--decimal-point", "--desc", "Nome", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "pintara-kml: " + path + ": 1 cell was not UTF-8 and was read as Windows-1252\n");
  EXPECT_NE(hardening::fileBytes(output).find("<name>" + kItalian + "</name>"), std::string::npos);
  // -q keeps the same run quiet on standard error.
  run = hardening::runProgram(PINTARA_KML_CLI, {"-q", "--decimal-point", "--desc", "Nome", path});
  EXPECT_EQ(run.err, "");
  kml_test::expectWellFormed({output});
}

}  // namespace
