#include "geo/catalogue.h"

#include <array>
#include <string>

namespace geo {

namespace {

constexpr SystemKind kGeographic = SystemKind::Geographic;
constexpr SystemKind kProjected = SystemKind::Projected;

constexpr std::array<OfferedSystem, 15> kOffered{{
    {"", "WGS84, gradi decimali", "WGS84, decimal degrees", kGeographic, Grid::None},
    {"EPSG:6707", "RDN2008 / UTM 32N", "RDN2008 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:6708", "RDN2008 / UTM 33N", "RDN2008 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:6709", "RDN2008 / UTM 34N", "RDN2008 / UTM 34N", kProjected, Grid::Utm},
    {"EPSG:25832", "ETRS89 / UTM 32N", "ETRS89 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:25833", "ETRS89 / UTM 33N", "ETRS89 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:25834", "ETRS89 / UTM 34N", "ETRS89 / UTM 34N", kProjected, Grid::Utm},
    {"EPSG:32632", "WGS84 / UTM 32N", "WGS84 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:32633", "WGS84 / UTM 33N", "WGS84 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:32634", "WGS84 / UTM 34N", "WGS84 / UTM 34N", kProjected, Grid::Utm},
    {"EPSG:3003", "Monte Mario / Gauss-Boaga fuso Ovest", "Monte Mario / Gauss-Boaga West zone",
     kProjected, Grid::GaussBoagaOvest},
    {"EPSG:3004", "Monte Mario / Gauss-Boaga fuso Est", "Monte Mario / Gauss-Boaga East zone",
     kProjected, Grid::GaussBoagaEst},
    {"EPSG:23032", "ED50 / UTM 32N", "ED50 / UTM 32N", kProjected, Grid::Utm},
    {"EPSG:23033", "ED50 / UTM 33N", "ED50 / UTM 33N", kProjected, Grid::Utm},
    {"EPSG:6706", "RDN2008, coordinate geografiche", "RDN2008, geographic coordinates",
     kGeographic, Grid::None},
}};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::span<const OfferedSystem> offeredSystems() { return kOffered; }

const OfferedSystem* findOffered(std::string_view definition) {
  const std::string normal = definitionFromTyped(definition);
  for (const OfferedSystem& system : kOffered) {
    if (system.definition == normal) return &system;
  }
  return nullptr;
}

std::string_view otherSystemCaption(text::Language language) {
  return language == text::Language::Italian ? "Altro (codice EPSG)..." : "Other (EPSG code)...";
}

std::string definitionFromTyped(std::string_view typed) {
  std::string_view text = trim(typed);
  if (allDigits(text)) return "EPSG:" + std::string(text);
  if (text.size() > 4 && upper(text[0]) == 'E' && upper(text[1]) == 'P' && upper(text[2]) == 'S' &&
      upper(text[3]) == 'G') {
    std::string_view code = text.substr(4);
    if (!code.empty() && (code.front() == ':' || isBlank(code.front()))) {
      code = trim(code.substr(1));
      if (allDigits(code)) return "EPSG:" + std::string(code);
    }
  }
  return std::string(text);
}

}  // namespace geo
