/*
 * Lists the coordinate systems the window offers, with their Italian names, and turns a typed code
 * into the definition form used to look them up. findOffered passes its argument through
 * definitionFromTyped before comparing, so "6707" and "epsg 6707" both find the "EPSG:6707" entry.
 */
#include "geo/catalogue.h"

#include <array>
#include <string>

#include "text/ascii.h"

namespace geo {

namespace {

constexpr SystemKind kGeographic = SystemKind::Geographic;
constexpr SystemKind kProjected = SystemKind::Projected;

constexpr std::array<OfferedSystem, 15> kOffered{{
    {"", QT_TRANSLATE_NOOP("geo", "WGS84, gradi decimali"), kGeographic, Grid::None},
    {"EPSG:6707", "RDN2008 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:6708", "RDN2008 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:6709", "RDN2008 / UTM 34N", kProjected, Grid::Utm},
    {"EPSG:25832", "ETRS89 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:25833", "ETRS89 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:25834", "ETRS89 / UTM 34N", kProjected, Grid::Utm},
    {"EPSG:32632", "WGS84 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:32633", "WGS84 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:32634", "WGS84 / UTM 34N", kProjected, Grid::Utm},
    {"EPSG:3003", QT_TRANSLATE_NOOP("geo", "Monte Mario / Gauss-Boaga fuso Ovest"),
     kProjected, Grid::GaussBoagaOvest},
    {"EPSG:3004", QT_TRANSLATE_NOOP("geo", "Monte Mario / Gauss-Boaga fuso Est"),
     kProjected, Grid::GaussBoagaEst},
    {"EPSG:23032", "ED50 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:23033", "ED50 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:6706", QT_TRANSLATE_NOOP("geo", "RDN2008, coordinate geografiche"),
     kGeographic, Grid::None},
}};

// Empty text is refused, so "EPSG:" with no code is not turned into a definition.
bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::span<const OfferedSystem> offeredSystems() { return kOffered; }

const OfferedSystem* findOffered(std::string_view definition) {
  const std::string normal = definitionFromTyped(definition);
  for (const OfferedSystem& system : kOffered) {
    // Exact comparison after normalizing; the pointer is into the static table and stays valid for
    // the program's life.
    if (system.definition == normal) return &system;
  }
  return nullptr;
}

std::string_view otherSystemCaption(text::Language language) {
  return language.translate("geo", "Altro (codice EPSG)...");
}

std::string definitionFromTyped(std::string_view typed) {
  std::string_view text = text::trimmed(typed);
  if (allDigits(text)) return "EPSG:" + std::string(text);
  if (text.size() > 4 && text::equalsIgnoringAsciiCase(text.substr(0, 4), "EPSG")) {
    std::string_view code = text.substr(4);
    // Only one ':' or blank is skipped before the rest is trimmed, so "EPSG:  6707" becomes
    // "EPSG:6707" but "EPSG : 6707" comes back as typed.
    if (!code.empty() && (code.front() == ':' || text::isSpaceOrTab(code.front()))) {
      code = text::trimmed(code.substr(1));
      if (allDigits(code)) return "EPSG:" + std::string(code);
    }
  }
  // Anything else comes back trimmed, and findOffered matches it only if it equals an entry
  // exactly.
  return std::string(text);
}

}  // namespace geo
