#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <string>

#include "edit/block_edits.h"
#include "edit/table_change.h"
#include "edit/undo_history.h"
#include "table/commands.h"
#include "ui/common/message_text.h"
#include "ui/window/griglia.h"
#include "ui/window/pannello_opzioni.h"

class BarraComandi;
class TableModel;
class TMenuGEN;

namespace table {
class Table;
}

// Undo and redo in the main window. Each command that changes the table
// is a step of the history, which keeps the table change and the window
// around it before and after (the counters, the role lists, the caption
// and layer name, the status, the number format, the current cell), so
// that undo and redo put back all of it.
class CronologiaFinestra {
 public:
  // What a command changes of the window beside the table; kTabellaNuova:
  // the table was replaced, and its view starts afresh; kStato: the status
  // under the grid; kFormato: the number format, which an open may choose.
  enum Parte { kContatori = 1, kListe = 2, kTitolo = 4, kTabellaNuova = 8, kStato = 16, kFormato = 32 };

  // The window beside the table, as much of it as the parts name.
  struct Stato {
    table::Counters contatori;
    QString titolo;
    QString layer;
    PannelloOpzioni::Liste liste;
    Griglia::Cella cella;
    OpenNotes note;  // by the open, for the status
    bool punto = false;
  };

  CronologiaFinestra(TMenuGEN& finestra, table::Table& tabella, TableModel& modello, Griglia& griglia,
                     BarraComandi& barra, PannelloOpzioni& pannello, std::size_t memoria);
  ~CronologiaFinestra();

  const edit::UndoHistory& storia() const { return storia_; }
  // Edits not yet saved.
  bool modificata() const { return !storia_.isClean(); }

  Stato stato(int parti) const;
  // Records a change the table has had, with the window as it was before.
  void registra(std::unique_ptr<edit::TableChange> change, Stato prima, int parti);

  // Makes a planned edit of the grid's cells and records it; the counters
  // and role lists follow when the table grows.
  void modificaCelle(edit::BlockEdit modifica);
  // A cell typed in the grid.
  void scriviCella(int column, int row, const std::string& text);
  // A column dragged in the grid's header.
  void spostaColonna(int from, int to);

  // Each puts back one step; false when there is none.
  bool annulla() { return storia_.undo(); }
  bool ripeti() { return storia_.redo(); }
  // The table was just written to a file, or just read or made: nothing
  // to lose here.
  void segnaSalvata() { storia_.markSaved(); }
  void segnaNuova() { storia_.markFresh(); }

 private:
  class Passo;

  void ripristina(const Stato& stato, int parti);
  void applica(edit::TableChange& change, bool avanti, const Stato& stato, int parti);

  TMenuGEN& finestra_;
  table::Table& tabella_;
  TableModel& modello_;
  Griglia& griglia_;
  BarraComandi& barra_;
  PannelloOpzioni& pannello_;
  edit::UndoHistory storia_;
};
