#pragma once

#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "edit/undo_history.h"
#include "import/open_table.h"
#include "kml/advice.h"
#include "kml/options.h"
#include "kml/roles.h"
#include "table/table.h"
#include "text/language.h"
#include "text/output_target.h"
#include "ui/common/message_text.h"
#include "ui/window/bar_progress.h"

class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSettings;
class Appunti;
class BarraComandi;
class CronologiaFinestra;
class DivisoreMappa;
class ElaborazioneKML;
class EsecutoreComandi;
class FileRecenti;
class Griglia;
class Mappa;
class PannelloOpzioni;
class Prompts;
class SezioneCoordinate;
class SezioneKML;
class TableModel;
class TInformazioni;

// The main window: the command bar across the top, the options panel on the
// left, the grid with the map beside it, further options on the right and
// the progress bar at the bottom. Each command is a handler run through
// comando(), which shows in the error box whatever failure leaves it; the
// handlers keep their controls' names and hand the work to the window's
// parts, each in a file of its own under src/ui/window.
class TMenuGEN : public QWidget {
  Q_OBJECT

 public:
  // Without prompts the window uses the real message boxes and file dialogs.
  // Without settings it remembers nothing between runs and starts as designed.
  explicit TMenuGEN(Prompts* prompts = nullptr, QSettings* settings = nullptr, QWidget* parent = nullptr);
  ~TMenuGEN() override;

  void setInformazioni(TInformazioni* informazioni) { informazioni_ = informazioni; }

  const table::Table& tabella() const { return tabella_; }
  // The grid's current row, -1 without one: the row "Elimina Riga" deletes.
  int rigaSelezionata() const;
  // Makes a row current in the grid, in the current column, as the map
  // asks when the user picks one of its points.
  void scegliRiga(int row);
  const BarProgress& progresso() const { return progresso_; }
  bool comandoInCorso() const;
  // Edits not yet saved: the caption shows an asterisk, and closing, "Nuovi
  // dati" and "Apri dati" ask first.
  bool modificata() const;
  const edit::UndoHistory& cronologia() const;
  const QStringList& fileRecenti() const;

  // The undo history's memory: steps past it are forgotten, oldest first.
  static constexpr std::size_t kMemoriaAnnulla = std::size_t{512} << 20;

  // The ten commands.
  void Nuovi_Dati_IMGClick();
  void Apri_Dati_IMGClick();
  void Salva_Dati_IMGClick();
  void ElaboraDati_IMGClick();
  void VideoGuide_IMGClick();
  void Informazioni_IMGClick();
  void Lingua_IMGClick();
  void AggiungiRiga_MENClick();
  void EliminaRiga_MENClick();
  void AggiungiColonna_MEMClick();

  // The editing commands of the keyboard.
  void Annulla_ACTClick();
  void Ripeti_ACTClick();
  void Copia_ACTClick();
  void Taglia_ACTClick();
  void Incolla_ACTClick();
  void CancellaCelle_ACTClick();

  // What the commands share.
  void apriTabella(const std::string& path);
  void SalvaTabella();
  void RiempiListaColonne();
  // Opens a file named without the open dialog (dropped, or from the recent
  // files), asking first about unsaved edits.
  void apriFile(const std::string& path);
  // Reads a file as the open command does: a plain TAB or ';' table, a GPS
  // file or a book of one sheet at once, anything else after the import
  // preview; nothing when the preview is cancelled.
  std::optional<import::OpenedFile> leggiTabella(const std::string& path);

  // Puts a section of further options in the column on the right of the
  // grid, shown (and the window widened) from the first section on.
  void aggiungiSezione(QWidget* section);

  // Runs a command as the event loop would: one at a time, a failure shown
  // in the error box, a close request kept until the command has ended.
  void comando(const std::function<void()>& handler);
  // The same for a shortcut: pressed while a command runs, it runs after it.
  void comandoDaTastiera(const std::function<void()>& handler);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The history reads and puts back the caption and the status.
  friend class CronologiaFinestra;

  void costruisciScorciatoie();
  void costruisciMenuTabella();
  void costruisciMappa();
  kml::Options opzioni() const;
  kml::RoleSelection ruoli() const;
  void ritraduci();
  void intestazioniRuoli();
  void scriviStato();
  // Whether the table's values contradict the chosen reference system,
  // said in the status and beside the system list with the systems that fit.
  void consigliaSistema();
  void mostraConsiglio();

  bool salvaSeServe();
  void segnaSalvata();
  void segnaNuova();
  void setTitolo(const QString& titolo);
  void aggiornaTitolo();

  std::unique_ptr<Prompts> dialoghiPropri_;
  Prompts* dialoghi_;
  QSettings* impostazioni_;
  TInformazioni* informazioni_ = nullptr;

  table::Table tabella_;
  TableModel* modello_ = nullptr;
  QString titolo_;
  QString titoloIniziale_;  // the title of a window without a file, in the installed language
  text::Language lingua_ = text::Language::Italian;
  text::TableFiles fileTabella_;  // the files the table was read from or saved to
  OpenNotes note_;                // by the last open, for the status
  kml::SystemAdvice consiglio_;   // the values against the system, for the status

  static constexpr int kLarghezzaOpzioni = 240;

  BarraComandi* Comandi_LAY = nullptr;
  PannelloOpzioni* Colonne_LAY = nullptr;
  QScrollArea* Opzioni_LAY = nullptr;
  Griglia* Tabella_TXT = nullptr;
  DivisoreMappa* Divisore_LAY = nullptr;  // the grid's region: the grid and the map
  Mappa* Mappa_LAY = nullptr;
  QProgressBar* barra = nullptr;
  QLabel* Stato_LAB = nullptr;
  QMenu* MenuTabella = nullptr;
  SezioneKML* OpzioniKML_LAY = nullptr;
  SezioneCoordinate* Coordinate_SEZ = nullptr;
  BarProgress progresso_;

  std::unique_ptr<EsecutoreComandi> esecutore_;
  std::unique_ptr<CronologiaFinestra> cronologia_;
  std::unique_ptr<Appunti> appunti_;
  std::unique_ptr<FileRecenti> recenti_;
  std::unique_ptr<ElaborazioneKML> elaborazione_;
};

// The one main window of a run.
extern TMenuGEN* MenuGEN;
