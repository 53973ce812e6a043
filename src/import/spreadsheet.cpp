// Spreadsheets through GDAL's XLSX, ODS and XLS readers.

#include "import/gdal_internal.h"

#include <cpl_conv.h>
#include <cpl_minixml.h>
#include <cpl_vsi.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "import/cell_text.h"
#include "import/sheet_extent.h"
#include "table/commands.h"
#include "table/progress.h"
#include "table/table.h"

namespace import {

namespace {

enum class Book { Xlsx, Ods, Xls };

struct BookFormat {
  Book book;
  const char* driver;
  const char* label;
};

// The most rows a spreadsheet program keeps in a sheet; a sheet with more
// comes from elsewhere and would only fill the memory.
constexpr std::int64_t kMaxSheetRows = 1048576;
// GDAL's XLSX reader gives up on a sheet wider than this.
constexpr std::int64_t kGdalXlsxColumns = 2000;
// What GDAL and the table spend on a sheet, at most, by its extent: each row
// is a feature with a field slot per column, each value a text of its own.
constexpr std::int64_t kBytesPerRow = 200;
constexpr std::int64_t kBytesPerSlot = 16;
constexpr std::int64_t kBytesPerCell = 64;
constexpr std::size_t kReadPiece = std::size_t{1} << 20;

BookFormat bookFormatOf(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == "ods") return {Book::Ods, "ODS", ".ods"};
  if (extension == "xls") return {Book::Xls, "XLS", ".xls"};
  return {Book::Xlsx, "XLSX", ".xlsx"};
}

std::string insideZip(const std::string& path, const std::string& part) {
  return "/vsizip/{" + path + "}/" + part;
}

std::string bytesAt(const std::string& path, std::uint64_t offset, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return bytes;
}

std::string utf16(std::string_view ascii) {
  std::string wide;
  for (char c : ascii) wide += {c, '\0'};
  return wide;
}

// An .xlsx saved with a password is no zip but an OLE compound file holding
// the encrypted package; so is an old .xls. The names of the streams in its
// first directory sector tell the two apart.
enum class Compound { No, Encrypted, Other };

Compound compoundFileKind(const std::string& path) {
  const std::string header = bytesAt(path, 0, 512);
  if (header.size() < 512 || header.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") != 0) return Compound::No;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(header[at])); };
  const std::uint32_t shift = byte(0x1E) | byte(0x1F) << 8;
  const std::uint32_t directory = byte(0x30) | byte(0x31) << 8 | byte(0x32) << 16 | byte(0x33) << 24;
  if (shift < 7 || shift > 12) return Compound::Other;
  const std::string sector = bytesAt(path, (std::uint64_t{directory} + 1) << shift, std::size_t{1} << shift);
  for (const char* name : {"EncryptedPackage", "EncryptionInfo"}) {
    if (sector.find(utf16(name)) != std::string::npos) return Compound::Encrypted;
  }
  return Compound::Other;
}

// A part of a zip, whole; empty when it is missing. Only for small parts.
std::string zipPart(const std::string& path, const std::string& part, std::size_t limit) {
  VSILFILE* file = VSIFOpenL(insideZip(path, part).c_str(), "rb");
  if (!file) return {};
  std::string bytes(limit, '\0');
  bytes.resize(VSIFReadL(bytes.data(), 1, limit, file));
  VSIFCloseL(file);
  return bytes;
}

[[noreturn]] void passwordProtected(const std::string& path) {
  cannotRead(path, "It is protected by a password: save it without one in the spreadsheet program, then open it");
}

Dataset openBook(const std::string& path, const BookFormat& format, const GdalSession& session) {
  checkReadable(path);
  if (format.book != Book::Xls) {
    switch (compoundFileKind(path)) {
      case Compound::Encrypted: passwordProtected(path);
      case Compound::Other:
        cannotRead(path, std::string("It is not an ") + format.label +
                             " spreadsheet but an older kind of file, such as an .xls workbook with another extension");
      case Compound::No: break;
    }
  }
  // An .ods saved with a password is a zip whose manifest says how its
  // parts are encrypted.
  if (format.book == Book::Ods &&
      zipPart(path, "META-INF/manifest.xml", 1 << 20).find("encryption-data") != std::string::npos) {
    passwordProtected(path);
  }
  Dataset dataset = openVector(path, {format.driver});
  if (!dataset) {
    cannotRead(path, std::string("It is not an ") + format.label + " spreadsheet, or it is damaged" + session.details());
  }
  return dataset;
}

std::vector<std::string> layerNames(GDALDataset& dataset) {
  std::vector<std::string> names;
  for (int i = 0; i < dataset.GetLayerCount(); ++i) names.emplace_back(dataset.GetLayer(i)->GetName());
  return names;
}

std::string quotedList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < 10; ++i) list += (i ? ", \"" : "\"") + names[i] + "\"";
  if (names.size() > 10) list += ", ...";
  return list;
}

