// The main window as it is built and as a whole: its controls where they were
// designed, the language, the guide and the about window, commands run one
// at a time, the real message boxes and dialogs, the shortcuts and what is
// remembered between runs.
#include "ui/window/MenuGE.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <map>

#include "kml/run.h"
#include "ui/dialogs/Importazione.h"
#include "ui/dialogs/Informazion.h"
#include "ui/window/guide.h"
#include "ui/window/image_button.h"
#include "import/import_preview.h"
#include "ui/window/captions.h"
#include "ui/common/message_text.h"
#include "ui/dialogs/qt_prompts.h"
#include "ui/window/window_fixture.h"

namespace {

// Receives the addresses the window hands to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Every address the window asked the desktop to open, in the order it asked. The tests read the
  // size of this list to count how many times a page was requested.
  QList<QUrl> urls;

 public slots:
  // QDesktopServices::setUrlHandler calls this slot through the method name "open" given as a
  // string. The slot's name and that string must therefore stay the same.
  void open(const QUrl& url) { urls.append(url); }
};

}  // namespace

// QtTest runs each private slot as one test function, in the order they are declared. window_,
// prompts_, dir_ and helpers such as child, click, openTable and setCounters come from
// WindowFixture. prompts_ records what the window asked and holds queued answers, so no real
// dialog appears unless a test builds a QtPrompts itself.
class TestMenuGEN : public WindowFixture {
  Q_OBJECT

 private slots:
  void startsAsDesigned();
  void commandBarControlsStandWhereDesigned();
  void optionsPanelControlsStandWhereDesigned();
  void textsHaveTheirColours();
  void resizingChangesOnlyTheGrid();
  void radioButtonsExcludeEachOtherByGroup();
  void imageButtonsGlowAndOnlyTheIconClicks();
  void focusGoesGridCommandBarOptions();
  void languageSwitchSetsTheEnglishTexts();
  void videoGuideOpensOurOwnPage();
  void guideIsFoundInBuildAndInstallTrees();
  void aboutWindowOpensModallyAndCloses();
  void controlNamesAreUniqueUnderTheWindow();
  void longCommandKeepsOtherCommandsAndCloseWaiting();
  void aFailingCommandShowsItsInnermostMessage();
  // QtTest calls this _data slot first, then runs the test below once for each newRow.
  void applicationTitleComesFromTheProgramFile_data();
  void applicationTitleComesFromTheProgramFile();
  void realPromptsShowTheirBoxes();
  void realDialogsAreSetUpAndRememberTheLastName();
  void shortcutsRunTheClickHandlers();
  void roleListsFindTheirColumns_data();
  void roleListsFindTheirColumns();
  void settingsAreRememberedBetweenRuns();
  void freshStartWithoutSettingsLooksAsDesigned();
  void dialogsRememberTheirFolderBetweenRuns();
  void shortcutsDuringALongCommandRunAfterIt();
};

// Checks the state before any command has run. The grid has no rows or columns, no row is selected
// (-1), the row and column counters read "1", the layer name is "Punti", and each of the five
// exclusive option groups has its first button checked.
void TestMenuGEN::startsAsDesigned() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti - Crea file per Google Earth"));
  // The widths add up as 200 for the column list plus 646 for the grid region, giving 846, then
  // 240 for the options. That makes 1086, the width the command bar and progress bar are checked
  // against below.
  QCOMPARE(window_->size(), QSize(846 + 240, 583));  // widened for the KML options section
  QCOMPARE(window_->palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
  QVERIFY(window_->autoFillBackground());
  QCOMPARE(window_->tabella().columnCount(), 0);
  QCOMPARE(window_->tabella().rowCount(), 0);
  QCOMPARE(window_->rigaSelezionata(), -1);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("1"));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("1"));
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("Punti"));
  // The role lists start empty and cannot be typed into. They are filled only from the headers of
  // an opened table.
  for (const char* list : kRoleLists) {
    QCOMPARE(child<QComboBox>(list)->count(), 0);
    QVERIFY(!child<QComboBox>(list)->isEditable());
  }
  // Each colour entry's item data is a key distinct from its shown text. The key is checked on the
  // first and last of the six entries.
  auto* colours = child<QComboBox>("ColoreUnico_LST");
  QCOMPARE(items("ColoreUnico_LST"),
           (QStringList{"verde", "rosso", "blu", "giallo", "arancione", "viola"}));
  QCOMPARE(colours->itemData(0).toString(), QStringLiteral("col_verde"));
  QCOMPARE(colours->itemData(5).toString(), QStringLiteral("col_viola"));
  QCOMPARE(colours->currentText(), QStringLiteral("verde"));
  for (const char* on : {"Punti_Singoli_CHK", "NumeroConVirgola_CHK", "QuoteAlivelloTerreno_CHK",
                         "DescrizioneNessuna_CHK", "ColoreUnico_CHK"}) {
    QVERIFY2(child<QRadioButton>(on)->isChecked(), on);
  }
  for (const char* off : {"Punti_Uniti_CHK", "NumeroConPunto_CHK", "QuoteDaColonna_CHK",
                          "DescrizioneDaColonna_CHK", "ColoreColonna_CHK"}) {
    QVERIFY2(!child<QRadioButton>(off)->isChecked(), off);
  }
  QVERIFY(!child<QCheckBox>("StaccaTracciati_CHK")->isChecked());
  QCOMPARE(child<QProgressBar>("barra")->value(), 0);
  // kDidascalie pairs a control's object name with its Italian caption. A missing control fails
  // with its name as the message, and the text is read through the generic "text" property, so
  // labels and buttons are checked alike.
  for (const Caption& caption : kDidascalie) {
    QObject* control = window_->findChild<QObject*>(QLatin1String(caption.control));
    QVERIFY2(control != nullptr, caption.control);
    QCOMPARE(control->property("text").toString(), QString::fromUtf8(caption.italian));
  }
  QCOMPARE(child<QLabel>("Lingua_LAB")->text(), QStringLiteral("English version"));

  // The vertical layout is a 70-high command bar, a 493-high middle band and a 20-high bar at y =
  // 70 + 493 = 563. Together these fill the 583-pixel height.
  QCOMPARE(child<QWidget>("Comandi_LAY")->geometry(), QRect(0, 0, 1086, 70));
  QCOMPARE(child<QWidget>("Colonne_LAY")->geometry(), QRect(0, 70, 200, 493));
  // The grid's region, the grid in it beside the closed map's handle.
  QCOMPARE(child<QWidget>("Divisore_LAY")->geometry(), QRect(200, 70, 646, 493));
  // Tabella_TXT's rectangle is relative to Divisore_LAY, which is why it starts at 0,0 instead of
  // 200,70.
  QCOMPARE(child<QWidget>("Tabella_TXT")->geometry(), QRect(0, 0, 646 - 16, 493));
  QCOMPARE(child<QWidget>("Opzioni_LAY")->geometry(), QRect(846, 70, 240, 493));
  QCOMPARE(child<QWidget>("barra")->geometry(), QRect(0, 563, 1086, 20));
  // The grid is a QTableView over a model. No QTableWidget may exist anywhere under the window.
  QVERIFY(window_->findChild<QTableWidget*>() == nullptr);
}

