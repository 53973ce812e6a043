/*
 * Builds and drives the main window: a command bar, a panel of number, layer, role and colour
 * options, the editable grid over table_ with a map beside it, and option sections on the right.
 * Buttons, menu items and shortcuts run their handlers through command, which commits an open
 * edit, locks the model, shows a failure as an error box, then runs queued shortcuts and a close
 * asked for meanwhile. A table change happens inside a TableModel::Reset, around which
 * ricordaVista and ripristinaVista keep the view, and registra then records it as a Passo with
 * Stato snapshots of the window before and after. fileTabella_ holds the files each save and
 * document write is checked against.
 */
#include "ui/MenuGE.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "import/import_file.h"
#include "kml/colours.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table_file.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "ui/Informazion.h"
#include "ui/clipboard_text.h"
#include "ui/guide.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/import_preview.h"
#include "ui/language.h"
#include "ui/mappa.h"
#include "ui/message_text.h"
#include "ui/qt_prompts.h"
#include "ui/sezione_kml.h"
#include "ui/rapporto_coordinate.h"
#include "ui/sezione_coordinate.h"
#include "ui/table_model.h"
#include "ui/text_colours.h"

TMenuGEN* MenuGEN = nullptr;

namespace {

const QColor kBackground(0x1A, 0x1A, 0x1A);
using namespace text_colours;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Runs its action when the scope ends, by return or by failure.
class OnExit {
 public:
  explicit OnExit(std::function<void()> action) : action_(std::move(action)) {}
  // The action runs in the destructor, also during unwinding, so an action that throws while
  // another exception is in flight ends the program.
  ~OnExit() { action_(); }
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;

 private:
  std::function<void()> action_;
};

// nullopt when the list has no current item, as when it is empty, so a role with no column is told
// apart from column 0.
std::optional<std::string> selectedText(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentText().toStdString();
}

// In the order of the five drop-downs that RiempiListaColonne, stato and ripristina walk: the i-th
// role belongs to the i-th list.
constexpr kml::Role kRuoli[] = {kml::Role::Latitude, kml::Role::Longitude, kml::Role::Altitude,
                                kml::Role::Description, kml::Role::Colour};

// Also the length of the recent-files menu, whose numbered accelerators go 1 to 9 and then 0 for
// the tenth.
constexpr int kFileRecenti = 10;
// Shortcuts pressed while a command runs wait for it; more than a handful
// would be keys held down, not the user's intent.
constexpr std::size_t kComandiInAttesa = 8;
// What a copy may put on the clipboard, as UTF-8; the clipboard holds it
// again as UTF-16.
constexpr std::size_t kMassimoCopia = std::size_t{256} << 20;

const std::string kNessunTesto = "Negli appunti non c'è testo da incollare";
const std::string kSelezionaCella = "Seleziona la cella in cui incollare";
const std::string kTroppoDaCopiare = "Selezione troppo grande da copiare: al massimo 256 MB di testo";
const std::string kTroppoGrande = "Modifica troppo grande per poterla annullare: al massimo 512 MB alla volta";

// An estimate of a snapshot's memory for the undo budget: QString text counts two bytes per UTF-16
// unit, the counters' strings by their capacity.
std::size_t statoBytes(const QStringList& headers, const QString& caption, const QString& layer,
                       const table::Counters& counters) {
  std::size_t bytes = static_cast<std::size_t>(caption.size() + layer.size()) * 2 + counters.rows.capacity() +
                      counters.columns.capacity();
  for (const QString& header : headers) bytes += sizeof(QString) + static_cast<std::size_t>(header.size()) * 2;
  return bytes;
}

}  // namespace

// One undoable command: its table change and the window around it before
// and after, of which `parti` tells what the command changed.
class TMenuGEN::Passo : public UndoStep {
 public:
  Passo(TMenuGEN& window, std::unique_ptr<TableChange> change, Stato before, Stato after, int parti)
      : window_(window), change_(std::move(change)), before_(std::move(before)), after_(std::move(after)),
        parti_(parti) {}

  // Both directions hand the same change to applica with its direction; the snapshot then restores
  // only the parts of the window named by parti_.
  void undo() override { window_.applica(*change_, false, before_, parti_); }
  void redo() override { window_.applica(*change_, true, after_, parti_); }
  // Counts the change and both snapshots, as the history weighs each step against its budget.
  std::size_t bytes() const override {
    return sizeof(*this) + change_->bytes() +
           statoBytes(before_.headers, before_.caption, before_.layer, before_.counters) +
           statoBytes(after_.headers, after_.caption, after_.layer, after_.counters);
  }

 private:
  TMenuGEN& window_;
  std::unique_ptr<TableChange> change_;
  Stato before_;
  Stato after_;
  int parti_;
};

// Does nothing unless an editor is open; commitData puts the editor's text into the model before
// the editor closes, so a command that follows reads the cell as typed.
void Griglia::commitEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void Griglia::focusInEvent(QFocusEvent* event) {
  // A view without a current cell makes its first cell current when it gains
  // focus by any way but the mouse: a row nobody picked would then be the one
  // "Elimina Riga" deletes. Told that the mouse brought the focus, it does not.
  if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
    // A copy of the event that claims the mouse as its reason, so the base class takes focus
    // without making a cell current.
    QFocusEvent byMouse(event->type(), Qt::MouseFocusReason);
    QTableView::focusInEvent(&byMouse);
    return;
  }
  QTableView::focusInEvent(event);
}

