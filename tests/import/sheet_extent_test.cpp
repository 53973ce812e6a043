/*
 * Tests SheetScanner. It reads a worksheet's XML, either an .xlsx sheet or an .ods content file,
 * fed in pieces, and measures its SheetExtent. For .ods it also lists every sheet by decoded name,
 * in the book's order. extentOf picks the .ods sheet of a given name, or else the scanner's single
 * extent. expectSameInPieces checks that every two-piece split, and byte-by-byte feeding, measures
 * as the whole text does. The cases cover references, repeats, markup that holds no cells, and
 * sizes that must saturate. decodeXmlText is checked on its own.
 */
#include "import/sheet_extent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using import::SheetExtent;
using import::SheetScanner;
using Format = SheetScanner::Format;

// rows and columns are the highest row and column numbers holding a value, not counts, and
// firstRow is the lowest. A cell at row 9, column AB gives rows 9 and columns 28. cells counts the
// cells holding a value.
struct Case {
  const char* name;
  std::string xml;
  SheetExtent extent;  // firstRow, rows, columns, cells
};

// The .xlsx sheet, or the .ods sheet of that name.
SheetExtent extentOf(const SheetScanner& scanner, const std::string& sheet) {
  for (const SheetScanner::Sheet& s : scanner.sheets()) {
    if (s.name == sheet) return s.extent;
  }
  // The .xlsx cases pass no name, so they fall back here to the scanner's extent.
  return scanner.extent();
}

SheetExtent scanWhole(Format format, const std::string& xml, const std::string& sheet = {}) {
  SheetScanner scanner(format);
  scanner.feed(xml);
  return extentOf(scanner, sheet);
}

void expectExtent(const SheetExtent& got, const SheetExtent& expected) {
  EXPECT_EQ(got.firstRow, expected.firstRow);
  EXPECT_EQ(got.rows, expected.rows);
  EXPECT_EQ(got.columns, expected.columns);
  EXPECT_EQ(got.cells, expected.cells);
}

// Pieces arrive cut anywhere: inside a name, an attribute, a comment, a
// value. Every cut of the text in two, and one byte at a time, must measure
// as the whole does.
void expectSameInPieces(Format format, const std::string& xml, const std::string& sheet = {}) {
  const SheetExtent whole = scanWhole(format, xml, sheet);
  for (std::size_t cut = 0; cut <= xml.size(); ++cut) {
    SheetScanner scanner(format);
    scanner.feed(std::string_view(xml).substr(0, cut));
    scanner.feed(std::string_view(xml).substr(cut));
    SCOPED_TRACE("cut at " + std::to_string(cut));
    expectExtent(extentOf(scanner, sheet), whole);
  }
  SheetScanner bytes(format);
  for (char c : xml) bytes.feed(std::string_view(&c, 1));
  expectExtent(extentOf(bytes, sheet), whole);
}

const std::string kXlsxHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const std::string kXlsxTail = "</sheetData></worksheet>";

TEST(SheetExtentTest, XlsxRowsAndCellsByReferenceOrInTurn) {
  // A row or cell without a reference follows the one before it, so an unreferenced cell in row 3
  // sits in column A. Empty <c/> cells, styled cells and values that are empty or only spaces hold
  // nothing. A cached formula value and CDATA do hold a value, and commented-out rows are skipped.
  const Case cases[] = {
      {"empty", "", {0, 0, 0, 0}},
      {"numbered rows and cells",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
       "<row r=\"2\"><c r=\"A2\"><v>0.1</v></c><c r=\"C2\"><v>7</v></c></row>",
       {1, 2, 3, 4}},
      {"rows and cells without references follow the one before",
       "<row><c><v>1</v></c><c><v>2</v></c></row><row/><row><c/><c/><c><v>3</v></c></row>",
       {1, 3, 3, 3}},
      {"a gap in the rows and a late first row",
       "<row r=\"3\"><c t=\"inlineStr\"><is><t>A</t></is></c></row><row r=\"9\"><c r=\"AB9\"><v>1</v></c></row>",
       {3, 9, 28, 2}},
      {"styled empty cells and empty values hold nothing",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" s=\"3\"/><c r=\"Z2\"><v></v></c>"
       "<c r=\"ZZ2\"><f>A1</f><v> </v></c></row><row r=\"5\" spans=\"1:3\"/>",
       {1, 1, 1, 1}},
      {"a formula's cached value is a value",
       "<row r=\"4\"><c r=\"D4\"><f>1+1</f><v>2</v></c></row>",
       {4, 4, 4, 1}},
      {"prefixed names, a '>' inside an attribute, comments and CDATA",
       "<x:row r=\"2\" x:note='a>b'><x:c r=\"B2\"><x:v>5</x:v></x:c></x:row>"
       "<!-- <row r=\"100\"><c><v>1</v></c></row> --><row r=\"3\"><c r=\"C3\"><v><![CDATA[7]]></v></c></row>",
       {2, 3, 3, 2}},
      {"the last row of a sheet", "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>", {1048576, 1048576, 16384, 1}},
      {"absurd references saturate", "<row r=\"99999999999999999999999999\"><c r=\"ZZZZZZZZZZZZZZZZZZZ1\"><v>1</v></c></row>",
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string xml = kXlsxHead + c.xml + kXlsxTail;
    const SheetExtent got = scanWhole(Format::Xlsx, xml);
    // Absurd references must saturate rather than wrap. This case checks only that rows and
    // columns exceed 2^60 and that one cell was seen, and it skips the split check.
    if (std::string(c.name) == "absurd references saturate") {
      EXPECT_GT(got.rows, std::int64_t{1} << 60);
      EXPECT_GT(got.columns, std::int64_t{1} << 60);
      EXPECT_EQ(got.cells, 1);
      continue;
    }
    expectExtent(got, c.extent);
    expectSameInPieces(Format::Xlsx, xml);
  }
}

std::string odsContent(const std::string& tables) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>" +
         tables + "</office:spreadsheet></office:body></office:document-content>";
}

