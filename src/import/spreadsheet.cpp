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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/cell_text.h"
#include "import/input_limits.h"
#include "import/row_places.h"
#include "import/text_mender.h"
#include "import/sheet_extent.h"
#include "table/commands.h"
#include "table/progress.h"
#include "table/table.h"
#include "text/error.h"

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
// The workbook and its relations, read into a tree: a few kilobytes in a
// real book.
constexpr std::uint64_t kMaxWorkbookPart = std::uint64_t{16} << 20;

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

// What GDAL and these readers do with each part of a book: the sheets are
// measured as they stream past before GDAL loads them, the other XML parts
// GDAL or the workbook's reading below load whole.
PartUse partUse(Book book, std::string_view name) {
  if (book == Book::Ods && name == "content.xml") return PartUse::Measured;
  if (book == Book::Xlsx && name.starts_with("xl/worksheets/") && name.ends_with(".xml")) return PartUse::Measured;
  return name.ends_with(".xml") || name.ends_with(".rels") ? PartUse::Whole : PartUse::Unread;
}

[[noreturn]] void passwordProtected(const std::string& path) {
  cannotRead(path, text::msg("import", "È protetto da una password: salvalo senza nel programma del foglio di calcolo, "
                                       "poi aprilo"));
}

Dataset openBook(const std::string& path, const BookFormat& format, const GdalSession& session) {
  checkReadable(path);
  if (format.book != Book::Xls) {
    switch (compoundFileKind(path)) {
      case Compound::Encrypted: passwordProtected(path);
      case Compound::Other:
        cannotRead(path, text::msg("import", "Non è un foglio di calcolo %1 ma un tipo di file più vecchio, come una "
                                             "cartella .xls con un'altra estensione")
                             .arg(format.label));
      case Compound::No: break;
    }
    // Measured before GDAL unpacks anything: an .xlsx's shared strings are
    // loaded whole as it opens.
    checkArchive(path, readZipDirectory(path), text::msg("import", "un foglio di calcolo %1").arg(format.label),
                 [&](std::string_view name) { return partUse(format.book, name); });
  }
  // An .ods saved with a password is a zip whose manifest says how its
  // parts are encrypted.
  if (format.book == Book::Ods &&
      zipPart(path, "META-INF/manifest.xml", 1 << 20).find("encryption-data") != std::string::npos) {
    passwordProtected(path);
  }
  Dataset dataset = openVector(path, {format.driver});
  if (!dataset) {
    cannotRead(path, text::msg("import", "Non è un foglio di calcolo %1, o è danneggiato%2")
                         .arg(format.label)
                         .arg(session.details()));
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
  explicit XmlTree(const std::string& path) : root(path.empty() ? nullptr : CPLParseXMLFile(path.c_str())) {
    if (root) CPLStripXMLNamespace(root, nullptr, TRUE);
  }
  ~XmlTree() {
    if (root) CPLDestroyXMLNode(root);
  }
  XmlTree(XmlTree&& other) noexcept : root(other.root) { other.root = nullptr; }
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;
  XmlTree& operator=(XmlTree&&) = delete;
  CPLXMLNode* root;
};

// A workbook part read whole into a tree, measured first: small, and
// nested no deeper than a tree can be walked.
XmlTree workbookPart(const std::string& path, const std::string& part) {
  VSIStatBufL status;
  const std::string name = insideZip(path, part);
  if (VSIStatL(name.c_str(), &status) != 0) return XmlTree({});
  if (static_cast<std::uint64_t>(status.st_size) > kMaxWorkbookPart) {
    cannotRead(path, text::msg("import", "%1 occupa %2: se ne leggono al massimo %3")
                         .arg(partSubject(part))
                         .arg(mebibytes(static_cast<std::uint64_t>(status.st_size)))
                         .arg(mebibytes(kMaxWorkbookPart)));
  }
  XmlMeter meter;
  streamFile(name, [&](std::string_view piece) {
    meter.feed(piece);
    return meter.depth() <= kMaxNesting;
  });
  checkNesting(path, meter.depth(), partSubject(part));
  return XmlTree(name);
}

struct XlsxSheet {
  std::string name;
  std::string part;
};

// The sheets of an .xlsx workbook as GDAL lists them: in the workbook's
// order, each that has a name and a relation to its part.
std::vector<XlsxSheet> xlsxSheets(const std::string& path) {
  const XmlTree workbook = workbookPart(path, "xl/workbook.xml");
  const XmlTree relations = workbookPart(path, "xl/_rels/workbook.xml.rels");
  std::vector<XlsxSheet> found;
  if (!workbook.root || !relations.root) return found;
  const CPLXMLNode* list = CPLGetXMLNode(relations.root, "=Relationships");
  const CPLXMLNode* sheets = CPLGetXMLNode(workbook.root, "=workbook.sheets");
  for (const CPLXMLNode* node = sheets ? sheets->psChild : nullptr; node; node = node->psNext) {
    if (node->eType != CXT_Element || std::strcmp(node->pszValue, "sheet") != 0) continue;
    const char* name = CPLGetXMLValue(node, "name", nullptr);
    const std::string id = CPLGetXMLValue(node, "id", "");
    for (const CPLXMLNode* link = list ? list->psChild : nullptr; name && link; link = link->psNext) {
      if (link->eType == CXT_Element && id == CPLGetXMLValue(link, "Id", "")) {
        const std::string target = CPLGetXMLValue(link, "Target", "");
        found.push_back({name, target.starts_with('/') ? target.substr(1) : "xl/" + target});
        break;
      }
    }
  }
  return found;
}

bool scanPart(const std::string& path, const std::string& part, SheetScanner& scanner) {
  return streamFile(insideZip(path, part), [&](std::string_view piece) {
    scanner.feed(piece);
    return true;
  });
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
  checkNesting(path, scanner.depth(), partSubject("content.xml"));
  // GDAL leaves out empty sheets too.
  for (const SheetScanner::Sheet& sheet : scanner.sheets()) {
    if (sheet.extent.rows == 0) continue;
    sheets.names.push_back(sheet.name);
    sheets.extents.push_back(sheet.extent);
  }
  return sheets;
}

// The sheet asked for, told apart by its number when another has its name.
struct Chosen {
  const std::string& path;
  std::size_t index;
  std::string name;
  // "It is sheet 2 of the book, ... the same name. %3", its last value the
  // reason; or none.
  std::optional<text::Message> note;
};

[[noreturn]] void refuse(const Chosen& sheet, const text::Message& reason) {
  cannotReadSheet(sheet.path, sheet.name, sheet.note ? text::Message(*sheet.note).arg(reason) : reason);
}

std::vector<std::size_t> sameName(const std::vector<std::string>& names, std::size_t index) {
  std::vector<std::size_t> others;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k != index && names[k] == names[index]) others.push_back(k + 1);
  }
  return others;
}

