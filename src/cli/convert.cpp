#include "cli/convert.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "geo/hints.h"
#include "geo/reference_system.h"
#include "import/import_file.h"
#include "import/open_table.h"
#include "kml/advice.h"
#include "import/text_mender.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table_file.h"
#include "table/table_reader.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "text/file_system.h"
#include "text/output_target.h"
#include "text/utf8.h"

namespace cli {

namespace {

constexpr std::size_t kProblemsShown = 20;

constexpr std::size_t kHeadersShown = 200;

// The headers as a message lists them: those that fit whole in 200 bytes
// (the first cut there when even it does not), then the number of columns
// when that is not all. A header line of megabytes makes a line of message.
// Found when a refusal is made, said in the language it is shown in.
struct QuotedHeaders {
  std::string list;  // empty: no columns
  int columns = 0;
  bool whole = true;

  std::string text(text::Language language) const {
    if (columns == 0) return std::string(language.translate("cli", "nessuna", "no headers"));
    if (whole) return list;
    if (columns == 1) return list + " " + std::string(language.translate("cli", "(1 colonna)"));
    return list + " " + text::msg("cli", "(%1 colonne)").arg(columns).text(language);
  }
};

QuotedHeaders quotedHeaders(const table::RowSource& rows) {
  QuotedHeaders quoted;
  quoted.columns = rows.columnCount();
  std::string& list = quoted.list;
  int shown = 0;
  for (; shown < quoted.columns; ++shown) {
    const std::string& header = rows.header(shown);
    if (list.size() + (shown > 0 ? 2 : 0) + header.size() + 2 > kHeadersShown) break;
    if (shown > 0) list += ", ";
    list += "'" + header + "'";
  }
  if (shown == quoted.columns) return quoted;
  quoted.whole = false;
  list = shown == 0 ? "'" + text::shortened(rows.header(0), kHeadersShown) + "'" : list + ", \u2026";
  return quoted;
}

// Where a text table's header was taken from, for a message that says so.
struct HeaderPlace {
  std::string path;
  text::Decoding decoding = text::Decoding::Guess;
  int line = 1;
};

using Compose = UsageError::Compose;

// The line taken as the header, and the first line below it that names a
// latitude or longitude, to be named instead.
Compose headerPlaceText(const HeaderPlace& place) {
  const std::optional<int> better = table::lineNamingCoordinates(place.path, place.decoding, place.line);
  return [line = place.line, better](text::Language language) {
    std::string text = text::msg("cli", ", presa dalla riga %1 come intestazione").arg(line).text(language);
    if (better) {
      text += text::msg("cli", "; la riga %1 nomina una latitudine o una longitudine: --header-line %1 la prende come intestazione")
                  .arg(*better)
                  .text(language);
    }
    return text;
  };
}

// The table's headers, where a refusal lists them; for the first sheet of a
// book of several, taken because no --sheet chose one, every sheet's too.
struct Headers {
  const table::RowSource& rows;
  std::string book;  // the book's path, or empty
  std::optional<HeaderPlace> place;  // a text table's, for a missing role

