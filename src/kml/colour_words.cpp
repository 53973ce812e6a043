/*
 * Reads colour cells as either one of the six catalogue colours or a KML aabbggrr value, and
 * writes such values back as hex. readColour tries "#RRGGBB" first, then eight hex digits, then a
 * lowercase lookup in kWords.
 */
#include "kml/colour_words.h"

#include "text/ascii.h"

namespace kml {

namespace {

struct Word {
  std::string_view word;
  // When set, readColour returns the catalogue colour and ignores rgb.
  std::string_view catalogueWord;  // one of the six, or empty
  std::uint32_t rgb;               // otherwise
};

// Lowercase; the six are reached through their English names too.
constexpr Word kWords[] = {
    {"verde", "verde", 0},         {"green", "verde", 0},          {"rosso", "rosso", 0},
    {"red", "rosso", 0},           {"blu", "blu", 0},              {"blue", "blu", 0},
    {"giallo", "giallo", 0},       {"yellow", "giallo", 0},        {"arancione", "arancione", 0},
    {"orange", "arancione", 0},    {"viola", "viola", 0},          {"violet", "viola", 0},
    {"purple", "viola", 0},        {"white", "", 0xFFFFFF},        {"bianco", "", 0xFFFFFF},
    {"black", "", 0x000000},       {"nero", "", 0x000000},         {"grey", "", 0x808080},
    {"gray", "", 0x808080},        {"grigio", "", 0x808080},       {"silver", "", 0xC0C0C0},
    {"argento", "", 0xC0C0C0},     {"brown", "", 0x8B4513},        {"marrone", "", 0x8B4513},
    {"pink", "", 0xFF69B4},        {"rosa", "", 0xFF69B4},         {"cyan", "", 0x00FFFF},
    {"ciano", "", 0x00FFFF},       {"azzurro", "", 0x00BFFF},      {"celeste", "", 0x87CEEB},
    {"sky", "", 0x87CEEB},         {"magenta", "", 0xFF00FF},      {"fucsia", "", 0xFF00FF},
    {"lime", "", 0x00FF00},        {"navy", "", 0x000080},         {"maroon", "", 0x800000},
    {"bordeaux", "", 0x800000},    {"olive", "", 0x808000},        {"teal", "", 0x008080},
    {"gold", "", 0xFFD700},        {"oro", "", 0xFFD700},          {"beige", "", 0xF5F5DC},
    {"indigo", "", 0x4B0082},      {"indaco", "", 0x4B0082},       {"turquoise", "", 0x40E0D0},
    {"turchese", "", 0x40E0D0},
};

// Empty digits give 0. Callers pass six or eight digits, which fit in 32 bits.
std::optional<std::uint32_t> hexNumber(std::string_view digits) {
  std::uint32_t value = 0;
  for (char c : digits) {
    const int digit = text::hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace

std::optional<NamedColour> readColour(std::string_view text) {
  text = text::trimmed(text);
  // Seven characters starting with '#' are read as RGB only; bad digits return nullopt without the
  // words being tried.
  if (text.size() == 7 && text[0] == '#') {
    // fromRgb swaps red and blue and adds opaque alpha: "#112233" gives 0xFF332211.
    if (auto rgb = hexNumber(text.substr(1))) return NamedColour{nullptr, fromRgb(*rgb)};
    return std::nullopt;
  }
  if (auto abgr = kmlColour(text)) return NamedColour{nullptr, *abgr};
  // No word in kWords is longer than nine letters, which is also the size of the lower buffer.
  if (text.size() > 9) return std::nullopt;
  char lower[9];
  for (std::size_t k = 0; k < text.size(); ++k) lower[k] = text::asciiLower(text[k]);
  const std::string_view word(lower, text.size());
  for (const Word& entry : kWords) {
    if (entry.word != word) continue;
    // "green", for example, gives the catalogue's "verde" with kml left at 0.
    if (!entry.catalogueWord.empty()) return NamedColour{findColour(entry.catalogueWord), 0};
    return NamedColour{nullptr, fromRgb(entry.rgb)};
  }
  return std::nullopt;
}

std::optional<KmlColour> kmlColour(std::string_view aabbggrr) {
  if (aabbggrr.size() != 8) return std::nullopt;
  return hexNumber(aabbggrr);
}

std::string hexOf(KmlColour colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Fills from the last digit back, taking the lowest nibble each time: 0x12345678 gives
  // "12345678".
  for (int k = 7; k >= 0; --k) {
    text[static_cast<std::size_t>(k)] = kDigits[colour & 0xF];
    colour >>= 4;
  }
  return text;
}

}  // namespace kml