text::Message numberList(const std::vector<std::size_t>& numbers) {
  std::string list;
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) list += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
  const std::string last = numbers.empty() ? std::string() : std::to_string(numbers.back());
  if (list.empty()) return text::plain(last);
  return text::msg("import", "%1 e %2").arg(list).arg(last);
}

// A sheet is chosen by its place in the book, since GDAL reads it by its
// place and two sheets may share a name; a name two sheets have chooses
// neither.
Chosen chooseSheet(const std::string& path, const SheetChoice& choice, const std::vector<std::string>& names) {
  const auto index = choice.pick(names);
  if (!index) {
    cannotRead(path,
               text::msg("import", "Non ha il %1; i suoi fogli sono %2").arg(choice.description()).arg(quotedList(names)));
  }
  const std::string& name = names[*index];
  const std::vector<std::size_t> others = sameName(names, *index);
  if (others.empty()) return {path, *index, name, {}};
  const bool byName = choice.describe() == SheetChoice::named(name).describe() ||
                      choice.describe() == SheetChoice::fromText(name).describe();
  if (byName) {
    std::vector<std::size_t> all = others;
    all.insert(std::lower_bound(all.begin(), all.end(), *index + 1), *index + 1);
    cannotRead(path, text::msg("import", "Ha %1 fogli di nome \"%2\" (fogli %3): scegline uno per numero")
                         .arg(static_cast<long long>(all.size()))
                         .arg(name)
                         .arg(numberList(all)));
  }
  const long long number = static_cast<long long>(*index + 1);
  return {path, *index, name,
          others.size() > 1
              ? text::msg("import", "È il foglio %1 del libro, i cui fogli %2 hanno lo stesso nome. %3")
                    .arg(number)
                    .arg(numberList(others))
              : text::msg("import", "È il foglio %1 del libro, il cui foglio %2 ha lo stesso nome. %3")
                    .arg(number)
                    .arg(numberList(others))};
}

