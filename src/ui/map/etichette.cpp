#include "ui/map/etichette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/map/mappa_disegno.h"

namespace {

const QColor kTesto(0xF0, 0xF0, 0xF0);
// The screen is checked in cells of this many pixels: a label takes every
// cell its box touches.
constexpr int kCella = 6;
// More labels than this would not be read; the frame stops placing.
constexpr std::size_t kPiuEtichette = 600;
// A view of more markers than this is a crowd where hardly a label fits
// (a million points in sight give a few at the fringes): none is tried.
constexpr std::size_t kFolla = 20000;

// A cell holds the pixel of the one marker (or markers on one spot) that
// covers it, or one of these.
constexpr std::uint32_t kLibera = 0xFFFFFFFF;
constexpr std::uint32_t kMolti = 0xFFFFFFFE;  // markers apart, or a label

// A marker's pixel, packed: markers on the same pixel or next to it show
// as one.
std::uint32_t pixel(QPointF at) {
  const auto x = static_cast<std::uint32_t>(std::clamp(at.x() + 1.5, 0.0, 32766.0));
  const auto y = static_cast<std::uint32_t>(std::clamp(at.y() + 1.5, 0.0, 65535.0));
  return x << 16 | y;
}

bool stessoPosto(std::uint32_t a, std::uint32_t b) {
  const int dx = static_cast<int>(a >> 16) - static_cast<int>(b >> 16);
  const int dy = static_cast<int>(a & 0xFFFF) - static_cast<int>(b & 0xFFFF);
  return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

// Which marker or label covers each cell of the view.
class Occupazione {
 public:
  explicit Occupazione(QSizeF size)
      : colonne_(std::max(1, static_cast<int>(std::ceil(size.width() / kCella)))),
        righe_(std::max(1, static_cast<int>(std::ceil(size.height() / kCella)))),
        celle_(static_cast<std::size_t>(colonne_) * static_cast<std::size_t>(righe_), kLibera) {}

  void segno(QPointF at, double raggio) {
    const std::uint32_t own = pixel(at);
    visita(QRectF(at.x() - raggio, at.y() - raggio, 2 * raggio, 2 * raggio), [&](std::uint32_t& cell) {
      if (cell == kLibera) {
        cell = own;
      } else if (cell != kMolti && !stessoPosto(cell, own)) {
        cell = kMolti;
      }
      return true;
    });
  }
  // Whether the box covers no marker but those on the spot `at`, and no label.
  bool libera(const QRectF& box, QPointF at) {
    const std::uint32_t own = pixel(at);
    return visita(box, [&](std::uint32_t& cell) { return cell == kLibera || (cell != kMolti && stessoPosto(cell, own)); });
  }
  void prendi(const QRectF& box) {
    visita(box, [](std::uint32_t& cell) {
      cell = kMolti;
      return true;
    });
  }

 private:
  template <class Each>
  bool visita(const QRectF& box, Each&& each) {
    const int left = std::max(0, static_cast<int>(std::floor(box.left() / kCella)));
    const int top = std::max(0, static_cast<int>(std::floor(box.top() / kCella)));
    const int right = std::min(colonne_ - 1, static_cast<int>(std::floor(box.right() / kCella)));
    const int bottom = std::min(righe_ - 1, static_cast<int>(std::floor(box.bottom() / kCella)));
    for (int y = top; y <= bottom; ++y) {
      std::uint32_t* row = celle_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(colonne_);
      for (int x = left; x <= right; ++x) {
        if (!each(row[x])) return false;
      }
    }
    return true;
  }

  int colonne_;
  int righe_;
  std::vector<std::uint32_t> celle_;
};

}  // namespace

std::size_t posaEtichette(QPainter& painter, const map::Scene& scena, const std::vector<map::Cluster>& gruppi,
                          const Vista& vista, int raggio, const std::vector<QRectF>& riservate) {
  if (scena.nameEnds.empty() && scena.labelEnds.empty() && scena.paths.empty()) return 0;
  if (gruppi.size() > kFolla) return 0;
  const QRectF view(QPointF(0, 0), QSizeF(vista.dimensione));
  const QFontMetricsF metrics(painter.font());
  auto punto = [&](std::size_t i) { return vista.schermo(scena.longitudes[i], scena.latitudes[i]); };

  Occupazione occupate(view.size());
  for (const QRectF& taken : riservate) {
    if (!taken.isEmpty()) occupate.prendi(taken);
  }
  std::vector<QPointF> posti;
  posti.reserve(gruppi.size());
  for (const map::Cluster& cluster : gruppi) {
    posti.push_back(punto(cluster.point));
    occupate.segno(posti.back(), raggio);
  }

  // A label's box for a text this wide, in each of the four places it may
  // take about its marker: above right (the first tried), below right,
  // above left, below left.
  const double gap = raggio + 3;
  const double height = metrics.height() + 2;
  auto box = [&](QPointF at, int place, double width) {
    const double left = place < 2 ? at.x() + gap - 2 : at.x() - gap - width - 2;
    const double top = place % 2 == 0 ? at.y() - raggio - 3 - height : at.y() + raggio + 1;
    return QRectF(left, top, width + 4, height);
  };
  // In a crowd most markers have no room even for a label's first cells
  // beside them: those are not tried further (nor sorted, nor measured).
  const double minima = 2 * kCella;
  auto room = [&](QPointF at) {
    for (int place = 0; place < 4; ++place) {
      const QRectF near = box(at, place, minima);
      if (view.contains(near) && occupate.libera(near, at)) return true;
    }
    return false;
  };
  std::vector<std::uint32_t> candidati;
  for (std::size_t k = 0; k < gruppi.size(); ++k) {
    const QPointF at = posti[k];
    if (at.x() < 0 || at.y() < 0 || at.x() > view.width() || at.y() > view.height()) continue;
    if (room(at)) candidati.push_back(gruppi[k].point);
  }
  std::sort(candidati.begin(), candidati.end());

  std::size_t scritte = 0;
  auto posa = [&](std::uint32_t point, const QString& text) {
    if (text.isEmpty() || scritte >= kPiuEtichette) return;
    const QPointF at = punto(point);
    const double width = metrics.horizontalAdvance(text);
    for (int place = 0; place < 4; ++place) {
      const QRectF where = box(at, place, width);
      if (!view.contains(where) || !occupate.libera(where, at)) continue;
      occupate.prendi(where);
      testoConAlone(painter, QPointF(where.left() + 2, where.top() + 1 + metrics.ascent()), text, kTesto);
      ++scritte;
      return;
    }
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
