/*
 * Builds small .xlsx, .ods, compound and Shapefile files on disk for the import tests. XlsxBook
 * and OdsBook collect sheets as strings of row XML, made by their static cell and row helpers.
 * They then write each book as a zip package through ZipWriter, which streams every part into a
 * GDAL /vsizip/ archive. XlsxBook::text also fills the shared string table that writeFrame writes,
 * so every text() call must come before the book is written. compoundFile builds a 2048-byte
 * compound file in memory, and the two Shapefile writers go through GDAL's driver, the raw one
 * then editing the files GDAL leaves.
 */
#include "book_writer.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace import_test {

namespace {

// Writes the low size bytes of value, lowest first: value 0x3E with size 2 gives 0x3E then 0x00.
// at + size must lie within bytes, since operator[] neither checks nor grows the string.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Deleter that lets unique_ptr close a dataset with GDALClose on every way out of a scope, thrown
// errors included.
struct DatasetClose {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

// Opens a path for writing through GDAL's virtual file layer; a failure aborts the process at once
// rather than returning a null handle to write through.
VSILFILE* openOrAbort(const std::string& name) {
  VSILFILE* file = VSIFOpenL(name.c_str(), "wb");
  if (!file) std::abort();
  return file;
}

// The content types every book shares; writeFrame appends one Override per worksheet and then the
// closing tag.
const char kContentTypesHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "<Override PartName=\"/xl/sharedStrings.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";

// Cell styles 1 to 3: a date, a date and time, a time (built-in formats 14
// and 21, and one of the book's own).
const char kStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\\ hh:mm:ss\"/></numFmts>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" applyNumberFormat=\"1\"/><xf numFmtId=\"21\" applyNumberFormat=\"1\"/></cellXfs>"
    "</styleSheet>";

// A worksheet part wraps the caller's rows between this head and kSheetTail, so the caller gives
// only row elements.
const char kSheetHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData>";
const char kSheetTail[] = "</sheetData></worksheet>";

}  // namespace

// The braces let GDAL take the whole path as the archive although it ends in .xlsx or .ods rather
// than .zip; zip_ keeps the archive open while its parts are written.
ZipWriter::ZipWriter(std::string path) : path_(std::move(path)), zip_(openOrAbort("/vsizip/{" + path_ + "}")) {}

// A part still open is closed before the archive, since the archive is complete only once zip_ is
// closed.
ZipWriter::~ZipWriter() {
  if (part_) VSIFCloseL(part_);
  VSIFCloseL(zip_);
}

// begin, write and end in one call, for a part that fits in memory.
void ZipWriter::add(const std::string& name, std::string_view bytes) {
  begin(name);
  write(bytes);
  end();
}

// One part at a time: end must close the current part before the next begin, and write needs a
// begin before it.
void ZipWriter::begin(const std::string& name) { part_ = openOrAbort("/vsizip/{" + path_ + "}/" + name); }

void ZipWriter::write(std::string_view bytes) {
  // A short write aborts, like a failed open, so a file is never left cut short without notice.
  if (VSIFWriteL(bytes.data(), 1, bytes.size(), part_) != bytes.size()) std::abort();
}

void ZipWriter::end() {
  // Resetting part_ tells the destructor there is no part left to close.
  VSIFCloseL(part_);
  part_ = nullptr;
}

// Escapes the four characters that matter in element text and in double-quoted attributes;
// apostrophes pass unchanged. For example a<b & "c" becomes a&lt;b &amp; &quot;c&quot;.
std::string escapeXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Each call appends to the shared string table, even for a text seen before, and returns a cell
// pointing at the new index: the first call gives <v>0</v>, the second <v>1</v>.
std::string XlsxBook::text(std::string_view text) {
  strings_.emplace_back(text);
  return "<c t=\"s\"><v>" + std::to_string(strings_.size() - 1) + "</v></c>";
}

// Inline text is escaped here because it goes straight into the sheet; shared texts are escaped
// when writeFrame writes the table.
std::string XlsxBook::inlineText(std::string_view text) {
  return "<c t=\"inlineStr\"><is><t>" + escapeXml(text) + "</t></is></c>";
}

// digits go in unescaped, so they must already be valid XML text.
std::string XlsxBook::number(std::string_view digits) { return "<c><v>" + std::string(digits) + "</v></c>"; }
// s indexes the cellXfs of kStyles: 1 uses format 14, 2 format 164 and 3 format 21.
std::string XlsxBook::date(std::string_view serial) { return "<c s=\"1\"><v>" + std::string(serial) + "</v></c>"; }
std::string XlsxBook::dateTime(std::string_view serial) { return "<c s=\"2\"><v>" + std::string(serial) + "</v></c>"; }
std::string XlsxBook::time(std::string_view serial) { return "<c s=\"3\"><v>" + std::string(serial) + "</v></c>"; }
std::string XlsxBook::boolean(bool value) { return std::string("<c t=\"b\"><v>") + (value ? "1" : "0") + "</v></c>"; }
// Style 1 with no v element: a date-styled cell that holds no value.
std::string XlsxBook::empty() { return "<c s=\"1\"/>"; }

// Inserts the attribute right after "<c", so cell must start with it: at("B3", number("7")) gives
// <c r="B3"><v>7</v></c>.
std::string XlsxBook::at(std::string_view reference, std::string cell) {
  return cell.insert(2, " r=\"" + std::string(reference) + "\"");
}

// The r attribute numbers the row explicitly, which lets a caller skip rows, as the 400000-row gap
// in the tests does.
std::string XlsxBook::row(int number, const std::vector<std::string>& cells) {
  std::string xml = "<row r=\"" + std::to_string(number) + "\">";
  for (const std::string& cell : cells) xml += cell;
  return xml + "</row>";
}

// Sheets keep the order of these calls; the n-th, counting from 1, becomes sheetn.xml with sheetId
// n and rId n.
void XlsxBook::addSheet(std::string name, std::string rows) { sheets_.emplace_back(std::move(name), std::move(rows)); }

void XlsxBook::writeFrame(ZipWriter& zip) const {
  // The content types, the workbook and its relationships grow together in one pass, so the n-th
  // sheet gets the same number in all three.
  std::string types = kContentTypesHead;
  std::string workbook =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
  // Styles and shared strings take rId100 and rId101, apart from the sheets' rId1, rId2 and
  // onward.
  std::string relations =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId100\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
      "Target=\"styles.xml\"/>"
      "<Relationship Id=\"rId101\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
      "Target=\"sharedStrings.xml\"/>";
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    workbook += "<sheet name=\"" + escapeXml(sheets_[i].first) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    relations += "<Relationship Id=\"rId" + n +
                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  // count and uniqueCount both equal the number of text() calls, because duplicates are kept as
  // separate entries.
  std::string shared = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                       std::to_string(strings_.size()) + "\" uniqueCount=\"" + std::to_string(strings_.size()) + "\">";
  // xml:space="preserve" keeps the leading and trailing blanks of each text.
  for (const std::string& text : strings_) shared += "<si><t xml:space=\"preserve\">" + escapeXml(text) + "</t></si>";
  // Only the frame is written here; the worksheet parts are left to write or to a caller that
  // streams them, and they must use the names listed in it.
  zip.add("[Content_Types].xml", types + "</Types>");
  zip.add("_rels/.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/></Relationships>");
  zip.add("xl/workbook.xml", workbook + "</sheets></workbook>");
  zip.add("xl/_rels/workbook.xml.rels", relations + "</Relationships>");
  zip.add("xl/styles.xml", kStyles);
  zip.add("xl/sharedStrings.xml", shared + "</sst>");
}

void XlsxBook::write(const std::string& path) const {
  ZipWriter zip(path);
  writeFrame(zip);
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    // The part name repeats writeFrame's numbering, so each relationship finds its sheet.
    zip.add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", kSheetHead + sheets_[i].second + kSheetTail);
  }
}

