#include "cli/convert.h"

#include <memory>
#include <span>
#include <string_view>

#include "geo/hints.h"
#include "geo/reference_system.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table_file.h"
#include "text/byte_sink.h"
#include "text/error.h"

namespace cli {

namespace {

// The headers taken for the coordinate columns when none is named, in one
// place: geographic and projected systems.
constexpr std::string_view kLatitudeNames[] = {"lat", "latitude", "latitudine"};
constexpr std::string_view kLongitudeNames[] = {"lon", "lng", "long", "longitude", "longitudine"};
constexpr std::string_view kNorthNames[] = {"nord", "north", "y", "n"};
constexpr std::string_view kEastNames[] = {"est", "east", "x", "e"};

constexpr std::size_t kProblemsShown = 20;

std::string lowerTrimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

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

enum class Preference { FirstColumn, FirstName };

// A column whose header is one of the names: the first such column, as
// always for latitude and longitude, or the column of the first name that
// heads any, so that "Nord" wins over a point-number column headed "N".
std::string findHeader(const table::RowSource& rows, std::span<const std::string_view> names,
                       Preference preference, const std::string& option) {
  for (std::size_t n = 0; n < (preference == Preference::FirstName ? names.size() : 1); ++n) {
    for (int c = 0; c < rows.columnCount(); ++c) {
      const std::string key = lowerTrimmed(rows.header(c));
      if (preference == Preference::FirstName) {
        if (key == names[n]) return rows.header(c);
        continue;
      }
      for (std::string_view name : names) {
        if (key == name) return rows.header(c);
      }
    }
  }
  std::string accepted;
  for (std::string_view name : names) accepted += (accepted.empty() ? "" : ", ") + std::string(name);
  throw UsageError(option + " not given and no column is headed " + accepted + "; the headers are " +
                   quotedHeaders(rows));
}

kml::RoleSelection selectRoles(const table::RowSource& rows, const Arguments& a, geo::SystemKind kind) {
  const bool projected = kind == geo::SystemKind::Projected;
  kml::RoleSelection selection;
  using enum Preference;
  selection.latitude = a.latitude ? requireHeader(rows, *a.latitude, a.latitudeOption)
                       : projected ? findHeader(rows, kNorthNames, FirstName, "--north (or --lat)")
                                   : findHeader(rows, kLatitudeNames, FirstColumn, "--lat");
  selection.longitude = a.longitude ? requireHeader(rows, *a.longitude, a.longitudeOption)
                        : projected ? findHeader(rows, kEastNames, FirstName, "--east (or --lon)")
                                    : findHeader(rows, kLongitudeNames, FirstColumn, "--lon");
  if (a.altitude) selection.altitude = requireHeader(rows, *a.altitude, "--alt");
  if (a.description) selection.description = requireHeader(rows, *a.description, "--desc");
  if (a.colourColumn) selection.colour = requireHeader(rows, *a.colourColumn, "--color-column");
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
  // The file is read as it goes by, never whole: memory stays a few
  // batches whatever the number of rows.
  table::FileRows rows(arguments.table, progress);
  kml::Options options = arguments.options;
  options.layerName = arguments.layer ? *arguments.layer : table::layerNameOf(arguments.table);
  kml::Run run(rows, options, selectRoles(rows, arguments, kind), std::move(system));
  // Before any output, so that standard output never gets half a document.
  run.check();
  if (arguments.strict && run.checkCoordinates().rowsWithProblems() > 0) return {run.report(), false};

  const std::string path = arguments.output ? *arguments.output : defaultOutput(arguments.table);
  std::unique_ptr<text::ByteSink> output;
  if (path == "-") {
    output = std::make_unique<text::StandardOutputSink>();
  } else {
    output = std::make_unique<text::FileSink>(path);
  }
  text::BackgroundSink background(*output);
  run.write(background);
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
