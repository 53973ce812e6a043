/*
 * A map panel over the table, drawn from a Disegno through a Vista. MappaVista paints, pans, zooms
 * and turns clicks into rows. Mappa gathers options and column roles, and coalesces change notices
 * into one ricalcola per event-loop turn. ricalcola then either draws small tables on the spot or
 * hands a column snapshot to a Cantiere, whose results come back as queued calls and are kept only
 * when newer than the last one taken. The rows that could not be drawn, and hints, are listed
 * under the map. DivisoreMappa places the map beside the grid behind a captioned handle that
 * toggles it and widens the window to make room.
 */
#include "ui/mappa.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>

#ifdef PINTARA_WITH_SVG
#include <QSvgGenerator>
#endif

#include "geo/hints.h"
#include "kml/report.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "text/output_target.h"
#include "ui/language.h"
#include "ui/mappa_lavoro.h"
#include "ui/prompts.h"

namespace {

// A click that moves less than this is a click, not a drag.
constexpr int kTrascinamento = 3;
// The markers within this many pixels of a click are the ones it hits.
constexpr double kRaggioClic = 8;
// The list under the map shows this many rows; the rest are counted.
constexpr int kProblemiElencati = 1000;
// Columns shown in a clicked row's tooltip; any further columns become a single "…" line.
constexpr int kCelleNelSuggerimento = 12;
// Characters of a header or cell shown before it is cut, so a 100-character cell shows 60 followed
// by "…".
constexpr qsizetype kTestoCella = 60;
// The map's width the first time it opens, before any width has been remembered.
constexpr int kLarghezzaMappa = 480;
// The handle's width, and also the size of its square size hint.
constexpr int kManiglia = 16;
// The colour of the hints under the map.
const QColor kGiallo(0xFF, 0xFF, 0x00);

QString fromView(std::string_view text, qsizetype most = kTestoCella) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (shown.size() > most) shown = shown.left(most) + u'…';
  return shown;
}

// A change in any of these five roles makes ricalcola draw again even when the options are
// unchanged.
bool sameRoles(const kml::ColumnRoles& a, const kml::ColumnRoles& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude && a.altitude == b.altitude &&
         a.description == b.description && a.colour == b.colour;
}

}  // namespace

MappaVista::MappaVista(QWidget* parent) : QWidget(parent) {
  // Click focus lets Home, + and - work once the map has been clicked. The opaque attribute is set
  // because paintEvent covers the whole widget with its frame. With tracking off, move events
  // arrive only while a button is held.
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

// Precondition: disegno is not null, since it is dereferenced. Both tests run before the
// replacement. The view is refitted when it was never set, when the old drawing was empty, or when
// none of the new points lie in the current window; otherwise the user's pan and zoom are kept.
void MappaVista::setDisegno(std::shared_ptr<const Disegno> disegno) {
  const bool empty = disegno_ == nullptr || disegno_->scena.size() == 0;
  const bool outOfSight = disegno->scena.size() > 0 && !disegno->punti.anyInside(vista_.finestra());
  disegno_ = std::move(disegno);
  if (!vistaFatta_ || empty || outOfSight) adattaTutto();
  update();
}

void MappaVista::setVista(const Vista& vista) {
  vista_ = vista;
  // The widget's own size always wins over the size carried by the given view.
  vista_.dimensione = size();
  vistaFatta_ = true;
  update();
}

void MappaVista::adattaTutto() {
  // An empty drawing leaves vistaFatta_ false, so a later resize tries to fit again.
  if (disegno_ == nullptr || disegno_->scena.size() == 0) return;
  vista_ = Vista::adatta(disegno_->punti.bounds(), size());
  vistaFatta_ = true;
  update();
}

void MappaVista::setInglese(bool inglese) {
  inglese_ = inglese;
  update();
}

// With no current-row callback, -1 marks that no row is current.
Aspetto MappaVista::aspetto() const { return {rigaCorrente_ ? rigaCorrente_() : -1, inglese_}; }

std::optional<QPointF> MappaVista::posizione(int row) const {
  if (disegno_ == nullptr) return std::nullopt;
  const std::optional<std::size_t> point = disegno_->scena.pointOfRow(row);
  if (!point) return std::nullopt;
  return vista_.schermo(disegno_->scena.longitudes[*point], disegno_->scena.latitudes[*point]);
}

// Drawn at logical size, ignoring the device pixel ratio. This also refreshes resoconto_ and
// gruppi_, as a paint does.
QImage MappaVista::immagine() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  vista_.dimensione = size();
  resoconto_ = disegnaMappa(image, disegno_.get(), vista_, aspetto(), gruppi_);
  return image;
}

