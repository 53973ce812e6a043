#include "book_writer.h"

#include <cstdlib>

namespace import_test {

namespace {

VSILFILE* openOrAbort(const std::string& name) {
  VSILFILE* file = VSIFOpenL(name.c_str(), "wb");
  if (!file) std::abort();
  return file;
}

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

const char kSheetHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData>";
const char kSheetTail[] = "</sheetData></worksheet>";

}  // namespace

ZipWriter::ZipWriter(std::string path) : path_(std::move(path)), zip_(openOrAbort("/vsizip/{" + path_ + "}")) {}

ZipWriter::~ZipWriter() {
  if (part_) VSIFCloseL(part_);
  VSIFCloseL(zip_);
}

void ZipWriter::add(const std::string& name, std::string_view bytes) {
  begin(name);
  write(bytes);
  end();
}

void ZipWriter::begin(const std::string& name) { part_ = openOrAbort("/vsizip/{" + path_ + "}/" + name); }

void ZipWriter::write(std::string_view bytes) {
  if (VSIFWriteL(bytes.data(), 1, bytes.size(), part_) != bytes.size()) std::abort();
}

void ZipWriter::end() {
  VSIFCloseL(part_);
  part_ = nullptr;
}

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

std::string XlsxBook::text(std::string_view text) {
  strings_.emplace_back(text);
  return "<c t=\"s\"><v>" + std::to_string(strings_.size() - 1) + "</v></c>";
}

std::string XlsxBook::inlineText(std::string_view text) {
  return "<c t=\"inlineStr\"><is><t>" + escapeXml(text) + "</t></is></c>";
}

std::string XlsxBook::number(std::string_view digits) { return "<c><v>" + std::string(digits) + "</v></c>"; }
std::string XlsxBook::date(std::string_view serial) { return "<c s=\"1\"><v>" + std::string(serial) + "</v></c>"; }
std::string XlsxBook::dateTime(std::string_view serial) { return "<c s=\"2\"><v>" + std::string(serial) + "</v></c>"; }
std::string XlsxBook::time(std::string_view serial) { return "<c s=\"3\"><v>" + std::string(serial) + "</v></c>"; }
std::string XlsxBook::boolean(bool value) { return std::string("<c t=\"b\"><v>") + (value ? "1" : "0") + "</v></c>"; }
std::string XlsxBook::empty() { return "<c s=\"1\"/>"; }

std::string XlsxBook::at(std::string_view reference, std::string cell) {
  return cell.insert(2, " r=\"" + std::string(reference) + "\"");
}

std::string XlsxBook::row(int number, const std::vector<std::string>& cells) {
  std::string xml = "<row r=\"" + std::to_string(number) + "\">";
  for (const std::string& cell : cells) xml += cell;
  return xml + "</row>";
}

void XlsxBook::addSheet(std::string name, std::string rows) { sheets_.emplace_back(std::move(name), std::move(rows)); }

void XlsxBook::writeFrame(ZipWriter& zip) const {
  std::string types = kContentTypesHead;
  std::string workbook =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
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
  std::string shared = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                       std::to_string(strings_.size()) + "\" uniqueCount=\"" + std::to_string(strings_.size()) + "\">";
  for (const std::string& text : strings_) shared += "<si><t xml:space=\"preserve\">" + escapeXml(text) + "</t></si>";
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
    zip.add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", kSheetHead + sheets_[i].second + kSheetTail);
  }
}

std::string OdsBook::text(std::string_view text, int repeat) {
  return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"" +
         (repeat > 1 ? " table:number-columns-repeated=\"" + std::to_string(repeat) + "\"" : std::string()) +
         "><text:p>" + escapeXml(text) + "</text:p></table:table-cell>";
}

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

std::string OdsBook::row(const std::vector<std::string>& cells, int repeat) {
  std::string xml = "<table:table-row table:style-name=\"ro1\"" +
                    (repeat > 1 ? " table:number-rows-repeated=\"" + std::to_string(repeat) + "\"" : std::string()) + ">";
  for (const std::string& cell : cells) xml += cell;
  return xml + "</table:table-row>";
}

void OdsBook::addSheet(std::string name, std::string rows) { sheets_.emplace_back(std::move(name), std::move(rows)); }

void OdsBook::write(const std::string& path, bool encrypted) const {
  ZipWriter zip(path);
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
  for (const auto& [name, rows] : sheets_) {
    content += "<table:table table:name=\"" + escapeXml(name) + "\" table:style-name=\"ta1\">"
               "<table:table-column table:number-columns-repeated=\"1024\"/>" + rows + "</table:table>";
  }
  content += "</office:spreadsheet></office:body></office:document-content>";
  if (encrypted) {
    std::string scrambled;
    for (std::size_t i = 0; i < 2048; ++i) scrambled += static_cast<char>((i * 7919 + 13) % 251);
    content = scrambled;
  }
  zip.add("content.xml", content);
}

}  // namespace import_test
