#include "geo/hints.h"

namespace geo {

namespace {

constexpr std::array<Grid, 3> kGrids{Grid::Utm, Grid::GaussBoagaOvest, Grid::GaussBoagaEst};

std::size_t slot(Grid grid) { return static_cast<std::size_t>(grid); }

// The Italian grid most rows fit, as given or the other way round.
Grid likeliestGrid(const std::array<long long, 4>& asGiven, const std::array<long long, 4>& swapped) {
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

std::string gridName(Grid grid, text::Language language) {
  const bool it = language == text::Language::Italian;
  switch (grid) {
    case Grid::Utm:
      return it ? "un sistema UTM (per esempio RDN2008 / UTM 32N o 33N, secondo il fuso)"
                : "a UTM system (for example RDN2008 / UTM 32N or 33N, by zone)";
    case Grid::GaussBoagaOvest:
      return "\"" + std::string(findOffered("EPSG:3003")->name(language)) + "\"";
    case Grid::GaussBoagaEst:
      return "\"" + std::string(findOffered("EPSG:3004")->name(language)) + "\"";
    case Grid::None:
      break;
  }
  return it ? "un sistema proiettato (UTM o Gauss-Boaga)"
            : "a projected system (UTM or Gauss-Boaga)";
}

}  // namespace

HintCollector::HintCollector(SystemKind kind, Grid grid) : kind_(kind), grid_(grid) {}

std::vector<Hint> HintCollector::hints() const {
  std::vector<Hint> found;
  if (pairs_ == 0) return found;
  if (kind_ == SystemKind::Geographic) {
    if (most(swappable_)) {
      found.push_back({HintKind::ColumnsSwapped});
    } else if (most(italySwapped_)) {
      found.push_back({HintKind::ColumnsSwappedInItaly});
    }
    if (most(metreLike_)) {
      found.push_back({HintKind::MetresInGeographic, likeliestGrid(asGiven_, swapped_)});
    }
    return found;
  }
  if (most(degreeLike_)) {
    found.push_back({HintKind::DegreesInProjected});
    return found;
  }
  if (grid_ == Grid::None || most(asGiven_[slot(grid_)])) return found;
  if (most(swapped_[slot(grid_)])) {
    found.push_back({HintKind::NorthEastSwapped, grid_});
    return found;
  }
  for (Grid grid : kGrids) {
    if (grid != grid_ && most(asGiven_[slot(grid)] + swapped_[slot(grid)])) {
      found.push_back({HintKind::OtherGrid, grid});
    }
  }
  return found;
}

std::string hintText(const Hint& hint, text::Language language) {
  const bool it = language == text::Language::Italian;
  switch (hint.kind) {
    case HintKind::ColumnsSwapped:
      return it ? "La maggior parte delle latitudini è fuori da -90..90 mentre le longitudini no: "
                  "le colonne di latitudine e longitudine sono probabilmente scambiate."
                : "Most latitudes lie outside -90..90 while the longitudes do not: the latitude "
                  "and longitude columns are probably swapped.";
    case HintKind::ColumnsSwappedInItaly:
      return it ? "Le latitudini hanno valori da longitudine italiana e le longitudini da latitudine "
                  "italiana: le colonne di latitudine e longitudine sono probabilmente scambiate."
                : "The latitudes look like Italian longitudes and the longitudes like Italian "
                  "latitudes: the latitude and longitude columns are probably swapped.";
    case HintKind::MetresInGeographic:
      return (it ? "I valori sembrano metri, non gradi: il sistema di riferimento è probabilmente "
                 : "The values look like metres, not degrees: the reference system is probably ") +
             gridName(hint.suggested, language) + ".";
    case HintKind::DegreesInProjected:
      return it ? "I valori sembrano gradi, non metri: il sistema di riferimento è probabilmente "
                  "\"WGS84, gradi decimali\"."
                : "The values look like degrees, not metres: the reference system is probably "
                  "\"WGS84, decimal degrees\".";
    case HintKind::NorthEastSwapped:
      return it ? "I valori di Nord sembrano Est e viceversa: le colonne Nord ed Est sono "
                  "probabilmente scambiate."
                : "The North values look like eastings and the East values like northings: the "
                  "North and East columns are probably swapped.";
    case HintKind::OtherGrid:
      return (it ? "I valori sembrano di un altro sistema di riferimento: probabilmente "
                 : "The values look like another reference system's: probably ") +
             gridName(hint.suggested, language) + ".";
  }
  return {};
}

}  // namespace geo