void MappaVista::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // The frame is in device pixels and reused while that size holds. A 400×300 widget at ratio 1.5
  // gets a 600×450 image, painted in logical coordinates.
  const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
  if (fotogramma_.size() != pixels) fotogramma_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  fotogramma_.setDevicePixelRatio(ratio);
  vista_.dimensione = size();
  resoconto_ = disegnaMappa(fotogramma_, disegno_.get(), vista_, aspetto(), gruppi_);
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), fotogramma_);
}

void MappaVista::resizeEvent(QResizeEvent*) {
  vista_.dimensione = size();
  // The view is refitted on resize only until the user or a caller has set it.
  if (!vistaFatta_) adattaTutto();
}

void MappaVista::wheelEvent(QWheelEvent* event) {
  // A notch of the wheel (120) zooms by a fifth, about the cursor.
  vista_.zoom(event->position(), std::pow(2.0, event->angleDelta().y() / 480.0));
  vistaFatta_ = true;
  update();
  event->accept();
}

void MappaVista::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The press point is both the origin for the drag threshold and the first point for pan deltas.
  premuto_ = ultimo_ = event->position().toPoint();
  trascina_ = false;
}

void MappaVista::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  // A move from (10,10) to (12,11) has a Manhattan length of 3, which is not more than
  // kTrascinamento, so it is still a click.
  if (!trascina_ && (at - premuto_).manhattanLength() > kTrascinamento) {
    trascina_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
  if (!trascina_) return;
  // Each move pans by the distance since the previous event, not since the press.
  vista_.sposta(at - ultimo_);
  vistaFatta_ = true;
  ultimo_ = at;
  update();
}

void MappaVista::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A release without a drag counts as a click on a marker.
  if (!trascina_) scegli(event->position().toPoint(), event->globalPosition().toPoint());
  trascina_ = false;
  unsetCursor();
}

void MappaVista::keyPressEvent(QKeyEvent* event) {
  const QPointF centre(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Home:
      adattaTutto();
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      vista_.zoom(centre, 1.5);
      update();
      break;
    case Qt::Key_Minus:
      vista_.zoom(centre, 1 / 1.5);
      update();
      break;
    default:
      // Other keys go to the base class so they can reach the parents.
      QWidget::keyPressEvent(event);
  }
}

void MappaVista::scegli(QPoint at, QPoint globale) {
  if (disegno_ == nullptr || disegno_->scena.size() == 0) return;
  // The click radius is converted to degrees separately on each axis, because a pixel spans
  // different amounts of longitude and latitude (more so under Mercator).
  const std::optional<std::uint32_t> point =
      disegno_->punti.nearest(vista_.longitudineA(at.x()), vista_.latitudineA(at.y()),
                              kRaggioClic * vista_.pixelLongitudine(), kRaggioClic * vista_.pixelLatitudine());
  if (point) emit rigaCliccata(disegno_->scena.rows[*point], globale);
}

