/*
 * Builds the fixed-height command bar: image buttons, each with a caption centred beneath it, two
 * counter fields, and the point-mode radios with the cut check box, all at fixed pixel positions.
 * Each button's click goes through the window's comando, so its handler runs as a window command.
 * A right click on "Apri dati" is passed on as recentiChiesti at a screen position. The window
 * reads the bar through contatori, opzioni and puntiUniti, and writes the counters through
 * scriviContatori.
 */
#include "ui/window/barra_comandi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/common/icons.h"
#include "ui/common/text_colours.h"
#include "ui/window/MenuGE.h"
#include "ui/window/image_button.h"

namespace {

using namespace text_colours;

// Shorthand for the counters, which table::Counters holds as std::string.
QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

BarraComandi::BarraComandi(TMenuGEN& finestra) : QWidget(&finestra), finestra_(finestra) {
  setObjectName(QStringLiteral("Comandi_LAY"));
  // The buttons sit at y 5 and their captions from y 46 to 66, so 70 pixels hold both rows.
  setFixedHeight(70);

  pulsante("Nuovi_Dati_IMG", "nuovi_dati", 21, "Nuovi_Dati_LAB", "Nuovi dati", 66, &TMenuGEN::Nuovi_Dati_IMGClick);
  ImageButton* apri =
      pulsante("Apri_Dati_IMG", "apri_dati", 91, "Apri_Dati_LAB", "Apri dati", 66, &TMenuGEN::Apri_Dati_IMGClick);
  // With the custom policy a right click emits customContextMenuRequested instead of opening a
  // default menu; the point is local to the button and is mapped to screen coordinates before it
  // is emitted.
  apri->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(apri, &QWidget::customContextMenuRequested, this,
          [this, apri](const QPoint& at) { emit recentiChiesti(apri->mapToGlobal(at)); });
  pulsante("Salva_Dati_IMG", "salva_dati", 160, "Salva_Dati_LAB", "Salva dati", 66, &TMenuGEN::Salva_Dati_IMGClick);

  // The two fields go at x 224 and 288, each 60 pixels wide, between the save button and the
  // radios at x 370.
  Numero_righe_TXT = contatore("Numero_righe_TXT", "Numero_righe_LAB", "N.righe", kYellow, 224);
  Numero_colonne_TXT = contatore("Numero_colonne_TXT", "Numero_colonne_LAB", "N.colonne", kYellowGreen, 288);

  Punti_Singoli_CHK = radio("Punti_Singoli_CHK", "Punti Singoli", {370, 4, 118, 19});
  Punti_Uniti_CHK = radio("Punti_Uniti_CHK", "Punti Uniti", {370, 26, 118, 19});
  StaccaTracciati_CHK = new QCheckBox(QStringLiteral("Stacca Tracciati"), this);
  StaccaTracciati_CHK->setObjectName(QStringLiteral("StaccaTracciati_CHK"));
  StaccaTracciati_CHK->setGeometry(370, 48, 118, 19);
  setTextColour(StaccaTracciati_CHK, kYellow);

  pulsante("ElaboraDati_IMG", "elabora_dati", 504, "ElaboraDati_LAB", "Elabora Dati", 80,
           &TMenuGEN::ElaboraDati_IMGClick);
  pulsante("VideoGuide_IMG", "video_guide", 602, "VideoGuide_LAB", "Video Guide", 80, &TMenuGEN::VideoGuide_IMGClick);
  pulsante("Informazioni_IMG", "informazioni", 685, "Informazioni_LAB", "Informazioni", 80,
           &TMenuGEN::Informazioni_IMGClick);
  pulsante("Lingua_IMG", "lingua", 775, "Lingua_LAB", "English version", 90, &TMenuGEN::Lingua_IMGClick);

  // The group makes the two radios exclusive; tipoPunti exposes it so other modes can join the
  // same exclusive set.
  tipoPunti_ = new QButtonGroup(this);
  tipoPunti_->setObjectName(QStringLiteral("tipopunti"));
  tipoPunti_->addButton(Punti_Singoli_CHK);
  tipoPunti_->addButton(Punti_Uniti_CHK);
  // Single points is the starting mode, so one radio is checked from the start.
  Punti_Singoli_CHK->setChecked(true);
}

ImageButton* BarraComandi::pulsante(const char* name, const char* icon, int x, const char* captionName,
                                    const char* caption, int captionWidth, void (TMenuGEN::*handler)()) {
  auto* button = new ImageButton(pintaraIcon(icon), this);
  button->setObjectName(QLatin1String(name));
  button->move(x, 5);
  auto* label = new QLabel(QString::fromUtf8(caption), this);
  label->setObjectName(QLatin1String(captionName));
  // The caption is centred on x + 21: for "Nuovi dati" at x 21 with width 66, its left edge is 21
  // + 21 - 33 = 9 and it spans 9 to 75.
  label->setGeometry(x + 21 - captionWidth / 2, 46, captionWidth, 20);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Mouse events pass through the caption to whatever lies beneath it, so a click does not stop at
  // the label.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  setTextColour(label, kWhite);
  // The lambda captures the window's address and the member pointer, not the bar; a click hands
  // the call to finestra->comando, which decides when (finestra->*handler)() runs.
  TMenuGEN* finestra = &finestra_;
  connect(button, &ImageButton::clicked, this,
          [finestra, handler] { finestra->comando([finestra, handler] { (finestra->*handler)(); }); });
  return button;
}

QLineEdit* BarraComandi::contatore(const char* name, const char* labelName, const char* label, const char* colour,
                                   int x) {
  // Each counter starts at "1"; contatori later returns whatever text the field holds, without
  // checking that it is a number.
  auto* field = new QLineEdit(QStringLiteral("1"), this);
  field->setObjectName(QLatin1String(name));
  field->setGeometry(x, 32, 60, 22);
  field->setAlignment(Qt::AlignCenter);
  auto* caption = new QLabel(QString::fromUtf8(label), this);
  caption->setObjectName(QLatin1String(labelName));
  caption->setGeometry(x, 13, 60, 17);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextColour(caption, colour);
  return field;
}

QRadioButton* BarraComandi::radio(const char* name, const char* text, QRect geometry) {
  auto* button = new QRadioButton(QString::fromUtf8(text), this);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  setTextColour(button, kOrange);
  return button;
}

table::Counters BarraComandi::contatori() const {
  return {Numero_righe_TXT->text().toStdString(), Numero_colonne_TXT->text().toStdString()};
}

void BarraComandi::scriviContatori(const table::Counters& contatori) {
  Numero_righe_TXT->setText(fromStd(contatori.rows));
  Numero_colonne_TXT->setText(fromStd(contatori.columns));
}

// Polygons, a mode of the options column, are set there.
void BarraComandi::opzioni(kml::Options& options) const {
  // Any state other than single points gives JoinedPoints here, including another mode checked in
  // tipoPunti.
  options.mode = Punti_Singoli_CHK->isChecked() ? kml::Mode::SinglePoints : kml::Mode::JoinedPoints;
  options.cutting = StaccaTracciati_CHK->isChecked() ? kml::Cutting::On : kml::Cutting::Off;
}

// The radio is returned as a plain QAbstractButton reference, which stays valid for as long as the
// bar does.
QAbstractButton& BarraComandi::puntiUniti() const { return *Punti_Uniti_CHK; }
