/*
 * The main window: it builds the command bar, the options panel, the grid over the table, the map
 * pane beside it and the option sections on the right, and runs menu items, shortcuts, recent
 * files, drops and map requests through comando or comandoDaTastiera. A command that changes the
 * table first takes the window's state from cronologia_ and a record of the change, then alters
 * tabella_ inside a TableModel::Reset, then registers both, so that undo and redo restore the
 * table and the chosen parts of the window together. Opening a file and starting new data swap the
 * whole table and mark the history fresh; saving marks it saved, and modificata() drives the
 * title's asterisk and the question before edits are lost. ritraduci brings every text into the
 * installed language and refreshes the advice and the status.
 */
#include "ui/window/MenuGE.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "edit/table_change.h"
#include "kml/advice.h"
#include "table/row_source.h"
#include "table/commands.h"
#include "table/row_source.h"
#include "table/table_file.h"
#include "ui/common/icons.h"
#include "ui/common/message_text.h"
#include "ui/common/on_exit.h"
#include "ui/common/text_colours.h"
#include "ui/dialogs/Informazion.h"
#include "ui/dialogs/qt_prompts.h"
#include "ui/map/divisore_mappa.h"
#include "ui/map/mappa.h"
#include "ui/window/appunti.h"
#include "ui/window/barra_comandi.h"
#include "ui/window/captions.h"
#include "ui/window/cronologia_finestra.h"
#include "ui/window/elaborazione_kml.h"
#include "ui/window/esecutore_comandi.h"
#include "ui/window/file_recenti.h"
#include "ui/window/griglia.h"
#include "ui/window/guide.h"
#include "ui/common/lingue.h"
#include "ui/window/lingua.h"
#include "ui/window/pannello_opzioni.h"
#include "ui/window/sezione_coordinate.h"
#include "ui/window/sezione_kml.h"
#include "ui/window/table_model.h"

TMenuGEN* MenuGEN = nullptr;

namespace {

// Dark background for the window; the constructor sets white text against it.
const QColor kSfondo(0x1A, 0x1A, 0x1A);

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The grid's pop-up menu.
constexpr std::pair<const char*, const char*> kVociMenuTabella[] = {
    {"AggiungiRiga_MEN", QT_TRANSLATE_NOOP("TMenuGEN", "Aggiungi Riga")},
    {"EliminaRiga_MEN", QT_TRANSLATE_NOOP("TMenuGEN", "Elimina Riga")},
    {"AggiungiColonna_MEM", QT_TRANSLATE_NOOP("TMenuGEN", "Aggiungi Colonna")},
};

using Stato = CronologiaFinestra::Stato;
// Bit flags for the parts of the window's state; they are joined with | to tell stato() what to
// capture and registra() what a step restores.
constexpr int kContatori = CronologiaFinestra::kContatori;
constexpr int kListe = CronologiaFinestra::kListe;
constexpr int kTitolo = CronologiaFinestra::kTitolo;
constexpr int kTabellaNuova = CronologiaFinestra::kTabellaNuova;
constexpr int kStato = CronologiaFinestra::kStato;
constexpr int kFormato = CronologiaFinestra::kFormato;

// What the status tells after an open, as the command line tells it: the
// cells mended to UTF-8, a text table's lines skipped and quotes left open
// and, when it has no latitude or longitude column, its header line and the
// line below that names one.
OpenNotes openNotes(const std::string& path, const import::OpenedFile& file, const table::Table& table) {
  OpenNotes notes;
  notes.skippedLines = file.preambleLines();
  // Without a whole table only the skipped lines are reported.
  if (!file.whole) return notes;
  notes.mendedCells = file.whole->mendedCells;
  notes.mendedAsWindows1252 = file.whole->mendedAsWindows1252;
  // Only FileKind::Other, the kind opened as a text table, goes on to the notes about quotes and
  // coordinates.
  if (file.kind != import::FileKind::Other) return notes;
  notes.unclosedQuotes = file.whole->unclosedQuotes;
  const table::TableRows rows(table);
  // When both a latitude and a longitude column are found there is nothing to explain about the
  // header.
  if (kml::findRoleColumn(rows, kml::Role::Latitude) && kml::findRoleColumn(rows, kml::Role::Longitude)) {
    return notes;
  }
  notes.headerLine = notes.skippedLines + 1;
  notes.namingLine = table::lineNamingCoordinates(path, table::ReadChoice{}.decoding, notes.headerLine);
  return notes;
}

}  // namespace

