#pragma once

#include <cstddef>
#include <span>

namespace geo {

// How many different points there are among these (each latitude with the
// longitude of the same index).
std::size_t distinctPointCount(std::span<const double> latitudes, std::span<const double> longitudes);

// Whether the ring through the points, closed back to the first, crosses or
// touches itself: two edges that are not neighbours share a point. Repeated
// points in a row are one vertex. Tested in degrees with the longitudes
// made continuous across the antimeridian; a ring around a pole, which no
// flat picture shows closed, is not tested (false).
bool ringCrossesItself(std::span<const double> latitudes, std::span<const double> longitudes);

}  // namespace geo
