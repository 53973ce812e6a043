// The scene's legend and labels: what the map's legend lists for each
// colour source and what it writes beside each point.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "geo/reference_system.h"
#include "kml/kml_test_support.h"
#include "map/scene.h"
#include "table/row_source.h"

namespace {

using kml_test::makeTable;
using kml_test::selectRoles;

// Builds a scene from the table through TableRows, using a new default ReferenceSystem each time.
map::Scene sceneOf(const table::Table& t, const kml::Options& options, const kml::RoleSelection& roles) {
  table::TableRows rows(t);
  geo::ReferenceSystem system;
  return map::makeScene(rows, options, roles, system);
}

// Gathers the legend's labels in legend order, so one EXPECT_EQ can compare a whole legend.
std::vector<std::string> labels(const map::Scene& scene) {
  std::vector<std::string> out;
  for (const map::LegendEntry& entry : scene.legend) out.push_back(entry.label);
  return out;
}

// Built once on its first call and shared by every test. Row 4 has no latitude and is never
// placed; row 5 has neither colour nor type, so it falls under the empty-cell label.
const table::Table& survey() {
  static const table::Table t = makeTable({"Punto", "Lat", "Lon", "Colore", "Tipo"},
                                          {{"1", "45,1", "11", "rosso", "pozzetto"},
                                           {"2", "45,2", "11", "blu", "palo"},
                                           {"3", "45,3", "11", "rosso", "pozzetto"},
                                           {"4", "", "11", "giallo", "cippo"},
                                           {"5", "45,5", "11", "", ""}});
  return t;
}

TEST(LegendTest, ListsTheColoursDrawnAndWhatEachStandsFor) {
  struct Case {
    const char* name;
    kml::ColourSource source;
    kml::Mode mode;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"one colour", kml::ColourSource::OneColour, kml::Mode::SinglePoints, {"verde"}},
      // The unplaced row's giallo is not drawn; the empty cell's default is.
      {"colour column", kml::ColourSource::Column, kml::Mode::SinglePoints, {"rosso", "blu", "(vuoto)"}},
      // Every category, as the document's Legenda folder lists them.
      {"categories", kml::ColourSource::Category, kml::Mode::SinglePoints,
       {"pozzetto", "palo", "cippo", "(vuoto)"}},
      {"a path's colour", kml::ColourSource::Column, kml::Mode::JoinedPoints, {"rosso"}},
  };
  for (const Case& c : cases) {
    kml::Options options;
    options.colourSource = c.source;
    options.mode = c.mode;
    // Every case names the Colore and Tipo columns, whether or not its colour source reads them.
    kml::RoleSelection roles = selectRoles("Lat", "Lon", "", "", "Colore");
    roles.category = "Tipo";
    const map::Scene scene = sceneOf(survey(), options, roles);
    EXPECT_EQ(labels(scene), c.expected) << c.name;
    for (const map::LegendEntry& entry : scene.legend) {
      // A category legend also lists cippo, whose only row is not placed, so its colour need not
      // be among the points' colours; for the other sources each legend colour must be drawn.
      if (c.source != kml::ColourSource::Category) {
        EXPECT_NE(std::find(scene.colours.begin(), scene.colours.end(), entry.colour), scene.colours.end()) << c.name;
      }
    }
  }
}

// Legend entries come in order of first appearance here: pozzetto from row 1 (point 0) and palo
// from row 2 (point 1), so their colours match those points.
TEST(LegendTest, CategoriesKeepTheirOwnColours) {
  kml::Options options;
  options.colourSource = kml::ColourSource::Category;
  kml::RoleSelection roles = selectRoles("Lat", "Lon");
  roles.category = "Tipo";
  const map::Scene scene = sceneOf(survey(), options, roles);
  ASSERT_EQ(scene.legend.size(), 4u);
  EXPECT_EQ(scene.legend[0].colour, scene.colours[0]);  // pozzetto
  EXPECT_EQ(scene.legend[1].colour, scene.colours[1]);  // palo
  EXPECT_NE(scene.legend[0].colour, scene.legend[1].colour);
}

TEST(LabelTest, FirstColumnOrTheRunsDescription) {
  kml::Options options;
  // By default a point's label is its first-column value and its name is empty.
  const map::Scene numbers = sceneOf(survey(), options, selectRoles("Lat", "Lon", "", "Tipo"));
  ASSERT_EQ(numbers.size(), 4u);
  EXPECT_EQ(numbers.label(0), "1");
  // Row 4 is not placed, so point 3 is the table's fifth row.
  EXPECT_EQ(numbers.label(3), "5");  // row 4 is not placed
  EXPECT_EQ(numbers.name(0), "");
  options.descriptionSource = kml::DescriptionSource::Column;
  const map::Scene names = sceneOf(survey(), options, selectRoles("Lat", "Lon", "", "Tipo"));
  // With the description taken from a column, the label is the Tipo text; the fifth row's empty
  // Tipo gives an empty label.
  EXPECT_EQ(names.label(1), "palo");
  EXPECT_EQ(names.label(3), "");
  // Path vertices carry their point numbers.
  options.mode = kml::Mode::JoinedPoints;
  // In joined mode the label goes back to the point number, here that of row 3.
  EXPECT_EQ(sceneOf(survey(), options, selectRoles("Lat", "Lon", "", "Tipo")).label(2), "3");
}

}  // namespace
