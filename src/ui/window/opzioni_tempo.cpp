#include "ui/window/opzioni_tempo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>
#include <string_view>

#include "datetime/time_text.h"
#include "datetime/time_zone.h"
#include "text/error.h"
#include "ui/common/text_colours.h"
#include "ui/window/captions.h"

namespace {

using namespace text_colours;

// The item of Ora_LST that names no column: the date column holds the time.
constexpr int kNessunaOra = 0;
const QString kSenzaColonna = QStringLiteral("—");
// The zone list's items hold what the run is given: a name, or nothing for
// the system's own zone where the list has no name for it.
constexpr int kFusoRole = Qt::UserRole;
const QColor kTestoErrato(0xFF, 0x60, 0x60);

// The caption in the installed language; the language switch writes it again.
QString didascalia(const char* control) {
  for (const Caption& caption : kDidascalie) {
    if (std::string_view(caption.control) == control) return captionText("TMenuGEN", caption);
  }
  return {};
}

// A caption in its colour while it applies, grey while it does not.
template <typename T>
T* control(QWidget* parent, const char* name, const char* colour) {
  auto* widget = new T(didascalia(name), parent);
  widget->setObjectName(QLatin1String(name));
  setTextColour(widget, colour);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(QLatin1String(kGrey)));
  widget->setPalette(palette);
  return widget;
}

QComboBox* elenco(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->setEditable(false);
  // Long headers and zone names keep the column's width; the pop-up shows
  // them whole.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(10);
  return list;
}

std::vector<std::string> testi(const QStringList& headers) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(headers.size()));
  for (const QString& header : headers) texts.push_back(header.toStdString());
  return texts;
}

// Fills a column list with the headers, on `keep`'s header when it is
// still there, else on `found`; `offset` items stand before the headers.
void riempi(QComboBox* list, const QStringList& headers, int offset, const QString& keep, std::optional<int> found,
            int fallback) {
  QStringList fixed;
  for (int i = 0; i < offset; ++i) fixed.append(list->itemText(i));
  list->clear();
  list->addItems(fixed);
  list->addItems(headers);
  const int kept = keep.isEmpty() ? -1 : headers.indexOf(keep);
  int chosen = kept >= 0 ? kept + offset : found ? *found + offset : fallback;
  if (chosen >= list->count()) chosen = list->count() - 1;
  list->setCurrentIndex(chosen);
}

}  // namespace

OpzioniTempo::OpzioniTempo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OpzioniTempo_LAY"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  DataOra_CHK = control<QCheckBox>(this, "DataOra_CHK", kYellowGreen);
  DataOra_LST = elenco(this, "DataOra_LST");
  Ora_LAB = control<QLabel>(this, "Ora_LAB", kYellowGreen);
  Ora_LST = elenco(this, "Ora_LST");
  Ora_LST->addItem(kSenzaColonna);
  MeseGiorno_CHK = control<QCheckBox>(this, "MeseGiorno_CHK", kYellowGreen);
  FusoOrario_LAB = control<QLabel>(this, "FusoOrario_LAB", kYellowGreen);
  FusoOrario_LST = elenco(this, "FusoOrario_LST");
  StaccoTempo_CHK = control<QCheckBox>(this, "StaccoTempo_CHK", kYellowGreen);
  StaccoTempo_TXT = new QLineEdit(QStringLiteral("10min"), this);
  StaccoTempo_TXT->setObjectName(QStringLiteral("StaccoTempo_TXT"));
  StaccoTempo_TXT->setMaximumWidth(64);
  Lunghezze_CHK = control<QCheckBox>(this, "Lunghezze_CHK", kOrange);

  // The database's zones and UTC, on the system's zone; a system zone the
  // list does not name (a link such as Etc/UTC, a TZ rule) stands first
  // and leaves the run to find it itself.
  for (const std::string& name : datetime::zoneNames()) {
    FusoOrario_LST->addItem(QString::fromStdString(name), QString::fromStdString(name));
  }
  const QString system = fusoDiSistema();
  int item = FusoOrario_LST->findData(system, kFusoRole);
  if (item < 0) {
    FusoOrario_LST->insertItem(0, system.isEmpty() ? QStringLiteral("UTC") : system, QString());
    item = 0;
  }
  FusoOrario_LST->setCurrentIndex(item);

  auto* rientro = [] {
    auto* box = new QVBoxLayout;
    box->setContentsMargins(18, 0, 0, 0);
    box->setSpacing(2);
    return box;
  }();
  rientro->addWidget(DataOra_LST);
  rientro->addWidget(Ora_LAB);
  rientro->addWidget(Ora_LST);
  rientro->addWidget(MeseGiorno_CHK);
  rientro->addWidget(FusoOrario_LAB);
  rientro->addWidget(FusoOrario_LST);
  rientro->addWidget(StaccoTempo_CHK);
  auto* stacco = new QHBoxLayout;
  stacco->setContentsMargins(18, 0, 0, 0);
  stacco->addWidget(StaccoTempo_TXT);
  stacco->addStretch(1);
  rientro->addLayout(stacco);
  layout->addWidget(DataOra_CHK);
  layout->addLayout(rientro);
  layout->addSpacing(6);
  layout->addWidget(Lunghezze_CHK);

  connect(DataOra_CHK, &QCheckBox::toggled, this, &OpzioniTempo::aggiornaAbilitati);
  connect(StaccoTempo_CHK, &QCheckBox::toggled, this, &OpzioniTempo::aggiornaAbilitati);
  connect(StaccoTempo_TXT, &QLineEdit::textChanged, this, &OpzioniTempo::segnaStacco);
  aggiornaAbilitati();
}

