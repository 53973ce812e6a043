// Spreadsheets that cannot be read: each ends in a message naming the file
// and what is wrong, nothing of GDAL's reaches the terminal, and none takes
// the memory a loaded sheet would.

#include "import/import_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "book_writer.h"
#include "hardening/hardening_support.h"
#include "import_test_support.h"
#include "table/table.h"

namespace {

using hardening::TempFolder;
using import::SheetChoice;
using import_test::OdsBook;
using import_test::XlsxBook;
using import_test::ZipWriter;
using import_test::compoundFile;
using X = XlsxBook;
using O = OdsBook;

// What the action writes on standard error, at the descriptor, where GDAL's
// own printing would go.
std::string standardErrorOf(const std::function<void()>& action) {
  // Flushing first sends anything stdio still buffers to the real terminal, so only what the
  // action writes is captured.
  std::fflush(stderr);
  // mkstemp replaces the six X's in place, so name then holds the path of the file it created and
  // opened.
  char name[] = "/tmp/pintara-stderr-XXXXXX";
  const int capture = ::mkstemp(name);
  // Descriptor 2 is saved before dup2 points it at the file; until it is restored, writes by any
  // code that uses descriptor 2 directly, not only through stderr, land in the file.
  const int saved = ::dup(2);
  ::dup2(capture, 2);
  action();
  // Flushed again before restoring, or text still in stderr's buffer would reach the terminal
  // instead of the file.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(capture);
  // Both descriptors are closed before the file is read back by its name and removed.
  const std::string text = hardening::fileBytes(name);
  ::unlink(name);
  return text;
}

// A header row of two shared texts, then rows 2 to rows, each holding r - 1 and 1.5; survey(book,
// 50) gives 49 data rows, and row 30 holds <v>29</v>.
std::string survey(XlsxBook& book, int rows) {
  std::string xml = X::row(1, {book.text("Punto"), book.text("Quota")});
  for (int r = 2; r <= rows; ++r) xml += X::row(r, {X::number(std::to_string(r - 1)), X::number("1.5")});
  return xml;
}

// One unreadable file: a label for the trace, the file name inside the temporary folder, the
// writer that makes it at a given path, and the start of the expected reason.
struct Case {
  const char* name;
  const char* file;
  std::function<void(const std::string&)> write;
  std::string reason;  // after Cannot read file "<path>".
};

TEST(BadBooksTest, EachEndsInAClearMessageAndGdalStaysSilent) {
  // Reasons shared by several cases; the first case adds " (GDAL: " to the .xlsx one, since GDAL's
  // own reason follows there.
  const std::string notXlsx = "It is not an .xlsx spreadsheet, or it is damaged";
  const std::string password = "It is protected by a password: save it without one in the spreadsheet program, then open it";
  const Case cases[] = {
      {"text renamed .xlsx", "testo.xlsx", [](const std::string& p) { hardening::putBytes(p, "Punto\tLat\n1\t45\n"); },
       notXlsx + " (GDAL: "},
      {"text renamed .ods", "testo.ods", [](const std::string& p) { hardening::putBytes(p, "Punto;Lat\n1;45\n"); },
       "It is not an .ods spreadsheet, or it is damaged"},
      {"text renamed .xls", "testo.xls", [](const std::string& p) { hardening::putBytes(p, "Punto;Lat\n1;45\n"); },
       "It is not an .xls spreadsheet, or it is damaged"},
      {"empty file", "vuoto.xlsx", [](const std::string& p) { hardening::putBytes(p, ""); }, notXlsx},
      {"a zip without a workbook", "archivio.xlsx",
       [](const std::string& p) { ZipWriter(p).add("LEGGIMI.txt", "niente"); }, notXlsx},
      {"truncated", "troncato.xlsx",
       [](const std::string& p) {
         XlsxBook book;
         book.addSheet("Rilievo", survey(book, 2000));
         book.write(p);
         // A real 2000-row book cut to half its bytes, which loses the end of the zip, where its
         // directory of parts lies.
         const std::string bytes = hardening::fileBytes(p);
         hardening::putBytes(p, bytes.substr(0, bytes.size() / 2));
       },
       notXlsx},
      {"password-protected .xlsx", "protetto.xlsx",
       [](const std::string& p) { hardening::putBytes(p, compoundFile({"EncryptionInfo", "EncryptedPackage"})); },
       password},
      {"password-protected .ods", "protetto.ods",
       [](const std::string& p) {
         // Written with encrypted set, so the manifest declares encryption and content.xml is no
         // longer XML.
         OdsBook book;
         book.addSheet("Rilievo", O::row({O::text("Punto")}) + O::row({O::number("1", "1")}));
         book.write(p, true);
       },
       password},
      {"an old .xls under .xlsx", "vecchio.xlsx",
       [](const std::string& p) { hardening::putBytes(p, compoundFile({"Workbook", "SummaryInformation"})); },
       "It is not an .xlsx spreadsheet but an older kind of file, such as an .xls workbook with another extension"},
  };
  // One folder for all cases, each writing its own file name in it.
  TempFolder folder;
  for (const Case& c : cases) {
    // Labels any failure below with the case's name.
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.file;
    c.write(path);
    // The path is quoted as written, and the reason follows after a full stop and a space.
    const std::string expected = "Cannot read file \"" + path + "\". " + c.reason;
    std::string message;
    // Two checks in one: openFile must fail with an error whose text errorOf returns, and nothing
    // may reach descriptor 2 while it runs, GDAL's own warnings included.
    EXPECT_EQ(standardErrorOf([&] { message = hardening::errorOf([&] { import::openFile(path); }); }), "");
    // A prefix match: where a reason ends in "(GDAL: ", GDAL's own wording after it goes
    // unchecked, and the full message is printed on failure.
    EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
    // Listing the sheets must fail the same way, word for word, as opening the file.
    EXPECT_EQ(hardening::errorOf([&] { import::sheetNames(path); }), message);
  }
}

TEST(BadBooksTest, MissingFilesAndFoldersAsForTextTables) {
  TempFolder folder;
  // A missing file is refused with "Cannot open" rather than "Cannot read", followed by the
  // system's text for the error.
  EXPECT_EQ(hardening::errorOf([&] { import::openFile(folder / "manca.xlsx"); }),
            "Cannot open file \"" + (folder / "manca.xlsx") + "\". No such file or directory");
  // A folder named like a spreadsheet must be told apart from a missing file.
  const std::string directory = folder / "cartella.ods";
  std::filesystem::create_directory(directory);
  EXPECT_EQ(hardening::errorOf([&] { import::openFile(directory); }),
            "Cannot open file \"" + directory + "\". Is a directory");
}

// Sheets that parse, but that GDAL cannot read to their end: the rows it
// would silently have dropped make the open fail, with GDAL's reason.
TEST(BadBooksTest, SheetsGdalReadsOnlyInPart) {
  const Case cases[] = {
      {"a character reference XML forbids, in row 30 of 50", "rotto.xlsx",
       [](const std::string& p) {
         XlsxBook book;
         std::string rows = survey(book, 50);
         // Replaces the 9 characters of <v>29</v>, in row 30, with a value holding &#0;; rows 2 to
         // 29, 28 of the 49 data rows, come before it.
         rows.replace(rows.find("<v>29</v>"), 9, "<v>2&#0;9</v>");
         book.addSheet("Rilievo", rows);
         book.write(p);
       },
       "GDAL read only 28 of its 49 rows (GDAL: "},
      {"a gap of 400000 rows", "buco.xlsx",
       [](const std::string& p) {
         XlsxBook book;
         // Two data rows, then a single one at row 400000, so the sheet counts 399999 rows below
         // its header.
         book.addSheet("Rilievo", survey(book, 3) + X::row(400000, {X::number("7")}));
         book.write(p);
       },
       "GDAL read only 3 of its 399999 rows (GDAL: Invalid row: 399999. Too big gap with previous valid row)"},
      {"a row repeated 100000 times", "ripetuto.ods",
       [](const std::string& p) {
         OdsBook book;
         // One data row repeated 100000 times under a one-cell header.
         book.addSheet("Rilievo", O::row({O::text("Punto")}) + O::row({O::number("1", "1")}, 100000));
         book.write(p);
       },
       "GDAL read only 0 of its 100000 rows (GDAL: Invalid value for number-rows-repeated = 100000)"},
      // GDAL passes over a row repeated to the sheet's end, which is how
      // a spreadsheet program writes the empty rows below the data, and
      // says nothing even when the row holds values.
      {"a row of values repeated to the sheet's end", "fino in fondo.ods",
       [](const std::string& p) {
         OdsBook book;
         // 1048574 repeats of one row that holds a value, under the header.
         book.addSheet("Rilievo", O::row({O::text("Quota")}) + O::row({O::number("1.5", "1,5")}, 1048574));
         book.write(p);
       },
       "GDAL read only 0 of its 1048574 rows"},
      // GDAL 3.6 keeps only so many .ods cells, here a million from a
      // kilobyte; a real sheet of a few hundred thousand rows meets the same.
      {"more cells than GDAL keeps", "celle.ods",
       [](const std::string& p) {
         OdsBook book;
         std::string rows = O::row({O::text("Quota")});
         const std::string cells = "<table:table-cell table:number-columns-repeated=\"50\" "
                                   "office:value-type=\"float\" office:value=\"1\"/>";
         // 200 row elements, each repeated 100 times, give the 20000 rows the reason counts, each
         // row with 50 cells.
         for (int k = 0; k < 200; ++k) rows += O::row({cells}, 100);
         book.addSheet("Rilievo", rows);
         book.write(p);
       },
       "GDAL read only 12800 of its 20000 rows (GDAL: Too much accumulated memory for row/cell repetition. "
       "Parsing stopped)"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.file;
    c.write(path);
    // Here the message names the sheet as well as the file.
    const std::string expected = "Cannot read sheet \"Rilievo\" of file \"" + path + "\". " + c.reason;
    std::string message;
    EXPECT_EQ(standardErrorOf([&] { message = hardening::errorOf([&] { import::openFile(path); }); }), "");
    EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
  }
}

// GDAL loads a whole sheet before it gives its first row; these are refused
// from their XML alone, which a child process shows by its peak memory.
TEST(BadBooksTest, SheetsTooLargeAreRefusedBeforeGdalLoadsThem) {
  TempFolder folder;
  const std::string ten = folder / "dieci milioni.xlsx";
  {
    XlsxBook book;
    // An empty sheet only registers "Rilievo" in the frame; its rows are streamed below instead of
    // going through write.
    book.addSheet("Rilievo", "");
    ZipWriter zip(ten);
    book.writeFrame(zip);
    // The part name must match writeFrame's numbering, in which the first sheet is sheet1.xml.
    zip.begin("xl/worksheets/sheet1.xml");
    zip.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet "
              "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
              "<row><c t=\"inlineStr\"><is><t>Quota</t></is></c></row>");
    std::string rows;
    // One piece of 10000 rows of 28 bytes each, written 1000 times: 10000000 data rows after the
    // header, 10000001 rows in all, about 280 MB of XML never held at once.
    for (int r = 0; r < 10000; ++r) rows += "<row><c><v>1.5</v></c></row>";
    for (int k = 0; k < 1000; ++k) zip.write(rows);
    zip.write("</sheetData></worksheet>");
    zip.end();
  }
  const std::string wide = folder / "ventimila.xlsx";
  {
    XlsxBook book;
    std::vector<std::string> headers;
    // 20000 header texts, past the 16384 columns a table holds.
    for (int c = 0; c < 20000; ++c) headers.push_back(book.text("C" + std::to_string(c + 1)));
    book.addSheet("Rilievo", X::row(1, headers) + X::row(2, {X::number("1")}));
    book.write(wide);
  }
  const std::string gdalWide = folder / "cinquemila.xlsx";
  {
    XlsxBook book;
    std::vector<std::string> headers;
    // 5000 columns: within the table's limit, but over the 2000 that GDAL reads of an .xlsx sheet.
    for (int c = 0; c < 5000; ++c) headers.push_back(book.text("C" + std::to_string(c + 1)));
    book.addSheet("Rilievo", X::row(1, headers));
    book.write(gdalWide);
  }
  const std::string odsWide = folder / "ventimila.ods";
  {
    OdsBook book;
    // A single header cell repeated across 20000 columns.
    book.addSheet("Rilievo", O::row({O::text("C", 20000)}) + O::row({O::number("1", "1")}));
    book.write(odsWide);
  }
  const std::string odsLong = folder / "ripetizioni.ods";
  {
    OdsBook book;
    std::string rows = O::row({O::text("Quota")});
    // 1001 row elements, each repeated 10000 times: 10010000 data rows plus the header, 10010001.
    for (int k = 0; k < 1001; ++k) rows += O::row({O::number("1.5", "1,5")}, 10000);
    book.addSheet("Rilievo", rows);
    book.write(odsLong);
  }
  const std::string odsHuge = folder / "enorme.ods";
  {
    OdsBook book;
    // 16384 columns and 1 + 1048575 = 1048576 rows, both within the limits, so the refusal comes
    // from memory alone.
    book.addSheet("Rilievo", O::row({O::text("C", 16384)}) +
                                 O::row({"<table:table-cell table:number-columns-repeated=\"16384\" "
                                         "office:value-type=\"float\" office:value=\"1\"/>"},
                                        1048575));
    book.write(odsHuge);
  }
  struct Refusal {
    std::string path;
    std::string reason;
  };
  const Refusal refusals[] = {
      {ten, "Too many rows (10000001): a sheet holds at most 1048576"},
      {wide, "Too many columns (20000): a table holds at most 16384"},
      {gdalWide, "Too many columns (5000): GDAL reads at most 2000 columns of an .xlsx sheet"},
      {odsWide, "Too many columns (20000): a table holds at most 16384"},
      {odsLong, "Too many rows (10010001): a sheet holds at most 1048576"},
      {odsHuge, "Not enough memory to open a sheet of 1048576 rows and 16384 columns"},
  };
  // The child starts with the memory of this process, and the sanitizers'.
  const long before = hardening::inChild([] {}).peakKiB;
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.path);
    // Each open runs in a child, whose peak memory less the empty child's must stay under 150 *
    // 1024 KiB, that is 150 MiB.
    const hardening::Outcome outcome = hardening::inChild([&] { import::openFile(r.path); });
    // The whole out text must equal the prefix and reason, with nothing after it, and err must
    // stay empty.
    EXPECT_EQ(outcome.out, "Cannot read sheet \"Rilievo\" of file \"" + r.path + "\". " + r.reason);
    EXPECT_EQ(outcome.err, "");
    // Loaded by GDAL, the ten million rows alone would take gigabytes.
    EXPECT_LT(outcome.peakKiB - before, 150 * 1024);
  }
}

// GDAL stops at 2000 columns of an .ods unless told otherwise.
TEST(BadBooksTest, WideOdsSheetsReadToTheTablesLimit) {
  TempFolder folder;
  const std::string path = folder / "largo.ods";
  OdsBook book;
  std::vector<std::string> headers;
  std::vector<std::string> values;
  // 3000 columns, past GDAL's default of 2000: headers C1 to C3000 and values 0 to 2999.
  for (int c = 0; c < 3000; ++c) {
    headers.push_back(O::text("C" + std::to_string(c + 1)));
    values.push_back(O::number(std::to_string(c), std::to_string(c)));
  }
  book.addSheet("Rilievo", O::row(headers) + O::row(values));
  book.write(path);
  // openFile must return all 3000 columns, not the first 2000.
  const table::OpenedTable opened = import::openFile(path);
  ASSERT_EQ(opened.columns, 3000);
  // Indices start at zero, so index 2999 is the last column, headed C3000 and holding the value
  // 2999.
  EXPECT_EQ(opened.table.header(2999), "C3000");
  EXPECT_EQ(opened.table.cell(2999, 0), "2999");
}

}  // namespace
