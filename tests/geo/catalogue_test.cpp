/*
 * Tests the catalogue of coordinate systems the window offers. offeredSystems lists them with the
 * default first, findOffered looks one up by definition and returns the catalogue's own entry, and
 * definitionFromTyped turns what a user types into a definition. The first test checks that codes
 * and names are unique in both languages, that a fixed list of codes has the expected Italian
 * names, and the total count.
 */
#include "geo/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using text::Language;

TEST(CatalogueTest, OffersTheDefaultFirstAndEachCodeOnce) {
  const auto systems = geo::offeredSystems();
  ASSERT_FALSE(systems.empty());
  EXPECT_EQ(systems[0].definition, "");
  EXPECT_EQ(systems[0].name(text::Language::Italian), "WGS84, gradi decimali");
  EXPECT_EQ(systems[0].kind, geo::SystemKind::Geographic);
  // insert's second value is false when the value was already present, so any repeated definition
  // or name fails the check.
  std::set<std::string_view> codes, italian, english;
  for (const geo::OfferedSystem& s : systems) {
    SCOPED_TRACE(std::string(s.italian));
    EXPECT_TRUE(codes.insert(s.definition).second);
    EXPECT_TRUE(italian.insert(s.italian).second);
    EXPECT_TRUE(english.insert(s.name(Language::English)).second);
    // Comparing pointers shows findOffered returns the catalogue's own entry.
    EXPECT_EQ(geo::findOffered(s.definition), &s);
  }
  // The codes the window must offer, by the names surveyors know.
  const std::pair<const char*, const char*> expected[] = {
      {"EPSG:6707", "RDN2008 / UTM 32N"},
      {"EPSG:6709", "RDN2008 / UTM 34N"},
      {"EPSG:25833", "ETRS89 / UTM 33N"},
      {"EPSG:32634", "WGS84 / UTM 34N"},
      {"EPSG:3003", "Monte Mario / Gauss-Boaga fuso Ovest"},
      {"EPSG:3004", "Monte Mario / Gauss-Boaga fuso Est"},
      {"EPSG:23033", "ED50 / UTM 33N"},
      {"EPSG:6706", "RDN2008, coordinate geografiche"},
  };
  for (const auto& [code, name] : expected) {
    SCOPED_TRACE(code);
    const geo::OfferedSystem* s = geo::findOffered(code);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(text::Language::Italian), name);
  }
  // The eight codes listed are a subset; the exact count catches an entry added or lost.
  EXPECT_EQ(systems.size(), 15u);
}

TEST(CatalogueTest, MakesATypedCodeADefinition) {
  // A bare number gets EPSG: in front. The prefix is recognized in any case, with ':' or a space
  // after it, and blanks around the text are trimmed. Anything else, such as an incomplete or
  // non-numeric EPSG code, another authority or a proj string, is kept as typed after trimming.
  const std::pair<const char*, const char*> cases[] = {
      {"6707", "EPSG:6707"},
      {" 6707 ", "EPSG:6707"},
      {"EPSG:6707", "EPSG:6707"},
      {"epsg:6707", "EPSG:6707"},
      {"EPSG 6707", "EPSG:6707"},
      {"Epsg: 6707", "EPSG:6707"},
      {"", ""},
      {"  ", ""},
      {"EPSG:", "EPSG:"},
      {"EPSG:67a", "EPSG:67a"},
      {"ESRI:102092", "ESRI:102092"},
      {" +proj=utm +zone=32 ", "+proj=utm +zone=32"},
  };
  for (const auto& [typed, definition] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(geo::definitionFromTyped(typed), definition);
  }
  // findOffered normalizes its argument the same way, so a typed form finds the entry.
  EXPECT_EQ(geo::findOffered(" epsg:3003"), geo::findOffered("EPSG:3003"));
  // A code outside the catalogue is not found.
  EXPECT_EQ(geo::findOffered("EPSG:4326"), nullptr);
  EXPECT_EQ(geo::otherSystemCaption(text::Language::Italian), "Altro (codice EPSG)...");
}

}  // namespace
