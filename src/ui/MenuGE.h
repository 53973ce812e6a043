#pragma once

#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kml/options.h"
#include "kml/report.h"
#include "kml/roles.h"
#include "table/commands.h"
#include "table/table.h"
#include "table/table_file.h"
#include "text/output_target.h"
#include "ui/bar_progress.h"
#include "ui/undo_history.h"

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
class QSettings;
class DivisoreMappa;
class ImageButton;
class Mappa;
class Prompts;
class SezioneKML;
class RapportoCoordinate;
class SezioneCoordinate;
class TableModel;
class TInformazioni;

// The grid: a table view that can hand an open cell editor's text to the
// table before a command reads it, and whose current cell is only ever the
// one the user or a command chose.
class Griglia : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;
  void commitEdit();

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

// The main window: the table in its grid, the command bar, the options panel
// and the progress bar. Each command is a handler run through command(),
// which shows in the error box whatever failure leaves the handler.
class TMenuGEN : public QWidget {
  Q_OBJECT

 public:
  // Without prompts the window uses the real message boxes and file dialogs.
  // Without settings it remembers nothing between runs and starts as designed.
  explicit TMenuGEN(Prompts* prompts = nullptr, QSettings* settings = nullptr, QWidget* parent = nullptr);
  ~TMenuGEN() override;

  void setInformazioni(TInformazioni* informazioni) { informazioni_ = informazioni; }

  const table::Table& tabella() const { return table_; }
  // The grid's current row, -1 without one: the row "Elimina Riga" deletes.
  int rigaSelezionata() const;
  // Makes a row current in the grid, in the current column, as the map
  // asks when the user picks one of its points.
  void scegliRiga(int row);
  const BarProgress& progresso() const { return progress_; }
  bool commandRunning() const { return running_; }
  // Edits not yet saved: the caption shows an asterisk, and closing, "Nuovi
  // dati" and "Apri dati" ask first.
  bool modificata() const { return !cronologia_.isClean(); }
  const UndoHistory& cronologia() const { return cronologia_; }
  const QStringList& fileRecenti() const { return recenti_; }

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
  std::optional<table::OpenedTable> leggiTabella(const std::string& path);

  // Puts a section of further options in the column on the right of the
  // grid, shown (and the window widened) from the first section on.
  void aggiungiSezione(QWidget* section);

  // Runs a command as the event loop would: one at a time, a failure shown
  // in the error box, a close request kept until the command has ended.
  void command(const std::function<void()>& handler);
  // The same for a shortcut: pressed while a command runs, it runs after it.
  void shortcutCommand(const std::function<void()>& handler);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // What a command changes of the window beside the table, so that undo
  // and redo can put it back; kTabellaNuova: the table was replaced, and
  // its view starts afresh.
  // kStato: the status under the grid; kFormato: the number format, which
  // an open may choose.
  enum Parte { kContatori = 1, kListe = 2, kTitolo = 4, kTabellaNuova = 8, kStato = 16, kFormato = 32 };
  // The current cell and the selected block around it.
  struct Cella {
    int row = -1;  // -1: no current cell
    int column = -1;
    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;
  };
  struct Stato {
    table::Counters counters;
    QString caption;
    QString layer;
    QStringList headers;  // the role lists' items
    std::array<int, 5> roles{};
    Cella cella;
    int skipped = 0;  // lines before the header, for the status
    bool point = false;
  };
  class Passo;

  void buildCommandBar();
  void buildOptionsPanel();
  void buildGrid();
  void buildMappa();
  void buildShortcuts();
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
  void applicaLingua(bool inglese);
  void scriviStato();
  void scegliFormato(bool punto);

  Cella cellaCorrente() const;
  void ricordaVista();
  void ripristinaVista();
  void apriMenuTabella(const QPoint& global);

  Stato stato(int parti) const;
  void ripristina(const Stato& stato, int parti);
  void registra(std::unique_ptr<TableChange> change, Stato before, int parti);
  void applica(TableChange& change, bool avanti, const Stato& stato, int parti);
  void scriviCella(int column, int row, const std::string& text);
  void spostaColonna(int from, int to);
  void modificaCelle(std::unique_ptr<CellPatch> patch, Cella dopo, int parti);
  bool copiaCelle();

  bool salvaSeServe();
  void segnaSalvato();
  void segnaNuova();
  void setTitolo(const QString& caption);
  void aggiornaTitolo();

  void ricordaAperto(const std::string& path);
  void mostraRecenti(const QPoint& global);
  void intestazioniRuoli();
  void mostraRapporto(const kml::Report& report);
  void selezionaCella(int row, int column);

  std::unique_ptr<Prompts> ownPrompts_;
  Prompts* prompts_;
  TInformazioni* informazioni_ = nullptr;

  table::Table table_;
  TableModel* model_ = nullptr;
  bool running_ = false;
  bool closeRequested_ = false;
  std::deque<std::function<void()>> pendingCommands_;

  UndoHistory cronologia_{kMemoriaAnnulla};
  QString caption_;
  bool inglese_ = false;
  QStringList recenti_;
  text::TableFiles fileTabella_;   // the files the table was read from or saved to
  int righeSaltate_ = 0;           // by the last open, for the status
  bool formatoDaComando_ = false;  // the number format set by a command, not the user

  // The grid's view across a model reset: where the current cell and the
  // scroll bars were, and what the command wants instead.
  struct Vista {
    Cella cella;
    bool inSight = false;  // the current cell could be seen
    int horizontal = 0;
    int vertical = 0;
    QList<int> widths;
  } vista_;
  std::optional<Cella> cellaDopo_;
  bool tabellaNuova_ = false;

  static constexpr int kOptionsWidth = 240;

  QWidget* Comandi_LAY = nullptr;
  QWidget* Colonne_LAY = nullptr;
  QScrollArea* Opzioni_LAY = nullptr;
  Griglia* Tabella_TXT = nullptr;
  DivisoreMappa* Divisore_LAY = nullptr;  // the grid's region: the grid and the map
  Mappa* Mappa_LAY = nullptr;
  QProgressBar* barra = nullptr;
  QLabel* Stato_LAB = nullptr;
  BarProgress progress_;
  QSettings* settings_;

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
  QMenu* MenuRecenti = nullptr;

  SezioneKML* OpzioniKML_LAY = nullptr;

  SezioneCoordinate* Coordinate_SEZ = nullptr;
  RapportoCoordinate* rapporto_ = nullptr;  // made at the first report
};

// The one main window of a run.
extern TMenuGEN* MenuGEN;
