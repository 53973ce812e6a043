#include "ui/map/etichette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "ui/map/mappa_disegno.h"

namespace {

const QColor kTesto(0xF0, 0xF0, 0xF0);
// The screen is checked in cells of this many pixels: a label takes every
// cell its box touches.
constexpr int kCella = 6;
// More labels than this would not be read; the frame stops placing.
constexpr std::size_t kPiuEtichette = 600;
// A view holds so many clusters only when crowded, where few labels fit:
// no more are tried.
constexpr std::size_t kPiuCandidati = 200000;

constexpr std::uint32_t kLibera = 0xFFFFFFFF;
constexpr std::uint32_t kMolti = 0xFFFFFFFE;

// Which marker or label covers each cell: none, one marker (its point, or
// markers on the same spot), or markers apart or a label.
class Occupazione {
 public:
  using Posizione = std::function<QPointF(std::uint32_t)>;

  Occupazione(QSizeF size, Posizione posizione)
      : colonne_(std::max(1, static_cast<int>(std::ceil(size.width() / kCella)))),
        righe_(std::max(1, static_cast<int>(std::ceil(size.height() / kCella)))),
        celle_(static_cast<std::size_t>(colonne_) * static_cast<std::size_t>(righe_), kLibera),
        posizione_(std::move(posizione)) {}

  void segno(QPointF at, double raggio, std::uint32_t point) {
    visita(QRectF(at.x() - raggio, at.y() - raggio, 2 * raggio, 2 * raggio), [&](std::uint32_t& cell) {
      if (cell == kLibera) {
        cell = point;
      } else if (cell != kMolti && !stessoPosto(cell, at)) {
        cell = kMolti;
      }
      return true;
    });
  }
  // Whether the box covers nothing but the point's own marker and those on
  // the same spot.
  bool libera(const QRectF& box, std::uint32_t point, QPointF at) {
    return visita(box, [&](std::uint32_t& cell) {
      return cell == kLibera || cell == point || (cell != kMolti && stessoPosto(cell, at));
    });
  }
  void prendi(const QRectF& box) {
    visita(box, [](std::uint32_t& cell) {
      cell = kMolti;
      return true;
    });
  }

 private:
  // Markers less than a pixel and a half apart show as one.
  bool stessoPosto(std::uint32_t point, QPointF at) const {
    const QPointF d = posizione_(point) - at;
    return d.x() * d.x() + d.y() * d.y() < 2.25;
  }

  template <class Each>
  bool visita(const QRectF& box, Each&& each) {
    const int left = std::max(0, static_cast<int>(std::floor(box.left() / kCella)));
    const int top = std::max(0, static_cast<int>(std::floor(box.top() / kCella)));
    const int right = std::min(colonne_ - 1, static_cast<int>(std::floor(box.right() / kCella)));
    const int bottom = std::min(righe_ - 1, static_cast<int>(std::floor(box.bottom() / kCella)));
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (!each(celle_[static_cast<std::size_t>(y) * static_cast<std::size_t>(colonne_) + static_cast<std::size_t>(x)])) {
          return false;
        }
      }
    }
    return true;
  }

  int colonne_;
  int righe_;
  std::vector<std::uint32_t> celle_;
  Posizione posizione_;
};

}  // namespace

std::size_t posaEtichette(QPainter& painter, const map::Scene& scena, const std::vector<map::Cluster>& gruppi,
                          const Vista& vista, int raggio) {
  if (scena.nameEnds.empty() && scena.labelEnds.empty() && scena.paths.empty()) return 0;
  const QRectF view(QPointF(0, 0), QSizeF(vista.dimensione));
  const QFontMetricsF metrics(painter.font());
  auto punto = [&](std::size_t i) { return vista.schermo(scena.longitudes[i], scena.latitudes[i]); };

  Occupazione occupate(view.size(), punto);
  std::vector<std::uint32_t> candidati;
  for (const map::Cluster& cluster : gruppi) {
    const QPointF at = punto(cluster.point);
    occupate.segno(at, raggio, cluster.point);
    if (view.contains(at) && candidati.size() < kPiuCandidati) candidati.push_back(cluster.point);
  }
  std::sort(candidati.begin(), candidati.end());

  std::size_t scritte = 0;
  const QPointF scarto(raggio + 3, -raggio - 2);
  // A label's smallest box, tried before its text is measured: in a crowd
  // most labels fail there.
  const QRectF minima = QRectF(0, -metrics.ascent(), 2 * kCella, metrics.height()).translated(scarto);
  auto posa = [&](std::uint32_t point, const QString& text) {
    if (text.isEmpty() || scritte >= kPiuEtichette) return;
    const QPointF at = punto(point);
    if (!occupate.libera(minima.translated(at), point, at)) return;
    const QPointF baseline = at + scarto;
    const QRectF box = metrics.boundingRect(text).translated(baseline).adjusted(-2, -1, 2, 1);
    if (!view.contains(box) || !occupate.libera(box, point, at)) return;
    occupate.prendi(box);
    testoConAlone(painter, baseline, text, kTesto);
    ++scritte;
  };
  // The paths' names first: they say which path is which.
  if (scena.mode != kml::Mode::SinglePoints) {
    for (const map::Scene::Path& path : scena.paths) {
      if (path.end > path.first && view.contains(punto(path.first))) {
        posa(static_cast<std::uint32_t>(path.first), QStringLiteral("Percorso_%1").arg(path.number));
      }
    }
  }
  for (std::uint32_t point : candidati) {
    const std::string_view label = scena.label(point);
    posa(point, QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
  }
  return scritte;
}
