#include "cli/convert.h"

#include <memory>
#include <string_view>

#include "import/import_file.h"
#include "kml/role_names.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table_file.h"
#include "text/byte_sink.h"
#include "text/error.h"

namespace cli {

namespace {

std::string quotedHeaders(const table::RowSource& rows) {
  std::string list;
  for (int c = 0; c < rows.columnCount(); ++c) {
    if (c > 0) list += ", ";
    list += "'" + rows.header(c) + "'";
  }
  return list.empty() ? "none" : list;
}

std::string requireHeader(const table::RowSource& rows, const std::string& header, std::string_view option) {
  for (int c = 0; c < rows.columnCount(); ++c) {
    if (rows.header(c) == header) return header;
  }
  throw UsageError(std::string(option) + ": no column is headed '" + header + "'; the headers are " +
                   quotedHeaders(rows));
}

// The first column whose header names the role, as the window finds it.
std::string findHeader(const table::RowSource& rows, kml::Role role, std::string_view option) {
  if (const std::optional<int> column = kml::findRoleColumn(rows, role)) return rows.header(*column);
  std::string accepted;
  for (std::string_view name : kml::roleNames(role)) accepted += (accepted.empty() ? "" : ", ") + std::string(name);
  throw UsageError(std::string(option) + " not given and no column is headed " + accepted + "; the headers are " +
                   quotedHeaders(rows));
}

kml::RoleSelection selectRoles(const table::RowSource& rows, const Arguments& a) {
  kml::RoleSelection selection;
  selection.latitude = a.latitude ? requireHeader(rows, *a.latitude, "--lat")
                                  : findHeader(rows, kml::Role::Latitude, "--lat");
  selection.longitude = a.longitude ? requireHeader(rows, *a.longitude, "--lon")
                                    : findHeader(rows, kml::Role::Longitude, "--lon");
  if (a.altitude) selection.altitude = requireHeader(rows, *a.altitude, "--alt");
  if (a.description) selection.description = requireHeader(rows, *a.description, "--desc");
  if (a.colourColumn) selection.colour = requireHeader(rows, *a.colourColumn, "--color-column");
  return selection;
}

// A KML file converted beside itself would be replaced by its own KML.
void checkNotItsOwnOutput(const std::string& tablePath, const std::string& output) {
  if (output != tablePath) return;
  throw text::Error("Cannot write \"" + output + "\" over the table it is made from: name another file with -o or "
                    "--output-dir");
}

}  // namespace

Converted convert(const Arguments& arguments, const std::string& tablePath, table::Progress* progress) {
  Converted converted;
  converted.output = outputOf(arguments, tablePath);
  checkNotItsOwnOutput(tablePath, converted.output);

  std::unique_ptr<table::RowSource> rows;
  table::OpenedTable opened;
  if (import::fileKindOf(tablePath) == import::FileKind::Other) {
    if (arguments.sheet) {
      throw text::Error("Cannot read file \"" + tablePath + "\". It is a text table, which has no sheets to choose from");
    }
    // The file is read as it goes by, never whole: memory stays a few
    // batches whatever the number of rows.
    auto fileRows = std::make_unique<table::FileRows>(tablePath, progress, table::ReadChoice{arguments.headerLine});
    converted.preambleLines = fileRows->reader().preambleLines();
    rows = std::move(fileRows);
  } else {
    if (arguments.headerLine > 0) {
      const bool sheet = import::fileKindOf(tablePath) == import::FileKind::Spreadsheet;
      throw text::Error("Cannot read file \"" + tablePath + "\". " +
                        (sheet ? "It is a spreadsheet, whose headers are the first row of the sheet that holds anything"
                               : "It is a GPS or GIS file, whose columns Pintara names") +
                        ": --header-line is for text tables");
    }
    opened = import::openFile(tablePath, arguments.sheet ? import::SheetChoice::fromText(*arguments.sheet)
                                                         : import::SheetChoice{}, progress);
    rows = std::make_unique<table::TableRows>(opened.table);
  }
  kml::Options options = arguments.options;
  options.layerName = arguments.layer ? *arguments.layer : table::layerNameOf(tablePath);
  kml::Run run(*rows, options, selectRoles(*rows, arguments));
  // Before any output, so that standard output never gets half a document.
  run.check();

  std::unique_ptr<text::ByteSink> output;
  if (converted.output == "-") {
    output = std::make_unique<text::StandardOutputSink>();
  } else {
    output = std::make_unique<text::FileSink>(converted.output);
  }
  text::BackgroundSink background(*output);
  run.write(background);
  return converted;
}

}  // namespace cli
