/*
 * Guesses, from the first kAdviceRows rows of a table, what the window says before a run. It
 * covers the coordinates' number format, whether a column holds colour words, and which offered
 * reference systems the coordinates fit when they contradict the chosen one. It also turns a run's
 * coordinate check into the question asked before writing, and renders advice and question as
 * text.
 */
#include "kml/advice.h"

#include <algorithm>

#include "geo/reference_system.h"
#include "geo/row_check.h"
#include "kml/colour_words.h"
#include "kml/colours.h"
#include "kml/report.h"
#include "kml/run.h"
#include "table/row_source.h"

namespace kml {

namespace {

struct SystemTraits {
  geo::SystemKind kind;
  geo::Grid grid;
};

// The catalogue knows the systems the window offers; PROJ any other.
SystemTraits traitsOf(const std::string& definition) {
  // A catalogue system takes its kind and grid from the catalogue, with no ReferenceSystem built.
  // Any other system is built through PROJ.
  if (const geo::OfferedSystem* offered = geo::findOffered(definition)) return {offered->kind, offered->grid};
  const geo::ReferenceSystem system(definition);
  return {system.kind(), system.grid()};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A separator between two digits: "45,1", "45°27.2'".
char decimalSeparator(std::string_view cell) {
  char found = '\0';
  // Only a separator with a digit on each side counts, so the first and last characters are
  // skipped. The first such comma returns at once, while a point is only remembered: "1.234,5"
  // gives ',' and "45.5" gives '.'.
  for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
    const char c = cell[i];
    if (c != ',' && c != '.') continue;
    if (!isDigit(cell[i - 1]) || !isDigit(cell[i + 1])) continue;
    if (c == ',') return c;
    found = c;
  }
  return found;
}

}  // namespace

NumberFormatEvidence guessNumberFormat(table::RowSource& rows, const ColumnRoles& roles) {
  // The scan never passes kAdviceRows rows, whatever load returns.
  const int loaded = std::min(rows.load(0, kAdviceRows), kAdviceRows);
  bool point = false;
  for (int r = 0; r < loaded; ++r) {
    for (const int column : {roles.latitude, roles.longitude}) {
      const char separator = decimalSeparator(rows.cell(column, r));
      // One comma in any cell decides at once, whereas Point needs the whole scan to find no
      // comma.
      if (separator == ',') return NumberFormatEvidence::Comma;
      point = point || separator == '.';
    }
  }
  return point ? NumberFormatEvidence::Point : NumberFormatEvidence::None;
}

NumberFormatEvidence guessNumberFormat(table::RowSource& rows, const RoleSelection& selection) {
  return guessNumberFormat(rows, resolveRoles(rows, selection));
}

NumberFormat numberFormatOf(NumberFormatEvidence evidence, NumberFormat otherwise) {
  switch (evidence) {
    case NumberFormatEvidence::Comma:
      return NumberFormat::Comma;
    case NumberFormatEvidence::Point:
      return NumberFormat::Point;
    case NumberFormatEvidence::None:
      break;
  }
  return otherwise;
}

bool holdsColourWords(table::RowSource& rows, int column, ColourWords words) {
  const int loaded = std::min(rows.load(0, kAdviceRows), kAdviceRows);
  bool filled = false;
  for (int r = 0; r < loaded; ++r) {
    const std::string_view cell = rows.cell(column, r);
    // Empty cells neither count nor fail, so a column with no filled cell is not a colour column.
    if (cell.empty()) continue;
    filled = true;
    // Extended accepts anything readColour takes, hex values included; otherwise only the
    // catalogue's exact words pass.
    const bool colour = words == ColourWords::Extended ? readColour(cell).has_value() : findColour(cell) != nullptr;
    if (!colour) return false;
  }
  return filled;
}

SystemAdvice adviseSystem(table::RowSource& rows, const Options& options, const RoleSelection& selection) {
  const SystemTraits system = traitsOf(options.referenceSystem);
  const ColumnRoles roles = resolveRoles(rows, selection);
  // Any number format but Point reads cells with a decimal comma.
  const geo::DecimalSeparator separator =
      options.numberFormat == NumberFormat::Point ? geo::DecimalSeparator::Point : geo::DecimalSeparator::Comma;
  geo::HintCollector collector(system.kind, system.grid);
  const int loaded = std::min(rows.load(0, kAdviceRows), kAdviceRows);
  for (int r = 0; r < loaded; ++r) {
    const geo::CellTexts cells{rows.cell(roles.latitude, r), rows.cell(roles.longitude, r)};
    geo::addHint(collector, cells, geo::readCells(cells, separator, system.kind), system.kind, separator);
  }
  SystemAdvice advice;
  for (const geo::Hint& hint : collector.hints()) {
    // Hints that fit no offered system are dropped, so advice stays empty unless some system
    // matches.
    if (geo::candidateSystems(hint).empty()) continue;
    advice.hints.push_back(hint);
  }
  advice.candidates = geo::candidateSystems(advice.hints);
  return advice;
}

std::string adviceText(const SystemAdvice& advice, text::Language language) {
  std::string text;
  for (const geo::Hint& hint : advice.hints) text += (text.empty() ? "" : " ") + geo::hintText(hint, language);
  return text;
}

WriteQuestion questionBeforeWriting(Run& run) {
  const Report& report = run.checkCoordinates();
  // Copies the report's count of problem rows, its row total and its whole-table hints.
  return {report.rowsWithProblems(), report.rows(), report.hints()};
}

std::string questionText(const WriteQuestion& question, text::Language language) {
  std::string text;
  // Plural, singular and one-of-one cases are separate messages for translation. With unplaced at
  // 0 no sentence is written and the hints alone follow, one per line.
  if (question.unplaced > 1) {
    text = text::msg("kml", "%1 righe su %2 non possono essere posizionate.")
               .arg(question.unplaced)
               .arg(question.rows)
               .text(language);
  } else if (question.unplaced == 1) {
    text = (question.rows == 1 ? text::msg("kml", "1 riga su 1 non può essere posizionata.")
                               : text::msg("kml", "1 riga su %1 non può essere posizionata.").arg(question.rows))
               .text(language);
  }
  for (const geo::Hint& hint : question.hints) text += (text.empty() ? "" : "\n") + geo::hintText(hint, language);
  return text;
}

}  // namespace kml
