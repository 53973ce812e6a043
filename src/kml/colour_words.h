#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kml/colours.h"

namespace kml {

// A colour as KML writes it, "aabbggrr": alpha, blue, green, red.
using KmlColour = std::uint32_t;

// What a colour cell names when more than the six words are accepted: one
// of the six (whose style the catalogue holds), or another colour.
struct NamedColour {
  const Colour* catalogue = nullptr;
  KmlColour kml = 0;  // when catalogue is null
};

// Reads a colour cell: the six Italian words and English and further Italian
// colour words in any case, "#RRGGBB" and KML's "aabbggrr" (hexadecimal
// digits in either case); blanks around the text are ignored. nullopt when
// the text names no colour.
std::optional<NamedColour> readColour(std::string_view text);

// A colour as KML writes it: eight hexadecimal digits in either case,
// nothing around them; nullopt for any other text.
std::optional<KmlColour> kmlColour(std::string_view aabbggrr);

// Eight lowercase hexadecimal digits.
std::string hexOf(KmlColour colour);

// Opaque, from "#RRGGBB" digits.
constexpr KmlColour fromRgb(std::uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The colours of "Colori per categoria", in the order values take them:
// well apart from each other, the most distinct first, none white or black
// (which vanish on snow or shadow); they repeat after the last.
inline constexpr std::array<KmlColour, 20> kCategoryPalette = {
    fromRgb(0xE6194B), fromRgb(0x3CB44B), fromRgb(0xFFE119), fromRgb(0x4363D8), fromRgb(0xF58231),
    fromRgb(0x911EB4), fromRgb(0x42D4F4), fromRgb(0xF032E6), fromRgb(0xBFEF45), fromRgb(0xFABED4),
    fromRgb(0x469990), fromRgb(0xDCBEFF), fromRgb(0x9A6324), fromRgb(0xFFFAC8), fromRgb(0x800000),
    fromRgb(0xAAFFC3), fromRgb(0x808000), fromRgb(0xFFD8B1), fromRgb(0x000075), fromRgb(0xA9A9A9),
};

}  // namespace kml