// Checks every command-bar icon: a 42x42 ImageButton at y = 5 in Comandi_LAY, with a white caption
// at y = 46 centred under it. The caption ignores the mouse, so a press on it never reaches the
// caption itself.
void TestMenuGEN::commandBarControlsStandWhereDesigned() {
  struct Button {
    const char* icon;
    const char* caption;
    int x;
    int captionWidth;
  };
  const Button buttons[] = {
      {"Nuovi_Dati_IMG", "Nuovi_Dati_LAB", 21, 66},     {"Apri_Dati_IMG", "Apri_Dati_LAB", 91, 66},
      {"Salva_Dati_IMG", "Salva_Dati_LAB", 160, 66},    {"ElaboraDati_IMG", "ElaboraDati_LAB", 504, 80},
      {"VideoGuide_IMG", "VideoGuide_LAB", 602, 80},    {"Informazioni_IMG", "Informazioni_LAB", 685, 80},
      {"Lingua_IMG", "Lingua_LAB", 775, 90},
  };
  for (const Button& b : buttons) {
    auto* icon = child<ImageButton>(b.icon);
    QCOMPARE(icon->parentWidget()->objectName(), QStringLiteral("Comandi_LAY"));
    QCOMPARE(icon->geometry(), QRect(b.x, 5, 42, 42));
    QCOMPARE(icon->cursor().shape(), Qt::PointingHandCursor);
    auto* caption = child<QLabel>(b.caption);
    QCOMPARE(caption->y(), 46);
    QCOMPARE(caption->width(), b.captionWidth);
    // QRect::center uses (left + right) / 2 with right = left + width - 1. For Nuovi_Dati the
    // icon's centre is (21 + 62) / 2 = 41. A 66-wide caption matches only if it starts at x = 9,
    // since (9 + 74) / 2 = 41.
    QCOMPARE(caption->geometry().center().x(), icon->geometry().center().x());
    QVERIFY(caption->alignment() & Qt::AlignHCenter);
    QVERIFY(caption->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::white));
  }
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->geometry(), QRect(224, 32, 60, 22));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->geometry(), QRect(288, 32, 60, 22));
  QVERIFY(child<QLineEdit>("Numero_righe_TXT")->alignment() & Qt::AlignHCenter);
  for (const char* label : {"Numero_righe_LAB", "Numero_colonne_LAB"}) {
    // Each counter's label sits 19 pixels above the top of its text box, which is at y = 32.
    QCOMPARE(child<QLabel>(label)->y() + 19, 32);
    QCOMPARE(child<QLabel>(label)->width(), 60);
    QVERIFY(child<QLabel>(label)->alignment() & Qt::AlignLeft);
  }
  QCOMPARE(child<QLabel>("Numero_righe_LAB")->x(), 224);
  // The drawing-mode buttons and the detach checkbox are stacked 22 pixels apart in one column at
  // x = 370.
  QCOMPARE(child<QRadioButton>("Punti_Singoli_CHK")->pos(), QPoint(370, 4));
  QCOMPARE(child<QRadioButton>("Punti_Uniti_CHK")->pos(), QPoint(370, 26));
  QCOMPARE(child<QCheckBox>("StaccaTracciati_CHK")->pos(), QPoint(370, 48));
}

// Every option control is a child of Colonne_LAY at x = 8 and width 180. Only the top and the
// height vary from row to row, so the table lists just those two.
void TestMenuGEN::optionsPanelControlsStandWhereDesigned() {
  struct Placed {
    const char* name;
    int y;
    int height;
  };
  const Placed placed[] = {
      {"FormatoNumeri_LAB", 13, 17},        {"NumeroConPunto_CHK", 31, 19},      {"NumeroConVirgola_CHK", 47, 19},
      {"NomeLayer_LAB", 77, 17},            {"NomeLayer_TXT", 96, 22},           {"Latitudine_LAB", 129, 17},
      {"Latitudine_LST", 148, 22},          {"Longitudine_LAB", 177, 17},        {"Longitudine_LST", 196, 22},
      {"QuoteAlivelloTerreno_CHK", 231, 19}, {"QuoteDaColonna_CHK", 252, 19},     {"Quota_LST", 276, 22},
      {"DescrizioneNessuna_CHK", 311, 19},  {"DescrizioneDaColonna_CHK", 332, 19}, {"Descrizione_LST", 356, 22},
      {"ColoreUnico_CHK", 391, 19},         {"ColoreUnico_LST", 412, 22},        {"ColoreColonna_CHK", 439, 19},
      {"ColoreColonna_LST", 460, 22},
  };
  for (const Placed& p : placed) {
    auto* control = child<QWidget>(p.name);
    QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("Colonne_LAY"));
    QCOMPARE(control->geometry(), QRect(8, p.y, 180, p.height));
  }
  // The four section headings must be bold and centred. Other labels are not checked for this.
  for (const char* heading : {"FormatoNumeri_LAB", "NomeLayer_LAB", "Latitudine_LAB", "Longitudine_LAB"}) {
    QVERIFY(child<QLabel>(heading)->font().bold());
    QVERIFY(child<QLabel>(heading)->alignment() & Qt::AlignHCenter);
  }
}