Mappa::Mappa(const table::Table& table, Prompts& prompts, QWidget* parent)
    : QWidget(parent),
      table_(table),
      prompts_(prompts),
      sistema_(std::make_unique<SistemaDellaMappa>()),
      cantiere_(std::make_unique<Cantiere>([this](std::uint64_t numero, std::shared_ptr<const Disegno> disegno) {
        // The callback is posted as a queued call, so ricevi runs in this object's thread
        // whichever thread Cantiere calls from.
        QMetaObject::invokeMethod(
            this, [this, numero, disegno] { ricevi(numero, disegno); }, Qt::QueuedConnection);
      })),
      vista_(new MappaVista(this)),
      adatta_(new QPushButton(this)),
      salva_(new QPushButton(this)),
      conteggio_(new QLabel(this)),
      suggerimenti_(new QLabel(this)),
      problemi_(new QListWidget(this)) {
  // scriviTesti finds the buttons by these names through kMappaCaptions.
  setObjectName(QStringLiteral("Mappa_LAY"));
  vista_->setObjectName(QStringLiteral("MappaVista"));
  adatta_->setObjectName(QStringLiteral("Adatta_BTN"));
  salva_->setObjectName(QStringLiteral("SalvaImmagine_BTN"));
  conteggio_->setObjectName(QStringLiteral("RigheProblemi_LAB"));
  suggerimenti_->setObjectName(QStringLiteral("Suggerimenti_LAB"));
  problemi_->setObjectName(QStringLiteral("RigheProblemi_LST"));

  suggerimenti_->setWordWrap(true);
  QPalette yellow = suggerimenti_->palette();
  yellow.setColor(QPalette::WindowText, kGiallo);
  suggerimenti_->setPalette(yellow);
  suggerimenti_->hide();
  problemi_->setMaximumHeight(110);
  problemi_->setUniformItemSizes(true);
  problemi_->hide();

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(adatta_);
  buttons->addWidget(salva_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(buttons);
  layout->addWidget(vista_, 1);
  layout->addWidget(conteggio_);
  layout->addWidget(suggerimenti_);
  layout->addWidget(problemi_);

  connect(adatta_, &QPushButton::clicked, vista_, &MappaVista::adattaTutto);
  connect(salva_, &QPushButton::clicked, this, &Mappa::salvaImmagineChiesto);
  // Selects the row and shows its values next to the cursor.
  connect(vista_, &MappaVista::rigaCliccata, this, [this](int row, QPoint globale) {
    emit rigaScelta(row);
    QToolTip::showText(globale, valoriRiga(row), vista_);
  });
  connect(problemi_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = item->data(Qt::UserRole).toInt();
    // The "… more rows" item carries -1 and selects nothing.
    if (row >= 0) emit rigaScelta(row);
  });
  scriviTesti();
}

// The thread is stopped first: nothing it hands over may arrive once the
// map is gone.
Mappa::~Mappa() { cantiere_.reset(); }

void Mappa::setImpostazioni(Impostazioni impostazioni) {
  impostazioni_ = std::move(impostazioni);
  aggiorna();
}

void Mappa::setRigaCorrente(std::function<int()> rigaCorrente) { vista_->setRigaCorrente(std::move(rigaCorrente)); }

void Mappa::seguiTabella(QAbstractItemModel* model) {
  connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    // Only with a snapshot is a dirty range kept, and it only widens. Changes on rows 5–7 and then
    // 2–3 give 2..7, which the next ricalcola copies again.
    if (copia_) {
      sporcaDa_ = sporcaDa_ < 0 ? from.row() : std::min(sporcaDa_, from.row());
      sporcaA_ = std::max(sporcaA_, to.row());
    }
    tabellaCambiata(false);
  });
  // Any change of shape makes the snapshot useless, so it is discarded.
  auto reshaped = [this] { tabellaCambiata(true); };
  connect(model, &QAbstractItemModel::modelReset, this, reshaped);
  connect(model, &QAbstractItemModel::layoutChanged, this, reshaped);
  connect(model, &QAbstractItemModel::headerDataChanged, this, reshaped);
  connect(model, &QAbstractItemModel::rowsInserted, this, reshaped);
  connect(model, &QAbstractItemModel::rowsRemoved, this, reshaped);
  connect(model, &QAbstractItemModel::rowsMoved, this, reshaped);
  connect(model, &QAbstractItemModel::columnsInserted, this, reshaped);
  connect(model, &QAbstractItemModel::columnsRemoved, this, reshaped);
  connect(model, &QAbstractItemModel::columnsMoved, this, reshaped);
}

void Mappa::seguiOpzioni(QWidget* controls) {
  for (QAbstractButton* button : controls->findChildren<QAbstractButton*>()) {
    // Any change in the option controls schedules a redraw; ricalcola decides whether anything
    // really changed.
    connect(button, &QAbstractButton::toggled, this, &Mappa::aggiorna);
  }
  for (QComboBox* list : controls->findChildren<QComboBox*>()) {
    connect(list, &QComboBox::currentIndexChanged, this, &Mappa::aggiorna);
  }
  for (QLineEdit* field : controls->findChildren<QLineEdit*>()) {
    connect(field, &QLineEdit::textChanged, this, &Mappa::aggiorna);
  }
}

