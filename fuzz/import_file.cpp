// Spreadsheets and GPS or GIS files made of fuzzed bytes, read as the window
// and the command line read them: each gives a sound table or a message
// naming the file, never a crash, a hang or memory out of bounds. The first
// byte chooses the kind and how the bytes become a file (as they are, or as
// the main part of an archive); the second may repeat them, so that a few
// bytes make the large parts that once cost gigabytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "import/import_file.h"
#include "table/commands.h"
#include "table/table.h"
#include "temp_folder.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "zip/archive_writer.h"

namespace {

// The cap for payloads packed in an archive: 32 << 20 is 33,554,432 bytes.
constexpr std::size_t kMaxRepeated = std::size_t{32} << 20;

// Replaces any earlier file at the path; a failed write aborts the run instead of leaving a
// partial file for the readers.
void putBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good());
}

using Parts = std::vector<std::pair<std::string, std::string>>;

// Each part becomes one entry, in the order given, and the archive is committed only after the
// last.
void putZip(const std::string& path, const Parts& parts) {
  text::FileSink file(path);
  zip::ArchiveWriter archive(file, 1);
  for (const auto& [name, bytes] : parts) {
    archive.beginEntry(name);
    archive.write(bytes);
  }
  archive.commit();
}

// The fixed parts of a workbook with two worksheets, so that only the part under test carries
// fuzzed bytes.
const char kTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet2.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>";
const char kRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
// Both sheets carry the same name, so a choice by that name meets two matches.
const char kWorkbook[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"Rilievo\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Rilievo\" sheetId=\"2\" r:id=\"rId2\"/>"
    "</sheets></workbook>";
// rId3 points the workbook at the shared strings, which the second sheet reads by index.
const char kWorkbookRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet2.xml\"/>"
    "<Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>";
const char kSheetHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const char kSheetTail[] = "</sheetData></worksheet>";
// Cells that take shared strings 0, 1 and 2 beside a plain number, so that fuzzed shared strings
// in case 6 are looked up.
const char kStringsSheet[] =
    "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row><row r=\"2\"><c t=\"s\"><v>2</v></c>"
    "<c><v>1.5</v></c></row>";
const char kContentHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>";
const char kContentTail[] = "</office:spreadsheet></office:body></office:document-content>";

// The fuzzed sheet goes between the fixed head and tail of sheet1, and the strings replace the
// whole shared-strings part; sheet2 stays fixed in every case.
Parts xlsx(const std::string& sheet, const std::string& strings) {
  return {{"[Content_Types].xml", kTypes},
          {"_rels/.rels", kRels},
          {"xl/workbook.xml", kWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRels},
          {"xl/sharedStrings.xml", strings},
          {"xl/worksheets/sheet1.xml", std::string(kSheetHead) + sheet + kSheetTail},
          {"xl/worksheets/sheet2.xml", std::string(kSheetHead) + kStringsSheet + kSheetTail}};
}

// When the text is shorter than the start, compare() sees the whole text, which cannot match, so
// the answer is false.
bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the kind and the second the repeating, so inputs with fewer bytes are
  // skipped.
  if (size < 2) return 0;
  // Kinds 0 to 9 each build one file; kind 10 falls to the Shapefile case.
  const int kind = data[0] % 11;
  const std::string_view given(reinterpret_cast<const char*>(data) + 2, size - 2);
  // One input in sixteen is repeated, up to 2^15 times: the parts of an
  // archive up to kMaxRepeated, where the packing ratio matters; a file as
  // it is up to 1 MiB, since the readers then parse it all.
  const bool archived = kind == 3 || kind == 5 || kind == 6 || kind == 8;
  // A file written as it is gets at most 1 MiB, 1,048,576 bytes.
  const std::size_t most = archived ? kMaxRepeated : std::size_t{1} << 20;
  std::string payload(given);
  // Only second bytes 240 to 255 repeat, 16 values of 256, giving 0 to 15 doublings; for example 3
  // bytes with a second byte of 255 double 15 times to 98,304 bytes, and doubling stops early once
  // the next would pass the cap.
  for (int doubling = data[1] >= 240 ? data[1] - 240 : 0; doubling > 0 && payload.size() * 2 <= most && !payload.empty();
       --doubling) {
    payload += payload;
  }

  // Every kind writes under the same stem, so each input's files take the place of the last
  // input's.
  const std::string stem = tempFolder() + "/prova";
  std::string path;
  // GIS kinds are the default; the spreadsheet cases turn this off, and that decides how many
  // sheet choices are tried and which properties are checked.
  bool gis = true;
  switch (kind) {
    case 0: path = stem + ".geojson"; putBytes(path, payload); break;
    case 1: path = stem + ".gpx"; putBytes(path, payload); break;
    case 2: path = stem + ".kml"; putBytes(path, payload); break;
    // Case 3 packs the payload as the KML inside a KMZ, while case 4 names the raw bytes .kmz so
    // that the archive reading itself is fuzzed.
    case 3: path = stem + ".kmz"; putZip(path, {{"doc.kml", payload}}); break;
    case 4: path = stem + ".kmz"; putBytes(path, payload); break;
    case 5:
      path = stem + ".xlsx";
      putZip(path, xlsx(payload, "<sst><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si></sst>"));
      gis = false;
      break;
    case 6:
      path = stem + ".xlsx";
      putZip(path, xlsx("<row r=\"1\"><c><v>1</v></c></row>", payload));
      gis = false;
      break;
    case 7: path = stem + ".xlsx"; putBytes(path, payload); gis = false; break;
    case 8:
      path = stem + ".ods";
      putZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                    {"content.xml", std::string(kContentHead) + payload + kContentTail}});
      gis = false;
      break;
    case 9: path = stem + ".ods"; putBytes(path, payload); gis = false; break;
    default: {
      // A Shapefile's parts: the .shp and .shx as long as the first four
      // bytes say (two each, little-endian), the .dbf the rest.
      path = stem + ".shp";
      // The lengths come from the given bytes, not the repeated payload; for example a start of 10
      // 00 05 00 gives a 16-byte .shp, a 5-byte .shx and the rest as .dbf.
      const std::string_view parts = given.size() < 4 ? std::string_view() : given.substr(4);
      const auto length = [&](std::size_t at) {
        return given.size() < 4 ? 0 : static_cast<std::size_t>(static_cast<unsigned char>(given[at]) |
                                                               static_cast<unsigned char>(given[at + 1]) << 8);
      };
      const std::size_t shp = std::min(length(0), parts.size());
      // shp is at most parts.size(), so this subtraction cannot wrap, and each piece is cut to
      // what is left.
      const std::size_t shx = std::min(length(2), parts.size() - shp);
      putBytes(path, parts.substr(0, shp));
      putBytes(stem + ".shx", parts.substr(shp, shx));
      putBytes(stem + ".dbf", parts.substr(shp + shx));
      break;
    }
  }

  // No choice first, then the choices made from the texts "2" and "Rilievo", the latter the name
  // both sheets of the built workbook carry.
  const std::vector<const char*> choices{"", "2", "Rilievo"};
  for (const char* choice : choices) {
    // GIS files are opened once, with the empty choice alone.
    if (gis && *choice) break;
    try {
      const table::OpenedTable opened =
          import::openFile(path, *choice ? import::SheetChoice::fromText(choice) : import::SheetChoice{});
      const table::Table& table = opened.table;
      // The counts the opener reports must match the table it returns.
      FUZZ_CHECK(opened.rows == table.rowCount() && opened.columns == table.columnCount());
      FUZZ_CHECK(opened.columns > 0 && opened.columns <= table::kMaxColumns && opened.rows >= 0);
      if (gis) {
        // A GIS file that opens must give at least one row and the four fixed leading headers.
        FUZZ_CHECK(opened.rows > 0);
        FUZZ_CHECK(table.header(0) == "Punto" && table.header(1) == "Tracciato" && table.header(2) == "Lat" &&
                   table.header(3) == "Lon");
      } else {
        // A spreadsheet that opens must also list at least one sheet name.
        FUZZ_CHECK(!import::sheetNames(path).empty());
      }
    } catch (const text::Error& e) {
      // Only text::Error is caught: any other exception reaches libFuzzer as a crash, and a
      // message must name this path in one of the three forms.
      const std::string message = e.what();
      FUZZ_CHECK(startsWith(message, "Cannot read file \"" + path + "\". ") ||
                 startsWith(message, "Cannot open file \"" + path + "\". ") ||
                 (startsWith(message, "Cannot read sheet \"") && message.find(" of file \"" + path + "\". ") != std::string::npos));
    }
  }
  // Failures were already reported through FUZZ_CHECK, so the input is always accepted here.
  return 0;
}
