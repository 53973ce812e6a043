/*
 * Gathers, in one pass before the document is written, what the document's head must declare: the
 * extra colours named by extended colour words, the category values with their palette colours,
 * and the folder values with each folder's rows. Plan::make reads each row once through eachRow.
 * The later style lookups (namedStyle, categoryStyle, categoryStyleAt) depend on the styles it
 * registered through useColour. The free helpers give the translated document words and decide
 * whether the rows are read and whether a legend is needed.
 */
#include "kml/plan.h"

#include <algorithm>

#include "kml/balloon.h"
#include "kml/measures.h"
#include "kml/row_batches.h"
#include "kml/row_values.h"
#include "table/row_source.h"

namespace kml {

namespace {

// Calls visit(row) for every row, in order.
template <class Visit>
void eachRow(table::RowSource& rows, Visit visit) {
  // The third batch argument is not needed; the rows from first up to end are visited in order.
  eachBatch(rows, [&](int first, int end, int) {
    for (int r = first; r < end; ++r) visit(r);
  });
}

std::string styleLine(KmlColour colour) {
  return "<styleUrl>#" + extraStyleMapId(colour) + "</styleUrl>";
}

}  // namespace

bool planReadsRows(const Options& options) {
  // These are the three options that need a pass over the rows; the balloon's field names alone
  // need none.
  return options.colourSource == ColourSource::Category || options.folders == Folders::ByColumn ||
         (options.colourSource == ColourSource::Column && options.colourWords == ColourWords::Extended);
}

DocumentWords documentWords(text::Language language) {
  return {language.translate("kml", "Legenda"), language.translate("kml", "(vuoto)"),
          language.translate("kml", "Senza posizione")};
}

std::string_view shownValue(std::string_view value, text::Language language) {
  return value.empty() ? language.translate("kml", "(vuoto)") : value;
}

bool needsLegend(const Options& options, const ColumnRoles& roles) {
  // Folders by category already separate the colours, so the legend is left out only when both use
  // the same column; with folders by another column the legend stays.
  return options.colourSource == ColourSource::Category &&
         !(options.folders == Folders::ByColumn && roles.folder == roles.category);
}

std::string extraStyleMapId(KmlColour colour) { return "msn_c-" + hexOf(colour); }

Plan Plan::make(table::RowSource& rows, const Options& options, const ColumnRoles& roles) {
  Plan plan;
  plan.language_ = options.language;
  if (options.balloon == Balloon::AllColumns) {
    plan.fieldNames_ = balloonFieldNames(rows, measureFieldNames(options, options.language), options.language);
  }

  const bool namedColours =
      options.colourSource == ColourSource::Column && options.colourWords == ColourWords::Extended;
  const bool categories = options.colourSource == ColourSource::Category;
  const bool folders = options.folders == Folders::ByColumn;
  // With none of the three, the pass is skipped and only the field names are filled.
  if (!namedColours && !categories && !folders) return plan;

  TextIndex folderIndex;
  std::vector<int> folderOf;  // per row; -1 for a blank row, in no folder
  eachRow(rows, [&](int row) {
    // A blank row is no placemark: it has no colour, category or folder.
    if (rows.isBlankRow(row)) {
      // folderOf gets one entry for every row, -1 for a blank one, so that its index is the row
      // number the counting sort below writes out.
      if (folders) folderOf.push_back(-1);
      return;
    }
    if (namedColours) {
      const auto named = readColour(rows.cell(roles.colour, row));
      // Catalogue colours already have styles; only other colours get an extra style.
      if (named && named->catalogue == nullptr) plan.useColour(named->kml);
    }
    if (categories) {
      const std::string_view value = rows.cell(roles.category, row);
      if (plan.categoryIndex_.find(value) == plan.categoryIndex_.end()) {
        const int index = static_cast<int>(plan.categories_.size());
        plan.categoryIndex_.emplace(std::string(value), index);
        plan.categories_.emplace_back(value);
        // Palette colours repeat by index modulo the palette size, so the category whose index
        // equals the size shares the first category's colour; categoryStyleAt applies the same
        // rule.
        plan.useColour(kCategoryPalette[static_cast<std::size_t>(index) % kCategoryPalette.size()]);
      }
    }
    if (folders) {
      const std::string_view value = rows.cell(roles.folder, row);
      auto found = folderIndex.find(value);
      if (found == folderIndex.end()) {
        // Folder numbers follow the order of first appearance.
        found = folderIndex.emplace(std::string(value), static_cast<int>(plan.folders_.size())).first;
        plan.folders_.emplace_back(value);
      }
      folderOf.push_back(found->second);
    }
  });

  if (folders) {
    // A counting sort keeps each folder's rows in row order.
    plan.folderStart_.assign(plan.folders_.size() + 1, 0);
    // With folderOf {0, 1, -1, 0} the counts give folderStart {0, 2, 1} and the running sums {0,
    // 2, 3}, and the rows land in folderOrder as {0, 3, 1}: folder 0 holds rows 0 and 3, folder 1
    // holds row 1.
    for (int folder : folderOf) {
      if (folder >= 0) ++plan.folderStart_[static_cast<std::size_t>(folder) + 1];
    }
    for (std::size_t f = 0; f < plan.folders_.size(); ++f) plan.folderStart_[f + 1] += plan.folderStart_[f];
    // next holds each folder's next free place, starting at that folder's start.
    std::vector<std::size_t> next(plan.folderStart_.begin(), plan.folderStart_.end() - 1);
    plan.folderOrder_.resize(plan.folderStart_.back());
    for (std::size_t row = 0; row < folderOf.size(); ++row) {
      if (folderOf[row] < 0) continue;
      plan.folderOrder_[next[static_cast<std::size_t>(folderOf[row])]++] = static_cast<int>(row);
    }
  }
  return plan;
}

void Plan::useColour(KmlColour colour) {
  // try_emplace leaves an existing entry alone, so a colour is listed once, at its first use.
  if (extraStyles_.try_emplace(colour, styleLine(colour)).second) extraColours_.push_back(colour);
}

std::string_view Plan::namedStyle(std::string_view cell, StylePlace place) const {
  const auto named = readColour(cell);
  // A cell that names no colour falls back to the default words' styles, for a point or for a
  // path.
  if (!named) return place == StylePlace::Point ? pointColourStyle(cell) : generalColourStyle(cell);
  if (named->catalogue != nullptr) return named->catalogue->styleReference;
  // at() throws std::out_of_range for a colour that make never met, so the plan must come from the
  // same rows and options.
  return extraStyles_.at(named->kml);
}

std::string_view Plan::categoryStyle(std::string_view value) const {
  // The value must be one that make recorded; its index picks the palette colour as make did.
  return categoryStyleAt(static_cast<std::size_t>(categoryIndex_.find(value)->second));
}

std::string_view Plan::categoryStyleAt(std::size_t category) const {
  return extraStyles_.at(kCategoryPalette[category % kCategoryPalette.size()]);
}

std::span<const int> Plan::folderRows(std::size_t folder) const {
  const std::size_t first = folderStart_[folder];
  // folder must be below folderCount(); the span covers that folder's stretch of folderOrder.
  return std::span<const int>(folderOrder_).subspan(first, folderStart_[folder + 1] - first);
}

}  // namespace kml
