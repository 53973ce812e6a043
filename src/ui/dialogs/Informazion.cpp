/*
 * Builds the about dialog from hand-placed widgets on a dark palette: a red title band, the logo,
 * four centred lines of fixed Italian text, and a red bottom band holding a back button that
 * rejects the dialog. The constructor creates and styles the widgets; resizeEvent places the
 * bands, logo and lines on each resize. The global Informazioni starts null.
 */
#include "ui/dialogs/Informazion.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "ui/common/icons.h"
#include "version.h"

// Starts null; nothing in this file sets it.
TInformazioni* Informazioni = nullptr;

namespace {

const QColor kBackground(0x1A, 0x1A, 0x1A);
const QColor kRed(0xD8, 0x42, 0x34);

// A child that paints itself red, used for both bands; without autoFillBackground its Window
// colour would not be painted.
QWidget* band(const char* name, QWidget* parent) {
  auto* rectangle = new QWidget(parent);
  rectangle->setObjectName(QLatin1String(name));
  QPalette palette = rectangle->palette();
  palette.setColor(QPalette::Window, kRed);
  rectangle->setPalette(palette);
  rectangle->setAutoFillBackground(true);
  return rectangle;
}

// A centred label of its own point size and weight; the font starts from the label's, so only
// those two change.
QLabel* line(const char* name, const QString& text, int pointSize, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

TInformazioni::TInformazioni(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Informazioni"));
  setWindowTitle(QStringLiteral("Informazioni"));
  setWindowIcon(pintaraIcon("pintara"));
  setModal(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  Titolo_REC = band("Titolo_REC", this);
  Titolo_LAB = line("Titolo_LAB", QStringLiteral("Pintara"), 36, true, Titolo_REC);
  logo_IMG = new QLabel(this);
  logo_IMG->setObjectName(QStringLiteral("logo_IMG"));
  logo_IMG->setAlignment(Qt::AlignCenter);
  Descrizione_LAB = line("Descrizione_LAB", QStringLiteral("Pintara"), 38, true, this);
  Label2 = line("Label2", QStringLiteral("versione " PINTARA_VERSION), 28, false, this);
  Label1 = line("Label1", QStringLiteral("prodotto da Orvanti"), 20, false, this);
  Label3 = line("Label3", QStringLiteral("autore: il gruppo Pintara"), 20, false, this);

  Pulsanti_REC = band("Pulsanti_REC", this);
  Annulla_BTN = new QToolButton(Pulsanti_REC);
  Annulla_BTN->setObjectName(QStringLiteral("Annulla_BTN"));
  Annulla_BTN->setText(QStringLiteral("Annulla"));
  Annulla_BTN->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  Annulla_BTN->setIconSize({28, 28});
  QFont buttonFont = Annulla_BTN->font();
  buttonFont.setPointSize(13);
  Annulla_BTN->setFont(buttonFont);
  Annulla_BTN->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Annulla_BTN->setAutoRaise(true);
  Annulla_BTN->setCursor(Qt::PointingHandCursor);
  QPalette buttonPalette = Annulla_BTN->palette();
  buttonPalette.setColor(QPalette::ButtonText, Qt::white);
  buttonPalette.setColor(QPalette::WindowText, Qt::white);
  Annulla_BTN->setPalette(buttonPalette);
  // The button's place inside the bottom band is set once; resizeEvent moves only the band.
  Annulla_BTN->setGeometry(0, 0, 100, 64);
  connect(Annulla_BTN, &QToolButton::clicked, this, &TInformazioni::Annulla_BTNClick);

  resize(384, 574);
  // Centred in the primary screen's free area; with no screen the position is left to Qt.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TInformazioni::Annulla_BTNClick() { reject(); }

// Docked as the window was designed: the bands, logo and lines stacked from
// the top, the button band held to the bottom.
void TInformazioni::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  int width = this->width();
  Titolo_REC->setGeometry(0, 0, width, 64);
  Titolo_LAB->setGeometry(0, 0, width, 64);
  // y runs down from the top: 64 for the title band plus a 10-pixel gap puts the logo at 74, the
  // description at 330 and the three lines at 384, 424 and 464.
  int y = 64 + 10;
  logo_IMG->setGeometry(0, y, width, 256);
  // The logo is rendered again at the current device pixel ratio on each resize, so it stays sharp
  // on high-density screens.
  qreal ratio = devicePixelRatioF();
  QPixmap logo = pintaraIcon("logo").pixmap(QSize(256, 256), ratio);
  logo_IMG->setPixmap(logo);
  y += 256;
  Descrizione_LAB->setGeometry(0, y, width, 54);
  y += 54;
  Label2->setGeometry(0, y, width, 40);
  y += 40;
  Label1->setGeometry(0, y, width, 40);
  y += 40;
  Label3->setGeometry(0, y, width, 40);
  Pulsanti_REC->setGeometry(0, height() - 64, width, 64);
  // Raised so the button band stays on top if the window is made short enough for the lines to
  // reach it.
  Pulsanti_REC->raise();
}
