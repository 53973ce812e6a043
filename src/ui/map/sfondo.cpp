/*
 * Implements the background choice. It builds a background from an address, turns a tile into the
 * address to fetch, and keeps the choice in QSettings under mappa/ keys, together with the tile
 * cache's size limit and folder. Reading a service goes back through servizio, so its kind is
 * worked out again from the stored address and layer, not taken from the stored number.
 */
#include "ui/map/sfondo.h"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr const char* kOsm = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
constexpr const char* kOsmCredito = "© OpenStreetMap contributors";
constexpr qint64 kCacheMegabyte = 200;

}  // namespace

std::string Sfondo::indirizzoTessera(const map::tiles::Tessera& tessera) const {
  // OpenStreetMap and Xyz both expand the template; only Wms builds a GetMap request from the
  // endpoint and the layer.
  if (tipo == Tipo::Wms) return map::tiles::indirizzoWms(indirizzo, strato, tessera);
  return map::tiles::indirizzoXyz(indirizzo, tessera);
}

Sfondo Sfondo::openStreetMap() { return {Tipo::OpenStreetMap, kOsm, "", kOsmCredito}; }

Sfondo Sfondo::servizio(const std::string& indirizzo, const std::string& strato, const std::string& attribuzione) {
  // The {z} test comes first: an address holding {z} is XYZ even when a layer is given, and that
  // layer is dropped.
  if (indirizzo.find("{z}") != std::string::npos) return {Tipo::Xyz, indirizzo, "", attribuzione};
  if (!indirizzo.empty() && !strato.empty()) return {Tipo::Wms, indirizzo, strato, attribuzione};
  return {};
}

Sfondo leggiSfondo(QSettings& settings) {
  const int tipo = settings.value(QStringLiteral("mappa/sfondo"), 0).toInt();
  // A missing key reads as 0, and that or any unknown kind gives Nessuno.
  if (tipo == static_cast<int>(Sfondo::Tipo::OpenStreetMap)) return Sfondo::openStreetMap();
  if (tipo == static_cast<int>(Sfondo::Tipo::Xyz) || tipo == static_cast<int>(Sfondo::Tipo::Wms)) {
    return Sfondo::servizio(settings.value(QStringLiteral("mappa/sfondoIndirizzo")).toString().toStdString(),
                            settings.value(QStringLiteral("mappa/sfondoStrato")).toString().toStdString(),
                            settings.value(QStringLiteral("mappa/sfondoAttribuzione")).toString().toStdString());
  }
  return {};
}

void scriviSfondo(QSettings& settings, const Sfondo& sfondo) {
  settings.setValue(QStringLiteral("mappa/sfondo"), static_cast<int>(sfondo.tipo));
  // Only a service writes its fields; other kinds leave the earlier address keys as they were.
  if (sfondo.tipo == Sfondo::Tipo::Xyz || sfondo.tipo == Sfondo::Tipo::Wms) {
    settings.setValue(QStringLiteral("mappa/sfondoIndirizzo"), QString::fromStdString(sfondo.indirizzo));
    settings.setValue(QStringLiteral("mappa/sfondoStrato"), QString::fromStdString(sfondo.strato));
    settings.setValue(QStringLiteral("mappa/sfondoAttribuzione"), QString::fromStdString(sfondo.attribuzione));
  }
}

std::int64_t limiteCacheTessere(const QSettings* settings) {
  if (settings == nullptr) return kCacheMegabyte * 1024 * 1024;
  const qint64 megabytes = settings->value(QStringLiteral("mappa/cacheTessereMB"), kCacheMegabyte).toLongLong();
  // Values below 1 become 1: e.g. 0 gives 1048576 bytes, and the default 200 gives 209715200.
  return std::max<qint64>(megabytes, 1) * 1024 * 1024;
}

QString cartellaCacheTessere() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tessere");
}
