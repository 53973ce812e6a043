/*
 * Builds the toolbar under the map and the tools it drives: going to a row, measuring a distance,
 * and switches for labels and legend. It hooks into MappaVista three ways. An event filter reads
 * mouse moves, leaves, cursor changes and Esc. The click callback takes clicks while measuring.
 * The overlay callback fills each frame's Aspetto with the switches and the measured points. A
 * status label shows the cursor position, or the measuring prompt while measuring, and the
 * destructor unhooks all three if the view still exists.
 */
#include "ui/map/strumenti_mappa.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <exception>
#include <span>

#include "geo/geodesic.h"
#include "geo/reference_system.h"
#include "geo/transformation.h"
#include "kml/measures.h"
#include "map/scene.h"
#include "ui/common/caption.h"
#include "ui/dialogs/prompts.h"
#include "ui/map/mappa_disegno.h"
#include "ui/map/mappa_vista.h"

namespace {

constexpr Caption kStrumentiCaptions[] = {
    {"VaiAllaRiga_BTN", QT_TRANSLATE_NOOP("StrumentiMappa", "Vai alla riga...")},
    {"Distanza_BTN", QT_TRANSLATE_NOOP("StrumentiMappa", "Distanza")},
    {"Etichette_CHK", QT_TRANSLATE_NOOP("StrumentiMappa", "Etichette")},
    {"Legenda_CHK", QT_TRANSLATE_NOOP("StrumentiMappa", "Legenda")},
};
// A click within this many pixels of a marker measures from the marker.
constexpr double kAggancio = 8;

// A number as the table would hold it: decimal comma or point, no
// thousands separator, so that it can be copied into a cell.
QString numero(double value, int decimals, kml::NumberFormat format) {
  // A value that rounds to zero is set to 0, so e.g. −0.0000001 at 6 decimals is written 0.000000
  // rather than −0.000000.
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  QString text = QString::number(value, 'f', decimals);
  // Comma format only swaps the decimal point; QString::number writes no grouping, so no separator
  // can clash.
  if (format == kml::NumberFormat::Comma) text.replace(QLatin1Char('.'), QLatin1Char(','));
  return text;
}

QString gradi(double longitude, double latitude, kml::NumberFormat format) {
  // Latitude comes first in the text, although the arguments take longitude first.
  return QStringLiteral("Lat %1°  Lon %2°").arg(numero(latitude, 6, format), numero(longitude, 6, format));
}

}  // namespace

StrumentiMappa::StrumentiMappa(MappaVista* vista, Prompts& prompts, QWidget* parent)
    : QWidget(parent),
      vista_(vista),
      dialoghi_(prompts),
      vai_(new QPushButton(this)),
      distanza_(new QPushButton(this)),
      etichette_(new QCheckBox(this)),
      legenda_(new QCheckBox(this)),
      riga_(new QLabel) {
  setObjectName(QStringLiteral("Strumenti_LAY"));
  vai_->setObjectName(QStringLiteral("VaiAllaRiga_BTN"));
  distanza_->setObjectName(QStringLiteral("Distanza_BTN"));
  etichette_->setObjectName(QStringLiteral("Etichette_CHK"));
  legenda_->setObjectName(QStringLiteral("Legenda_CHK"));
  riga_->setObjectName(QStringLiteral("Posizione_LAB"));
  distanza_->setCheckable(true);
  // Labels as the map always wrote names; the legend when asked for, as
  // it covers a corner of the points.
  etichette_->setChecked(true);
  legenda_->setChecked(false);
  riga_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(vai_);
  layout->addWidget(distanza_);
  layout->addWidget(etichette_);
  layout->addWidget(legenda_);
  layout->addStretch(1);

  connect(vai_, &QPushButton::clicked, this, &StrumentiMappa::VaiAllaRiga_BTNClick);
  connect(distanza_, &QPushButton::clicked, this, &StrumentiMappa::Distanza_BTNClick);
  // Either switch only asks for a repaint: the overlay callback reads the boxes while painting.
  for (QCheckBox* box : {etichette_, legenda_}) connect(box, &QCheckBox::toggled, vista_, [this] { vista_->update(); });

  vista_->setMouseTracking(true);
  vistaOsservata_ = vista_.data();
  vista_->installEventFilter(this);
  // While measuring, a click adds a point, and returning true keeps the view from picking a row.
  vista_->setStrumento([this](QPointF at) {
    if (!misurando_) return false;
    aggiungiPunto(at);
    return true;
  });
  vista_->setSovrapposizioni([this](Aspetto& aspetto) {
    aspetto.etichette = etichette_->isChecked();
    aspetto.legenda = legenda_->isChecked();
    aspetto.misura = punti_;
    // A length is added only from two points on, and only when lunghezza() yields one.
    if (punti_.size() >= 2) {
      if (const std::optional<double> metres = lunghezza()) aspetto.testoMisura = testoLunghezza(*metres, lingua_);
    }
  });
  scriviTesti();
}

