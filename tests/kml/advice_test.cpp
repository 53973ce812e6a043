/*
 * Tests the advice the program gives about a table before and during a run: which reference
 * systems the first rows fit, the question asked before writing, the decimal separator guessed
 * from coordinate cells, and whether a column holds colour words. Helpers turn pairs of strings
 * into a three-column N/Lat/Lon table and pick Lat and Lon as the coordinate roles. WatchedRows
 * wraps table::TableRows and remembers the furthest row it loaded or read. Several tests use it to
 * show that each guess stops at kml::kAdviceRows rows, so rows beyond that limit cannot change the
 * result.
 */
#include "kml/advice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kml/run.h"
#include "kml_test_support.h"
#include "table/row_source.h"
#include "table/table.h"

namespace {

using Cells = std::vector<std::pair<std::string, std::string>>;

// Rows are numbered from 1 in column N. rows.size() + 1 is taken before push_back runs, so the
// first pair gets "1".
table::Table coordinates(const Cells& cells) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& [first, second] : cells) rows.push_back({std::to_string(rows.size() + 1), first, second});
  return kml_test::makeTable({"N", "Lat", "Lon"}, rows);
}

// count copies of one Lat/Lon pair.
Cells repeated(int count, const std::string& first, const std::string& second) {
  return Cells(static_cast<std::size_t>(count), {first, second});
}