TMenuGEN::TMenuGEN(Prompts* prompts, QSettings* settings, QWidget* parent)
    : QWidget(parent), impostazioni_(settings), barra(new QProgressBar(this)), progresso_(*barra) {
  setObjectName(QStringLiteral("MenuGEN"));
  setWindowIcon(pintaraIcon("pintara"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kSfondo);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  // With no prompts given, the window makes and owns a QtPrompts, so dialoghi_ is never null from
  // here on.
  if (prompts == nullptr) {
    dialoghiPropri_ = std::make_unique<QtPrompts>(*this, impostazioni_);
    prompts = dialoghiPropri_.get();
  }
  dialoghi_ = prompts;

  Comandi_LAY = new BarraComandi(*this);
  Colonne_LAY = new PannelloOpzioni(this);
  barra->setObjectName(QStringLiteral("barra"));
  barra->setFixedHeight(20);
  barra->setTextVisible(false);
  barra->setRange(0, 100);
  barra->setValue(0);
  // Beside the bar, only while it has something to say.
  Stato_LAB = new QLabel(this);
  Stato_LAB->setObjectName(QStringLiteral("Stato_LAB"));
  Stato_LAB->setFixedHeight(20);
  Stato_LAB->setContentsMargins(8, 0, 12, 0);
  text_colours::setTextColour(Stato_LAB, text_colours::kYellow);
  Stato_LAB->hide();

  // The order matters: the grid needs the model, the executor needs the grid, the model and the
  // prompts, the history needs them and the panels, and the clipboard needs the history.
  modello_ = new TableModel(tabella_, this);
  Tabella_TXT = new Griglia(*modello_, this);
  esecutore_ = std::make_unique<EsecutoreComandi>(*this, *Tabella_TXT, *modello_, *dialoghi_);
  cronologia_ = std::make_unique<CronologiaFinestra>(*this, tabella_, *modello_, *Tabella_TXT, *Comandi_LAY,
                                                     *Colonne_LAY, kMemoriaAnnulla);
  titoloIniziale_ = tr("Orvanti - Crea file per Google Earth");
  setTitolo(titoloIniziale_);
  // Every cell the grid writes goes through the history, so each edit becomes an undoable step
  // rather than a bare change to the table.
  modello_->setCellWriter(
      [this](int column, int row, const std::string& text) { cronologia_->scriviCella(column, row, text); });
  connect(Tabella_TXT, &Griglia::colonnaTrascinata, this,
          [this](int from, int to) { cronologia_->spostaColonna(from, to); });
  appunti_ = std::make_unique<Appunti>(tabella_, *Tabella_TXT, *cronologia_, *dialoghi_);
  costruisciMenuTabella();
  recenti_ = std::make_unique<FileRecenti>(*this, impostazioni_, [this](const std::string& path) {
    // The path is copied into the command; apriFile asks about unsaved edits before it opens.
    comando([this, path] { apriFile(path); });
  });
  connect(Comandi_LAY, &BarraComandi::recentiChiesti, this, [this](QPoint globale) {
    // The recent files menu is not offered while a command is still running.
    if (!comandoInCorso()) recenti_->mostra(globale);
  });
  costruisciMappa();
  elaborazione_ = std::make_unique<ElaborazioneKML>(
      *this, *dialoghi_, progresso_, [this](const std::function<void()>& handler) { comando(handler); },
      [this](int row, int column) { Tabella_TXT->mostraCella(row, column); },
      [this](const std::string& path) { fileTabella_.checkOutput(path, text::TableFiles::Output::Document); });

  // The further options, in sections of their own on the right; the column
  // stays hidden until a section is added, the grid keeps stretching.
  Opzioni_LAY = new QScrollArea(this);
  Opzioni_LAY->setObjectName(QStringLiteral("Opzioni_LAY"));
  Opzioni_LAY->setFixedWidth(kLarghezzaOpzioni);
  Opzioni_LAY->setFrameShape(QFrame::NoFrame);
  Opzioni_LAY->setWidgetResizable(true);
  Opzioni_LAY->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* sezioni = new QWidget;
  sezioni->setObjectName(QStringLiteral("Sezioni_LAY"));
  sezioni->setAutoFillBackground(false);
  auto* sezioniLayout = new QVBoxLayout(sezioni);
  // Tight enough that the sections need no scroll bar, which would narrow
  // the column, at the window's first size.
  sezioniLayout->setContentsMargins(8, 8, 8, 4);
  sezioniLayout->setSpacing(4);
  // The stretch stays last; aggiungiSezione inserts each section just above it, so the sections
  // sit at the top.
  sezioniLayout->addStretch(1);
  Opzioni_LAY->setWidget(sezioni);
  Opzioni_LAY->viewport()->setAutoFillBackground(false);
  Opzioni_LAY->hide();

  auto* centro = new QHBoxLayout;
  centro->setContentsMargins(0, 0, 0, 0);
  centro->setSpacing(0);
  centro->addWidget(Colonne_LAY);
  centro->addWidget(Divisore_LAY, 1);
  centro->addWidget(Opzioni_LAY);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Comandi_LAY);
  layout->addLayout(centro, 1);
  auto* fondo = new QHBoxLayout;
  fondo->setContentsMargins(0, 0, 0, 0);
  fondo->setSpacing(0);
  fondo->addWidget(Stato_LAB);
  fondo->addWidget(barra, 1);
  layout->addLayout(fondo);

  // From the grid to the command bar's counters, then down the options panel.
  const char* const ordine[] = {"Tabella_TXT",         "Numero_colonne_TXT",     "Numero_righe_TXT",
                                "Punti_Singoli_CHK",   "Punti_Uniti_CHK",        "StaccaTracciati_CHK",
                                "ColoreUnico_LST",     "ColoreColonna_LST",      "Descrizione_LST",
                                "Quota_LST",           "Longitudine_LST",        "Latitudine_LST",
                                "NomeLayer_TXT",       "NumeroConPunto_CHK",     "NumeroConVirgola_CHK",
                                "QuoteAlivelloTerreno_CHK", "QuoteDaColonna_CHK", "DescrizioneNessuna_CHK",
                                "DescrizioneDaColonna_CHK", "ColoreUnico_CHK",    "ColoreColonna_CHK"};
  // Links each name to the next, starting from the second, so 21 names make 20 tab steps.
  for (std::size_t i = 1; i < std::size(ordine); ++i) {
    setTabOrder(findChild<QWidget*>(QLatin1String(ordine[i - 1])), findChild<QWidget*>(QLatin1String(ordine[i])));
  }

  costruisciScorciatoie();
  // The sections are added only after costruisciMappa, because aggiungiSezione makes the map
  // follow each one.
  Coordinate_SEZ = new SezioneCoordinate(*dialoghi_, [this](const std::function<void()>& handler) { comando(handler); });
  // A changed system renames the coordinate headings and asks again which system suits the data.
  connect(Coordinate_SEZ, &SezioneCoordinate::sistemaCambiato, this, [this] {
    intestazioniRuoli();
    consigliaSistema();
  });
  aggiungiSezione(Coordinate_SEZ);
  OpzioniKML_LAY = new SezioneKML(*modello_, Comandi_LAY->puntiUniti(), Comandi_LAY->tipoPunti());
  aggiungiSezione(OpzioniKML_LAY);
  // The first start is Italian; then the language chosen last.
  const Lingua* lingua = &kLingue[0];
  // A language code not found in the settings is resolved by linguaDelCodice.
  if (impostazioni_ != nullptr) lingua = &linguaDelCodice(impostazioni_->value(QStringLiteral("lingua")).toString());
  installaLingua(*lingua);
  ritraduci();

  bool collocata = false;
  if (impostazioni_ != nullptr) {
    Colonne_LAY->ricordaFormato(*impostazioni_);
    QByteArray geometria = impostazioni_->value(QStringLiteral("finestra/geometria")).toByteArray();
    // A missing or unreadable geometry falls back to the default size, centred on the screen.
    collocata = !geometria.isEmpty() && restoreGeometry(geometria);
  }
  if (!collocata) {
    // 846 by 583, plus the width of the options column when it is shown, as it is once the
    // sections have been added above.
    resize(846 + (Opzioni_LAY->isHidden() ? 0 : kLarghezzaOpzioni), 583);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.center() - rect().center());
    }
  }
}