text::Message tooManyRows(std::int64_t count) {
  return text::msg("import", "Troppe righe (%1): un foglio ne contiene al massimo %2").arg(count).arg(kMaxSheetRows);
}

// What GDAL and the table take for a sheet, at most; the counts are at most
// a million rows and 16384 columns here.
std::int64_t memoryFor(const SheetExtent& extent) {
  return extent.rows * (kBytesPerRow + extent.columns * kBytesPerSlot) + extent.cells * kBytesPerCell;
}

bool fitsInMemory(std::int64_t need) {
  const std::int64_t memory = CPLGetUsablePhysicalRAM();
  return memory <= 0 || need <= memory / 2;
}

void checkExtent(const Chosen& sheet, Book book, const SheetExtent& extent) {
  if (extent.columns > table::kMaxColumns) refuse(sheet, table::columnsPastLimit(extent.columns));
  if (book == Book::Xlsx && extent.columns > kGdalXlsxColumns) {
    refuse(sheet, text::msg("import", "Troppe colonne (%1): GDAL legge al massimo %2 colonne di un foglio .xlsx")
                      .arg(extent.columns)
                      .arg(kGdalXlsxColumns));
  }
  if (extent.rows > kMaxSheetRows) refuse(sheet, tooManyRows(extent.rows));
  if (!fitsInMemory(memoryFor(extent))) {
    refuse(sheet, text::msg("import", "Memoria insufficiente per aprire un foglio di %1 righe e %2 colonne")
                      .arg(extent.rows)
                      .arg(extent.columns));
  }
}

// GDAL reads every sheet of an .ods book to open one of them: each must
// fit, and all of them together.
void checkOtherOdsSheets(const Chosen& sheet, const Sheets& sheets) {
  std::int64_t need = 0;
  for (std::size_t k = 0; k < sheets.extents.size(); ++k) {
    const SheetExtent& extent = sheets.extents[k];
    if (extent.rows > kMaxSheetRows || extent.columns > table::kMaxColumns) {
      refuse(sheet, text::msg("import", "GDAL legge ogni foglio di un libro .ods per aprirne uno, e il suo foglio %1 "
                                        "\"%2\" non si può leggere: %3")
                        .arg(static_cast<long long>(k + 1))
                        .arg(sheets.names[k])
                        .arg(extent.rows > kMaxSheetRows ? tooManyRows(extent.rows)
                                                         : table::columnsPastLimit(extent.columns)));
    }
    need += memoryFor(extent);
  }
  if (!fitsInMemory(need)) {
    refuse(sheet, text::msg("import", "Memoria insufficiente per aprirlo: GDAL legge ogni foglio di un libro .ods per "
                                      "aprirne uno, e i suoi %1 fogli insieme sono troppo grandi")
                      .arg(static_cast<long long>(sheets.names.size())));
  }
}

// The chosen .xlsx sheet's extent from its own part, found by its place in
// the workbook, which GDAL's list of sheets must follow up to it.
SheetExtent measureXlsxSheet(const Chosen& sheet, const std::vector<std::string>& names) {
  const std::vector<XlsxSheet> workbook = xlsxSheets(sheet.path);
  bool same = sheet.index < workbook.size();
  for (std::size_t k = 0; same && k <= sheet.index; ++k) same = workbook[k].name == names[k];
  SheetScanner scanner(SheetScanner::Format::Xlsx);
  if (!same || !scanPart(sheet.path, workbook[sheet.index].part, scanner)) {
    refuse(sheet, text::msg("import", "La sua parte del libro non si trova, quindi non si può misurare prima di leggerlo"));
  }
  checkNesting(sheet.path, scanner.depth(), partSubject(workbook[sheet.index].part));
  return scanner.extent();
}