  Compose text() const {
    std::vector<import::SheetSummary> sheets;
    if (!book.empty()) sheets = import::sheetSummaries(book);
    return [quoted = quotedHeaders(rows), sheets = std::move(sheets)](text::Language language) {
      std::string list = text::msg("cli", "le intestazioni sono %1").arg(quoted.text(language)).text(language);
      if (sheets.size() < 2) return list;
      return list + text::msg("cli", " (del suo primo foglio); i fogli della cartella sono %1: scegline uno con --sheet")
                        .arg(import::sheetsText(sheets, language))
                        .text(language);
    };
  }
};

// A refusal to find a column, then the table's headers; each piece in the
// language it is shown in.
UsageError missingColumn(const text::Message& message, const Headers& headers, Compose place = nullptr) {
  return UsageError([message, listed = headers.text(), place](text::Language language) {
    return message.text(language) + "; " + listed(language) + (place ? place(language) : std::string());
  });
}

std::string requireHeader(const Headers& headers, const std::string& header, std::string_view option) {
  const table::RowSource& rows = headers.rows;
  for (int c = 0; c < rows.columnCount(); ++c) {
    if (rows.header(c) == header) return header;
  }
  throw missingColumn(text::msg("cli", "%1: nessuna colonna ha per intestazione '%2'").arg(option).arg(header), headers);
}

// The column whose header names the role, as the window finds it; in a
// projected system the Nord and Est names only.
std::string findHeader(const Headers& headers, kml::Role role, bool projected, const char* option,
                       const char* alias = nullptr) {
  const table::RowSource& rows = headers.rows;
  if (const std::optional<int> column = kml::findRoleColumn(rows, role, projected)) return rows.header(*column);
  std::string accepted;
  for (std::string_view name : projected ? kml::projectedRoleNames(role) : kml::roleNames(role)) {
    accepted += (accepted.empty() ? "" : ", ") + std::string(name);
  }
  text::Message message = alias ? text::msg("cli", "%1 (o %2) non è dato e nessuna colonna ha per intestazione %3")
                                      .arg(option)
                                      .arg(alias)
                                      .arg(accepted)
                                : text::msg("cli", "%1 non è dato e nessuna colonna ha per intestazione %2")
                                      .arg(option)
                                      .arg(accepted);
  throw missingColumn(message, headers, headers.place ? headerPlaceText(*headers.place) : nullptr);
}

// The column a role's header names, when the command line names none and
// does not refuse it.
std::optional<std::string> foundHeader(const table::RowSource& rows, kml::Role role) {
  const std::optional<int> column = kml::findRoleColumn(rows, role);
  if (!column) return std::nullopt;
  return rows.header(*column);
}

kml::RoleSelection selectRoles(table::RowSource& rows, const Headers& headers, const Arguments& a,
                               geo::SystemKind kind) {
  const bool projected = kind == geo::SystemKind::Projected;
  kml::RoleSelection selection;
  selection.latitude = a.latitude ? requireHeader(headers, *a.latitude, a.latitudeOption)
                       : projected ? findHeader(headers, kml::Role::Latitude, true, "--north", "--lat")
                                   : findHeader(headers, kml::Role::Latitude, false, "--lat");
  selection.longitude = a.longitude ? requireHeader(headers, *a.longitude, a.longitudeOption)
                        : projected ? findHeader(headers, kml::Role::Longitude, true, "--east", "--lon")
                                    : findHeader(headers, kml::Role::Longitude, false, "--lon");
  if (a.altitude) selection.altitude = requireHeader(headers, *a.altitude, "--alt");
  if (a.description) {
    selection.description = requireHeader(headers, *a.description, "--desc");
  } else if (!a.noDescription) {
    selection.description = foundHeader(rows, kml::Role::Description);
  }
  if (a.colourColumn) {
    selection.colour = requireHeader(headers, *a.colourColumn, "--color-column");
  } else if (!a.noColourColumn && !a.categoryColumn) {
    // A column headed "Colore" of other texts would colour every point violet.
    const std::optional<int> column = kml::findRoleColumn(rows, kml::Role::Colour);
    if (column && kml::holdsColourWords(rows, *column, a.options.colourWords)) selection.colour = rows.header(*column);
  }
  if (a.folderColumn) selection.folder = requireHeader(headers, *a.folderColumn, "--folders");
  if (a.categoryColumn) selection.category = requireHeader(headers, *a.categoryColumn, "--color-by");
  if (a.timeColumn) selection.time = requireHeader(headers, *a.timeColumn, "--time");
  if (a.dateColumn) selection.time = requireHeader(headers, *a.dateColumn, "--date");
  if (a.clockColumn) selection.clock = requireHeader(headers, *a.clockColumn, "--clock");
  if (a.findTimes) {
    const kml::TimeColumns found = kml::findTimeColumns(headers.rows);
    if (!found.time) {
      std::string accepted;
      for (std::string_view name : kml::roleNames(kml::Role::Time)) {
        accepted += (accepted.empty() ? "" : ", ") + std::string(name);
      }
      throw missingColumn(text::msg("cli", "--timestamps: nessuna colonna ha per intestazione %1").arg(accepted), headers);
    }
    selection.time = headers.rows.header(*found.time);
    if (found.clock) selection.clock = headers.rows.header(*found.clock);
  }
  return selection;
}

// Made before the table is read: a system PROJ refuses is a mistake on the
// command line, named before anything else happens.
std::unique_ptr<geo::ReferenceSystem> referenceSystem(const std::string& definition) {
  try {
    return std::make_unique<geo::ReferenceSystem>(definition);
  } catch (const text::Error& e) {
    throw UsageError([e](text::Language language) { return "--crs: " + e.text(language); });
  }
}

// Checked before any table is read. The output may be no file the run
// reads, under any spelling or link: a KML file converted beside itself, or
// a table given with -o as its own output, would be lost; with several
// tables, one may be another's default output. Nor may it be a device or a
// pipe, which could hold the run up for ever.
void checkOutput(const Arguments& arguments, const std::string& tablePath, const std::string& output) {
  if (output == "-") return;
  text::checkOutputIsAFile(output, text::msg("cli", ": usa invece -o - per scrivere sullo standard output"));
  const std::optional<text::FileIdentity> file = text::fileIdentity(output);
  if (!file) return;  // a new file is none of the tables
  if (file == text::fileIdentity(tablePath)) {
    throw text::Error(
        text::msg("cli", "Impossibile scrivere \"%1\" sopra la tabella da cui è fatto: nomina un altro file con -o o --output-dir")
            .arg(output));
  }
  for (std::size_t k = 0; k < arguments.tables.size() && k < arguments.tableFiles.size(); ++k) {
    if (arguments.tableFiles[k] != file) continue;
    throw text::Error(text::msg("cli", "Impossibile scrivere \"%1\" sopra \"%2\", un'altra TABELLA di questa conversione: "
                                       "convertila a parte, o nomina un'altra cartella con --output-dir")
                          .arg(output)
                          .arg(arguments.tables[k]));
  }
}

// A line, or a sheet's row, as a compiler's messages give it ("12"); a
// point said in words (" point 12 of track 2").
std::string placeText(const kml::RowProblem& problem, const kml::RowPlaces* places, text::Language language) {
  const kml::RowPlace place = kml::placeOf(problem, places);
  using Kind = kml::RowPlace::Kind;
  if (place.kind == Kind::Line || place.kind == Kind::SheetRow) return std::to_string(place.number);
  return " " + kml::placeText(place, language);
}

// A header as the value of an option on a shell's command line.
std::string argument(const std::string& header) {
  const bool plain = !header.empty() && header.front() != '-' &&
                     header.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.,:+-/") ==
                         std::string::npos;
  return plain ? header : "'" + header + "'";
}

// The options that follow a hint, as a sentence after it; empty when none.
std::string wayOut(const geo::Hint& hint, const kml::Report& report, text::Language language) {
  const std::string first = argument(report.header(geo::Cell::First));
  const std::string second = argument(report.header(geo::Cell::Second));
  switch (hint.kind) {
    case geo::HintKind::ColumnsSwapped:
    case geo::HintKind::ColumnsSwappedInItaly:
      return " " + tryText(language) + "--lat " + second + " --lon " + first + ".";
    case geo::HintKind::NorthEastSwapped:
      return " " + tryText(language) + "--north " + second + " --east " + first + ".";
    case geo::HintKind::LongitudesTo360:
      return " " + tryText(language) + "--wrap-longitudes.";
    default:
      break;
  }
  const std::vector<const geo::OfferedSystem*> systems = geo::candidateSystems(hint);
  std::vector<std::string> tries;
  for (const geo::OfferedSystem* system : systems) {
    const std::string name(system->name(language));
    tries.push_back(system->definition.empty() ? withoutCrsText(language) + " (" + name + ")"
                                               : "--crs " + std::string(system->definition) + " (" + name + ")");
  }
  return tries.empty() ? std::string() : " " + tryText(language) + wordList(tries, language) + ".";
}

}  // namespace

void checkReferenceSystem(const Arguments& arguments) {
  const std::unique_ptr<geo::ReferenceSystem> system = referenceSystem(arguments.options.referenceSystem);
  if (arguments.options.wrapLongitudes == kml::WrapLongitudes::On && system->kind() == geo::SystemKind::Projected) {
    throw UsageError(
        text::msg("cli", "--wrap-longitudes è per le longitudini in gradi, e --crs %1 è un sistema proiettato: togline uno")
            .arg(arguments.options.referenceSystem));
  }
}

std::unique_ptr<OpenedRun> openRun(const Arguments& arguments, const std::string& tablePath, table::Progress* progress,
                                   bool streamed) {
  auto held = std::make_unique<OpenedRun>();
  OpenedRun& opened = *held;
  opened.system = referenceSystem(arguments.options.referenceSystem);
  const geo::SystemKind kind = opened.system->kind();
  const import::FileKind fileKind = import::fileKindOf(tablePath);
  if (fileKind == import::FileKind::Other && arguments.sheet) {
    throw text::Error(
        text::msg("cli", "Impossibile leggere il file \"%1\". È una tabella di testo, che non ha fogli tra cui scegliere")
            .arg(tablePath));
  }
  if (fileKind != import::FileKind::Other && arguments.headerLine > 0) {
    throw text::Error((fileKind == import::FileKind::Spreadsheet
                           ? text::msg("cli", "Impossibile leggere il file \"%1\". È un foglio di calcolo, le cui intestazioni "
                                              "sono la prima riga del foglio che contiene qualcosa: --header-line è per le "
                                              "tabelle di testo")
                           : text::msg("cli", "Impossibile leggere il file \"%1\". È un file GPS o GIS, le cui colonne le nomina "
                                              "Pintara: --header-line è per le tabelle di testo"))
                          .arg(tablePath));
  }
  import::OpenRequest request;
  request.sheet = arguments.sheet;
  request.headerLine = arguments.headerLine;
  request.streamed = streamed;
  // Without a preview the open always gives a file.
  opened.file = std::move(*import::openTable(tablePath, request, progress));
  opened.preambleLines = opened.file.preambleLines();  // before rows() takes a streamed file away
  // A file read as it goes by knows its open quotes only as far as it is read.
  opened.fileRows = opened.file.streamed.get();
  if (opened.file.whole) {
    opened.unclosedQuotes = opened.file.whole->unclosedQuotes;
    opened.places = opened.file.whole->places;
    opened.mended = import::mendedText(*opened.file.whole, arguments.options.language);
  }
  std::optional<HeaderPlace> headerPlace;
  if (fileKind == import::FileKind::Other) {
    headerPlace = HeaderPlace{tablePath, table::ReadChoice{}.decoding, opened.preambleLines + 1};
  }
  opened.rows = opened.file.rows();
  opened.options = arguments.options;
  opened.options.layerName = arguments.layer ? *arguments.layer : table::layerNameOf(tablePath);
  const bool firstSheet = fileKind == import::FileKind::Spreadsheet && !arguments.sheet;
  const Headers headers{*opened.rows, firstSheet ? tablePath : std::string(), headerPlace};
  opened.selection = selectRoles(*opened.rows, headers, arguments, kind);
  if (opened.selection.description) opened.options.descriptionSource = kml::DescriptionSource::Column;
  if (opened.selection.colour) opened.options.colourSource = kml::ColourSource::Column;
  if (!arguments.numberFormat) {
    opened.options.numberFormat =
        kml::numberFormatOf(kml::guessNumberFormat(*opened.rows, opened.selection), kml::NumberFormat::Comma);
  }
  if (arguments.findTimes) {
    opened.options.timeSource = opened.selection.clock ? kml::TimeSource::DateAndClock : kml::TimeSource::Column;
  }
  return held;
}

Outcome convert(const Arguments& arguments, const std::string& tablePath, table::Progress* progress) {
  Outcome outcome;
  outcome.output = outputOf(arguments, tablePath);
  checkOutput(arguments, tablePath, outcome.output);
  const kml::Container container = outcome.output == "-" ? kml::Container::Kml : kml::containerOf(outcome.output);
  kml::requireAvailable(container);

  // Read as it goes by, never whole, memory staying a few batches whatever
  // the number of rows; but folders and regions take the rows out of their
  // order.
  const std::unique_ptr<OpenedRun> held = openRun(arguments, tablePath, progress, !kml::needsEveryRow(arguments.options));
  OpenedRun& opened = *held;
  outcome.preambleLines = opened.preambleLines;
  outcome.unclosedQuotes = opened.unclosedQuotes;
  outcome.places = opened.places;
  outcome.mended = opened.mended;
  kml::Run run(*opened.rows, opened.options, opened.selection, std::move(opened.system));
  // Read as far as the file has been: its open quotes are known.
  auto readQuotes = [&] {
    if (opened.fileRows != nullptr) outcome.unclosedQuotes = opened.fileRows->reader().unclosedQuotes();
  };
  // Before any output, so that standard output never gets half a document.
  run.check();
  if (arguments.strict && run.checkCoordinates().rowsWithProblems() > 0) {
    outcome.report = run.report();
    readQuotes();
    return outcome;
  }

  std::unique_ptr<text::ByteSink> output;
  if (outcome.output == "-") {
    output = std::make_unique<text::StandardOutputSink>();
  } else {
    output = std::make_unique<text::FileSink>(outcome.output);
  }
  text::BackgroundSink background(*output);
  run.write(background, nullptr, container);
  outcome.report = run.report();
  outcome.written = true;
  readQuotes();
  return outcome;
}

std::string reportText(const std::string& table, const Outcome& outcome, text::Language language) {
  const kml::Report& report = outcome.report;
  std::string text;
  const auto& problems = report.problems();
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
    // The row's name after its place, so that "file:line:" stays what tools
    // read; a GPS point's place says its number already.
    const kml::RowPlace place = kml::placeOf(problems[i], outcome.places.get());
    const bool numbered = place.kind != kml::RowPlace::Kind::Line && place.kind != kml::RowPlace::Kind::SheetRow &&
                          problems[i].name == std::to_string(place.number);
    const std::string name = problems[i].name.empty() || numbered ? "" : "(" + problems[i].name + ") ";
    text += table + ":" + placeText(problems[i], outcome.places.get(), language) + ": " + name +
            kml::problemText(report, problems[i], language) + "\n";
  }
  if (report.problemCount() > static_cast<long long>(kProblemsShown)) {
    text += table + ": ... " +
            kml::moreProblemsText(report.problemCount() - static_cast<long long>(kProblemsShown), language) + "\n";
  }
  if (report.rowsWithProblems() > 0 || (outcome.written && report.rowsWithoutTime() > 0)) {
    if (outcome.written) {
      text += table + ": " + kml::summaryText(report, language) + "\n";
    } else {
      text += table + ": " + strictText(report.rowsWithProblems(), report.rows(), language) + "\n";
    }
  }
  for (const geo::Hint& hint : report.hints()) {
    text += table + ": " + geo::hintText(hint, language) + wayOut(hint, report, language) + "\n";
  }
  return text;
}

}  // namespace cli
