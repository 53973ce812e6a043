/*
 * Shows the map widget: the view, its buttons and background list, the time period, the count of
 * rows not drawn, hints, and a clickable list of problem rows. Every change of table, options,
 * size or visibility goes through aggiorna, which folds repeated calls into one ricalcola on the
 * next event-loop turn. ricalcola returns early when nothing that shapes the drawing changed.
 * Small tables are drawn on the spot; larger ones are handed to the Cantiere's thread as a
 * snapshot that is refreshed only in its dirty rows and needed columns. Each request is numbered,
 * and ricevi keeps only drawings newer than the last one it took. Saving makes a PNG through
 * fotografa or an SVG through QSvgGenerator.
 */
#include "ui/map/mappa.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QBuffer>
#include <QComboBox>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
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
#include "ui/common/caption.h"
#include "ui/dialogs/prompts.h"
#include "ui/map/cantiere.h"
#include "ui/map/dimensione_immagine.h"
#include "ui/map/immagine_mappa.h"
#include "ui/map/servizio_sfondo.h"
#include "ui/map/tessere.h"
#include "ui/map/sistema_della_mappa.h"
#include "ui/map/strumenti_mappa.h"

namespace {

// The map's buttons; its other texts hold numbers and reasons.
constexpr Caption kMappaCaptions[] = {
    {"Adatta_BTN", QT_TRANSLATE_NOOP("Mappa", "Mostra tutto")},
    {"SalvaImmagine_BTN", QT_TRANSLATE_NOOP("Mappa", "Salva immagine...")},
};
// The backgrounds, in the order of the list above the map.
constexpr Caption kSfondi[] = {
    {"Nessuno", QT_TRANSLATE_NOOP("Mappa", "Nessuno sfondo")},
    {"OpenStreetMap", QT_TRANSLATE_NOOP("Mappa", "OpenStreetMap")},
    {"Altro", QT_TRANSLATE_NOOP("Mappa", "Altro servizio...")},
};
// %1 is filled with the reason carried by Tessere's nonDisponibile signal, or with
// tessere_->errore() when the language changes.
constexpr Caption kSfondoMancante = {"SfondoMancante_LAB", QT_TRANSLATE_NOOP("Mappa", "Sfondo non disponibile: %1")};
constexpr Caption kAttesaTessere = {"AttesaTessere", QT_TRANSLATE_NOOP("Mappa", "Attesa dello sfondo…")};
// The list under the map shows this many rows; the rest are counted.
constexpr int kProblemiElencati = 1000;
// The row tooltip lists at most this many columns, and each header and cell is cut to kTestoCella
// characters.
constexpr int kCelleNelSuggerimento = 12;
constexpr qsizetype kTestoCella = 60;
const QColor kGiallo(0xFF, 0xFF, 0x00);

// A 70-character cell shows its first 60 characters plus an ellipsis. The count is in UTF-16
// units, not in characters as people see them.
QString fromView(std::string_view text, qsizetype most = kTestoCella) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (shown.size() > most) shown = shown.left(most) + u'…';
  return shown;
}

// Every role: a change of the category, folder or time column changes the
// drawing as much as the coordinates' do.
bool sameRoles(const kml::ColumnRoles& a, const kml::ColumnRoles& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude && a.altitude == b.altitude &&
         a.description == b.description && a.colour == b.colour && a.folder == b.folder &&
         a.category == b.category && a.time == b.time && a.clock == b.clock;
}

// A moment as the document writes it, for people: "2024-05-06 08:15:30",
// a day as its date.
QString momento(const datetime::Instant& instant) {
  char buffer[datetime::kWhenRoom];
  // whenText writes into the caller's buffer, so the view is read before the buffer goes out of
  // scope.
  const std::string_view when = datetime::whenText(instant, buffer);
  QString text = QString::fromLatin1(when.data(), static_cast<qsizetype>(when.size()));
  text.replace(u'T', u' ');
  if (text.endsWith(u'Z')) text.chop(1);
  return text;
}

}  // namespace

