/*
 * Builds a Disegno from the table's rows and paints it, either into an image or through any
 * painter. faiDisegno makes the scene, then a point tree and path levels over its coordinates.
 * disegna then runs one Pittore through a fixed order: background, tiles and graticule; polygons;
 * lines; collecting the clusters; markers; and on top the highlight, legend, labels, axes, scale,
 * measure, credit and notices. The graticule sets the round steps that the axes reuse, and the
 * clusters collected before the markers are the ones the labels are placed beside. On an image,
 * crowded lines or markers are written straight into the pixels between ending the painter and
 * beginning it again.
 */
#include "ui/map/mappa_disegno.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "geo/reference_system.h"
#include "table/row_source.h"
#include "ui/map/etichette.h"
#include "ui/map/poligoni.h"
#include "ui/map/sovrapposizioni.h"
#include "ui/map/strato_sfondo.h"

namespace {

const QColor kSfondo(0x1E, 0x22, 0x28);
const QColor kReticolo(0x34, 0x3A, 0x43);
const QColor kTestoAssi(0xB4, 0xBC, 0xC6);
const QColor kContorno(0x0A, 0x0A, 0x0A);
const QColor kTesto(0xF0, 0xF0, 0xF0);
const QColor kAlone(0x10, 0x12, 0x16);
// Used only to turn degrees into radians in kMetriPerGrado, about 111195 metres a degree.
constexpr double kPi = 3.14159265358979323846;
// Metres in a degree of latitude, on a sphere of the Earth's mean radius.
constexpr double kMetriPerGrado = 6371008.8 * kPi / 180;
// Up to this many markers are drawn as antialiased shapes; more are
// written straight into the pixels, which a million markers need.
constexpr std::size_t kSegniVettoriali = 2000;
// Paths of up to this many vertices are drawn antialiased, two pixels
// wide; more are written straight into the pixels, one wide.
constexpr std::size_t kLineeVettoriali = 20000;
// Marker radii in logical pixels: 4 for single points and 3 for path vertices; 9 is the highlight
// ring around the current row.
constexpr int kRaggioPunto = 4;
constexpr int kRaggioVertice = 3;
constexpr int kRaggioEvidenza = 9;

// 1, 2 or 5 times a power of ten, the least not below `value`, and the
// decimals that write it.
struct Passo {
  double valore;
  int decimali;
};

// Tries 1, 2 and 5 times 10^exponent, then the next power. For example, 0.0037 gives exponent -3
// and 0.001 and 0.002 fall short, so it returns {0.005, 3}, and 7 goes on to the next power and
// returns {10, 0}. The 1e-9 slack keeps a value that is a round number up to rounding error, such
// as 2.0000000001, at 2 rather than 5.
Passo passoTondo(double value) {
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  for (int round = 0; round < 2; ++round, ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (double times : {1.0, 2.0, 5.0}) {
      if (times * power >= value * (1 - 1e-9)) return {times * power, std::max(0, -exponent)};
    }
  }
  // Reached only if neither power matched, which takes a value that log10 rounded badly, so the
  // next power of ten stands in.
  return {std::pow(10.0, exponent), std::max(0, -exponent)};
}

QString numero(double value, int decimals, text::Language lingua) {
  // With 2 decimals, anything smaller than 0.005 in size is written as zero.
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;  // never "-0,00"
  QString text = QString::number(value, 'f', decimals);
  // The separator comes from the kml catalogue for the language, so Italian writes "0,05" and a
  // language whose entry is "." keeps the point.
  const std::string_view virgola = lingua.translate("kml", ",", "separatore decimale");
  text.replace(QLatin1Char('.'), QString::fromUtf8(virgola.data(), static_cast<qsizetype>(virgola.size())));
  return text;
}

// A round length: kilometres from 1000 m on, centimetres and millimetres
// below a metre.
QString metri(double metres, text::Language lingua) {
  // The values that come here are round steps from passoTondo, so 5000 gives "5 km", 200 gives
  // "200 m" and 0.5 gives "50 cm".
  if (metres >= 1000) return numero(metres / 1000, 0, lingua) + QStringLiteral(" km");
  if (metres >= 1) return numero(metres, 0, lingua) + QStringLiteral(" m");
  if (metres >= 0.01) return numero(metres * 100, 0, lingua) + QStringLiteral(" cm");
  return numero(metres * 1000, 0, lingua) + QStringLiteral(" mm");
}

QPen pennaPercorso(map::Rgb colour, int width) {
  // Round caps and joins keep the corners smooth where consecutive polylines of a path meet.
  QPen pen(QColor(QRgb(colour)), width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

class Pittore {
 public:
  // Holds references to the view, the look and the clusters, so these must outlive it; `disegno`
  // may be null, which leaves only the notices.
  Pittore(const Disegno* disegno, const Vista& vista, const Aspetto& aspetto, std::vector<map::Cluster>& gruppi)
      : disegno_(disegno), vista_(vista), aspetto_(aspetto), gruppi_(gruppi) {}

  void sotto(QPainter& painter) {
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(vista_.dimensione)), kSfondo);
    if (aspetto_.sfondo != nullptr) aspetto_.sfondo->disegna(painter, vista_);
    // The graticule also sets passoLongitudine_ and passoLatitudine_, which assi reads later in
    // sopra; both run only when pronto() holds.
    if (pronto()) reticolo(painter);
  }
  void linee(QPainter& painter);
  void linee(QImage& image);
  void raccogli();
  void segni(QPainter& painter);
  void segni(QImage& image);
  void sopra(QPainter& painter) {
    if (pronto()) {
      evidenza(painter);
      // The legend first: the labels keep clear of it.
      std::vector<QRectF> riservate(1);
      if (aspetto_.legenda) resoconto.legenda = disegnaLegenda(painter, scena(), vista_, aspetto_.lingua, &riservate[0]);
      if (aspetto_.etichette) resoconto.etichette = posaEtichette(painter, scena(), gruppi_, vista_, raggio(), riservate);
      assi(painter);
      scala(painter);
    }
    // The measure and the notices are drawn even without a scene, so the tool and the
    // "calculating" text still show.
    disegnaMisura(painter, aspetto_.misura, aspetto_.testoMisura, vista_);
    if (aspetto_.sfondo != nullptr) attribuzione(painter);
    avvisi(painter);
  }
  // More than 2000 clusters makes disegna stamp the markers into the image instead of drawing
  // shapes.
  bool affollato() const { return gruppi_.size() > kSegniVettoriali; }
  bool lineeAffollate() const { return pronto() && verticiDaDisegnare() >= kLineeVettoriali; }

  Resoconto resoconto;

 private:
  bool pronto() const { return disegno_ != nullptr && disegno_->errore.empty() && disegno_->scena.size() > 0; }
  const map::Scene& scena() const { return disegno_->scena; }
  bool singoli() const { return scena().mode == kml::Mode::SinglePoints; }
  int raggio() const { return singoli() ? kRaggioPunto : kRaggioVertice; }
  QPointF punto(std::size_t i) const { return vista_.schermo(scena().longitudes[i], scena().latitudes[i]); }

  void reticolo(QPainter& painter);
  // The vertices of the paths' level that fits the view's pixel; nullptr
  // for every vertex.
  const std::vector<std::uint32_t>* livello() const {
    // Chooses the simplified level from the view's degrees per pixel, so a zoomed-out view walks
    // far fewer vertices than the scene holds.
    return disegno_->percorsi.vertices(vista_.pixelLongitudine(), vista_.pixelLatitudine());
  }
  std::size_t verticiDaDisegnare() const {
    if (scena().paths.empty()) return 0;
    const std::vector<std::uint32_t>* kept = livello();
    return kept != nullptr ? kept->size() : scena().size();
  }
  template <class Segment>
  void percorri(Segment&& segment);
  void evidenza(QPainter& painter);
  void assi(QPainter& painter);
  void scala(QPainter& painter);
  void avvisi(QPainter& painter);
  void attribuzione(QPainter& painter);
  void striscia(QPainter& painter, const QString& text, const QColor& colour);

  const Disegno* disegno_;
  const Vista& vista_;
  const Aspetto& aspetto_;
  std::vector<map::Cluster>& gruppi_;
  Passo passoLongitudine_{1, 0};
  Passo passoLatitudine_{1, 0};
};

// Axis-parallel lines at multiples of the round steps in longitude and latitude. For instance, at
// 0.0004° a pixel, 100 pixels is 0.04°, which rounds up to 0.05° with 2 decimals.
void Pittore::reticolo(QPainter& painter) {
  // A line about every 100 pixels, on round degrees.
  passoLongitudine_ = passoTondo(100 * vista_.pixelLongitudine());
  passoLatitudine_ = passoTondo(100 * vista_.pixelLatitudine());
  const map::Box window = vista_.finestra();
  // Off, so that the 1-pixel lines stay sharp on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(kReticolo, 1));
  const double width = vista_.dimensione.width();
  const double height = vista_.dimensione.height();
  // The lines start at the first multiple of the step at or after the window's edge and stop at
  // its far edge.
  for (double k = std::ceil(window.minX / passoLongitudine_.valore); k * passoLongitudine_.valore <= window.maxX; ++k) {
    const double x = vista_.schermo(k * passoLongitudine_.valore, 0).x();
    painter.drawLine(QPointF(x, 0), QPointF(x, height));
  }
  for (double k = std::ceil(window.minY / passoLatitudine_.valore); k * passoLatitudine_.valore <= window.maxY; ++k) {
    const double y = vista_.schermo(0, k * passoLatitudine_.valore).y();
    painter.drawLine(QPointF(0, y), QPointF(width, y));
  }
}

template <class Segment>
void Pittore::percorri(Segment&& segment) {
  // Calls `segment` for each visible segment between consecutive kept vertices of the same path.
  // `joined` tells the callback whether the previous segment ended where this one starts, so the
  // callback can extend a polyline.
  const std::vector<map::Scene::Path>& paths = scena().paths;
  const std::vector<std::uint32_t>* kept = livello();
  // With no level, every index of the scene is a vertex.
  const std::size_t count = kept != nullptr ? kept->size() : scena().size();
  resoconto.vertici = count;
  // Widened by 4 pixels, so that a line just outside the view still shows its width at the edge.
  const QRectF clip = QRectF(QPointF(0, 0), QSizeF(vista_.dimensione)).adjusted(-4, -4, 4, 4);
  std::size_t path = 0;
  QPointF previous;
  bool hasPrevious = false;
  bool joined = false;  // the last segment ended at `previous`
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = kept != nullptr ? (*kept)[k] : k;
    // `path` only moves forward, so the kept indices must come in ascending order. Crossing a
    // path's end drops `previous`, so no segment ever links two paths.
    if (i >= paths[path].end) {
      hasPrevious = false;
      while (path + 1 < paths.size() && i >= paths[path].end) ++path;
    }
    const QPointF at = punto(i);
    if (hasPrevious) {
      // Only the segments in sight: a path far longer than the view costs
      // what the view shows.
      const bool outside = std::max(previous.x(), at.x()) < clip.left() ||
                           std::min(previous.x(), at.x()) > clip.right() ||
                           std::max(previous.y(), at.y()) < clip.top() || std::min(previous.y(), at.y()) > clip.bottom();
      if (!outside) {
        segment(previous, at, paths[path].colour, joined);
        joined = true;
      } else {
        // A gap breaks the chain, so the next visible segment starts a new polyline.
        joined = false;
      }
    } else {
      joined = false;
    }
    previous = at;
    hasPrevious = true;
  }
}

