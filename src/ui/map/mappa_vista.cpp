/*
 * A widget that shows a Disegno through a Vista and lets the user move it: the wheel and keys
 * zoom, a left drag pans, and a left click either goes to the tool callback or picks the nearest
 * marker and emits rigaCliccata with its row. Every paint renders the whole map into a frame image
 * kept between paints, then copies it to the widget. vistaFatta_ records whether the view has been
 * set, zoomed or panned. Until it has, new drawings and resizes fit the whole scene; libera clears
 * it again.
 */
#include "ui/map/mappa_vista.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The markers within this many pixels of a click are the ones it hits.
constexpr double kRaggioClic = 8;

}  // namespace

MappaVista::MappaVista(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  // Every paint covers the whole widget with the frame, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void MappaVista::setDisegno(std::shared_ptr<const Disegno> disegno) {
  // Both tests use the view as it stands before the swap. A new drawing is fitted if the view was
  // never set, if the previous drawing had no points, or if none of the new points fall in the
  // current window.
  const bool empty = disegno_ == nullptr || disegno_->scena.size() == 0;
  const bool outOfSight = disegno->scena.size() > 0 && !disegno->punti.anyInside(vista_.finestra());
  disegno_ = std::move(disegno);
  if (!vistaFatta_ || empty || outOfSight) adattaTutto();
  update();
}

void MappaVista::setVista(const Vista& vista) {
  vista_ = vista;
  // The widget's size and the background's projection are kept, whatever the given view holds for
  // them.
  vista_.dimensione = size();
  vista_.mercatore = sfondo_ != nullptr;
  vistaFatta_ = true;
  update();
}

void MappaVista::adattaTutto() {
  if (disegno_ == nullptr || disegno_->scena.size() == 0) return;
  // Vista::adatta frames the bounds of the points at the widget's size.
  vista_ = Vista::adatta(disegno_->punti.bounds(), size());
  vista_.mercatore = sfondo_ != nullptr;
  vistaFatta_ = true;
  update();
}

void MappaVista::setLingua(text::Language lingua) {
  lingua_ = lingua;
  update();
}

void MappaVista::libera() {
  disegno_.reset();
  // The clusters and the frame are released as well, and vistaFatta_ drops, so the next drawing
  // fits the whole.
  gruppi_ = {};
  fotogramma_ = QImage();
  vistaFatta_ = false;
}

Aspetto MappaVista::aspetto() const {
  // -1, meaning no highlight, when no current-row callback is set; the overlay callback then adds
  // the tool's additions.
  Aspetto aspetto{rigaCorrente_ ? rigaCorrente_() : -1, lingua_};
  aspetto.sfondo = sfondo_;
  if (sovrapposizioni_) sovrapposizioni_(aspetto);
  return aspetto;
}

void MappaVista::setSfondo(StratoSfondo* sfondo) {
  // The scale at the centre stays what it was.
  if (sfondo != nullptr && !vista_.mercatore) vista_.coseno = std::max(std::cos(vista_.latitudine * 3.14159265358979323846 / 180), 0.05);
  sfondo_ = sfondo;
  vista_.mercatore = sfondo != nullptr;
  update();
}

std::optional<QPointF> MappaVista::posizione(int row) const {
  if (disegno_ == nullptr) return std::nullopt;
  const std::optional<std::size_t> point = disegno_->scena.pointOfRow(row);
  if (!point) return std::nullopt;
  return vista_.schermo(disegno_->scena.longitudes[*point], disegno_->scena.latitudes[*point]);
}

QImage MappaVista::immagine() {
  // The widget's logical size, without its device pixel ratio.
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  vista_.dimensione = size();
  resoconto_ = disegnaMappa(image, disegno_.get(), vista_, aspetto(), gruppi_);
  return image;
}

void MappaVista::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // Device pixels rounded up, so that at ratio 1.5 a 101-pixel width needs 152.
  const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
  // The frame is reallocated only when the size in pixels changes.
  if (fotogramma_.size() != pixels) fotogramma_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  fotogramma_.setDevicePixelRatio(ratio);
  vista_.dimensione = size();
  resoconto_ = disegnaMappa(fotogramma_, disegno_.get(), vista_, aspetto(), gruppi_);
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), fotogramma_);
}

void MappaVista::resizeEvent(QResizeEvent*) {
  vista_.dimensione = size();
  if (!vistaFatta_) adattaTutto();
}

void MappaVista::wheelEvent(QWheelEvent* event) {
  // A notch of the wheel (120) zooms by a fifth, about the cursor.
  vista_.zoom(event->position(), std::pow(2.0, event->angleDelta().y() / 480.0));
  vistaFatta_ = true;
  update();
  event->accept();
}

void MappaVista::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  premuto_ = ultimo_ = event->position().toPoint();
  trascina_ = false;
}

void MappaVista::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  // A press turns into a drag only after moving more than kTrascinamento pixels, Manhattan
  // distance; a smaller wobble still counts as a click.
  if (!trascina_ && (at - premuto_).manhattanLength() > kTrascinamento) {
    trascina_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
  if (!trascina_) return;
  // The pan follows the movement since the last event, not since the press.
  vista_.sposta(at - ultimo_);
  vistaFatta_ = true;
  ultimo_ = at;
  update();
}

void MappaVista::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // After a click without a drag, the tool callback sees it first; only if there is no tool or it
  // returns false is a marker picked.
  if (!trascina_ && !(strumento_ && strumento_(event->position()))) {
    scegli(event->position().toPoint(), event->globalPosition().toPoint());
  }
  if (trascina_) unsetCursor();
  trascina_ = false;
}

void MappaVista::keyPressEvent(QKeyEvent* event) {
  const QPointF centre(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Home:
      adattaTutto();
      break;
    case Qt::Key_Plus:
    // Equal zooms in as Plus does, since the two share a key on many keyboards.
    case Qt::Key_Equal:
      vista_.zoom(centre, 1.5);
      update();
      break;
    case Qt::Key_Minus:
      vista_.zoom(centre, 1 / 1.5);
      update();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void MappaVista::scegli(QPoint at, QPoint globale) {
  if (disegno_ == nullptr || disegno_->scena.size() == 0) return;
  // The 8-pixel reach becomes degrees on each axis, so a click hits markers within the same screen
  // distance at any zoom.
  const std::optional<std::uint32_t> point =
      disegno_->punti.nearest(vista_.longitudineA(at.x()), vista_.latitudineA(at.y()),
                              kRaggioClic * vista_.pixelLongitudine(), kRaggioClic * vista_.pixelLatitudine());
  // The scene's row of the point is emitted, together with the click's global position.
  if (point) emit rigaCliccata(disegno_->scena.rows[*point], globale);
}