// The grid, the map and the model read the table, a member that dies
// before the widget's children do: take them down first.
TMenuGEN::~TMenuGEN() {
  delete Mappa_LAY;
  delete Tabella_TXT;
  delete modello_;
}

void TMenuGEN::aggiungiSezione(QWidget* section) {
  // The cast relies on the layout being the QVBoxLayout made in the constructor.
  auto* layout = static_cast<QVBoxLayout*>(Opzioni_LAY->widget()->layout());
  layout->insertWidget(layout->count() - 1, section);  // above the stretch
  Mappa_LAY->seguiOpzioni(section);
  if (Opzioni_LAY->isHidden()) {
    Opzioni_LAY->show();
    // Only the first section widens the window, by the column's width, so the grid keeps its
    // width.
    resize(width() + kLarghezzaOpzioni, height());
  }
}

void TMenuGEN::costruisciMenuTabella() {
  MenuTabella = new QMenu(this);
  MenuTabella->setObjectName(QStringLiteral("MenuTabella"));
  auto voce = [this](const char* name, const char* text, void (TMenuGEN::*handler)()) {
    QAction* action = MenuTabella->addAction(tr(text));
    action->setObjectName(QLatin1String(name));
    // Each menu item runs its handler through comando, like the other commands of the window.
    connect(action, &QAction::triggered, this, [this, handler] { comando([this, handler] { (this->*handler)(); }); });
  };
  voce(kVociMenuTabella[0].first, kVociMenuTabella[0].second, &TMenuGEN::AggiungiRiga_MENClick);
  voce(kVociMenuTabella[1].first, kVociMenuTabella[1].second, &TMenuGEN::EliminaRiga_MENClick);
  voce(kVociMenuTabella[2].first, kVociMenuTabella[2].second, &TMenuGEN::AggiungiColonna_MEMClick);
  Tabella_TXT->setMenu(MenuTabella);
}

