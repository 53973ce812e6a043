#pragma once

#include <cstddef>
#include <span>

#include "datetime/instant.h"
#include "geo/row_check.h"

namespace table {
class Progress;
class RowSource;
}  // namespace table

namespace kml {

class Archive;
class Plan;
class RowValues;
struct Options;

// Tiles of at most this many placemarks.
inline constexpr std::size_t kTilePlacemarks = 5000;

// The files of a regionated KMZ: "doc.kml" first, with the frame, the legend,
// the folders and in each (or in the layer's folder) a network link to the
// root tile of its points, then the tiles under "zone/". The tiles split the
// points' extent as a quadtree: a tile of more than kTilePlacemarks points
// keeps an even sample of its area (the first point in row order of each
// cell of a 32 x 32 grid) and leaves the rest to its four quarters, each a
// tile of its own behind a network link with a Region, loaded when the
// quarter is 512 pixels across on the screen and kept from then on. Every
// point is in exactly one tile, in row order within it, at the coordinates
// the run converted (`coordinates`, every row's). Rows that cannot be
// placed go to tiles without a region ("Senza posizione"), or nowhere when
// invalid rows are left out. Each placemark has its row's time stamp when
// `times` (every row's, or none) gives one. The rows must be held in full
// (table::RowSource::holdsEveryRow()). Progress: maximum rows - 1, the
// placemarks written.
void writeRegions(Archive& archive, const table::RowSource& rows, const Options& options, const Plan& plan,
                  const RowValues& values, std::span<const geo::RowCoordinates> coordinates,
                  std::span<const datetime::Instant> times, table::Progress* progress);

}  // namespace kml
