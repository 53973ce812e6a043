#pragma once

#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "kml/options.h"
#include "kml/report.h"
#include "kml/roles.h"
#include "table/commands.h"
#include "table/table.h"
#include "ui/bar_progress.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class ImageButton;
class Prompts;
class RapportoCoordinate;
class SezioneCoordinate;
class TableModel;
class TInformazioni;

// The grid: a table view that can hand an open cell editor's text to the
// table before a command reads it.
class Griglia : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;
  void commitEdit();
};

// The main window: the table in its grid, the command bar, the options panel
// and the progress bar. Each command is a handler run through command(),
// which shows in the error box whatever failure leaves the handler.
class TMenuGEN : public QWidget {
  Q_OBJECT

 public:
  // Without prompts the window uses the real message boxes and file dialogs.
  explicit TMenuGEN(Prompts* prompts = nullptr, QWidget* parent = nullptr);
  ~TMenuGEN() override;

  void setInformazioni(TInformazioni* informazioni) { informazioni_ = informazioni; }

  const table::Table& tabella() const { return table_; }
  int rigaSelezionata() const { return rigaSelezionata_; }
  const BarProgress& progresso() const { return progress_; }
  bool commandRunning() const { return running_; }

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

  // What the commands share.
  void apriTabella(const std::string& path);
  void SalvaTabella();
  void RiempiListaColonne();

  // Puts a section of further options in the column on the right of the
  // grid, shown (and the window widened) from the first section on.
  void aggiungiSezione(QWidget* section);

  // Runs a command as the event loop would: one at a time, a failure shown
  // in the error box, a close request kept until the command has ended.
  void command(const std::function<void()>& handler);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildCommandBar();
  void buildOptionsPanel();
  void buildGrid();
  ImageButton* imageButton(const char* name, const char* iconName, int x, const char* captionName,
                           const char* caption, int captionWidth, void (TMenuGEN::*handler)());
  QRadioButton* radio(QWidget* parent, const char* name, const char* text, const char* colour, QRect geometry);
  QLabel* heading(const char* name, const char* text, int y);
  QComboBox* dropDown(const char* name, int y);

  table::Counters contatori() const;
  void scriviContatori(const table::Counters& counters);
  kml::Options opzioni() const;
  kml::RoleSelection ruoli() const;
  void setCaption(const char* control, const char* text);
  void restoreCurrentCell();
  void intestazioniRuoli();
  void mostraRapporto(const kml::Report& report);
  void selezionaCella(int row, int column);

  std::unique_ptr<Prompts> ownPrompts_;
  Prompts* prompts_;
  TInformazioni* informazioni_ = nullptr;

  table::Table table_;
  TableModel* model_ = nullptr;
  int rigaSelezionata_ = -1;
  int colonnaSelezionata_ = 0;
  bool resetting_ = false;
  bool running_ = false;
  bool closeRequested_ = false;

  static constexpr int kOptionsWidth = 240;

  QWidget* Comandi_LAY = nullptr;
  QWidget* Colonne_LAY = nullptr;
  QScrollArea* Opzioni_LAY = nullptr;
  Griglia* Tabella_TXT = nullptr;
  QProgressBar* barra = nullptr;
  BarProgress progress_;

  QLineEdit* Numero_righe_TXT = nullptr;
  QLineEdit* Numero_colonne_TXT = nullptr;
  QRadioButton* Punti_Singoli_CHK = nullptr;
  QRadioButton* Punti_Uniti_CHK = nullptr;
  QCheckBox* StaccaTracciati_CHK = nullptr;

  QRadioButton* NumeroConPunto_CHK = nullptr;
  QRadioButton* NumeroConVirgola_CHK = nullptr;
  QLineEdit* NomeLayer_TXT = nullptr;
  QComboBox* Latitudine_LST = nullptr;
  QComboBox* Longitudine_LST = nullptr;
  QRadioButton* QuoteAlivelloTerreno_CHK = nullptr;
  QRadioButton* QuoteDaColonna_CHK = nullptr;
  QComboBox* Quota_LST = nullptr;
  QRadioButton* DescrizioneNessuna_CHK = nullptr;
  QRadioButton* DescrizioneDaColonna_CHK = nullptr;
  QComboBox* Descrizione_LST = nullptr;
  QRadioButton* ColoreUnico_CHK = nullptr;
  QComboBox* ColoreUnico_LST = nullptr;
  QRadioButton* ColoreColonna_CHK = nullptr;
  QComboBox* ColoreColonna_LST = nullptr;

  QMenu* MenuTabella = nullptr;

  SezioneCoordinate* Coordinate_SEZ = nullptr;
  RapportoCoordinate* rapporto_ = nullptr;  // made at the first report
};

// The one main window of a run.
extern TMenuGEN* MenuGEN;
