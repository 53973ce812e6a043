/*
 * A horizontal splitter whose second pane is the map, open whenever its width is above zero. The
 * custom handle paints a vertical "Mappa"/"Map" caption with an arrow for the current state. A
 * press-and-release that barely moves toggles the map, while a longer drag resizes it like any
 * splitter handle. apri widens the window on opening as far as the screen allows, and shrinks it
 * back by the same amount on closing.
 */
#include "ui/map/divisore_mappa.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSplitterHandle>
#include <algorithm>

#include "ui/map/mappa_disegno.h"
#include "ui/map/mappa_vista.h"

namespace {

// Width the map gets on its first opening, before any closed width has been remembered.
constexpr int kLarghezzaMappa = 480;
constexpr int kManiglia = 16;

// The handle between the grid and the map: a strip captioned "Mappa" that
// opens or closes the map when clicked and resizes it when dragged.
class ManigliaMappa : public QSplitterHandle {
 public:
  ManigliaMappa(Qt::Orientation orientation, DivisoreMappa* divisore)
      : QSplitterHandle(orientation, divisore), divisore_(divisore) {
    setObjectName(QStringLiteral("ManigliaMappa"));
    setCursor(Qt::PointingHandCursor);
  }

  QSize sizeHint() const override { return {kManiglia, kManiglia}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x2C, 0x32, 0x3A));
    painter.setPen(QColor(0xD8, 0xDC, 0xE0));
    // Turning the painter a quarter turn makes the caption run bottom to top. The text rectangle
    // swaps width and height, so it spans the handle's length.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(-90);
    const bool open = divisore_->aperta();
    const QString caption = testoMappa(open ? "Mappa ▾" : "Mappa ▴", open ? "Map ▾" : "Map ▴", divisore_->lingua());
    painter.drawText(QRectF(-height() / 2.0, -width() / 2.0, height(), width()), Qt::AlignCenter, caption);
  }
  void mousePressEvent(QMouseEvent* event) override {
    premuto_ = event->globalPosition().toPoint();
    QSplitterHandle::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QSplitterHandle::mouseReleaseEvent(event);
    // A release within MappaVista::kTrascinamento pixels (Manhattan distance) of the press counts
    // as a click and toggles the map. A longer movement is left as a drag.
    if ((event->globalPosition().toPoint() - premuto_).manhattanLength() <= MappaVista::kTrascinamento) {
      divisore_->apri(!divisore_->aperta());
    }
  }

 private:
  DivisoreMappa* divisore_;
  QPoint premuto_;
};

}  // namespace

DivisoreMappa::DivisoreMappa(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setHandleWidth(kManiglia);
  setChildrenCollapsible(true);
  auto* toggle = new QAction(this);
  toggle->setObjectName(QStringLiteral("Mappa_ACT"));
  toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  toggle->setShortcutContext(Qt::WindowShortcut);
  addAction(toggle);
  connect(toggle, &QAction::triggered, this, [this] { apri(!aperta()); });
  // A drag can open or close the map by moving its width to or from zero, so the handle is
  // repainted to update its arrow.
  connect(this, &QSplitter::splitterMoved, this, [this] {
    if (QSplitterHandle* h = handle(1)) h->update();
  });
}

QSplitterHandle* DivisoreMappa::createHandle() { return new ManigliaMappa(orientation(), this); }

bool DivisoreMappa::aperta() const {
  const QList<int> widths = sizes();
  return widths.size() > 1 && widths[1] > 0;
}

void DivisoreMappa::apri(bool aperta) {
  // With fewer than two panes, or when the map is already in the asked state, nothing changes, so
  // allargata_ and larghezza_ stay consistent.
  if (count() < 2 || aperta == this->aperta()) return;
  QWidget* window = this->window();
  const QList<int> widths = sizes();
  const int total = widths[0] + widths[1];
  if (aperta) {
    const int wanted = larghezza_ > 0 ? larghezza_ : kLarghezzaMappa;
    // The window widens for the map as far as its screen allows; where it
    // cannot, the grid makes room.
    int room = 0;
    if (QScreen* screen = window->screen()) {
      room = screen->availableGeometry().right() - window->frameGeometry().right();
    }
    // A maximized or full-screen window is never widened. Otherwise the widening is the screen
    // room, capped at the wanted width: with wanted 480 and room 200 the window grows by 200.
    allargata_ = window->isMaximized() || window->isFullScreen() ? 0 : std::clamp(room, 0, wanted);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    // The grid keeps at least 1 pixel. With total 1000 and wanted 480 the sizes are 520 and 480;
    // the 200 pixels the window then gains go to the grid, since only it has stretch.
    setSizes({std::max(total - wanted, 1), wanted});
    if (allargata_ > 0) window->resize(window->width() + allargata_, window->height());
  } else {
    // The width is remembered so the next opening restores it instead of kLarghezzaMappa.
    larghezza_ = widths[1];
    setSizes({total, 0});
    // The window gives back exactly what opening added, which is zero if it was not widened.
    if (allargata_ > 0) window->resize(window->width() - allargata_, window->height());
    allargata_ = 0;
  }
  if (QSplitterHandle* h = handle(1)) h->update();
}

void DivisoreMappa::setLingua(text::Language lingua) {
  lingua_ = lingua;
  if (QSplitterHandle* h = handle(1)) h->update();
}
