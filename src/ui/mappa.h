#pragma once

#include <QImage>
#include <QSplitter>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kml/options.h"
#include "kml/roles.h"
#include "table/table_snapshot.h"
#include "ui/mappa_disegno.h"

class QAbstractItemModel;
class QLabel;
class QListWidget;
class QPushButton;
class Cantiere;
class Prompts;
class SistemaDellaMappa;

namespace table {
class Table;
}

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
  void setInglese(bool inglese);

  // Where a row's point is drawn, when it is placed.
  std::optional<QPointF> posizione(int row) const;
  // The view as it stands, drawn on an image of its size.
  QImage immagine();
  const Resoconto& resoconto() const { return resoconto_; }

  QSize sizeHint() const override { return {480, 400}; }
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
  Aspetto aspetto() const;
  void scegli(QPoint at, QPoint globale);

  std::shared_ptr<const Disegno> disegno_;
  Vista vista_;
  bool vistaFatta_ = false;  // the view has fitted points once
  bool inglese_ = false;
  std::function<int()> rigaCorrente_;
  QImage fotogramma_;
  std::vector<map::Cluster> gruppi_;
  Resoconto resoconto_;
  QPoint premuto_;
  QPoint ultimo_;
  bool trascina_ = false;
};

// The map beside the grid: the view, its two buttons, and under it the
// rows that cannot be placed. It follows the table and the options as they
// change: a small table is drawn again at once, a large one on a thread of
// its own from a copy of the columns it needs, so typing never waits.
class Mappa : public QWidget {
  Q_OBJECT

 public:
  using Impostazioni = std::function<std::pair<kml::Options, kml::RoleSelection>()>;

  Mappa(const table::Table& table, Prompts& prompts, QWidget* parent = nullptr);
  ~Mappa() override;

  // Where the options come from: the window's controls, read when drawing.
  void setImpostazioni(Impostazioni impostazioni);
  void setRigaCorrente(std::function<int()> rigaCorrente);
  // Draws again after every change of the table the model reports...
  void seguiTabella(QAbstractItemModel* model);
  // ... and of any button, list or text field among these controls.
  void seguiOpzioni(QWidget* controls);
  void setInglese(bool inglese);

  // The table was replaced by a new or opened one: its drawing shows whole.
  void tabellaNuova() { vista_->tabellaNuova(); }

  // Something the drawing depends on may have changed: draw again once the
  // event loop is back, however many changes came before.
  void aggiorna();

  // Writes the view as it stands: PNG, or SVG for a name ending in ".svg"
  // when the build has Qt's SVG module. Throws text::Error when the file
  // cannot be written.
  void SalvaImmagine_BTNClick();
  void salvaImmagine(const std::string& path);

  MappaVista* vista() const { return vista_; }
  // A drawing is being made on the other thread.
  bool inCorso() const { return richiesto_ != ricevuto_; }
  // Tables up to this many rows are drawn on the window's thread.
  static constexpr int kRigheSulPosto = 20000;

 signals:
  // The user picked a row on the map or in the list of problems.
  void rigaScelta(int row);
  void salvaImmagineChiesto();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ricalcola();
  void ricevi(std::uint64_t numero, std::shared_ptr<const Disegno> disegno);
  void riempiProblemi();
  void scriviTesti();
  QString valoriRiga(int row) const;
  QString testo(const char* italiano, const char* inglese) const { return testoMappa(italiano, inglese, inglese_); }
  void tabellaCambiata(bool forma);

  const table::Table& table_;
  Prompts& prompts_;
  Impostazioni impostazioni_;
  bool inglese_ = false;

  // What the last drawing was asked for, to skip asking again for the same.
  bool calcolata_ = false;
  bool tabellaCambiata_ = true;
  kml::Options opzioni_;
  kml::ColumnRoles ruoli_;
  bool programmato_ = false;
  std::uint64_t richiesto_ = 0;
  std::uint64_t ricevuto_ = 0;

  // The copy of the columns the thread reads, kept in step with the table:
  // an edited cell renews its rows only, a reshaped table the whole copy.
  std::optional<table::TableSnapshot> copia_;
  int sporcaDa_ = -1;  // rows edited since the copy was made, -1 for none
  int sporcaA_ = -1;
  std::unique_ptr<SistemaDellaMappa> sistema_;  // the window thread's
  std::unique_ptr<Cantiere> cantiere_;

  MappaVista* vista_;
  QPushButton* adatta_;
  QPushButton* salva_;
  QLabel* conteggio_;
  QLabel* suggerimenti_;
  QListWidget* problemi_;
};

// The grid's region split between the grid and the map. The map starts
// closed; the handle between the two, captioned "Mappa", opens and closes it
// with a click (or Ctrl+M) and resizes it with a drag.
class DivisoreMappa : public QSplitter {
  Q_OBJECT

 public:
  explicit DivisoreMappa(QWidget* parent = nullptr);

  bool aperta() const;
  void apri(bool aperta);
  void setInglese(bool inglese);
  bool inglese() const { return inglese_; }

 protected:
  QSplitterHandle* createHandle() override;

 private:
  bool inglese_ = false;
  int allargata_ = 0;  // how much opening the map widened the window
  int larghezza_ = 0;  // the map's width when it was last closed
};