// The map beside the grid follows the table, the options and the current
// row; a point picked on it makes its row current.
void TMenuGEN::costruisciMappa() {
  Divisore_LAY = new DivisoreMappa(this);
  Divisore_LAY->setObjectName(QStringLiteral("Divisore_LAY"));
  Mappa_LAY = new Mappa(tabella_, *dialoghi_);
  Mappa_LAY->ricordaIn(impostazioni_);
  Divisore_LAY->addWidget(Tabella_TXT);
  Divisore_LAY->addWidget(Mappa_LAY);
  // The map pane starts closed, with all the space given to the grid.
  Divisore_LAY->setSizes({1, 0});
  // The map asks for the options and the column roles when it needs them, so it always reads the
  // panels' present state.
  Mappa_LAY->setImpostazioni([this] { return std::pair{opzioni(), ruoli()}; });
  Mappa_LAY->setRigaCorrente([this] { return rigaSelezionata(); });
  Mappa_LAY->seguiTabella(modello_);
  Mappa_LAY->seguiOpzioni(Comandi_LAY);
  Mappa_LAY->seguiOpzioni(Colonne_LAY);
  // The map redraws when the grid's current cell changes, so its mark follows the row.
  connect(Tabella_TXT->selectionModel(), &QItemSelectionModel::currentChanged, Mappa_LAY->vista(),
          [this] { Mappa_LAY->vista()->update(); });
  connect(Tabella_TXT, &Griglia::tabellaNuovaMostrata, Mappa_LAY, &Mappa::tabellaNuova);
  // A point picked on the map makes its row current in the grid.
  connect(Mappa_LAY, &Mappa::rigaScelta, this, &TMenuGEN::scegliRiga);
  connect(Mappa_LAY, &Mappa::salvaImmagineChiesto, this,
          [this] { comando([this] { Mappa_LAY->SalvaImmagine_BTNClick(); }); });
}

