/*
 * Checks the tile arithmetic of map::tiles against fixed reference numbers. The numbers cover the
 * conversion between degrees and EPSG:3857 metres in both directions, the tile and pixel a place
 * falls on at three zooms, the metre extents of tiles, and the zoom chosen for a scale. The tests
 * also cover the list of tiles a pixel window needs, with an optional ring around it, and the XYZ
 * and WMS addresses built for a tile. Each table row is checked forwards and then back, so any
 * drift in one direction shows as a failure.
 */
#include "map/tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using map::tiles::Tessera;

// Places in degrees and their EPSG:3857 metres as GDAL's gdaltransform
// gives them.
struct Noto {
  // Degrees as given, and the metres expected for them.
  double longitudine, latitudine, x, y;
};
// The -180 row sits at latitude 85.0511287798, where y reaches the edge of the square world, close
// to the value of x at 180.
constexpr Noto kNoti[] = {
    {0, 0, 0, 0},
    {180, 0, 20037508.3427892, 0},
    {-180, 85.0511287798, -20037508.3427892, 20037508.3427807},
    {12.4964, 41.9028, 1391092.88474906, 5146430.45742709},
    {9.19, 45.4642, 1023026.12039018, 5694898.72763571},
    {-74.0445, 40.6892, -8242596.03604254, 4966606.25730765},
    {151.2153, -33.8568, 16833210.1961521, -4009589.93422266},
};

TEST(Tiles, MetresMatchKnownCoordinatesBothWays) {
  for (const Noto& n : kNoti) {
    const map::tiles::Metri m = map::tiles::metri(n.longitudine, n.latitudine);
    // Metres must match within a millimetre, and degrees coming back within 1e-9.
    EXPECT_NEAR(m.x, n.x, 1e-3) << n.longitudine << ' ' << n.latitudine;
    EXPECT_NEAR(m.y, n.y, 1e-3) << n.longitudine << ' ' << n.latitudine;
    const map::tiles::Gradi g = map::tiles::gradi({n.x, n.y});
    EXPECT_NEAR(g.longitudine, n.longitudine, 1e-9);
    EXPECT_NEAR(g.latitudine, n.latitudine, 1e-9);
  }
  // Beyond the square world's edge a latitude stays at the edge.
  EXPECT_NEAR(map::tiles::metri(0, 89.9).y, map::tiles::kMezzoGiro, 1e-3);
}

// The tile and the pixel within it, from the slippy-map formula with asinh.
struct NellaTessera {
  // A place, a zoom, the tile indices expected there, and the pixel within that 256-pixel tile to
  // a tenth.
  double longitudine, latitudine;
  int z, x, y;
  double px, py;
};
constexpr NellaTessera kPixel[] = {
    {12.4964, 41.9028, 5, 17, 11, 28.4, 228.0},       {12.4964, 41.9028, 12, 2190, 1521, 46.4, 254.0},
    {12.4964, 41.9028, 18, 140171, 97407, 153.8, 125.0}, {9.19, 45.4642, 5, 16, 11, 209.1, 115.9},
    {9.19, 45.4642, 12, 2152, 1465, 143.8, 239.1},    {9.19, 45.4642, 18, 137763, 93819, 244.2, 198.4},
    {-74.0445, 40.6892, 5, 9, 12, 107.1, 8.7},        {-74.0445, 40.6892, 12, 1205, 1540, 137.8, 95.1},
    {-74.0445, 40.6892, 18, 77154, 98583, 112.8, 199.2}, {151.2153, -33.8568, 5, 29, 19, 113.0, 51.6},
    {151.2153, -33.8568, 12, 3768, 2457, 126.5, 208.2}, {151.2153, -33.8568, 18, 241183, 157300, 159.0, 15.4},
};

TEST(Tiles, PointFallsOnItsTileWithinAPixel) {
  for (const NellaTessera& c : kPixel) {
    const map::tiles::NellaTessera got = map::tiles::nellaTessera(c.longitudine, c.latitudine, c.z);
    // Tessera compares as the triple of zoom, column and row.
    EXPECT_EQ(got.tessera, (Tessera{c.z, c.x, c.y})) << c.longitudine << ' ' << c.z;
    EXPECT_LT(std::abs(got.px - c.px), 1.0) << c.longitudine << ' ' << c.z;
    EXPECT_LT(std::abs(got.py - c.py), 1.0) << c.longitudine << ' ' << c.z;
    // The global pixel is the tile index times 256 plus the pixel within it; at zoom 5, Rome gives
    // x = 17 * 256 + 28.4 = 4380.4.
    const map::tiles::Gradi back =
        map::tiles::gradiDelPixel(c.x * 256.0 + got.px, c.y * 256.0 + got.py, c.z);
    EXPECT_NEAR(back.longitudine, c.longitudine, 1e-9);
    EXPECT_NEAR(back.latitudine, c.latitudine, 1e-9);
  }
}

