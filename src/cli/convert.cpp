#include "cli/convert.h"

#include <memory>
#include <optional>
#include <string_view>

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
  if (a.folderColumn) selection.folder = requireHeader(rows, *a.folderColumn, "--folders");
  if (a.categoryColumn) selection.category = requireHeader(rows, *a.categoryColumn, "--color-by");
  return selection;
}

}  // namespace

void convert(const Arguments& arguments, table::Progress* progress) {
  const std::string path = arguments.output
                               ? *arguments.output
                               : defaultOutput(arguments.table, arguments.options.regions == kml::Regions::On);
  const kml::Container container = path == "-" ? kml::Container::Kml : kml::containerOf(path);
  if (container == kml::Container::Kmz && !kml::kmzAvailable()) {
    throw text::Error("KMZ is not available in this build: write a .kml file");
  }

  // The file is read as it goes by, never whole, so that memory stays a few
  // batches whatever the number of rows; only folders and regions, which
  // take the rows out of their order, read the whole table first.
  std::optional<table::OpenedTable> whole;
  std::unique_ptr<table::RowSource> rows;
  if (kml::needsEveryRow(arguments.options)) {
    whole = table::readTableFile(arguments.table, progress);
    rows = std::make_unique<table::TableRows>(whole->table);
  } else {
    rows = std::make_unique<table::FileRows>(arguments.table, progress);
  }
  kml::Options options = arguments.options;
  options.layerName = arguments.layer ? *arguments.layer : table::layerNameOf(arguments.table);
  kml::Run run(*rows, options, selectRoles(*rows, arguments));
  // Before any output, so that standard output never gets half a document.
  run.check();

  std::unique_ptr<text::ByteSink> output;
  if (path == "-") {
    output = std::make_unique<text::StandardOutputSink>();
  } else {
    output = std::make_unique<text::FileSink>(path);
  }
  text::BackgroundSink background(*output);
  run.write(background, nullptr, container);
}

}  // namespace cli
