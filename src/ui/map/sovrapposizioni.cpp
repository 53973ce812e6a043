/*
 * Paints the overlays over the points: a legend box in the top right corner, and the distance
 * tool's polyline with its length. Both use the Vista for the view's size, and the line also uses
 * it to turn longitude and latitude into screen points. Neither function saves the painter. Each
 * leaves it with no brush but with the pen and antialiasing it last set.
 */
#include "ui/map/sovrapposizioni.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "ui/map/mappa_disegno.h"

namespace {

const QColor kFondoLegenda(0x10, 0x12, 0x16, 0xD0);
const QColor kBordo(0x5A, 0x62, 0x6E);
const QColor kTesto(0xF0, 0xF0, 0xF0);
const QColor kMisura(0xFF, 0xD0, 0x40);
constexpr double kMargine = 8;
constexpr double kRiquadro = 10;  // the swatch's side
// The legend takes at most this share of the view's width.
constexpr double kLarghezzaMassima = 0.45;

}  // namespace

std::size_t disegnaLegenda(QPainter& painter, const map::Scene& scena, const Vista& vista, text::Language lingua,
                           QRectF* riquadro) {
  const std::vector<map::LegendEntry>& voci = scena.legend;
  if (voci.empty() || scena.size() == 0) return 0;
  const QFontMetricsF metrics(painter.font());
  // A line is at least the swatch plus 2 pixels tall, so swatches never touch when the font is
  // small.
  const double riga = std::max(metrics.height(), kRiquadro + 2);
  const QString titolo = testoMappa(QT_TRANSLATE_NOOP("map", "Legenda"), lingua);
  const double larghezzaMassima = vista.dimensione.width() * kLarghezzaMassima;
  // As many entries as the view's height holds, the last line saying how
  // many more there are.
  const double altezza = vista.dimensione.height() - 2 * kMargine - 3 * riga;
  // E.g. a 400 px high view with 16 px lines: (400 − 16 − 48) / 16 = 21 entries fit. With 30
  // entries the list is cut, one slot goes to the count line, 20 are shown and the count says 10
  // more.
  std::size_t mostrate = std::min(voci.size(), static_cast<std::size_t>(std::max(0.0, altezza / riga)));
  const bool tagliata = mostrate < voci.size();
  // If no entry fits, none is shown and the count line reports them all.
  if (tagliata && mostrate > 0) --mostrate;
  const QString altre = testoMappa(QT_TRANSLATE_NOOP("map", "… e altre %1"), lingua).arg(voci.size() - mostrate);

  std::vector<QString> testi;
  double larghezza = metrics.horizontalAdvance(titolo);
  for (std::size_t k = 0; k < mostrate; ++k) {
    QString text = QString::fromUtf8(voci[k].label.data(), static_cast<qsizetype>(voci[k].label.size()));
    // The label is cut with an ellipsis to the width cap minus the swatch and its 6 px gap.
    text = metrics.elidedText(text, Qt::ElideRight, larghezzaMassima - kRiquadro - 6);
    larghezza = std::max(larghezza, kRiquadro + 6 + metrics.horizontalAdvance(text));
    testi.push_back(text);
  }
  if (tagliata) larghezza = std::max(larghezza, metrics.horizontalAdvance(altre));
  const double righe = 1 + static_cast<double>(mostrate) + (tagliata ? 1 : 0);
  // The box is anchored at the right margin. It adds 12 px of width around the widest text and 8
  // px of height around the lines.
  const QRectF box(vista.dimensione.width() - kMargine - larghezza - 12, kMargine, larghezza + 12, righe * riga + 8);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(kBordo);
  painter.setBrush(kFondoLegenda);
  painter.drawRect(box);
  // The box handed back is 2 px larger on each side, so it also covers the border stroke.
  if (riquadro != nullptr) *riquadro = box.adjusted(-2, -2, 2, 2);
  painter.setPen(kTesto);
  double y = box.top() + 4;
  painter.drawText(QRectF(box.left() + 6, y, larghezza, riga), Qt::AlignVCenter | Qt::AlignLeft, titolo);
  for (std::size_t k = 0; k < mostrate; ++k) {
    y += riga;
    const QRectF swatch(box.left() + 6, y + (riga - kRiquadro) / 2, kRiquadro, kRiquadro);
    painter.setPen(QColor(0x0A, 0x0A, 0x0A));
    painter.setBrush(QColor(QRgb(voci[k].colour)));
    painter.drawRect(swatch);
    painter.setPen(kTesto);
    painter.drawText(QRectF(swatch.right() + 6, y, larghezza, riga), Qt::AlignVCenter | Qt::AlignLeft, testi[k]);
  }
  if (tagliata) {
    y += riga;
    painter.drawText(QRectF(box.left() + 6, y, larghezza, riga), Qt::AlignVCenter | Qt::AlignLeft, altre);
  }
  painter.setBrush(Qt::NoBrush);
  return mostrate;
}

void disegnaMisura(QPainter& painter, const std::vector<QPointF>& punti, const QString& testo, const Vista& vista) {
  if (punti.empty()) return;
  QPolygonF line;
  // Points carry longitude in x and latitude in y.
  for (const QPointF& point : punti) line << vista.schermo(point.x(), point.y());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // A dark 5 px stroke is drawn first, then a 2 px coloured one on top, giving the line a dark
  // casing.
  for (const auto& [colour, width] : {std::pair{QColor(0x10, 0x12, 0x16), 5}, std::pair{kMisura, 2}}) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
  }
  painter.setPen(QPen(QColor(0x10, 0x12, 0x16), 1));
  painter.setBrush(kMisura);
  // Every vertex, including snapped ones, gets a dot of radius 4.
  for (const QPointF& at : line) painter.drawEllipse(at, 4, 4);
  painter.setBrush(Qt::NoBrush);
  if (testo.isEmpty()) return;
  // Beside the last point, inside the view.
  const QFontMetricsF metrics(painter.font());
  const QSizeF size(metrics.horizontalAdvance(testo) + 10, metrics.height() + 4);
  const QRectF view(QPointF(0, 0), QSizeF(vista.dimensione));
  QPointF corner = line.back() + QPointF(10, 8);
  // The box is kept 2 px inside the view. The inner max keeps the clamp range valid when the box
  // is wider than the view, which pins it to the left edge: e.g. a 300 px view and a 100 px box
  // give an x between 2 and 198.
  corner.setX(std::clamp(corner.x(), 2.0, std::max(2.0, view.width() - size.width() - 2)));
  corner.setY(std::clamp(corner.y(), 2.0, std::max(2.0, view.height() - size.height() - 2)));
  const QRectF box(corner, size);
  painter.setPen(QPen(kMisura, 1));
  painter.setBrush(kFondoLegenda);
  painter.drawRoundedRect(box, 3, 3);
  painter.setBrush(Qt::NoBrush);
  painter.drawText(box, Qt::AlignCenter, testo);
}
