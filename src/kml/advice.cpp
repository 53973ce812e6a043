#include "kml/advice.h"

#include <algorithm>

#include "geo/reference_system.h"
#include "geo/row_check.h"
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
  if (const geo::OfferedSystem* offered = geo::findOffered(definition)) return {offered->kind, offered->grid};
  const geo::ReferenceSystem system(definition);
  return {system.kind(), system.grid()};
}

}  // namespace

SystemAdvice adviseSystem(table::RowSource& rows, const Options& options, const RoleSelection& selection) {
  const SystemTraits system = traitsOf(options.referenceSystem);
  const ColumnRoles roles = resolveRoles(rows, selection);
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
  return {report.rowsWithProblems(), report.rows(), report.hints()};
}

std::string questionText(const WriteQuestion& question, text::Language language) {
  std::string text;
  if (question.unplaced > 0) {
    const std::string unplaced = std::to_string(question.unplaced);
    const std::string rows = std::to_string(question.rows);
    if (language == text::Language::Italian) {
      text = question.unplaced == 1 ? "1 riga su " + rows + " non può essere posizionata."
                                    : unplaced + " righe su " + rows + " non possono essere posizionate.";
    } else {
      text = unplaced + " of " + rows + (question.rows == 1 ? " row" : " rows") + " cannot be placed.";
    }
  }
  for (const geo::Hint& hint : question.hints) text += (text.empty() ? "" : "\n") + geo::hintText(hint, language);
  return text;
}

}  // namespace kml