// Compares only the palette's WindowText colour of each control. Buttons in the same exclusive
// group are listed with the same colour.
void TestMenuGEN::textsHaveTheirColours() {
  const std::pair<const char*, QColor> colours[] = {
      {"Numero_righe_LAB", QColor(0xFF, 0xFF, 0x00)},        {"Numero_colonne_LAB", QColor(0x9A, 0xCD, 0x32)},
      {"Punti_Singoli_CHK", QColor(0xFF, 0xA5, 0x00)},       {"Punti_Uniti_CHK", QColor(0xFF, 0xA5, 0x00)},
      {"StaccaTracciati_CHK", QColor(0xFF, 0xFF, 0x00)},     {"NumeroConPunto_CHK", QColor(0x9A, 0xCD, 0x32)},
      {"NumeroConVirgola_CHK", QColor(0x9A, 0xCD, 0x32)},    {"QuoteAlivelloTerreno_CHK", QColor(0x64, 0x95, 0xED)},
      {"QuoteDaColonna_CHK", QColor(0x64, 0x95, 0xED)},      {"DescrizioneNessuna_CHK", QColor(0xFF, 0xA5, 0x00)},
      {"DescrizioneDaColonna_CHK", QColor(0xFF, 0xA5, 0x00)}, {"ColoreUnico_CHK", QColor(0xFF, 0xFF, 0x00)},
      {"ColoreColonna_CHK", QColor(0xFF, 0xFF, 0x00)},       {"FormatoNumeri_LAB", QColor(Qt::white)},
      {"NomeLayer_LAB", QColor(Qt::white)},
  };
  // Structured binding over the pairs gives the control's name and its expected colour.
  for (const auto& [name, colour] : colours) {
    QCOMPARE(child<QWidget>(name)->palette().color(QPalette::WindowText), colour);
  }
}

// After resizing to 1200x800, only the middle band grows. The grid region becomes 1200 - 200 - 240
// = 760 wide and 800 - 70 - 20 = 710 high. The options move to x = 1200 - 240 = 960, and the icons
// keep their positions.
void TestMenuGEN::resizingChangesOnlyTheGrid() {
  window_->resize(1200, 800);
  // Waiting lets the pending resize and layout events be processed before any geometry is read.
  QTest::qWait(20);
  QCOMPARE(child<QWidget>("Comandi_LAY")->height(), 70);
  QCOMPARE(child<QWidget>("Colonne_LAY")->width(), 200);
  QCOMPARE(child<QWidget>("barra")->height(), 20);
  QCOMPARE(child<QWidget>("Divisore_LAY")->geometry(), QRect(200, 70, 760, 710));
  QCOMPARE(child<QWidget>("Tabella_TXT")->geometry(), QRect(0, 0, 760 - 16, 710));
  QCOMPARE(child<QWidget>("Opzioni_LAY")->geometry(), QRect(960, 70, 240, 710));
  QCOMPARE(child<QWidget>("ElaboraDati_IMG")->pos(), QPoint(504, 5));
}

// For each named QButtonGroup, checks that it is exclusive, that it has the expected number of
// buttons (two unless stated), and that clicking moves the check between its first two buttons.
void TestMenuGEN::radioButtonsExcludeEachOtherByGroup() {
  struct Group {
    const char* name;
    const char* first;
    const char* second;
    int size = 2;
  };
  // "Poligoni", in the options column, is the third drawing mode.
  const Group groups[] = {{"tipopunti", "Punti_Singoli_CHK", "Punti_Uniti_CHK", 3},
                          {"formatonumeri", "NumeroConPunto_CHK", "NumeroConVirgola_CHK"},
                          {"quote", "QuoteAlivelloTerreno_CHK", "QuoteDaColonna_CHK"},
                          {"descrizione", "DescrizioneNessuna_CHK", "DescrizioneDaColonna_CHK"},
                          {"colore", "ColoreUnico_CHK", "ColoreColonna_CHK"}};
  for (const Group& g : groups) {
    auto* group = child<QButtonGroup>(g.name);
    QVERIFY(group->exclusive());
    QCOMPARE(group->buttons().size(), g.size);
    auto* first = child<QRadioButton>(g.first);
    auto* second = child<QRadioButton>(g.second);
    QVERIFY(group->buttons().contains(first) && group->buttons().contains(second));
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked() && !first->isChecked());
    // Clicking the button that is already checked keeps it checked. An exclusive group never
    // leaves all of its buttons unchecked.
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked());
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(first->isChecked() && !second->isChecked());
  }
  // Other groups are untouched by a click in one.
  QTest::mouseClick(child<QRadioButton>("ColoreColonna_CHK"), Qt::LeftButton);
  // The loop above leaves every group on its first button. Only the colour group must change with
  // the click, so the description group keeps DescrizioneNessuna_CHK.
  QVERIFY(child<QRadioButton>("DescrizioneNessuna_CHK")->isChecked());
  QVERIFY(!child<QRadioButton>("ColoreUnico_CHK")->isChecked());
}

// Hovering lights the icon and leaving restores it, and this is compared pixel by pixel with
// grab(). The lit image must differ from the idle one, and after leaving the image must be
// identical to it again.
void TestMenuGEN::imageButtonsGlowAndOnlyTheIconClicks() {
  auto* icon = child<ImageButton>("Nuovi_Dati_IMG");
  QVERIFY(!icon->glowing());
  QImage before = icon->grab().toImage();
  // The enter event is sent straight to the icon. The test therefore does not depend on where the
  // real cursor is.
  QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
  QApplication::sendEvent(icon, &enter);
  QVERIFY(icon->glowing());
  QImage lit = icon->grab().toImage();
  QVERIFY(lit != before);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(icon, &leave);
  QVERIFY(!icon->glowing());
  QCOMPARE(icon->grab().toImage(), before);

  // The caption's area outside the icon starts nothing.
  auto* caption = child<QLabel>("Nuovi_Dati_LAB");
  // Starts at the caption's bottom-left corner and moves 3 pixels right and 3 up. The point stays
  // inside the caption but below the 42-high icon, which ends at y = 47.
  QPoint belowIcon = caption->geometry().bottomLeft() + QPoint(3, -3);
  QTest::mouseClick(child<QWidget>("Comandi_LAY"), Qt::LeftButton, {}, belowIcon);
  QCOMPARE(window_->tabella().columnCount(), 0);
  QVERIFY(prompts_->errors.empty());
  // A click on the icon itself runs the New command, which builds one column from the default
  // counter "1".
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().columnCount(), 1);
}

