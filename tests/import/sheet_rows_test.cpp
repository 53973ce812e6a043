// A sheet's rows in the report by the sheet's own numbers, and a book of
// several sheets named with their headers where the command line refuses
// the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book_writer.h"
#include "hardening/hardening_support.h"
#include "import/import_file.h"
#include "import_test_support.h"
#include "kml/report.h"
#include "table/table.h"

namespace {

using hardening::TempFolder;
using import_test::OdsBook;
using import_test::Texts;
using import_test::XlsxBook;
using O = OdsBook;
using X = XlsxBook;

// Headers on the sheet's row 3 under two empty rows; latitudes that cannot
// be placed on rows 6 and 9.
void writeXlsx(const std::string& path) {
  // Rows 1 and 2 are never written, so the xlsx sheet's first cells sit on row 3. Data rows 4 to
  // 10 make seven rows, and their Punto values run from 1 to 7 (row minus 3).
  XlsxBook book;
  std::string rows = X::row(3, {book.text("Punto"), book.text("Lat"), book.text("Lon")});
  for (int row = 4; row <= 10; ++row) {
    // Row 6 and row 9 each get a Lat text that cannot be read as a number. Every other row gets
    // 45.1, so exactly two rows fail.
    const std::string latitude = row == 6 ? book.text("45,x") : row == 9 ? book.text("abc") : X::number("45.1");
    rows += X::row(row, {X::number(std::to_string(row - 3)), latitude, X::number("9.1")});
  }
  book.addSheet("Rilievo", rows);
  book.write(path);
}

void writeOds(const std::string& path) {
  OdsBook book;
  // The repeat count of 2 writes two empty rows, so the ODS headers also land on sheet row 3 and
  // both files must give the same report.
  std::string rows = O::row({O::empty()}, 2) + O::row({O::text("Punto"), O::text("Lat"), O::text("Lon")});
  for (int row = 4; row <= 10; ++row) {
    // O::number takes a stored value and its shown text; here the two are the same.
    const std::string latitude = row == 6 ? O::text("45,x") : row == 9 ? O::text("abc") : O::number("45.1", "45.1");
    rows += O::row({O::number(std::to_string(row - 3), std::to_string(row - 3)), latitude, O::number("9.1", "9.1")});
  }
  book.addSheet("Rilievo", rows);
  book.write(path);
}

TEST(SheetRowsTest, ProblemsAreReportedOnTheSheetsOwnRows) {
  TempFolder folder;
  for (const char* name : {"rilievo.xlsx", "rilievo.ods"}) {
    SCOPED_TRACE(name);
    const std::string path = folder / name;
    if (std::string(name).ends_with(".xlsx")) {
      writeXlsx(path);
    } else {
      writeOds(path);
    }
    const table::OpenedTable opened = import::openFile(path);
    ASSERT_EQ(import_test::headersOf(opened.table), (Texts{"Punto", "Lat", "Lon"}));
    // Seven data rows follow the header; the empty rows above it are not counted.
    ASSERT_EQ(opened.rows, 7);
    ASSERT_TRUE(opened.places);
    // Sheet rows 4, 5 and 6 become table rows 0, 1 and 2. The bad latitude therefore sits at
    // column 1, row 2, while its place keeps the sheet's own number, 6.
    EXPECT_EQ(opened.table.cell(1, 2), "45,x");
    const kml::RowPlace sixth = opened.places->place(2);
    EXPECT_EQ(sixth.kind, kml::RowPlace::Kind::SheetRow);
    EXPECT_EQ(sixth.number, 6);
    // place(5) is sheet row 9 (4 + 5), written in Italian words.
    EXPECT_EQ(kml::placeText(opened.places->place(5), text::Language::Italian), "riga 9");

    const hardening::Outcome run = hardening::runProgram(PINTARA_KML_CLI, {"--decimal-point", "-o", "-", path});
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind with position 0 only matches at the start, so row 6's problem must come first on
    // stderr. Sheet row 6 is the third data row, and its Punto cell holds 3.
    EXPECT_EQ(run.err.rfind(path + ":6: (3) Lat \"45,x\": ", 0), 0u) << run.err;
    // Row 9's problem follows on a later line; it is the sixth data row, with Punto 6.
    EXPECT_NE(run.err.find("\n" + path + ":9: (6) Lat \"abc\": "), std::string::npos) << run.err;
  }
}

// The column name of a 1-based column number: 2100 is "CBT".
std::string columnName(int column) {
  std::string name;
  // Each step takes a letter from (column - 1) % 26 and continues with (column - 1) / 26. For 2100
  // this gives T (2099 % 26 = 19), then 80 gives B, then 3 gives C, so CBT is built from the
  // right.
  for (; column > 0; column = (column - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  return name;
}

TEST(SheetRowsTest, ABookOfSeveralSheetsNamesEachWithItsHeaders) {
  TempFolder folder;
  const std::string path = folder / "libro.xlsx";
  XlsxBook book;
  // Appunti has no column the program takes for latitude, and it comes first; the command-line run
  // below relies on both.
  book.addSheet("Appunti", X::row(1, {book.text("Nota"), book.text("Valore")}) + X::row(2, {book.text("x")}));
  // There are seven headers, but the summary keeps only the first five. The full count goes in
  // columns, which sheetsText shows as "… 7 columns".
  book.addSheet("Rilievo", X::row(1, {book.text("Punto"), book.text("Lat"), book.text("Lon"), book.text("Quota"),
                                      book.text("Nome"), book.text("Data"), book.text("Ora")}) +
                               X::row(2, {X::number("1"), X::number("45.1"), X::number("9.1")}));
  // A cell at CBT1 makes this sheet 2100 columns wide. Its summary has no headers and carries an
  // error text in both languages instead.
  book.addSheet("Larga", X::row(1, {book.text("A"), X::at(columnName(2100) + "1", book.text("lontana"))}));
  // Headers on row 4, under three absent rows, are still found, with no error.
  book.addSheet("Vuote sopra", X::row(4, {book.text("Lat"), book.text("Lon")}));
  book.write(path);

  const std::vector<import::SheetSummary> sheets = import::sheetSummaries(path);
  ASSERT_EQ(sheets.size(), 4u);
  EXPECT_EQ(sheets[0].name, "Appunti");
  EXPECT_EQ(sheets[0].headers, (Texts{"Nota", "Valore"}));
  EXPECT_EQ(sheets[1].headers, (Texts{"Punto", "Lat", "Lon", "Quota", "Nome"}));
  EXPECT_EQ(sheets[1].columns, 7);
  EXPECT_EQ(sheets[2].headers, Texts{});
  ASSERT_TRUE(sheets[2].error.has_value());
  EXPECT_EQ(sheets[2].error->text(text::Language::English),
            "Too many columns (2100): GDAL reads at most 2000 columns of an .xlsx sheet");
  EXPECT_EQ(sheets[2].error->text(text::Language::Italian),
            "Troppe colonne (2100): GDAL legge al massimo 2000 colonne di un foglio .xlsx");
  EXPECT_EQ(sheets[3].headers, (Texts{"Lat", "Lon"}));
  EXPECT_FALSE(sheets[3].error.has_value());

  const std::string list =
      "\"Appunti\" ('Nota', 'Valore'), \"Rilievo\" ('Punto', 'Lat', 'Lon', 'Quota', 'Nome', \u2026 7 columns), "
      "\"Larga\" (cannot be read: Too many columns (2100): GDAL reads at most 2000 columns of an .xlsx sheet), "
      "\"Vuote sopra\" ('Lat', 'Lon')";
  EXPECT_EQ(import::sheetsText(sheets), list);

  // Without --sheet the first sheet is read, and refused with every sheet named.
  hardening::Outcome run = hardening::runProgram(PINTARA_KML_CLI, {"-o", "-", path});
  // Without --sheet the first sheet is read and refused. The message gives that sheet's headers,
  // then the whole list built by sheetsText.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "pintara-kml: --lat not given and no column is headed lat, latitude, latitudine, nord, north, y, "
                     "n; the headers are 'Nota', 'Valore' (of its first sheet); the book's sheets are " +
                         list + ": choose one with --sheet\n");
  // A sheet chosen by name is refused as itself only.
  run = hardening::runProgram(PINTARA_KML_CLI, {"--sheet", "Appunti", "-o", "-", path});
  EXPECT_EQ(run.status, 2);
  // The same refusal for a sheet chosen with --sheet leaves out the list of the book's sheets.
  EXPECT_EQ(run.err.find("the book's sheets"), std::string::npos) << run.err;
  // A path with a .gpx name, never written in this test, gives no summaries.
  EXPECT_TRUE(import::sheetSummaries(folder / "giro.gpx").empty());
}

}  // namespace
