#include "ui/MenuGE.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "kml/colours.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table_file.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "ui/Informazion.h"
#include "ui/guide.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/language.h"
#include "ui/message_text.h"
#include "ui/qt_prompts.h"
#include "ui/rapporto_coordinate.h"
#include "ui/sezione_coordinate.h"
#include "ui/table_model.h"

TMenuGEN* MenuGEN = nullptr;

namespace {

const QColor kBackground(0x1A, 0x1A, 0x1A);
constexpr const char* kYellow = "#FFFF00";
constexpr const char* kYellowGreen = "#9ACD32";
constexpr const char* kOrange = "#FFA500";
constexpr const char* kCornflowerBlue = "#6495ED";
constexpr const char* kWhite = "#FFFFFF";

void setTextColour(QWidget* widget, const char* colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor(QLatin1String(colour)));
  widget->setPalette(palette);
}

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Runs its action when the scope ends, by return or by failure.
class OnExit {
 public:
  explicit OnExit(std::function<void()> action) : action_(std::move(action)) {}
  ~OnExit() { action_(); }
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;

 private:
  std::function<void()> action_;
};

std::optional<std::string> selectedText(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentText().toStdString();
}

}  // namespace

void Griglia::commitEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

TMenuGEN::TMenuGEN(Prompts* prompts, QWidget* parent)
    : QWidget(parent), barra(new QProgressBar(this)), progress_(*barra) {
  setObjectName(QStringLiteral("MenuGEN"));
  setWindowTitle(QStringLiteral("Orvanti - Crea file per Google Earth"));
  setWindowIcon(pintaraIcon("pintara"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  if (prompts == nullptr) {
    ownPrompts_ = std::make_unique<QtPrompts>(*this);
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

  buildCommandBar();
  buildOptionsPanel();
  buildGrid();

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
  middle->addWidget(Tabella_TXT, 1);
  middle->addWidget(Opzioni_LAY);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Comandi_LAY);
  layout->addLayout(middle, 1);
  layout->addWidget(barra);

  setTabOrder(Tabella_TXT, Numero_colonne_TXT);
  QWidget* order[] = {Numero_colonne_TXT,   Numero_righe_TXT,     Punti_Singoli_CHK,        Punti_Uniti_CHK,
                      StaccaTracciati_CHK,  ColoreUnico_LST,      ColoreColonna_LST,        Descrizione_LST,
                      Quota_LST,            Longitudine_LST,      Latitudine_LST,           NomeLayer_TXT,
                      NumeroConPunto_CHK,   NumeroConVirgola_CHK, QuoteAlivelloTerreno_CHK, QuoteDaColonna_CHK,
                      DescrizioneNessuna_CHK, DescrizioneDaColonna_CHK, ColoreUnico_CHK,    ColoreColonna_CHK};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  resize(846, 583);
  Coordinate_SEZ = new SezioneCoordinate(*prompts_, [this](const std::function<void()>& handler) { command(handler); });
  connect(Coordinate_SEZ, &SezioneCoordinate::sistemaCambiato, this, &TMenuGEN::intestazioniRuoli);
  aggiungiSezione(Coordinate_SEZ);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

void TMenuGEN::aggiungiSezione(QWidget* section) {
  auto* layout = static_cast<QVBoxLayout*>(Opzioni_LAY->widget()->layout());
  layout->insertWidget(layout->count() - 1, section);  // above the stretch
  if (Opzioni_LAY->isHidden()) {
    Opzioni_LAY->show();
    resize(width() + kOptionsWidth, height());
  }
}

// The grid and its model read the table, a member that dies before the
// widget's children do: take them down first.
TMenuGEN::~TMenuGEN() {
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
  label->setGeometry(x + 21 - captionWidth / 2, 46, captionWidth, 20);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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
  imageButton("Apri_Dati_IMG", "apri_dati", 91, "Apri_Dati_LAB", "Apri dati", 66, &TMenuGEN::Apri_Dati_IMGClick);
  imageButton("Salva_Dati_IMG", "salva_dati", 160, "Salva_Dati_LAB", "Salva dati", 66, &TMenuGEN::Salva_Dati_IMGClick);

  auto counter = [this](const char* name, const char* labelName, const char* label, const char* colour, int x) {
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
  model_ = new TableModel(table_, this);
  Tabella_TXT->setModel(model_);
  Tabella_TXT->setSelectionMode(QAbstractItemView::SingleSelection);
  Tabella_TXT->setSelectionBehavior(QAbstractItemView::SelectItems);
  Tabella_TXT->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  Tabella_TXT->setTabKeyNavigation(true);
  Tabella_TXT->setShowGrid(true);
  Tabella_TXT->setWordWrap(false);
  Tabella_TXT->verticalHeader()->hide();
  // Rows of one height let the view place a million rows without measuring them.
  Tabella_TXT->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Tabella_TXT->verticalHeader()->setDefaultSectionSize(Tabella_TXT->fontMetrics().height() + 8);
  QHeaderView* header = Tabella_TXT->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultSectionSize(80);
  header->setHighlightSections(false);

  // A drag moves the table's column itself: undo Qt's visual-only move, then
  // move the column in the model so that every later command sees the order.
  connect(header, &QHeaderView::sectionMoved, this, [this, header](int, int from, int to) {
    int width = header->sectionSize(header->logicalIndex(to));
    {
      QSignalBlocker block(header);
      header->moveSection(to, from);
    }
    QList<int> widths;
    for (int c = 0; c < header->count(); ++c) widths.append(header->sectionSize(c));
    widths.move(from, to);
    widths[to] = width;
    model_->dragColumn(from, to);
    for (int c = 0; c < header->count() && c < widths.size(); ++c) header->resizeSection(c, widths[c]);
  });

  connect(Tabella_TXT->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (resetting_ || !current.isValid()) return;
            rigaSelezionata_ = current.row();
            colonnaSelezionata_ = current.column();
          });
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { resetting_ = true; });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { restoreCurrentCell(); });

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
  Tabella_TXT->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Tabella_TXT, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { MenuTabella->popup(Tabella_TXT->viewport()->mapToGlobal(at)); });
}