void TMenuGEN::costruisciScorciatoie() {
  struct Scorciatoia {
    const char* name;
    QList<QKeySequence> keys;
    bool soloGriglia;  // else the whole window's
    void (TMenuGEN::*handler)();
  };
  const Scorciatoia scorciatoie[] = {
      {"Nuovi_Dati_ACT", {QKeySequence(Qt::CTRL | Qt::Key_N)}, false, &TMenuGEN::Nuovi_Dati_IMGClick},
      {"Apri_Dati_ACT", {QKeySequence(Qt::CTRL | Qt::Key_O)}, false, &TMenuGEN::Apri_Dati_IMGClick},
      {"Salva_Dati_ACT", {QKeySequence(Qt::CTRL | Qt::Key_S)}, false, &TMenuGEN::Salva_Dati_IMGClick},
      {"ElaboraDati_ACT", {QKeySequence(Qt::Key_F5)}, false, &TMenuGEN::ElaboraDati_IMGClick},
      {"VideoGuide_ACT", {QKeySequence(Qt::Key_F1)}, false, &TMenuGEN::VideoGuide_IMGClick},
      {"Annulla_ACT", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, false, &TMenuGEN::Annulla_ACTClick},
      {"Ripeti_ACT",
       {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
       false,
       &TMenuGEN::Ripeti_ACTClick},
      // On the grid only: in a text field the keys are the field's own.
      {"Copia_ACT", QKeySequence::keyBindings(QKeySequence::Copy), true, &TMenuGEN::Copia_ACTClick},
      {"Taglia_ACT", QKeySequence::keyBindings(QKeySequence::Cut), true, &TMenuGEN::Taglia_ACTClick},
      {"Incolla_ACT", QKeySequence::keyBindings(QKeySequence::Paste), true, &TMenuGEN::Incolla_ACTClick},
      {"CancellaCelle_ACT", {QKeySequence(Qt::Key_Delete)}, true, &TMenuGEN::CancellaCelle_ACTClick},
  };
  for (const Scorciatoia& s : scorciatoie) {
    // Grid-only actions belong to the grid and fire only while focus is in it; the others belong
    // to the window and fire anywhere in it.
    QWidget* owner = s.soloGriglia ? static_cast<QWidget*>(Tabella_TXT) : this;
    auto* action = new QAction(owner);
    action->setObjectName(QLatin1String(s.name));
    action->setShortcuts(s.keys);
    action->setShortcutContext(s.soloGriglia ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    owner->addAction(action);
    void (TMenuGEN::*handler)() = s.handler;
    connect(action, &QAction::triggered, this,
            [this, handler] { comandoDaTastiera([this, handler] { (this->*handler)(); }); });
  }
}

int TMenuGEN::rigaSelezionata() const { return Tabella_TXT->rigaSelezionata(); }

void TMenuGEN::scegliRiga(int row) { Tabella_TXT->scegliRiga(row); }

bool TMenuGEN::comandoInCorso() const { return esecutore_->inCorso(); }

bool TMenuGEN::modificata() const { return cronologia_->modificata(); }

const edit::UndoHistory& TMenuGEN::cronologia() const { return cronologia_->storia(); }

const QStringList& TMenuGEN::fileRecenti() const { return recenti_->elenco(); }

void TMenuGEN::comando(const std::function<void()>& handler) { esecutore_->esegui(handler); }

void TMenuGEN::comandoDaTastiera(const std::function<void()>& handler) { esecutore_->eseguiDaTastiera(handler); }

void TMenuGEN::closeEvent(QCloseEvent* event) {
  // While the executor puts off the close, the event is ignored and the window stays open.
  if (esecutore_->rimandaChiusura()) {
    event->ignore();
    return;
  }
  bool chiudi = false;
  // chiudi starts false, so the window closes only when salvaSeServe ran and returned true.
  comando([&] { chiudi = salvaSeServe(); });
  if (!chiudi) {
    event->ignore();
    return;
  }
  // The geometry is stored only on a close that goes through, and is read back by the constructor.
  if (impostazioni_ != nullptr) impostazioni_->setValue(QStringLiteral("finestra/geometria"), saveGeometry());
  event->accept();
}

void TMenuGEN::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only a drag carrying exactly one local file is accepted.
  if (urls.size() == 1 && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void TMenuGEN::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Checked again on drop, since the drop carries its own data.
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  std::string path = urls.constFirst().toLocalFile().toStdString();
  comando([this, path] { apriFile(path); });
}

kml::Options TMenuGEN::opzioni() const {
  kml::Options options;
  Comandi_LAY->opzioni(options);
  Colonne_LAY->opzioni(options);
  OpzioniKML_LAY->opzioni(options);
  options.referenceSystem = Coordinate_SEZ->definizione();
  options.invalidRows = Coordinate_SEZ->righeNonValide();
  // The texts the run adds to the document speak the interface's language.
  options.language = lingua_;
  return options;
}

kml::RoleSelection TMenuGEN::ruoli() const {
  kml::RoleSelection selection = Colonne_LAY->ruoli();
  OpzioniKML_LAY->ruoli(selection);
  return selection;
}

void TMenuGEN::RiempiListaColonne() {
  Colonne_LAY->riempiListe(tabella_);
  OpzioniKML_LAY->trovaColonne();
}

void TMenuGEN::Nuovi_Dati_IMGClick() {
  // Cancelling the save question leaves the table as it was.
  if (!salvaSeServe()) return;
  table::Counters contatori = Comandi_LAY->contatori();
  // Made aside, so that the table it replaces can be undone back whole; a
  // negative row counter keeps the row count, as it would in place.
  table::Table nuova;
  nuova.setRowCount(tabella_.rowCount());
  table::newTable(nuova, contatori);
  // Captured before the swap, so undo can bring back the lists, the status and the format as they
  // were.
  Stato prima = cronologia_->stato(kListe | kStato | kFormato);
  {
    // The grid is told where to go before the reset, so it applies that once the reset ends.
    Tabella_TXT->dopoIlReset({}, true);
    TableModel::Reset reset(*modello_);
    // After the swap nuova holds the old table, which is moved into the TableSwap so undo can swap
    // it back whole.
    std::swap(tabella_, nuova);
  }
  RiempiListaColonne();
  Colonne_LAY->formatoDaiDati(tabella_);
  note_ = {};
  consigliaSistema();
  cronologia_->registra(std::make_unique<edit::TableSwap>(std::move(nuova)), std::move(prima),
                        kListe | kStato | kTabellaNuova | kFormato);
  // A new table holds nothing to lose yet.
  segnaNuova();
  // A new table comes from no file, so no file names are remembered for it.
  fileTabella_.clear();
}

void TMenuGEN::AggiungiRiga_MENClick() {
  table::Counters contatori = Comandi_LAY->contatori();
  Stato prima = cronologia_->stato(kContatori);
  auto patch = std::make_unique<edit::CellPatch>(tabella_);
  int righe = tabella_.rowCount();
  // The row stays added when the counter then fails to convert.
  OnExit registra([&] {
    if (tabella_.rowCount() == righe) return;
    patch->grow(tabella_.rowCount(), {});
    cronologia_->registra(std::move(patch), std::move(prima), kContatori);
  });
  OnExit riscrivi([&] { Comandi_LAY->scriviContatori(contatori); });
  // Locals are destroyed in reverse order, so the model reset ends first, then the counters are
  // rewritten, then the step is registered.
  TableModel::Reset reset(*modello_);
  table::addRow(tabella_, contatori);
}

void TMenuGEN::EliminaRiga_MENClick() {
  int riga = rigaSelezionata();
  // A negative row means no row is selected; the user is told and nothing changes.
  if (riga < 0) {
    dialoghi_->info(tr("Seleziona la riga da eliminare").toStdString());
    return;
  }
  table::Counters contatori = Comandi_LAY->contatori();
  Stato prima = cronologia_->stato(kContatori);
  int righe = tabella_.rowCount();
  // Built before the delete, while the row's texts are still in the table.
  auto change = std::make_unique<edit::RowRemoval>(tabella_, riga);
  OnExit registra([&] {
    if (tabella_.rowCount() != righe) cronologia_->registra(std::move(change), std::move(prima), kContatori);
  });
  OnExit riscrivi([&] { Comandi_LAY->scriviContatori(contatori); });
  // The row that takes the deleted one's place, or the new last row.
  Tabella_TXT->dopoIlReset(righe > 1 ? Griglia::Cella{std::min(riga, righe - 2), prima.cella.column, -1, -1, -1, -1}
                                     : Griglia::Cella{});
  TableModel::Reset reset(*modello_);
  table::deleteRow(tabella_, contatori, riga);
}

void TMenuGEN::AggiungiColonna_MEMClick() {
  table::Counters contatori = Comandi_LAY->contatori();
  Stato prima = cronologia_->stato(kContatori | kListe);
  auto patch = std::make_unique<edit::CellPatch>(tabella_);
  // The new column's header is letterName of the present column count, the index the column will
  // take.
  patch->grow(tabella_.rowCount(), {table::letterName(tabella_.columnCount())});
  {
    OnExit riscrivi([&] { Comandi_LAY->scriviContatori(contatori); });
    TableModel::Reset reset(*modello_);
    table::addColumn(tabella_, contatori);
  }
  RiempiListaColonne();
  // Registered after the lists are refilled; the state captured before is what undo brings back.
  cronologia_->registra(std::move(patch), std::move(prima), kContatori | kListe);
}

void TMenuGEN::Apri_Dati_IMGClick() {
  if (!salvaSeServe()) return;
  std::optional<std::string> path = dialoghi_->openFileName();
  // Without a name nothing is opened, and the table and its history stay as they were.
  if (!path) {
    dialoghi_->info(tr("Devi selezionare un file").toStdString());
    return;
  }
  apriTabella(*path);
}

void TMenuGEN::apriFile(const std::string& path) {
  if (!salvaSeServe()) return;
  apriTabella(path);
}

std::optional<import::OpenedFile> TMenuGEN::leggiTabella(const std::string& path) {
  import::OpenRequest request;
  // Each import preview is put to the prompts in the interface's language, and the reading reports
  // its progress on the bar.
  request.preview = [this](import::ImportPreview& preview) { return dialoghi_->importPreview(preview, lingua_); };
  return import::openTable(path, request, &progresso_);
}

void TMenuGEN::apriTabella(const std::string& path) {
  std::optional<import::OpenedFile> letta = leggiTabella(path);
  // When no file comes back the window is left untouched.
  if (!letta) return;
  table::OpenedTable& aperta = *letta->whole;
  const int parti = kContatori | kListe | kTitolo | kTabellaNuova | kStato | kFormato;
  Stato prima = cronologia_->stato(parti);
  {
    Tabella_TXT->dopoIlReset({}, true);
    TableModel::Reset reset(*modello_);
    // After the swap aperta.table holds the old table, which is moved into the TableSwap below so
    // undo can bring it back.
    std::swap(tabella_, aperta.table);
  }
  Comandi_LAY->scriviContatori({std::to_string(aperta.rows), std::to_string(aperta.columns)});
  RiempiListaColonne();
  setTitolo(QStringLiteral("Orvanti Pintara - ") + fromStd(aperta.layerName));
  Colonne_LAY->setNomeLayer(fromStd(aperta.layerName));
  // Computed on the new table, now in tabella_.
  note_ = openNotes(path, *letta, tabella_);
  // The number format follows the file's coordinate cells, not the last file.
  Colonne_LAY->formatoDaiDati(tabella_);
  consigliaSistema();
  cronologia_->registra(std::make_unique<edit::TableSwap>(std::move(aperta.table)), std::move(prima), parti);
  // A table just read holds nothing unsaved, so the asterisk goes and states that were clean stay
  // clean.
  segnaNuova();
  recenti_->ricorda(path);
  fileTabella_.clear();
  // Files opened as text tables are remembered as such; any other kind as another format.
  fileTabella_.add(path, letta->kind == import::FileKind::Other ? text::TableFiles::Kind::TextTable
                                                                : text::TableFiles::Kind::OtherFormat);
}

void TMenuGEN::Salva_Dati_IMGClick() { SalvaTabella(); }

void TMenuGEN::SalvaTabella() {
  std::optional<std::string> path = dialoghi_->saveTableFileName();
  if (!path) {
    // Without a name nothing is written and the edits stay unsaved, so salvaSeServe then keeps the
    // table.
    dialoghi_->info(tr("Devi indicare il nome di un file").toStdString());
    return;
  }
  // Checked before writing; the table is marked saved only after writeTableFile returns.
  fileTabella_.checkOutput(*path, text::TableFiles::Output::Table);
  table::writeTableFile(*path, tabella_, &progresso_);
  segnaSalvata();
  fileTabella_.add(*path, text::TableFiles::Kind::TextTable);
}

void TMenuGEN::ElaboraDati_IMGClick() {
  OpzioniKML_LAY->verifica();
  // verifica() runs on the KML section before its options are read for the run.
  elaborazione_->elabora(tabella_, opzioni(), ruoli(), lingua_);
}

void TMenuGEN::VideoGuide_IMGClick() {
  const QString guida = guidePath();
  // When the guide cannot be opened, its path is shown with native separators.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guida))) {
    dialoghi_->info((captionText("TMenuGEN", kGuidaDove) + QLatin1Char('\n') + QDir::toNativeSeparators(guida)).toStdString());
  }
}

void TMenuGEN::Informazioni_IMGClick() {
  // Runs the box modally; with no box set nothing happens.
  if (informazioni_ != nullptr) informazioni_->exec();
}

void TMenuGEN::Lingua_IMGClick() {
  const Lingua& lingua = linguaSeguente(linguaInstallata());
  installaLingua(lingua);
  // Stored in the settings under "lingua", which the constructor reads at the next start.
  if (impostazioni_ != nullptr) impostazioni_->setValue(QStringLiteral("lingua"), QLatin1String(lingua.codice));
}

void TMenuGEN::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The base class handles the event first; a language change then rewrites every text.
  if (event->type() == QEvent::LanguageChange) ritraduci();
}