StrumentiMappa::~StrumentiMappa() {
  // If the view is already gone, there is nothing to unhook.
  if (vista_ == nullptr) return;
  vista_->removeEventFilter(this);
  vista_->setStrumento({});
  vista_->setSovrapposizioni({});
}

void StrumentiMappa::setLingua(text::Language lingua) {
  lingua_ = lingua;
  definizione_.clear();  // the system's name is said in the new language
  // Dropping the system too makes testoPosizione build the system and the transformation again on
  // the next move.
  sistema_.reset();
  scriviTesti();
}

void StrumentiMappa::scriviTesti() {
  for (const Caption& caption : kStrumentiCaptions) {
    // Each control in the table is found by the object name the constructor gave it.
    QAbstractButton* control = findChild<QAbstractButton*>(QLatin1String(caption.control));
    control->setText(captionText("StrumentiMappa", caption));
  }
  vai_->setToolTip(tr("Centra la mappa su una riga e la seleziona"));
  distanza_->setToolTip(tr("Clic su due o più punti della mappa; Esc per finire"));
  if (misurando_) scriviMisura();
}

QString StrumentiMappa::testoPosizione(double longitude, double latitude) {
  // Without an options source, default options are used.
  const kml::Options options = opzioni_ ? opzioni_() : kml::Options{};
  QString text = gradi(longitude, latitude, options.numberFormat);
  if (options.referenceSystem.empty()) return text;
  // The system and the transformation are built again only when the named system changes, so mouse
  // moves reuse them.
  if (sistema_ == nullptr || options.referenceSystem != definizione_) {
    definizione_ = options.referenceSystem;
    // Resetting first means a failed build leaves no transformation from the previous system, and
    // the text falls back to degrees.
    daWgs84_.reset();
    try {
      sistema_ = std::make_unique<geo::ReferenceSystem>(definizione_);
      daWgs84_ = std::make_unique<geo::Transformation>(geo::kWgs84Definition, definizione_);
    } catch (const std::exception&) {
      // The map says why the system cannot be made; the line keeps degrees.
      sistema_ = std::make_unique<geo::ReferenceSystem>();
    }
  }
  if (daWgs84_ == nullptr) return text;
  geo::Point point{longitude, latitude};
  geo::Reason outcome = geo::Reason::None;
  daWgs84_->apply(std::span(&point, 1), std::span(&outcome, 1));
  const QString name = QString::fromStdString(sistema_->name(lingua_));
  // A point the transformation cannot map shows the system's name followed by a dash.
  if (outcome != geo::Reason::None) return text + QStringLiteral("  ·  ") + name + QStringLiteral(": —");
  // A geographic target is written in degrees to 6 decimals; any other as E/N to 2 decimals.
  const QString there = daWgs84_->targetKind() == geo::SystemKind::Geographic
                            ? gradi(point.x, point.y, options.numberFormat)
                            : QStringLiteral("E %1  N %2")
                                  .arg(numero(point.x, 2, options.numberFormat), numero(point.y, 2, options.numberFormat));
  return text + QStringLiteral("  ·  ") + name + QStringLiteral(": ") + there;
}

bool StrumentiMappa::eventFilter(QObject* watched, QEvent* event) {
  if (watched != vistaOsservata_) return false;
  if (event->type() == QEvent::MouseMove) {
    const QPointF at = static_cast<QMouseEvent*>(event)->position();
    const Vista& vista = vista_->vista();
    posizione_ = testoPosizione(vista.longitudineA(at.x()), vista.latitudineA(at.y()));
    // While measuring, the label holds the measure, so the position is only kept for when
    // measuring ends.
    if (!misurando_) riga_->setText(posizione_);
  } else if (event->type() == QEvent::Leave) {
    posizione_.clear();
    if (!misurando_) riga_->clear();
  } else if (event->type() == QEvent::CursorChange && misurando_ && vista_->cursor().shape() == Qt::ArrowCursor) {
    vista_->setCursor(Qt::CrossCursor);  // back after a drag while measuring
  } else if (event->type() == QEvent::KeyPress && misurando_ &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    fineMisura();
    // Esc is consumed here, so the view does not handle it as well.
    return true;
  }
  return false;
}

