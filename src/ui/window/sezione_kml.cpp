/*
 * Builds the right-hand "Altre opzioni KML" column in a vertical layout: mode, balloon, folders,
 * category colours, altitude mode, the time options of OpzioniTempo, region splitting and
 * longitude wrapping. It follows the shared table model: header and column changes refill the
 * column lists, and resets and row changes re-check whether regions can be offered. opzioni and
 * ruoli only write the fields whose boxes are checked, leaving the rest as the caller set them.
 * Time options and checks are passed on to Tempo_LAY.
 */
#include "ui/window/sezione_kml.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/common/text_colours.h"
#include "ui/window/opzioni_tempo.h"

namespace {

using namespace text_colours;

// T must take a text and a parent, as QLabel, QRadioButton and QCheckBox do.
template <typename T>
T* control(QWidget* parent, const char* name, const char* text, const char* colour) {
  auto* widget = new T(QString::fromUtf8(text), parent);
  widget->setObjectName(QLatin1String(name));
  setTextColour(widget, colour);
  return widget;
}

QLabel* heading(QWidget* parent, const char* name, const char* text) {
  auto* label = control<QLabel>(parent, name, text, kWhite);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QComboBox* columnList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->setEditable(false);
  // A column list starts disabled and is enabled by its check box's toggled signal.
  list->setEnabled(false);
  return list;
}

// The caption of a check box beside it, on lines of its own.
class DidascaliaCasella : public QLabel {
 public:
  DidascaliaCasella(QCheckBox& box, QWidget* parent) : QLabel(parent), box_(box) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // As with a check box's own caption, the box toggles only on a left-button release inside the
    // label, so dragging out cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) box_.toggle();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  QCheckBox& box_;
};

std::optional<std::string> selectedText(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentText().toStdString();
}

}  // namespace