// GDAL's layer for the chosen sheet, once its list agrees with the book's
// up to that sheet. An .ods is read whole here.
OGRLayer& layerOf(const Chosen& sheet, GDALDataset& dataset, const std::vector<std::string>& names,
                  const GdalSession& session) {
  const std::vector<std::string> listed = layerNames(dataset);
  if (listed.size() <= sheet.index) {
    refuse(sheet, text::msg("import", "GDAL ha smesso di leggere il libro prima di esso%1").arg(session.details()));
  }
  for (std::size_t k = 0; k <= sheet.index; ++k) {
    if (listed[k] != names[k]) {
      refuse(sheet, text::msg("import", "GDAL elenca i fogli del libro in altro modo%1").arg(session.details()));
    }
  }
  return *dataset.GetLayer(static_cast<int>(sheet.index));
}

// GDAL names a column whose header cell is empty "Field" and its number.
bool isUnnamed(const char* name, int field) {
  return std::strncmp(name, "Field", 5) == 0 && std::to_string(field + 1) == name + 5;
}


// The first headers opening the sheet gives: GDAL's names, or when every
// one is GDAL's name for an empty cell, the first row holding anything.
std::vector<std::string> firstHeaders(OGRLayer& layer, std::size_t count) {
  OGRFeatureDefn& definition = *layer.GetLayerDefn();
  const int columns = definition.GetFieldCount();
  std::vector<std::string> headers;
  bool named = false;
  for (int c = 0; c < columns; ++c) named = named || !isUnnamed(definition.GetFieldDefn(c)->GetNameRef(), c);
  TextMender mend(Mending::Replacement);
  std::array<char, kCellTextRoom> buffer;
  if (named) {
    for (int c = 0; c < columns && headers.size() < count; ++c) {
      const char* name = definition.GetFieldDefn(c)->GetNameRef();
      headers.emplace_back(isUnnamed(name, c) ? std::string_view() : mend(name));
    }
    return headers;
  }
  layer.ResetReading();
  for (OGRFeatureUniquePtr feature(layer.GetNextFeature()); feature; feature.reset(layer.GetNextFeature())) {
    for (int c = 0; c < columns && headers.size() < count; ++c) {
      std::string_view text;
      if (feature->IsFieldSetAndNotNull(c)) {
        const OGRFieldDefn& field = *definition.GetFieldDefn(c);
        text = fieldText(*feature, c, field, buffer.data());
        if (field.GetType() == OFTString) text = isoFromSlashDate(text, buffer.data());
      }
      headers.emplace_back(mend(text));
    }
    if (std::any_of(headers.begin(), headers.end(), [](const std::string& h) { return !h.empty(); })) return headers;
    headers.clear();
  }
  return headers;
}

// A refusal's reason, without the "Cannot read ... of file "…". " that a
// list of the book's sheets need not repeat.
text::Message reasonOf(const text::Error& error) {
  const auto* refusal = dynamic_cast<const Refusal*>(&error);
  return refusal ? refusal->reason() : error.message();
}

}  // namespace