// A repeat above 1 adds number-columns-repeated, so one element stands for that many cells; a
// repeat of 1 or less writes a single cell.
std::string OdsBook::text(std::string_view text, int repeat) {
  return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"" +
         (repeat > 1 ? " table:number-columns-repeated=\"" + std::to_string(repeat) + "\"" : std::string()) +
         "><text:p>" + escapeXml(text) + "</text:p></table:table-cell>";
}

// value is what a reader takes as the number and shown is only the displayed text, as in
// number("1.5", "1,5").
std::string OdsBook::number(std::string_view value, std::string_view shown) {
  return "<table:table-cell office:value-type=\"float\" office:value=\"" + std::string(value) +
         "\" calcext:value-type=\"float\"><text:p>" + std::string(shown) + "</text:p></table:table-cell>";
}

std::string OdsBook::date(std::string_view iso, std::string_view shown) {
  return "<table:table-cell table:style-name=\"ce1\" office:value-type=\"date\" office:date-value=\"" +
         std::string(iso) + "\" calcext:value-type=\"date\"><text:p>" + std::string(shown) + "</text:p></table:table-cell>";
}

std::string OdsBook::time(std::string_view duration, std::string_view shown) {
  return "<table:table-cell office:value-type=\"time\" office:time-value=\"" + std::string(duration) +
         "\" calcext:value-type=\"time\"><text:p>" + std::string(shown) + "</text:p></table:table-cell>";
}

