/*
 * Converts between degrees, spherical Mercator metres and world pixels at a zoom level, and turns
 * a view window into the tiles that cover it and their addresses. metri and gradi are inverses.
 * pixelMondo and gradiDelPixel build on them for a world kLato·2^z pixels wide, with y running
 * down from the north edge. nellaTessera splits a world pixel into a tile and an offset within it.
 * tessereDellaFinestra lists a window's tiles nearest first, and indirizzoXyz and indirizzoWms
 * fill an XYZ template or a WMS GetMap request in EPSG:3857.
 */
#include "map/tiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace map::tiles {

namespace {

constexpr double kPi = 3.14159265358979323846;

// ldexp gives kLato·2^z, the world's side in pixels at zoom z.
double mondo(int z) { return std::ldexp(static_cast<double>(kLato), z); }

void sostituisci(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains what is never
  // searched again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

std::string metriTesto(double value) {
  char text[48];
  // A fixed six decimals keeps exponent notation out of the bounding box.
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

}  // namespace

Metri metri(double longitudine, double latitudine) {
  // Latitude is clamped because Mercator y grows without bound towards the poles.
  const double lat = std::clamp(latitudine, -kLatitudineMassima, kLatitudineMassima);
  return {kRaggio * longitudine * kPi / 180, kRaggio * std::log(std::tan(kPi / 4 + lat * kPi / 360))};
}

Gradi gradi(Metri m) {
  return {m.x / kRaggio * 180 / kPi, (2 * std::atan(std::exp(m.y / kRaggio)) - kPi / 2) * 180 / kPi};
}

Metri pixelMondo(double longitudine, double latitudine, int z) {
  const Metri m = metri(longitudine, latitudine);
  const double side = mondo(z);
  // x maps −kMezzoGiro..kMezzoGiro onto 0..side; y is flipped so that pixel row 0 is the north
  // edge.
  return {(m.x + kMezzoGiro) / (2 * kMezzoGiro) * side, (kMezzoGiro - m.y) / (2 * kMezzoGiro) * side};
}

Gradi gradiDelPixel(double px, double py, int z) {
  const double side = mondo(z);
  return gradi({px / side * 2 * kMezzoGiro - kMezzoGiro, kMezzoGiro - py / side * 2 * kMezzoGiro});
}

NellaTessera nellaTessera(double longitudine, double latitudine, int z) {
  const Metri p = pixelMondo(longitudine, latitudine, z);
  const int last = (1 << z) - 1;
  // Clamping keeps points on the far edge, and any outside the world, in the edge tiles. Example:
  // p.x = 1.5·kLato gives column 1 at offset 0.5·kLato.
  const int x = std::clamp(static_cast<int>(std::floor(p.x / kLato)), 0, last);
  const int y = std::clamp(static_cast<int>(std::floor(p.y / kLato)), 0, last);
  return {{z, x, y}, p.x - x * kLato, p.y - y * kLato};
}

Box metriDellaTessera(const Tessera& t) {
  // Tile row 0 is the north edge, so a row's top is kMezzoGiro − y·size.
  const double size = 2 * kMezzoGiro / std::ldexp(1.0, t.z);
  return {-kMezzoGiro + t.x * size, kMezzoGiro - (t.y + 1) * size, -kMezzoGiro + (t.x + 1) * size,
          kMezzoGiro - t.y * size};
}

int zoomPer(double pixelPerGrado) {
  if (!(pixelPerGrado > 0)) return 0;
  // A tile at zoom z shows 256 * 2^z / 360 pixels per degree.
  const double z = std::ceil(std::log2(pixelPerGrado * 360 / kLato) - 1e-9);
  return static_cast<int>(std::clamp(z, 0.0, static_cast<double>(kZoomMassimo)));
}

std::vector<Tessera> tessereDellaFinestra(const Box& p, int z, int anello) {
  std::vector<Tessera> out;
  const int count = 1 << z;
  // x may run outside 0..count−1 and is wrapped below; y is clamped to the world's rows.
  const long x0 = static_cast<long>(std::floor(p.minX / kLato)) - anello;
  const long x1 = static_cast<long>(std::ceil(p.maxX / kLato)) - 1 + anello;
  const long y0 = std::max(0L, static_cast<long>(std::floor(p.minY / kLato)) - anello);
  const long y1 = std::min<long>(count - 1, static_cast<long>(std::ceil(p.maxY / kLato)) - 1 + anello);
  if (x1 < x0 || y1 < y0) return out;
  // Never the same tile twice: a window wider than the world takes each once.
  const long columns = std::min<long>(x1 - x0 + 1, count);
  // Subtracting 0.5 makes the distance compare tile centres, x + 0.5, with the window's centre.
  const double cx = (p.minX + p.maxX) / 2 / kLato - 0.5;
  const double cy = (p.minY + p.maxY) / 2 / kLato - 0.5;
  struct Distante {
    double distanza;
    Tessera tessera;
  };
  std::vector<Distante> all;
  for (long y = y0; y <= y1; ++y) {
    for (long x = x0; x < x0 + columns; ++x) {
      const int wrapped = static_cast<int>(((x % count) + count) % count);
      all.push_back({std::hypot(x - cx, y - cy), {z, wrapped, static_cast<int>(y)}});
    }
  }
  // Nearest tiles come first; the stable sort keeps row-major order among equal distances.
  std::stable_sort(all.begin(), all.end(), [](const Distante& a, const Distante& b) { return a.distanza < b.distanza; });
  out.reserve(all.size());
  for (const Distante& d : all) out.push_back(d.tessera);
  return out;
}

std::string indirizzoXyz(const std::string& modello, const Tessera& t) {
  std::string url = modello;
  sostituisci(url, "{z}", std::to_string(t.z));
  sostituisci(url, "{x}", std::to_string(t.x));
  // {-y} counts rows from the south edge: at z = 2, row 0 becomes 3.
  sostituisci(url, "{-y}", std::to_string((1 << t.z) - 1 - t.y));
  sostituisci(url, "{y}", std::to_string(t.y));
  return url;
}

std::string indirizzoWms(const std::string& servizio, const std::string& strato, const Tessera& t) {
  const Box box = metriDellaTessera(t);
  std::string url = servizio;
  // The parameters follow a '?' or '&', and one is added unless the address already ends with it.
  if (url.find('?') == std::string::npos) {
    url += '?';
  } else if (url.back() != '?' && url.back() != '&') {
    url += '&';
  }
  std::string layer;
  for (unsigned char c : strato) {
    // Bytes other than letters, digits and - _ . ~ : are percent-encoded, so a space becomes %20;
    // escaped holds the three characters and the terminator.
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == ':') {
      layer += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      layer += escaped;
    }
  }
  url += "SERVICE=WMS&VERSION=1.3.0&REQUEST=GetMap&LAYERS=" + layer + "&STYLES=&CRS=EPSG:3857&BBOX=" +
         metriTesto(box.minX) + ',' + metriTesto(box.minY) + ',' + metriTesto(box.maxX) + ',' + metriTesto(box.maxY) +
         "&WIDTH=" + std::to_string(kLato) + "&HEIGHT=" + std::to_string(kLato) + "&FORMAT=image/png&TRANSPARENT=FALSE";
  return url;
}

}  // namespace map::tiles
