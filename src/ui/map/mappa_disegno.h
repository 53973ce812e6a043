#pragma once

#include <QPointF>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "map/level_of_detail.h"
#include "map/scene.h"
#include "text/language.h"
#include "ui/map/vista.h"

class QColor;
class QImage;
class QPainter;
class StratoSfondo;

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

// How the map draws apart from the scene and the view.
struct Aspetto {
  int rigaCorrente = -1;  // the grid's current row, highlighted
  text::Language lingua = text::Language::Italian;
  bool etichette = true;  // the names or first column's texts beside the markers
  bool legenda = true;    // the colours in use, in a corner
  std::vector<QPointF> misura{};  // the distance tool's points, longitude and latitude
  QString testoMisura{};        // its length
  StratoSfondo* sfondo = nullptr;  // tiles under the points, in a Mercator view
};

// What the last frame drew, for tests and the benchmark.
struct Resoconto {
  std::size_t gruppi = 0;     // the clusters of points drawn
  std::size_t vertici = 0;    // the path vertices drawn
  std::size_t etichette = 0;  // the names written
  std::size_t legenda = 0;    // the legend's entries shown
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

// A text with a dark halo, readable over any marker.
void testoConAlone(QPainter& painter, QPointF at, const QString& text, const QColor& colour);

// A text of the drawing, marked QT_TRANSLATE_NOOP("map", ...), in a
// language: from the core's catalogue, so that the command line's picture,
// which installs no Qt translation, draws in its --language as the window
// does in its own.
QString testoMappa(const char* italiano, text::Language lingua);