struct XmlTree {
  explicit XmlTree(const std::string& path) : root(CPLParseXMLFile(path.c_str())) {
    if (root) CPLStripXMLNamespace(root, nullptr, TRUE);
  }
  ~XmlTree() {
    if (root) CPLDestroyXMLNode(root);
  }
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;
  CPLXMLNode* root;
};

// The zip part of an .xlsx sheet, through the workbook and its relations.
std::optional<std::string> xlsxSheetPart(const std::string& path, const std::string& sheet) {
  XmlTree workbook(insideZip(path, "xl/workbook.xml"));
  XmlTree relations(insideZip(path, "xl/_rels/workbook.xml.rels"));
  if (!workbook.root || !relations.root) return std::nullopt;
  const CPLXMLNode* sheets = CPLGetXMLNode(workbook.root, "=workbook.sheets");
  std::string id;
  for (const CPLXMLNode* node = sheets ? sheets->psChild : nullptr; node; node = node->psNext) {
    if (node->eType == CXT_Element && std::strcmp(node->pszValue, "sheet") == 0 &&
        sheet == CPLGetXMLValue(node, "name", "")) {
      id = CPLGetXMLValue(node, "id", "");
      break;
    }
  }
  const CPLXMLNode* list = CPLGetXMLNode(relations.root, "=Relationships");
  for (const CPLXMLNode* node = list ? list->psChild : nullptr; node && !id.empty(); node = node->psNext) {
    if (node->eType == CXT_Element && id == CPLGetXMLValue(node, "Id", "")) {
      const std::string target = CPLGetXMLValue(node, "Target", "");
      return target.starts_with('/') ? target.substr(1) : "xl/" + target;
    }
  }
  return std::nullopt;
}

bool scanPart(const std::string& path, const std::string& part, SheetScanner& scanner) {
  VSILFILE* file = VSIFOpenL(insideZip(path, part).c_str(), "rb");
  if (!file) return false;
  std::string piece(kReadPiece, '\0');
  for (std::size_t got; (got = VSIFReadL(piece.data(), 1, piece.size(), file)) > 0;) {
    scanner.feed(std::string_view(piece.data(), got));
  }
  VSIFCloseL(file);
  return true;
}

// The sheets that can be opened, in the book's order. GDAL lists an .xlsx
// book's sheets from its workbook, but an .ods book's only once it has read
// them all, whatever their size, and it leaves out those it could not read;
// so the sheets of an .ods are listed from its XML, measured on the way.
struct Sheets {
  std::vector<std::string> names;
  std::vector<SheetExtent> extents;  // .ods only
};

Sheets listSheets(const std::string& path, Book book, GDALDataset& dataset) {
  Sheets sheets;
  if (book != Book::Ods) {
    sheets.names = layerNames(dataset);
    return sheets;
  }
  SheetScanner scanner(SheetScanner::Format::Ods);
  scanPart(path, "content.xml", scanner);
  // GDAL leaves out empty sheets too.
  for (const SheetScanner::Sheet& sheet : scanner.sheets()) {
    if (sheet.extent.rows == 0) continue;
    sheets.names.push_back(sheet.name);
    sheets.extents.push_back(sheet.extent);
  }
  return sheets;
}

// The extent of an .xlsx sheet from its XML, or none when it cannot be found
// (GDAL then reads the sheet unmeasured).
std::optional<SheetExtent> measureXlsxSheet(const std::string& path, const std::string& sheet) {
  const auto part = xlsxSheetPart(path, sheet);
  SheetScanner scanner(SheetScanner::Format::Xlsx);
  if (!part || !scanPart(path, *part, scanner)) return std::nullopt;
  return scanner.extent();
}

std::string tooManyColumns(std::int64_t count, std::int64_t limit) {
  return "Too many columns (" + std::to_string(count) + "): a table holds at most " + std::to_string(limit);
}

void checkExtent(const std::string& path, const std::string& sheet, Book book, const SheetExtent& extent) {
  if (extent.columns > table::kMaxColumns) cannotReadSheet(path, sheet, tooManyColumns(extent.columns, table::kMaxColumns));
  if (book == Book::Xlsx && extent.columns > kGdalXlsxColumns) {
    cannotReadSheet(path, sheet, "Too many columns (" + std::to_string(extent.columns) + "): GDAL reads at most " +
                                     std::to_string(kGdalXlsxColumns) + " columns of an .xlsx sheet");
  }
  if (extent.rows > kMaxSheetRows) {
    cannotReadSheet(path, sheet, "Too many rows (" + std::to_string(extent.rows) + "): a sheet holds at most " +
                                     std::to_string(kMaxSheetRows));
  }
  // The counts are at most a million rows and 16384 columns here.
  const std::int64_t need = extent.rows * (kBytesPerRow + extent.columns * kBytesPerSlot) + extent.cells * kBytesPerCell;
  const std::int64_t memory = CPLGetUsablePhysicalRAM();
  if (memory > 0 && need > memory / 2) {
    cannotReadSheet(path, sheet, "Not enough memory to open a sheet of " + std::to_string(extent.rows) + " rows and " +
                                     std::to_string(extent.columns) + " columns");
  }
}