Mappa::Mappa(const table::Table& table, Prompts& prompts, QWidget* parent)
    : QWidget(parent),
      tabella_(table),
      dialoghi_(prompts),
      sistema_(std::make_unique<SistemaDellaMappa>()),
      cantiere_(std::make_unique<Cantiere>([this](std::uint64_t numero, std::shared_ptr<const Disegno> disegno) {
        // The Cantiere callback is queued onto this object, so ricevi always runs in the map's
        // thread, whichever thread calls back. The captured shared_ptr keeps the drawing alive
        // until then.
        QMetaObject::invokeMethod(
            this, [this, numero, disegno] { ricevi(numero, disegno); }, Qt::QueuedConnection);
      })),
      tessere_(new Tessere(this)),
      vista_(new MappaVista(this)),
      strumenti_(new StrumentiMappa(vista_, prompts, this)),
      adatta_(new QPushButton(this)),
      salva_(new QPushButton(this)),
      sfondo_(new QComboBox(this)),
      sfondoMancante_(new QLabel(this)),
      conteggio_(new QLabel(this)),
      Periodo_LAB(new QLabel(this)),
      suggerimenti_(new QLabel(this)),
      problemi_(new QListWidget(this)) {
  setObjectName(QStringLiteral("Mappa_LAY"));
  vista_->setObjectName(QStringLiteral("MappaVista"));
  adatta_->setObjectName(QStringLiteral("Adatta_BTN"));
  salva_->setObjectName(QStringLiteral("SalvaImmagine_BTN"));
  sfondo_->setObjectName(QStringLiteral("Sfondo_LST"));
  sfondoMancante_->setObjectName(QStringLiteral("SfondoMancante_LAB"));
  // The three items get their texts in scriviTesti, in kSfondi order, which is the same 0/1/2
  // order that sfondoScelto_ and Sfondo_LSTClick use.
  for (int k = 0; k < 3; ++k) sfondo_->addItem(QString());
  sfondoMancante_->setWordWrap(true);
  sfondoMancante_->hide();
  conteggio_->setObjectName(QStringLiteral("RigheProblemi_LAB"));
  suggerimenti_->setObjectName(QStringLiteral("SuggerimentiMappa_LAB"));
  problemi_->setObjectName(QStringLiteral("RigheProblemi_LST"));
  Periodo_LAB->setObjectName(QStringLiteral("Periodo_LAB"));
  Periodo_LAB->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Periodo_LAB->hide();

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
  buttons->addWidget(sfondo_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(buttons);
  layout->addWidget(strumenti_);
  layout->addWidget(vista_, 1);
  layout->addWidget(strumenti_->riga());
  layout->addWidget(Periodo_LAB);
  layout->addWidget(sfondoMancante_);
  layout->addWidget(conteggio_);
  layout->addWidget(suggerimenti_);
  layout->addWidget(problemi_);

  connect(adatta_, &QPushButton::clicked, vista_, &MappaVista::adattaTutto);
  // `activated` fires only on a user's choice, so the setCurrentIndex calls in setSfondo do not
  // re-enter Sfondo_LSTClick.
  connect(sfondo_, &QComboBox::activated, this, &Mappa::Sfondo_LSTClick);
  connect(tessere_, &Tessere::arrivata, vista_, qOverload<>(&QWidget::update));
  connect(tessere_, &Tessere::nonDisponibile, this, [this](const QString& perche) {
    sfondoMancante_->setText(captionText("Mappa", kSfondoMancante).arg(perche));
    sfondoMancante_->show();
  });
  connect(salva_, &QPushButton::clicked, this, &Mappa::salvaImmagineChiesto);
  connect(vista_, &MappaVista::rigaCliccata, this, [this](int row, QPoint globale) {
    emit rigaScelta(row);
    QToolTip::showText(globale, valoriRiga(row), vista_);
  });
  connect(strumenti_, &StrumentiMappa::rigaScelta, this, &Mappa::rigaScelta);
  // The lambda reads opzioni_ at call time, so the tools always see the options of the latest
  // recalculation.
  strumenti_->setOpzioni([this] { return opzioni_; });
  connect(problemi_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = item->data(Qt::UserRole).toInt();
    // The closing "… and N more" item carries -1 and selects nothing.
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
    if (copia_) {
      // The dirty range only grows while a snapshot exists: edits to rows 5 and then 20-22 leave
      // 5..22. Without a snapshot, the whole table is copied anyway.
      sporcaDa_ = sporcaDa_ < 0 ? from.row() : std::min(sporcaDa_, from.row());
      sporcaA_ = std::max(sporcaA_, to.row());
    }
    tabellaCambiata(false);
  });
  // Any change of shape drops the snapshot, because its row and column indices no longer match the
  // table.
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
  // Any toggle, list choice or typed text in the options panel schedules a recalculation;
  // ricalcola then decides whether the scene really differs.
  for (QAbstractButton* button : controls->findChildren<QAbstractButton*>()) {
    connect(button, &QAbstractButton::toggled, this, &Mappa::aggiorna);
  }
  for (QComboBox* list : controls->findChildren<QComboBox*>()) {
    connect(list, &QComboBox::currentIndexChanged, this, &Mappa::aggiorna);
  }
  for (QLineEdit* field : controls->findChildren<QLineEdit*>()) {
    connect(field, &QLineEdit::textChanged, this, &Mappa::aggiorna);
  }
}

