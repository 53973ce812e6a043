/*
 * Builds a still picture of the map at any size and saves it as a PNG with a world file beside it.
 * fotografa asks for every background tile of the scaled view and runs a local event loop until
 * each tile has arrived or failed. Arrived tiles are painted straight into one composed image, and
 * the map is then drawn over that image through the Aspetto's background. vistaAllaDimensione
 * rescales a view to the picture's size. fileMondo and percorsoFileMondo give the world file's
 * text and path, and salvaPng writes both files.
 */
#include "ui/map/immagine_mappa.h"

#include <QBuffer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "map/tiles.h"
#include "text/byte_sink.h"
#include "ui/map/mappa_disegno.h"
#include "ui/map/strato_sfondo.h"
#include "ui/map/tessere.h"

namespace {

// The background put together at the picture's size as its tiles arrive,
// so that a picture of 8,000 pixels a side never holds all its tiles.
class SfondoComposto : public StratoSfondo {
 public:
  // A QImage starts with undefined pixels, so the fill is needed: the area of a tile that failed
  // stays transparent.
  SfondoComposto(QSize size, QString credit) : image_(size, QImage::Format_ARGB32_Premultiplied), credit_(credit) {
    image_.fill(Qt::transparent);
  }
  void metti(const QImage& tile, const Tessere::Posa& posa, const map::tiles::Tessera& t, long unwrappedX) {
    const double side = map::tiles::kLato * posa.scala;
    // Each edge is rounded on its own, and the width comes from the next column's rounded edge, so
    // neighbouring tiles meet without a gap or an overlap. With side 384 and posa.x -100.3, column
    // 2 gives left round(667.7)=668, right round(1051.7)=1052, width 384.
    const double left = std::round(unwrappedX * side + posa.x), top = std::round(t.y * side + posa.y);
    QPainter painter(&image_);
    // Smooth filtering is switched on only when tiles are scaled; at scale 1 they are copied pixel
    // for pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(posa.scala - 1) > 1e-6);
    painter.drawImage(QRectF(left, top, std::round((unwrappedX + 1) * side + posa.x) - left,
                             std::round((t.y + 1) * side + posa.y) - top),
                      tile);
  }
  void disegna(QPainter& painter, const Vista&) override { painter.drawImage(QPointF(0, 0), image_); }
  QString attribuzione() const override { return credit_; }

 private:
  QImage image_;
  QString credit_;
};

}  // namespace

Vista vistaAllaDimensione(const Vista& vista, QSize dimensione) {
  Vista big = vista;
  // The smaller ratio makes the old view's whole extent fit the new size, and the max(…,1) avoids
  // dividing by zero. From 800x600 to 1600x1600 the factor is min(2, 2.67)=2.
  const double factor = std::min(static_cast<double>(dimensione.width()) / std::max(vista.dimensione.width(), 1),
                                 static_cast<double>(dimensione.height()) / std::max(vista.dimensione.height(), 1));
  big.scala *= factor;
  big.dimensione = dimensione;
  return big;
}

std::optional<QImage> fotografa(const Disegno* disegno, const Vista& vista, Aspetto aspetto, Tessere* tessere,
                                const std::function<bool(int, int)>& avanza) {
  std::optional<SfondoComposto> sfondo;
  if (tessere != nullptr && tessere->sfondo().attivo() && vista.mercatore) {
    sfondo.emplace(vista.dimensione, tessere->attribuzione());
    const Tessere::Posa posa = Tessere::posa(vista);
    // The number of tile columns in one turn of the world at zoom z.
    const int count = 1 << posa.z;
    // The tiles by their columns as the picture has them: one left of the
    // antimeridian may be the same tile as one right of it.
    const double side = map::tiles::kLato * posa.scala;
    // These are the unwrapped columns covering the picture from its left edge to its right edge;
    // they may be negative or count past `count`.
    const long x0 = static_cast<long>(std::floor(-posa.x / side));
    const long x1 = static_cast<long>(std::ceil((vista.dimensione.width() - posa.x) / side));
    std::vector<map::tiles::Tessera> wanted = tessere->chiedi(vista, true);
    std::vector<bool> done(wanted.size());
    auto put = [&](std::size_t k) {
      const map::tiles::Tessera& t = wanted[k];
      if (const QImage* image = tessere->immagine(t)) {
        for (long x = x0; x < x1; ++x) {
          // The double modulo wraps negative columns into range: with count 4, column -1 gives (-1
          // % 4 + 4) % 4 = 3.
          if (((x % count) + count) % count == t.x) sfondo->metti(*image, posa, t, x);
        }
      }
      // A tile is marked done even when it has no image, so a failed tile counts as ready and is
      // simply left out.
      done[k] = true;
    };
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(100);
    // The 100 ms tick wakes the loop even when no tile signal comes, so `avanza` is still asked
    // and a cancel is heard.
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(tessere, &Tessere::arrivata, &loop, &QEventLoop::quit);
    QObject::connect(tessere, &Tessere::nonDisponibile, &loop, &QEventLoop::quit);
    tick.start();
    for (;;) {
      int ready = 0;
      for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (!done[k] && (tessere->immagine(wanted[k]) != nullptr || tessere->fallita(wanted[k]))) put(k);
        ready += done[k] ? 1 : 0;
      }
      if (avanza && !avanza(ready, static_cast<int>(wanted.size()))) {
        // The tiles are released on both exits, the cancelled one and the normal one.
        tessere->libera();
        return std::nullopt;
      }
      if (ready == static_cast<int>(wanted.size())) break;
      loop.exec();
    }
    tessere->libera();
  }
  QImage image(vista.dimensione, QImage::Format_ARGB32_Premultiplied);
  std::vector<map::Cluster> gruppi;
  // The pointer is into the local optional, which outlives the disegnaMappa call that uses it.
  aspetto.sfondo = sfondo ? &*sfondo : nullptr;
  disegnaMappa(image, disegno, vista, aspetto, gruppi);
  return image;
}

std::string fileMondo(const Vista& vista) {
  double size_x, size_y, left, top;
  const double cx = vista.longitudineA(0.5), cy = vista.latitudineA(0.5);
  if (vista.mercatore) {
    size_x = 2 * map::tiles::kMezzoGiro / 360 / (vista.scala * vista.coseno);
    size_y = size_x;
    const map::tiles::Metri m = map::tiles::metri(cx, cy);
    left = m.x;
    top = m.y;
  } else {
    size_x = vista.pixelLongitudine();
    size_y = vista.pixelLatitudine();
    left = cx;
    top = cy;
  }
  char text[256];
  // There are six lines: the pixel width, two zero rotation terms, the pixel height negated
  // because rows run downwards, then the x and y of the reference point.
  std::snprintf(text, sizeof text, "%.12g\n0\n0\n%.12g\n%.12g\n%.12g\n", size_x, -size_y, left, top);
  return text;
}

std::string percorsoFileMondo(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  // A dot counts as an extension only after the last slash: "a.b/mappa" becomes "a.b/mappa.pgw",
  // and "a/mappa.png" becomes "a/mappa.pgw".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + ".pgw";
}

void salvaPng(const std::string& path, const QImage& image, const Vista& vista) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  text::FileSink file(path);
  file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const std::string world = fileMondo(vista);
  text::FileSink worldFile(percorsoFileMondo(path));
  worldFile.write(world);
  // Both files are written in full before either is committed.
  file.commit();
  worldFile.commit();
}
