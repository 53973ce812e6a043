#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/geodesic.h"
#include "geo/reason.h"
#include "kml/options.h"

namespace kml {

// What a document tells of a path: its length, or its area and perimeter
// as a polygon, and the time from its first vertex to its last. Each is
// missing where it cannot be known (a vertex without a position or a
// time, or a build without PROJ).
struct PathFacts {
  std::optional<double> length;  // metres
  std::optional<geo::PolygonMeasure> polygon;
  std::optional<double> duration;  // seconds
};

// A number as people write it in the language, with the separators of its
// translation: 12.345,67 in Italian, 12,345.67 in English.
std::string shownNumber(double value, int decimals, text::Language language);

// Whether the options give a path's measures: polygons always, paths with
// PathMeasures::On.
bool writesMeasures(const Options& options);

// The balloon's fields of a path's measures, in order: area (m², ha) and
// perimeter for polygons; length, and with times duration and mean speed,
// for paths. None for single points or without measures.
std::vector<std::string> measureFieldNames(const Options& options,
                                           text::Language language = text::Language::Italian);

// Their values, in the same order, as numbers with a decimal point (empty
// where unknown), for programs that read the fields.
std::vector<std::string> measureFieldValues(const Options& options, const PathFacts& facts);

// The description of a path for people: "Area: 12.345,67 m² (1,2346 ha);
// perimetro: 456,78 m", "Lunghezza: 1.234,56 m; durata: 1 h 02 min 03 s;
// velocità media: 4,5 km/h" (kilometres past 10 km). Empty when there is
// nothing to tell.
std::string measureDescription(const Options& options, const PathFacts& facts,
                               text::Language language = text::Language::Italian);

}  // namespace kml