// a is taken by value and b appended, so a's rows come first.
Cells joined(Cells a, const Cells& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Default options except the reference system definition.
kml::Options inSystem(const std::string& definition) {
  kml::Options options;
  options.referenceSystem = definition;
  return options;
}

// The candidates' definitions in order, so cases can compare the ranking too.
std::vector<std::string> definitions(const std::vector<const geo::OfferedSystem*>& systems) {
  std::vector<std::string> found;
  for (const geo::OfferedSystem* system : systems) found.emplace_back(system->definition);
  return found;
}

// A table's rows that remember the furthest row anyone read or loaded.
class WatchedRows : public table::TableRows {
 public:
  using TableRows::TableRows;
  // load(first, count) covers rows first to first + count - 1, so load(0, 1000) records 999.
  int load(int first, int count) override {
    furthest = std::max(furthest, first + count - 1);
    return TableRows::load(first, count);
  }
  // Reads through cell count as well. cell is const, so furthest is mutable.
  std::string_view cell(int column, int row) const override {
    furthest = std::max(furthest, row);
    return TableRows::cell(column, row);
  }
  // -1 means no row has been touched yet.
  mutable int furthest = -1;
};

const std::vector<std::string> kUtm32 = {"EPSG:6707",  "EPSG:6708",  "EPSG:32632",
                                         "EPSG:32633", "EPSG:23032", "EPSG:23033"};
// kUtm33 holds kUtm32's six definitions with each adjacent pair swapped. The Sicily case expects
// it, and its hint names 33N before 32N.
const std::vector<std::string> kUtm33 = {"EPSG:6708",  "EPSG:6707",  "EPSG:32633",
                                         "EPSG:32632", "EPSG:23033", "EPSG:23032"};

// On open, the values of the first rows against the chosen system: the
// systems they fit, likeliest first, and the hint to show. No case needs
// PROJ: the systems are the window's own.
TEST(SystemAdviceTest, OffersTheSystemsTheFirstRowsFit) {
  struct Case {
    const char* name;
    std::string system;
    Cells cells;
    std::vector<std::string> candidates;
    std::string italian;  // the hint, when it is given here
  };
  // A candidates list holding one empty definition is one candidate, not none, so advice.empty()
  // is false for the first two cases.
  const Case cases[] = {
      {"degrees under UTM 32N", "EPSG:32632", repeated(5, "45,1", "9,2"), {""},
       "I valori sembrano gradi, non metri: il sistema di riferimento è probabilmente \"WGS84, gradi decimali\"."},
      {"degrees and minutes under Gauss-Boaga", "EPSG:3003", repeated(5, "45°6'N", "9°12'E"), {""}, ""},
      {"metres of RDN2008 / UTM 32N under WGS84", "", repeated(5, "5040000,5", "515000,25"), kUtm32,
       "I valori sembrano metri, non gradi: il sistema di riferimento è probabilmente un sistema UTM (per esempio "
       "RDN2008 / UTM 32N o 33N, secondo il fuso)."},
      {"metres of Sicily in zone 33 under WGS84", "", repeated(5, "4200000", "350000"), kUtm33,
       "I valori sembrano metri, non gradi: il sistema di riferimento è probabilmente un sistema UTM (per esempio "
       "RDN2008 / UTM 33N o 32N, secondo il fuso)."},
      {"metres of Gauss-Boaga fuso Ovest under WGS84", "", repeated(5, "5040000", "1515000"), {"EPSG:3003"},
       "I valori sembrano metri, non gradi: il sistema di riferimento è probabilmente \"Monte Mario / Gauss-Boaga "
       "fuso Ovest\"."},
      {"metres of Gauss-Boaga fuso Est under WGS84", "", repeated(5, "4640000", "2520000"), {"EPSG:3004"}, ""},
      {"metres under RDN2008 geographic", "EPSG:6706", repeated(5, "5040000", "515000"), kUtm32, ""},
      {"Gauss-Boaga metres under RDN2008 / UTM 33N", "EPSG:6708", repeated(5, "4640000", "2520000"),
       {"EPSG:3004"},
       "I valori sembrano di un altro sistema di riferimento: probabilmente \"Monte Mario / Gauss-Boaga fuso "
       "Est\"."},
      {"one row of metres", "", repeated(1, "5040000", "515000"), kUtm32, ""},
      {"degrees under WGS84", "", repeated(5, "45,1", "9,2"), {}, ""},
      {"swapped columns: not the system's doing", "", repeated(5, "9,2", "45,1"), {}, ""},
      {"Nord and Est swapped: not the system's doing", "EPSG:6707", repeated(5, "515000", "5040000"), {}, ""},
      {"every cell blank", "EPSG:6707", repeated(5, "", " "), {}, ""},
      {"no rows", "EPSG:6707", {}, {}, ""},
      {"half degrees, half metres", "", joined(repeated(5, "45,1", "9,2"), repeated(5, "5040000", "515000")), {},
       ""},
  };
  // One row of metres is already enough for advice. Rows half in degrees and half in metres get
  // none, and swapped columns are left to the question before writing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = coordinates(c.cells);
    table::TableRows rows(t);
    const kml::SystemAdvice advice =
        kml::adviseSystem(rows, inSystem(c.system), kml_test::selectRoles("Lat", "Lon"));
    EXPECT_EQ(definitions(advice.candidates), c.candidates);
    // There are no candidates exactly when the advice is empty and its Italian text is empty too.
    EXPECT_EQ(advice.empty(), c.candidates.empty());
    EXPECT_EQ(kml::adviceText(advice, text::Language::Italian).empty(), c.candidates.empty());
    // A hint is compared in full only where the case gives one. Elsewhere it is only checked for
    // being present or absent.
    if (!c.italian.empty()) {
      EXPECT_EQ(kml::adviceText(advice, text::Language::Italian), c.italian);
    }
  }
}

// The guess on open costs the same for a million rows as for a thousand:
// it reads the first 1,000 and what follows cannot change it.
TEST(SystemAdviceTest, ReadsTheFirstThousandRowsAndNoMore) {
  // kAdviceRows rows of metres, then 3000 of degrees. The advice stays UTM, and no row from index
  // kAdviceRows on is touched.
  const table::Table metresFirst =
      coordinates(joined(repeated(kml::kAdviceRows, "5040000", "515000"), repeated(3000, "45,1", "9,2")));
  WatchedRows rows(metresFirst);
  EXPECT_EQ(definitions(kml::adviseSystem(rows, {}, kml_test::selectRoles("Lat", "Lon")).candidates), kUtm32);
  EXPECT_EQ(rows.furthest, kml::kAdviceRows - 1);

  // Reversed: degrees first give no advice, although 3000 metre rows follow.
  const table::Table degreesFirst =
      coordinates(joined(repeated(kml::kAdviceRows, "45,1", "9,2"), repeated(3000, "5040000", "515000")));
  table::TableRows degrees(degreesFirst);
  EXPECT_TRUE(kml::adviseSystem(degrees, {}, kml_test::selectRoles("Lat", "Lon")).empty());
}