// Every text of the window in the installed language; the parts that show
// the core's texts (reasons, hints, systems' names) get its language.
void TMenuGEN::ritraduci() {
  // lingua_ takes the core's language of the installed one, and the map, the divider and the
  // coordinate section speak it.
  lingua_ = linguaInstallata().nucleo();
  Mappa_LAY->setLingua(lingua_);
  Divisore_LAY->setLingua(lingua_);
  Coordinate_SEZ->setLingua(lingua_);
  Colonne_LAY->ritraduci();
  scriviDidascalie(*this);
  for (QAction* action : MenuTabella->actions()) {
    for (const auto& [name, text] : kVociMenuTabella) {
      if (action->objectName() == QLatin1String(name)) action->setText(tr(text));
    }
  }
  const QString titolo = tr("Orvanti - Crea file per Google Earth");
  // The title changes only while it is still the starting one, so an opened file's title is kept.
  if (titolo_ == titoloIniziale_) setTitolo(titolo);
  titoloIniziale_ = titolo;
  Tabella_TXT->setInvito(captionText("TMenuGEN", kInvito));
  intestazioniRuoli();
  // mostraConsiglio rewrites the status as well.
  mostraConsiglio();  // and the status
}

// In a projected system the two coordinate headings name Nord and Est.
void TMenuGEN::intestazioniRuoli() { scriviIntestazioniRuoli(*this, Coordinate_SEZ->tipo()); }