void Pittore::linee(QPainter& painter) {
  if (!pronto() || scena().paths.empty()) return;
  // The same count as lineeAffollate, so that disegna and this method agree on which way lines are
  // drawn.
  const bool antialias = verticiDaDisegnare() < kLineeVettoriali;
  const int width = antialias ? 2 : 1;
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  QPolygonF line;
  map::Rgb colour = 0;
  // Draws the collected polyline, if it has two points, with the current colour's pen, then
  // empties it.
  auto flush = [&] {
    if (line.size() >= 2) {
      painter.setPen(pennaPercorso(colour, width));
      painter.drawPolyline(line);
    }
    line.clear();
  };
  percorri([&](QPointF from, QPointF to, map::Rgb pathColour, bool joined) {
    // Another polyline starts when the chain was broken or the colour changed. For example, A-B
    // then B-C in the same colour, both joined, become one polyline A, B, C.
    if (!joined || pathColour != colour) {
      flush();
      colour = pathColour;
      line.append(from);
    }
    line.append(to);
  });
  flush();
}

void Pittore::linee(QImage& image) {
  if (!pronto() || scena().paths.empty()) return;
  resoconto.raster = true;
  // Points are in logical pixels; multiplying by the ratio gives the image's device pixels, so at
  // ratio 2 a point at x 10 lands on pixel 20.
  const double ratio = image.devicePixelRatio();
  const double right = image.width() - 1;
  const double bottom = image.height() - 1;
  // The pixels taken once: scanLine() on a shared-able image checks for a
  // copy at every call.
  QRgb* pixels = reinterpret_cast<QRgb*>(image.bits());
  // Pixels per row, which may be more than the width when rows are padded.
  const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb);
  percorri([&](QPointF from, QPointF to, map::Rgb colour, bool) {
    // Clipped to the image (Liang-Barsky) unless wholly inside, then one
    // pixel a step.
    double x0 = from.x() * ratio, y0 = from.y() * ratio, x1 = to.x() * ratio, y1 = to.y() * ratio;
    double t0 = 0, t1 = 1;
    // A segment wholly inside skips the clipping loop, keeping t0 = 0 and t1 = 1.
    const bool inside = x0 >= 0 && x1 >= 0 && y0 >= 0 && y1 >= 0 && x0 <= right && x1 <= right && y0 <= bottom &&
                        y1 <= bottom;
    const double dx = x1 - x0, dy = y1 - y0;
    // Liang-Barsky in the order left, right, top and bottom: p is the direction towards the
    // outside of each edge, and q is the start's distance inside it.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0, right - x0, y0, bottom - y0};
    for (int e = 0; e < 4 && !inside; ++e) {
      // A segment parallel to an edge and outside it misses the image altogether.
      if (p[e] == 0) {
        if (q[e] < 0) return;
      } else {
        const double t = q[e] / p[e];
        if (p[e] < 0) {
          t0 = std::max(t0, t);
        } else {
          t1 = std::min(t1, t);
        }
      }
    }
    // The entry parameter past the exit parameter means that the line crosses the image's corner
    // region without entering it.
    if (t0 > t1) return;
    // The clipped ends lie within 0 to width-1 and 0 to height-1 before rounding, so each pixel
    // index written below is inside the image.
    int ax = static_cast<int>(std::lround(x0 + t0 * dx)), ay = static_cast<int>(std::lround(y0 + t0 * dy));
    const int bx = static_cast<int>(std::lround(x0 + t1 * dx)), by = static_cast<int>(std::lround(y0 + t1 * dy));
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
    // Bresenham's error with ey negative. For example, from (0,0) to (3,1), where ex = 3, ey = -1
    // and error = 2, it writes (0,0), (1,0), (2,1) and (3,1).
    int error = ex + ey;
    // An opaque alpha is forced onto the colour, so the premultiplied and plain forms of the pixel
    // are the same.
    const QRgb pixel = 0xFF000000u | colour;
    for (;;) {
      pixels[static_cast<std::size_t>(ay) * stride + static_cast<std::size_t>(ax)] = pixel;
      if (ax == bx && ay == by) break;
      const int twice = 2 * error;
      if (twice >= ey) {
        error += ey;
        ax += sx;
      }
      if (twice <= ex) {
        error += ex;
        ay += sy;
      }
    }
  });
}

