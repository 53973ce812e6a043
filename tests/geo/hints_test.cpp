/*
 * Checks that HintCollector reads a column pair against the declared system kind and grid and
 * reports what the values more likely are. Each test creates a collector, adds every row with
 * add(), and only then reads hints(). The tests compare the kind, the suggested grid and the three
 * counts of each hint. hintText turns a hint into a full sentence in Italian or English, and the
 * tests check those sentences word for word. candidateSystems turns the same hints into an ordered
 * list of offered systems.
 */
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

// Holds the two columns exactly as given, which may be latitude and longitude, northing and
// easting, or either pair swapped.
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

// A NaN stands for a cell without a number. Rows holding one are left out of every count.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exactly 100 rows are always added, so thresholds such as "a tenth of the rows" mean 10 in these
// cases.
std::vector<geo::Hint> hintsOf(SystemKind kind, Grid grid, const std::function<Values(int)>& row) {
  geo::HintCollector collector(kind, grid);
  for (int i = 0; i < 100; ++i) {
    const Values v = row(i);
    collector.add(v.first, v.second);
  }
  return collector.hints();
}

TEST(HintCollectorTest, SaysWhatMostRowsSuggest) {
  const SystemKind geographic = SystemKind::Geographic, projected = SystemKind::Projected;
  // A hint written as {kind} leaves suggested at its default value, which is still compared below.
  // In the NaN case only 10 rows are countable, and all 10 are swapped, which is enough. In the
  // 40-row case, 40 of 100 rows show the swap, which is enough without a majority.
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
      {"40 rows swapped: evidence, not a majority, is enough", geographic, Grid::None,
       [](int i) { return i < 40 ? Values{120, 30} : Values{45, 9}; }, {{HintKind::ColumnsSwapped}}},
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
    const std::vector<geo::Hint> hints = hintsOf(c.kind, c.grid, c.row);
    // The sizes are checked first so the indexed loop stays in range. A mismatch ends the test at
    // that case.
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
  // All seven kinds in both languages get the same grid and the counts 5, 2, 1. Every one of the
  // 14 texts must end with a period, and set::insert fails the check if any two texts are
  // identical.
  for (HintKind kind : {HintKind::ColumnsSwapped, HintKind::ColumnsSwappedInItaly,
                        HintKind::MetresInGeographic, HintKind::DegreesInProjected,
                        HintKind::NorthEastSwapped, HintKind::OtherGrid, HintKind::LongitudesTo360}) {
    for (text::Language language : {text::Language::Italian, text::Language::English}) {
      const std::string text = geo::hintText({kind, Grid::Utm, 5, 2, 1}, language);
      EXPECT_TRUE(text.ends_with(".")) << text;
      EXPECT_TRUE(texts.insert(text).second) << text;
    }
  }
}

struct CountCase {
  const char* name;
  std::function<Values(int)> row;  // row i of 100
  std::vector<geo::Hint> expected;  // kind and counts
};

