// Spreadsheets written by the tests, read back through GDAL.

#include "import/import_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "book_writer.h"
#include "hardening/hardening_support.h"
#include "import_test_support.h"
#include "table/progress.h"
#include "table/table.h"

namespace {

using hardening::TempFolder;
using import::SheetChoice;
using import_test::OdsBook;
using import_test::Texts;
using import_test::XlsxBook;
using X = XlsxBook;
using O = OdsBook;

// A survey as Excel keeps it: numbers of every size, dates, booleans, empty
// cells, an empty row in the middle and one at the end; a second sheet.
void writeSurveyXlsx(const std::string& path) {
  // Row 4 is never written, which leaves an empty row between rows 3 and 5. Row 7 is written with
  // no cells, a trailing empty row that must be dropped, so kSurveyRows has five rows.
  XlsxBook book;
  std::string rows = X::row(1, {book.text("Punto"), book.text("Lat"), book.text("Lon"), book.text("Quota"),
                                book.text("Data"), book.text("Ora"), book.text("Visto"), book.text("Nota")});
  // Dates are day serials: 45418 reads back as 2024-05-06. The fraction .4375 is 10.5 hours, so
  // 45418.4375 becomes 2024-05-06T10:30:00.
  rows += X::row(2, {X::number("1"), X::number("45.4654219"), X::number("9.1859243"), X::number("0.1"),
                     X::date("45418"), X::dateTime("45418.4375"), X::boolean(true), book.text("Città")});
  // Numbers stored with binary noise come back short: 45.465400000000002 reads as 45.4654, and
  // 9.9999999999999995E-8 as 0.0000001.
  rows += X::row(3, {X::number("2"), X::number("45.465400000000002"), X::number("9.18592"),
                     X::number("9.9999999999999995E-8"), X::empty(), X::dateTime("45419"), X::boolean(false)});
  rows += X::row(5, {X::number("4"), X::number("45"), X::number("-9.5"), X::number("123456789012"),
                     X::date("45420"), X::dateTime("45420.75"), X::boolean(true), X::inlineText("a < b & c")});
  // 1E+20 reads back as twenty-one plain digits, but 1E-300 stays as 1e-300. X::at puts "ultima"
  // straight into H6, skipping columns E to G.
  rows += X::row(6, {X::number("5"), X::number("-45.000001"), X::number("1E+20"), X::number("1E-300"),
                     X::at("H6", book.text("ultima"))});
  rows += "<row r=\"7\" spans=\"1:8\"/>";
  book.addSheet("Rilievo", rows);
  // The "&" in the second sheet's name must survive both writing and listing.
  book.addSheet("Appunti & note", X::row(1, {book.text("Nota"), book.text("Valore")}) +
                                       X::row(2, {book.text("x"), X::number("3")}));
  book.write(path);
}

const Texts kSurveyHeaders{"Punto", "Lat", "Lon", "Quota", "Data", "Ora", "Visto", "Nota"};
// The expected text of each row, with cells joined by "|". The third line is the unwritten sheet
// row 4.
const Texts kSurveyRows{
    "1|45.4654219|9.1859243|0.1|2024-05-06|2024-05-06T10:30:00|TRUE|Città",
    "2|45.4654|9.18592|0.0000001||2024-05-07T00:00:00|FALSE|",
    "|||||||",
    "4|45|-9.5|123456789012|2024-05-08|2024-05-08T18:00:00|TRUE|a < b & c",
    "5|-45.000001|100000000000000000000|1e-300||||ultima",
};

TEST(SpreadsheetTest, XlsxSheetAsTheSpreadsheetShowsIt) {
  TempFolder folder;
  const std::string path = folder / "Rilievo Località.xlsx";
  writeSurveyXlsx(path);
  const table::OpenedTable opened = import::openFile(path);
  EXPECT_EQ(import_test::headersOf(opened.table), kSurveyHeaders);
  EXPECT_EQ(import_test::rowsOf(opened.table), kSurveyRows);
  // The count is five: the empty middle row counts, the trailing empty row 7 does not.
  EXPECT_EQ(opened.rows, 5);
  EXPECT_EQ(opened.columns, 8);
  // The layer takes the file's name without its extension, not the sheet's name.
  EXPECT_EQ(opened.layerName, "Rilievo Località");
}

TEST(SpreadsheetTest, SheetsListedAndChosenByNameOrNumber) {
  TempFolder folder;
  const std::string path = folder / "libro.xlsx";
  writeSurveyXlsx(path);
  EXPECT_EQ(import::sheetNames(path), (Texts{"Rilievo", "Appunti & note"}));
  for (const SheetChoice& choice :
       {SheetChoice::numbered(2), SheetChoice::named("Appunti & note"), SheetChoice::fromText("2")}) {
    const table::OpenedTable opened = import::openFile(path, choice);
    EXPECT_EQ(import_test::headersOf(opened.table), (Texts{"Nota", "Valore"}));
    EXPECT_EQ(import_test::rowsOf(opened.table), (Texts{"x|3"}));
    // With a chosen sheet the layer name is still the file's stem, "libro".
    EXPECT_EQ(opened.layerName, "libro");
  }
  // "Rilievi" is not a number, so fromText treats it as a name. Unknown names and numbers are both
  // refused with the list of sheets.
  EXPECT_EQ(hardening::errorOf([&] { import::openFile(path, SheetChoice::fromText("Rilievi")); }),
            "Cannot read file \"" + path +
                "\". It has no sheet named \"Rilievi\"; its sheets are \"Rilievo\", \"Appunti & note\"");
  EXPECT_EQ(hardening::errorOf([&] { import::openFile(path, SheetChoice::numbered(3)); }),
            "Cannot read file \"" + path + "\". It has no sheet 3; its sheets are \"Rilievo\", \"Appunti & note\"");
}

// ogr2ogr converts the same sheet on its own path through GDAL; the numbers
// must be the same doubles whatever the text.
TEST(SpreadsheetTest, NumbersAreTheValuesOgr2ogrReads) {
  // std::system returns non-zero when the shell cannot run ogr2ogr; in that case the test is
  // skipped rather than failed.
  if (std::system("ogr2ogr --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ogr2ogr is not installed";
  TempFolder folder;
  const std::string path = folder / "rilievo.xlsx";
  writeSurveyXlsx(path);
  const std::string csv = folder / "rilievo.csv";
  // OGR_XLSX_HEADERS FORCE makes GDAL take row 1 as headers, as the importer does. stderr is
  // discarded, and only the exit status counts.
  ASSERT_EQ(std::system(("ogr2ogr --config OGR_XLSX_HEADERS FORCE -f CSV '" + csv + "' '" + path +
                         "' Rilievo 2> /dev/null").c_str()),
            0);
  std::ifstream in(csv);
  std::string line;
  // This skips the CSV header line, so r counts data rows from 0, the same way opened.table does.
  std::getline(in, line);
  const table::OpenedTable opened = import::openFile(path);
  int compared = 0;
  for (int r = 0; std::getline(in, line); ++r) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    // Only columns 1 to 3 (Lat, Lon, Quota) are compared. Splitting on commas is enough because
    // this sheet's cells hold none.
    for (int c = 1; c < 4 && c < static_cast<int>(fields.size()); ++c) {
      double ours = 0;
      double theirs = 0;
      const std::string_view text = opened.table.cell(c, r);
      // Empty cells are skipped, so the blank middle row adds nothing to the count.
      if (text.empty()) continue;
      std::from_chars(text.data(), text.data() + text.size(), ours);
      std::from_chars(fields[static_cast<std::size_t>(c)].data(),
                      fields[static_cast<std::size_t>(c)].data() + fields[static_cast<std::size_t>(c)].size(), theirs);
      EXPECT_EQ(ours, theirs) << text << " against " << fields[static_cast<std::size_t>(c)];
      ++compared;
    }
  }
  // 12 is 4 rows with values × 3 columns. A smaller count means some of our cells came back empty.
  EXPECT_EQ(compared, 12);
}

TEST(SpreadsheetTest, OdsSheetAsTheSpreadsheetShowsIt) {
  TempFolder folder;
  const std::string path = folder / "rilievo.ods";
  OdsBook book;
  // The empty header cell in column 7 reads back as an empty header.
  std::string rows = O::row({O::text("Punto"), O::text("Lat"), O::text("Quota"), O::text("Data"), O::text("Ora"),
                             O::text("Visto"), O::empty(), O::text("Nota")});
  // O::number takes the stored value and the shown text. The reader keeps 45.4654219 although the
  // cell shows 45,47, and a date keeps its ISO value rather than 06/05/24.
  rows += O::row({O::number("1", "1"), O::number("45.4654219", "45,47"), O::number("0.1", "0,1"),
                  O::date("2024-05-06", "06/05/24"), O::date("2024-05-06T10:30:00", "06/05/24 10:30"),
                  O::boolean(true, "VERO"), O::empty(), O::text("Città")});
  // O::empty(2) fills Data and Ora. The booleans come back as their shown text, VERO and FALSO.
  rows += O::row({O::number("2", "2"), O::number("45", "45"), O::number("1E-07", "1E-07"), O::empty(2),
                  O::boolean(false, "FALSO")});
  // An empty 1024-cell row repeated twice gives two empty rows in the table.
  rows += O::row({O::empty(1024)}, 2);
  // A row repeated three times gives three identical rows. -1234.5 is read from the stored value,
  // not from the shown "-1.234,5".
  rows += O::row({O::number("3", "3"), O::empty(), O::number("-1234.5", "-1.234,5")}, 3);
  // LibreOffice writes the rest of the sheet's rows as one repeated row.
  rows += O::row({O::empty(1024)}, 1048567);
  book.addSheet("Rilievo", rows);
  book.addSheet("Vuoto", "");
  book.addSheet("Ore", O::row({O::text("Ora")}) + O::row({O::time("PT10H30M15S", "10:30:15")}));
  book.write(path);

  EXPECT_EQ(import::sheetNames(path), (Texts{"Rilievo", "Ore"}));  // GDAL leaves out an empty sheet
  const table::OpenedTable opened = import::openFile(path);
  EXPECT_EQ(import_test::headersOf(opened.table), (Texts{"Punto", "Lat", "Quota", "Data", "Ora", "Visto", "", "Nota"}));
  EXPECT_EQ(import_test::rowsOf(opened.table), (Texts{
                                                   "1|45.4654219|0.1|2024-05-06|2024-05-06T10:30:00|VERO||Città",
                                                   "2|45|0.0000001|||FALSO||",
                                                   "|||||||",
                                                   "|||||||",
                                                   "3||-1234.5|||||",
                                                   "3||-1234.5|||||",
                                                   "3||-1234.5|||||",
                                               }));
  // The time cell reads back as its shown text, 10:30:15.
  EXPECT_EQ(import_test::rowsOf(import::openFile(path, SheetChoice::named("Ore")).table), (Texts{"10:30:15"}));
}

// GDAL takes a sheet's first row for the header row even when it is empty,
// and a sheet's only row for data.
TEST(SpreadsheetTest, HeadersFromTheFirstRowThatHoldsSomething) {
  TempFolder folder;
  const std::string path = folder / "righe.xlsx";
  XlsxBook book;
  // Rows 1 and 2 are empty, so the headers come from row 3. Row 5 is absent between rows 4 and 6
  // and shows as "||".
  book.addSheet("Vuote sopra", X::row(3, {book.text("A"), X::empty(), book.text("C")}) +
                                   X::row(4, {X::number("1"), X::number("2"), X::number("3")}) +
                                   X::row(6, {X::number("4")}));
  book.addSheet("Vuoto", "");  // GDAL lists an empty sheet only before others
  // The sheet's only row still becomes the headers, which leaves no data rows.
  book.addSheet("Solo intestazioni", X::row(1, {book.text("Lat"), book.text("Lon")}));
  // Headers sit in B and D, data in A and E. The table spans A to E, and columns A, C and E get
  // empty headers.
  book.addSheet("Colonne", X::row(1, {X::at("B1", book.text("B")), X::at("D1", book.text("D"))}) +
                               X::row(2, {X::at("A2", X::number("1")), X::at("E2", X::number("5"))}));
  book.addSheet("Miste", X::row(1, {book.text("Codice"), book.text("Quando")}) +
                             X::row(2, {X::number("12"), X::date("45418")}) +
                             X::row(3, {book.text("007"), book.text("non so")}));
  book.write(path);
  struct Case {
    const char* sheet;
    Texts headers;
    Texts rows;
  };
  const Case cases[] = {
      {"Vuote sopra", {"A", "", "C"}, {"1|2|3", "||", "4||"}},
      {"Solo intestazioni", {"Lat", "Lon"}, {}},
      {"Colonne", {"", "B", "", "D", ""}, {"1||||5"}},
      // A column of numbers and texts keeps GDAL's text for the numbers; a
      // date there still reads as a date.
      {"Miste", {"Codice", "Quando"}, {"12|2024-05-06", "007|non so"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const table::OpenedTable opened = import::openFile(path, SheetChoice::named(c.sheet));
    EXPECT_EQ(import_test::headersOf(opened.table), c.headers);
    EXPECT_EQ(import_test::rowsOf(opened.table), c.rows);
    // The row count reported must match the rows read, including empty middle rows.
    EXPECT_EQ(opened.rows, static_cast<int>(c.rows.size()));
  }
  // The empty sheet is refused by name with its own message.
  EXPECT_EQ(hardening::errorOf([&] { import::openFile(path, SheetChoice::named("Vuoto")); }),
            "Cannot read sheet \"Vuoto\" of file \"" + path + "\". The sheet is empty");
}

// Records each call as text, so a test can compare the whole sequence of maximum and values in
// order.
class RecordingProgress : public table::Progress {
 public:
  void setMaximum(int maximum) override { calls.push_back("maximum " + std::to_string(maximum)); }
  void setValue(int value) override { calls.push_back("value " + std::to_string(value)); }
  std::vector<std::string> calls;
};

TEST(SpreadsheetTest, ProgressOverTheRowsGdalRead) {
  TempFolder folder;
  const std::string path = folder / "lungo.xlsx";
  XlsxBook book;
  std::string rows = X::row(1, {book.text("N")});
  // 120 data rows, sheet rows 2 to 121, under one header.
  for (int r = 2; r <= 121; ++r) rows += X::row(r, {X::number(std::to_string(r))});
  book.addSheet("S", rows);
  book.write(path);
  RecordingProgress progress;
  import::openFile(path, {}, &progress);
  // The maximum is the data row count, 120. Values come at 1, 51 and 101, one every 50 rows, then
  // a final 120.
  EXPECT_EQ(progress.calls, (Texts{"maximum 120", "value 1", "value 51", "value 101", "value 120"}));
}

}  // namespace

namespace {

// Several files at once, as the command line will convert them: GDAL's
// messages and options belong to the thread that reads.
TEST(SpreadsheetTest, FilesReadOnSeveralThreadsAtOnce) {
  TempFolder folder;
  const std::string book = folder / "rilievo.xlsx";
  writeSurveyXlsx(book);
  const std::string broken = folder / "rotto.xlsx";
  // Tab-separated text under an .xlsx name, which the reader must refuse.
  hardening::putBytes(broken, "Punto\tLat\n");
  const std::string brokenMessage = hardening::errorOf([&] { import::openFile(broken); });
  // The comparisons below only mean something if this first single-thread read produced a message
  // other than "no error".
  ASSERT_NE(brokenMessage, "no error");
  std::vector<std::thread> threads;
  // One counter per thread, and each thread writes only its own slot, so counting needs no lock.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // [&, t] copies t, so each thread keeps its own index while sharing book, broken and failures
    // by reference.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const table::OpenedTable opened = import::openFile(book);
        if (import_test::rowsOf(opened.table) != kSurveyRows) ++failures[static_cast<std::size_t>(t)];
        // A survey read differently, or a refusal message unlike the single-thread one, counts as
        // a failure of that thread.
        if (hardening::errorOf([&] { import::openFile(broken); }) != brokenMessage) ++failures[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