const std::string kValue = "<table:table-cell office:value-type=\"float\" office:value=\"1\"><text:p>1</text:p></table:table-cell>";

TEST(SheetExtentTest, OdsCountsRepeatsInEachSheet) {
  // The sheet "Altro" is placed before and after the measured sheet. Its three values must never
  // leak into "Rilievo & co", whose &amp; is decoded before the name is looked up.
  const std::string other = "<table:table table:name=\"Altro\"><table:table-row>" + kValue + kValue + kValue +
                            "</table:table-row></table:table>";
  // Repeats multiply: 3 rows of 2 repeated string cells give 6 cells. Trailing repeated empty rows
  // add nothing. Two leading empty rows put the header-rows row at 3, and a covered cell takes
  // column 1, so the group row's value lands in column 2. A table nested in a cell is not
  // measured.
  const Case cases[] = {
      {"plain rows", "<table:table-row>" + kValue + "<table:table-cell/>" + kValue + "</table:table-row><table:table-row>" +
                         kValue + "</table:table-row>",
       {1, 2, 3, 3}},
      {"repeated rows and cells",
       "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell table:number-columns-repeated=\"2\" "
       "office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>",
       {1, 3, 2, 6}},
      {"trailing empty rows as LibreOffice writes them do not count",
       "<table:table-row>" + kValue + "</table:table-row><table:table-row table:number-rows-repeated=\"1048575\">"
       "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>",
       {1, 1, 1, 1}},
      {"empty rows first, in groups and header rows",
       "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row><table:table-header-rows>"
       "<table:table-row>" + kValue + "</table:table-row></table:table-header-rows><table:table-row-group>"
       "<table:table-row><table:covered-table-cell/>" + kValue + "</table:table-row></table:table-row-group>",
       {3, 4, 2, 2}},
      {"a table inside a cell is not the sheet's",
       "<table:table-row><table:table-cell office:value-type=\"string\"><table:table table:name=\"Dentro\">"
       "<table:table-row table:number-rows-repeated=\"9\">" + kValue + "</table:table-row></table:table>"
       "</table:table-cell></table:table-row>",
       {1, 1, 1, 1}},
      {"a repeat bomb saturates instead of wrapping round",
       "<table:table-row table:number-rows-repeated=\"2147483647\"><table:table-cell "
       "table:number-columns-repeated=\"2147483647\" office:value-type=\"float\" office:value=\"1\"/>"
       "</table:table-row><table:table-row table:number-rows-repeated=\"2147483647\"><table:table-cell "
       "table:number-columns-repeated=\"2147483647\" office:value-type=\"float\" office:value=\"1\"/></table:table-row>",
       {1, 4294967294, 2147483647, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string xml =
        odsContent(other + "<table:table table:name=\"Rilievo &amp; co\">" + c.xml + "</table:table>" + other);
    const SheetExtent got = scanWhole(Format::Ods, xml, "Rilievo & co");
    // The two bomb rows give rows = 2 × 2147483647 = 4294967294. cells must only exceed 2^60, and
    // firstRow and the split check are skipped.
    if (std::string(c.name).starts_with("a repeat bomb")) {
      EXPECT_EQ(got.rows, c.extent.rows);
      EXPECT_EQ(got.columns, c.extent.columns);
      EXPECT_GT(got.cells, std::int64_t{1} << 60);
      continue;
    }
    expectExtent(got, c.extent);
    expectSameInPieces(Format::Ods, xml, "Rilievo & co");
  }
}

TEST(SheetExtentTest, OdsSheetsInTheBooksOrder) {
  // The self-closing "Vuoto" table is left out of the list. The empty open-and-close table is kept
  // with an all-zero extent, so exactly two sheets appear.
  const std::string xml = odsContent("<table:table table:name=\"Uno\"><table:table-row>" + kValue +
                                     "</table:table-row></table:table><table:table table:name=\"Vuoto\"/>"
                                     "<table:table table:name=\"Tre &amp; pi&#249;\"></table:table>");
  SheetScanner scanner(Format::Ods);
  scanner.feed(xml);
  ASSERT_EQ(scanner.sheets().size(), 2u);
  EXPECT_EQ(scanner.sheets()[0].name, "Uno");
  expectExtent(scanner.sheets()[0].extent, {1, 1, 1, 1});
  EXPECT_EQ(scanner.sheets()[1].name, "Tre & più");
  expectExtent(scanner.sheets()[1].extent, {0, 0, 0, 0});
}

TEST(SheetExtentTest, XmlTextDecoding) {
  EXPECT_EQ(import::decodeXmlText("Tre &amp; pi&#249; &#x4E2D; &lt;&gt;&quot;&apos;"), "Tre & più 中 <>\"'");
  // Unknown entities, a surrogate reference, an empty &#; and a lone & are all left exactly as
  // written.
  EXPECT_EQ(import::decodeXmlText("a &unknown; b &#xD800; &#; &"), "a &unknown; b &#xD800; &#; &");
}

}  // namespace