void Pittore::raccogli() {
  gruppi_.clear();
  if (!pronto()) return;
  map::Box window = vista_.finestra();
  // The window grows by a marker's radius in degrees, so a marker whose centre lies just outside
  // still gets drawn where it overlaps the edge.
  const double marginX = raggio() * vista_.pixelLongitudine();
  const double marginY = raggio() * vista_.pixelLatitudine();
  window = {window.minX - marginX, window.minY - marginY, window.maxX + marginX, window.maxY + marginY};
  // Clusters are formed from the view's degrees per pixel, so points that share a pixel come back
  // as one cluster with a representative point.
  disegno_->punti.clusters(window, vista_.pixelLongitudine(), vista_.pixelLatitudine(), gruppi_);
  resoconto.gruppi = gruppi_.size();
}

void Pittore::segni(QPainter& painter) {
  if (!pronto()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kContorno, 1));
  const double r = raggio();
  for (const map::Cluster& cluster : gruppi_) {
    // Each cluster takes the colour of its representative point.
    painter.setBrush(QColor(QRgb(scena().colours[cluster.point])));
    painter.drawEllipse(punto(cluster.point), r, r);
  }
}

void Pittore::segni(QImage& image) {
  if (!pronto()) return;
  resoconto.raster = true;
  const double ratio = image.devicePixelRatio();
  const int width = image.width();
  const int height = image.height();
  // The radius in device pixels: 4 at ratio 2 becomes 8.
  const int r = static_cast<int>(std::lround(raggio() * ratio));
  // One marker per pixel: the clusters that land on a pixel already taken
  // are the points a pixel cannot tell apart.
  struct Segno {
    int x;
    int y;
    QRgb fill;
  };
  std::vector<Segno> segni;
  segni.reserve(gruppi_.size());
  std::vector<bool> taken(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (const map::Cluster& cluster : gruppi_) {
    const QPointF at = punto(cluster.point) * ratio;
    const long x = std::lround(at.x());
    const long y = std::lround(at.y());
    // Centres more than a radius outside cannot touch the image.
    if (x < -r || y < -r || x >= width + r || y >= height + r) continue;
    // Only centres inside the image are deduplicated; a centre just outside always keeps its
    // marker.
    if (x >= 0 && y >= 0 && x < width && y < height) {
      const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      if (taken[pixel]) continue;
      taken[pixel] = true;
    }
    segni.push_back({static_cast<int>(x), static_cast<int>(y), 0xFF000000u | scena().colours[cluster.point]});
  }
  // Every outline first, then every fill: a crowd of markers shows its
  // colours with a dark edge, not a heap of outlines.
  auto stamp = [&](int radius, bool outline) {
    // The disc's offsets are computed once and then stamped at every marker.
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (dx * dx + dy * dy <= radius * radius) disc.emplace_back(dx, dy);
      }
    }
    const QRgb ring = kContorno.rgb();
    QRgb* pixels = reinterpret_cast<QRgb*>(image.bits());
    const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb);
    for (const Segno& segno : segni) {
      const QRgb colour = outline ? ring : segno.fill;
      // A disc wholly inside the image skips the per-pixel bounds checks.
      const bool whole = segno.x >= radius && segno.y >= radius && segno.x + radius < width && segno.y + radius < height;
      for (const auto& [dx, dy] : disc) {
        const int px = segno.x + dx;
        const int py = segno.y + dy;
        if (!whole && (px < 0 || py < 0 || px >= width || py >= height)) continue;
        pixels[static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px)] = colour;
      }
    }
  };
  stamp(r, true);
  // The fill is smaller by about one device pixel. At radius 4 and ratio 1 it has radius 3, which
  // leaves a 1-pixel dark ring.
  stamp(r - static_cast<int>(std::lround(ratio)), false);
}