void Mappa::setInglese(bool inglese) {
  inglese_ = inglese;
  vista_->setInglese(inglese);
  scriviTesti();
  // The problem texts are built in the current language, so they are rebuilt too.
  riempiProblemi();
}

void Mappa::scriviTesti() {
  for (const Caption& caption : kMappaCaptions) {
    // Every control named in kMappaCaptions must be a QPushButton child here, because the result
    // is used without a check.
    findChild<QPushButton*>(QLatin1String(caption.control))
        ->setText(QString::fromUtf8(inglese_ ? caption.english : caption.italian));
  }
  adatta_->setToolTip(testo("Tutti i punti in vista (Home)", "Every point in sight (Home)"));
}

// Shows and resizes only schedule the work; ricalcola skips it while the map is hidden or has zero
// width.
void Mappa::showEvent(QShowEvent*) { aggiorna(); }

void Mappa::resizeEvent(QResizeEvent*) { aggiorna(); }

void Mappa::tabellaCambiata(bool forma) {
  tabellaCambiata_ = true;
  if (forma) {
    copia_.reset();
    sporcaDa_ = sporcaA_ = -1;
  }
  aggiorna();
}

void Mappa::aggiorna() {
  // Many calls in one event-loop turn lead to a single ricalcola.
  if (programmato_) return;
  programmato_ = true;
  QTimer::singleShot(0, this, &Mappa::ricalcola);
}

void Mappa::ricalcola() {
  programmato_ = false;
  // A closed map costs nothing: it draws again when it is opened.
  if (!impostazioni_ || !isVisible() || width() == 0) return;
  auto [options, selection] = impostazioni_();
  table::TableRows live(table_);
  const kml::ColumnRoles roles = kml::resolveRoles(live, selection);
  // Nothing is done when the table, the scene's options and the roles are all as last drawn.
  if (calcolata_ && !tabellaCambiata_ && map::sameScene(options, opzioni_) && sameRoles(roles, ruoli_)) return;
  calcolata_ = true;
  tabellaCambiata_ = false;
  opzioni_ = options;
  ruoli_ = roles;
  // Every drawing request gets a larger number, which lets ricevi tell late results apart.
  const std::uint64_t numero = ++richiesto_;
  // Small tables are drawn synchronously, and the snapshot is dropped so a later large path starts
  // afresh.
  if (table_.rowCount() <= kRigheSulPosto) {
    copia_.reset();
    ricevi(numero, sistema_->disegna(live, options, selection));
    return;
  }
  const std::vector<int> columns = map::sceneColumns(options, roles);
  if (copia_) {
    // Only the dirty rows are copied again, and then the columns the scene needs are brought in.
    if (sporcaDa_ >= 0) copia_ = copia_->withRows(table_, sporcaDa_, sporcaA_);
    copia_ = copia_->withColumns(table_, columns);
  } else {
    copia_ = table::TableSnapshot(table_, columns);
  }
  sporcaDa_ = sporcaA_ = -1;
  cantiere_->chiedi({numero, *copia_, options, selection});
  // Called here so the count line can show the drawing note while the worker runs.
  riempiProblemi();
}

void Mappa::ricevi(std::uint64_t numero, std::shared_ptr<const Disegno> disegno) {
  // Results equal to or older than the last taken are dropped: if requests 4 and 5 are sent and 5
  // arrives first, 4 is ignored.
  if (numero <= ricevuto_) return;
  ricevuto_ = numero;
  vista_->setDisegno(std::move(disegno));
  riempiProblemi();
}