// "Elabora Dati" asks only when there is something to say: rows that
// cannot be placed, of how many, and the hints.
TEST(WriteQuestionTest, CountsTheRowsThatCannotBePlacedAndTheHints) {
  struct Case {
    const char* name;
    Cells cells;
    long long unplaced;
    std::string italian;
    std::string english;
  };
  // A longitude of 175 is placed and 185 is not. The three 185 rows also bring the 0..360 hint on
  // a second line.
  const Case cases[] = {
      {"every row placed", repeated(10, "45,1", "9,2"), 0, "", ""},
      {"one row not placed", joined(repeated(9, "45,1", "9,2"), {{"45,1x", "9,2"}}), 1,
       "1 riga su 10 non può essere posizionata.", "1 of 10 rows cannot be placed."},
      {"two rows not placed", joined(repeated(8, "45,1", "9,2"), {{"", "9,2"}, {"45,1", "abc"}}), 2,
       "2 righe su 10 non possono essere posizionate.", "2 of 10 rows cannot be placed."},
      {"placed, but swapped", repeated(10, "9,2", "45,1"), 0,
       "Le latitudini hanno valori da longitudine italiana e le longitudini da latitudine italiana: le colonne di "
       "latitudine e longitudine sono probabilmente scambiate.",
       "The latitudes look like Italian longitudes and the longitudes like Italian latitudes: the latitude and "
       "longitude columns are probably swapped."},
      {"longitudes of 0..360", joined(repeated(7, "45,1", "175"), repeated(3, "45,1", "185")), 3,
       "3 righe su 10 non possono essere posizionate.\n3 righe hanno la longitudine tra 180 e 360, come nella "
       "convenzione 0..360: scritte come longitudine - 360 sarebbero valide.",
       "3 of 10 rows cannot be placed.\n3 rows have a longitude between 180 and 360, as in the 0..360 convention: "
       "written as longitude - 360 they would be in range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = coordinates(c.cells);
    table::TableRows rows(t);
    kml::Run run(rows, {}, kml_test::selectRoles("Lat", "Lon"));
    const kml::WriteQuestion question = kml::questionBeforeWriting(run);
    EXPECT_EQ(question.unplaced, c.unplaced);
    // rows is 10 in every case, counting placed rows too.
    EXPECT_EQ(question.rows, 10);
    // asks() is true exactly when there is text, so a swapped table asks although every row is
    // placed.
    EXPECT_EQ(question.asks(), !c.italian.empty());
    EXPECT_EQ(kml::questionText(question, text::Language::Italian), c.italian);
    EXPECT_EQ(kml::questionText(question, text::Language::English), c.english);
  }
}

}  // namespace

