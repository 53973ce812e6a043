/*
 * Fills the rings of a Polygons scene on the map. For each path it gathers the vertices the lines
 * keep at the current zoom, projects them to the screen, and paints a translucent fill plus the
 * one closing side the lines leave out. Painter state is saved and restored around the work.
 */
#include "ui/map/poligoni.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "ui/map/mappa_disegno.h"

namespace {

// 40 % of full opacity, as the document's polygon style writes it.
constexpr int kOpacita = 102;

}  // namespace

void riempiPoligoni(QPainter& painter, const Disegno& disegno, const Vista& vista, bool liscio) {
  const map::Scene& scene = disegno.scena;
  if (scene.mode != kml::Mode::Polygons || scene.paths.empty()) return;
  // The vertices the lines draw at this zoom, so that fill and outline meet.
  const std::vector<std::uint32_t>* kept =
      disegno.percorsi.vertices(vista.pixelLongitudine(), vista.pixelLatitudine());
  // Without a kept list every vertex is walked; with one, only the indices it lists.
  const std::size_t count = kept != nullptr ? kept->size() : scene.size();
  const QRectF view(QPointF(0, 0), QSizeF(vista.dimensione));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, liscio);
  QPolygonF ring;
  std::size_t k = 0;
  for (const map::Scene::Path& path : scene.paths) {
    ring.clear();
    // k carries over from path to path: the vertex that stops one path is where the next starts.
    // E.g. paths [0,4) and [4,9): the first loop breaks at i = 4, which the second then takes.
    for (; k < count; ++k) {
      const std::size_t i = kept != nullptr ? (*kept)[k] : k;
      if (i >= path.end) break;
      if (i >= path.first) ring.append(vista.schermo(scene.longitudes[i], scene.latitudes[i]));
    }
    // Open paths, rings of fewer than 3 points and rings wholly off screen are skipped, though k
    // has already moved past their vertices.
    if (!path.ring || ring.size() < 3 || !ring.boundingRect().intersects(view)) continue;
    QColor fill{QRgb(path.colour)};
    fill.setAlpha(kOpacita);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(ring);
    QPen outline(QColor(QRgb(path.colour)), liscio ? 2 : 1);
    outline.setCapStyle(Qt::RoundCap);
    painter.setPen(outline);
    painter.drawLine(ring.last(), ring.first());
  }
  painter.restore();
}
