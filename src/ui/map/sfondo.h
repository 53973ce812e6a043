#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "map/tiles.h"

// The background under the map: none (no request is ever made), the
// OpenStreetMap tiles, or another service, XYZ tiles or a WMS layer.
struct Sfondo {
  enum class Tipo { Nessuno, OpenStreetMap, Xyz, Wms };
  Tipo tipo = Tipo::Nessuno;
  std::string indirizzo;  // an XYZ template with {z}/{x}/{y}, or a WMS GetMap endpoint
  std::string strato;     // the WMS layer
  std::string attribuzione;

  bool attivo() const { return tipo != Tipo::Nessuno; }
  std::string indirizzoTessera(const map::tiles::Tessera& tessera) const;

  static Sfondo openStreetMap();
  // An XYZ template when the address holds {z}, else a WMS endpoint, which
  // needs a layer; nullopt-like Nessuno when neither.
  static Sfondo servizio(const std::string& indirizzo, const std::string& strato, const std::string& attribuzione);
};

class QSettings;

// The choice remembered between runs, and the disk cache's limit.
Sfondo leggiSfondo(QSettings& settings);
void scriviSfondo(QSettings& settings, const Sfondo& sfondo);
// Bytes: 200 MB unless the settings say otherwise (mappa/cacheTessereMB).
std::int64_t limiteCacheTessere(const QSettings* settings = nullptr);
// The user's cache folder.
QString cartellaCacheTessere();