void Mappa::setLingua(text::Language lingua) {
  lingua_ = lingua;
  vista_->setLingua(lingua);
  strumenti_->setLingua(lingua);
  scriviTesti();
  riempiProblemi();
}

void Mappa::scriviTesti() {
  for (const Caption& caption : kMappaCaptions) {
    findChild<QPushButton*>(QLatin1String(caption.control))
        ->setText(captionText("Mappa", caption));
  }
  adatta_->setToolTip(tr("Tutti i punti in vista (Home)"));
  for (int k = 0; k < 3; ++k) sfondo_->setItemText(k, captionText("Mappa", kSfondi[k]));
  // Only a visible message is translated again; a hidden one gets its text when nonDisponibile
  // next fires.
  if (sfondoMancante_->isVisible()) {
    sfondoMancante_->setText(captionText("Mappa", kSfondoMancante).arg(tessere_->errore()));
  }
}

void Mappa::ricordaIn(QSettings* settings) {
  settings_ = settings;
  if (settings_ == nullptr) return;
  // The tile cache and the saved background are set up only once settings exist.
  tessere_->setCache(cartellaCacheTessere(), limiteCacheTessere(settings_));
  setSfondo(leggiSfondo(*settings_));
}

void Mappa::setSfondo(const Sfondo& sfondo) {
  tessere_->setSfondo(sfondo);
  sfondoMancante_->hide();
  vista_->setSfondo(sfondo.attivo() ? tessere_ : nullptr);
  sfondoScelto_ = sfondo.tipo == Sfondo::Tipo::Nessuno ? 0 : sfondo.tipo == Sfondo::Tipo::OpenStreetMap ? 1 : 2;
  sfondo_->setCurrentIndex(sfondoScelto_);
  if (settings_ != nullptr) scriviSfondo(*settings_, sfondo);
}

void Mappa::Sfondo_LSTClick(int index) {
  // The first two entries apply at once; the third opens the service dialog on the current
  // background.
  if (index == 0) return setSfondo({});
  if (index == 1) return setSfondo(Sfondo::openStreetMap());
  TServizioSfondo dialog(tessere_->sfondo(), lingua_, this);
  if (dialoghi_.askDialog(dialog)) return setSfondo(dialog.sfondo());
  // `activated` has already moved the list, so a cancelled dialog puts it back on the previous
  // choice.
  sfondo_->setCurrentIndex(sfondoScelto_);
}

void Mappa::showEvent(QShowEvent*) { aggiorna(); }

void Mappa::resizeEvent(QResizeEvent*) {
  if (width() == 0) libera();
  aggiorna();
}

// Not when the window is minimised: it comes back as it was.
void Mappa::hideEvent(QHideEvent* event) {
  // Minimising sends a spontaneous hide, so the drawing is kept; a programmatic hide frees it.
  if (!event->spontaneous()) libera();
}

void Mappa::libera() {
  copia_.reset();
  sporcaDa_ = sporcaA_ = -1;
  // With calcolata_ cleared, the next ricalcola draws again even if nothing changed.
  calcolata_ = false;
  vista_->libera();
  // A pending fit to the new table is dropped along with the drawing.
  adattaDa_ = 0;
}

void Mappa::tabellaNuova() {
  vista_->tabellaNuova();
  // The fit waits for the first request after this one, so a drawing of the old table still in
  // flight cannot trigger it.
  adattaDa_ = richiesto_ + 1;
}

void Mappa::tabellaCambiata(bool forma) {
  tabellaCambiata_ = true;
  if (forma) {
    copia_.reset();
    sporcaDa_ = sporcaA_ = -1;
  }
  aggiorna();
}

void Mappa::aggiorna() {
  // Many signals in one event-loop turn give a single ricalcola.
  if (programmato_) return;
  programmato_ = true;
  QTimer::singleShot(0, this, &Mappa::ricalcola);
}