// The order of building matters: progress_ is made from barra in the initializer list, prompts_ is
// set before buildMappa hands it to the map, buildMappa needs the grid and model from buildGrid,
// and the layout needs Divisore_LAY from buildMappa.
TMenuGEN::TMenuGEN(Prompts* prompts, QSettings* settings, QWidget* parent)
    : QWidget(parent), barra(new QProgressBar(this)), progress_(*barra), settings_(settings) {
  setObjectName(QStringLiteral("MenuGEN"));
  setTitolo(QStringLiteral("Orvanti - Crea file per Google Earth"));
  setWindowIcon(pintaraIcon("pintara"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  // Without prompts from the caller, the window makes Qt dialogs of its own and keeps them in
  // ownPrompts_ for as long as it lives.
  if (prompts == nullptr) {
    ownPrompts_ = std::make_unique<QtPrompts>(*this, settings_);
    prompts = ownPrompts_.get();
  }
  prompts_ = prompts;

  Comandi_LAY = new QWidget(this);
  Comandi_LAY->setObjectName(QStringLiteral("Comandi_LAY"));
  Comandi_LAY->setFixedHeight(70);
  Colonne_LAY = new QWidget(this);
  Colonne_LAY->setObjectName(QStringLiteral("Colonne_LAY"));
  Colonne_LAY->setFixedWidth(200);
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
  setTextColour(Stato_LAB, kYellow);
  Stato_LAB->hide();

  buildCommandBar();
  buildOptionsPanel();
  buildGrid();
  buildMappa();

  // Options beyond the seed's, in sections of their own on the right; the
  // column stays hidden until a section is added, the grid keeps stretching.
  Opzioni_LAY = new QScrollArea(this);
  Opzioni_LAY->setObjectName(QStringLiteral("Opzioni_LAY"));
  Opzioni_LAY->setFixedWidth(kOptionsWidth);
  Opzioni_LAY->setFrameShape(QFrame::NoFrame);
  Opzioni_LAY->setWidgetResizable(true);
  Opzioni_LAY->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* sections = new QWidget;
  sections->setObjectName(QStringLiteral("Sezioni_LAY"));
  sections->setAutoFillBackground(false);
  auto* sectionsLayout = new QVBoxLayout(sections);
  sectionsLayout->setContentsMargins(8, 8, 8, 8);
  sectionsLayout->setSpacing(10);
  sectionsLayout->addStretch(1);
  Opzioni_LAY->setWidget(sections);
  Opzioni_LAY->viewport()->setAutoFillBackground(false);
  Opzioni_LAY->hide();

  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  middle->addWidget(Colonne_LAY);
  middle->addWidget(Divisore_LAY, 1);
  middle->addWidget(Opzioni_LAY);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Comandi_LAY);
  layout->addLayout(middle, 1);
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(0);
  bottom->addWidget(Stato_LAB);
  bottom->addWidget(barra, 1);
  layout->addLayout(bottom);

  setTabOrder(Tabella_TXT, Numero_colonne_TXT);
  QWidget* order[] = {Numero_colonne_TXT,   Numero_righe_TXT,     Punti_Singoli_CHK,        Punti_Uniti_CHK,
                      StaccaTracciati_CHK,  ColoreUnico_LST,      ColoreColonna_LST,        Descrizione_LST,
                      Quota_LST,            Longitudine_LST,      Latitudine_LST,           NomeLayer_TXT,
                      NumeroConPunto_CHK,   NumeroConVirgola_CHK, QuoteAlivelloTerreno_CHK, QuoteDaColonna_CHK,
                      DescrizioneNessuna_CHK, DescrizioneDaColonna_CHK, ColoreUnico_CHK,    ColoreColonna_CHK};
  // Each widget is chained to the one after it, starting from the grid, so Tab walks the counters,
  // the command bar and then the side panel.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Runs after buildGrid because the grid's shortcuts belong to Tabella_TXT, and before
  // applicaLingua, which reads the actions' keys for the tooltips.
  buildShortcuts();
  // The coordinate section runs its handlers through command, so they follow the same
  // one-at-a-time rule as the window's buttons.
  Coordinate_SEZ = new SezioneCoordinate(*prompts_, [this](const std::function<void()>& handler) { command(handler); });
  connect(Coordinate_SEZ, &SezioneCoordinate::sistemaCambiato, this, &TMenuGEN::intestazioniRuoli);
  aggiungiSezione(Coordinate_SEZ);
  OpzioniKML_LAY = new SezioneKML(*model_, *Punti_Uniti_CHK);
  aggiungiSezione(OpzioniKML_LAY);
  // Italian captions first; the saved language may switch to English below, once the settings are
  // read.
  applicaLingua(false);

  bool placed = false;
  if (settings_ != nullptr) {
    // At most kFileRecenti entries are kept, even when the settings hold more.
    recenti_ = settings_->value(QStringLiteral("fileRecenti")).toStringList().mid(0, kFileRecenti);
    if (settings_->value(QStringLiteral("formatoNumeri")).toString() == QLatin1String("punto")) {
      // Set before the toggled handler below is connected, so restoring the saved format does not
      // write it back.
      NumeroConPunto_CHK->setChecked(true);
    }
    if (settings_->value(QStringLiteral("lingua")).toString() == QLatin1String("en")) applicaLingua(true);
    QByteArray geometry = settings_->value(QStringLiteral("finestra/geometria")).toByteArray();
    // restoreGeometry fails on bad data, and the window then takes its default size and place.
    placed = !geometry.isEmpty() && restoreGeometry(geometry);
  }
  connect(NumeroConPunto_CHK, &QRadioButton::toggled, this, [this](bool point) {
    // Remembered as the user's choice, not as an open's.
    if (settings_ != nullptr && !formatoDaComando_) {
      // Stored only when formatoDaComando_ is false: scegliFormato sets it while an open or an
      // undo checks a button, so those choices are never saved.
      settings_->setValue(QStringLiteral("formatoNumeri"), point ? QStringLiteral("punto") : QStringLiteral("virgola"));
    }
  });
  if (!placed) {
    // 846 by 583 is the window without the options column; its width is added when a section has
    // shown the column.
    resize(846 + (Opzioni_LAY->isHidden() ? 0 : kOptionsWidth), 583);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.center() - rect().center());
    }
  }
}

void TMenuGEN::aggiungiSezione(QWidget* section) {
  auto* layout = static_cast<QVBoxLayout*>(Opzioni_LAY->widget()->layout());
  // Inserting before the last item keeps the stretch below every section, so the sections stay
  // packed at the top.
  layout->insertWidget(layout->count() - 1, section);  // above the stretch
  Mappa_LAY->seguiOpzioni(section);
  // The first section shows the column and widens the window by the column's width, so the grid
  // keeps the width it had.
  if (Opzioni_LAY->isHidden()) {
    Opzioni_LAY->show();
    resize(width() + kOptionsWidth, height());
  }
}

// The grid and its model read the table, a member that dies before the
// widget's children do: take them down first.
TMenuGEN::~TMenuGEN() {
  delete Mappa_LAY;
  delete Tabella_TXT;
  delete model_;
}

ImageButton* TMenuGEN::imageButton(const char* name, const char* iconName, int x, const char* captionName,
                                   const char* caption, int captionWidth, void (TMenuGEN::*handler)()) {
  auto* button = new ImageButton(pintaraIcon(iconName), Comandi_LAY);
  button->setObjectName(QLatin1String(name));
  button->move(x, 5);
  auto* label = new QLabel(QString::fromUtf8(caption), Comandi_LAY);
  label->setObjectName(QLatin1String(captionName));
  // Centred under a button whose middle is taken as x + 21: for "Nuovi dati" at x 21 with width 66
  // the label starts at 21 + 21 - 33 = 9.
  label->setGeometry(x + 21 - captionWidth / 2, 46, captionWidth, 20);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The label lets clicks pass through it, so a click on the caption still reaches whatever lies
  // beneath.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  setTextColour(label, kWhite);
  connect(button, &ImageButton::clicked, this, [this, handler] { command([this, handler] { (this->*handler)(); }); });
  return button;
}

QRadioButton* TMenuGEN::radio(QWidget* parent, const char* name, const char* text, const char* colour,
                              QRect geometry) {
  auto* button = new QRadioButton(QString::fromUtf8(text), parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  setTextColour(button, colour);
  return button;
}

void TMenuGEN::buildCommandBar() {
  imageButton("Nuovi_Dati_IMG", "nuovi_dati", 21, "Nuovi_Dati_LAB", "Nuovi dati", 66, &TMenuGEN::Nuovi_Dati_IMGClick);
  ImageButton* apri =
      imageButton("Apri_Dati_IMG", "apri_dati", 91, "Apri_Dati_LAB", "Apri dati", 66, &TMenuGEN::Apri_Dati_IMGClick);
  MenuRecenti = new QMenu(this);
  MenuRecenti->setObjectName(QStringLiteral("MenuRecenti"));
  // A right click on "Apri dati" shows the recent files instead of opening the file dialog.
  apri->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(apri, &QWidget::customContextMenuRequested, this,
          [this, apri](const QPoint& at) { mostraRecenti(apri->mapToGlobal(at)); });
  imageButton("Salva_Dati_IMG", "salva_dati", 160, "Salva_Dati_LAB", "Salva dati", 66, &TMenuGEN::Salva_Dati_IMGClick);

  auto counter = [this](const char* name, const char* labelName, const char* label, const char* colour, int x) {
    // Both counters start at "1"; contatori reads them as text and table functions convert them.
    auto* field = new QLineEdit(QStringLiteral("1"), Comandi_LAY);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(x, 32, 60, 22);
    field->setAlignment(Qt::AlignCenter);
    auto* caption = new QLabel(QString::fromUtf8(label), Comandi_LAY);
    caption->setObjectName(QLatin1String(labelName));
    caption->setGeometry(x, 13, 60, 17);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(caption, colour);
    return field;
  };
  Numero_righe_TXT = counter("Numero_righe_TXT", "Numero_righe_LAB", "N.righe", kYellow, 224);
  Numero_colonne_TXT = counter("Numero_colonne_TXT", "Numero_colonne_LAB", "N.colonne", kYellowGreen, 288);

  Punti_Singoli_CHK = radio(Comandi_LAY, "Punti_Singoli_CHK", "Punti Singoli", kOrange, {370, 4, 118, 19});
  Punti_Uniti_CHK = radio(Comandi_LAY, "Punti_Uniti_CHK", "Punti Uniti", kOrange, {370, 26, 118, 19});
  StaccaTracciati_CHK = new QCheckBox(QStringLiteral("Stacca Tracciati"), Comandi_LAY);
  StaccaTracciati_CHK->setObjectName(QStringLiteral("StaccaTracciati_CHK"));
  StaccaTracciati_CHK->setGeometry(370, 48, 118, 19);
  setTextColour(StaccaTracciati_CHK, kYellow);

  imageButton("ElaboraDati_IMG", "elabora_dati", 504, "ElaboraDati_LAB", "Elabora Dati", 80,
              &TMenuGEN::ElaboraDati_IMGClick);
  imageButton("VideoGuide_IMG", "video_guide", 602, "VideoGuide_LAB", "Video Guide", 80,
              &TMenuGEN::VideoGuide_IMGClick);
  imageButton("Informazioni_IMG", "informazioni", 685, "Informazioni_LAB", "Informazioni", 80,
              &TMenuGEN::Informazioni_IMGClick);
  imageButton("Lingua_IMG", "lingua", 775, "Lingua_LAB", "English version", 90, &TMenuGEN::Lingua_IMGClick);

  auto* group = new QButtonGroup(this);
  group->setObjectName(QStringLiteral("tipopunti"));
  group->addButton(Punti_Singoli_CHK);
  group->addButton(Punti_Uniti_CHK);
  // "Punti Singoli" is the default; opzioni reads only whether it is checked.
  Punti_Singoli_CHK->setChecked(true);
}

QLabel* TMenuGEN::heading(const char* name, const char* text, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), Colonne_LAY);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(8, y, 180, 17);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  setTextColour(label, kWhite);
  return label;
}