void Pittore::evidenza(QPainter& painter) {
  // No ring when the current row is -1 or has no point in the scene.
  const std::optional<std::size_t> point = scena().pointOfRow(aspetto_.rigaCorrente);
  if (!point) return;
  const QPointF at = punto(*point);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // A 4-wide dark circle under a 2-wide white one gives a white ring edged in dark, visible over
  // light and dark markers alike.
  painter.setPen(QPen(kContorno, 4));
  painter.drawEllipse(at, kRaggioEvidenza, kRaggioEvidenza);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawEllipse(at, kRaggioEvidenza, kRaggioEvidenza);
}

void Pittore::assi(QPainter& painter) {
  const map::Box window = vista_.finestra();
  const double width = vista_.dimensione.width();
  const double height = vista_.dimensione.height();
  const QFontMetricsF metrics(painter.font());
  // Longitude labels sit along the bottom, just right of their lines; a label that would run past
  // the right edge is dropped.
  for (double k = std::ceil(window.minX / passoLongitudine_.valore); k * passoLongitudine_.valore <= window.maxX; ++k) {
    const double x = vista_.schermo(k * passoLongitudine_.valore, 0).x();
    const QString text = numero(k * passoLongitudine_.valore, passoLongitudine_.decimali, aspetto_.lingua) + u'°';
    if (x + 3 + metrics.horizontalAdvance(text) > width) continue;
    testoConAlone(painter, QPointF(x + 3, height - 4), text, kTestoAssi);
  }
  for (double k = std::ceil(window.minY / passoLatitudine_.valore); k * passoLatitudine_.valore <= window.maxY; ++k) {
    const double y = vista_.schermo(0, k * passoLatitudine_.valore).y();
    // A latitude label is dropped if it would rise above the top, or if it falls within two lines
    // of the bottom, where the longitude labels and the scale sit.
    if (y - metrics.ascent() < 0 || y > height - 2 * metrics.height()) continue;
    const QString text = numero(k * passoLatitudine_.valore, passoLatitudine_.decimali, aspetto_.lingua) + u'°';
    testoConAlone(painter, QPointF(4, y - 3), text, kTestoAssi);
  }
}

