#include "ui/map/vista.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMargine = 40;  // pixels kept free around the points when the view fits them
constexpr double kMinimoGradi = 0.002;  // some 200 m: what a single point shows around it

constexpr double kMercatoreMassima = 85.05112877980659;

// The north coordinate on the screen's axis, and the pixels of one of its
// units: degrees of latitude, or Mercator's ordinate in degrees of longitude.
double ordinata(const Vista& v, double latitude) {
  if (!v.mercatore) return latitude;
  const double clamped = std::clamp(latitude, -kMercatoreMassima, kMercatoreMassima);
  return std::log(std::tan(kPi / 4 + clamped * kPi / 360)) * 180 / kPi;
}

double latitudineDi(const Vista& v, double ordinate) {
  if (!v.mercatore) return ordinate;
  return (2 * std::atan(std::exp(ordinate * kPi / 180)) - kPi / 2) * 180 / kPi;
}

double pixelOrdinata(const Vista& v) { return v.mercatore ? v.scala * v.coseno : v.scala; }

}  // namespace

QPointF Vista::schermo(double longitude, double latitude) const {
  return {dimensione.width() / 2.0 + (longitude - longitudine) * scala * coseno,
          dimensione.height() / 2.0 - (ordinata(*this, latitude) - ordinata(*this, latitudine)) * pixelOrdinata(*this)};
}

double Vista::longitudineA(double x) const { return longitudine + (x - dimensione.width() / 2.0) / (scala * coseno); }

double Vista::latitudineA(double y) const {
  return latitudineDi(*this, ordinata(*this, latitudine) - (y - dimensione.height() / 2.0) / pixelOrdinata(*this));
}

double Vista::pixelLatitudine() const {
  return mercatore ? std::cos(latitudine * kPi / 180) / (scala * coseno) : 1 / scala;
}

map::Box Vista::finestra() const {
  return {longitudineA(0), latitudineA(dimensione.height()), longitudineA(dimensione.width()), latitudineA(0)};
}

namespace {

constexpr double kScalaMinima = 0.5;  // the whole Earth in a few hundred pixels
constexpr double kScalaMassima = 2e9;  // a twentieth of a millimetre a pixel

}  // namespace

Vista Vista::adatta(const map::Box& box, QSize dimensione) {
  Vista vista;
  vista.dimensione = dimensione;
  vista.longitudine = (box.minX + box.maxX) / 2;
  vista.latitudine = (box.minY + box.maxY) / 2;
  vista.coseno = std::max(std::cos(vista.latitudine * kPi / 180), 0.05);
  const double width = std::max(box.width(), kMinimoGradi / vista.coseno) * vista.coseno;
  const double height = std::max(box.height(), kMinimoGradi);
  const double roomX = std::max(dimensione.width() - 2 * kMargine, 20.0);
  const double roomY = std::max(dimensione.height() - 2 * kMargine, 20.0);
  vista.scala = std::clamp(std::min(roomX / width, roomY / height), kScalaMinima, kScalaMassima);
  return vista;
}

void Vista::zoom(QPointF at, double fattore) {
  const double longitude = longitudineA(at.x());
  const double latitude = latitudineA(at.y());
  scala = std::clamp(scala * fattore, kScalaMinima, kScalaMassima);
  longitudine = longitude - (at.x() - dimensione.width() / 2.0) / (scala * coseno);
  latitudine = latitudineDi(*this, ordinata(*this, latitude) + (at.y() - dimensione.height() / 2.0) / pixelOrdinata(*this));
}

void Vista::sposta(QPointF delta) {
  longitudine -= delta.x() / (scala * coseno);
  latitudine = std::clamp(latitudineDi(*this, ordinata(*this, latitudine) + delta.y() / pixelOrdinata(*this)), -90.0, 90.0);
}