void Mappa::ricalcola() {
  programmato_ = false;
  // A closed map costs nothing: it draws again when it is opened.
  if (!impostazioni_ || !isVisible() || width() == 0) return;
  auto [options, selection] = impostazioni_();
  table::TableRows live(tabella_);
  const kml::ColumnRoles roles = kml::resolveRoles(live, selection);
  // The early return needs a drawing made since the last free, no table edit since then, the same
  // scene options and the same resolved column roles.
  if (calcolata_ && !tabellaCambiata_ && map::sameScene(options, opzioni_) && sameRoles(roles, ruoli_)) return;
  calcolata_ = true;
  tabellaCambiata_ = false;
  opzioni_ = options;
  ruoli_ = roles;
  const std::uint64_t numero = ++richiesto_;
  // Small tables are drawn from the live table on this thread. The snapshot is dropped because
  // dirty rows are tracked only while one exists.
  if (tabella_.rowCount() <= kRigheSulPosto) {
    copia_.reset();
    ricevi(numero, sistema_->disegna(live, options, selection));
    return;
  }
  const std::vector<int> columns = map::sceneColumns(options, roles);
  if (copia_) {
    // Dirty rows are re-copied first, then the snapshot is brought to the columns this scene
    // needs.
    if (sporcaDa_ >= 0) copia_ = copia_->withRows(tabella_, sporcaDa_, sporcaA_);
    copia_ = copia_->withColumns(tabella_, columns);
  } else {
    copia_ = table::TableSnapshot(tabella_, columns);
  }
  sporcaDa_ = sporcaA_ = -1;
  cantiere_->chiedi({numero, *copia_, options, selection});
  // The lists are refreshed now for the drawing still shown, with the in-progress note if a
  // request is running.
  riempiProblemi();
}

void Mappa::ricevi(std::uint64_t numero, std::shared_ptr<const Disegno> disegno) {
  // Results can arrive out of order: if request 4 arrives before 3, then 3 is dropped.
  if (numero <= ricevuto_) return;
  ricevuto_ = numero;
  // Closed meanwhile: the drawing is not kept.
  if (!isVisible() || width() == 0) {
    riempiProblemi();
    return;
  }
  // The fit runs on the first drawing numbered at or after the one tabellaNuova waited for.
  if (adattaDa_ != 0 && numero >= adattaDa_) {
    vista_->tabellaNuova();
    adattaDa_ = 0;
  }
  vista_->setDisegno(std::move(disegno));
  riempiProblemi();
}

void Mappa::scriviPeriodo() {
  const Disegno* disegno = vista_->disegno();
  if (disegno == nullptr || !disegno->errore.empty() || !disegno->scena.times) {
    Periodo_LAB->hide();
    return;
  }
  const map::Scene::TimeRange& times = *disegno->scena.times;
  // A day is a date, not a time on UTC's clock.
  const bool clock = times.first.precision == datetime::Precision::Second ||
                     times.last.precision == datetime::Precision::Second;
  const QString text =
      clock ? tr("Dal %1 al %2 (UTC)") : tr("Dal %1 al %2");
  Periodo_LAB->setText(text.arg(momento(times.first), momento(times.last)));
  Periodo_LAB->show();
}

void Mappa::riempiProblemi() {
  scriviPeriodo();
  const Disegno* disegno = vista_->disegno();
  // The note starts with two spaces so it can follow the count; trimmed() drops them when the note
  // stands alone.
  const QString calcolo = inCorso() ? tr("  (calcolo in corso…)") : QString();
  problemi_->clear();
  if (disegno == nullptr || !disegno->errore.empty()) {
    conteggio_->setText(calcolo.trimmed());
    suggerimenti_->hide();
    problemi_->hide();
    return;
  }
  const map::Scene& scene = disegno->scena;
  conteggio_->setText(tr("Righe non disegnate: %1 su %2")
                          .arg(scene.problems.size())
                          .arg(scene.rowCount) +
                      calcolo);
  QStringList hints;
  for (const geo::Hint& hint : scene.hints) hints << QString::fromStdString(geo::hintText(hint, lingua_));
  suggerimenti_->setText(hints.join(u'\n'));
  suggerimenti_->setVisible(!hints.isEmpty());

  // At most kProblemiElencati items are built, however many rows failed; the rest are counted in
  // one closing item.
  const int shown = std::min<int>(static_cast<int>(scene.problems.size()), kProblemiElencati);
  for (int k = 0; k < shown; ++k) {
    const map::Scene::Problem& problem = scene.problems[static_cast<std::size_t>(k)];
    // The row's latitude and longitude cells are given to each problem's text, which can quote
    // them.
    const geo::CellTexts cells{tabella_.cell(scene.roles.latitude, problem.row),
                               tabella_.cell(scene.roles.longitude, problem.row)};
    QStringList parts;
    // Only the first `count` entries of the row's problem array are filled.
    for (int p = 0; p < problem.count; ++p) {
      const geo::Problem& what = problem.problems[static_cast<std::size_t>(p)];
      const std::string said = kml::problemText(scene.report, kml::rowProblem(problem.row, 0, what, cells), lingua_);
      parts << QString::fromStdString(said);
    }
    auto* item = new QListWidgetItem(tr("Riga %1: ").arg(problem.row + 1) + parts.join(QStringLiteral("; ")));
    item->setData(Qt::UserRole, problem.row);
    problemi_->addItem(item);
  }
  if (scene.problems.size() > static_cast<std::size_t>(shown)) {
    auto* item = new QListWidgetItem(
        tr("… e altre %1 righe").arg(scene.problems.size() - static_cast<std::size_t>(shown)));
    item->setData(Qt::UserRole, -1);
    problemi_->addItem(item);
  }
  problemi_->setVisible(!scene.problems.empty());
}

