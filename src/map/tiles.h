#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/level_of_detail.h"

// Web Mercator (EPSG:3857), the projection of map tile services: degrees,
// the projection's metres, the tiles of 256 x 256 pixels at each zoom level
// (z/x/y, x east from 180° W, y south from the top) and the pixels of the
// whole world at a zoom level.
namespace map::tiles {

constexpr double kRaggio = 6378137;  // the sphere of EPSG:3857, metres
constexpr double kMezzoGiro = 20037508.342789244;  // pi * kRaggio: the world's half width
constexpr double kLatitudineMassima = 85.05112877980659;  // the square world's edge
constexpr int kLato = 256;  // a tile's side in pixels
constexpr int kZoomMassimo = 22;

struct Metri {
  double x = 0;
  double y = 0;
};

struct Gradi {
  double longitudine = 0;
  double latitudine = 0;
};

struct Tessera {
  int z = 0;
  int x = 0;
  int y = 0;
  bool operator==(const Tessera&) const = default;
  // One number per tile, for maps and sets.
  std::uint64_t chiave() const {
    return (static_cast<std::uint64_t>(z) << 58) | (static_cast<std::uint64_t>(x) << 29) | static_cast<std::uint64_t>(y);
  }
};

// Latitudes beyond the square world are taken at its edge.
Metri metri(double longitudine, double latitudine);
Gradi gradi(Metri metri);
// The pixel of the whole world at zoom z: 0..256*2^z from the top left.
Metri pixelMondo(double longitudine, double latitudine, int z);
Gradi gradiDelPixel(double px, double py, int z);

// The tile that holds a point at zoom z and the point's pixel within it.
struct NellaTessera {
  Tessera tessera;
  double px = 0;
  double py = 0;
};
NellaTessera nellaTessera(double longitudine, double latitudine, int z);

// A tile's extent in the projection's metres (for a WMS BBOX).
Box metriDellaTessera(const Tessera& tessera);

// The zoom level whose tiles show at least this many pixels per degree of
// longitude, within 0..kZoomMassimo: tiles are drawn at most halved.
int zoomPer(double pixelPerGrado);

// The tiles at zoom z that cover a window of world pixels, with `anello`
// rings of tiles around them, the centre's first and then by distance from
// it; x wraps around the antimeridian, y stops at the world's edges.
std::vector<Tessera> tessereDellaFinestra(const Box& pixelMondo, int z, int anello = 0);

// An XYZ address: {z}, {x}, {y} replaced, {-y} by the TMS row (counted
// from the south).
std::string indirizzoXyz(const std::string& modello, const Tessera& tessera);
// A WMS 1.3.0 GetMap of a tile in EPSG:3857: the endpoint's own parameters
// kept, ours appended.
std::string indirizzoWms(const std::string& servizio, const std::string& strato, const Tessera& tessera);

}  // namespace map::tiles
