#pragma once

#include <span>
#include <string>
#include <string_view>

#include "geo/reason.h"
#include "text/language.h"

namespace geo {

enum class SystemKind { Geographic, Projected };

// The family of an Italian projected grid, told apart by the size of its
// eastings; the whole-run hints compare the values with it.
enum class Grid { None, Utm, GaussBoagaOvest, GaussBoagaEst };

// A system the window offers, with the name Italian surveyors know it by.
struct OfferedSystem {
  std::string_view definition;  // "EPSG:6707"; empty for the default
  // The name in Italian, the catalogue's source: a literal, so data() ends
  // it. Only names with words are marked for translation, not the codes'.
  std::string_view italian;
  SystemKind kind;
  Grid grid;

  std::string_view name(text::Language language) const { return language.translate("geo", italian.data()); }
};

// The default first: "WGS84, gradi decimali", cells copied as they are.
std::span<const OfferedSystem> offeredSystems();

// The entry for a definition ("EPSG:6707", any case, blanks around), or
// nullptr when the window does not offer it.
const OfferedSystem* findOffered(std::string_view definition);

// The last entry of the window's list, which asks for a code.
std::string_view otherSystemCaption(text::Language language);

// A code as the user types it ("6707", "epsg 6707", " EPSG:6707 ") made a
// definition PROJ reads ("EPSG:6707"); any other text comes back trimmed.
std::string definitionFromTyped(std::string_view typed);

}  // namespace geo