// Swapped columns and 0..360 longitudes need evidence, not a majority:
// at least 3 rows that fit only so, and at least a tenth of the rows.
TEST(HintCollectorTest, SwappedColumnsAndLongitudesOf360FromEvidence) {
  // Take (-80, 40): it fits either way. In contrast, -100 fits only as a longitude. For the
  // Pacific case, 165 + i*0.23 first passes 180 at i = 66 (180.18), giving 34 rows. With no
  // negative longitude present, three rows past 180 are enough and two are not. When negative
  // longitudes are present, three rows give no hint but ten do. In "both at once", the (30, 200)
  // rows count neither as swapped nor as fitting either way, so eitherWay is 80.
  const CountCase cases[] = {
      {"12 rows swapped among 88 that fit either way", [](int i) { return i < 12 ? Values{-100, 40} : Values{-80, 40}; },
       {{HintKind::ColumnsSwapped, Grid::None, 12, 88, 0}}},
      {"9 rows swapped: under a tenth", [](int i) { return i < 9 ? Values{-100, 40} : Values{-80, 40}; }, {}},
      {"swapped rows among rows that fit only as given",
       [](int i) { return i < 20 ? Values{120, 30} : i < 50 ? Values{40, 120} : Values{45, 9}; },
       {{HintKind::ColumnsSwapped, Grid::None, 20, 50, 30}}},
      {"longitudes 165..188 of the Pacific", [](int i) { return Values{-40 + i * 0.1, 165 + i * 0.23}; },
       {{HintKind::LongitudesTo360, Grid::None, 34}}},
      {"three longitudes past 180 and no negative one", [](int i) { return Values{40, i < 3 ? 350.0 : 10.0}; },
       {{HintKind::LongitudesTo360, Grid::None, 3}}},
      {"two longitudes past 180", [](int i) { return Values{40, i < 2 ? 350.0 : 10.0}; }, {}},
      {"three past 180 among negative longitudes: typing slips",
       [](int i) { return Values{40, i < 3 ? 350.0 : -10.0}; }, {}},
      {"ten past 180 among negative longitudes",
       [](int i) { return Values{40, i < 10 ? 200.0 : -10.0}; }, {{HintKind::LongitudesTo360, Grid::None, 10}}},
      {"longitudes of 360 and latitudes past 90: neither",
       [](int i) { return Values{i < 50 ? 100.0 : 95.0, 350}; }, {}},
      {"both at once", [](int i) { return i < 10 ? Values{120, 30} : i < 20 ? Values{30, 200} : Values{45, 9}; },
       {{HintKind::ColumnsSwapped, Grid::None, 10, 80, 0}, {HintKind::LongitudesTo360, Grid::None, 10}}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<geo::Hint> hints = hintsOf(SystemKind::Geographic, Grid::None, c.row);
    ASSERT_EQ(hints.size(), c.expected.size());
    for (std::size_t k = 0; k < hints.size(); ++k) {
      EXPECT_EQ(hints[k].kind, c.expected[k].kind);
      EXPECT_EQ(hints[k].rows, c.expected[k].rows);
      EXPECT_EQ(hints[k].eitherWay, c.expected[k].eitherWay);
      EXPECT_EQ(hints[k].onlyAsGiven, c.expected[k].onlyAsGiven);
    }
  }
}

// A thousand US sites with the columns swapped on purpose: 438 longitudes
// west of -90 stand out, and once said the other 562 are not placed swapped
// without a word.
TEST(HintCollectorTest, AThousandSitesWithTheirColumnsSwapped) {
  geo::HintCollector collector(SystemKind::Geographic, Grid::None);
  // The first 438 first values run from -95 downward and can only be longitudes. The rest run from
  // -70 down to about -86.8, and the second values from 30 to 45, so those rows fit either way. No
  // value passes 180, so no LongitudesTo360 hint appears.
  for (int i = 0; i < 1000; ++i) collector.add(i < 438 ? -95 - i * 0.06 : -70 - (i - 438) * 0.03, 30 + i * 0.015);
  const std::vector<geo::Hint> hints = collector.hints();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(geo::hintText(hints[0], text::Language::Italian),
            "Le colonne di latitudine e longitudine sembrano scambiate: 438 righe hanno la latitudine fuori da "
            "-90..90 e scambiate sarebbero valide; altre 562 righe vanno bene in entrambi i sensi.");
  EXPECT_EQ(geo::hintText(hints[0], text::Language::English),
            "The latitude and longitude columns look swapped: 438 rows have a latitude outside -90..90 and would "
            "be in range swapped; 562 other rows fit either way.");
}

TEST(HintCollectorTest, CountsInTheTextsOfSwappedRowsAndLongitudesOf360) {
  struct Case {
    geo::Hint hint;
    const char* italian;
    const char* english;
  };
  // An eitherWay count of 1 switches to the singular wording. A nonzero onlyAsGiven count switches
  // to the "in some rows" sentence.
  const Case cases[] = {
      {{HintKind::ColumnsSwapped, Grid::None, 3, 1, 0},
       "Le colonne di latitudine e longitudine sembrano scambiate: 3 righe hanno la latitudine fuori da -90..90 e "
       "scambiate sarebbero valide; un'altra riga va bene in entrambi i sensi.",
       "The latitude and longitude columns look swapped: 3 rows have a latitude outside -90..90 and would be in "
       "range swapped; 1 other row fits either way."},
      {{HintKind::ColumnsSwapped, Grid::None, 12, 0, 1},
       "Latitudine e longitudine sembrano scambiate in alcune righe: 12 righe hanno la latitudine fuori da -90..90 "
       "e scambiate sarebbero valide; 1 riga va bene solo così com'è.",
       "Latitude and longitude look swapped in some rows: 12 rows have a latitude outside -90..90 and would be in "
       "range swapped; 1 row fits only as it is."},
      {{HintKind::LongitudesTo360, Grid::None, 708},
       "708 righe hanno la longitudine tra 180 e 360, come nella convenzione 0..360: scritte come longitudine - 360 "
       "sarebbero valide.",
       "708 rows have a longitude between 180 and 360, as in the 0..360 convention: written as longitude - 360 "
       "they would be in range."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geo::hintText(c.hint, text::Language::Italian), c.italian);
    EXPECT_EQ(geo::hintText(c.hint, text::Language::English), c.english);
  }
}

// The definitions are copied in the order offered, so the comparison checks the ranking as well as
// the members.
std::vector<std::string> definitions(const std::vector<const geo::OfferedSystem*>& systems) {
  std::vector<std::string> found;
  for (const geo::OfferedSystem* system : systems) found.emplace_back(system->definition);
  return found;
}

// Metres in a geographic system, or another grid's in a projected one,
// offer the systems of their grid; Nords south of Sardinia put zone 33
// first, since zone 32 holds no Italian land there.
TEST(HintCollectorTest, OffersTheSystemsTheValuesFitLikeliestFirst) {
  const SystemKind geographic = SystemKind::Geographic, projected = SystemKind::Projected;
  const std::vector<std::string> utm32 = {"EPSG:6707", "EPSG:6708", "EPSG:32632", "EPSG:32633", "EPSG:23032",
                                          "EPSG:23033"};
  // These are the same six definitions as utm32, with each pair in the other order.
  const std::vector<std::string> utm33 = {"EPSG:6708", "EPSG:6707", "EPSG:32633", "EPSG:32632", "EPSG:23033",
                                          "EPSG:23032"};
  struct Case {
    const char* name;
    SystemKind kind;
    Grid grid;
    Values values;
    std::vector<std::string> candidates;
  };
  // Values of 4,200,000 put zone 33 first, while 5,040,000 puts zone 32 first, and swapped Nord
  // and Est still lead to zone 33. Where the collector suggests no other system, the list is
  // empty.
  const Case cases[] = {
      {"degrees in UTM", projected, Grid::Utm, {45.1, 9.2}, {""}},
      {"degrees in Gauss-Boaga", projected, Grid::GaussBoagaOvest, {45.1, 9.2}, {""}},
      {"UTM metres of Lombardy", geographic, Grid::None, {5'040'000, 515'000}, utm32},
      {"UTM metres of Sicily", geographic, Grid::None, {4'200'000, 350'000}, utm33},
      {"UTM metres of Sicily, Nord and Est swapped", geographic, Grid::None, {350'000, 4'200'000}, utm33},
      {"Gauss-Boaga fuso Ovest metres", geographic, Grid::None, {5'040'000, 1'515'000}, {"EPSG:3003"}},
      {"Gauss-Boaga fuso Est metres", geographic, Grid::None, {4'640'000, 2'310'000}, {"EPSG:3004"}},
      {"Gauss-Boaga fuso Ovest metres in UTM", projected, Grid::Utm, {5'040'000, 1'515'000}, {"EPSG:3003"}},
      {"UTM metres in Gauss-Boaga fuso Est", projected, Grid::GaussBoagaEst, {4'640'000, 500'000}, utm32},
      {"metres of no Italian grid", geographic, Grid::None, {9'000'000, 9'000'000}, {}},
      {"Nord and Est swapped: the system fits", projected, Grid::Utm, {500'000, 4'800'000}, {}},
      {"degrees that fit", geographic, Grid::None, {45.1, 9.2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    geo::HintCollector collector(c.kind, c.grid);
    // Ten rows step both columns by 1 from the base values, keeping them within the same grid's
    // range.
    for (int i = 0; i < 10; ++i) collector.add(c.values.first + i, c.values.second + i);
    EXPECT_EQ(definitions(geo::candidateSystems(collector.hints())), c.candidates);
  }
}

}  // namespace
