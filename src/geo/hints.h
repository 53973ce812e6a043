#pragma once

#include <array>
#include <string>
#include <vector>

#include "geo/catalogue.h"
#include "geo/reason.h"
#include "text/language.h"

namespace geo {

enum class HintKind {
  ColumnsSwapped,         // latitudes beyond ±90 that would fit as longitudes, and the reverse
  ColumnsSwappedInItaly,  // latitudes like Italy's longitudes, longitudes like its latitudes
  MetresInGeographic,     // values far beyond any degree in a geographic system
  DegreesInProjected,     // values within degree ranges in a projected system
  NorthEastSwapped,       // Nord and Est fit the system's grid only the other way round
  OtherGrid,              // the values fit another Italian grid than the system's
};

struct Hint {
  HintKind kind;
  Grid suggested = Grid::None;  // the grid the values look like, when one does
};

// What a whole run's values suggest about its columns and system. Fed once
// per row with the two numbers as read, in the system's own terms (latitude
// or Nord first), NaN for a cell that is no number; a few comparisons and
// counts per row, so that a million-row run pays almost nothing. A hint
// needs more than half of the rows with two numbers.
class HintCollector {
 public:
  HintCollector(SystemKind kind, Grid grid);

  void add(double first, double second) {
    if (!(first == first) || !(second == second)) return;  // NaN
    ++pairs_;
    const double a = first < 0 ? -first : first;
    const double b = second < 0 ? -second : second;
    if (a <= 180 && b <= 180) {
      ++degreeLike_;
      if (a > 90 && b <= 90) ++swappable_;
      if (first >= 6 && first <= 19 && second >= 35 && second <= 48) ++italySwapped_;
      return;
    }
    if (a > 180 && b > 180) ++metreLike_;
    ++asGiven_[static_cast<std::size_t>(gridOf(first, second))];
    ++swapped_[static_cast<std::size_t>(gridOf(second, first))];
  }

  std::vector<Hint> hints() const;

 private:
  static Grid gridOf(double north, double east) {
    if (north < 3'700'000 || north > 5'300'000) return Grid::None;
    if (east >= 100'000 && east <= 900'000) return Grid::Utm;
    if (east >= 1'000'000 && east < 2'000'000) return Grid::GaussBoagaOvest;
    if (east >= 2'000'000 && east <= 3'000'000) return Grid::GaussBoagaEst;
    return Grid::None;
  }
  bool most(long long count) const { return count * 2 > pairs_; }

  SystemKind kind_;
  Grid grid_;
  long long pairs_ = 0;
  long long degreeLike_ = 0;    // both within ±180
  long long swappable_ = 0;     // first beyond ±90, second within
  long long italySwapped_ = 0;  // first 6..19, second 35..48
  long long metreLike_ = 0;     // both beyond ±180
  std::array<long long, 4> asGiven_{};  // per Grid, north and east as given
  std::array<long long, 4> swapped_{};  // per Grid, the other way round
};

// The hint in plain words, one sentence with its full stop.
std::string hintText(const Hint& hint, text::Language language);

}  // namespace geo
