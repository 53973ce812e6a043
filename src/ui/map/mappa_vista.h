#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "map/level_of_detail.h"
#include "text/language.h"
#include "ui/map/mappa_disegno.h"

// The map itself: draws a drawing in a view the user pans with the mouse,
// zooms with the wheel about the cursor, and fits to every point with Home.
// A click on a marker or a path vertex names its row.
class MappaVista : public QWidget {
  Q_OBJECT

 public:
  explicit MappaVista(QWidget* parent = nullptr);

  // A new drawing keeps the view, unless none of its points would be in
  // sight, there was nothing to see before, or the table is a new one:
  // then the view fits them.
  void setDisegno(std::shared_ptr<const Disegno> disegno);
  void tabellaNuova() { vistaFatta_ = false; }
  const Disegno* disegno() const { return disegno_.get(); }
  const Vista& vista() const { return vista_; }
  void setVista(const Vista& vista);
  void adattaTutto();
  void setRigaCorrente(std::function<int()> rigaCorrente) { rigaCorrente_ = std::move(rigaCorrente); }
  void setLingua(text::Language lingua);
  // A tool that takes the clicks (the distance tool): a click it takes
  // picks no row.
  void setStrumento(std::function<bool(QPointF at)> clic) { strumento_ = std::move(clic); }
  // What the tools add to each frame (labels, legend, the measured line).
  void setSovrapposizioni(std::function<void(Aspetto&)> sovrapposizioni) {
    sovrapposizioni_ = std::move(sovrapposizioni);
  }
  // Lets the drawing go, as a closed map does; the next one fits the view.
  void libera();
  // What a frame draws besides the points: the current row, the tools' additions.
  Aspetto aspetto() const;
  // Tiles under the points, the view then in Web Mercator; nullptr for none.
  void setSfondo(StratoSfondo* sfondo);
  StratoSfondo* sfondo() const { return sfondo_; }

  // Where a row's point is drawn, when it is placed.
  std::optional<QPointF> posizione(int row) const;
  // The view as it stands, drawn on an image of its size.
  QImage immagine();
  const Resoconto& resoconto() const { return resoconto_; }

  QSize sizeHint() const override { return {480, 400}; }

  // A press that moves less than this many pixels is a click, not a drag.
  static constexpr int kTrascinamento = 3;
  QSize minimumSizeHint() const override { return {160, 120}; }

 signals:
  void rigaCliccata(int row, QPoint globale);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void scegli(QPoint at, QPoint globale);

  std::shared_ptr<const Disegno> disegno_;
  Vista vista_;
  bool vistaFatta_ = false;  // the view has fitted points once
  text::Language lingua_ = text::Language::Italian;
  StratoSfondo* sfondo_ = nullptr;
  std::function<int()> rigaCorrente_;
  std::function<bool(QPointF)> strumento_;
  std::function<void(Aspetto&)> sovrapposizioni_;
  QImage fotogramma_;
  std::vector<map::Cluster> gruppi_;
  Resoconto resoconto_;
  QPoint premuto_;
  QPoint ultimo_;
  bool trascina_ = false;
};