// Walks the focus chain from the grid, skipping widgets without Qt::TabFocus. Each name must be
// the next tab stop. The column counter comes before the row counter, and the option lists run
// from the colour lists up to the layer name. The check for returning to the grid stops the walk
// from looping forever if there are fewer tab stops than expected.
void TestMenuGEN::focusGoesGridCommandBarOptions() {
  const char* const expected[] = {"Tabella_TXT",     "Numero_colonne_TXT", "Numero_righe_TXT", "Punti_Singoli_CHK",
                                  "Punti_Uniti_CHK", "StaccaTracciati_CHK", "ColoreUnico_LST", "ColoreColonna_LST",
                                  "Descrizione_LST", "Quota_LST",           "Longitudine_LST", "Latitudine_LST",
                                  "NomeLayer_TXT"};
  QWidget* widget = child<QWidget>("Tabella_TXT");
  for (const char* name : expected) {
    QCOMPARE(widget->objectName(), QLatin1String(name));
    do {
      widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus) && widget != child<QWidget>("Tabella_TXT"));
  }
  // Icons and captions take no focus, so Tab never lands on the command bar's images.
  for (const char* name : {"Nuovi_Dati_IMG", "Lingua_IMG", "Nuovi_Dati_LAB"}) {
    QCOMPARE(child<QWidget>(name)->focusPolicy(), Qt::NoFocus);
  }
}

// Opens a two-row table and changes a drawing mode and a colour, then toggles the language. The
// table, the choices and the layer name must all come through the switch, and the switch must not
// mark the table as changed.
void TestMenuGEN::languageSwitchSetsTheEnglishTexts() {
  // The queued path is what the next open prompt returns.
  prompts_->openAnswers.push_back(writeTable("Via Roma.txt", tableText(2)).toStdString());
  click("Apri_Dati_IMG");
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  child<QComboBox>("ColoreUnico_LST")->setCurrentIndex(3);
  // Each caption must equal QCoreApplication::translate under the "TMenuGEN" context. Some fixed
  // English strings are also compared, because translate returns the Italian source when no
  // translation is loaded and the generic check alone would then pass.
  auto captionsAre = [&](bool english) {
    for (const Caption& caption : kDidascalie) {
      QCOMPARE(window_->findChild<QObject*>(QLatin1String(caption.control))->property("text").toString(),
               english ? QCoreApplication::translate("TMenuGEN", caption.italian) : QString::fromUtf8(caption.italian));
    }
    // English worth reading, from the translations built in.
    QCOMPARE(child<QLabel>("Numero_righe_LAB")->text(), english ? QStringLiteral("Rows") : QStringLiteral("N.righe"));
    QCOMPARE(child<QAbstractButton>("StaccaTracciati_CHK")->text(),
             english ? QStringLiteral("Cut paths") : QStringLiteral("Stacca Tracciati"));
    QCOMPARE(child<QAbstractButton>("QuoteAlivelloTerreno_CHK")->text(),
             english ? QStringLiteral("Heights at ground level") : QStringLiteral("Quote a livello del terreno"));
    QCOMPARE(child<QLabel>("Lingua_LAB")->text(),
             english ? QStringLiteral("Versione italiana") : QStringLiteral("English version"));
    QCOMPARE(child<ImageButton>("Nuovi_Dati_IMG")->toolTip(),
             english ? QStringLiteral("New (Ctrl+N)") : QStringLiteral("Nuovi dati (Ctrl+N)"));
  };
  // Both ways, and again.
  for (int round = 0; round < 2; ++round) {
    click("Lingua_IMG");
    captionsAre(true);
    // A failing QCOMPARE only returns from the lambda. This check stops the loop instead of piling
    // up further failures.
    if (QTest::currentTestFailed()) return;
    click("Lingua_IMG");
    captionsAre(false);
    if (QTest::currentTestFailed()) return;
  }
  // Four clicks in the loop end in Italian, so this fifth click leaves the window in English for
  // the checks below.
  click("Lingua_IMG");
  // The file name "Via Roma.txt", without its extension, appears in the title and in the layer
  // name.
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - Via Roma"));
  QCOMPARE(child<QAction>("EliminaRiga_MEN")->text(), QStringLiteral("Delete row"));
  QCOMPARE(items("ColoreUnico_LST"), (QStringList{"green", "red", "blue", "yellow", "orange", "violet"}));
  QCOMPARE(child<QComboBox>("ColoreUnico_LST")->currentIndex(), 3);
  QVERIFY(child<QRadioButton>("Punti_Uniti_CHK")->isChecked());
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("Via Roma"));
  QCOMPARE(items("Latitudine_LST"), (QStringList{"Punto", "Lat", "Lon"}));
  QVERIFY(!window_->modificata());
}

// The handler for the "file" scheme sends the guide's address to the catcher instead of the
// desktop. It is removed right after each click so that it cannot affect later tests. Exactly one
// local page is expected per click, and no message may appear.
void TestMenuGEN::videoGuideOpensOurOwnPage() {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  click("VideoGuide_IMG");
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(catcher.urls.size(), 1);
  QVERIFY(catcher.urls[0].isLocalFile());
  QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("guide/index.html")));
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  // In English, the English page.
  click("Lingua_IMG");
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  click("VideoGuide_IMG");
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(catcher.urls.size(), 2);
  QVERIFY(catcher.urls[1].toLocalFile().endsWith(QStringLiteral("guide/index_en.html")));
}

