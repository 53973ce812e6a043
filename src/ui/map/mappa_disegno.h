#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "map/level_of_detail.h"
#include "map/scene.h"
#include "text/language.h"
#include "ui/map/vista.h"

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

// How the map draws apart from the scene and the view.
struct Aspetto {
  int rigaCorrente = -1;  // the grid's current row, highlighted
  text::Language lingua = text::Language::Italian;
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
QString testoMappa(const char* italiano, const char* inglese, text::Language lingua);