void TMenuGEN::scriviStato() {
  QString stato = openNotesText(note_);
  if (!consiglio_.empty()) {
    // The open notes and the advice are joined by a dash when both are present.
    stato += (stato.isEmpty() ? QString() : QStringLiteral(" – ")) + fromStd(kml::adviceText(consiglio_, lingua_));
  }
  Stato_LAB->setText(stato);
  Stato_LAB->setToolTip(stato);
  // The label is hidden when it has nothing to say.
  Stato_LAB->setVisible(!stato.isEmpty());
}

void TMenuGEN::consigliaSistema() {
  // Cleared first, so a system that throws leaves no advice from before.
  consiglio_ = {};
  try {
    table::TableRows righe(tabella_);
    consiglio_ = kml::adviseSystem(righe, opzioni(), ruoli());
  } catch (const std::exception&) {
    // A system PROJ refuses says so when the run starts; no advice before.
  }
  mostraConsiglio();
}

// The advice in the installed language, beside the systems and in the status.
void TMenuGEN::mostraConsiglio() {
  Coordinate_SEZ->consiglia(consiglio_.empty() ? std::string() : kml::adviceText(consiglio_, lingua_),
                            consiglio_.candidates);
  scriviStato();
}

void TMenuGEN::Annulla_ACTClick() {
  // The title is refreshed only when a step was applied.
  if (cronologia_->annulla()) aggiornaTitolo();
}

