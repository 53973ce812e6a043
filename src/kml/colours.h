#pragma once

#include <array>
#include <string_view>

namespace kml {

// The colours of the style catalogue, in the order the one-colour drop-down
// and the command line list them. Each has a style map in the document;
// `word` is what the table and the options name it by.
struct Colour {
  std::string_view word;
  std::string_view styleReference;  // the placemark's style line
};

inline constexpr std::array<Colour, 6> kColours = {{
    {"verde", "<styleUrl>#m_ylw-Verde</styleUrl>"},
    {"rosso", "<styleUrl>#msn_wht-Rosso</styleUrl>"},
    {"blu", "<styleUrl>#msn_wht-Blu</styleUrl>"},
    {"giallo", "<styleUrl>#msn_wht-Giallo</styleUrl>"},
    {"arancione", "<styleUrl>#msn_wht-Arancione</styleUrl>"},
    {"viola", "<styleUrl>#msn_wht-Viola</styleUrl>"},
}};

inline constexpr std::string_view kDefaultColour = "verde";

// The colour a word names exactly, or nullptr.
inline const Colour* findColour(std::string_view word) {
  for (const Colour& colour : kColours) {
    if (colour.word == word) return &colour;
  }
  return nullptr;
}

// Colour word to style reference line; both take the whole word, exactly.
// The general mapping falls back to green, the point mapping to violet.
inline std::string_view generalColourStyle(std::string_view word) {
  const Colour* colour = findColour(word);
  return (colour != nullptr ? *colour : kColours[0]).styleReference;
}

inline std::string_view pointColourStyle(std::string_view word) {
  const Colour* colour = findColour(word);
  return (colour != nullptr ? *colour : kColours[5]).styleReference;
}

}  // namespace kml
