#pragma once

#include <QList>
#include <QTableView>
#include <optional>

#include "edit/block_edits.h"

class QMenu;
class TableModel;

// The grid of the main window: a table view over the window's table, one
// block of cells selected at a time. Its current cell is only ever the one
// the user or a command chose, and its view (current cell, selection,
// scroll position, column widths) outlives the model resets of the
// commands as far as the table allows.
class Griglia : public QTableView {
  Q_OBJECT

 public:
  // The current cell and the selected block around it.
  struct Cella {
    int row = -1;  // -1: no current cell
    int column = -1;
    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;
  };

  explicit Griglia(TableModel& model, QWidget* parent = nullptr);

  // Hands an open cell editor's text to the table before a command reads it.
  void confermaModifica();

  Cella cellaCorrente() const;
  // The same as the editing layer takes it; none without a current cell.
  std::optional<edit::Selection> selezione() const;
  // The current row, -1 without one: the row "Elimina Riga" deletes.
  int rigaSelezionata() const { return cellaCorrente().row; }

  // What the next reset of the model makes current and selects, in place
  // of what was; and whether the table is a new one, whose view then
  // starts afresh.
  void dopoIlReset(const Cella& cella, bool tabellaNuova = false);

  // Makes a row current in the current column, as the map asks when the
  // user picks one of its points; not while a command runs.
  void scegliRiga(int row);
  // Makes a cell current and shows it, as the report asks.
  void mostraCella(int row, int column);

  // The menu a right click on a cell or on the header row opens.
  void setMenu(QMenu* menu);

  // The text an empty grid shows until a table is opened or typed into.
  void setInvito(const QString& invito);
  bool mostraInvito() const { return mostraInvito_; }
  // The full text of a cell the column's width cuts, for its tooltip;
  // empty when the cell shows whole.
  QString testoTagliato(const QModelIndex& index) const;

  // The widest a column grows to show its cells on open, and the rows
  // measured for it.
  static constexpr int kLarghezzaMassima = 320;
  static constexpr int kRigheMisurate = 200;

 signals:
  // A header was dragged: the table's column is to move, the view's own
  // move having been undone.
  void colonnaTrascinata(int from, int to);
  // A new table is shown, from its first cell.
  void tabellaNuovaMostrata();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void ricordaVista();
  void ripristinaVista();
  void adattaColonne();

  TableModel& modello_;
  QMenu* menu_ = nullptr;

  // Where the current cell and the scroll bars were before a reset.
  struct Vista {
    Cella cella;
    bool inVista = false;  // the current cell could be seen
    int orizzontale = 0;
    int verticale = 0;
    QList<int> larghezze;
  } vista_;
  std::optional<Cella> cellaDopo_;
  bool tabellaNuova_ = false;
  QString invito_;
  bool mostraInvito_ = true;
};