// The format follows the coordinate cells of the first rows: a comma wins
// over points (the comma format keeps a point as it stands), whole numbers
// and other columns say nothing.
TEST(NumberFormatGuessTest, TheCoordinateCellsChooseTheFormat) {
  using Evidence = kml::NumberFormatEvidence;
  struct Case {
    const char* name;
    Cells cells;
    Evidence evidence;
  };
  // One comma among 100 point cells still wins. A separator at the start or end of a cell counts
  // as neither.
  const Case cases[] = {
      {"decimal commas", repeated(3, "45,1", "9,2"), Evidence::Comma},
      {"decimal points", repeated(3, "45.1", "9.2"), Evidence::Point},
      {"points, then one comma", joined(repeated(50, "45.1", "9.2"), repeated(1, "45", "9,2")), Evidence::Comma},
      {"whole numbers", repeated(3, "5040000", "515000"), Evidence::None},
      {"empty and text", joined(repeated(2, "", " "), repeated(1, "abc", "x.y")), Evidence::None},
      {"degrees and minutes with a point", repeated(2, "45°27.205'N", "9°11'E"), Evidence::Point},
      {"seconds with a comma", repeated(2, "45°27'12,3\"N", "9°11'E"), Evidence::Comma},
      {"a separator at an edge", repeated(2, ",5", "9."), Evidence::None},
      {"no rows", {}, Evidence::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = coordinates(c.cells);
    table::TableRows rows(t);
    EXPECT_EQ(kml::guessNumberFormat(rows, kml_test::selectRoles("Lat", "Lon")), c.evidence);
  }
  // Commas in a column that is no coordinate say nothing.
  const table::Table other = kml_test::makeTable({"Quota", "Lat", "Lon"}, {{"120,5", "45.1", "9.2"}});
  table::TableRows rows(other);
  EXPECT_EQ(kml::guessNumberFormat(rows, kml_test::selectRoles("Lat", "Lon")), Evidence::Point);

  // Evidence of a comma or a point overrides the given format; None keeps it.
  EXPECT_EQ(kml::numberFormatOf(Evidence::Comma, kml::NumberFormat::Point), kml::NumberFormat::Comma);
  EXPECT_EQ(kml::numberFormatOf(Evidence::Point, kml::NumberFormat::Comma), kml::NumberFormat::Point);
  EXPECT_EQ(kml::numberFormatOf(Evidence::None, kml::NumberFormat::Point), kml::NumberFormat::Point);
}

TEST(NumberFormatGuessTest, ReadsTheFirstThousandRowsAndNoMore) {
  // Points fill the first kAdviceRows rows and commas follow. A comma would win, but those rows
  // are never read.
  const table::Table pointsFirst =
      coordinates(joined(repeated(kml::kAdviceRows, "45.1", "9.2"), repeated(3000, "45,1", "9,2")));
  WatchedRows rows(pointsFirst);
  EXPECT_EQ(kml::guessNumberFormat(rows, kml_test::selectRoles("Lat", "Lon")), kml::NumberFormatEvidence::Point);
  EXPECT_EQ(rows.furthest, kml::kAdviceRows - 1);
}

// A colour column found by its header is used only when its filled cells
// name colours, in the words the run reads.
TEST(ColourColumnTest, FilledCellsMustAllBeColourWords) {
  struct Case {
    const char* name;
    std::vector<std::string> cells;
    kml::ColourWords words;
    bool colours;
  };
  using kml::ColourWords;
  // Capitals fail under Italian but pass under Extended. A single space counts as filled and
  // fails, and a column with nothing filled is not a colour column.
  const Case cases[] = {
      {"Italian words and empty cells", {"rosso", "", "blu", "viola"}, ColourWords::Italian, true},
      {"a word in capitals", {"rosso", "Blu"}, ColourWords::Italian, false},
      {"a note", {"rosso", "da rifare"}, ColourWords::Italian, false},
      {"a blank is filled", {"rosso", " "}, ColourWords::Italian, false},
      {"English words, Italian only", {"red"}, ColourWords::Italian, false},
      {"English words and hex, extended", {"red", "#00FF00", "Blu"}, ColourWords::Extended, true},
      {"nothing filled", {"", ""}, ColourWords::Italian, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> cells;
    // Lat and Lon are fixed; the case's cell goes in column 2, the one checked.
    for (const std::string& cell : c.cells) cells.push_back({"45", "9", cell});
    const table::Table t = kml_test::makeTable({"Lat", "Lon", "Colore"}, cells);
    table::TableRows rows(t);
    EXPECT_EQ(kml::holdsColourWords(rows, 2, c.words), c.colours);
  }
  // kAdviceRows rows of "rosso", then one "nota" at row kAdviceRows. The note is never read, so
  // the column passes.
  std::vector<std::vector<std::string>> late(static_cast<std::size_t>(kml::kAdviceRows), {"45", "9", "rosso"});
  late.push_back({"45", "9", "nota"});
  const table::Table t = kml_test::makeTable({"Lat", "Lon", "Colore"}, late);
  WatchedRows rows(t);
  EXPECT_TRUE(kml::holdsColourWords(rows, 2, ColourWords::Italian));
  EXPECT_EQ(rows.furthest, kml::kAdviceRows - 1);
}
