#include "kml/report.h"

#include <algorithm>
#include <utility>

#include "table/row_source.h"
#include "text/utf8.h"

namespace kml {

namespace {

constexpr std::size_t kShownBytes = 64;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // …
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // �

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string count(long long n) { return std::to_string(n); }

}  // namespace

RowProblem rowProblem(int row, std::int64_t line, const geo::Problem& problem, const geo::CellTexts& cells,
                      std::string_view name) {
  RowProblem kept;
  kept.name = name.empty() ? std::string() : shownText(name);
  kept.row = row;
  kept.line = line;
  kept.cell = problem.cell;
  kept.reason = problem.reason;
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
  if (options.timeSource == TimeSource::DateAndClock) timeHeader_ += ", " + shownText(rows.header(roles.clock));
}

void Report::keep(RowProblem problem) {
  ++problemCount_;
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
  return columns_.first == 0 || columns_.second == 0 ? std::string_view() : name;
}

void Report::addTimeProblem(int row, std::int64_t line, std::string_view cells, std::string_view name) {
  ++rowsWithoutTime_;
  RowProblem problem;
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
  for (const geo::Problem& problem : coordinates.problemList()) {
    keep(rowProblem(row, line, problem, cells, nameOf(name)));
  }
}

long long Report::rowsWritten() const {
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
  return (language == text::Language::Italian ? "Riga " : "Row ") + lineText(problem);
}

RowPlace placeOf(const RowProblem& problem, const RowPlaces* places) {
  if (places) return places->place(problem.row);
  return {RowPlace::Kind::Line, problem.line, 0, 0};
}

std::string placeText(const RowPlace& place, text::Language language) {
  const bool italian = language == text::Language::Italian;
  const std::string number = count(place.number);
  switch (place.kind) {
    case RowPlace::Kind::Line:
      return (italian ? "riga " : "line ") + number;
    case RowPlace::Kind::SheetRow:
      return (italian ? "riga " : "row ") + number;
    case RowPlace::Kind::Waypoint:
      return "waypoint " + number;
    case RowPlace::Kind::RoutePoint:
      return (italian ? "punto " + number + " della rotta " : "point " + number + " of route ") + count(place.track);
    case RowPlace::Kind::TrackPoint:
      break;
  }
  std::string text = (italian ? "punto " : "point ") + number;
  if (place.segment > 0) text += (italian ? " del segmento " : " of segment ") + count(place.segment);
  return text + (italian ? " del tracciato " : " of track ") + count(place.track);
}

std::string cellsText(const RowProblem& problem) {
  if (problem.subject == Subject::Path) return "";
  if (problem.subject == Subject::Time) return problem.text;
  if (problem.cell != geo::Cell::Point) return problem.text;
  return problem.text + "; " + problem.secondText;
}

namespace {

std::string coordinatesSummary(const Report& report, text::Language language) {
  const bool italian = language == text::Language::Italian;
  const long long written = report.rowsWritten();
  const long long bad = report.rowsWithProblems();
  std::string text = count(written);
  if (italian) {
    text += written == 1 ? " riga scritta" : " righe scritte";
  } else {
    text += written == 1 ? " row written" : " rows written";
  }
  if (bad == 0) return text + ".";
  if (report.invalidRows() == InvalidRows::Skip) {
    if (italian) {
      return text + "; " + count(bad) + (bad == 1 ? " riga" : " righe") +
             " con coordinate che non si possono collocare " + (bad == 1 ? "saltata." : "saltate.");
    }
    return text + "; " + count(bad) + (bad == 1 ? " row" : " rows") +
           " with coordinates that cannot be placed left out.";
  }
  if (italian) {
    return text + ", di cui " + count(bad) + " con coordinate che non si possono collocare (" +
           (bad == 1 ? "scritta così com'è)." : "scritte così come sono).");
  }
  return text + ", " + count(bad) + " of them with coordinates that cannot be placed (written as " +
         (bad == 1 ? "it stands)." : "they stand).");
}

}  // namespace

std::string summaryText(const Report& report, text::Language language) {
  std::string text = coordinatesSummary(report, language);
  const long long untimed = report.rowsWithoutTime();
  if (untimed == 0) return text;
  text.pop_back();  // its full stop
  if (language == text::Language::Italian) {
    return text + "; " + count(untimed) +
           (untimed == 1 ? " riga con data/ora non leggibile, scritta senza." : " righe con data/ora non leggibile, scritte senza.");
  }
  return text + "; " + count(untimed) + (untimed == 1 ? " row" : " rows") +
         " with a date/time that cannot be read, written without it.";
}

namespace {

// 1234567 as "1.234.567" in Italian, "1,234,567" in English.
std::string grouped(long long n, text::Language language) {
  const std::string digits = std::to_string(n);
  const char separator = language == text::Language::Italian ? '.' : ',';
  const std::size_t first = digits.front() == '-' ? 1 : 0;
  std::string text = digits.substr(0, first);
  for (std::size_t i = first; i < digits.size(); ++i) {
    if (i > first && (digits.size() - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  return text;
}

std::string counted(long long n, text::Language language, const char* one, const char* many) {
  return grouped(n, language) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string writtenSummary(const Report& report, text::Language language) {
  const bool italian = language == text::Language::Italian;
  std::string text;
  if (report.mode() != Mode::SinglePoints) {
    text = report.mode() == Mode::Polygons
               ? counted(report.paths(), language, italian ? "poligono" : "polygon", italian ? "poligoni" : "polygons")
               : counted(report.paths(), language, italian ? "percorso" : "path", italian ? "percorsi" : "paths");
    text += ", ";
  }
  text += counted(report.rowsWritten(), language, italian ? "punto" : "point", italian ? "punti" : "points");
  const long long left = report.rows() - report.rowsWritten();
  if (left > 0) {
    text += "; " + counted(left, language, italian ? "riga saltata" : "row left out",
                           italian ? "righe saltate" : "rows left out");
  }
  return text;
}

std::string moreProblemsText(long long more, text::Language language) {
  if (language == text::Language::Italian) {
    return more == 1 ? "e un altro problema" : "e altri " + count(more) + " problemi";
  }
  return "and " + count(more) + (more == 1 ? " more problem" : " more problems");
}

}  // namespace kml