void Mappa::riempiProblemi() {
  const Disegno* disegno = vista_->disegno();
  const QString calcolo = inCorso() ? testo("  (calcolo in corso…)", "  (drawing…)") : QString();
  problemi_->clear();
  // With no drawing, or a failed one, only the status stays visible.
  if (disegno == nullptr || !disegno->errore.empty()) {
    conteggio_->setText(calcolo.trimmed());
    suggerimenti_->hide();
    problemi_->hide();
    return;
  }
  const map::Scene& scene = disegno->scena;
  conteggio_->setText(testo("Righe non disegnate: %1 su %2", "Rows not drawn: %1 of %2")
                          .arg(scene.problems.size())
                          .arg(scene.rowCount) +
                      calcolo);
  const geo::Language language = inglese_ ? geo::Language::English : geo::Language::Italian;
  QStringList hints;
  for (const geo::Hint& hint : scene.hints) hints << QString::fromStdString(geo::hintText(hint, language));
  suggerimenti_->setText(hints.join(u'\n'));
  suggerimenti_->setVisible(!hints.isEmpty());

  // At most kProblemiElencati rows are listed, followed by one item counting the rest.
  const int shown = std::min<int>(static_cast<int>(scene.problems.size()), kProblemiElencati);
  for (int k = 0; k < shown; ++k) {
    const map::Scene::Problem& problem = scene.problems[static_cast<std::size_t>(k)];
    // The latitude and longitude cells are handed in for the problem texts to use.
    const geo::CellTexts cells{table_.cell(scene.roles.latitude, problem.row),
                               table_.cell(scene.roles.longitude, problem.row)};
    QStringList parts;
    for (int p = 0; p < problem.count; ++p) {
      const geo::Problem& what = problem.problems[static_cast<std::size_t>(p)];
      const std::string said = kml::problemText(scene.report, kml::rowProblem(problem.row, 0, what, cells), language);
      parts << QString::fromStdString(said);
    }
    // Row numbers are shown 1-based, while the item carries the 0-based row.
    auto* item = new QListWidgetItem(testo("Riga %1: ", "Row %1: ").arg(problem.row + 1) + parts.join(QStringLiteral("; ")));
    item->setData(Qt::UserRole, problem.row);
    problemi_->addItem(item);
  }
  if (scene.problems.size() > static_cast<std::size_t>(shown)) {
    auto* item = new QListWidgetItem(
        testo("… e altre %1 righe", "… and %1 more rows").arg(scene.problems.size() - static_cast<std::size_t>(shown)));
    item->setData(Qt::UserRole, -1);
    problemi_->addItem(item);
  }
  problemi_->setVisible(!scene.problems.empty());
}

QString Mappa::valoriRiga(int row) const {
  // Shows the 1-based row, then up to kCelleNelSuggerimento columns, each cut by fromView.
  QStringList lines{testo("Riga %1", "Row %1").arg(row + 1)};
  const int columns = std::min(table_.columnCount(), kCelleNelSuggerimento);
  for (int c = 0; c < columns; ++c) {
    lines << fromView(table_.header(c)) + QStringLiteral(": ") + fromView(table_.cell(c, row));
  }
  if (table_.columnCount() > columns) lines << QStringLiteral("…");
  return lines.join(u'\n');
}

void Mappa::SalvaImmagine_BTNClick() {
  std::optional<std::string> path = prompts_.saveImageFileName("mappa.png");
  if (!path) return;
  // The target path is checked before anything is drawn.
  text::checkOutputIsAFile(*path);
  salvaImmagine(*path);
}

void Mappa::salvaImmagine(const std::string& path) {
  // The whole image is built in memory and written afterwards in one go, so a failure while
  // drawing leaves the file unwritten.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The extension is compared without regard to case, and any name not ending in .svg is saved as
  // PNG.
  const bool svg = QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  if (svg) {
#ifdef PINTARA_WITH_SVG
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(vista_->size());
    generator.setViewBox(QRect(QPoint(0, 0), vista_->size()));
    generator.setTitle(QStringLiteral("Pintara"));
    QPainter painter(&generator);
    Vista vista = vista_->vista();
    vista.dimensione = vista_->size();
    std::vector<map::Cluster> gruppi;
    // No row is marked as current in the picture, and a local cluster list leaves the widget's own
    // untouched.
    disegnaMappa(painter, vista_->disegno(), vista, Aspetto{-1, inglese_}, gruppi);
    painter.end();
#else
    throw text::Error("SVG images are not available in this build: save as PNG");
#endif
  } else {
    // The PNG is at logical size, taken from the same drawing as a paint.
    vista_->immagine().save(&buffer, "PNG");
  }
  text::FileSink file(path);
  file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  file.commit();
}

