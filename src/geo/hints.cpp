/*
 * Turns the counts a HintCollector gathered over a run into hints, then each hint into a sentence
 * in the user's language and into a list of offered reference systems worth trying. hints() takes
 * one of two branches by the system's kind. A geographic system can get hints about swapped
 * columns, 0..360 longitudes and values in metres. A projected system can get hints about values
 * in degrees, Nord and Est swapped, or another Italian grid. A grid hint carries the likelier UTM
 * zone, and that zone orders both the zone names in the text and the candidate systems.
 */
#include "geo/hints.h"

#include <algorithm>
#include <string_view>

namespace geo {

namespace {

// The three Italian grids in the order they are tried. A tie in likeliestGrid keeps the earlier
// grid, since only a strictly greater count replaces the best.
constexpr std::array<Grid, 3> kGrids{Grid::Utm, Grid::GaussBoagaOvest, Grid::GaussBoagaEst};

// The Italian UTM systems a surveyor would pick, zone 32 then 33 of each
// datum: RDN2008, the official one (ETRS89 differs from it by centimetres);
// WGS84, as GPS receivers give it; ED50, of older maps.
constexpr std::array<std::array<std::string_view, 2>, 3> kUtmSystems{{
    {"EPSG:6707", "EPSG:6708"},
    {"EPSG:32632", "EPSG:32633"},
    {"EPSG:23032", "EPSG:23033"},
}};

// The Grid's enumerator value, used as an index into the four-entry count arrays.
std::size_t slot(Grid grid) { return static_cast<std::size_t>(grid); }

// The Italian grid most rows fit, as given or the other way round.
Grid likeliestGrid(const std::array<long long, 4>& asGiven, const std::array<long long, 4>& swapped) {
  // Stays None when no grid has a row, since only a count above 0 replaces it. Example: Utm with 4
  // rows as given and 2 swapped makes 6, and Gauss-Boaga Ovest with 7 and 0 makes 7, so Ovest
  // wins; at 6 against 6, Utm, tried first, would stay.
  Grid best = Grid::None;
  long long bestCount = 0;
  for (Grid grid : kGrids) {
    const long long count = asGiven[slot(grid)] + swapped[slot(grid)];
    if (count > bestCount) {
      best = grid;
      bestCount = count;
    }
  }
  return best;
}

// Names the grid inside a hint sentence. For UTM it gives both zones, the likelier first; for
// Gauss-Boaga it gives the offered system's own name in quotes; for None it gives a generic
// phrase.
std::string gridName(const Hint& hint, text::Language language) {
  switch (hint.suggested) {
    case Grid::Utm: {
      // Zone33 means most UTM-like rows had a Nord south of zone 32's Italy, so 33N is named
      // first.
      const bool south = hint.likelierZone == UtmZone::Zone33;
      const std::string zones =
          text::msg("geo", "%1 o %2").arg(south ? "33N" : "32N").arg(south ? "32N" : "33N").text(language);
      return text::msg("geo", "un sistema UTM (per esempio RDN2008 / UTM %1, secondo il fuso)")
          .arg(zones)
          .text(language);
    }
    case Grid::GaussBoagaOvest:
      return "\"" + std::string(findOffered("EPSG:3003")->name(language)) + "\"";
    case Grid::GaussBoagaEst:
      return "\"" + std::string(findOffered("EPSG:3004")->name(language)) + "\"";
    case Grid::None:
      break;
  }
  return std::string(language.translate("geo", "un sistema proiettato (UTM o Gauss-Boaga)"));
}

// Builds the ColumnsSwapped sentence from the hint's three row counts, joined by semicolons, with
// singular wording for a count of 1.
std::string swappedText(const Hint& hint, text::Language language) {
  using text::msg;
  std::string parts =
      (hint.rows == 1
           ? msg("geo", "1 riga ha la latitudine fuori da -90..90 e scambiata sarebbe valida")
           : msg("geo", "%1 righe hanno la latitudine fuori da -90..90 e scambiate sarebbero valide").arg(hint.rows))
          .text(language);
  // A clause whose count is zero is left out.
  if (hint.eitherWay > 0) {
    parts += "; " + (hint.eitherWay == 1
                         ? msg("geo", "un'altra riga va bene in entrambi i sensi")
                         : msg("geo", "altre %1 righe vanno bene in entrambi i sensi").arg(hint.eitherWay))
                        .text(language);
  }
  if (hint.onlyAsGiven > 0) {
    parts += "; " + (hint.onlyAsGiven == 1
                         ? msg("geo", "1 riga va bene solo così com'è")
                         : msg("geo", "%1 righe vanno bene solo così come sono").arg(hint.onlyAsGiven))
                        .text(language);
  }
  // When no row fits only as given, the whole columns look swapped; otherwise only some rows do.
  return (hint.onlyAsGiven == 0 ? msg("geo", "Le colonne di latitudine e longitudine sembrano scambiate: %1.")
                                : msg("geo", "Latitudine e longitudine sembrano scambiate in alcune righe: %1."))
      .arg(parts)
      .text(language);
}

}  // namespace

// kind_ picks the branch of hints(); grid_ is the system's own grid, None when the system has
// none.
HintCollector::HintCollector(SystemKind kind, Grid grid) : kind_(kind), grid_(grid) {}

Hint HintCollector::gridHint(HintKind kind, Grid grid) const {
  Hint hint{kind, grid};
  const long long utm = asGiven_[slot(Grid::Utm)] + swapped_[slot(Grid::Utm)];
  // The UTM-like rows are counted in both orientations. Zone33 needs more than half of them south:
  // with 10 UTM-like rows, 6 south gives 12 > 10.
  if (grid == Grid::Utm && utmSouth_ * 2 > utm) hint.likelierZone = UtmZone::Zone33;
  return hint;
}

std::vector<Hint> HintCollector::hints() const {
  std::vector<Hint> found;
  // No row had two numbers, so there is nothing to suggest.
  if (pairs_ == 0) return found;
  if (kind_ == SystemKind::Geographic) {
    // Out-of-range latitudes that fit swapped are evidence from a few rows. The Italy-only swap
    // has values in range both ways, so it needs a majority and is tried only when the general
    // swap is not shown.
    if (evidence(swappable_)) {
      Hint hint{HintKind::ColumnsSwapped};
      hint.rows = swappable_;
      hint.eitherWay = eitherWay_;
      hint.onlyAsGiven = onlyAsGiven_;
      found.push_back(hint);
    } else if (most(italySwapped_)) {
      found.push_back({HintKind::ColumnsSwappedInItaly});
    }
    // A table in 0..360 has no negative longitude: a few past 180 say it.
    if (evidence(to360_) || (to360_ >= kEvidenceRows && negativeLongitudes_ == 0)) {
      Hint hint{HintKind::LongitudesTo360};
      hint.rows = to360_;
      found.push_back(hint);
    }
    // Metres in a geographic system: the hint names the Italian grid most rows fit, either way
    // round, or None.
    if (most(metreLike_)) {
      found.push_back(gridHint(HintKind::MetresInGeographic, likeliestGrid(asGiven_, swapped_)));
    }
    return found;
  }
  // In a projected system, mostly degree-like values end the search, and the grid tests are not
  // tried.
  if (most(degreeLike_)) {
    found.push_back({HintKind::DegreesInProjected});
    return found;
  }
  // No hint when the system has no grid or most rows already fit it as given.
  if (grid_ == Grid::None || most(asGiven_[slot(grid_)])) return found;
  // Most rows fit the system's own grid only with Nord and Est exchanged.
  if (most(swapped_[slot(grid_)])) {
    found.push_back(gridHint(HintKind::NorthEastSwapped, grid_));
    return found;
  }
  // Otherwise the hint names each other grid that more than half of the rows fit, either way
  // round.
  for (Grid grid : kGrids) {
    if (grid != grid_ && most(asGiven_[slot(grid)] + swapped_[slot(grid)])) {
      found.push_back(gridHint(HintKind::OtherGrid, grid));
    }
  }
  return found;
}

// One case per HintKind. The empty string after the switch is reached only for a value outside the
// enumeration.
std::string hintText(const Hint& hint, text::Language language) {
  switch (hint.kind) {
    case HintKind::ColumnsSwapped:
      return swappedText(hint, language);
    case HintKind::ColumnsSwappedInItaly:
      return std::string(language.translate(
          "geo", "Le latitudini hanno valori da longitudine italiana e le longitudini da latitudine "
                 "italiana: le colonne di latitudine e longitudine sono probabilmente scambiate."));
    case HintKind::MetresInGeographic:
      return text::msg("geo", "I valori sembrano metri, non gradi: il sistema di riferimento è probabilmente %1.")
          .arg(gridName(hint, language))
          .text(language);
    case HintKind::DegreesInProjected:
      return std::string(language.translate(
          "geo", "I valori sembrano gradi, non metri: il sistema di riferimento è probabilmente "
                 "\"WGS84, gradi decimali\"."));
    case HintKind::NorthEastSwapped:
      return std::string(language.translate(
          "geo", "I valori di Nord sembrano Est e viceversa: le colonne Nord ed Est sono probabilmente scambiate."));
    case HintKind::OtherGrid:
      return text::msg("geo", "I valori sembrano di un altro sistema di riferimento: probabilmente %1.")
          .arg(gridName(hint, language))
          .text(language);
    case HintKind::LongitudesTo360:
      return (hint.rows == 1 ? text::msg("geo", "1 riga ha la longitudine tra 180 e 360, come nella convenzione "
                                                "0..360: scritta come longitudine - 360 sarebbe valida.")
                             : text::msg("geo", "%1 righe hanno la longitudine tra 180 e 360, come nella "
                                                "convenzione 0..360: scritte come longitudine - 360 sarebbero valide.")
                                   .arg(hint.rows))
          .text(language);
  }
  return {};
}

// Degree values point to the first offered system, and metre hints list the systems of the
// suggested grid. Any other kind, or a grid of None, gives an empty list.
std::vector<const OfferedSystem*> candidateSystems(const Hint& hint) {
  std::vector<const OfferedSystem*> systems;
  if (hint.kind == HintKind::DegreesInProjected) {
    // Relies on the first offered system being the default in decimal degrees.
    systems.push_back(&offeredSystems().front());
    return systems;
  }
  if (hint.kind != HintKind::MetresInGeographic && hint.kind != HintKind::OtherGrid) return systems;
  switch (hint.suggested) {
    case Grid::Utm:
      // For each datum in kUtmSystems order, the likelier zone comes first and then the other.
      // Example: with Zone33 the list is EPSG:6708, 6707, 32633, 32632, 23033, 23032.
      for (const auto& zones : kUtmSystems) {
        const bool south = hint.likelierZone == UtmZone::Zone33;
        systems.push_back(findOffered(zones[south ? 1 : 0]));
        systems.push_back(findOffered(zones[south ? 0 : 1]));
      }
      break;
    case Grid::GaussBoagaOvest:
      systems.push_back(findOffered("EPSG:3003"));
      break;
    case Grid::GaussBoagaEst:
      systems.push_back(findOffered("EPSG:3004"));
      break;
    case Grid::None:
      break;
  }
  return systems;
}

// Merges the hints' lists in their order and drops repeats by pointer, using a linear search over
// what is already kept.
std::vector<const OfferedSystem*> candidateSystems(std::span<const Hint> hints) {
  std::vector<const OfferedSystem*> systems;
  for (const Hint& hint : hints) {
    for (const OfferedSystem* system : candidateSystems(hint)) {
      if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
    }
  }
  return systems;
}

}  // namespace geo
