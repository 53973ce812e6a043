/*
 * Checks the about dialog TInformazioni under QtTest: its fixed labels, fonts and colours, the
 * pixel layout of its stacked bands, that both Annulla and a close from inside the modal loop hide
 * it with a Rejected result while the object lives on, and that it follows the TMenuGEN language
 * switch. Modal runs rely on a zero-time single-shot timer. It fires only once exec() has entered
 * its loop, does its checks there, then clicks Annulla so exec() returns to the test.
 */
#include "ui/dialogs/Informazion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ui/window/MenuGE.h"
#include "ui/controls.h"
#include "ui/window/image_button.h"
#include "ui/recording_prompts.h"

class TestInformazioni : public QObject {
  Q_OBJECT

 private slots:
  // Without this, closing a dialog that was the last visible window would quit the application and
  // leave later slots with no event loop.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void showsTheFixedContents();
  void bandsAndLinesStandInOrder();
  void annullaClosesWithoutDestroying();
  void titleBarCloseHides();
  void followsTheLanguageSwitch();
};

namespace {

// Expected state of one label: its object name, its exact text (or nullptr when only non-emptiness
// is checked), its point size and its boldness.
struct Line {
  const char* name;
  const char* text;
  int pointSize;
  bool bold;
};

// Titolo_LAB and Descrizione_LAB share the same text but differ in size (36 against 38 points);
// Label1 and Label3 have no fixed text to compare.
const Line kLines[] = {
    {"Titolo_LAB", "Pintara", 36, true},
    {"Descrizione_LAB", "Pintara", 38, true},
    {"Label2", "versione 1.4.0", 28, false},
    {"Label1", nullptr, 20, false},
    {"Label3", nullptr, 20, false},
};

// Shows the about window modally, runs `whileShown` inside its modal loop,
// then closes it with "Annulla".
void showModally(TInformazioni& about, const std::function<void()>& whileShown) {
  // The lambda captures by reference; that is sound only because exec() below blocks until the
  // lambda has clicked Annulla.
  QTimer::singleShot(0, [&] {
    whileShown();
    QTest::mouseClick(child<QAbstractButton>(about, "Annulla_BTN"), Qt::LeftButton);
  });
  about.exec();
}

}  // namespace

void TestInformazioni::showsTheFixedContents() {
  TInformazioni about;
  QCOMPARE(about.objectName(), QStringLiteral("Informazioni"));
  QCOMPARE(about.windowTitle(), QStringLiteral("Informazioni"));
  QCOMPARE(about.size(), QSize(384, 574));
  QCOMPARE(about.palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
  // Construction alone does not show the dialog; only show() or exec() does.
  QVERIFY(!about.isVisible());
  for (const Line& line : kLines) {
    auto* label = child<QLabel>(about, line.name);
    if (line.text != nullptr) QCOMPARE(label->text(), QLatin1String(line.text));
    // This runs for every line, so the two lines without fixed text must still carry some text.
    QVERIFY2(!label->text().isEmpty(), line.name);
    QCOMPARE(label->font().pointSize(), line.pointSize);
    QCOMPARE(label->font().bold(), line.bold);
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
  }
  auto* button = child<QToolButton>(about, "Annulla_BTN");
  QCOMPARE(button->text(), QStringLiteral("Annulla"));
  QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
  QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::white));
  QVERIFY(!button->icon().isNull());
}