bool StrumentiMappa::vaiAllaRiga(int row) {
  const Disegno* disegno = vista_->disegno();
  // The signal is sent before any check, so it goes out even with no drawing or a row that has no
  // point.
  emit rigaScelta(row);
  if (disegno == nullptr) return false;
  const std::optional<std::size_t> point = disegno->scena.pointOfRow(row);
  if (!point) return false;
  // Only the centre moves; the zoom stays as it was.
  Vista vista = vista_->vista();
  vista.longitudine = disegno->scena.longitudes[*point];
  vista.latitudine = disegno->scena.latitudes[*point];
  vista_->setVista(vista);
  return true;
}

void StrumentiMappa::VaiAllaRiga_BTNClick() {
  const Disegno* disegno = vista_->disegno();
  // With no drawing the range reads 1-0, and every answer is refused.
  const int rows = disegno != nullptr ? disegno->scena.rowCount : 0;
  const std::optional<std::string> answer =
      dialoghi_.askText(tr("Vai alla riga").toStdString(),
                        tr("Numero della riga (1-%1):").arg(rows).toStdString());
  if (!answer) return;
  bool number = false;
  // E.g. an answer of " 5 " gives row 5, which is passed on as index 4.
  const int row = QString::fromStdString(*answer).trimmed().toInt(&number);
  if (!number || row < 1 || row > rows) {
    dialoghi_.info(tr("Nessuna riga %1: le righe vanno da 1 a %2")
                       .arg(QString::fromStdString(*answer).trimmed())
                       .arg(rows)
                       .toStdString());
    return;
  }
  if (!vaiAllaRiga(row - 1)) {
    dialoghi_.info(tr("La riga %1 non è sulla mappa: le sue coordinate non possono essere posizionate")
                       .arg(row)
                       .toStdString());
  }
}

void StrumentiMappa::Distanza_BTNClick() {
  // The button toggles: pressing it while measuring ends the measure.
  if (misurando_) {
    fineMisura();
    return;
  }
  misurando_ = true;
  distanza_->setChecked(true);
  punti_.clear();
  vista_->setCursor(Qt::CrossCursor);
  // Focus goes to the view, so Esc reaches it and, through the filter, ends the measure.
  vista_->setFocus();
  scriviMisura();
}

void StrumentiMappa::aggiungiPunto(QPointF at) {
  const Vista& vista = vista_->vista();
  double longitude = vista.longitudineA(at.x());
  double latitude = vista.latitudineA(at.y());
  if (const Disegno* disegno = vista_->disegno(); disegno != nullptr && disegno->scena.size() > 0) {
    // The snap window is 8 pixels each way, turned into degrees with the view's size of a pixel.
    // The nearest marker within it replaces the clicked spot.
    const std::optional<std::uint32_t> marker = disegno->punti.nearest(
        longitude, latitude, kAggancio * vista.pixelLongitudine(), kAggancio * vista.pixelLatitudine());
    if (marker) {
      longitude = disegno->scena.longitudes[*marker];
      latitude = disegno->scena.latitudes[*marker];
    }
  }
  punti_.emplace_back(longitude, latitude);
  scriviMisura();
  vista_->update();
}

void StrumentiMappa::fineMisura() {
  misurando_ = false;
  distanza_->setChecked(false);
  // Ending a measure drops its points, and the label goes back to the last cursor position, or
  // stays empty if the cursor has left.
  punti_.clear();
  vista_->unsetCursor();
  riga_->setText(posizione_);
  vista_->update();
}

std::optional<double> StrumentiMappa::lunghezza() const {
  std::vector<double> latitudes;
  std::vector<double> longitudes;
  for (const QPointF& point : punti_) {
    longitudes.push_back(point.x());
    latitudes.push_back(point.y());
  }
  // The points are split into two lists because geodesicLength takes the latitudes before the
  // longitudes; it may give no value.
  return geo::geodesicLength(latitudes, longitudes);
}

// Written as the document's measures are, with the separators of the language.
QString StrumentiMappa::testoLunghezza(double metres, text::Language lingua) {
  // E.g. 950 is written in m, while 1500 is written from 1.5 in km.
  if (metres < 1000) return QString::fromStdString(kml::shownNumber(metres, 3, lingua)) + QStringLiteral(" m");
  return QString::fromStdString(kml::shownNumber(metres / 1000, 3, lingua)) + QStringLiteral(" km");
}

void StrumentiMappa::scriviMisura() {
  QString text;
  // Without geodesic support no length is ever given, whatever the points.
  if (!geo::geodesicsAvailable()) {
    text = tr("Distanza: non disponibile in questa versione (senza PROJ)");
  } else if (punti_.size() < 2) {
    text = tr("Distanza: clic su due o più punti della mappa (Esc per finire)");
  } else {
    text = tr("Distanza: %1 (%2 punti; Esc per finire)")
               .arg(testoLunghezza(lunghezza().value_or(0), lingua_))
               .arg(punti_.size());
  }
  riga_->setText(text);
}
