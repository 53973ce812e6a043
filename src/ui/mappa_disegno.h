#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "map/level_of_detail.h"
#include "map/scene.h"

class QImage;
class QPainter;

namespace geo {
class ReferenceSystem;
}

namespace table {
class RowSource;
}

// What the map draws: the scene of the next run and the structures that
// draw it quickly, made together, off the window thread for large tables.
struct Disegno {
  map::Scene scena;
  map::PointTree punti;
  map::PathLevels percorsi;
  std::string errore;  // why there is no scene: the reference system cannot be made
};

// The scene of the rows with these options and the structures over it.
// Throws what makeScene throws.
std::shared_ptr<Disegno> faiDisegno(table::RowSource& rows, const kml::Options& options,
                                    const kml::RoleSelection& selection, geo::ReferenceSystem& system,
                                    const std::atomic<bool>* annulla = nullptr);

// Where the map looks. Equirectangular: a degree of longitude is the
// cosine of a reference latitude times a degree of latitude, so that
// distances and shapes are right around it; the reference is set when the
// view fits the points, and stays while the user pans and zooms.
struct Vista {
  double longitudine = 12.5;  // the centre, degrees
  double latitudine = 42;
  double scala = 40;  // pixels per degree of latitude
  double coseno = 0.74;  // of the reference latitude
  QSize dimensione{400, 300};

  QPointF schermo(double longitude, double latitude) const;
  double longitudineA(double x) const;
  double latitudineA(double y) const;
  // The degrees the widget shows.
  map::Box finestra() const;
  // One pixel in degrees of longitude and of latitude.
  double pixelLongitudine() const { return 1 / (scala * coseno); }
  double pixelLatitudine() const { return 1 / scala; }

  // Shows the whole box with a margin; a single point, or a line, shows
  // some 200 m around it.
  static Vista adatta(const map::Box& box, QSize dimensione);
  // Zooms by a factor, the point under `at` staying where it is.
  void zoom(QPointF at, double fattore);
  void sposta(QPointF delta);
};

// How the map draws apart from the scene and the view.
struct Aspetto {
  int rigaCorrente = -1;  // the grid's current row, highlighted
  bool inglese = false;
};

// What the last frame drew, for tests and the benchmark.
struct Resoconto {
  std::size_t gruppi = 0;     // the clusters of points drawn
  std::size_t vertici = 0;    // the path vertices drawn
  std::size_t etichette = 0;  // the names written
  bool raster = false;        // the markers written straight into the image
};

// Draws the map on an image of the view's size (times its device pixel
// ratio); the markers of a crowded view are written straight into the
// pixels. `gruppi` is working memory kept between frames.
Resoconto disegnaMappa(QImage& image, const Disegno* disegno, const Vista& vista, const Aspetto& aspetto,
                       std::vector<map::Cluster>& gruppi);
// The same on any paint device (an SVG file): every marker a shape.
Resoconto disegnaMappa(QPainter& painter, const Disegno* disegno, const Vista& vista, const Aspetto& aspetto,
                       std::vector<map::Cluster>& gruppi);

// The map's texts in the window's language.
QString testoMappa(const char* italiano, const char* inglese, bool inEnglish);