// PINTARA_PROGRAM_DIR comes from the build. The built guide page must exist, name each of its four
// pictures, have each picture next to it, and contain no "http" text.
void TestMenuGEN::guideIsFoundInBuildAndInstallTrees() {
  QString built = guidePath(QStringLiteral(PINTARA_PROGRAM_DIR));
  QVERIFY2(QFile::exists(built), qPrintable(built));
  QString page = QString::fromStdString(fileBytes(built));
  for (const char* picture : {"passo1_apri.png", "passo2_opzioni.png", "passo3_elabora.png", "passo4_risultato.svg"}) {
    QVERIFY(page.contains(QLatin1String(picture)));
    QVERIFY2(QFile::exists(QFileInfo(built).dir().filePath(QLatin1String(picture))), picture);
  }
  QVERIFY(!page.contains(QStringLiteral("http")));

  // Builds a bin / share/pintara/guide tree in the temporary folder with only the Italian page.
  // From bin the guide must resolve to that page. The expected path goes through QDir::cleanPath
  // so that both sides are compared in normalised form.
  QDir root(dir_->path());
  QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/pintara/guide")));
  putBytes(root.filePath(QStringLiteral("share/pintara/guide/index.html")), "<html></html>");
  QCOMPARE(guidePath(root.filePath(QStringLiteral("bin"))),
           QDir::cleanPath(root.filePath(QStringLiteral("share/pintara/guide/index.html"))));
  // A language without a page of its own gets the Italian one.
  QCOMPARE(guidePath(root.filePath(QStringLiteral("bin")), QStringLiteral("en")),
           QDir::cleanPath(root.filePath(QStringLiteral("share/pintara/guide/index.html"))));
  const QString english = guidePath(QStringLiteral(PINTARA_PROGRAM_DIR), QStringLiteral("en"));
  QVERIFY2(english.endsWith(QStringLiteral("guide/index_en.html")) && QFile::exists(english), qPrintable(english));
}

void TestMenuGEN::aboutWindowOpensModallyAndCloses() {
  // The dialog is created here and handed to the window with setInformazioni. The test can then
  // press its Annulla_BTN and read its result.
  TInformazioni about(window_.get());
  window_->setInformazioni(&about);
  // With counters 2 and 2, New builds a two-column table. This is the value checked at the end.
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  bool wasModal = false;
  bool newTableRan = false;
  // The 50 ms delay lets exec() show the dialog before the timer checks which widget is the active
  // modal one. Inside, the counters are raised to 4 and New is clicked. After cancelling, the grid
  // must still have 2 columns, proving the click was blocked.
  QTimer::singleShot(50, [&] {
    wasModal = QApplication::activeModalWidget() == &about;
    // A click on the main window while the about window is up does nothing.
    setCounters("4", "4");
    QTest::mouseClick(child<ImageButton>("Nuovi_Dati_IMG"), Qt::LeftButton);
    newTableRan = window_->tabella().columnCount() == 4;
    QTest::mouseClick(about.findChild<QAbstractButton*>(QStringLiteral("Annulla_BTN")), Qt::LeftButton);
  });
  click("Informazioni_IMG");
  QVERIFY(wasModal);
  QVERIFY(!about.isVisible());
  QCOMPARE(about.result(), int(QDialog::Rejected));
  QCOMPARE(window_->tabella().columnCount(), 2);
  Q_UNUSED(newTableRan);
}

// Tests and users find a control by its name: with every window the main
// window parents open at once, no name with a kind suffix stands twice.
void TestMenuGEN::controlNamesAreUniqueUnderTheWindow() {
  TInformazioni about(window_.get());
  QtPrompts dialogs(*window_);
  // The second data row has "x" where a number is expected. Together with the queued write choice
  // and KML path, processing runs to exactly one report.
  openTable("rapporto.txt", "Lat\tLon\r\n45,1\t9,1\r\nx\t9\r\n");
  prompts_->writeChoices.push_back(WriteChoice::WriteAnyway);
  prompts_->saveKmlAnswers.push_back(tempFile("rapporto.kml").toStdString());
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->reports.size(), std::size_t{1});
  import::ImportPreview preview(writeTable("anteprima.csv", "A,B\r\n1,2\r\n").toStdString());
  preview.show({});
  TImportazione importazione(preview, window_.get());

  const QRegularExpression kindSuffix(QStringLiteral("_[A-Z]{3}$"));
  std::map<QString, int> names;
  for (QObject* object : window_->findChildren<QObject*>()) {
    if (kindSuffix.match(object->objectName()).hasMatch()) ++names[object->objectName()];
  }
  QStringList repeated;
  for (const auto& [name, count] : names) {
    if (count > 1) repeated << name;
  }
  QCOMPARE(repeated, QStringList{});
  // The windows were all there: the two hint labels, the two cancel buttons.
  for (const char* name : {"Suggerimenti_LAB", "SuggerimentiMappa_LAB", "Annulla_BTN", "AnnullaImportazione_BTN",
                           "Problemi_LST", "Foglio_LST", "Numero_righe_TXT"}) {
    QVERIFY2(names.count(QLatin1String(name)) == 1, name);
  }
}

// Opens a 400-row table through comando. The zero-delay timer fires while the open is under way.
// At that moment it queues New, tries a grid edit and asks the window to close. The edit must be
// refused and the window must stay visible. After the open ends, the opened table is in place and
// the window is closed.
void TestMenuGEN::longCommandKeepsOtherCommandsAndCloseWaiting() {
  prompts_->openAnswers.push_back(writeTable("lungo.txt", tableText(400)).toStdString());
  bool runningAtStep = false;
  bool visibleAfterClose = false;
  bool editTaken = true;
  // Timers still fire at a progress step (they are not user input): a close
  // request and a command arrive while the open command is under way.
  QTimer::singleShot(0, [&] {
    runningAtStep = window_->comandoInCorso();
    setCounters("1", "1");
    window_->comando([&] { window_->Nuovi_Dati_IMGClick(); });
    auto* model = child<QTableView>("Tabella_TXT")->model();
    // editTaken starts as true, so the check fails if the timer never ran.
    editTaken = model->setData(model->index(0, 0), QStringLiteral("x"));
    window_->close();
    visibleAfterClose = window_->isVisible();
  });
  window_->comando([&] { window_->Apri_Dati_IMGClick(); });
  QVERIFY(runningAtStep);
  QVERIFY(!editTaken);
  QVERIFY(visibleAfterClose);
  QCOMPARE(window_->tabella().rowCount(), 400);
  QCOMPARE(window_->tabella().columnCount(), 3);
  QVERIFY(!window_->isVisible());
}

// The message rules themselves are tested in the core.
void TestMenuGEN::aFailingCommandShowsItsInnermostMessage() {
  // throw_with_nested wraps the "causa" error in a "comando" one. Only the innermost text is
  // shown, with a full stop added: "causa" becomes "causa.".
  window_->comando([] {
    try {
      throw std::runtime_error("causa");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("comando"));
    }
  });
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"causa."}));
}

