/*
 * Implements undo and redo for the window. Each change is wrapped in a Passo holding the
 * edit::TableChange and two Stato snapshots, and is pushed onto an edit::UndoHistory built with
 * the memory size given to the constructor; each Passo reports an estimate of its size through
 * bytes(). The parti bitmask decides which pieces of window state stato copies and ripristina
 * writes back, so a step stores only what its command touched. Callers take stato(parti) before
 * changing the table and then call registra; undo and redo go through applica, which resets the
 * model around the table change and then restores the window.
 */
#include "ui/window/cronologia_finestra.h"

#include "table/table.h"
#include "ui/window/MenuGE.h"
#include "ui/window/barra_comandi.h"
#include "ui/window/table_model.h"

namespace {

// This is an estimate, not an exact size: two bytes per QString character, the counters' string
// capacity, and one QString header per heading. For example, title "rilievo" with layer "a" counts
// (7 + 1) * 2 = 16 bytes.
std::size_t statoBytes(const CronologiaFinestra::Stato& stato) {
  std::size_t bytes = static_cast<std::size_t>(stato.titolo.size() + stato.layer.size()) * 2 +
                      stato.contatori.rows.capacity() + stato.contatori.columns.capacity();
  for (const QString& header : stato.liste.intestazioni) {
    bytes += sizeof(QString) + static_cast<std::size_t>(header.size()) * 2;
  }
  return bytes;
}

}  // namespace

// One undoable command: its table change and the window around it before
// and after, of which `parti` tells what the command changed.
class CronologiaFinestra::Passo : public edit::UndoStep {
 public:
  Passo(CronologiaFinestra& cronologia, std::unique_ptr<edit::TableChange> modifica, Stato prima, Stato dopo,
        int parti)
      : cronologia_(cronologia), modifica_(std::move(modifica)), prima_(std::move(prima)), dopo_(std::move(dopo)),
        parti_(parti) {}

  // Undo puts back the before state and redo the after one, each with the same parti, so both
  // directions touch the same pieces of the window.
  void undo() override { cronologia_.applica(*modifica_, false, prima_, parti_); }
  void redo() override { cronologia_.applica(*modifica_, true, dopo_, parti_); }
  std::size_t bytes() const override {
    return sizeof(*this) + modifica_->bytes() + statoBytes(prima_) + statoBytes(dopo_);
  }

 private:
  CronologiaFinestra& cronologia_;
  std::unique_ptr<edit::TableChange> modifica_;
  Stato prima_;
  Stato dopo_;
  int parti_;
};

CronologiaFinestra::CronologiaFinestra(TMenuGEN& finestra, table::Table& tabella, TableModel& modello,
                                       Griglia& griglia, BarraComandi& barra, PannelloOpzioni& pannello,
                                       std::size_t memoria)
    : finestra_(finestra),
      tabella_(tabella),
      modello_(modello),
      griglia_(griglia),
      barra_(barra),
      pannello_(pannello),
      storia_(memoria) {}

CronologiaFinestra::~CronologiaFinestra() = default;

CronologiaFinestra::Stato CronologiaFinestra::stato(int parti) const {
  Stato s;
  // The current cell is taken whatever parti says, so every step puts the cursor back.
  s.cella = griglia_.cellaCorrente();
  if (parti & kContatori) s.contatori = barra_.contatori();
  if (parti & kTitolo) {
    s.titolo = finestra_.titolo_;
    s.layer = pannello_.nomeLayer();
  }
  if (parti & kListe) s.liste = pannello_.liste();
  if (parti & kStato) s.note = finestra_.note_;
  if (parti & kFormato) s.punto = pannello_.numeroConPunto();
  return s;
}

void CronologiaFinestra::ripristina(const Stato& s, int parti) {
  if (parti & kContatori) barra_.scriviContatori(s.contatori);
  if (parti & kTitolo) {
    finestra_.titolo_ = s.titolo;
    pannello_.setNomeLayer(s.layer);
  }
  if (parti & kListe) pannello_.ripristinaListe(s.liste);
  if (parti & kFormato) pannello_.scegliFormato(s.punto);
  if (parti & kStato) {
    finestra_.note_ = s.note;
    finestra_.consigliaSistema();  // the table back is advised again
  }
}

void CronologiaFinestra::registra(std::unique_ptr<edit::TableChange> change, Stato prima, int parti) {
  // The after state is read here, so registra must be called once the table and window already
  // show the command's result.
  Stato dopo = stato(parti);
  storia_.push(std::make_unique<Passo>(*this, std::move(change), std::move(prima), std::move(dopo), parti));
  finestra_.aggiornaTitolo();
}

void CronologiaFinestra::applica(edit::TableChange& change, bool avanti, const Stato& s, int parti) {
  // The cell is handed to the grid before the reset, because the grid applies it when the model's
  // reset ends.
  griglia_.dopoIlReset(s.cella, (parti & kTabellaNuova) != 0);
  {
    // The Reset closes before ripristina runs, so the window's state is put back after the grid
    // has been rebuilt.
    TableModel::Reset reset(modello_);
    if (avanti) {
      change.redo(tabella_);
    } else {
      change.undo(tabella_);
    }
  }
  ripristina(s, parti);
}

void CronologiaFinestra::modificaCelle(edit::BlockEdit modifica) {
  // Growing rows touches only the counters, while growing columns also touches the role lists; for
  // example, growsColumns alone gives kContatori | kListe = 3.
  const int parti = (modifica.growsRows || modifica.growsColumns ? kContatori : 0) |
                    (modifica.growsColumns ? kListe : 0);
  Stato prima = stato(parti);
  const edit::Selection& dopo = modifica.after;
  // The grid is given the edit's planned selection before the reset, so the cursor lands where the
  // edit meant it to.
  griglia_.dopoIlReset({dopo.row, dopo.column, dopo.block.top, dopo.block.left, dopo.block.bottom, dopo.block.right});
  {
    TableModel::Reset reset(modello_);
    modifica.patch->redo(tabella_);
  }
  if (parti & kContatori) {
    // The counters are written from the table's own sizes before registra, so the after state
    // records the new counts.
    barra_.scriviContatori({std::to_string(tabella_.rowCount()), std::to_string(tabella_.columnCount())});
  }
  if (parti & kListe) finestra_.RiempiListaColonne();
  registra(std::move(modifica.patch), std::move(prima), parti);
}

void CronologiaFinestra::scriviCella(int column, int row, const std::string& text) {
  auto patch = std::make_unique<edit::CellPatch>(tabella_);
  patch->write(tabella_, column, row, text);
  // A write that changes nothing is not recorded, so it leaves the history as it was.
  if (patch->empty()) return;
  Stato prima = stato(0);
  patch->redo(tabella_);
  registra(std::move(patch), std::move(prima), 0);
}

void CronologiaFinestra::spostaColonna(int from, int to) {
  Stato prima = stato(0);
  // Only a move that the model accepted is recorded; prima is taken first because the move changes
  // the table at once.
  if (modello_.dragColumn(from, to)) registra(std::make_unique<edit::ColumnMove>(from, to), std::move(prima), 0);
}
