/*
 * Gathers what a run found wrong in its rows and turns it into the user's texts. A Report counts
 * every row, problem and unreadable time as they are added, but keeps only kKeptProblems problems,
 * in row order, with each text cut by shownText. The free functions build the text of one kept
 * problem (its place, its cells, its reason) and the summaries of the whole run from those counts.
 * Rows without a problem add only to the counts, and blank rows are counted apart from the rest.
 */
#include "kml/report.h"

#include <algorithm>
#include <utility>

#include "kml/measures.h"
#include "table/row_source.h"
#include "text/utf8.h"

namespace kml {

namespace {

// The limit counts output bytes, so each replaced control byte takes three of it.
constexpr std::size_t kShownBytes = 64;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // …
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // �

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

RowProblem rowProblem(int row, std::int64_t line, const geo::Problem& problem, const geo::CellTexts& cells,
                      std::string_view name) {
  RowProblem kept;
  kept.name = name.empty() ? std::string() : shownText(name);
  kept.row = row;
  kept.line = line;
  kept.cell = problem.cell;
  kept.reason = problem.reason;
  // A point's problem and a first-cell problem both show the first cell; only a point also keeps
  // the second.
  kept.text = shownText(problem.cell == geo::Cell::Second ? cells.second : cells.first);
  if (problem.cell == geo::Cell::Point) kept.secondText = shownText(cells.second);
  return kept;
}

Report::Report(const Columns& columns, InvalidRows invalidRows)
    : columns_{columns.first, columns.second, shownText(columns.firstHeader), shownText(columns.secondHeader)},
      invalidRows_(invalidRows) {}

Report::Report(const table::RowSource& rows, const ColumnRoles& roles, InvalidRows invalidRows)
    : Report({roles.latitude, roles.longitude, rows.header(roles.latitude), rows.header(roles.longitude)},
             invalidRows) {}

Report::Report(const table::RowSource& rows, const ColumnRoles& roles, const Options& options)
    : Report(rows, roles, options.invalidRows) {
  mode_ = options.mode;
  if (!readsTimes(options)) return;
  timeColumn_ = roles.time;
  timeHeader_ = shownText(rows.header(roles.time));
  // Both headers are shown, joined as "Data, Ora", matching the "; "-joined cells that
  // addTimeProblem receives.
  if (options.timeSource == TimeSource::DateAndClock) timeHeader_ += ", " + shownText(rows.header(roles.clock));
}

void Report::keep(RowProblem problem) {
  // Every problem is counted, including those not kept, so moreProblemsText can give the count
  // left out.
  ++problemCount_;
  // Path problems can arrive after later rows' problems. upper_bound places the new one after any
  // entries with the same row, and a full list then loses its highest-row entry. E.g. with 1000
  // kept up to row 900, a problem at row 10 goes in and row 900's drops out.
  if (!problems_.empty() && problems_.back().row > problem.row) {
    const auto at = std::upper_bound(problems_.begin(), problems_.end(), problem.row,
                                     [](int row, const RowProblem& kept) { return row < kept.row; });
    problems_.insert(at, std::move(problem));
    if (problems_.size() > kKeptProblems) problems_.pop_back();
  } else if (problems_.size() < kKeptProblems) {
    problems_.push_back(std::move(problem));
  }
}

std::string_view Report::nameOf(std::string_view name) const {
  // Column 0, the first column, is where the name comes from; when it holds a coordinate it cannot
  // also name the row.
  return columns_.first == 0 || columns_.second == 0 ? std::string_view() : name;
}

void Report::addTimeProblem(int row, std::int64_t line, std::string_view cells, std::string_view name) {
  ++rowsWithoutTime_;
  RowProblem problem;
  // When the time itself sits in the first column, there is no separate name to show.
  if (timeColumn_ != 0) problem.name = shownText(nameOf(name));
  problem.row = row;
  problem.line = line;
  problem.reason = geo::Reason::TimeUnreadable;
  problem.text = shownText(cells);
  problem.subject = Subject::Time;
  keep(std::move(problem));
}

void Report::addPathProblem(int row, std::int64_t line, std::string_view name, geo::Reason reason) {
  RowProblem problem;
  problem.row = row;
  problem.line = line;
  problem.reason = reason;
  problem.text = name;
  problem.subject = Subject::Path;
  keep(std::move(problem));
}

void Report::addProblems(int row, std::int64_t line, const geo::CellTexts& cells,
                         const geo::RowCoordinates& coordinates, std::string_view name) {
  ++rowsWithProblems_;
  // A row counts once in rowsWithProblems, however many problems it adds.
  for (const geo::Problem& problem : coordinates.problemList()) {
    keep(rowProblem(row, line, problem, cells, nameOf(name)));
  }
}

long long Report::rowsWritten() const {
  // E.g. 120 rows with 5 bad gives 115 when skipping and 120 otherwise; blank rows are in neither
  // count.
  return invalidRows_ == InvalidRows::Skip ? rows_ - rowsWithProblems_ : rows_;
}

int Report::column(const RowProblem& problem) const {
  if (problem.subject == Subject::Time) return timeColumn_;
  return problem.cell == geo::Cell::Second ? columns_.second : columns_.first;
}

const std::string& Report::header(geo::Cell cell) const {
  return cell == geo::Cell::Second ? columns_.secondHeader : columns_.firstHeader;
}

std::string Report::columnText(const RowProblem& problem) const {
  if (problem.subject == Subject::Time) return timeHeader_;
  if (problem.subject == Subject::Path) return problem.text;
  if (problem.cell != geo::Cell::Point) return header(problem.cell);
  return columns_.firstHeader + ", " + columns_.secondHeader;
}

std::string shownText(std::string_view text) {
  std::string shown;
  std::size_t i = 0;
  // Bytes 0x80 and above pass unchanged, so UTF-8 stays intact apart from the cut. E.g. 70 ASCII
  // letters give 64 letters and an ellipsis.
  for (; i < text.size() && shown.size() < kShownBytes; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      shown += kReplacement;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  // Never half a character: one begun within the limit is taken whole.
  while (i < text.size() && text::isContinuation(static_cast<unsigned char>(text[i]))) shown += text[i++];
  if (i < text.size()) shown += kEllipsis;
  return shown;
}

std::string problemText(const Report& report, const RowProblem& problem, text::Language language) {
  std::string text;
  if (problem.subject == Subject::Path) {
    text = problem.text;
  } else if (problem.subject == Subject::Time) {
    text = report.columnText(problem) + " " + quoted(problem.text);
  } else if (problem.cell == geo::Cell::Point) {
    text = report.header(geo::Cell::First) + " " + quoted(problem.text) + ", " + report.header(geo::Cell::Second) +
           " " + quoted(problem.secondText);
  } else {
    text = report.columnText(problem) + " " + quoted(problem.text);
  }
  return text + ": " + std::string(geo::reasonText(problem.reason, language));
}

std::string lineText(const RowProblem& problem) {
  const std::string line = std::to_string(problem.line);
  return problem.name.empty() ? line : line + " (" + problem.name + ")";
}

std::string placeText(const RowProblem& problem, text::Language language) {
  return text::msg("kml", "Riga %1").arg(lineText(problem)).text(language);
}

RowPlace placeOf(const RowProblem& problem, const RowPlaces* places) {
  if (places) return places->place(problem.row);
  // Without places, the row is named by its line number, with no track or segment.
  return {RowPlace::Kind::Line, problem.line, 0, 0};
}

std::string placeText(const RowPlace& place, text::Language language) {
  switch (place.kind) {
    case RowPlace::Kind::Line:
      return text::msg("kml", "riga %1", "di un file di testo").arg(place.number).text(language);
    case RowPlace::Kind::SheetRow:
      return text::msg("kml", "riga %1", "di un foglio").arg(place.number).text(language);
    case RowPlace::Kind::Waypoint:
      return text::msg("kml", "waypoint %1").arg(place.number).text(language);
    case RowPlace::Kind::RoutePoint:
      return text::msg("kml", "punto %1 della rotta %2").arg(place.number).arg(place.track).text(language);
    case RowPlace::Kind::TrackPoint:
      break;
  }
  // A segment is given only when the track has several; otherwise the shorter form is used.
  if (place.segment > 0) {
    return text::msg("kml", "punto %1 del segmento %2 del tracciato %3")
        .arg(place.number)
        .arg(place.segment)
        .arg(place.track)
        .text(language);
  }
  return text::msg("kml", "punto %1 del tracciato %2").arg(place.number).arg(place.track).text(language);
}

std::string cellsText(const RowProblem& problem) {
  // A path's text is its name, already shown by columnText, so it has no cells.
  if (problem.subject == Subject::Path) return "";
  if (problem.subject == Subject::Time) return problem.text;
  if (problem.cell != geo::Cell::Point) return problem.text;
  return problem.text + "; " + problem.secondText;
}

namespace {

std::string coordinatesSummary(const Report& report, text::Language language) {
  using text::msg;
  const long long written = report.rowsWritten();
  const long long bad = report.rowsWithProblems();
  const std::string text =
      (written == 1 ? msg("kml", "1 riga scritta") : msg("kml", "%1 righe scritte").arg(written)).text(language);
  // Every branch ends with a full stop, which summaryText takes off before it adds the time
  // clause.
  if (bad == 0) return text + ".";
  if (report.invalidRows() == InvalidRows::Skip) {
    return text + "; " +
           (bad == 1 ? msg("kml", "1 riga con coordinate che non si possono collocare saltata.")
                     : msg("kml", "%1 righe con coordinate che non si possono collocare saltate.").arg(bad))
               .text(language);
  }
  return text + ", " +
         (bad == 1 ? msg("kml", "di cui 1 con coordinate che non si possono collocare (scritta così com'è).")
                   : msg("kml", "di cui %1 con coordinate che non si possono collocare (scritte così come sono).")
                         .arg(bad))
             .text(language);
}

}  // namespace

std::string summaryText(const Report& report, text::Language language) {
  std::string text = coordinatesSummary(report, language);
  const long long untimed = report.rowsWithoutTime();
  if (untimed == 0) return text;
  text.pop_back();  // its full stop
  return text + "; " +
         (untimed == 1 ? text::msg("kml", "1 riga con data/ora non leggibile, scritta senza.")
                       : text::msg("kml", "%1 righe con data/ora non leggibile, scritte senza.").arg(untimed))
             .text(language);
}

namespace {

// "1 punto", "1.234 punti": one and many, the number grouped as the language does.
std::string counted(long long n, text::Language language, text::Message one, text::Message many) {
  // Only the plural form gets the number, grouped with no decimals, e.g. "1.234" in Italian.
  return (n == 1 ? one : std::move(many.arg(shownNumber(static_cast<double>(n), 0, language)))).text(language);
}

}  // namespace

std::string writtenSummary(const Report& report, text::Language language) {
  std::string text;
  // In path or polygon mode the path count comes first.
  if (report.mode() != Mode::SinglePoints) {
    text = report.mode() == Mode::Polygons
               ? counted(report.paths(), language, text::msg("kml", "1 poligono"), text::msg("kml", "%1 poligoni"))
               : counted(report.paths(), language, text::msg("kml", "1 percorso"), text::msg("kml", "%1 percorsi"));
    text += ", ";
  }
  text += counted(report.rowsWritten(), language, text::msg("kml", "1 punto"), text::msg("kml", "%1 punti"));
  // Nonzero only when invalid rows are skipped: e.g. 120 rows with 5 skipped give "115 punti; 5
  // righe saltate".
  const long long left = report.rows() - report.rowsWritten();
  if (left > 0) {
    text += "; " + counted(left, language, text::msg("kml", "1 riga saltata"), text::msg("kml", "%1 righe saltate"));
  }
  return text;
}

std::string moreProblemsText(long long more, text::Language language) {
  // `more` is the problems left out, typically problemCount minus the ones a list shows.
  return (more == 1 ? text::msg("kml", "e un altro problema") : text::msg("kml", "e altri %1 problemi").arg(more))
      .text(language);
}

}  // namespace kml