std::vector<SheetSummary> readSheetSummaries(const std::string& path, int headers) {
  GdalSession session;
  const BookFormat format = bookFormatOf(path);
  Dataset dataset = openBook(path, format, session);
  const Sheets sheets = listSheets(path, format.book, *dataset);
  std::vector<SheetSummary> summaries;
  // What keeps GDAL from reading an .ods book, whose sheets it reads all at once.
  std::optional<text::Message> bookError;
  for (std::size_t index = 0; index < sheets.names.size(); ++index) {
    SheetSummary& summary = summaries.emplace_back();
    summary.name = sheets.names[index];
    if (bookError) {
      summary.error = bookError;
      continue;
    }
    const Chosen sheet{path, index, summary.name, {}};
    try {
      if (format.book == Book::Ods) {
        checkExtent(sheet, format.book, sheets.extents[index]);
        try {
          checkOtherOdsSheets(sheet, sheets);
        } catch (const text::Error& e) {
          bookError = reasonOf(e);
          throw;
        }
      }
      if (format.book == Book::Xlsx) checkExtent(sheet, format.book, measureXlsxSheet(sheet, sheets.names));
      OGRLayer& layer = layerOf(sheet, *dataset, sheets.names, session);
      summary.columns = layer.GetLayerDefn()->GetFieldCount();
      if (summary.columns > table::kMaxColumns) refuse(sheet, table::columnsPastLimit(summary.columns));
      summary.headers = firstHeaders(layer, static_cast<std::size_t>(std::max(0, headers)));
    } catch (const text::Error& e) {
      // One sheet that cannot be read does not hide the others.
      summary.error = reasonOf(e);
      summary.columns = 0;
      summary.headers.clear();
    }
  }
  return summaries;
}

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
  if (sheets.names.empty()) {
    cannotRead(path, text::msg("import", "Non ha alcun foglio con qualcosa dentro%1").arg(session.details()));
  }
  const Chosen sheet = chooseSheet(path, choice, sheets.names);

  std::optional<SheetExtent> extent;
  if (format.book == Book::Ods) {
    extent = sheets.extents[sheet.index];
    checkExtent(sheet, format.book, *extent);
    checkOtherOdsSheets(sheet, sheets);
  }
  if (format.book == Book::Xlsx) {
    extent = measureXlsxSheet(sheet, sheets.names);
    checkExtent(sheet, format.book, *extent);
  }

  OGRLayer& layer = layerOf(sheet, *dataset, sheets.names, session);

  // GDAL reads the whole sheet here.
  OGRFeatureDefn& definition = *layer.GetLayerDefn();
  const int columns = definition.GetFieldCount();
  if (columns > table::kMaxColumns) refuse(sheet, table::columnsPastLimit(columns));
  const GIntBig features = layer.GetFeatureCount(TRUE);
  if (features > INT_MAX) refuse(sheet, text::msg("import", "Troppe righe (%1)").arg(static_cast<long long>(features)));
  const int maximum = static_cast<int>(std::max<GIntBig>(features, 0));

  table::OpenedTable opened;
  table::Table& table = opened.table;
  table::pulisciTabella(table, maximum, columns);
  // A book's XML is UTF-8; an .xls's texts GDAL decodes from its code page.
  TextMender mend(Mending::Replacement);
  // When every header is GDAL's name for an empty cell, the sheet's first
  // row is empty, or it is its only row, which GDAL takes for data: the
  // first row that holds something gives the headers.
  bool headersFromData = true;
  for (int c = 0; c < columns; ++c) {
    const char* name = definition.GetFieldDefn(c)->GetNameRef();
    if (!isUnnamed(name, c)) {
      headersFromData = false;
      table.setHeader(c, std::string(mend(name)));
    }
  }
  if (progress) progress->setMaximum(maximum);

  std::vector<const OGRFieldDefn*> fields;
  for (int c = 0; c < columns; ++c) fields.push_back(definition.GetFieldDefn(c));
  std::array<char, kCellTextRoom> buffer;
  int row = 0;
  int rows = 0;  // up to the last row holding something
  int read = 0;
  // The sheet's row of the headers: GDAL's first, or the one they were
  // taken from.
  std::int64_t headerRow = 1;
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
        table.setHeader(c, std::string(mend(text)));
      } else {
        table.setCell(c, row, mend(text));
      }
    }
    if (headersFromData) {
      headersFromData = !any;
      headerRow = 1 + read;  // after GDAL's header row, which was empty
      continue;
    }
    ++row;
    if (any) rows = row;
  }
  if (progress) progress->setValue(maximum);
  if (columns == 0 || headersFromData) refuse(sheet, text::msg("import", "Il foglio è vuoto%1").arg(session.details()));
  // Rows the sheet holds and GDAL did not give are lost, whether GDAL said
  // so or not (it drops a row repeated to the end of an .ods sheet).
  if (extent ? rows < extent->rows - extent->firstRow : session.failed()) {
    refuse(sheet, extent ? text::msg("import", "GDAL ne ha letto solo %1 righe su %2%3")
                               .arg(rows)
                               .arg(extent->rows - extent->firstRow)
                               .arg(session.details())
                         : text::msg("import", "GDAL non è riuscito a leggerlo fino in fondo%1").arg(session.details()));
  }
  table.setRowCount(rows);
  opened.rows = rows;
  opened.columns = columns;
  opened.layerName = table::layerNameOf(path);
  mend.tell(opened);
  // The measure knows where the headers are: the first row holding a value.
  if (extent && extent->firstRow > 0) headerRow = extent->firstRow;
  auto places = std::make_shared<RowPlaceRuns>();
  places->add({kml::RowPlace::Kind::SheetRow, headerRow + 1, 0, 0}, rows);
  opened.places = std::move(places);
  return opened;
}

}  // namespace import