void TestInformazioni::bandsAndLinesStandInOrder() {
  TInformazioni about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  // The bands stack downward: a 64-pixel title, a 10-pixel gap (64 to 74), the 256-pixel logo,
  // then 54 + 40 + 40 + 40 of text ending at 504, a 6-pixel gap, and the buttons from 510 to 574,
  // which is the dialog's full height.
  const std::pair<const char*, QRect> placed[] = {
      {"Titolo_REC", QRect(0, 0, 384, 64)},       {"logo_IMG", QRect(0, 74, 384, 256)},
      {"Descrizione_LAB", QRect(0, 330, 384, 54)}, {"Label2", QRect(0, 384, 384, 40)},
      {"Label1", QRect(0, 424, 384, 40)},          {"Label3", QRect(0, 464, 384, 40)},
      {"Pulsanti_REC", QRect(0, 510, 384, 64)},
  };
  for (const auto& [name, rect] : placed) QCOMPARE(child<QWidget>(about, name)->geometry(), rect);
  // Titolo_LAB and Annulla_BTN sit inside their bands, so their geometry is relative to the band
  // and starts at 0,0.
  QCOMPARE(child<QWidget>(about, "Titolo_LAB")->geometry(), QRect(0, 0, 384, 64));
  QCOMPARE(child<QWidget>(about, "Annulla_BTN")->geometry(), QRect(0, 0, 100, 64));
  for (const char* band : {"Titolo_REC", "Pulsanti_REC"}) {
    QCOMPARE(child<QWidget>(about, band)->palette().color(QPalette::Window), QColor(0xD8, 0x42, 0x34));
  }
  QPixmap logo = child<QLabel>(about, "logo_IMG")->pixmap();
  QVERIFY(!logo.isNull());
  // Comparing the device-independent size keeps this check valid on high-DPI screens, where the
  // pixmap holds more device pixels.
  QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(256, 256));
  // The sampled points are (200,30) inside the title band, (300,560) inside the button band and
  // (5,70) in the 64–74 gap, where the window background shows.
  QImage picture = about.grab().toImage();
  QCOMPARE(picture.pixelColor(200, 30), QColor(0xD8, 0x42, 0x34));
  QCOMPARE(picture.pixelColor(300, 560), QColor(0xD8, 0x42, 0x34));
  QCOMPARE(picture.pixelColor(5, 70), QColor(0x1A, 0x1A, 0x1A));
}

void TestInformazioni::annullaClosesWithoutDestroying() {
  TInformazioni about;
  QPointer<TInformazioni> alive(&about);
  // Running it twice proves the dialog can be exec'd again after Annulla; the QPointer would
  // become null if Annulla had deleted it.
  for (int twice = 0; twice < 2; ++twice) {
    QString shownTitle;
    bool modal = false;
    showModally(about, [&] {
      modal = QApplication::activeModalWidget() == &about;
      shownTitle = child<QLabel>(about, "Titolo_LAB")->text();
    });
    QVERIFY(modal);
    QCOMPARE(shownTitle, QStringLiteral("Pintara"));
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Rejected));
    QVERIFY(alive);
  }
}

void TestInformazioni::titleBarCloseHides() {
  TInformazioni about;
  // close() is called from inside the modal loop, as a title-bar close would be.
  QTimer::singleShot(0, [&] { about.close(); });
  about.exec();
  QVERIFY(!about.isVisible());
  QCOMPARE(about.result(), int(QDialog::Rejected));
}

void TestInformazioni::followsTheLanguageSwitch() {
  RecordingPrompts prompts;
  TMenuGEN window(&prompts);
  TInformazioni about(&window);
  // The test relies on a later click on Informazioni_IMG opening this dialog modally, so the timer
  // below fires inside that dialog's loop.
  window.setInformazioni(&about);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The language is switched before the dialog opens, so the English words are expected.
  clickImage(window, "Lingua_IMG");
  QStringList seen;
  QTimer::singleShot(0, [&] {
    seen << about.windowTitle() << child<QLabel>(about, "Label2")->text()
         << child<QAbstractButton>(about, "Annulla_BTN")->text();
    QTest::mouseClick(child<QAbstractButton>(about, "Annulla_BTN"), Qt::LeftButton);
  });
  // This returns only after the timer has clicked Annulla and ended the modal loop, so seen is
  // already filled when it is compared.
  clickImage(window, "Informazioni_IMG");
  QCOMPARE(seen, (QStringList{"About", "version 1.4.0", "Cancel"}));
  QVERIFY(!about.isVisible());
  QVERIFY(prompts.errors.empty());
}

QTEST_MAIN(TestInformazioni)
#include "informazioni_test.moc"