QComboBox* TMenuGEN::dropDown(const char* name, int y) {
  auto* list = new QComboBox(Colonne_LAY);
  list->setObjectName(QLatin1String(name));
  list->setGeometry(8, y, 180, 22);
  list->setEditable(false);
  return list;
}

void TMenuGEN::buildOptionsPanel() {
  auto group = [this](const char* name, QRadioButton* first, QRadioButton* second, QRadioButton* checked) {
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QLatin1String(name));
    buttons->addButton(first);
    buttons->addButton(second);
    // The button given as `checked` is the group's default.
    checked->setChecked(true);
  };
  QWidget* panel = Colonne_LAY;

  heading("FormatoNumeri_LAB", "Formato dei numeri", 13);
  NumeroConPunto_CHK = radio(panel, "NumeroConPunto_CHK", "Numero con punto", kYellowGreen, {8, 31, 180, 19});
  NumeroConVirgola_CHK = radio(panel, "NumeroConVirgola_CHK", "Numero con virgola", kYellowGreen, {8, 47, 180, 19});
  group("formatonumeri", NumeroConPunto_CHK, NumeroConVirgola_CHK, NumeroConVirgola_CHK);

  heading("NomeLayer_LAB", "Nome del layer", 77);
  NomeLayer_TXT = new QLineEdit(QStringLiteral("Punti"), panel);
  NomeLayer_TXT->setObjectName(QStringLiteral("NomeLayer_TXT"));
  NomeLayer_TXT->setGeometry(8, 96, 180, 22);

  heading("Latitudine_LAB", "Latitudine", 129);
  Latitudine_LST = dropDown("Latitudine_LST", 148);
  heading("Longitudine_LAB", "Longitudine", 177);
  Longitudine_LST = dropDown("Longitudine_LST", 196);

  QuoteAlivelloTerreno_CHK =
      radio(panel, "QuoteAlivelloTerreno_CHK", "Quote a livello del terreno", kCornflowerBlue, {8, 231, 180, 19});
  QuoteDaColonna_CHK = radio(panel, "QuoteDaColonna_CHK", "Quote da colonna", kCornflowerBlue, {8, 252, 180, 19});
  group("quote", QuoteAlivelloTerreno_CHK, QuoteDaColonna_CHK, QuoteAlivelloTerreno_CHK);
  Quota_LST = dropDown("Quota_LST", 276);

  DescrizioneNessuna_CHK = radio(panel, "DescrizioneNessuna_CHK", "Nessuna descrizione", kOrange, {8, 311, 180, 19});
  DescrizioneDaColonna_CHK =
      radio(panel, "DescrizioneDaColonna_CHK", "Descrizione da colonna", kOrange, {8, 332, 180, 19});
  group("descrizione", DescrizioneNessuna_CHK, DescrizioneDaColonna_CHK, DescrizioneNessuna_CHK);
  Descrizione_LST = dropDown("Descrizione_LST", 356);

  ColoreUnico_CHK = radio(panel, "ColoreUnico_CHK", "Colore unico", kYellow, {8, 391, 180, 19});
  ColoreUnico_LST = dropDown("ColoreUnico_LST", 412);
  for (const kml::Colour& colour : kml::kColours) {
    const QString word = QString::fromUtf8(colour.word.data(), static_cast<qsizetype>(colour.word.size()));
    // Each colour's word is shown and also kept, prefixed with "col_", as item data; opzioni reads
    // the shown text.
    ColoreUnico_LST->addItem(word, QStringLiteral("col_") + word);
  }
  ColoreUnico_LST->setCurrentIndex(0);
  ColoreColonna_CHK = radio(panel, "ColoreColonna_CHK", "Colore da colonna", kYellow, {8, 439, 180, 19});
  group("colore", ColoreUnico_CHK, ColoreColonna_CHK, ColoreUnico_CHK);
  ColoreColonna_LST = dropDown("ColoreColonna_LST", 460);
}

void TMenuGEN::buildGrid() {
  Tabella_TXT = new Griglia(this);
  Tabella_TXT->setObjectName(QStringLiteral("Tabella_TXT"));
  // The model reads table_ itself, which is why the destructor removes the grid and model before
  // the members go.
  model_ = new TableModel(table_, this);
  Tabella_TXT->setModel(model_);
  // One block of cells at a time, by mouse or Shift and the arrows: what the
  // clipboard commands act on.
  Tabella_TXT->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Tabella_TXT->setSelectionBehavior(QAbstractItemView::SelectItems);
  Tabella_TXT->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  Tabella_TXT->setTabKeyNavigation(true);
  Tabella_TXT->setShowGrid(true);
  Tabella_TXT->setWordWrap(false);
  Tabella_TXT->verticalHeader()->hide();
  // Rows of one height let the view place a million rows without measuring them.
  Tabella_TXT->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font's line height plus 8 pixels.
  Tabella_TXT->verticalHeader()->setDefaultSectionSize(Tabella_TXT->fontMetrics().height() + 8);
  QHeaderView* header = Tabella_TXT->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultSectionSize(80);
  header->setHighlightSections(false);

  // A cell typed into reaches scriviCella, which records the edit for undo.
  model_->setCellWriter(
      [this](int column, int row, const std::string& text) { scriviCella(column, row, text); });

  // A drag moves the table's column itself: undo Qt's visual-only move, then
  // move the column in the model so that every later command sees the order.
  connect(header, &QHeaderView::sectionMoved, this, [this, header](int, int from, int to) {
    // The moved column's width, read at its new visual place before Qt's move is taken back.
    int width = header->sectionSize(header->logicalIndex(to));
    {
      // Blocked so that moving the section back does not run this handler again.
      QSignalBlocker block(header);
      header->moveSection(to, from);
    }
    QList<int> widths;
    for (int c = 0; c < header->count(); ++c) widths.append(header->sectionSize(c));
    // Widths in the new order, the moved column's own width put back at `to`: widths 50, 60, 70
    // moved from 0 to 2 give 60, 70, 50.
    widths.move(from, to);
    widths[to] = width;
    spostaColonna(from, to);
    // Set again after spostaColonna, so each width follows its column.
    for (int c = 0; c < header->count() && c < widths.size(); ++c) header->resizeSection(c, widths[c]);
  });

  // The view is saved before each reset of the model and put back after it.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ricordaVista(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { ripristinaVista(); });

  MenuTabella = new QMenu(this);
  MenuTabella->setObjectName(QStringLiteral("MenuTabella"));
  auto item = [this](const char* name, const char* text, void (TMenuGEN::*handler)()) {
    QAction* action = MenuTabella->addAction(QString::fromUtf8(text));
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, handler] { command([this, handler] { (this->*handler)(); }); });
  };
  item("AggiungiRiga_MEN", "Aggiungi Riga", &TMenuGEN::AggiungiRiga_MENClick);
  item("EliminaRiga_MEN", "Elimina Riga", &TMenuGEN::EliminaRiga_MENClick);
  item("AggiungiColonna_MEM", "Aggiungi Colonna", &TMenuGEN::AggiungiColonna_MEMClick);
  // A right click on a cell makes its row current before the menu opens, so
  // that the menu acts on the row the user sees; one in the selected block
  // keeps the block. On the header row the menu opens as well.
  Tabella_TXT->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Tabella_TXT, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QModelIndex index = Tabella_TXT->indexAt(at);
    // During a command the selection is left alone, but the menu still opens; its items go through
    // command and wait their turn or are turned away.
    if (index.isValid() && !running_) {
      QItemSelectionModel* selection = Tabella_TXT->selectionModel();
      selection->setCurrentIndex(index, selection->isSelected(index) ? QItemSelectionModel::NoUpdate
                                                                     : QItemSelectionModel::ClearAndSelect);
    }
    MenuTabella->popup(Tabella_TXT->viewport()->mapToGlobal(at));
  });
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QWidget::customContextMenuRequested, this,
          [this, header](const QPoint& at) { MenuTabella->popup(header->mapToGlobal(at)); });
}

