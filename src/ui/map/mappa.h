#pragma once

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
#include "text/language.h"
#include "ui/map/mappa_disegno.h"
#include "ui/map/mappa_vista.h"

class QAbstractItemModel;
class QLabel;
class QComboBox;
class QListWidget;
class QPushButton;
class QSettings;
class Tessere;
struct Sfondo;
class Cantiere;
class Prompts;
class SistemaDellaMappa;
class StrumentiMappa;

namespace table {
class Table;
}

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
  void setLingua(text::Language lingua);
  // The background chosen is remembered here; without settings it starts
  // as "Nessuno sfondo" and is forgotten.
  void ricordaIn(QSettings* settings);
  void setSfondo(const Sfondo& sfondo);
  void Sfondo_LSTClick(int index);
  Tessere& tessere() const { return *tessere_; }

  // The table was replaced by a new or opened one: its first drawing shows
  // whole, whatever the view did with the drawings of the table before.
  void tabellaNuova();

  // Something the drawing depends on may have changed: draw again once the
  // event loop is back, however many changes came before.
  void aggiorna();

  // Writes the view as it stands, at the size asked for (the view's by
  // default) without the current row's ring: PNG with its world file, or
  // SVG for a name ending in ".svg" when the build has Qt's SVG module.
  // Over a background it first waits for the tiles, with a progress bar
  // and Cancel (nothing written then). Throws text::Error when the file
  // cannot be written.
  void SalvaImmagine_BTNClick();
  void salvaImmagine(const std::string& path, QSize dimensione = {});

  MappaVista* vista() const { return vista_; }
  StrumentiMappa* strumenti() const { return strumenti_; }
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
  void hideEvent(QHideEvent* event) override;

 private:
  void ricalcola();
  void ricevi(std::uint64_t numero, std::shared_ptr<const Disegno> disegno);
  void riempiProblemi();
  void scriviPeriodo();
  void scriviTesti();
  // The view's additions for a saved picture, without the current row's ring.
  Aspetto aspettoSalvato() const;
  QString valoriRiga(int row) const;
  void tabellaCambiata(bool forma);
  // A closed map keeps nothing of the table: no copy, no drawing.
  void libera();

  const table::Table& tabella_;
  Prompts& dialoghi_;
  Impostazioni impostazioni_;
  text::Language lingua_ = text::Language::Italian;

  // What the last drawing was asked for, to skip asking again for the same.
  bool calcolata_ = false;
  bool tabellaCambiata_ = true;
  kml::Options opzioni_;
  kml::ColumnRoles ruoli_;
  bool programmato_ = false;
  std::uint64_t richiesto_ = 0;
  std::uint64_t ricevuto_ = 0;
  std::uint64_t adattaDa_ = 0;  // the first drawing of a new table, fitted; 0 for none

  // The copy of the columns the thread reads, kept in step with the table:
  // an edited cell renews its rows only, a reshaped table the whole copy.
  std::optional<table::TableSnapshot> copia_;
  int sporcaDa_ = -1;  // rows edited since the copy was made, -1 for none
  int sporcaA_ = -1;
  std::unique_ptr<SistemaDellaMappa> sistema_;  // the window thread's
  std::unique_ptr<Cantiere> cantiere_;
  QSettings* settings_ = nullptr;
  Tessere* tessere_;
  int sfondoScelto_ = 0;

  MappaVista* vista_;
  StrumentiMappa* strumenti_;
  QPushButton* adatta_;
  QPushButton* salva_;
  QComboBox* sfondo_;
  QLabel* sfondoMancante_;
  QLabel* conteggio_;
  QLabel* Periodo_LAB;  // the first and last time of the rows, when the run reads times
  QLabel* suggerimenti_;
  QListWidget* problemi_;
};