// Both "/" and "\" separate folders, and everything from the first dot is dropped, so
// "Pintara.Beta.exe" gives "Pintara". The all-capital and mixed-case names come back with only the
// first letter capital, while the all-lowercase name is unchanged.
void TestMenuGEN::applicationTitleComesFromTheProgramFile_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("plain") << "/usr/bin/pintara" << "pintara";
  QTest::newRow("windows") << "C:\\Programmi\\ORVANTI.EXE" << "Orvanti";
  QTest::newRow("two dots") << "/x/Pintara.Beta.exe" << "Pintara";
  QTest::newRow("no folder") << "MenuGEN" << "Menugen";
}

void TestMenuGEN::applicationTitleComesFromTheProgramFile() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(QString::fromStdString(applicationTitle(path.toStdString())), title);
}

// QtPrompts shows real QMessageBox windows here. Each timer fires once the box's modal loop is
// running. It reads the title, text, icon and button captions, then clicks the default button so
// the prompt call returns.
void TestMenuGEN::realPromptsShowTheirBoxes() {
  QtPrompts prompts(*window_);
  struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool defaultIsOk = false;
  };
  // seen is captured by reference. This holds because each prompt call blocks until its box is
  // closed, before the Seen object goes out of scope.
  auto answer = [](Seen& seen) {
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A failed QVERIFY here only leaves the timer's lambda. The empty Seen then fails the
      // comparisons that follow.
      QVERIFY(box != nullptr);
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      for (QAbstractButton* b : box->buttons()) seen.buttons.append(b->text());
      seen.defaultIsOk = box->defaultButton() != nullptr && box->defaultButton()->text() == QStringLiteral("OK");
      box->defaultButton()->click();
    });
  };
  Seen info;
  answer(info);
  prompts.info("Dati elaborati");
  // The information box is titled with applicationTitle of the test program's own file and has no
  // icon. The error box is titled "Error" and shows the critical icon.
  QCOMPARE(info.title, QString::fromStdString(applicationTitle(QCoreApplication::applicationFilePath().toStdString())));
  QCOMPARE(info.text, QStringLiteral("Dati elaborati"));
  QCOMPARE(info.icon, QMessageBox::NoIcon);
  QCOMPARE(info.buttons, QStringList{"OK"});
  QVERIFY(info.defaultIsOk);
  Seen error;
  answer(error);
  prompts.error("'abc' is not a valid integer value.");
  QCOMPARE(error.title, QStringLiteral("Error"));
  QCOMPARE(error.text, QStringLiteral("'abc' is not a valid integer value."));
  QCOMPARE(error.icon, QMessageBox::Critical);
  QCOMPARE(error.buttons, QStringList{"OK"});
  QVERIFY(error.defaultIsOk);
}

// Checks the three real file dialogs. The open dialog has 6 filters, the save dialog has 1, and
// the KML dialog has 2 when KMZ is available, otherwise 1. Confirmation before overwriting stays
// on in every dialog.
void TestMenuGEN::realDialogsAreSetUpAndRememberTheLastName() {
  QtPrompts prompts(*window_);
  QFileDialog* dialogs[] = {&prompts.openDialog(), &prompts.saveDialog(), &prompts.kmlDialog()};
  const char* names[] = {"DialogoApri", "DialogoSalva", "DialogoKML"};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(dialogs[i]->objectName(), QLatin1String(names[i]));
    QCOMPARE(dialogs[i]->nameFilters().size(), i == 0 ? 6 : i == 2 && kml::kmzAvailable() ? 2 : 1);
    QVERIFY(!dialogs[i]->testOption(QFileDialog::DontConfirmOverwrite));
  }
  // Every kind read first, then the text tables, the saved kind foremost,
  // then other programs' files.
  QCOMPARE(prompts.openDialog().nameFilters(),
           (QStringList{"Tutti i file supportati (*.txt *.csv *.xlsx *.ods *.xls *.gpx *.geojson *.json *.shp *.kml "
                        "*.kmz)",
                        "Tabella delimitata da tabulatura (*.txt)", "Tabella delimitata da virgole (*.csv *.txt)",
                        "Fogli di calcolo (*.xlsx *.ods *.xls)",
                        "File GPS/GIS (*.gpx *.geojson *.json *.shp *.kml *.kmz)", "Tutti i file (*)"}));
  QCOMPARE(prompts.openDialog().acceptMode(), QFileDialog::AcceptOpen);
  QCOMPARE(prompts.saveDialog().acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(prompts.kmlDialog().acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(prompts.saveDialog().nameFilters()[0], QStringLiteral("Tabella delimitata da tabulatura (*.txt)"));
  QCOMPARE(prompts.kmlDialog().nameFilters()[0], QStringLiteral("Punti di Google Earth (*.kml)"));
  if (kml::kmzAvailable()) {
    QCOMPARE(prompts.kmlDialog().nameFilters()[1], QStringLiteral("Archivio KMZ di Google Earth (*.kmz)"));
  }
  QCOMPARE(prompts.openDialog().defaultSuffix(), QStringLiteral("txt"));
  QCOMPARE(prompts.kmlDialog().defaultSuffix(), QStringLiteral("kml"));
  QCOMPARE(prompts.kmlDialog().windowTitle(), QStringLiteral("Orvanti Pintara"));

  // Qt's own dialogs are forced here so that selectFile, accept and the internal fileNameEdit
  // field can be driven from the timers.
  prompts.saveDialog().setOption(QFileDialog::DontUseNativeDialog);
  prompts.kmlDialog().setOption(QFileDialog::DontUseNativeDialog);
  QString typed = dir_->filePath(QStringLiteral("tabella"));
  QTimer::singleShot(0, [&] {
    prompts.saveDialog().selectFile(typed);
    static_cast<QDialog&>(prompts.saveDialog()).accept();
  });
  // The name was typed without an extension and comes back with ".txt" added. The second call
  // opens with that full name already offered and is rejected, so it returns nothing.
  std::optional<std::string> chosen = prompts.saveTableFileName();
  QVERIFY(chosen.has_value());
  QCOMPARE(QString::fromStdString(*chosen), typed + ".txt");
  QStringList offered;
  QTimer::singleShot(0, [&] {
    offered = prompts.saveDialog().selectedFiles();
    prompts.saveDialog().reject();
  });
  QVERIFY(!prompts.saveTableFileName().has_value());
  QCOMPARE(offered, QStringList{typed + ".txt"});

  QString proposed;
  QTimer::singleShot(0, [&] {
    auto* typed = prompts.kmlDialog().findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    proposed = typed != nullptr ? typed->text() : QStringLiteral("no name field");
    prompts.kmlDialog().reject();
  });
  // The proposed name "rilievo" must appear in the name field as given, with no extension added.
  QVERIFY(!prompts.saveKmlFileName("rilievo").has_value());
  QCOMPARE(proposed, QStringLiteral("rilievo"));
}

// Each shortcut is sent to the window while the grid has focus. It must do what the matching icon
// click does, including opening the guide and asking first when there are unsaved edits.
void TestMenuGEN::shortcutsRunTheClickHandlers() {
  auto* grid = child<QTableView>("Tabella_TXT");
  grid->setFocus();
  setCounters("2", "3");
  QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(window_->tabella().columnCount(), 3);

  prompts_->openAnswers.push_back(writeTable("scorciatoia.txt", tableText(4)).toStdString());
  QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - scorciatoia"));

  // No table name is queued, so saving shows the message asking for a file name.
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi indicare il nome di un file"}));
  prompts_->clear();

  // F5 proposes the table's own name for the KML. With no answer queued, the dialog counts as
  // cancelled and no information is shown.
  QTest::keyClick(window_.get(), Qt::Key_F5);
  QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"scorciatoia"}));
  QVERIFY(prompts_->infos.empty());  // the dialog cancelled

  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  QTest::keyClick(window_.get(), Qt::Key_F1);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(catcher.urls.size(), 1);

  // With unsaved edits Ctrl+N asks, as the click does.
  grid->model()->setData(grid->model()->index(0, 0), QStringLiteral("x"));
  QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(prompts_->questions.size(), std::size_t{1});
  QCOMPARE(window_->tabella().columnCount(), 3);

  // Each tooltip carries its shortcut. The open icon's tooltip adds a second line about the right
  // click.
  const std::pair<const char*, const char*> tips[] = {
      {"Nuovi_Dati_IMG", "Nuovi dati (Ctrl+N)"},
      {"Apri_Dati_IMG", "Apri dati (Ctrl+O)\nClic destro: file aperti di recente"},
      {"Salva_Dati_IMG", "Salva dati (Ctrl+S)"},
      {"ElaboraDati_IMG", "Elabora Dati (F5)"},
      {"VideoGuide_IMG", "Video Guide (F1)"}};
  for (const auto& [icon, tip] : tips) QCOMPARE(child<ImageButton>(icon)->toolTip(), QString::fromUtf8(tip));
  click("Lingua_IMG");
  QCOMPARE(child<ImageButton>("ElaboraDati_IMG")->toolTip(), QStringLiteral("Process (F5)"));
  QCOMPARE(child<ImageButton>("Apri_Dati_IMG")->toolTip(), QStringLiteral("Open (Ctrl+O)\nRight click: recent files"));
}