// The map beside the grid follows the table, the options and the current
// row; a point picked on it makes its row current.
void TMenuGEN::buildMappa() {
  Divisore_LAY = new DivisoreMappa(this);
  Divisore_LAY->setObjectName(QStringLiteral("Divisore_LAY"));
  Mappa_LAY = new Mappa(table_, *prompts_);
  Divisore_LAY->addWidget(Tabella_TXT);
  Divisore_LAY->addWidget(Mappa_LAY);
  // The map starts collapsed, the grid taking the whole width until the divider is dragged.
  Divisore_LAY->setSizes({1, 0});
  // Given as callbacks, so the map takes the window's options, roles and current row when it asks
  // for them.
  Mappa_LAY->setImpostazioni([this] { return std::pair{opzioni(), ruoli()}; });
  Mappa_LAY->setRigaCorrente([this] { return rigaSelezionata(); });
  Mappa_LAY->seguiTabella(model_);
  Mappa_LAY->seguiOpzioni(Comandi_LAY);
  Mappa_LAY->seguiOpzioni(Colonne_LAY);
  // A new current cell repaints the map's view, whose current row comes from rigaSelezionata.
  connect(Tabella_TXT->selectionModel(), &QItemSelectionModel::currentChanged, Mappa_LAY->vista(),
          [this] { Mappa_LAY->vista()->update(); });
  connect(Mappa_LAY, &Mappa::rigaScelta, this, &TMenuGEN::scegliRiga);
  connect(Mappa_LAY, &Mappa::salvaImmagineChiesto, this,
          [this] { command([this] { Mappa_LAY->SalvaImmagine_BTNClick(); }); });
}

void TMenuGEN::scegliRiga(int row) {
  // Ignored during a command, for a row outside the table and for a table without columns, where
  // no cell exists.
  if (running_ || row < 0 || row >= table_.rowCount() || table_.columnCount() == 0) return;
  Tabella_TXT->commitEdit();
  // The current column is kept, or the first one when there is none.
  QModelIndex index = model_->index(row, std::max(Tabella_TXT->currentIndex().column(), 0));
  Tabella_TXT->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  Tabella_TXT->scrollTo(index);
}