// GDAL names a column whose header cell is empty "Field" and its number.
bool isUnnamed(const char* name, int field) {
  return std::strncmp(name, "Field", 5) == 0 && std::to_string(field + 1) == name + 5;
}


}  // namespace

std::vector<std::string> readSheetNames(const std::string& path) {
  GdalSession session;
  const BookFormat format = bookFormatOf(path);
  Dataset dataset = openBook(path, format, session);
  return listSheets(path, format.book, *dataset).names;
}

table::OpenedTable readSheet(const std::string& path, const SheetChoice& choice, table::Progress* progress) {
  GdalSession session;
  const BookFormat format = bookFormatOf(path);
  Dataset dataset = openBook(path, format, session);
  const Sheets sheets = listSheets(path, format.book, *dataset);
  if (sheets.names.empty()) cannotRead(path, "It has no sheet with anything in it" + session.details());
  const auto index = choice.pick(sheets.names);
  if (!index) cannotRead(path, "It has no " + choice.describe() + "; its sheets are " + quotedList(sheets.names));
  const std::string& sheet = sheets.names[*index];

  std::optional<SheetExtent> extent;
  if (format.book == Book::Ods) extent = sheets.extents[*index];
  if (format.book == Book::Xlsx) extent = measureXlsxSheet(path, sheet);
  if (extent) checkExtent(path, sheet, format.book, *extent);

  OGRLayer* found = format.book == Book::Ods ? dataset->GetLayerByName(sheet.c_str())
                                              : dataset->GetLayer(static_cast<int>(*index));
  if (!found) cannotReadSheet(path, sheet, "GDAL cannot read it" + session.details());
  OGRLayer& layer = *found;

  // GDAL reads the whole sheet here.
  OGRFeatureDefn& definition = *layer.GetLayerDefn();
  const int columns = definition.GetFieldCount();
  if (columns > table::kMaxColumns) cannotReadSheet(path, sheet, tooManyColumns(columns, table::kMaxColumns));
  const GIntBig features = layer.GetFeatureCount(TRUE);
  if (features > INT_MAX) cannotReadSheet(path, sheet, "Too many rows (" + std::to_string(features) + ")");
  const int maximum = static_cast<int>(std::max<GIntBig>(features, 0));

  table::OpenedTable opened;
  table::Table& table = opened.table;
  table::pulisciTabella(table, maximum, columns);
  // When every header is GDAL's name for an empty cell, the sheet's first
  // row is empty, or it is its only row, which GDAL takes for data: the
  // first row that holds something gives the headers.
  bool headersFromData = true;
  for (int c = 0; c < columns; ++c) {
    const char* name = definition.GetFieldDefn(c)->GetNameRef();
    if (!isUnnamed(name, c)) {
      headersFromData = false;
      table.setHeader(c, name);
    }
  }
  if (progress) progress->setMaximum(maximum);

  std::vector<const OGRFieldDefn*> fields;
  for (int c = 0; c < columns; ++c) fields.push_back(definition.GetFieldDefn(c));
  std::array<char, kCellTextRoom> buffer;
  int row = 0;
  int rows = 0;  // up to the last row holding something
  int read = 0;
  table::ProgressSteps steps(progress, 1);
  layer.ResetReading();
  for (OGRFeatureUniquePtr feature(layer.GetNextFeature()); feature; feature.reset(layer.GetNextFeature())) {
    steps.reached(++read);
    if (row >= maximum) break;  // GDAL counted fewer; never past the table
    bool any = false;
    for (int c = 0; c < columns; ++c) {
      if (!feature->IsFieldSetAndNotNull(c)) continue;
      const OGRFieldDefn& field = *fields[static_cast<std::size_t>(c)];
      std::string_view text = fieldText(*feature, c, field, buffer.data());
      // GDAL writes a date it finds in a text column with slashes.
      if (field.GetType() == OFTString) text = isoFromSlashDate(text, buffer.data());
      if (text.empty()) continue;
      any = true;
      if (headersFromData) {
        table.setHeader(c, std::string(text));
      } else {
        table.setCell(c, row, text);
      }
    }
    if (headersFromData) {
      headersFromData = !any;
      continue;
    }
    ++row;
    if (any) rows = row;
  }
  if (progress) progress->setValue(maximum);
  if (columns == 0 || headersFromData) cannotReadSheet(path, sheet, "The sheet is empty" + session.details());
  if (session.failed() && (!extent || rows < extent->rows - extent->firstRow)) {
    cannotReadSheet(path, sheet,
                    extent ? "GDAL read only " + std::to_string(rows) + " of its " +
                                 std::to_string(extent->rows - extent->firstRow) + " rows" + session.details()
                           : "GDAL could not read it to its end" + session.details());
  }
  table.setRowCount(rows);
  opened.rows = rows;
  opened.columns = columns;
  opened.layerName = table::layerNameOf(path);
  return opened;
}

}  // namespace import