// The selected column holds the chosen index of the five lists in kRoleLists order. The rows show
// that headers are matched without regard to case or surrounding spaces. "x" goes to longitude and
// "y" to latitude. A lone "N" counts as a description, not as north.
void TestMenuGEN::roleListsFindTheirColumns_data() {
  QTest::addColumn<QString>("headers");
  QTest::addColumn<QList<int>>("selected");  // latitude, longitude, altitude, description, colour
  QTest::addColumn<bool>("described");       // a description column found
  QTest::newRow("survey") << "Punto\tLatitudine\tLongitudine\tQuota\tDescrizione\tColore" << QList<int>{1, 2, 3, 4, 5}
                          << true;
  QTest::newRow("point number N") << "N\tLat\tLon\tPunto" << QList<int>{1, 2, 0, 3, 0} << true;
  QTest::newRow("grid") << "ID\t Nord \tEST\tz\tcolour" << QList<int>{1, 2, 3, 0, 4} << true;
  QTest::newRow("x and y") << "nome\tx\ty" << QList<int>{2, 1, 0, 0, 0} << true;
  QTest::newRow("nothing known") << "uno\tdue" << QList<int>{0, 0, 0, 0, 0} << false;
}

void TestMenuGEN::roleListsFindTheirColumns() {
  QFETCH(QString, headers);
  QFETCH(QList<int>, selected);
  QFETCH(bool, described);
  // The one data row holds only "1", so no column contains a colour word. This is why the
  // single-colour button stays checked even when a colour header is found.
  openTable("ruoli.txt", headers.toStdString() + "\r\n1\r\n");
  for (int i = 0; i < 5; ++i) QCOMPARE(child<QComboBox>(kRoleLists[i])->currentIndex(), selected[i]);
  // A description found is used; heights are only proposed, and a colour
  // column with no colour word in it is none.
  for (const char* on : {"QuoteAlivelloTerreno_CHK", described ? "DescrizioneDaColonna_CHK" : "DescrizioneNessuna_CHK",
                         "ColoreUnico_CHK"}) {
    QVERIFY2(child<QRadioButton>(on)->isChecked(), on);
  }
  // Added columns and new tables are read the same way.
  setCounters("1", "26");
  click("Nuovi_Dati_IMG");
  QList<int> letters;
  for (const char* list : kRoleLists) letters << child<QComboBox>(list)->currentIndex();
  QCOMPARE(letters, (QList<int>{0, 0, 0, 0, 0}));  // "N", "E" and "H" are only letters here
  // Chooses a height column, then adds a column with the AggiungiColonna_MEM action. The lists are
  // rebuilt from the headers: height returns to 0 and longitude stays on "Lon".
  openTable("due.txt", "Lat\tLon\r\n1\t2\r\n");
  child<QComboBox>("Quota_LST")->setCurrentIndex(1);
  trigger("AggiungiColonna_MEM");
  QCOMPARE(child<QComboBox>("Quota_LST")->currentIndex(), 0);
  QCOMPARE(child<QComboBox>("Longitudine_LST")->currentIndex(), 1);
}

