/*
 * Turns a path's or polygon's measures into document text. writesMeasures decides whether there
 * are any, and for the same options the field names and values come out in the same order and
 * count. Values for data columns use plainNumber (fixed decimals, a point, no grouping). The
 * description sentence uses shownNumber with translated separators and translated message texts.
 * Polygons give area in square metres and hectares plus perimeter. Joined paths give length, and
 * when times are read, duration and mean speed.
 */
#include "kml/measures.h"

#include <charconv>
#include <cmath>

namespace kml {

namespace {

constexpr double kSquareMetresPerHectare = 10000;
constexpr double kLongPath = 10000;  // metres: longer paths are told in km

// Fixed decimals, a point, no grouping; locale-free.
std::string plainNumber(double value, int decimals) {
  // 64 characters hold any fixed-notation value these measures reach at 4 decimals or fewer.
  char digits[64];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  return std::string(digits, end);
}

// Pads values below 10 with a zero, so 3 becomes "03" and 12 stays "12".
std::string twoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// "1 h 02 min 03 s", "2 min 03 s", "45 s".
std::string durationText(double seconds) {
  // Rounds to whole seconds first. For example, 3723.4 gives 1 h, 3723 / 60 % 60 = 2 min and 3 s,
  // written "1 h 02 min 03 s".
  const long long whole = std::llround(seconds);
  const long long hours = whole / 3600;
  const long long minutes = whole / 60 % 60;
  const long long rest = whole % 60;
  if (hours > 0) return std::to_string(hours) + " h " + twoDigits(minutes) + " min " + twoDigits(rest) + " s";
  if (minutes > 0) return std::to_string(minutes) + " min " + twoDigits(rest) + " s";
  return std::to_string(rest) + " s";
}

std::optional<double> meanSpeed(const PathFacts& facts) {
  // No speed without a length, without a duration, or for a duration of zero or less, which also
  // keeps the division from dividing by zero.
  if (!facts.length || !facts.duration || *facts.duration <= 0) return std::nullopt;
  // Metres over seconds times 3.6 gives km/h: 1000 m in 250 s is 4 m/s, so 14.4 km/h.
  return *facts.length / *facts.duration * 3.6;  // km/h
}

bool polygons(const Options& options) { return options.mode == Mode::Polygons; }
bool timedPaths(const Options& options) { return readsTimes(options); }

}  // namespace

std::string shownNumber(double value, int decimals, text::Language language) {
  const std::string plain = plainNumber(value, decimals);
  const std::size_t point = plain.find('.');
  const std::size_t integerEnd = point == std::string::npos ? plain.size() : point;
  // A leading minus stays ahead of the groups and is not counted as a digit.
  const std::size_t integerStart = plain[0] == '-' ? 1 : 0;
  const std::string_view group = language.translate("kml", ".", "separatore delle migliaia");
  std::string shown = plain.substr(0, integerStart);
  for (std::size_t k = integerStart; k < integerEnd; ++k) {
    // A separator goes before each digit that has a multiple of three digits after it. For
    // example, "-1234567.50" with "." and "," as separators becomes "-1.234.567,50".
    if (k > integerStart && (integerEnd - k) % 3 == 0) shown += group;
    shown += plain[k];
  }
  if (point != std::string::npos) {
    shown += language.translate("kml", ",", "separatore decimale");
    shown += plain.substr(point + 1);
  }
  return shown;
}

bool writesMeasures(const Options& options) {
  // Polygons always carry measures; joined points only when path measures are on, and single
  // points never do.
  return polygons(options) || (options.mode == Mode::JoinedPoints && options.pathMeasures == PathMeasures::On);
}

std::vector<std::string> measureFieldNames(const Options& options, text::Language language) {
  if (!writesMeasures(options)) return {};
  if (polygons(options)) return {"Area (m²)", "Area (ha)", std::string(language.translate("kml", "Perimetro (m)"))};
  std::vector<std::string> names = {std::string(language.translate("kml", "Lunghezza (m)"))};
  if (timedPaths(options)) {
    names.emplace_back(language.translate("kml", "Durata (s)"));
    names.emplace_back(language.translate("kml", "Velocità media (km/h)"));
  }
  return names;
}

std::vector<std::string> measureFieldValues(const Options& options, const PathFacts& facts) {
  if (!writesMeasures(options)) return {};
  if (polygons(options)) {
    // A polygon without measures still gives three empty values, so the row's columns stay in line
    // with the three names.
    if (!facts.polygon) return {"", "", ""};
    return {plainNumber(facts.polygon->area, 2), plainNumber(facts.polygon->area / kSquareMetresPerHectare, 4),
            plainNumber(facts.polygon->perimeter, 2)};
  }
  std::vector<std::string> values = {facts.length ? plainNumber(*facts.length, 2) : ""};
  if (timedPaths(options)) {
    const std::optional<double> speed = meanSpeed(facts);
    // Duration is written as whole seconds, rounded.
    values.push_back(facts.duration ? std::to_string(std::llround(*facts.duration)) : "");
    values.push_back(speed ? plainNumber(*speed, 2) : "");
  }
  return values;
}

std::string measureDescription(const Options& options, const PathFacts& facts, text::Language language) {
  if (!writesMeasures(options)) return "";
  if (polygons(options)) {
    if (facts.polygon) {
      return text::msg("kml", "Area: %1 m² (%2 ha); perimetro: %3 m")
          .arg(shownNumber(facts.polygon->area, 2, language))
          .arg(shownNumber(facts.polygon->area / kSquareMetresPerHectare, 4, language))
          .arg(shownNumber(facts.polygon->perimeter, 2, language))
          .text(language);
    }
    // With geodesics available, a polygon without measures gets no text. Without them, the text
    // says why the measures are missing.
    if (geo::geodesicsAvailable()) return "";
    return std::string(language.translate("kml", "Area e perimetro non disponibili: questa versione è senza PROJ"));
  }
  std::vector<std::string> parts;
  if (facts.length) {
    // Paths longer than 10 km are shown in km to 3 decimals: 12345.6 m shows as 12.346 km, with
    // the translated separators.
    const bool long_ = *facts.length > kLongPath;
    parts.push_back(text::msg("kml", "Lunghezza: %1")
                        .arg(long_ ? shownNumber(*facts.length / 1000, 3, language) + " km"
                                   : shownNumber(*facts.length, 2, language) + " m")
                        .text(language));
  } else if (!geo::geodesicsAvailable()) {
    parts.emplace_back(language.translate("kml", "Lunghezza non disponibile: questa versione è senza PROJ"));
  }
  // Duration and speed parts are added only when times are read and the path has a duration; speed
  // also needs a length.
  if (timedPaths(options) && facts.duration) {
    parts.push_back(text::msg("kml", "durata: %1").arg(durationText(*facts.duration)).text(language));
    if (const std::optional<double> speed = meanSpeed(facts)) {
      parts.push_back(
          text::msg("kml", "velocità media: %1 km/h").arg(shownNumber(*speed, 1, language)).text(language));
    }
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  // Only the first ASCII lowercase letter is raised. For example, a text that starts with the
  // duration part, because the length part is missing, comes out as "Durata: …".
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace kml
