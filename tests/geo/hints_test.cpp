#include "geo/hints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using geo::Grid;
using geo::HintKind;
using text::Language;
using geo::SystemKind;

struct Values {
  double first;
  double second;
};

struct HintCase {
  const char* name;
  SystemKind kind;
  Grid grid;
  std::function<Values(int)> row;  // row i of 100
  std::vector<geo::Hint> expected;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(HintCollectorTest, SaysWhatMostRowsSuggest) {
  const SystemKind geographic = SystemKind::Geographic, projected = SystemKind::Projected;
  const HintCase cases[] = {
      {"Italian degrees", geographic, Grid::None,
       [](int i) { return Values{45 + i * 0.01, 9 + i * 0.01}; }, {}},
      {"latitudes beyond 90 that are longitudes", geographic, Grid::None,
       [](int i) { return Values{120 + i * 0.1, -30 + i * 0.5}; }, {{HintKind::ColumnsSwapped}}},
      {"Italy the wrong way round", geographic, Grid::None,
       [](int i) { return Values{9 + i * 0.05, 45 + i * 0.01}; },
       {{HintKind::ColumnsSwappedInItaly}}},
      {"UTM metres", geographic, Grid::None,
       [](int i) { return Values{4800000.0 + i, 500000.0 + i}; },
       {{HintKind::MetresInGeographic, Grid::Utm}}},
      {"UTM metres in swapped columns", geographic, Grid::None,
       [](int i) { return Values{500000.0 + i, 4800000.0 + i}; },
       {{HintKind::MetresInGeographic, Grid::Utm}}},
      {"Gauss-Boaga fuso Est metres", geographic, Grid::None,
       [](int i) { return Values{4640000.0 + i, 2310000.0 + i}; },
       {{HintKind::MetresInGeographic, Grid::GaussBoagaEst}}},
      {"metres of no Italian grid", geographic, Grid::None,
       [](int i) { return Values{9000000.0 + i, 9000000.0 + i}; },
       {{HintKind::MetresInGeographic, Grid::None}}},
      {"UTM metres in UTM", projected, Grid::Utm,
       [](int i) { return Values{4800000.0 + i, 500000.0 + i}; }, {}},
      {"degrees in UTM", projected, Grid::Utm,
       [](int i) { return Values{45 + i * 0.01, 9 + i * 0.01}; },
       {{HintKind::DegreesInProjected}}},
      {"Nord and Est swapped", projected, Grid::Utm,
       [](int i) { return Values{500000.0 + i, 4800000.0 + i}; },
       {{HintKind::NorthEastSwapped, Grid::Utm}}},
      {"Gauss-Boaga fuso Ovest values in UTM", projected, Grid::Utm,
       [](int i) { return Values{4800000.0 + i, 1500000.0 + i}; },
       {{HintKind::OtherGrid, Grid::GaussBoagaOvest}}},
      {"UTM values in Gauss-Boaga fuso Est", projected, Grid::GaussBoagaEst,
       [](int i) { return Values{4800000.0 + i, 500000.0 + i}; },
       {{HintKind::OtherGrid, Grid::Utm}}},
      {"any metres in a system of no Italian grid", projected, Grid::None,
       [](int i) { return Values{1.0e7 + i, 1.0e7 + i}; }, {}},
      {"only 40 rows swapped", geographic, Grid::None,
       [](int i) { return i < 40 ? Values{120, 30} : Values{45, 9}; }, {}},
      {"51 rows swapped", geographic, Grid::None,
       [](int i) { return i < 51 ? Values{120, 30} : Values{45, 9}; },
       {{HintKind::ColumnsSwapped}}},
      {"rows without two numbers do not count", geographic, Grid::None,
       [](int i) { return i < 90 ? Values{kNaN, 9} : Values{120, 30}; },
       {{HintKind::ColumnsSwapped}}},
      {"no numbers at all", geographic, Grid::None, [](int) { return Values{kNaN, kNaN}; }, {}},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    geo::HintCollector collector(c.kind, c.grid);
    for (int i = 0; i < 100; ++i) {
      const Values v = c.row(i);
      collector.add(v.first, v.second);
    }
    const std::vector<geo::Hint> hints = collector.hints();
    ASSERT_EQ(hints.size(), c.expected.size());
    for (std::size_t k = 0; k < hints.size(); ++k) {
      EXPECT_EQ(hints[k].kind, c.expected[k].kind);
      EXPECT_EQ(hints[k].suggested, c.expected[k].suggested);
    }
  }
}

TEST(HintCollectorTest, NamesTheSystemItSuggestsInBothLanguages) {
  EXPECT_EQ(geo::hintText({HintKind::MetresInGeographic, Grid::GaussBoagaOvest}, text::Language::Italian),
            "I valori sembrano metri, non gradi: il sistema di riferimento è probabilmente "
            "\"Monte Mario / Gauss-Boaga fuso Ovest\".");
  EXPECT_EQ(geo::hintText({HintKind::DegreesInProjected}, text::Language::English),
            "The values look like degrees, not metres: the reference system is probably "
            "\"WGS84, decimal degrees\".");
  std::set<std::string> texts;
  for (HintKind kind : {HintKind::ColumnsSwapped, HintKind::ColumnsSwappedInItaly,
                        HintKind::MetresInGeographic, HintKind::DegreesInProjected,
                        HintKind::NorthEastSwapped, HintKind::OtherGrid}) {
    for (text::Language language : {text::Language::Italian, text::Language::English}) {
      const std::string text = geo::hintText({kind, Grid::Utm}, language);
      EXPECT_TRUE(text.ends_with(".")) << text;
      EXPECT_TRUE(texts.insert(text).second) << text;
    }
  }
}

}  // namespace