namespace {

// The handle between the grid and the map: a strip captioned "Mappa" that
// opens or closes the map when clicked and resizes it when dragged.
class ManigliaMappa : public QSplitterHandle {
 public:
  ManigliaMappa(Qt::Orientation orientation, DivisoreMappa* divisore)
      : QSplitterHandle(orientation, divisore), divisore_(divisore) {
    setObjectName(QStringLiteral("ManigliaMappa"));
    setCursor(Qt::PointingHandCursor);
  }

  QSize sizeHint() const override { return {kManiglia, kManiglia}; }

 protected:
  // The caption is rotated to read bottom to top, so the text rectangle swaps width and height.
  // The arrow shows whether the map is open.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x2C, 0x32, 0x3A));
    painter.setPen(QColor(0xD8, 0xDC, 0xE0));
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(-90);
    const bool open = divisore_->aperta();
    const QString caption = testoMappa(open ? "Mappa ▾" : "Mappa ▴", open ? "Map ▾" : "Map ▴", divisore_->inglese());
    painter.drawText(QRectF(-height() / 2.0, -width() / 2.0, height(), width()), Qt::AlignCenter, caption);
  }
  void mousePressEvent(QMouseEvent* event) override {
    premuto_ = event->globalPosition().toPoint();
    QSplitterHandle::mousePressEvent(event);
  }
  // A release within kTrascinamento of the press toggles the map, while the base class still
  // carries out any drag.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QSplitterHandle::mouseReleaseEvent(event);
    if ((event->globalPosition().toPoint() - premuto_).manhattanLength() <= kTrascinamento) {
      divisore_->apri(!divisore_->aperta());
    }
  }

 private:
  DivisoreMappa* divisore_;
  QPoint premuto_;
};

}  // namespace

DivisoreMappa::DivisoreMappa(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setHandleWidth(kManiglia);
  setChildrenCollapsible(true);
  auto* toggle = new QAction(this);
  toggle->setObjectName(QStringLiteral("Mappa_ACT"));
  toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  // Ctrl+M works anywhere in the window.
  toggle->setShortcutContext(Qt::WindowShortcut);
  addAction(toggle);
  connect(toggle, &QAction::triggered, this, [this] { apri(!aperta()); });
  // After a drag, the handle is repainted so its arrow follows the open or closed state.
  connect(this, &QSplitter::splitterMoved, this, [this] {
    if (QSplitterHandle* h = handle(1)) h->update();
  });
}

QSplitterHandle* DivisoreMappa::createHandle() { return new ManigliaMappa(orientation(), this); }

// The map is the second widget and counts as open whenever it has any width.
bool DivisoreMappa::aperta() const {
  const QList<int> widths = sizes();
  return widths.size() > 1 && widths[1] > 0;
}

void DivisoreMappa::apri(bool aperta) {
  // Nothing happens with fewer than two widgets or when the map is already as asked.
  if (count() < 2 || aperta == this->aperta()) return;
  QWidget* window = this->window();
  const QList<int> widths = sizes();
  const int total = widths[0] + widths[1];
  if (aperta) {
    const int wanted = larghezza_ > 0 ? larghezza_ : kLarghezzaMappa;
    // The window widens for the map as far as its screen allows; where it
    // cannot, the grid makes room.
    int room = 0;
    if (QScreen* screen = window->screen()) {
      room = screen->availableGeometry().right() - window->frameGeometry().right();
    }
    // A maximized or full-screen window never grows. For example, with a total of 1000, wanted 480
    // and room 300, the grid gets 520 and the map 480, and then the window grows by 300, which the
    // grid absorbs through its stretch factor.
    allargata_ = window->isMaximized() || window->isFullScreen() ? 0 : std::clamp(room, 0, wanted);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    setSizes({std::max(total - wanted, 1), wanted});
    if (allargata_ > 0) window->resize(window->width() + allargata_, window->height());
  } else {
    // The map's width is remembered for the next opening, and the window shrinks by exactly what
    // opening added.
    larghezza_ = widths[1];
    setSizes({total, 0});
    if (allargata_ > 0) window->resize(window->width() - allargata_, window->height());
    allargata_ = 0;
  }
  if (QSplitterHandle* h = handle(1)) h->update();
}

void DivisoreMappa::setInglese(bool inglese) {
  inglese_ = inglese;
  // Repaints the caption in the new language.
  if (QSplitterHandle* h = handle(1)) h->update();
}
