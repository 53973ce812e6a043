/*
 * Routes a file by its lowercased extension to the spreadsheet readers or to the GPS and GIS
 * readers, and refuses any other. SheetChoice records how a sheet was asked for, by name, by
 * number or by a text that may be either, and pick turns that into an index into the sheet names.
 * The cannot* helpers build the translated message and throw, so each refusal here leaves through
 * them.
 */
#include "import/import_file.h"

#include <algorithm>
#include <cstring>

#include "import/readers_internal.h"
#include "table/integer.h"
#include "text/ascii.h"
#include "text/error.h"
#include "text/file_system.h"
#include "text/utf8.h"

namespace import {

namespace {

std::string dottedList(FileKind kind) {
  std::string list;
  // Worked: the spreadsheet list gives ".xlsx, .ods, .xls".
  for (const std::string& extension : extensionsOf(kind)) list += (list.empty() ? "." : ", .") + extension;
  return list;
}

// Never returns, because cannotRead always throws.
[[noreturn]] void notOurs(const std::string& path) {
  cannotRead(path, text::msg("import", "Così si leggono solo fogli di calcolo (%1) e file GPS o GIS (%2)")
                       .arg(dottedList(FileKind::Spreadsheet))
                       .arg(dottedList(FileKind::GpsGis)));
}

}  // namespace

FileKind fileKindOf(std::string_view path) {
  const std::string extension = lowerExtension(path);
  // A ".json" file is taken as GPS/GIS, and a path with no extension matches neither list and is
  // Other.
  for (FileKind kind : {FileKind::Spreadsheet, FileKind::GpsGis}) {
    const auto& known = extensionsOf(kind);
    if (std::find(known.begin(), known.end(), extension) != known.end()) return kind;
  }
  return FileKind::Other;
}

const std::vector<std::string>& extensionsOf(FileKind kind) {
  // Function-local statics, so the returned references last for the whole program.
  static const std::vector<std::string> spreadsheets{"xlsx", "ods", "xls"};
  static const std::vector<std::string> gps{"gpx", "geojson", "json", "shp", "kml", "kmz"};
  static const std::vector<std::string> none;
  switch (kind) {
    case FileKind::Spreadsheet: return spreadsheets;
    case FileKind::GpsGis: return gps;
    case FileKind::Other: break;
  }
  return none;
}

bool canReadOtherFormats() { return readersAvailable(); }

SheetChoice SheetChoice::named(std::string name) {
  SheetChoice choice;
  choice.by_ = By::Name;
  choice.name_ = std::move(name);
  return choice;
}

SheetChoice SheetChoice::numbered(int number) {
  SheetChoice choice;
  choice.number_ = number;
  return choice;
}

SheetChoice SheetChoice::fromText(std::string text) {
  SheetChoice choice;
  choice.by_ = By::NameOrNumber;
  choice.name_ = std::move(text);
  return choice;
}

std::optional<std::size_t> SheetChoice::pick(const std::vector<std::string>& names) const {
  // A name match wins over a number: with sheets "3", "A" and "B", the text "3" picks index 0, the
  // sheet named 3, not the third sheet.
  if (by_ != By::Number) {
    const auto named = std::find(names.begin(), names.end(), name_);
    if (named != names.end()) return static_cast<std::size_t>(named - names.begin());
  }
  std::optional<int> number;
  if (by_ == By::Number) number = number_;
  // For a text, a number is tried only when no sheet has that name.
  if (by_ == By::NameOrNumber) number = table::parseCount(name_);
  // Numbers count from 1, so 0, negatives and numbers past the last sheet give nothing.
  if (number && *number >= 1 && static_cast<std::size_t>(*number) <= names.size()) {
    return static_cast<std::size_t>(*number - 1);
  }
  return std::nullopt;
}

text::Message SheetChoice::description() const {
  if (by_ == By::Number) return text::msg("import", "foglio %1").arg(number_);
  // A text that also parses as a count is described both ways, because pick tried both.
  if (by_ == By::NameOrNumber && table::parseCount(name_)) {
    return text::msg("import", "foglio di nome \"%1\" né il foglio %1").arg(name_);
  }
  return text::msg("import", "foglio di nome \"%1\"").arg(name_);
}

std::string SheetChoice::describe() const { return description().text(text::Language::English); }

std::vector<std::string> sheetNames(const std::string& path) {
  switch (fileKindOf(path)) {
    case FileKind::Spreadsheet:
      return readSheetNames(path);
    case FileKind::GpsGis:
      if (!readersAvailable()) readGpsFile(path, nullptr);  // says why not
      return {};
    case FileKind::Other:
      break;
  }
  notOurs(path);
}

std::vector<SheetSummary> sheetSummaries(const std::string& path, int headers) {
  if (fileKindOf(path) != FileKind::Spreadsheet) return {};
  return readSheetSummaries(path, headers);
}

std::string sheetsText(const std::vector<SheetSummary>& sheets, text::Language language) {
  // Each name, header and error is passed through text::shortened with a bound of 200 before it
  // enters the list.
  constexpr std::size_t kShown = 200;
  std::string list;
  for (const SheetSummary& sheet : sheets) {
    list += (list.empty() ? "\"" : ", \"") + text::shortened(sheet.name, kShown) + "\" (";
    if (sheet.error) {
      list += text::msg("import", "non si legge: %1").arg(text::shortened(sheet.error->text(language), kShown)).text(language) + ")";
      continue;
    }
    if (sheet.headers.empty()) list += language.translate("import", "nessuna colonna");
    for (std::size_t h = 0; h < sheet.headers.size(); ++h) {
      list += (h ? ", '" : "'") + text::shortened(sheet.headers[h], kShown) + "'";
    }
    // When a sheet has more columns than listed headers, the column count follows an ellipsis, as
    // in "'A', 'B', … 12 colonne".
    if (sheet.columns > static_cast<int>(sheet.headers.size())) {
      list += ", \u2026 " + text::msg("import", "%1 colonne").arg(sheet.columns).text(language);
    }
    list += ")";
  }
  return list;
}

table::OpenedTable openFile(const std::string& path, const SheetChoice& sheet, table::Progress* progress) {
  switch (fileKindOf(path)) {
    case FileKind::Spreadsheet:
      return readSheet(path, sheet, progress);
    case FileKind::GpsGis:
      // A sheet choice is refused only when the readers are present; otherwise readGpsFile reports
      // why the file cannot be read.
      if (!sheet.isFirst() && readersAvailable()) {
        cannotRead(path, text::msg("import", "È un file GPS o GIS, che non ha fogli da scegliere"));
      }
      return readGpsFile(path, progress);
    case FileKind::Other:
      break;
  }
  notOurs(path);
}

std::string lowerExtension(std::string_view path) {
  // Splits after the last slash, backslash or colon, so a dot in a folder name is ignored:
  // "dir.v2/file" gives "", and "a/B.KMZ" gives "kmz".
  const std::size_t slash = path.find_last_of("\\/:");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return text::asciiLowered(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
}

void cannotOpen(const std::string& path, int error) {
  // error is an errno value, turned into text by strerror.
  throw text::Error(text::cannotOpenFile(path, std::strerror(error)));
}

void cannotRead(const std::string& path, const text::Message& reason) {
  // The Refusal carries both the full sentence with the path and the bare reason.
  throw Refusal(text::msg("import", "Impossibile leggere il file \"%1\". %2").arg(path).arg(reason), reason);
}

void cannotReadSheet(const std::string& path, const std::string& sheet, const text::Message& reason) {
  throw Refusal(
      text::msg("import", "Impossibile leggere il foglio \"%1\" del file \"%2\". %3").arg(sheet).arg(path).arg(reason),
      reason);
}

}  // namespace import