void TMenuGEN::buildShortcuts() {
  struct Shortcut {
    const char* name;
    QList<QKeySequence> keys;
    bool onGrid;  // else the whole window's
    void (TMenuGEN::*handler)();
  };
  const Shortcut shortcuts[] = {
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
  for (const Shortcut& s : shortcuts) {
    // Grid shortcuts belong to Tabella_TXT and act only while focus is within it; the others act
    // anywhere in the window.
    QWidget* owner = s.onGrid ? static_cast<QWidget*>(Tabella_TXT) : this;
    auto* action = new QAction(owner);
    action->setObjectName(QLatin1String(s.name));
    action->setShortcuts(s.keys);
    action->setShortcutContext(s.onGrid ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    owner->addAction(action);
    void (TMenuGEN::*handler)() = s.handler;
    connect(action, &QAction::triggered, this,
            [this, handler] { shortcutCommand([this, handler] { (this->*handler)(); }); });
  }
}

TMenuGEN::Cella TMenuGEN::cellaCorrente() const {
  QModelIndex current = Tabella_TXT->currentIndex();
  // The default Cella when nothing is current; callers take a negative row as no cell.
  if (!current.isValid()) return {};
  Cella cella{current.row(), current.column(), current.row(), current.column(), current.row(), current.column()};
  for (const QItemSelectionRange& range : Tabella_TXT->selectionModel()->selection()) {
    // The block is the selection range that holds the current cell; without one it is that cell
    // alone.
    if (range.contains(current)) {
      cella.top = range.top();
      cella.left = range.left();
      cella.bottom = range.bottom();
      cella.right = range.right();
    }
  }
  return cella;
}

int TMenuGEN::rigaSelezionata() const { return cellaCorrente().row; }

void TMenuGEN::ricordaVista() {
  vista_.cella = cellaCorrente();
  QModelIndex current = Tabella_TXT->currentIndex();
  // Whether the current cell showed at least in part: ripristinaVista lets the view scroll to it
  // only if it did.
  vista_.inSight = current.isValid() && Tabella_TXT->viewport()->rect().intersects(Tabella_TXT->visualRect(current));
  vista_.horizontal = Tabella_TXT->horizontalScrollBar()->value();
  vista_.vertical = Tabella_TXT->verticalScrollBar()->value();
  QHeaderView* header = Tabella_TXT->horizontalHeader();
  vista_.widths.clear();
  for (int c = 0; c < header->count(); ++c) vista_.widths.append(header->sectionSize(c));
}

// A reset forgets the grid's current cell, selection, scroll position and
// column widths. They are kept where the table allows, unless the command
// placed the current cell itself; the view follows the current cell only
// when it would leave the view, not when the user had scrolled away from it.
void TMenuGEN::ripristinaVista() {
  bool follow = cellaDopo_.has_value() || vista_.inSight;
  Cella cella = cellaDopo_.value_or(vista_.cella);
  // A new table starts at the top left with default widths, and the map is told of it.
  bool afresh = tabellaNuova_;
  cellaDopo_.reset();
  tabellaNuova_ = false;
  if (afresh) Mappa_LAY->tabellaNuova();
  // Laid out now so the headers and scroll bars know the new table before widths and scroll values
  // are set.
  Tabella_TXT->doItemsLayout();
  QHeaderView* header = Tabella_TXT->horizontalHeader();
  if (!afresh) {
    for (int c = 0; c < header->count() && c < vista_.widths.size(); ++c) header->resizeSection(c, vista_.widths[c]);
    Tabella_TXT->doItemsLayout();
  }
  Tabella_TXT->horizontalScrollBar()->setValue(afresh ? 0 : vista_.horizontal);
  Tabella_TXT->verticalScrollBar()->setValue(afresh ? 0 : vista_.vertical);

  QItemSelectionModel* selection = Tabella_TXT->selectionModel();
  int rows = table_.rowCount();
  int columns = table_.columnCount();
  // A cell that no longer exists, as after rows or columns went, leaves nothing selected.
  if (cella.row < 0 || cella.row >= rows || cella.column < 0 || cella.column >= columns) {
    selection->clear();
    return;
  }
  // The block is cut to the table: a block to row 9 in a table now of 5 rows ends at row 4. A
  // block with -1 bounds, as EliminaRiga gives, selects the current cell alone.
  int bottom = std::min(cella.bottom, rows - 1);
  int right = std::min(cella.right, columns - 1);
  QModelIndex current = model_->index(cella.row, cella.column);
  if (cella.top >= 0 && cella.left >= 0 && cella.top <= bottom && cella.left <= right) {
    selection->select(QItemSelection(model_->index(cella.top, cella.left), model_->index(bottom, right)),
                      QItemSelectionModel::ClearAndSelect);
  } else {
    selection->select(current, QItemSelectionModel::ClearAndSelect);
  }
  // With autoScroll off, setting the current index leaves the scroll position as restored.
  Tabella_TXT->setAutoScroll(follow);
  selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  Tabella_TXT->setAutoScroll(true);
}

void TMenuGEN::command(const std::function<void()>& handler) {
  // Commands never nest: input waits during a long command's progress steps,
  // and anything else that tries is turned away.
  if (running_) return;
  // An open edit is committed first, so the handler works on the table as the user sees it.
  Tabella_TXT->commitEdit();
  running_ = true;
  model_->setLocked(true);
  {
    // Runs on return and on failure alike, so the window never stays marked as running.
    OnExit done([this] {
      running_ = false;
      model_->setLocked(false);
    });
    try {
      handler();
    } catch (const std::exception& failure) {
      // Only std::exception is caught; its innermost message becomes the error box.
      prompts_->error(text::errorBoxText(innermostMessage(failure)));
    }
  }
  // Shortcuts queued while the handler ran now run one by one, each through command on its own.
  while (!pendingCommands_.empty()) {
    std::function<void()> next = std::move(pendingCommands_.front());
    pendingCommands_.pop_front();
    command(next);
  }
  // A close asked for while a command ran takes place now, through closeEvent and its save prompt.
  if (closeRequested_) {
    closeRequested_ = false;
    close();
  }
}

void TMenuGEN::shortcutCommand(const std::function<void()>& handler) {
  if (!running_) {
    command(handler);
  } else if (pendingCommands_.size() < kComandiInAttesa) {
    pendingCommands_.push_back(handler);
  }
}

void TMenuGEN::closeEvent(QCloseEvent* event) {
  if (running_) {
    closeRequested_ = true;
    event->ignore();
    return;
  }
  bool close = false;
  // The save prompt runs as a command, so nothing else starts while it is open; a failed save
  // leaves close false and the window open.
  command([&] { close = salvaSeServe(); });
  if (!close) {
    event->ignore();
    return;
  }
  // The geometry is stored only when the window really closes.
  if (settings_ != nullptr) settings_->setValue(QStringLiteral("finestra/geometria"), saveGeometry());
  event->accept();
}

void TMenuGEN::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only a single local file is accepted; anything else shows as a refused drop.
  if (urls.size() == 1 && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void TMenuGEN::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  std::string path = urls.constFirst().toLocalFile().toStdString();
  // Opened through command, with the same save prompt as "Apri dati".
  command([this, path] { apriFile(path); });
}

table::Counters TMenuGEN::contatori() const {
  return {Numero_righe_TXT->text().toStdString(), Numero_colonne_TXT->text().toStdString()};
}

void TMenuGEN::scriviContatori(const table::Counters& counters) {
  Numero_righe_TXT->setText(fromStd(counters.rows));
  Numero_colonne_TXT->setText(fromStd(counters.columns));
}

kml::Options TMenuGEN::opzioni() const {
  // Built afresh from the widgets at each call; the sections then add their own options and the
  // coordinate system.
  kml::Options options;
  options.mode = Punti_Singoli_CHK->isChecked() ? kml::Mode::SinglePoints : kml::Mode::JoinedPoints;
  options.cutting = StaccaTracciati_CHK->isChecked() ? kml::Cutting::On : kml::Cutting::Off;
  options.numberFormat = NumeroConPunto_CHK->isChecked() ? kml::NumberFormat::Point : kml::NumberFormat::Comma;
  options.altitudeSource =
      QuoteAlivelloTerreno_CHK->isChecked() ? kml::AltitudeSource::GroundLevel : kml::AltitudeSource::Column;
  options.descriptionSource =
      DescrizioneNessuna_CHK->isChecked() ? kml::DescriptionSource::None : kml::DescriptionSource::Column;
  options.colourSource = ColoreUnico_CHK->isChecked() ? kml::ColourSource::OneColour : kml::ColourSource::Column;
  options.oneColour = ColoreUnico_LST->currentText().toStdString();
  options.layerName = NomeLayer_TXT->text().toStdString();
  OpzioniKML_LAY->opzioni(options);
  options.referenceSystem = Coordinate_SEZ->definizione();
  options.invalidRows = Coordinate_SEZ->righeNonValide();
  return options;
}

kml::RoleSelection TMenuGEN::ruoli() const {
  // In kRuoli's order; the KML section then adds the roles of its own.
  kml::RoleSelection selection{selectedText(Latitudine_LST), selectedText(Longitudine_LST), selectedText(Quota_LST),
                               selectedText(Descrizione_LST), selectedText(ColoreColonna_LST)};
  OpzioniKML_LAY->ruoli(selection);
  return selection;
}

void TMenuGEN::RiempiListaColonne() {
  QComboBox* lists[] = {Latitudine_LST, Longitudine_LST, Quota_LST, Descrizione_LST, ColoreColonna_LST};
  for (QComboBox* list : lists) list->clear();
  QStringList headers;
  headers.reserve(table_.columnCount());
  // All five lists get the same headers, which lets stato keep them once.
  for (int c = 0; c < table_.columnCount(); ++c) headers.append(fromStd(table_.header(c)));
  for (QComboBox* list : lists) list->addItems(headers);
  if (headers.isEmpty()) return;
  // Each list finds its role's column by the header, as the command line
  // does; the radio buttons stay as the user set them.
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    // Each list takes the column findRoleColumn finds for its role, or the first column when none
    // matches.
    lists[i]->setCurrentIndex(kml::findRoleColumn(table::TableRows(table_), kRuoli[i]).value_or(0));
  }
}

void TMenuGEN::Nuovi_Dati_IMGClick() {
  if (!salvaSeServe()) return;
  table::Counters counters = contatori();
  // Made aside, so that the table it replaces can be undone back whole; a
  // negative row counter keeps the row count, as it would in place.
  table::Table fresh;
  fresh.setRowCount(table_.rowCount());
  table::newTable(fresh, counters);
  // Taken before the swap, so undo brings back the lists and the skipped-lines label.
  Stato before = stato(kListe | kStato);
  {
    // Set before the reset, so ripristinaVista starts the view afresh with no current cell.
    tabellaNuova_ = true;
    cellaDopo_ = Cella{};
    TableModel::Reset reset(*model_);
    std::swap(table_, fresh);
  }
  RiempiListaColonne();
  righeSaltate_ = 0;
  scriviStato();
  // After the swap, fresh holds the old table, which TableSwap keeps for undo.
  registra(std::make_unique<TableSwap>(std::move(fresh)), std::move(before), kListe | kStato | kTabellaNuova);
  // A new table holds nothing to lose yet.
  segnaNuova();
  fileTabella_.clear();
}

void TMenuGEN::AggiungiRiga_MENClick() {
  table::Counters counters = contatori();
  Stato before = stato(kContatori);
  auto patch = std::make_unique<CellPatch>(table_);
  int rows = table_.rowCount();
  // The row stays added when the counter then fails to convert.
  OnExit record([&] {
    // No row was added: nothing to record.
    if (table_.rowCount() == rows) return;
    patch->grow(table_.rowCount(), {});
    registra(std::move(patch), std::move(before), kContatori);
  });
  // Writes the counters as addRow left them, even when it threw.
  OnExit writeBack([&] { scriviContatori(counters); });
  TableModel::Reset reset(*model_);
  table::addRow(table_, counters);
}

void TMenuGEN::EliminaRiga_MENClick() {
  int row = rigaSelezionata();
  if (row < 0) {
    prompts_->info("Seleziona la riga da eliminare");
    return;
  }
  table::Counters counters = contatori();
  Stato before = stato(kContatori);
  int rows = table_.rowCount();
  auto change = std::make_unique<RowRemoval>(table_, row);
  OnExit record([&] {
    if (table_.rowCount() != rows) registra(std::move(change), std::move(before), kContatori);
  });
  OnExit writeBack([&] { scriviContatori(counters); });
  // The row that takes the deleted one's place, or the new last row.
  cellaDopo_ = rows > 1 ? Cella{std::min(row, rows - 2), before.cella.column, -1, -1, -1, -1} : Cella{};
  TableModel::Reset reset(*model_);
  table::deleteRow(table_, counters, row);
}

void TMenuGEN::AggiungiColonna_MEMClick() {
  table::Counters counters = contatori();
  Stato before = stato(kContatori | kListe);
  auto patch = std::make_unique<CellPatch>(table_);
  // The patch learns the new column's letter name before the column is added.
  patch->grow(table_.rowCount(), {table::letterName(table_.columnCount())});
  {
    OnExit writeBack([&] { scriviContatori(counters); });
    TableModel::Reset reset(*model_);
    table::addColumn(table_, counters);
  }
  // Refilled after the column exists, so the lists and the after-state include it.
  RiempiListaColonne();
  registra(std::move(patch), std::move(before), kContatori | kListe);
}

void TMenuGEN::Apri_Dati_IMGClick() {
  // Unsaved edits are offered for saving before the file dialog opens.
  if (!salvaSeServe()) return;
  std::optional<std::string> path = prompts_->openFileName();
  if (!path) {
    prompts_->info("Devi selezionare un file");
    return;
  }
  apriTabella(*path);
}

void TMenuGEN::apriFile(const std::string& path) {
  if (!salvaSeServe()) return;
  apriTabella(path);
}

std::optional<table::OpenedTable> TMenuGEN::leggiTabella(const std::string& path) {
  // A GPS file, or a spreadsheet with at most one sheet, opens at once; more sheets go through the
  // preview to pick one.
  const import::FileKind kind = import::fileKindOf(path);
  if (kind == import::FileKind::GpsGis) return import::openFile(path, {}, &progress_);
  std::optional<ImportPreview> preview;
  if (kind == import::FileKind::Spreadsheet) {
    std::vector<std::string> sheets = import::sheetNames(path);
    if (sheets.size() <= 1) return import::openFile(path, {}, &progress_);
    preview.emplace(path, std::move(sheets), &progress_);
  } else {
    table::TableReader reader(path);
    // The tables of TAB or ';' open as they always have, at once.
    if (reader.preambleLines() == 0 && reader.delimiter() != table::Delimiter::Comma) {
      return table::readTableFile(reader, path, &progress_);
    }
    preview.emplace(path);
  }
  preview->show({});
  // nullopt when the user cancels the preview, and the table stays as it was.
  if (!prompts_->importPreview(*preview, inglese_)) return std::nullopt;
  return preview->open(&progress_);
}

void TMenuGEN::apriTabella(const std::string& path) {
  std::optional<table::OpenedTable> read = leggiTabella(path);
  if (!read) return;
  table::OpenedTable& opened = *read;
  // A comma file's numbers, a sheet's and a GPS file's have a point.
  const bool punto =
      import::fileKindOf(path) != import::FileKind::Other || opened.delimiter == table::Delimiter::Comma;
  // kFormato is recorded only when the open switches to the point format.
  const int parti = kContatori | kListe | kTitolo | kTabellaNuova | kStato | (punto ? kFormato : 0);
  Stato before = stato(parti);
  {
    tabellaNuova_ = true;
    cellaDopo_ = Cella{};
    TableModel::Reset reset(*model_);
    std::swap(table_, opened.table);
  }
  scriviContatori({std::to_string(opened.rows), std::to_string(opened.columns)});
  RiempiListaColonne();
  setTitolo(QStringLiteral("Orvanti Pintara - ") + fromStd(opened.layerName));
  NomeLayer_TXT->setText(fromStd(opened.layerName));
  righeSaltate_ = opened.preambleLines;
  scriviStato();
  // Through scegliFormato, so the switch is not stored as the user's choice.
  if (punto) scegliFormato(true);
  // opened.table now holds the old table, kept for undo.
  registra(std::make_unique<TableSwap>(std::move(opened.table)), std::move(before), parti);
  segnaNuova();
  ricordaAperto(path);
  fileTabella_.clear();
  // Recorded as a text table only when fileKindOf calls the file Other; a spreadsheet or GPS file
  // may then not be overwritten by "Salva dati".
  fileTabella_.add(path, import::fileKindOf(path) == import::FileKind::Other ? text::TableFiles::Kind::TextTable
                                                                             : text::TableFiles::Kind::OtherFormat);
}

void TMenuGEN::Salva_Dati_IMGClick() { SalvaTabella(); }

void TMenuGEN::SalvaTabella() {
  std::optional<std::string> path = prompts_->saveTableFileName();
  if (!path) {
    prompts_->info("Devi indicare il nome di un file");
    return;
  }
  // Throws before anything is written when the path is a device, a pipe, or a spreadsheet or GPS
  // file the table was read from.
  fileTabella_.checkOutput(*path, text::TableFiles::Output::Table);
  table::writeTableFile(*path, table_, &progress_);
  segnaSalvato();
  // Added after a successful write, so later documents may not replace the saved table.
  fileTabella_.add(*path, text::TableFiles::Kind::TextTable);
}

void TMenuGEN::ElaboraDati_IMGClick() {
  // Taken once: what the user does during the run cannot mix two runs' options.
  table::TableRows rows(table_);
  kml::Run run(rows, opzioni(), ruoli());
  // A text that would stop the run shows before the file dialog, and then
  // the document goes to the file as it is made: memory stays one batch.
  run.check();
  // Regions are written as a KMZ archive: the dialog proposes one.
  const bool archive = run.options().regions == kml::Regions::On;
  // False when the file dialog was cancelled; "Dati elaborati" still shows, but no report.
  bool written = false;
  if (std::optional<std::string> path = prompts_->saveKmlFileName(run.options().layerName + (archive ? ".kmz" : ""))) {
    // Checked before FileSink opens the path, so a refused name leaves any file there untouched.
    fileTabella_.checkOutput(*path, text::TableFiles::Output::Document);
    text::FileSink file(*path);
    text::BackgroundSink background(file);
    // The container follows the chosen path, through kml::containerOf.
    run.write(background, &progress_, kml::containerOf(*path));
    written = true;
  }
  prompts_->info("Dati elaborati");
  if (written) mostraRapporto(run.report());
}

// What the run found in the coordinates, when there is something to say;
// a report left open from an earlier run goes when there is not.
void TMenuGEN::mostraRapporto(const kml::Report& report) {
  if (report.empty()) {
    if (rapporto_ != nullptr) rapporto_->hide();
    return;
  }
  // Made once and kept for later runs; its handlers run through command, and a problem picked
  // selects its cell.
  if (rapporto_ == nullptr) {
    rapporto_ = new RapportoCoordinate(*prompts_, [this](const std::function<void()>& handler) { command(handler); },
                                       this);
    connect(rapporto_, &RapportoCoordinate::problemaScelto, this, &TMenuGEN::selezionaCella);
  }
  rapporto_->mostra(report, Coordinate_SEZ->lingua());
  prompts_->showReport(*rapporto_);
}

void TMenuGEN::selezionaCella(int row, int column) {
  // The table may have been edited since the run, so a cell the report names may no longer exist.
  if (row < 0 || row >= table_.rowCount() || column < 0 || column >= table_.columnCount()) return;
  const QModelIndex index = model_->index(row, column);
  Tabella_TXT->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  Tabella_TXT->scrollTo(index);
}

// In a projected system the two coordinate drop-downs pick Nord and Est.
void TMenuGEN::intestazioniRuoli() {
  const bool inglese = Coordinate_SEZ->lingua() == geo::Language::English;
  const bool proiettato = Coordinate_SEZ->tipo() == geo::SystemKind::Projected;
  auto heading = [&](const Caption& projected) {
    const Caption* caption = &projected;
    // Outside a projected system, the usual caption in kEnglishCaptions for the same control
    // replaces the projected one.
    for (const Caption& usual : kEnglishCaptions) {
      if (!proiettato && std::string_view(usual.control) == projected.control) caption = &usual;
    }
    setCaption(caption->control, inglese ? caption->english : caption->italian);
  };
  heading(kNordCaption);
  heading(kEstCaption);
}

void TMenuGEN::VideoGuide_IMGClick() { QDesktopServices::openUrl(QUrl::fromLocalFile(guidePath())); }

void TMenuGEN::Informazioni_IMGClick() {
  // Does nothing while informazioni_ is null.
  if (informazioni_ != nullptr) informazioni_->exec();
}

void TMenuGEN::setCaption(const char* control, const char* text) {
  // Finds the control by object name; only labels and buttons change, and an unknown name changes
  // nothing.
  QObject* target = findChild<QObject*>(QLatin1String(control));
  if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(QString::fromUtf8(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    button->setText(QString::fromUtf8(text));
  }
}

void TMenuGEN::applicaLingua(bool inglese) {
  inglese_ = inglese;
  Mappa_LAY->setInglese(inglese);
  Divisore_LAY->setInglese(inglese);
  Coordinate_SEZ->setLingua(inglese ? geo::Language::English : geo::Language::Italian);
  auto text = [inglese](const Caption& caption) { return inglese ? caption.english : caption.italian; };
  for (const Caption& caption : kEnglishCaptions) setCaption(caption.control, text(caption));
  setCaption(kLinguaCaption.control, text(kLinguaCaption));
  // "Versione italiana" is wider than the caption's 90 units: the label
  // grows around its icon, kept inside the command bar.
  auto* lingua = findChild<QLabel*>(QLatin1String(kLinguaCaption.control));
  // English text wider than 90 pixels sets the width: text 110 pixels wide gives 116, and x =
  // min(796 - 58, 846 - 116) = 730.
  int width = inglese ? std::max(90, lingua->fontMetrics().horizontalAdvance(lingua->text()) + 6) : 90;
  int barWidth = std::max(Comandi_LAY->width(), 846);  // not laid out yet while the window is built
  int x = std::min(775 + 21 - width / 2, barWidth - width);
  lingua->setGeometry(x, lingua->y(), width, lingua->height());
  // Each tooltip shows, for its %1, the keys of the action named like its control with "_IMG"
  // turned to "_ACT"; each control in kTooltips needs such an action.
  for (const Caption& tip : kTooltips) {
    QString action = QLatin1String(tip.control);
    action.replace(QLatin1String("_IMG"), QLatin1String("_ACT"));
    QString keys = findChild<QAction*>(action)->shortcut().toString(QKeySequence::NativeText);
    findChild<QWidget*>(QLatin1String(tip.control))->setToolTip(QString::fromUtf8(text(tip)).arg(keys));
  }
  // In a projected system the two coordinate headings name Nord and Est.
  intestazioniRuoli();
  if (Stato_LAB != nullptr) scriviStato();
}

void TMenuGEN::scriviStato() {
  Stato_LAB->setText(fromStd(skippedLinesText(righeSaltate_, inglese_)));
  // The label shows only when lines were skipped.
  Stato_LAB->setVisible(righeSaltate_ > 0);
}

void TMenuGEN::scegliFormato(bool punto) {
  // While the button is checked, the toggled handler sees formatoDaComando_ and does not store the
  // format; OnExit clears it even if that throws.
  formatoDaComando_ = true;
  OnExit done([this] { formatoDaComando_ = false; });
  (punto ? NumeroConPunto_CHK : NumeroConVirgola_CHK)->setChecked(true);
}

void TMenuGEN::Lingua_IMGClick() {
  applicaLingua(!inglese_);
  if (settings_ != nullptr) {
    // Stored as "en" or "it"; the constructor switches to English only on "en".
    settings_->setValue(QStringLiteral("lingua"), inglese_ ? QStringLiteral("en") : QStringLiteral("it"));
  }
}

void TMenuGEN::ricordaAperto(const std::string& path) {
  // Absolute path, so one file under two spellings takes one entry; an entry already there moves
  // to the front.
  QString file = QFileInfo(fromStd(path)).absoluteFilePath();
  recenti_.removeAll(file);
  recenti_.prepend(file);
  while (recenti_.size() > kFileRecenti) recenti_.removeLast();
  if (settings_ != nullptr) settings_->setValue(QStringLiteral("fileRecenti"), recenti_);
}

void TMenuGEN::mostraRecenti(const QPoint& global) {
  if (running_) return;
  MenuRecenti->clear();
  if (recenti_.isEmpty()) {
    QAction* none =
        MenuRecenti->addAction(QString::fromUtf8(inglese_ ? kNessunRecente.english : kNessunRecente.italian));
    none->setObjectName(QLatin1String(kNessunRecente.control));
    none->setEnabled(false);
  }
  for (int i = 0; i < recenti_.size(); ++i) {
    // Items 1 to 9 get their digit as accelerator, the tenth gets 0.
    QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    QAction* item = MenuRecenti->addAction(number + QStringLiteral("  ") + QDir::toNativeSeparators(recenti_[i]));
    item->setObjectName(QStringLiteral("Recente%1_MEN").arg(i + 1));
    std::string path = recenti_[i].toStdString();
    // Opened through command and apriFile, so unsaved edits are offered for saving first.
    connect(item, &QAction::triggered, this, [this, path] { command([this, path] { apriFile(path); }); });
  }
  MenuRecenti->popup(global);
}

TMenuGEN::Stato TMenuGEN::stato(int parti) const {
  Stato s;
  // The current cell is always taken: undo and redo put the cursor back even for a cell edit.
  s.cella = cellaCorrente();
  if (parti & kContatori) s.counters = contatori();
  if (parti & kTitolo) {
    s.caption = caption_;
    s.layer = NomeLayer_TXT->text();
  }
  if (parti & kListe) {
    const QComboBox* lists[] = {Latitudine_LST, Longitudine_LST, Quota_LST, Descrizione_LST, ColoreColonna_LST};
    // The headers are read from one list, as all five hold the same.
    for (int i = 0; i < Latitudine_LST->count(); ++i) s.headers.append(Latitudine_LST->itemText(i));
    for (std::size_t i = 0; i < std::size(lists); ++i) s.roles[i] = lists[i]->currentIndex();
  }
  if (parti & kStato) s.skipped = righeSaltate_;
  if (parti & kFormato) s.point = NumeroConPunto_CHK->isChecked();
  return s;
}

void TMenuGEN::ripristina(const Stato& s, int parti) {
  if (parti & kContatori) scriviContatori(s.counters);
  if (parti & kTitolo) {
    // caption_ is set without refreshing the title; Annulla and Ripeti refresh it once the step is
    // done.
    caption_ = s.caption;
    NomeLayer_TXT->setText(s.layer);
  }
  if (parti & kListe) {
    QComboBox* lists[] = {Latitudine_LST, Longitudine_LST, Quota_LST, Descrizione_LST, ColoreColonna_LST};
    for (std::size_t i = 0; i < std::size(lists); ++i) {
      lists[i]->clear();
      lists[i]->addItems(s.headers);
      lists[i]->setCurrentIndex(s.roles[i]);
    }
  }
  if (parti & kStato) {
    righeSaltate_ = s.skipped;
    scriviStato();
  }
  if (parti & kFormato) scegliFormato(s.point);
}

void TMenuGEN::registra(std::unique_ptr<TableChange> change, Stato before, int parti) {
  // The after-state is read now, once the change and its writing back are done.
  Stato after = stato(parti);
  cronologia_.push(std::make_unique<Passo>(*this, std::move(change), std::move(before), std::move(after), parti));
  aggiornaTitolo();
}

void TMenuGEN::applica(TableChange& change, bool avanti, const Stato& s, int parti) {
  // cellaDopo_ and tabellaNuova_ are set before the reset, so ripristinaVista puts the cursor
  // where the snapshot had it.
  tabellaNuova_ = (parti & kTabellaNuova) != 0;
  cellaDopo_ = s.cella;
  {
    TableModel::Reset reset(*model_);
    if (avanti) {
      change.redo(table_);
    } else {
      change.undo(table_);
    }
  }
  // After the reset, so restored lists and counters refer to the restored table.
  ripristina(s, parti);
}

void TMenuGEN::scriviCella(int column, int row, const std::string& text) {
  auto patch = std::make_unique<CellPatch>(table_);
  patch->write(table_, column, row, text);
  // An empty patch records no step.
  if (patch->empty()) return;
  Stato before = stato(0);
  patch->redo(table_);
  registra(std::move(patch), std::move(before), 0);
}

void TMenuGEN::spostaColonna(int from, int to) {
  Stato before = stato(0);
  // Recorded only when the model reports the column moved.
  if (model_->dragColumn(from, to)) registra(std::make_unique<ColumnMove>(from, to), std::move(before), 0);
}

void TMenuGEN::modificaCelle(std::unique_ptr<CellPatch> patch, Cella dopo, int parti) {
  if (patch->empty()) return;
  // A change too large for the history is refused outright, since it could not be undone.
  if (patch->bytes() > cronologia_.budget()) {
    prompts_->info(kTroppoGrande);
    return;
  }
  Stato before = stato(parti);
  // The cell to make current once the reset ends.
  cellaDopo_ = dopo;
  {
    TableModel::Reset reset(*model_);
    patch->redo(table_);
  }
  if (parti & kContatori) {
    // The counters follow the table's new size, e.g. "12" and "4" after a paste grew it to 12 rows
    // and 4 columns.
    scriviContatori({std::to_string(table_.rowCount()), std::to_string(table_.columnCount())});
  }
  if (parti & kListe) RiempiListaColonne();
  registra(std::move(patch), std::move(before), parti);
}

void TMenuGEN::Annulla_ACTClick() {
  if (cronologia_.undo()) aggiornaTitolo();
}

void TMenuGEN::Ripeti_ACTClick() {
  if (cronologia_.redo()) aggiornaTitolo();
}

void TMenuGEN::Copia_ACTClick() { copiaCelle(); }

bool TMenuGEN::copiaCelle() {
  Cella cella = cellaCorrente();
  if (cella.row < 0) return false;
  // A 2 by 2 block gives "a\tb\nc\td\n"; a single cell gives its text with no line break.
  bool one = cella.top == cella.bottom && cella.left == cella.right;
  std::string text;
  for (int r = cella.top; r <= cella.bottom; ++r) {
    for (int c = cella.left; c <= cella.right; ++c) {
      if (c > cella.left) text += '\t';
      appendClipboardCell(text, table_.cell(c, r));
    }
    // Spreadsheets end every line of a block; a single cell goes alone, to
    // paste into a text field as it is.
    if (!one) text += '\n';
    // Checked after each row, so a huge selection stops early instead of building a text of
    // gigabytes.
    if (text.size() > kMassimoCopia) {
      prompts_->info(kTroppoDaCopiare);
      return false;
    }
  }
  QGuiApplication::clipboard()->setText(fromStd(text));
  return true;
}

void TMenuGEN::Taglia_ACTClick() {
  // Cells are cleared only when the copy succeeded.
  if (copiaCelle()) CancellaCelle_ACTClick();
}

void TMenuGEN::CancellaCelle_ACTClick() {
  Cella cella = cellaCorrente();
  if (cella.row < 0) return;
  auto patch = std::make_unique<CellPatch>(table_);
  for (int r = cella.top; r <= cella.bottom; ++r) {
    for (int c = cella.left; c <= cella.right; ++c) {
      // Only cells holding text are written, so clearing an empty block records no step.
      if (!table_.cell(c, r).empty()) patch->write(table_, c, r, {});
    }
    // Checked after each row, so a huge block stops before the patch grows past the budget.
    if (patch->bytes() > cronologia_.budget()) {
      prompts_->info(kTroppoGrande);
      return;
    }
  }
  // The block itself stays selected after the clear.
  modificaCelle(std::move(patch), cella, 0);
}

void TMenuGEN::Incolla_ACTClick() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) {
    prompts_->info(kNessunTesto);
    return;
  }
  std::string text;
  {
    QString held = data->text();
    // A NUL is no text: what the clipboard holds is binary data.
    if (held.contains(QChar(u'\0'))) {
      prompts_->info(kNessunTesto);
      return;
    }
    // A first bound, before the conversion to UTF-8, on UTF-16 units against the byte budget.
    if (static_cast<std::size_t>(held.size()) > cronologia_.budget()) {
      prompts_->info(kTroppoGrande);
      return;
    }
    text = held.toStdString();
  }
  ClipboardBlock block = readClipboardBlock(std::move(text));

  Cella cella = cellaCorrente();
  if (cella.row < 0) {
    // With nowhere chosen, only a table without cells takes a paste: at its start.
    if (table_.rowCount() > 0 && table_.columnCount() > 0) {
      prompts_->info(kSelezionaCella);
      return;
    }
    cella = Cella{0, 0, 0, 0, 0, 0};
  }
  auto patch = std::make_unique<CellPatch>(table_);
  auto tooBig = [&] {
    if (patch->bytes() <= cronologia_.budget()) return false;
    prompts_->info(kTroppoGrande);
    return true;
  };

  // One cell into a selected block fills the block, as spreadsheets do.
  if (block.rows == 1 && block.columns == 1 && (cella.bottom > cella.top || cella.right > cella.left)) {
    // An empty block pastes an empty text into each cell.
    std::size_t size = block.fields.empty() ? 0 : block.fields[0].size;
    std::size_t at = block.fields.empty() ? 0 : block.fields[0].at;
    // The one text is held once; every cell of the block refers to it at offset 0.
    patch->newTexts().assign(block.texts, at, size);
    for (int r = cella.top; r <= cella.bottom; ++r) {
      for (int c = cella.left; c <= cella.right; ++c) patch->writeHeld(table_, c, r, 0, size);
      // The budget is checked every 4096 rows and once more at the end.
      if ((r - cella.top) % 4096 == 0 && tooBig()) return;
    }
    if (tooBig()) return;
    modificaCelle(std::move(patch), cella, 0);
    return;
  }

  // The block lands with its first cell on the selection's first cell; the
  // table grows to take it, new columns named as "Aggiungi Colonna" names them.
  const int top = cella.top;
  const int left = cella.left;
  const int oldRows = table_.rowCount();
  const int oldColumns = table_.columnCount();
  // 64-bit, so that a block pasted low in a large table cannot overflow int before the limit
  // checks.
  const std::int64_t bottom = std::int64_t{top} + block.rows - 1;
  const std::int64_t right = std::int64_t{left} + block.columns - 1;
  if (right >= table::kMaxColumns) {
    throw table::tooManyColumns(right + 1);
  }
  if (bottom >= std::numeric_limits<int>::max()) {
    throw table::tooManyRows(bottom + 1);
  }
  std::vector<std::string> headers;
  // Letter names for each column the block adds past the old ones.
  for (int c = oldColumns; c <= right; ++c) headers.push_back(table::letterName(c));
  patch->grow(std::max(oldRows, static_cast<int>(bottom) + 1), std::move(headers));
  patch->newTexts() = std::move(block.texts);
  for (int b = 0; b < block.rows; ++b) {
    const int r = top + b;
    std::size_t f = block.rowStarts[static_cast<std::size_t>(b)];
    const std::size_t end = block.rowStarts[static_cast<std::size_t>(b) + 1];
    // Inside the old table every cell of the block is written, the empty
    // ones of short lines too: the block lands whole.
    if (r < oldRows) {
      for (int c = left; c < oldColumns && c <= right; ++c) {
        // Takes the row's fields in column order: a short line "x" of a 2-column block at column 0
        // writes x there and an empty text in column 1.
        if (f < end && block.fields[f].column == c - left) {
          patch->writeHeld(table_, c, r, block.fields[f].at, block.fields[f].size);
          ++f;
        } else {
          patch->writeHeld(table_, c, r, 0, 0);
        }
      }
    }
    // What is left are fields beyond the old columns or on rows past the old table.
    for (; f < end; ++f) {
      const ClipboardBlock::Field& field = block.fields[f];
      patch->writeHeld(table_, left + field.column, r, field.at, field.size);
    }
    if (b % 4096 == 0 && tooBig()) return;
  }
  if (tooBig()) return;
  int parti = 0;
  // Counters and lists are recorded only when the table grows.
  if (bottom >= oldRows || right >= oldColumns) parti |= kContatori;
  if (right >= oldColumns) parti |= kListe;
  modificaCelle(std::move(patch), Cella{top, left, top, left, static_cast<int>(bottom), static_cast<int>(right)},
                parti);
}

bool TMenuGEN::salvaSeServe() {
  if (!modificata()) return true;
  switch (prompts_->askSave("Salvare le modifiche a " + NomeLayer_TXT->text().toStdString() + "?")) {
    case SaveChoice::Save:
      SalvaTabella();
      // Also false when the save threw: command shows the error and the caller goes on no further.
      return !modificata();  // a cancelled or failed save leaves the edits unsaved
    case SaveChoice::DontSave:
      return true;
    case SaveChoice::Cancel:
      break;
  }
  return false;
}

void TMenuGEN::segnaSalvato() {
  cronologia_.markSaved();
  aggiornaTitolo();
}

void TMenuGEN::segnaNuova() {
  cronologia_.markFresh();
  aggiornaTitolo();
}

void TMenuGEN::setTitolo(const QString& caption) {
  // Kept apart from the window title, which aggiornaTitolo builds from it.
  caption_ = caption;
  aggiornaTitolo();
}

// The asterisk follows the title, as desktop programs mark unsaved edits.
void TMenuGEN::aggiornaTitolo() { setWindowTitle(modificata() ? caption_ + QLatin1Char('*') : caption_); }
