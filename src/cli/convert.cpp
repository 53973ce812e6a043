#include "cli/convert.h"

#include <memory>
#include <optional>
#include <string_view>

#include "geo/hints.h"
#include "geo/reference_system.h"
#include "kml/role_names.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table_file.h"
#include "text/byte_sink.h"
#include "text/error.h"

namespace cli {

namespace {

constexpr std::size_t kProblemsShown = 20;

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

// The column whose header names the role, as the window finds it; in a
// projected system the Nord and Est names only.
std::string findHeader(const table::RowSource& rows, kml::Role role, bool projected, const std::string& option) {
  if (const std::optional<int> column = kml::findRoleColumn(rows, role, projected)) return rows.header(*column);
  std::string accepted;
  for (std::string_view name : projected ? kml::projectedRoleNames(role) : kml::roleNames(role)) {
    accepted += (accepted.empty() ? "" : ", ") + std::string(name);
  }
  throw UsageError(option + " not given and no column is headed " + accepted + "; the headers are " +
                   quotedHeaders(rows));
}

kml::RoleSelection selectRoles(const table::RowSource& rows, const Arguments& a, geo::SystemKind kind) {
  const bool projected = kind == geo::SystemKind::Projected;
  kml::RoleSelection selection;
  selection.latitude = a.latitude ? requireHeader(rows, *a.latitude, a.latitudeOption)
                       : findHeader(rows, kml::Role::Latitude, projected, projected ? "--north (or --lat)" : "--lat");
  selection.longitude = a.longitude ? requireHeader(rows, *a.longitude, a.longitudeOption)
                        : findHeader(rows, kml::Role::Longitude, projected, projected ? "--east (or --lon)" : "--lon");
  if (a.altitude) selection.altitude = requireHeader(rows, *a.altitude, "--alt");
  if (a.description) selection.description = requireHeader(rows, *a.description, "--desc");
  if (a.colourColumn) selection.colour = requireHeader(rows, *a.colourColumn, "--color-column");
  if (a.folderColumn) selection.folder = requireHeader(rows, *a.folderColumn, "--folders");
  if (a.categoryColumn) selection.category = requireHeader(rows, *a.categoryColumn, "--color-by");
  return selection;
}

// Made before the table is read: a system PROJ refuses is a mistake on the
// command line, named before anything else happens.
std::unique_ptr<geo::ReferenceSystem> referenceSystem(const std::string& definition) {
  try {
    return std::make_unique<geo::ReferenceSystem>(definition);
  } catch (const text::Error& e) {
    throw UsageError("--crs: " + std::string(e.what()));
  }
}

}  // namespace

Outcome convert(const Arguments& arguments, table::Progress* progress) {
  std::unique_ptr<geo::ReferenceSystem> system = referenceSystem(arguments.options.referenceSystem);
  const geo::SystemKind kind = system->kind();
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
  kml::Run run(*rows, options, selectRoles(*rows, arguments, kind), std::move(system));
  // Before any output, so that standard output never gets half a document.
  run.check();
  if (arguments.strict && run.checkCoordinates().rowsWithProblems() > 0) return {run.report(), false};

  std::unique_ptr<text::ByteSink> output;
  if (path == "-") {
    output = std::make_unique<text::StandardOutputSink>();
  } else {
    output = std::make_unique<text::FileSink>(path);
  }
  text::BackgroundSink background(*output);
  run.write(background, nullptr, container);
  return {run.report(), true};
}

std::string reportText(const std::string& table, const Outcome& outcome) {
  constexpr geo::Language kEnglish = geo::Language::English;
  const kml::Report& report = outcome.report;
  std::string text;
  const auto& problems = report.problems();
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
    text += table + ":" + std::to_string(problems[i].line) + ": " + kml::problemText(report, problems[i], kEnglish) +
            "\n";
  }
  if (report.problemCount() > static_cast<long long>(kProblemsShown)) {
    text += table + ": ... " +
            kml::moreProblemsText(report.problemCount() - static_cast<long long>(kProblemsShown), kEnglish) + "\n";
  }
  if (report.rowsWithProblems() > 0) {
    if (outcome.written) {
      text += table + ": " + kml::summaryText(report, kEnglish) + "\n";
    } else {
      const long long bad = report.rowsWithProblems();
      text += table + ": " + std::to_string(bad) + " of " + std::to_string(report.rows()) +
              (bad == 1 ? " row has" : " rows have") +
              " coordinates that cannot be placed: nothing written (--strict).\n";
    }
  }
  for (const geo::Hint& hint : report.hints()) text += table + ": " + geo::hintText(hint, kEnglish) + "\n";
  return text;
}

}  // namespace cli