std::string OdsBook::boolean(bool value, std::string_view shown) {
  return std::string("<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"") +
         (value ? "true" : "false") + "\" calcext:value-type=\"boolean\"><text:p>" + std::string(shown) +
         "</text:p></table:table-cell>";
}

std::string OdsBook::empty(int repeat) {
  return repeat > 1 ? "<table:table-cell table:number-columns-repeated=\"" + std::to_string(repeat) + "\"/>"
                    : "<table:table-cell/>";
}

// A repeat above 1 adds number-rows-repeated, which the tests use to make up to 1048575 rows from
// one element.
std::string OdsBook::row(const std::vector<std::string>& cells, int repeat) {
  std::string xml = "<table:table-row table:style-name=\"ro1\"" +
                    (repeat > 1 ? " table:number-rows-repeated=\"" + std::to_string(repeat) + "\"" : std::string()) + ">";
  for (const std::string& cell : cells) xml += cell;
  return xml + "</table:table-row>";
}

void OdsBook::addSheet(std::string name, std::string rows) { sheets_.emplace_back(std::move(name), std::move(rows)); }

void OdsBook::write(const std::string& path, bool encrypted) const {
  ZipWriter zip(path);
  // mimetype is added first, where ODF readers expect the first entry of the zip.
  zip.add("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
  std::string manifest =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
      "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
      "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
      "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"";
  // A password encrypts content.xml and says how in the manifest.
  manifest += encrypted ? " manifest:size=\"2048\"><manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" "
                          "manifest:checksum=\"AAAA\"><manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" "
                          "manifest:initialisation-vector=\"AAAA\"/><manifest:key-derivation "
                          "manifest:key-derivation-name=\"PBKDF2\" manifest:iteration-count=\"1024\" "
                          "manifest:salt=\"AAAA\"/></manifest:encryption-data></manifest:file-entry>"
                        : "/>";
  zip.add("META-INF/manifest.xml", manifest + "</manifest:manifest>");
  std::string content =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
      "office:version=\"1.3\"><office:body><office:spreadsheet>";
  // Each sheet is a table that opens with one column element repeated 1024 times, then holds the
  // caller's rows as they stand.
  for (const auto& [name, rows] : sheets_) {
    content += "<table:table table:name=\"" + escapeXml(name) + "\" table:style-name=\"ta1\">"
               "<table:table-column table:number-columns-repeated=\"1024\"/>" + rows + "</table:table>";
  }
  content += "</office:spreadsheet></office:body></office:document-content>";
  if (encrypted) {
    std::string scrambled;
    // In place of the XML go 2048 bytes of a fixed pattern, byte i being (i * 7919 + 13) % 251, so
    // byte 0 is 13 and byte 1 is 151. The length matches the manifest's size of 2048, and the
    // bytes are not XML.
    for (std::size_t i = 0; i < 2048; ++i) scrambled += static_cast<char>((i * 7919 + 13) % 251);
    content = scrambled;
  }
  // content.xml goes in after the manifest that describes it.
  zip.add("content.xml", content);
}

// Builds a 2048-byte image in four 512-byte blocks: the header, the FAT, the directory, and a last
// block of zeros that every stream points at.
std::string compoundFile(const std::vector<std::string>& streams) {
  std::string file(512 * 4, '\0');
  // The header opens with the eight signature bytes.
  file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  putLittleEndian(file, 0x18, 0x3E, 2);
  putLittleEndian(file, 0x1A, 3, 2);
  putLittleEndian(file, 0x1C, 0xFFFE, 2);
  putLittleEndian(file, 0x1E, 9, 2);  // 512-byte sectors
  putLittleEndian(file, 0x20, 6, 2);
  putLittleEndian(file, 0x2C, 1, 4);           // one FAT sector,
  putLittleEndian(file, 0x30, 1, 4);           // the directory in sector 1,
  putLittleEndian(file, 0x38, 4096, 4);
  putLittleEndian(file, 0x3C, 0xFFFFFFFE, 4);  // no mini FAT
  putLittleEndian(file, 0x44, 0xFFFFFFFE, 4);
  putLittleEndian(file, 0x4C, 0, 4);           // the FAT in sector 0
  // Fills the rest of the header's list of FAT sectors, after the single entry at 0x4C, with
  // 0xFFFFFFFF.
  for (std::size_t at = 0x50; at < 512; at += 4) putLittleEndian(file, at, 0xFFFFFFFF, 4);
  // The FAT starts right after the header, at byte 512; its first three entries cover sector 0
  // (the FAT itself), sector 1 (the directory) and sector 2 (the stream data).
  const std::size_t fat = 512;
  putLittleEndian(file, fat, 0xFFFFFFFD, 4);
  putLittleEndian(file, fat + 4, 0xFFFFFFFE, 4);
  putLittleEndian(file, fat + 8, 0xFFFFFFFE, 4);
  // Every other FAT entry is 0xFFFFFFFF.
  for (std::size_t at = fat + 12; at < fat + 512; at += 4) putLittleEndian(file, at, 0xFFFFFFFF, 4);
  // The root entry comes first, then one entry per stream name in the order given.
  std::vector<std::string> names{"Root Entry"};
  names.insert(names.end(), streams.begin(), streams.end());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Entries are 128 bytes each from byte 1024, sector 1: with the streams {"Workbook",
    // "SummaryInformation"} they sit at 1024, 1152 and 1280. The 512-byte directory sector holds
    // four entries.
    const std::size_t entry = 1024 + 128 * i;
    // Names are written as 16-bit little-endian characters with the high byte left zero; the
    // length at 0x40 counts these bytes and a final zero, 22 for "Root Entry".
    for (std::size_t k = 0; k < names[i].size(); ++k) file[entry + 2 * k] = names[i][k];
    putLittleEndian(file, entry + 0x40, 2 * (names[i].size() + 1), 2);
    file[entry + 0x42] = i == 0 ? 5 : 2;
    putLittleEndian(file, entry + 0x44, 0xFFFFFFFF, 4);
    // Entries are linked by index through the field at 0x48, each to the next and the last to
    // 0xFFFFFFFF; the root's field at 0x4C points at entry 1, the first stream.
    putLittleEndian(file, entry + 0x48, i + 1 < names.size() ? i + 1 : 0xFFFFFFFF, 4);
    putLittleEndian(file, entry + 0x4C, i == 0 ? 1 : 0xFFFFFFFF, 4);
    // Every stream starts at sector 2 with a size of 512, so all of them read the same zeros; the
    // root has size 0.
    putLittleEndian(file, entry + 0x74, i == 0 ? 0xFFFFFFFE : 2, 4);
    putLittleEndian(file, entry + 0x78, i == 0 ? 0 : 512, 8);
  }
  return file;
}

void writeShapefile(const std::string& path, int epsg, const std::vector<std::pair<double, double>>& points) {
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
  // DatasetClose closes the dataset when it leaves scope, on return and on a thrown error alike.
  std::unique_ptr<GDALDataset, DatasetClose> dataset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!dataset) throw std::runtime_error("cannot create the Shapefile " + path);
  OGRSpatialReference system;
  system.importFromEPSG(epsg);
  // With epsg 0 no coordinate system is passed; system is still filled but goes unused.
  OGRLayer* layer = dataset->CreateLayer("punti", epsg ? &system : nullptr, wkbPoint, nullptr);
  if (!layer) throw std::runtime_error("cannot add a layer to the Shapefile " + path);
  OGRFieldDefn name("Nome", OFTString);
  OGRFieldDefn height("Quota", OFTReal);
  OGRFieldDefn date("Data", OFTDate);
  layer->CreateField(&name);
  layer->CreateField(&height);
  layer->CreateField(&date);
  // Point i gets the name Caposaldo i + 1, the height 100.25 + i and the date 2024-05-(6 + i): the
  // second point is Caposaldo 2, 101.25, 2024-05-07.
  for (std::size_t i = 0; i < points.size(); ++i) {
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("Nome", ("Caposaldo " + std::to_string(i + 1)).c_str());
    feature.SetField("Quota", 100.25 + static_cast<double>(i));
    feature.SetField("Data", 2024, 5, static_cast<int>(6 + i));
    OGRPoint point(points[i].first, points[i].second);
    feature.SetGeometry(&point);
    if (layer->CreateFeature(&feature) != OGRERR_NONE) throw std::runtime_error("cannot write a point of " + path);
  }
}

void writeRawTextShapefile(const std::string& path, const std::vector<std::string>& fieldNames,
                           const std::vector<std::vector<std::string>>& rows) {
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
  std::unique_ptr<GDALDataset, DatasetClose> dataset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!dataset) throw std::runtime_error("cannot create the Shapefile " + path);
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  const char* const noRecoding[] = {"ENCODING=", nullptr};
  OGRLayer* layer = dataset->CreateLayer("punti", &wgs84, wkbPoint, const_cast<char**>(noRecoding));
  if (!layer) throw std::runtime_error("cannot add a layer to the Shapefile " + path);
  // Every field is text, named by the bytes given; a field GDAL refuses throws.
  for (const std::string& name : fieldNames) {
    OGRFieldDefn field(name.c_str(), OFTString);
    if (layer->CreateField(&field) != OGRERR_NONE) throw std::runtime_error("cannot add the field " + name);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    OGRFeature feature(layer->GetLayerDefn());
    // A row shorter than fieldNames leaves its last fields unset; texts beyond the field count are
    // ignored.
    for (std::size_t f = 0; f < rows[r].size() && f < fieldNames.size(); ++f) {
      feature.SetField(static_cast<int>(f), rows[r][f].c_str());
    }
    // Row r lies at x 9 + 0.01 r, y 45, so row 2 is at (9.02, 45).
    OGRPoint point(9 + 0.01 * static_cast<double>(r), 45);
    feature.SetGeometry(&point);
    if (layer->CreateFeature(&feature) != OGRERR_NONE) throw std::runtime_error("cannot write a point of " + path);
  }
  // Closing the dataset before the edits below lets GDAL finish with its files first, so the
  // removed .cpg and the patched .dbf byte stay as they are left.
  dataset.reset();
  // path must end in a four-character extension such as .shp: punti.shp gives punti, then
  // punti.cpg and punti.dbf.
  const std::string stem = path.substr(0, path.size() - 4);
  std::remove((stem + ".cpg").c_str());
  setLanguageDriver(stem + ".dbf", 0);
}

void setLanguageDriver(const std::string& dbf, unsigned char id) {
  // Opened for update in place, so only the single byte changes.
  VSILFILE* file = VSIFOpenL(dbf.c_str(), "r+b");
  if (!file) throw std::runtime_error("cannot open " + dbf);
  // Byte 29 of the .dbf header holds the language driver id.
  VSIFSeekL(file, 29, SEEK_SET);
  VSIFWriteL(&id, 1, 1, file);
  VSIFCloseL(file);
}

}  // namespace import_test