QString Mappa::valoriRiga(int row) const {
  QStringList lines{tr("Riga %1").arg(row + 1)};
  const int columns = std::min(tabella_.columnCount(), kCelleNelSuggerimento);
  for (int c = 0; c < columns; ++c) {
    lines << fromView(tabella_.header(c)) + QStringLiteral(": ") + fromView(tabella_.cell(c, row));
  }
  // A closing ellipsis line marks that columns were left out.
  if (tabella_.columnCount() > columns) lines << QStringLiteral("…");
  return lines.join(u'\n');
}

void Mappa::SalvaImmagine_BTNClick() {
  // The size dialog starts from the view's current size.
  TDimensioneImmagine size(vista_->size(), lingua_, this);
  if (!dialoghi_.askDialog(size)) return;
  std::optional<std::string> path = dialoghi_.saveImageFileName(tr("mappa.png").toStdString());
  if (!path) return;
  // The path is checked before any drawing starts.
  text::checkOutputIsAFile(*path);
  salvaImmagine(*path, size.dimensione());
}

Aspetto Mappa::aspettoSalvato() const {
  Aspetto aspetto = vista_->aspetto();
  // The current-row highlight is left out of saved pictures.
  aspetto.rigaCorrente = -1;
  return aspetto;
}

void Mappa::salvaImmagine(const std::string& path, QSize dimensione) {
  // An empty size means the picture is taken at the view's own size.
  if (dimensione.isEmpty()) dimensione = vista_->size();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The extension alone decides the format, whatever its case: ".SVG" also gives SVG.
  const bool svg = QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  if (svg) {
#ifdef PINTARA_WITH_SVG
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(dimensione);
    generator.setViewBox(QRect(QPoint(0, 0), dimensione));
    generator.setTitle(QStringLiteral("Pintara"));
    QPainter painter(&generator);
    Vista vista = vista_->vista();
    // The widget's size is set before scaling, because vistaAllaDimensione derives its factor from
    // vista.dimensione.
    vista.dimensione = vista_->size();
    vista = vistaAllaDimensione(vista, dimensione);
    std::vector<map::Cluster> gruppi;
    disegnaMappa(painter, vista_->disegno(), vista, aspettoSalvato(), gruppi);
    painter.end();
#else
    // Builds without SVG support throw here, so nothing is written.
    throw text::Error(tr("Le immagini SVG non sono disponibili in questa versione: salva come PNG").toStdString());
#endif
  } else {
    Vista vista = vista_->vista();
    vista.dimensione = vista_->size();
    vista = vistaAllaDimensione(vista, dimensione);
    std::unique_ptr<QProgressDialog> progress;
    // A progress dialog appears only when a background is shown, because only then does fotografa
    // wait for tiles.
    if (vista_->sfondo() != nullptr) {
      progress = std::make_unique<QProgressDialog>(captionText("Mappa", kAttesaTessere),
                                                   tr("Annulla"), 0, 1, this);
      progress->setObjectName(QStringLiteral("AttesaTessere_BAR"));
      progress->setWindowModality(Qt::WindowModal);
      // Waits shorter than 300 ms finish without a dialog showing.
      progress->setMinimumDuration(300);
    }
    const std::optional<QImage> image =
        fotografa(vista_->disegno(), vista, aspettoSalvato(), vista_->sfondo() != nullptr ? tessere_ : nullptr,
                  [&](int done, int all) {
                    if (!progress) return true;
                    progress->setMaximum(all);
                    progress->setValue(done);
                    return !progress->wasCanceled();
                  });
    // A cancelled wait writes no file.
    if (!image) return;
    salvaPng(path, *image, vista);
    return;
  }
  // Only the SVG branch reaches here; the PNG branch has already returned.
  text::FileSink file(path);
  file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  file.commit();
}