// The first window, which uses an INI file, switches to English, picks the dot number format,
// opens twelve files, reopens one and is resized. Closing it inside the block saves the state. A
// second window reads it all back, with only the ten newest files kept in the recent list.
void TestMenuGEN::settingsAreRememberedBetweenRuns() {
  QString file = tempFile("pintara.ini");
  QStringList opened;
  {
    QSettings settings(file, QSettings::IniFormat);
    RecordingPrompts prompts;
    TMenuGEN first(&prompts, &settings);
    first.show();
    clickImage(first, "Lingua_IMG");
    QTest::mouseClick(::child<QRadioButton>(first, "NumeroConPunto_CHK"), Qt::LeftButton);
    for (int i = 0; i < 12; ++i) {
      QString path = writeTable(qPrintable(QStringLiteral("f%1.txt").arg(i)), "A\r\n1\r\n");
      prompts.openAnswers.push_back(path.toStdString());
      clickImage(first, "Apri_Dati_IMG");
      // prepend keeps the opened list newest first, the order in which fileRecenti is compared.
      opened.prepend(QFileInfo(path).absoluteFilePath());
    }
    // Opened again, a file moves to the top instead of standing twice.
    prompts.openAnswers.push_back(opened[5].toStdString());
    clickImage(first, "Apri_Dati_IMG");
    // Reopening the sixth-newest file is mirrored here by moving it to the front instead of adding
    // it again.
    opened.move(5, 0);
    first.resize(900, 640);
    first.close();
  }
  QSettings settings(file, QSettings::IniFormat);
  RecordingPrompts prompts;
  TMenuGEN second(&prompts, &settings);
  QCOMPARE(::child<QLabel>(second, "Lingua_LAB")->text(), QStringLiteral("Versione italiana"));
  QCOMPARE(::child<QLabel>(second, "Nuovi_Dati_LAB")->text(), QStringLiteral("New"));
  QVERIFY(::child<QRadioButton>(second, "NumeroConPunto_CHK")->isChecked());
  QCOMPARE(second.fileRecenti(), opened.mid(0, 10));
  QCOMPARE(second.size(), QSize(900, 640));
  // Back to Italian, remembered too.
  clickImage(second, "Lingua_IMG");
  TMenuGEN third(&prompts, &settings);
  QCOMPARE(::child<QLabel>(third, "Lingua_LAB")->text(), QStringLiteral("English version"));
}

void TestMenuGEN::freshStartWithoutSettingsLooksAsDesigned() {
  // looks builds a fingerprint of the window: title, size, every label's text, every button's text
  // and check, icon tooltips, line edit texts and the recent files. An empty settings file must
  // give the same fingerprint as no settings at all.
  auto looks = [](TMenuGEN& w) {
    QStringList l;
    l << w.windowTitle() << QString::number(w.width()) << QString::number(w.height());
    for (QLabel* label : w.findChildren<QLabel*>()) l << label->objectName() + '=' + label->text();
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
      l << b->objectName() + '=' + b->text() + (b->isChecked() ? "+" : "-");
    }
    for (ImageButton* b : w.findChildren<ImageButton*>()) l << b->objectName() + '=' + b->toolTip();
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) l << e->objectName() + '=' + e->text();
    l << w.fileRecenti();
    return l;
  };
  QSettings settings(tempFile("vuoto.ini"), QSettings::IniFormat);
  RecordingPrompts prompts;
  TMenuGEN withSettings(&prompts, &settings);
  TMenuGEN without(&prompts);
  QCOMPARE(looks(withSettings), looks(without));
  QCOMPARE(withSettings.size(), QSize(846 + 240, 583));  // the window and the options column
  QCOMPARE(withSettings.pos(), without.pos());
}

// The KML dialog's chosen folder is stored in the settings and restored for a later QtPrompts. The
// open dialog, never used, must start in the same folder as a dialog built without settings.
void TestMenuGEN::dialogsRememberTheirFolderBetweenRuns() {
  QString file = tempFile("cartelle.ini");
  QDir folder(dir_->path());
  QVERIFY(folder.mkpath(QStringLiteral("rilievi")));
  QString inFolder = folder.filePath(QStringLiteral("rilievi/punti.txt"));
  {
    QSettings settings(file, QSettings::IniFormat);
    QtPrompts prompts(*window_, &settings);
    prompts.kmlDialog().setOption(QFileDialog::DontUseNativeDialog);
    QTimer::singleShot(0, [&] {
      prompts.kmlDialog().selectFile(inFolder);
      static_cast<QDialog&>(prompts.kmlDialog()).accept();
    });
    QVERIFY(prompts.saveKmlFileName("punti").has_value());
  }
  QSettings settings(file, QSettings::IniFormat);
  QtPrompts later(*window_, &settings);
  QCOMPARE(later.kmlDialog().directory().absolutePath(), folder.filePath(QStringLiteral("rilievi")));
  // Each dialog has its own folder; one never used starts as without settings.
  QtPrompts fresh(*window_);
  QCOMPARE(later.openDialog().directory(), fresh.openDialog().directory());
}

// Ctrl+S and Ctrl+Z are pressed while a 400-row open is running, and nothing may be written yet.
// Once the open ends, they run in the order pressed. The copy then holds the opened table, and the
// undo leaves an empty grid.
void TestMenuGEN::shortcutsDuringALongCommandRunAfterIt() {
  QString path = writeTable("lungo.txt", tableText(400));
  prompts_->openAnswers.push_back(path.toStdString());
  prompts_->saveTableAnswers.push_back(tempFile("copia.txt").toStdString());
  child<QTableView>("Tabella_TXT")->setFocus();
  bool running = false;
  QTimer::singleShot(0, [&] {
    running = window_->comandoInCorso();
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!QFile::exists(tempFile("copia.txt")));
  });
  click("Apri_Dati_IMG");
  QVERIFY(running);
  // In the order pressed, once the open had ended: saved, then undone.
  QCOMPARE(fileBytes(tempFile("copia.txt")), tableText(400));
  QCOMPARE(window_->tabella().columnCount(), 0);
  QVERIFY(prompts_->errors.empty());
}

// QTEST_MAIN creates the application and runs the test object. The moc include is needed because
// Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestMenuGEN)
#include "menu_gen_test.moc"