QString OpzioniTempo::fusoDiSistema() const {
  return QString::fromStdString(datetime::TimeZone::system().name());
}

void OpzioniTempo::setModo(kml::Mode modo) {
  modo_ = modo;
  aggiornaAbilitati();
}

bool OpzioniTempo::tempiUsati() const { return DataOra_CHK->isChecked() && modo_ != kml::Mode::Polygons; }

bool OpzioniTempo::staccoUsato() const {
  return tempiUsati() && modo_ == kml::Mode::JoinedPoints && StaccoTempo_CHK->isChecked();
}

void OpzioniTempo::aggiornaAbilitati() {
  DataOra_CHK->setEnabled(modo_ != kml::Mode::Polygons);
  const bool times = tempiUsati();
  for (QWidget* control : std::initializer_list<QWidget*>{DataOra_LST, Ora_LAB, Ora_LST, MeseGiorno_CHK,
                                                           FusoOrario_LAB, FusoOrario_LST}) {
    control->setEnabled(times);
  }
  StaccoTempo_CHK->setEnabled(times && modo_ == kml::Mode::JoinedPoints);
  StaccoTempo_TXT->setEnabled(staccoUsato());
  Lunghezze_CHK->setEnabled(modo_ == kml::Mode::JoinedPoints);
  segnaStacco();
}

// A gap that is no span of time shows in red while it would be used.
void OpzioniTempo::segnaStacco() {
  const bool wrong = staccoUsato() && !datetime::readDuration(StaccoTempo_TXT->text().toStdString());
  QPalette palette = StaccoTempo_TXT->palette();
  palette.setColor(QPalette::Text, wrong ? kTestoErrato : QWidget::palette().color(QPalette::Text));
  StaccoTempo_TXT->setPalette(palette);
}

void OpzioniTempo::riempiColonne(const QStringList& headers) {
  const kml::TimeColumns found = kml::findTimeColumns(testi(headers));
  riempi(DataOra_LST, headers, 0, DataOra_LST->currentText(), found.time, headers.isEmpty() ? -1 : 0);
  const QString clock = Ora_LST->currentIndex() > kNessunaOra ? Ora_LST->currentText() : QString();
  // A clock the user left at "—" stays there.
  riempi(Ora_LST, headers, 1, clock, Ora_LST->currentIndex() > kNessunaOra ? found.clock : std::nullopt, kNessunaOra);
}

void OpzioniTempo::trovaColonne(const QStringList& headers) {
  const kml::TimeColumns found = kml::findTimeColumns(testi(headers));
  // Times ticked for a file before do not read another file's first column.
  if (!found.time) DataOra_CHK->setChecked(false);
  riempi(DataOra_LST, headers, 0, QString(), found.time, headers.isEmpty() ? -1 : 0);
  riempi(Ora_LST, headers, 1, QString(), found.clock, kNessunaOra);
}

void OpzioniTempo::opzioni(kml::Options& options) const {
  if (tempiUsati()) {
    options.timeSource = Ora_LST->currentIndex() > kNessunaOra ? kml::TimeSource::DateAndClock
                                                               : kml::TimeSource::Column;
    if (MeseGiorno_CHK->isChecked()) options.dayOrder = datetime::DayOrder::MonthFirst;
    options.timeZone = FusoOrario_LST->currentData(kFusoRole).toString().toStdString();
    if (staccoUsato()) {
      options.cutGapSeconds = datetime::readDuration(StaccoTempo_TXT->text().toStdString()).value_or(0);
    }
  }
  if (Lunghezze_CHK->isEnabled() && Lunghezze_CHK->isChecked()) options.pathMeasures = kml::PathMeasures::On;
}

void OpzioniTempo::ruoli(kml::RoleSelection& selection) const {
  if (!tempiUsati()) return;
  if (DataOra_LST->currentIndex() >= 0) selection.time = DataOra_LST->currentText().toStdString();
  if (Ora_LST->currentIndex() > kNessunaOra) selection.clock = Ora_LST->currentText().toStdString();
}

void OpzioniTempo::verifica() const {
  if (staccoUsato() && !datetime::readDuration(StaccoTempo_TXT->text().toStdString())) {
    throw text::Error(QCoreApplication::translate("TMenuGEN",
                                                  "Stacco: serve un intervallo di tempo come 10min, 90s, 2h o 1h30min, non '%1'")
                          .arg(StaccoTempo_TXT->text())
                          .toStdString());
  }
}