void Pittore::scala(QPainter& painter) {
  // Metres per pixel measured along a meridian. For example, 0.0001° a pixel gives about 11.1 m.
  const double metresPerPixel = kMetriPerGrado * vista_.pixelLatitudine();
  Passo length = passoTondo(120 * metresPerPixel);
  // At 11.1 m a pixel, 120 pixels is about 1334 m, which rounds to 2000 m, or 180 pixels. That is
  // over 120, so the length becomes passoTondo(800) = 1000 m, or about 90 pixels.
  if (length.valore / metresPerPixel > 120) length = passoTondo(length.valore / 2.5);
  const double pixels = length.valore / metresPerPixel;
  const QFontMetricsF metrics(painter.font());
  const double x = 12;
  const double y = vista_.dimensione.height() - metrics.height() - 10;
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The same bar and end ticks are drawn twice, first dark and 4 wide, then light and 2 wide on
  // top, which gives a halo.
  for (const auto& [colour, width] : {std::pair{kAlone, 4}, std::pair{kTesto, 2}}) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, y), QPointF(x + pixels, y));
    painter.drawLine(QPointF(x, y - 5), QPointF(x, y + 1));
    painter.drawLine(QPointF(x + pixels, y - 5), QPointF(x + pixels, y + 1));
  }
  testoConAlone(painter, QPointF(x + pixels + 6, y + metrics.ascent() / 2 - 1), metri(length.valore, aspetto_.lingua),
                kTesto);
}