TEST(Tiles, TileExtentsTileTheWorld) {
  // The one zoom-0 tile spans the whole world, from -kMezzoGiro to +kMezzoGiro.
  const map::Box whole = map::tiles::metriDellaTessera({0, 0, 0});
  EXPECT_NEAR(whole.minX, -map::tiles::kMezzoGiro, 1e-6);
  EXPECT_NEAR(whole.maxY, map::tiles::kMezzoGiro, 1e-6);
  // Tile (0, 0) at zoom 1 is the north-west quarter: it ends at x = 0 and begins at y = 0, so row
  // 0 is at the top.
  const map::Box nw = map::tiles::metriDellaTessera({1, 0, 0});
  EXPECT_NEAR(nw.maxX, 0, 1e-6);
  EXPECT_NEAR(nw.minY, 0, 1e-6);
}

TEST(Tiles, ZoomShowsTilesAtMostHalved) {
  // One 256-pixel tile across 360 degrees is zoom 0, and 4096 times that scale, 2^12, is zoom 12.
  EXPECT_EQ(map::tiles::zoomPer(256.0 / 360), 0);
  EXPECT_EQ(map::tiles::zoomPer(256.0 / 360 * 4096), 12);
  // Just over 2^12 rounds up to zoom 13, whose 8192-fold tiles are drawn at 4097/8192, about half
  // size, and never smaller.
  EXPECT_EQ(map::tiles::zoomPer(256.0 / 360 * 4097), 13);
  // Scales past the deepest zoom clamp to kZoomMassimo, and a scale of zero gives zoom 0.
  EXPECT_EQ(map::tiles::zoomPer(1e12), map::tiles::kZoomMassimo);
  EXPECT_EQ(map::tiles::zoomPer(0), 0);
}

TEST(Tiles, WindowTakesItsTilesAndOneRingCentreFirst) {
  // Pixels 300..700 x 520..780 at zoom 3: columns 1..2, rows 2..3.
  const std::vector<Tessera> inView = map::tiles::tessereDellaFinestra({300, 520, 700, 780}, 3);
  // Tiles are compared through their chiave() keys, so the order of the list does not matter here.
  const std::set<std::uint64_t> keys = [&] {
    std::set<std::uint64_t> k;
    for (const Tessera& t : inView) k.insert(t.chiave());
    return k;
  }();
  EXPECT_EQ(inView.size(), 4u);
  for (Tessera t : {Tessera{3, 1, 2}, Tessera{3, 2, 2}, Tessera{3, 1, 3}, Tessera{3, 2, 3}}) {
    EXPECT_TRUE(keys.count(t.chiave())) << t.x << ',' << t.y;
  }
  const std::vector<Tessera> ring = map::tiles::tessereDellaFinestra({300, 520, 700, 780}, 3, 1);
  EXPECT_EQ(ring.size(), 16u);  // columns 0..3, rows 1..4
  // The first four tiles of the ring list are the tiles in view, so the centre comes before its
  // surroundings.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(keys.count(ring[k].chiave()));
  // Across the antimeridian x wraps; at the top y stops; never a tile twice.
  const std::vector<Tessera> edge = map::tiles::tessereDellaFinestra({-100, 0, 100, 100}, 1, 1);
  std::set<std::uint64_t> seen;
  for (const Tessera& t : edge) {
    EXPECT_TRUE(t.x >= 0 && t.x < 2 && t.y >= 0 && t.y < 2);
    EXPECT_TRUE(seen.insert(t.chiave()).second);
  }
  EXPECT_EQ(edge.size(), 4u);
}

TEST(Tiles, Addresses) {
  EXPECT_EQ(map::tiles::indirizzoXyz("https://t.example/{z}/{x}/{y}.png", {12, 2190, 1521}),
            "https://t.example/12/2190/1521.png");
  // {-y} is the row counted from the bottom: at zoom 3 that is 2^3 - 1 - 2 = 5.
  EXPECT_EQ(map::tiles::indirizzoXyz("http://h/{z}/{x}/{-y}.png", {3, 1, 2}), "http://h/3/1/5.png");
  // The layer's space is escaped as %20, and the bounding box is the tile's metres with six
  // decimals, here the north-west quarter seen above.
  EXPECT_EQ(map::tiles::indirizzoWms("http://h/wms?map=orto", "OI.Ortoimmagini 2012", {1, 0, 0}),
            "http://h/wms?map=orto&SERVICE=WMS&VERSION=1.3.0&REQUEST=GetMap&LAYERS=OI.Ortoimmagini%202012&STYLES="
            "&CRS=EPSG:3857&BBOX=-20037508.342789,0.000000,0.000000,20037508.342789&WIDTH=256&HEIGHT=256"
            "&FORMAT=image/png&TRANSPARENT=FALSE");
}

}  // namespace