void TMenuGEN::Ripeti_ACTClick() {
  if (cronologia_->ripeti()) aggiornaTitolo();
}

void TMenuGEN::Copia_ACTClick() { appunti_->copia(); }

void TMenuGEN::Taglia_ACTClick() {
  // Cut clears the cells only when the copy succeeded.
  if (appunti_->copia()) CancellaCelle_ACTClick();
}

void TMenuGEN::Incolla_ACTClick() {
  // A paste that fills empty coordinate columns shows their format; one
  // into columns that showed it already leaves the user's choice.
  const bool evidente = Colonne_LAY->formatoEvidente(tabella_);
  appunti_->incolla();
  if (!evidente && Colonne_LAY->formatoEvidente(tabella_)) Colonne_LAY->formatoDaiDati(tabella_);
}

void TMenuGEN::CancellaCelle_ACTClick() { appunti_->cancella(); }

bool TMenuGEN::salvaSeServe() {
  // Nothing unsaved means there is nothing to ask.
  if (!modificata()) return true;
  switch (dialoghi_->askSave(tr("Salvare le modifiche a %1?").arg(Colonne_LAY->nomeLayer()).toStdString())) {
    case SaveChoice::Save:
      SalvaTabella();
      return !modificata();  // a cancelled or failed save leaves the edits unsaved
    case SaveChoice::DontSave:
      // DontSave lets the caller go on and lose the edits.
      return true;
    case SaveChoice::Cancel:
      break;
  }
  // Cancel keeps the table, and the caller stops.
  return false;
}

void TMenuGEN::segnaSalvata() {
  cronologia_->segnaSalvata();
  aggiornaTitolo();
}

void TMenuGEN::segnaNuova() {
  cronologia_->segnaNuova();
  aggiornaTitolo();
}

void TMenuGEN::setTitolo(const QString& titolo) {
  // The asterisk is added by aggiornaTitolo, never stored in titolo_.
  titolo_ = titolo;
  aggiornaTitolo();
}

// The asterisk follows the title, as desktop programs mark unsaved edits.
void TMenuGEN::aggiornaTitolo() { setWindowTitle(modificata() ? titolo_ + QLatin1Char('*') : titolo_); }