// The service's credit in the bottom right corner, on a pale band as map
// services print it.
void Pittore::attribuzione(QPainter& painter) {
  const QString text = aspetto_.sfondo->attribuzione();
  // Some backgrounds may have no credit, and then no band is drawn.
  if (text.isEmpty()) return;
  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(text) + 8;
  const QRectF band(vista_.dimensione.width() - width, vista_.dimensione.height() - metrics.height() - 4, width,
                    metrics.height() + 4);
  painter.fillRect(band, QColor(255, 255, 255, 200));
  painter.setPen(QColor(0x20, 0x20, 0x20));
  painter.drawText(band, Qt::AlignCenter, text);
}

void Pittore::striscia(QPainter& painter, const QString& text, const QColor& colour) {
  const QRectF view(QPointF(0, 0), QSizeF(vista_.dimensione));
  const QFontMetricsF metrics(painter.font());
  // The text is word-wrapped within the view less 10 pixels at each side; the band's height
  // follows the wrapped text's height plus 12.
  const QRectF box = metrics.boundingRect(view.adjusted(10, 0, -10, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
  const QRectF band(0, 0, view.width(), box.height() + 12);
  painter.fillRect(band, colour);
  painter.setPen(Qt::black);
  painter.drawText(band.adjusted(10, 6, -10, -6), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void Pittore::avvisi(QPainter& painter) {
  const QRectF view(QPointF(0, 0), QSizeF(vista_.dimensione));
  painter.setPen(kTestoAssi);
  // No drawing yet: only the calculating text.
  if (disegno_ == nullptr) {
    painter.drawText(view, Qt::AlignCenter, QCoreApplication::translate("Mappa", "Calcolo della mappa…"));
    return;
  }
  // An error replaces every other notice.
  if (!disegno_->errore.empty()) {
    striscia(painter, QString::fromStdString(disegno_->errore), QColor(0xF0, 0x80, 0x80));
    return;
  }
  // The empty-scene text and the stop band can both show.
  if (scena().size() == 0) {
    painter.drawText(view, Qt::AlignCenter, QCoreApplication::translate("Mappa", "Nessuna riga da disegnare"));
  }
  if (scena().stop) {
    // The stored row is 0-based; the band shows it 1-based, as the grid numbers rows.
    striscia(painter,
             QCoreApplication::translate("Mappa", "Elabora Dati si fermerebbe alla riga %1: %2")
                 .arg(scena().stop->row + 1)
                 .arg(QString::fromStdString(scena().stop->message)),
             QColor(0xFF, 0xB0, 0x50));
  }
}

// `raster` is null for the painter overload, and then lines and markers are always vector shapes
// whatever their number. Device is only the raster's type.
template <class Device>
Resoconto disegna(QPainter& painter, Device* raster, const Disegno* disegno, const Vista& vista,
                  const Aspetto& aspetto, std::vector<map::Cluster>& gruppi) {
  Pittore pittore(disegno, vista, aspetto, gruppi);
  pittore.sotto(painter);
  if (disegno != nullptr && disegno->errore.empty()) {
    // Polygons are filled only when there is a drawing without an error, and they are told whether
    // the lines will stay vector-drawn.
    riempiPoligoni(painter, *disegno, vista, !pittore.lineeAffollate());
  }
  if (raster != nullptr && pittore.lineeAffollate()) {
    // The painter is ended before writing the bits, so that its pending work is flushed and does
    // not overwrite them; it begins again for the layers on top.
    painter.end();
    pittore.linee(*raster);
    painter.begin(raster);
  } else {
    pittore.linee(painter);
  }
  // Clustering comes before both markers and labels, which sopra places beside these same
  // clusters.
  pittore.raccogli();
  if (raster != nullptr && pittore.affollato()) {
    painter.end();
    pittore.segni(*raster);
    painter.begin(raster);
  } else {
    pittore.segni(painter);
  }
  pittore.sopra(painter);
  return pittore.resoconto;
}

}  // namespace

std::shared_ptr<Disegno> faiDisegno(table::RowSource& rows, const kml::Options& options,
                                    const kml::RoleSelection& selection, geo::ReferenceSystem& system,
                                    const std::atomic<bool>* annulla) {
  auto disegno = std::make_shared<Disegno>();
  // `annulla` lets another thread stop makeScene; a cancelled scene is returned without the tree
  // or levels.
  disegno->scena = map::makeScene(rows, options, selection, system, annulla);
  const map::Scene& scene = disegno->scena;
  if (scene.cancelled) return disegno;
  disegno->punti = map::PointTree(scene.longitudes, scene.latitudes);
  if (!scene.paths.empty()) {
    std::vector<map::PathLevels::Range> ranges;
    ranges.reserve(scene.paths.size());
    // Each path's range of vertex indices, first to end, so the levels simplify within one path
    // and never across two.
    for (const map::Scene::Path& path : scene.paths) ranges.push_back({path.first, path.end});
    disegno->percorsi = map::PathLevels(scene.longitudes, scene.latitudes, ranges);
  }
  return disegno;
}

Resoconto disegnaMappa(QImage& image, const Disegno* disegno, const Vista& vista, const Aspetto& aspetto,
                       std::vector<map::Cluster>& gruppi) {
  QPainter painter(&image);
  return disegna(painter, &image, disegno, vista, aspetto, gruppi);
}

Resoconto disegnaMappa(QPainter& painter, const Disegno* disegno, const Vista& vista, const Aspetto& aspetto,
                       std::vector<map::Cluster>& gruppi) {
  return disegna<QImage>(painter, nullptr, disegno, vista, aspetto, gruppi);
}

void testoConAlone(QPainter& painter, QPointF at, const QString& text, const QColor& colour) {
  painter.setPen(kAlone);
  // The text is drawn dark at the eight offsets of one pixel around it, then in its colour on top.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx != 0 || dy != 0) painter.drawText(at + QPointF(dx, dy), text);
    }
  }
  painter.setPen(colour);
  painter.drawText(at, text);
}

QString testoMappa(const char* italiano, text::Language lingua) {
  // Looks up `italiano` in the "map" context of the language's catalogue.
  const std::string_view testo = lingua.translate("map", italiano);
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}