SezioneKML::SezioneKML(QAbstractItemModel& tabella, QAbstractButton& puntiUniti, QButtonGroup& tipoPunti,
                       QWidget* parent)
    : QWidget(parent), tabella_(tabella), puntiUniti_(puntiUniti) {
  setObjectName(QStringLiteral("OpzioniKML_LAY"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  layout->addWidget(heading(this, "OpzioniKML_LAB", "Altre opzioni KML"));

  Poligoni_CHK = control<QRadioButton>(this, "Poligoni_CHK", "Poligoni", kOrange);
  // The button joins the window's point-type group, making polygons exclusive with the other
  // drawing modes.
  tipoPunti.addButton(Poligoni_CHK);
  layout->addWidget(Poligoni_CHK);

  Fumetto_CHK = control<QCheckBox>(this, "Fumetto_CHK", "Tutte le colonne nel fumetto", kYellowGreen);
  layout->addWidget(Fumetto_CHK);

  layout->addSpacing(6);
  Cartelle_CHK = control<QCheckBox>(this, "Cartelle_CHK", "Cartelle per colonna", kOrange);
  Cartelle_LST = columnList(this, "Cartelle_LST");
  layout->addWidget(Cartelle_CHK);
  layout->addWidget(Cartelle_LST);
  // Only the list's enabled state follows the box. ruoli reads the list only when the box is
  // checked.
  connect(Cartelle_CHK, &QCheckBox::toggled, Cartelle_LST, &QWidget::setEnabled);

  layout->addSpacing(6);
  ColoriCategoria_CHK = control<QCheckBox>(this, "ColoriCategoria_CHK", "Colori per categoria", kYellow);
  ColoriCategoria_CHK->setToolTip(QStringLiteral("Un colore per ogni valore della colonna, al posto del colore "
                                                 "scelto a sinistra; la legenda mostra quale"));
  ColoriCategoria_LST = columnList(this, "ColoriCategoria_LST");
  layout->addWidget(ColoriCategoria_CHK);
  layout->addWidget(ColoriCategoria_LST);
  connect(ColoriCategoria_CHK, &QCheckBox::toggled, ColoriCategoria_LST, &QWidget::setEnabled);
  ColoriEstesi_CHK = control<QCheckBox>(this, "ColoriEstesi_CHK", "Altri colori nella colonna colore", kYellow);
  ColoriEstesi_CHK->setToolTip(QStringLiteral("Con \"Colore da colonna\": anche green, red, white, black, ..., "
                                              "#RRGGBB e aabbggrr"));
  layout->addWidget(ColoriEstesi_CHK);

  layout->addSpacing(6);
  layout->addWidget(control<QLabel>(this, "QuotaColonna_LAB", "Quota da colonna:", kCornflowerBlue));
  QuotaAssoluta_CHK = control<QRadioButton>(this, "QuotaAssoluta_CHK", "assoluta", kCornflowerBlue);
  QuotaRelativa_CHK = control<QRadioButton>(this, "QuotaRelativa_CHK", "relativa al terreno", kCornflowerBlue);
  auto* heights = new QButtonGroup(this);
  heights->setObjectName(QStringLiteral("modoquote"));
  heights->addButton(QuotaAssoluta_CHK);
  heights->addButton(QuotaRelativa_CHK);
  // Absolute is the default, and opzioni writes only the relative mode.
  QuotaAssoluta_CHK->setChecked(true);
  Estrusi_CHK = control<QCheckBox>(this, "Estrusi_CHK", "estrusi", kCornflowerBlue);
  Estrusi_CHK->setToolTip(QStringLiteral("Una linea dal terreno a ogni punto"));
  layout->addWidget(QuotaAssoluta_CHK);
  layout->addWidget(QuotaRelativa_CHK);
  layout->addWidget(Estrusi_CHK);

  layout->addSpacing(6);
  Tempo_LAY = new OpzioniTempo(this);
  layout->addWidget(Tempo_LAY);

  layout->addSpacing(6);
  SuddividiZone_CHK = control<QCheckBox>(this, "SuddividiZone_CHK", "Suddividi per zone", kYellowGreen);
  SuddividiZone_LAB = control<QLabel>(
      this, "SuddividiZone_LAB",
      "Per rilievi di oltre 20.000 punti: Google Earth carica solo le zone in vista. Solo Punti Singoli "
      "(i percorsi non si suddividono); scrive un file KMZ.",
      kGrey);
  SuddividiZone_LAB->setWordWrap(true);
  layout->addWidget(SuddividiZone_CHK);
  layout->addWidget(SuddividiZone_LAB);

  // Too long for one line of the column: the box's caption is a label that
  // wraps, and a click on it toggles the box as a caption's would.
  Longitudini360_CHK = control<QCheckBox>(this, "Longitudini360_CHK", "", kYellowGreen);
  // The box is created with an empty text and takes its caption from this wrapping label.
  auto* longitudes = new DidascaliaCasella(*Longitudini360_CHK, this);
  longitudes->setObjectName(QStringLiteral("Longitudini360_LAB"));
  longitudes->setText(QStringLiteral("longitudini da 0 a 360 (oltre 180 scritte meno 360)"));
  longitudes->setWordWrap(true);
  setTextColour(longitudes, kYellowGreen);
  auto* longitudesRow = new QHBoxLayout;
  longitudesRow->setSpacing(2);
  longitudesRow->addWidget(Longitudini360_CHK, 0, Qt::AlignTop);
  longitudesRow->addWidget(longitudes, 1);
  // Last, without a gap of its own: the column needs no scroll bar (which
  // would narrow it) at the window's first size.
  layout->addLayout(longitudesRow);

  // A reset can change both the headers and the row count, so it refreshes both.
  connect(&tabella_, &QAbstractItemModel::modelReset, this, [this] {
    riempiColonne();
    aggiornaZone();
  });
  connect(&tabella_, &QAbstractItemModel::headerDataChanged, this, &SezioneKML::riempiColonne);
  connect(&tabella_, &QAbstractItemModel::columnsInserted, this, &SezioneKML::riempiColonne);
  connect(&tabella_, &QAbstractItemModel::columnsRemoved, this, &SezioneKML::riempiColonne);
  connect(&tabella_, &QAbstractItemModel::columnsMoved, this, &SezioneKML::riempiColonne);
  // Row changes only move the count against kRigheZone, and the column lists stay as they are.
  connect(&tabella_, &QAbstractItemModel::rowsInserted, this, &SezioneKML::aggiornaZone);
  connect(&tabella_, &QAbstractItemModel::rowsRemoved, this, &SezioneKML::aggiornaZone);
  // Both mode buttons are watched, because aggiornaZone works out the mode from them.
  connect(&puntiUniti_, &QAbstractButton::toggled, this, &SezioneKML::aggiornaZone);
  connect(Poligoni_CHK, &QAbstractButton::toggled, this, &SezioneKML::aggiornaZone);
  riempiColonne();
  aggiornaZone();
}

QStringList SezioneKML::intestazioni() const {
  QStringList headers;
  for (int c = 0; c < tabella_.columnCount(); ++c) headers.append(tabella_.headerData(c, Qt::Horizontal).toString());
  return headers;
}

void SezioneKML::trovaColonne() { Tempo_LAY->trovaColonne(intestazioni()); }

void SezioneKML::riempiColonne() {
  const QStringList headers = intestazioni();
  Tempo_LAY->riempiColonne(headers);
  for (QComboBox* list : {Cartelle_LST, ColoriCategoria_LST}) {
    // The choice is kept by header text. If A,B,C had B chosen and A is removed, B stays chosen at
    // index 0. A vanished header falls to the first column, and no columns gives -1. With
    // duplicate headers the first match wins.
    const QString chosen = list->currentText();
    list->clear();
    list->addItems(headers);
    const int kept = headers.indexOf(chosen);
    list->setCurrentIndex(kept >= 0 ? kept : headers.isEmpty() ? -1 : 0);
  }
}

// Follows the drawing mode too: regions and times are for some modes only.
void SezioneKML::aggiornaZone() {
  // Polygons outrank joined points, and anything else counts as single points.
  const kml::Mode mode = Poligoni_CHK->isChecked() ? kml::Mode::Polygons
                         : puntiUniti_.isChecked() ? kml::Mode::JoinedPoints
                                                   : kml::Mode::SinglePoints;
  // Regions are offered only above kRigheZone rows and only for single points. A disabled box
  // keeps its check state.
  const bool offered = tabella_.rowCount() > kRigheZone && mode == kml::Mode::SinglePoints;
  SuddividiZone_CHK->setEnabled(offered);
  Tempo_LAY->setModo(mode);
}

void SezioneKML::opzioni(kml::Options& options) const {
  if (Poligoni_CHK->isChecked()) options.mode = kml::Mode::Polygons;
  if (Fumetto_CHK->isChecked()) options.balloon = kml::Balloon::AllColumns;
  if (Cartelle_CHK->isChecked()) options.folders = kml::Folders::ByColumn;
  // This overwrites the colour source the left panel always sets, so the category takes effect
  // only if this runs after that panel's opzioni.
  if (ColoriCategoria_CHK->isChecked()) options.colourSource = kml::ColourSource::Category;
  if (ColoriEstesi_CHK->isChecked()) options.colourWords = kml::ColourWords::Extended;
  if (QuotaRelativa_CHK->isChecked()) options.altitudeMode = kml::AltitudeMode::RelativeToGround;
  if (Estrusi_CHK->isChecked()) options.extrusion = kml::Extrusion::On;
  // A box left checked but disabled, by the mode or by the row count, writes no regions.
  if (SuddividiZone_CHK->isEnabled() && SuddividiZone_CHK->isChecked()) options.regions = kml::Regions::On;
  Tempo_LAY->opzioni(options);
  if (Longitudini360_CHK->isChecked()) options.wrapLongitudes = kml::WrapLongitudes::On;
}

void SezioneKML::verifica() const { Tempo_LAY->verifica(); }

void SezioneKML::ruoli(kml::RoleSelection& selection) const {
  // An unchecked box leaves selection.folder and selection.category as they were. A checked box
  // with an empty list gives no column.
  if (Cartelle_CHK->isChecked()) selection.folder = selectedText(Cartelle_LST);
  if (ColoriCategoria_CHK->isChecked()) selection.category = selectedText(ColoriCategoria_LST);
  Tempo_LAY->ruoli(selection);
}
