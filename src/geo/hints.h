#pragma once

#include <array>
#include <span>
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
  LongitudesTo360,        // longitudes past 180 up to 360: the 0..360 convention
};

// Which Italian UTM zone the Nords make likelier: Italy's land in zone 32
// lies north of Sardinia's southern tip, so Nords below it are zone 33's.
enum class UtmZone { Zone32, Zone33 };

struct Hint {
  HintKind kind;
  Grid suggested = Grid::None;  // the grid the values look like, when one does
  // ColumnsSwapped: the rows out of range that would be in range swapped;
  // LongitudesTo360: the rows with a longitude in (180, 360].
  long long rows = 0;
  long long eitherWay = 0;    // ColumnsSwapped: the other rows that fit both ways
  long long onlyAsGiven = 0;  // ColumnsSwapped: the rows that fit only as they are
  UtmZone likelierZone = UtmZone::Zone32;  // with a UTM grid suggested
};

// What a whole run's values suggest about its columns and system. Fed once
// per row with the two numbers as read, in the system's own terms (latitude
// or Nord first), NaN for a cell that is no number; a few comparisons and
// counts per row, so that a million-row run pays almost nothing. Values
// that are in range either way (another system, Nord and Est swapped,
// Italy's latitudes and longitudes swapped) need more than half of the
// rows with two numbers; out of range values that fit only another way
// (latitudes beyond ±90 that fit swapped, longitudes of 0..360) are
// evidence enough from kEvidenceRows rows and a tenth of them.
class HintCollector {
 public:
  static constexpr long long kEvidenceRows = 3;

  HintCollector(SystemKind kind, Grid grid);

  void add(double first, double second) {
    if (!(first == first) || !(second == second)) return;  // NaN
    ++pairs_;
    const double a = first < 0 ? -first : first;
    const double b = second < 0 ? -second : second;
    if (a <= 180 && b <= 180) {
      ++degreeLike_;
      if (second < 0) ++negativeLongitudes_;
      if (a > 90) {
        if (b <= 90) ++swappable_;
      } else if (b <= 90) {
        ++eitherWay_;
      } else {
        ++onlyAsGiven_;
      }
      if (first >= 6 && first <= 19 && second >= 35 && second <= 48) ++italySwapped_;
      return;
    }
    if (a <= 90 && second > 180 && second <= 360) {
      ++to360_;
      return;
    }
    if (a > 180 && b > 180) ++metreLike_;
    count(gridOf(first, second), first, asGiven_);
    count(gridOf(second, first), second, swapped_);
  }

  std::vector<Hint> hints() const;

 private:
  // Zone 32's Italian land ends at Sardinia's southern tip, 38.86°N.
  static constexpr double kZone32South = 4'300'000;

  static Grid gridOf(double north, double east) {
    if (north < 3'700'000 || north > 5'300'000) return Grid::None;
    if (east >= 100'000 && east <= 900'000) return Grid::Utm;
    if (east >= 1'000'000 && east < 2'000'000) return Grid::GaussBoagaOvest;
    if (east >= 2'000'000 && east <= 3'000'000) return Grid::GaussBoagaEst;
    return Grid::None;
  }
  void count(Grid grid, double north, std::array<long long, 4>& counts) {
    ++counts[static_cast<std::size_t>(grid)];
    if (grid == Grid::Utm && north < kZone32South) ++utmSouth_;
  }
  bool most(long long count) const { return count * 2 > pairs_; }
  bool evidence(long long count) const { return count >= kEvidenceRows && count * 10 >= pairs_; }
  Hint gridHint(HintKind kind, Grid grid) const;

  SystemKind kind_;
  Grid grid_;
  long long pairs_ = 0;
  long long degreeLike_ = 0;          // both within ±180
  long long negativeLongitudes_ = 0;  // of those, the second below 0
  long long swappable_ = 0;           // first beyond ±90, second within
  long long eitherWay_ = 0;           // both within ±90
  long long onlyAsGiven_ = 0;         // first within ±90, second beyond
  long long italySwapped_ = 0;        // first 6..19, second 35..48
  long long to360_ = 0;               // first within ±90, second 180..360
  long long metreLike_ = 0;           // both beyond ±180
  std::array<long long, 4> asGiven_{};  // per Grid, north and east as given
  std::array<long long, 4> swapped_{};  // per Grid, the other way round
  long long utmSouth_ = 0;              // UTM-like, the Nord south of zone 32's Italy
};

// The hint in plain words, one or two sentences ending with a full stop.
std::string hintText(const Hint& hint, text::Language language);

// The offered systems the values of a hint fit, likeliest first: "WGS84,
// gradi decimali" for degrees, the systems of the suggested grid for metres
// (both Italian UTM zones, RDN2008 before WGS84 before ED50); none for a
// hint about the columns.
std::vector<const OfferedSystem*> candidateSystems(const Hint& hint);
// Every hint's, each system once, in the order of the hints.
std::vector<const OfferedSystem*> candidateSystems(std::span<const Hint> hints);

}  // namespace geo