// A reset forgets the grid's current cell; the selected row is the user's
// and outlives any change of the table, so the cell is put back where it
// still exists.
void TMenuGEN::restoreCurrentCell() {
  if (rigaSelezionata_ >= 0 && rigaSelezionata_ < table_.rowCount() && table_.columnCount() > 0) {
    int column = std::min(colonnaSelezionata_, table_.columnCount() - 1);
    Tabella_TXT->selectionModel()->setCurrentIndex(model_->index(rigaSelezionata_, column),
                                                   QItemSelectionModel::ClearAndSelect);
  }
  resetting_ = false;
}

void TMenuGEN::command(const std::function<void()>& handler) {
  // Commands never nest: input waits during a long command's progress steps,
  // and anything else that tries is turned away.
  if (running_) return;
  Tabella_TXT->commitEdit();
  running_ = true;
  model_->setLocked(true);
  {
    OnExit done([this] {
      running_ = false;
      model_->setLocked(false);
    });
    try {
      handler();
    } catch (const std::exception& failure) {
      prompts_->error(text::errorBoxText(innermostMessage(failure)));
    }
  }
  if (closeRequested_) close();
}

void TMenuGEN::closeEvent(QCloseEvent* event) {
  if (running_) {
    closeRequested_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

void TMenuGEN::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void TMenuGEN::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  std::string path = urls.constFirst().toLocalFile().toStdString();
  command([this, path] { apriTabella(path); });
}

table::Counters TMenuGEN::contatori() const {
  return {Numero_righe_TXT->text().toStdString(), Numero_colonne_TXT->text().toStdString()};
}

void TMenuGEN::scriviContatori(const table::Counters& counters) {
  Numero_righe_TXT->setText(fromStd(counters.rows));
  Numero_colonne_TXT->setText(fromStd(counters.columns));
}

kml::Options TMenuGEN::opzioni() const {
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
  options.referenceSystem = Coordinate_SEZ->definizione();
  options.invalidRows = Coordinate_SEZ->righeNonValide();
  return options;
}

kml::RoleSelection TMenuGEN::ruoli() const {
  return {selectedText(Latitudine_LST), selectedText(Longitudine_LST), selectedText(Quota_LST),
          selectedText(Descrizione_LST), selectedText(ColoreColonna_LST)};
}

void TMenuGEN::RiempiListaColonne() {
  QComboBox* lists[] = {Latitudine_LST, Longitudine_LST, Quota_LST, Descrizione_LST, ColoreColonna_LST};
  for (QComboBox* list : lists) list->clear();
  QStringList headers;
  headers.reserve(table_.columnCount());
  for (int c = 0; c < table_.columnCount(); ++c) headers.append(fromStd(table_.header(c)));
  for (QComboBox* list : lists) list->addItems(headers);
  if (headers.isEmpty()) return;
  for (QComboBox* list : lists) list->setCurrentIndex(0);
}

void TMenuGEN::Nuovi_Dati_IMGClick() {
  table::Counters counters = contatori();
  {
    TableModel::Reset reset(*model_);
    table::newTable(table_, counters);
  }
  RiempiListaColonne();
}

void TMenuGEN::AggiungiRiga_MENClick() {
  table::Counters counters = contatori();
  OnExit writeBack([&] { scriviContatori(counters); });
  TableModel::Reset reset(*model_);
  table::addRow(table_, counters);
}

void TMenuGEN::EliminaRiga_MENClick() {
  table::Counters counters = contatori();
  OnExit writeBack([&] { scriviContatori(counters); });
  TableModel::Reset reset(*model_);
  table::deleteRow(table_, counters, rigaSelezionata_);
}

void TMenuGEN::AggiungiColonna_MEMClick() {
  table::Counters counters = contatori();
  {
    OnExit writeBack([&] { scriviContatori(counters); });
    TableModel::Reset reset(*model_);
    table::addColumn(table_, counters);
  }
  RiempiListaColonne();
}

void TMenuGEN::Apri_Dati_IMGClick() {
  std::optional<std::string> path = prompts_->openFileName();
  if (!path) {
    prompts_->info("Devi selezionare un file");
    return;
  }
  apriTabella(*path);
}

void TMenuGEN::apriTabella(const std::string& path) {
  table::OpenedTable opened = table::readTableFile(path, &progress_);
  {
    TableModel::Reset reset(*model_);
    table_ = std::move(opened.table);
  }
  scriviContatori({std::to_string(opened.rows), std::to_string(opened.columns)});
  RiempiListaColonne();
  setWindowTitle(QStringLiteral("Orvanti Pintara - ") + fromStd(opened.layerName));
  NomeLayer_TXT->setText(fromStd(opened.layerName));
}

void TMenuGEN::Salva_Dati_IMGClick() { SalvaTabella(); }

void TMenuGEN::SalvaTabella() {
  std::optional<std::string> path = prompts_->saveTableFileName();
  if (!path) {
    prompts_->info("Devi indicare il nome di un file");
    return;
  }
  table::writeTableFile(*path, table_, &progress_);
}

void TMenuGEN::ElaboraDati_IMGClick() {
  // Taken once: what the user does during the run cannot mix two runs' options.
  table::TableRows rows(table_);
  kml::Run run(rows, opzioni(), ruoli());
  // A text that would stop the run shows before the file dialog, and then
  // the document goes to the file as it is made: memory stays one batch.
  run.check();
  bool written = false;
  if (std::optional<std::string> path = prompts_->saveKmlFileName(run.options().layerName)) {
    text::FileSink file(*path);
    text::BackgroundSink background(file);
    run.write(background, &progress_);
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
  if (rapporto_ == nullptr) {
    rapporto_ = new RapportoCoordinate(*prompts_, [this](const std::function<void()>& handler) { command(handler); },
                                       this);
    connect(rapporto_, &RapportoCoordinate::problemaScelto, this, &TMenuGEN::selezionaCella);
  }
  rapporto_->mostra(report, Coordinate_SEZ->lingua());
  prompts_->showReport(*rapporto_);
}

void TMenuGEN::selezionaCella(int row, int column) {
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
  if (informazioni_ != nullptr) informazioni_->exec();
}

void TMenuGEN::setCaption(const char* control, const char* text) {
  QObject* target = findChild<QObject*>(QLatin1String(control));
  if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(QString::fromUtf8(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    button->setText(QString::fromUtf8(text));
  }
}

void TMenuGEN::Lingua_IMGClick() {
  for (const Caption& caption : kEnglishCaptions) setCaption(caption.control, caption.english);
  Coordinate_SEZ->setLingua(geo::Language::English);
}
