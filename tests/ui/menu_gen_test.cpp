/*
 * Drives the main window TMenuGEN through its own controls, actions, keys and events, with a
 * RecordingPrompts object that answers each dialog from queues the test fills beforehand and
 * records each message, question and preview. init builds a fresh window, prompts object and
 * temporary folder for every test. The checks read the window's table, its grid model, the role
 * lists and the undo history, cronologia, side by side. They cover layout, table commands, opening
 * with and without the import preview, saving, KML runs, undo and redo, the clipboard and the
 * questions asked before edits are lost. A long seeded random walk at the end checks that all of
 * these stay consistent with each other.
 */
#include "ui/MenuGE.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <map>
#include <random>

#include "kml/roles.h"
#include "kml/run.h"
#include "table/table.h"
#include "text/error.h"
#include "text/text_file.h"
#include "ui/Informazion.h"
#include "ui/controls.h"
#include "ui/guide.h"
#include "ui/image_button.h"
#include "ui/import_preview.h"
#include "ui/language.h"
#include "ui/message_text.h"
#include "ui/qt_file_bytes.h"
#include "ui/qt_prompts.h"
#include "ui/recording_prompts.h"
#include "ui/undo_history.h"

namespace {

// A TAB-separated table file: header line, then `rows` lines of two cells.
std::string tableText(int rows) {
  // Every data row holds three cells: the 1-based row number, then latitude and longitude texts
  // built from r. For example, r = 12 gives 13, 45,12 and 9,12. Every line ends in CR LF, as saved
  // tables do.
  std::string text = "Punto\tLat\tLon\r\n";
  for (int r = 0; r < rows; ++r) {
    text += std::to_string(r + 1) + "\t45," + std::to_string(r) + "\t9," + std::to_string(r) + "\r\n";
  }
  return text;
}

// Receives the addresses the window hands to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Registered with QDesktopServices::setUrlHandler, the catcher's open slot receives each address
  // the window asks the desktop to open, instead of launching a program, and keeps them in order.
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

}  // namespace

// kRoleLists and kRoles are parallel: the list at index i is the one filled for the role at index
// i. checkRoleListsHoldTheHeaders depends on this order.
const char* const kRoleLists[] = {"Latitudine_LST", "Longitudine_LST", "Quota_LST", "Descrizione_LST",
                                  "ColoreColonna_LST"};
constexpr kml::Role kRoles[] = {kml::Role::Latitude, kml::Role::Longitude, kml::Role::Altitude,
                                kml::Role::Description, kml::Role::Colour};

// Qt Test runs the private slots in the order they are declared, with init before and cleanup
// after each one. A test that has a _data slot runs once for every row of that slot's table.
class TestMenuGEN : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startsAsDesigned();
  void commandBarControlsStandWhereDesigned();
  void optionsPanelControlsStandWhereDesigned();
  void textsHaveTheirColours();
  void resizingChangesOnlyTheGrid();
  void radioButtonsExcludeEachOtherByGroup();
  void imageButtonsGlowAndOnlyTheIconClicks();
  void focusGoesGridCommandBarOptions();
  void popupMenuHasItsThreeItems();

  void newTableNamesColumnsAndFillsRoleLists();
  void newTableWithBadCounterShowsErrorAndChangesNothing();
  void addRowCountsFromTheCounterText();
  void addRowWithBadCounterKeepsTheRowAndTheText();
  void addColumnNamesItAndRefillsRoleLists();
  void deleteRowRemovesTheSelectedRow();
  void deleteRowWithoutSelectionFails();
  void selectedRowIsTheUsersAndOutlivesCommands();
  void cellsAreEditedInPlace();
  void draggedColumnMovesInTheTable();

  void openFillsTableCountersListsAndCaption();
  void openMovesTheProgressBarEvery50Rows();
  void openCancelledShowsNotice();
  void openFailureLeavesEverythingAsItWas();
  void droppedFileOpensLikeApriDati();
  void plainTablesOpenWithoutThePreview_data();
  void plainTablesOpenWithoutThePreview();
  void commaFilesOpenThroughThePreview();
  void thePreviewsLastChoiceIsWhatOpens();
  void cancelledPreviewChangesNothing();
  void statusTellsTheLinesSkippedInBothLanguages();
  void undoOfAnOpenPutsStatusAndNumberFormatBack();
  void saveWritesTheTable();
  void saveCancelledAndWithoutColumns();

  void kmlRunWritesTheCoreDocument();
  void kmlRunCancelledStillSaysDatiElaborati();
  void kmlRunProgressOnEmptyAndLongTables();
  void kmlRunAfterLanguageSwitchWritesTheSameFile();

  void languageSwitchSetsTheEnglishTexts();
  void videoGuideOpensOurOwnPage();
  void guideIsFoundInBuildAndInstallTrees();
  void aboutWindowOpensModallyAndCloses();

  void longCommandKeepsOtherCommandsAndCloseWaiting();
  void kmlRunTakesItsOptionsAtTheStart();

  void errorTextFollowsTheFullStopRule_data();
  void errorTextFollowsTheFullStopRule();
  void errorTextTakesTheInnermostMessage();
  void applicationTitleComesFromTheProgramFile_data();
  void applicationTitleComesFromTheProgramFile();
  void realPromptsShowTheirBoxes();
  void realDialogsAreSetUpAndRememberTheLastName();

  void focusAndSelectionDecideTheDeletedRow_data();
  void focusAndSelectionDecideTheDeletedRow();
  void commandsKeepTheScrollPosition();
  void guardedCommandsAskBeforeLosingEdits_data();
  void guardedCommandsAskBeforeLosingEdits();
  void captionShowsAnAsteriskWhileEditsAreUnsaved();
  void undoAndRedoPutEveryCommandBack_data();
  void undoAndRedoPutEveryCommandBack();
  void undoHistoryStaysWithinItsMemory();
  void pasteShapes_data();
  void pasteShapes();
  void copyGivesWhatSpreadsheetsPaste();
  void rangesAreSelectedWithMouseAndShiftArrows();
  void deleteAndCutClearTheSelectedCells();
  void shortcutsRunTheClickHandlers();
  void roleListsFindTheirColumns_data();
  void roleListsFindTheirColumns();
  void settingsAreRememberedBetweenRuns();
  void freshStartWithoutSettingsLooksAsDesigned();
  void recentFilesOpenFromTheRightClickOfApriDati();
  void dialogsRememberTheirFolderBetweenRuns();

  void aHugeClipboardPastesAndUndoesWhole();
  void binaryClipboardIsRefused();
  void oneCellPastedIntoAFullColumnFillsIt();
  void undoAfterAFailedOpenRestoresTheEarlierTable();
  void shortcutsDuringALongCommandRunAfterIt();
  void tooWideAPasteIsRefusedWhole();

  void randomCommandsKeepWindowAndTableSound();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  // Goes through clickImage because an image button answers only to a click on its icon.
  void click(const char* imageButton) { clickImage(*window_, imageButton); }
  // Triggers the action found by object name directly, so menus and shortcuts play no part.
  void trigger(const char* menuItem) { child<QAction>(menuItem)->trigger(); }
  // Only sets the texts: the commands read and check them when they run.
  void setCounters(const QString& rows, const QString& columns) {
    child<QLineEdit>("Numero_righe_TXT")->setText(rows);
    child<QLineEdit>("Numero_colonne_TXT")->setText(columns);
  }
  // The cell is scrolled into view first, so that visualRect lies inside the viewport. The click
  // on its centre then makes it current just as a user's click would.
  void selectCell(int row, int column) {
    auto* grid = child<QTableView>("Tabella_TXT");
    QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  }
  QString tempFile(const char* name) { return dir_->filePath(QLatin1String(name)); }
  QString writeTable(const char* name, const std::string& text) {
    QString path = tempFile(name);
    putBytes(path, text);
    return path;
  }
  QStringList items(const char* list) {
    QStringList texts;
    auto* box = child<QComboBox>(list);
    for (int i = 0; i < box->count(); ++i) texts.append(box->itemText(i));
    return texts;
  }
  QStringList headers() const {
    QStringList texts;
    const table::Table& t = window_->tabella();
    for (int c = 0; c < t.columnCount(); ++c) texts.append(QString::fromStdString(t.header(c)));
    return texts;
  }
  void checkModelMatchesTable();
  void checkRoleListsHoldTheHeaders();
  // Queues the file as the open dialog's answer. It adds a DontSave answer when edits are unsaved,
  // because the open asks about them first. Once the open has run, the prompts' records are
  // cleared, so later checks see only what follows.
  void openTable(const char* name, const std::string& text) {
    prompts_->openAnswers.push_back(writeTable(name, text).toStdString());
    if (window_->modificata()) prompts_->saveChoices.push_back(SaveChoice::DontSave);
    click("Apri_Dati_IMG");
    QVERIFY2(prompts_->errors.empty(), name);
    prompts_->clear();
  }
  // What a right click, or the menu key, asks of a widget.
  void rightClick(QWidget* widget, QPoint at) {
    // Builds a mouse-reason context menu event with the global position mapped from the local one,
    // and sends it synchronously, so the menu or selection it causes exists on return.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
  }
  // The table's cell accessor takes the column first and the row second; this helper keeps that
  // order.
  QString text(int column, int row) const {
    std::string_view cell = window_->tabella().cell(column, row);
    return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
  }
  // The table as the user sees it: '|' between cells, '/' between rows.
  QString shownTable() const {
    // A table with no rows gives only the header line. For example, headers A and B with one row
    // 1, 2 give A|B/1|2.
    QStringList rows{headers().join(QLatin1Char('|'))};
    for (int r = 0; r < window_->tabella().rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < window_->tabella().columnCount(); ++c) cells << text(c, r);
      rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
  }
  // The table, cell by cell, and the role lists' items.
  QStringList tableAndLists() {
    // Row count, column count, then each column's header followed by its cells. Only the
    // Latitudine list's items are appended: the other lists are compared in windowState.
    QStringList state;
    const table::Table& t = window_->tabella();
    state << QString::number(t.rowCount()) << QString::number(t.columnCount());
    for (int c = 0; c < t.columnCount(); ++c) {
      state << QString::fromStdString(t.header(c));
      for (int r = 0; r < t.rowCount(); ++r) state << QString::fromUtf8(t.cell(c, r).data(), t.cell(c, r).size());
    }
    state << items("Latitudine_LST");
    return state;
  }
  // Everything undo and redo put back: the table, the counters, the role
  // lists with what each has selected, the caption and the layer name.
  QStringList windowState() {
    // Adds the two counters, the layer name and the caption, then each role list's items followed
    // by its current index, so a selection undo failed to restore shows up as a different index.
    QStringList state = tableAndLists();
    state << child<QLineEdit>("Numero_righe_TXT")->text() << child<QLineEdit>("Numero_colonne_TXT")->text()
          << child<QLineEdit>("NomeLayer_TXT")->text() << window_->windowTitle();
    for (const char* list : kRoleLists) {
      state << items(list) << QString::number(child<QComboBox>(list)->currentIndex());
    }
    return state;
  }

  // The window is given prompts_.get() and keeps using it, so cleanup destroys the window before
  // the prompts.
  std::unique_ptr<RecordingPrompts> prompts_;
  std::unique_ptr<TMenuGEN> window_;
  std::unique_ptr<QTemporaryDir> dir_;
};


void TestMenuGEN::initTestCase() {
  // Nothing here reads or writes the user's own settings and files.
  QStandardPaths::setTestModeEnabled(true);
}

void TestMenuGEN::init() {
  prompts_ = std::make_unique<RecordingPrompts>();
  window_ = std::make_unique<TMenuGEN>(prompts_.get());
  // Without this, closing the only window, as the close tests do, would end the application and
  // with it the test run.
  QApplication::setQuitOnLastWindowClosed(false);
  window_->show();
  window_->activateWindow();
  // Waiting for activation makes sure key clicks and focus changes reach the window.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestMenuGEN::cleanup() {
  window_.reset();
  prompts_.reset();
  dir_.reset();
}

// Checks counts, headers and every cell of the first 60 rows, so a table of a million rows costs
// only 60 rows of lookups. visualIndex must equal the logical index for each column: after a
// dragged header the window must reorder the table itself, not leave the view's sections moved.
void TestMenuGEN::checkModelMatchesTable() {
  const table::Table& t = window_->tabella();
  auto* grid = child<QTableView>("Tabella_TXT");
  QAbstractItemModel* model = grid->model();
  QCOMPARE(model->rowCount(), t.rowCount());
  QCOMPARE(model->columnCount(), t.columnCount());
  for (int c = 0; c < t.columnCount(); ++c) {
    QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), QString::fromStdString(t.header(c)));
    QCOMPARE(grid->horizontalHeader()->visualIndex(c), c);
  }
  int rows = std::min(t.rowCount(), 60);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < t.columnCount(); ++c) {
      QCOMPARE(model->data(model->index(r, c)).toString(), QString::fromUtf8(t.cell(c, r).data(),
                                                                                 static_cast<int>(t.cell(c, r).size())));
    }
  }
}

// The lists hold the headers in order, each on its role's column or else
// on the first.
void TestMenuGEN::checkRoleListsHoldTheHeaders() {
  // findRoleColumn gives the column each role would take from the headers. value_or(0) stands for
  // no match, which leaves the first item chosen. With no headers at all the lists are empty, so
  // the expected index is -1.
  QStringList expected = headers();
  std::vector<std::string> texts;
  for (const QString& h : expected) texts.push_back(h.toStdString());
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(items(kRoleLists[i]), expected);
    int role = kml::findRoleColumn(texts, kRoles[i]).value_or(0);
    QCOMPARE(child<QComboBox>(kRoleLists[i])->currentIndex(), expected.isEmpty() ? -1 : role);
  }
}

void TestMenuGEN::startsAsDesigned() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti - Crea file per Google Earth"));
  // The window is 1086 pixels wide and 583 high.
  QCOMPARE(window_->size(), QSize(846 + 240, 583));  // widened for the KML options section
  QCOMPARE(window_->palette().color(QPalette::Window), QColor(0x1A, 0x1A, 0x1A));
  QVERIFY(window_->autoFillBackground());
  QCOMPARE(window_->tabella().columnCount(), 0);
  QCOMPARE(window_->tabella().rowCount(), 0);
  QCOMPARE(window_->rigaSelezionata(), -1);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("1"));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("1"));
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("Punti"));
  for (const char* list : kRoleLists) {
    QCOMPARE(child<QComboBox>(list)->count(), 0);
    QVERIFY(!child<QComboBox>(list)->isEditable());
  }
  auto* colours = child<QComboBox>("ColoreUnico_LST");
  QCOMPARE(items("ColoreUnico_LST"),
           (QStringList{"verde", "rosso", "blu", "giallo", "arancione", "viola"}));
  QCOMPARE(colours->itemData(0).toString(), QStringLiteral("col_verde"));
  QCOMPARE(colours->itemData(5).toString(), QStringLiteral("col_viola"));
  QCOMPARE(colours->currentText(), QStringLiteral("verde"));
  // Each exclusive group starts on its first choice, and the opposite members are checked off
  // below.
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
  // kEnglishCaptions lists every translated control. At start, each control shows the Italian text
  // from that table.
  for (const Caption& caption : kEnglishCaptions) {
    QObject* control = window_->findChild<QObject*>(QLatin1String(caption.control));
    QVERIFY2(control != nullptr, caption.control);
    QCOMPARE(control->property("text").toString(), QString::fromUtf8(caption.italian));
  }
  QCOMPARE(child<QLabel>("Lingua_LAB")->text(), QStringLiteral("English version"));

  // The bands stack up: a 70-pixel command bar across the top; a 200-pixel column panel, the
  // 646-pixel grid region and the 240-pixel options panel side by side below it; and the 20-pixel
  // bar at y 563, which is 583 minus 20. The grid is 16 pixels narrower than its region, leaving
  // room for the closed map's handle.
  QCOMPARE(child<QWidget>("Comandi_LAY")->geometry(), QRect(0, 0, 1086, 70));
  QCOMPARE(child<QWidget>("Colonne_LAY")->geometry(), QRect(0, 70, 200, 493));
  // The grid's region, the grid in it beside the closed map's handle.
  QCOMPARE(child<QWidget>("Divisore_LAY")->geometry(), QRect(200, 70, 646, 493));
  QCOMPARE(child<QWidget>("Tabella_TXT")->geometry(), QRect(0, 0, 646 - 16, 493));
  QCOMPARE(child<QWidget>("Opzioni_LAY")->geometry(), QRect(846, 70, 240, 493));
  QCOMPARE(child<QWidget>("barra")->geometry(), QRect(0, 563, 1086, 20));
  // The grid is a QTableView over the window's own model; the window contains no QTableWidget at
  // all.
  QVERIFY(window_->findChild<QTableWidget*>() == nullptr);
}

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
  // Icons are 42 pixels square at y 5. Each caption sits at y 46 under its icon with the same
  // horizontal centre, and lets mouse events through, so only the icon itself reacts.
  for (const Button& b : buttons) {
    auto* icon = child<ImageButton>(b.icon);
    QCOMPARE(icon->parentWidget()->objectName(), QStringLiteral("Comandi_LAY"));
    QCOMPARE(icon->geometry(), QRect(b.x, 5, 42, 42));
    QCOMPARE(icon->cursor().shape(), Qt::PointingHandCursor);
    auto* caption = child<QLabel>(b.caption);
    QCOMPARE(caption->y(), 46);
    QCOMPARE(caption->width(), b.captionWidth);
    QCOMPARE(caption->geometry().center().x(), icon->geometry().center().x());
    QVERIFY(caption->alignment() & Qt::AlignHCenter);
    QVERIFY(caption->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::white));
  }
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->geometry(), QRect(224, 32, 60, 22));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->geometry(), QRect(288, 32, 60, 22));
  QVERIFY(child<QLineEdit>("Numero_righe_TXT")->alignment() & Qt::AlignHCenter);
  for (const char* label : {"Numero_righe_LAB", "Numero_colonne_LAB"}) {
    // Each counter's label ends 19 pixels above its field, which is at y 32.
    QCOMPARE(child<QLabel>(label)->y() + 19, 32);
    QCOMPARE(child<QLabel>(label)->width(), 60);
    QVERIFY(child<QLabel>(label)->alignment() & Qt::AlignLeft);
  }
  QCOMPARE(child<QLabel>("Numero_righe_LAB")->x(), 224);
  QCOMPARE(child<QRadioButton>("Punti_Singoli_CHK")->pos(), QPoint(370, 4));
  QCOMPARE(child<QRadioButton>("Punti_Uniti_CHK")->pos(), QPoint(370, 26));
  QCOMPARE(child<QCheckBox>("StaccaTracciati_CHK")->pos(), QPoint(370, 48));
}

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
  // Every options control sits in the column panel at x 8, 180 pixels wide, each at its own
  // designed height and y.
  for (const Placed& p : placed) {
    auto* control = child<QWidget>(p.name);
    QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("Colonne_LAY"));
    QCOMPARE(control->geometry(), QRect(8, p.y, 180, p.height));
  }
  for (const char* heading : {"FormatoNumeri_LAB", "NomeLayer_LAB", "Latitudine_LAB", "Longitudine_LAB"}) {
    QVERIFY(child<QLabel>(heading)->font().bold());
    QVERIFY(child<QLabel>(heading)->alignment() & Qt::AlignHCenter);
  }
}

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
  for (const auto& [name, colour] : colours) {
    QCOMPARE(child<QWidget>(name)->palette().color(QPalette::WindowText), colour);
  }
}

void TestMenuGEN::resizingChangesOnlyTheGrid() {
  // 1200 by 800 leaves 1200 − 200 − 240 = 760 pixels of width and 800 − 70 − 20 = 710 of height
  // for the grid region. The 20 ms wait lets the layout run.
  window_->resize(1200, 800);
  QTest::qWait(20);
  QCOMPARE(child<QWidget>("Comandi_LAY")->height(), 70);
  QCOMPARE(child<QWidget>("Colonne_LAY")->width(), 200);
  QCOMPARE(child<QWidget>("barra")->height(), 20);
  QCOMPARE(child<QWidget>("Divisore_LAY")->geometry(), QRect(200, 70, 760, 710));
  QCOMPARE(child<QWidget>("Tabella_TXT")->geometry(), QRect(0, 0, 760 - 16, 710));
  QCOMPARE(child<QWidget>("Opzioni_LAY")->geometry(), QRect(960, 70, 240, 710));
  QCOMPARE(child<QWidget>("ElaboraDati_IMG")->pos(), QPoint(504, 5));
}

void TestMenuGEN::radioButtonsExcludeEachOtherByGroup() {
  struct Group {
    const char* name;
    const char* first;
    const char* second;
  };
  const Group groups[] = {{"tipopunti", "Punti_Singoli_CHK", "Punti_Uniti_CHK"},
                          {"formatonumeri", "NumeroConPunto_CHK", "NumeroConVirgola_CHK"},
                          {"quote", "QuoteAlivelloTerreno_CHK", "QuoteDaColonna_CHK"},
                          {"descrizione", "DescrizioneNessuna_CHK", "DescrizioneDaColonna_CHK"},
                          {"colore", "ColoreUnico_CHK", "ColoreColonna_CHK"}};
  // Each group must be exclusive and hold exactly its two buttons. A second click on the checked
  // button leaves it checked, since an exclusive group refuses to uncheck its only choice.
  for (const Group& g : groups) {
    auto* group = child<QButtonGroup>(g.name);
    QVERIFY(group->exclusive());
    QCOMPARE(group->buttons().size(), 2);
    auto* first = child<QRadioButton>(g.first);
    auto* second = child<QRadioButton>(g.second);
    QVERIFY(group->buttons().contains(first) && group->buttons().contains(second));
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked() && !first->isChecked());
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked());
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(first->isChecked() && !second->isChecked());
  }
  // Other groups are untouched by a click in one.
  QTest::mouseClick(child<QRadioButton>("ColoreColonna_CHK"), Qt::LeftButton);
  QVERIFY(child<QRadioButton>("DescrizioneNessuna_CHK")->isChecked());
  QVERIFY(!child<QRadioButton>("ColoreUnico_CHK")->isChecked());
}

void TestMenuGEN::imageButtonsGlowAndOnlyTheIconClicks() {
  auto* icon = child<ImageButton>("Nuovi_Dati_IMG");
  QVERIFY(!icon->glowing());
  // The grab before entering is the reference: the glow must change the picture, and leaving must
  // restore it pixel for pixel.
  QImage before = icon->grab().toImage();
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
  // A point inside the caption's bottom left, below the icon. The click lands on the command bar
  // itself, since the caption lets it through.
  QPoint belowIcon = caption->geometry().bottomLeft() + QPoint(3, -3);
  QTest::mouseClick(child<QWidget>("Comandi_LAY"), Qt::LeftButton, {}, belowIcon);
  QCOMPARE(window_->tabella().columnCount(), 0);
  QVERIFY(prompts_->errors.empty());
  // The counters still read 1 and 1, so the icon's click makes a one-column table.
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().columnCount(), 1);
}

void TestMenuGEN::focusGoesGridCommandBarOptions() {
  const char* const expected[] = {"Tabella_TXT",     "Numero_colonne_TXT", "Numero_righe_TXT", "Punti_Singoli_CHK",
                                  "Punti_Uniti_CHK", "StaccaTracciati_CHK", "ColoreUnico_LST", "ColoreColonna_LST",
                                  "Descrizione_LST", "Quota_LST",           "Longitudine_LST", "Latitudine_LST",
                                  "NomeLayer_TXT"};
  // Walks the focus chain from the grid, stepping over widgets that Tab cannot reach. It stops if
  // it wraps back to the grid, so a shorter chain fails a comparison instead of looping.
  QWidget* widget = child<QWidget>("Tabella_TXT");
  for (const char* name : expected) {
    QCOMPARE(widget->objectName(), QLatin1String(name));
    do {
      widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus) && widget != child<QWidget>("Tabella_TXT"));
  }
  for (const char* name : {"Nuovi_Dati_IMG", "Lingua_IMG", "Nuovi_Dati_LAB"}) {
    QCOMPARE(child<QWidget>(name)->focusPolicy(), Qt::NoFocus);
  }
}

void TestMenuGEN::popupMenuHasItsThreeItems() {
  // The menu belongs to the grid, which asks the window for it through CustomContextMenu. The
  // items carry no shortcuts of their own.
  auto* menu = child<QMenu>("MenuTabella");
  QList<QAction*> actions = menu->actions();
  QCOMPARE(actions.size(), 3);
  const std::pair<const char*, const char*> expected[] = {
      {"AggiungiRiga_MEN", "Aggiungi Riga"}, {"EliminaRiga_MEN", "Elimina Riga"}, {"AggiungiColonna_MEM", "Aggiungi Colonna"}};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(actions[i]->objectName(), QLatin1String(expected[i].first));
    QCOMPARE(actions[i]->text(), QLatin1String(expected[i].second));
    QVERIFY(actions[i]->shortcut().isEmpty());
  }
  QCOMPARE(child<QTableView>("Tabella_TXT")->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestMenuGEN::newTableNamesColumnsAndFillsRoleLists() {
  // 28 columns are named as spreadsheets name them: A to Z, then AA and AB.
  setCounters("3", "28");
  click("Nuovi_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().rowCount(), 3);
  QStringList expected;
  for (char c = 'A'; c <= 'Z'; ++c) expected.append(QString(QChar(c)));
  expected << "AA" << "AB";
  QCOMPARE(headers(), expected);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("3"));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("28"));
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();

  // Over a filled table of the same size, every old cell is gone.
  child<QTableView>("Tabella_TXT")->model()->setData(child<QTableView>("Tabella_TXT")->model()->index(1, 1), "x");
  QCOMPARE(window_->tabella().cell(1, 1), std::string_view("x"));
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().cell(1, 1), std::string_view());

  // A blank before the number is allowed; no columns empties the role lists.
  setCounters(" 7", "0");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().rowCount(), 7);
  QCOMPARE(window_->tabella().columnCount(), 0);
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();
}

void TestMenuGEN::newTableWithBadCounterShowsErrorAndChangesNothing() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  // Text, a trailing blank, a decimal and an empty field are all refused. Each refusal gives
  // exactly one error that quotes the text, keeps the 2-by-2 table and leaves the counter as
  // typed.
  for (const char* bad : {"abc", "7 ", "7.0", ""}) {
    prompts_->clear();
    setCounters(QLatin1String(bad), "5");
    click("Nuovi_Dati_IMG");
    QCOMPARE(prompts_->errors.size(), std::size_t{1});
    QCOMPARE(prompts_->errors[0], "'" + std::string(bad) + "' is not a valid integer value.");
    QCOMPARE(window_->tabella().columnCount(), 2);
    QCOMPARE(window_->tabella().rowCount(), 2);
    QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QLatin1String(bad));
  }
  // The window stays usable.
  setCounters("1", "1");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().columnCount(), 1);
}

void TestMenuGEN::addRowCountsFromTheCounterText() {
  setCounters("4", "2");
  click("Nuovi_Dati_IMG");
  // The row counter here is not the table's size. One row is added, and the counter becomes its
  // old value plus one, so 1 turns into 2.
  child<QLineEdit>("Numero_righe_TXT")->setText("1");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 5);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  // A leading $ makes the counter hexadecimal. FFFFFFFE taken as a 32-bit integer is -2, and plus
  // one gives -1, while the table still grows by one row.
  child<QLineEdit>("Numero_righe_TXT")->setText("$FFFFFFFE");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("-1"));
  QCOMPARE(window_->tabella().rowCount(), 6);
  // Adding rows does not refill the role lists.
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

void TestMenuGEN::addRowWithBadCounterKeepsTheRowAndTheText() {
  setCounters("2", "1");
  click("Nuovi_Dati_IMG");
  // An unreadable counter still gets its row added, with the error shown afterwards, and the text
  // stays as typed.
  child<QLineEdit>("Numero_righe_TXT")->setText("abc");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("abc"));
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"'abc' is not a valid integer value."}));
  checkModelMatchesTable();
}

void TestMenuGEN::addColumnNamesItAndRefillsRoleLists() {
  QString path = writeTable("nomi.txt", "Nome\tLat\tLon\r\n1\t2\t3\r\n");
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  // The choice made on Quota_LST is lost when adding the column refills every list;
  // checkRoleListsHoldTheHeaders expects each list back on its role's column.
  child<QComboBox>("Quota_LST")->setCurrentIndex(2);
  // The column counter is ignored when a column is added. The new fourth column is named D, after
  // its position, and the counter becomes 4.
  child<QLineEdit>("Numero_colonne_TXT")->setText("99");
  trigger("AggiungiColonna_MEM");
  QCOMPARE(headers(), (QStringList{"Nome", "Lat", "Lon", "D"}));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("4"));
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();

  // After 26 columns, A to Z, the next name is AA.
  setCounters("1", "26");
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  trigger("AggiungiColonna_MEM");
  QCOMPARE(headers().constLast(), QStringLiteral("AA"));
}

void TestMenuGEN::deleteRowRemovesTheSelectedRow() {
  setCounters("3", "2");
  click("Nuovi_Dati_IMG");
  auto* model = child<QTableView>("Tabella_TXT")->model();
  // Column 0 holds 0, 1 and 2, so the remaining rows show which one was deleted.
  for (int r = 0; r < 3; ++r) model->setData(model->index(r, 0), QString::number(r));
  selectCell(1, 1);
  QCOMPARE(window_->rigaSelezionata(), 1);
  trigger("EliminaRiga_MEN");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().rowCount(), 2);
  QCOMPARE(window_->tabella().cell(0, 1), std::string_view("2"));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  // The row that took the deleted one's place is current, in the same column.
  QCOMPARE(window_->rigaSelezionata(), 1);
  QCOMPARE(child<QTableView>("Tabella_TXT")->currentIndex().column(), 1);
  checkModelMatchesTable();
  // Again: the last row goes, and the new last row is current.
  trigger("EliminaRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 1);
  QCOMPARE(window_->tabella().cell(0, 0), std::string_view("0"));
  QCOMPARE(window_->rigaSelezionata(), 0);
  // The table empties, and then there is no row to delete.
  trigger("EliminaRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 0);
  QCOMPARE(window_->rigaSelezionata(), -1);
  QVERIFY(prompts_->infos.empty());
  // Deleting from an empty table is refused with an info, and the counter stays at 0.
  trigger("EliminaRiga_MEN");
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Seleziona la riga da eliminare"}));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("0"));
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

void TestMenuGEN::deleteRowWithoutSelectionFails() {
  setCounters("3", "2");
  click("Nuovi_Dati_IMG");
  trigger("EliminaRiga_MEN");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Seleziona la riga da eliminare"}));
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("3"));
  // Either nothing went into the history or the window does not count as modified, so the refusal
  // left no edit behind.
  QVERIFY(!window_->cronologia().canUndo() || !window_->modificata());
}

void TestMenuGEN::selectedRowIsTheUsersAndOutlivesCommands() {
  setCounters("5", "2");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->rigaSelezionata(), -1);
  trigger("AggiungiRiga_MEN");
  // Adding a row selects nothing: the selected row comes only from the user's current cell.
  QCOMPARE(window_->rigaSelezionata(), -1);
  selectCell(3, 0);
  QCOMPARE(window_->rigaSelezionata(), 3);
  // The keyboard moves the current cell too.
  QTest::keyClick(child<QTableView>("Tabella_TXT"), Qt::Key_Down);
  QCOMPARE(window_->rigaSelezionata(), 4);
  trigger("AggiungiRiga_MEN");
  trigger("AggiungiColonna_MEM");
  QCOMPARE(window_->rigaSelezionata(), 4);
  // A new table is one the user has not picked a row of yet.
  setCounters("9", "2");
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->rigaSelezionata(), -1);
}

void TestMenuGEN::cellsAreEditedInPlace() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  selectCell(1, 1);
  auto* grid = child<QTableView>("Tabella_TXT");
  // Typing a character on a cell opens its editor holding that character, and the keys that follow
  // go to the editor, so the cell ends up as 45,1.
  QTest::keyClick(grid, '4');
  QVERIFY(QApplication::focusWidget() != grid);
  QTest::keyClicks(QApplication::focusWidget(), "5,1");
  QVERIFY(grid->indexWidget(grid->currentIndex()) != nullptr);
  // A command takes what is being typed before it reads the table.
  prompts_->saveTableAnswers.push_back(tempFile("edit.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(window_->tabella().cell(1, 1), std::string_view("45,1"));
  // The saved file has header A and B, an empty first row, and 45,1 in the second column of the
  // second row, each line ending in CR LF.
  QCOMPARE(fileBytes(tempFile("edit.txt")), std::string("A\tB\r\n\t\r\n\t45,1\r\n"));
  // Tab moves to the next cell.
  selectCell(0, 0);
  QTest::keyClick(grid, Qt::Key_Tab);
  QCOMPARE(grid->currentIndex().column(), 1);
  QTest::keyClick(grid, 'x');
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The delegate commits on Return through a queued call.
  QTRY_COMPARE(window_->tabella().cell(1, 0), std::string_view("x"));
}

void TestMenuGEN::draggedColumnMovesInTheTable() {
  QString path = writeTable("tre.txt", "A\tB\tC\r\na1\tb1\tc1\r\na2\tb2\tc2\r\n");
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QHeaderView* header = child<QTableView>("Tabella_TXT")->horizontalHeader();
  QVERIFY(header->sectionsMovable());
  header->resizeSection(0, 123);
  // The header's section is moved and its width travels with it, ending up at position 2 with 123
  // pixels.
  header->moveSection(0, 2);  // what a drag of the first header to the end does
  QCOMPARE(headers(), (QStringList{"B", "C", "A"}));
  // Cell accessors take the column first: column 2 of row 1 now holds a2.
  QCOMPARE(window_->tabella().cell(2, 1), std::string_view("a2"));
  QCOMPARE(window_->tabella().cell(0, 0), std::string_view("b1"));
  QCOMPARE(header->sectionSize(2), 123);
  checkModelMatchesTable();
  // Every later command sees the new order.
  prompts_->saveTableAnswers.push_back(tempFile("moved.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(fileBytes(tempFile("moved.txt")), std::string("B\tC\tA\r\nb1\tc1\ta1\r\nb2\tc2\ta2\r\n"));
  // The role lists are refilled only by the three commands that do it.
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B", "C"}));
  // Moving the section back restores the original order, and the model still matches the table.
  header->moveSection(2, 0);
  QCOMPARE(headers(), (QStringList{"A", "B", "C"}));
  checkModelMatchesTable();
}

void TestMenuGEN::openFillsTableCountersListsAndCaption() {
  QString path = tempFile("rilievo.txt");
  // rilievo.txt is an example file with 12 rows and 6 columns.
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  // The layer name typed beforehand is replaced by the file's name without extension when the file
  // opens.
  child<QLineEdit>("NomeLayer_TXT")->setText("altro");
  click("Apri_Dati_IMG");
  QVERIFY2(prompts_->errors.empty(), prompts_->errors.empty() ? "" : prompts_->errors[0].c_str());
  QCOMPARE(headers(), (QStringList{"Punto", "Latitudine", "Longitudine", "Quota", "Descrizione", "Colore"}));
  QCOMPARE(window_->tabella().rowCount(), 12);
  QCOMPARE(window_->tabella().cell(1, 0), std::string_view("45,43612"));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("12"));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("6"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - rilievo"));
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("rilievo"));
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();
  // The bar's maximum is the row count, and the open leaves it full.
  QCOMPARE(child<QProgressBar>("barra")->maximum(), 12);
  QCOMPARE(child<QProgressBar>("barra")->value(), 12);

  // The layer name is the file name without its extension.
  const std::pair<const char*, const char*> names[] = {{"dati.text", "dati"}, {"LEGGIMI", "LEGGIMI"}};
  for (const auto& [file, layer] : names) {
    // dati.text loses its extension, while LEGGIMI has none to lose, so both the caption and the
    // layer name take the name as it is.
    prompts_->openAnswers.push_back(writeTable(file, "X\r\n1\r\n").toStdString());
    click("Apri_Dati_IMG");
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - ") + QLatin1String(layer));
    QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QLatin1String(layer));
  }
}

void TestMenuGEN::openMovesTheProgressBarEvery50Rows() {
  QString path = writeTable("lungo.txt", tableText(120));
  auto* bar = child<QProgressBar>("barra");
  QSignalSpy values(bar, &QProgressBar::valueChanged);
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QList<int> seen;
  for (const QList<QVariant>& v : values) seen.append(v.at(0).toInt());
  // With 120 rows, the bar moves at rows 1, 51 and 101, then jumps to 120 at the end: one step
  // every 50 rows plus the final value.
  QCOMPARE(seen, (QList<int>{1, 51, 101, 120}));
  QCOMPARE(window_->progresso().maximum(), 120);
  QCOMPARE(window_->tabella().rowCount(), 120);
}

void TestMenuGEN::openCancelledShowsNotice() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  // No answer is queued, so the open dialog returns nothing; that gives the info and leaves the
  // 2-by-2 table.
  click("Apri_Dati_IMG");
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi selezionare un file"}));
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().columnCount(), 2);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti - Crea file per Google Earth"));
}

void TestMenuGEN::openFailureLeavesEverythingAsItWas() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  prompts_->openAnswers.push_back(writeTable("vuoto.txt", "").toStdString());
  click("Apri_Dati_IMG");
  // An empty file fails with this message, without a full stop, and the table, counters and
  // caption stay as before. A missing file fails with a message starting Cannot open file.
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"List index out of bounds (0)"}));
  QCOMPARE(headers(), (QStringList{"A", "B"}));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("2"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti - Crea file per Google Earth"));
  prompts_->clear();
  prompts_->openAnswers.push_back(tempFile("manca.txt").toStdString());
  click("Apri_Dati_IMG");
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  QVERIFY(prompts_->errors[0].rfind("Cannot open file", 0) == 0);
  QCOMPARE(headers(), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

void TestMenuGEN::droppedFileOpensLikeApriDati() {
  QString path = writeTable("trascinato.txt", tableText(3));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  // The drag must be accepted on entering, or the drop would never be delivered.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - trascinato"));
  QCOMPARE(items("Longitudine_LST"), (QStringList{"Punto", "Lat", "Lon"}));
}

// The tables the first version read open in one step, as they always did;
// the others pass through the preview, which, accepted as it stands, opens
// the table the reader gives.
void TestMenuGEN::plainTablesOpenWithoutThePreview_data() {
  QTest::addColumn<QString>("bytes");
  QTest::addColumn<bool>("previewed");
  // The rows with previewed set to false must open without the preview; the last three must go
  // through it once.
  QTest::newRow("TAB") << "Nome\tLat\tLon\r\nP1\t45,1\t9,2\r\n" << false;
  QTest::newRow("semicolon") << "Nome;Lat;Lon\r\nP1;45,1;9,2\r\n" << false;
  QTest::newRow("TAB with commas") << "Nome\tLat,Lon\r\nP1\t45,1\r\n" << false;
  QTest::newRow("semicolon with commas") << "Lat;Lon\r\n45,1;9,2\r\n" << false;
  QTest::newRow("one column") << "Quota\r\n12;5\r\n" << false;
  QTest::newRow("blanks") << "Nome Lat Lon\nP1 45,1 9,2\nP2 45,2 9,3\n" << false;
  QTest::newRow("header only") << "A\tB\r\n" << false;
  QTest::newRow("comma") << "name,lat,lon\r\nColosseo,41.8902,12.4922\r\n" << true;
  QTest::newRow("a title before TABs") << "Rilievo\r\nNome\tLat\tLon\r\nP1\t45,1\t9,2\r\n" << true;
  QTest::newRow("a title before semicolons") << "Estrazione del 2024-05-06\r\nNome;Lat;Lon\r\nP1;45,1;9,2\r\n"
                                             << true;
}

void TestMenuGEN::plainTablesOpenWithoutThePreview() {
  QFETCH(QString, bytes);
  QFETCH(bool, previewed);
  QString path = writeTable("tabella.txt", bytes.toStdString());
  // The preview answer accepts whatever the preview shows. It is queued on every row, and
  // previewed counts whether it was used.
  prompts_->previewAnswers.push_back([](ImportPreview&) { return true; });
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(prompts_->previewed.size(), std::size_t{previewed ? 1u : 0u});
  // The expected table comes from reading the file with the table library directly, so the window
  // must give exactly what the reader gives.
  table::OpenedTable expected = table::readTableFile(path.toStdString());
  QCOMPARE(window_->tabella().columnCount(), expected.columns);
  QCOMPARE(window_->tabella().rowCount(), expected.rows);
  for (int c = 0; c < expected.columns; ++c) {
    QCOMPARE(window_->tabella().header(c), expected.table.header(c));
    for (int r = 0; r < expected.rows; ++r) QCOMPARE(window_->tabella().cell(c, r), expected.table.cell(c, r));
  }
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - tabella"));
  checkModelMatchesTable();
}

// A comma file as spreadsheets export it: the preview shows its lines as
// they split, the open gives them, and its numbers have points.
void TestMenuGEN::commaFilesOpenThroughThePreview() {
  QString path = writeTable("punti.csv",
                            "Estrazione del 2024-05-06\r\n"
                            "Nome,Lat,Lon,Nota\r\n"
                            "\"Pozzo, vecchio\",45.1,9.1,\"riga\r\ndue\"\r\n"
                            "Casa,45.2,9.2,\"dice \"\"ciao\"\"\"\r\n");
  // The defaults differ from every expected value, so a preview that never ran fails each check
  // below.
  struct {
    bool book = true;
    std::string error = "not shown";
    int headerLine = 0;
    table::Delimiter delimiter = table::Delimiter::Tab;
    text::Decoding decoding = text::Decoding::Guess;
    std::vector<std::string> headers;
    std::vector<ImportPreview::Line> lines;
  } seen;
  prompts_->previewAnswers.push_back([&](ImportPreview& preview) {
    seen = {preview.isBook(), preview.error(), preview.headerLine(), preview.delimiter(), preview.decoding(),
            preview.headers(), preview.lines()};
    return true;
  });
  prompts_->openAnswers.push_back(path.toStdString());
  QVERIFY(child<QRadioButton>("NumeroConVirgola_CHK")->isChecked());
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  QCOMPARE(prompts_->previewed, std::vector<std::string>{path.toStdString()});
  QVERIFY(!seen.book);
  QCOMPARE(seen.error, std::string());
  QCOMPARE(seen.headerLine, 2);
  QCOMPARE(seen.delimiter, table::Delimiter::Comma);
  QCOMPARE(seen.decoding, text::Decoding::Utf8);
  const std::vector<ImportPreview::Line>& lines = seen.lines;
  QCOMPARE(seen.headers, (std::vector<std::string>{"Nome", "Lat", "Lon", "Nota"}));
  QCOMPARE(lines.size(), std::size_t{3});
  // The title line is reported as skipped, with its file line number 1. The records keep the
  // numbers of the file lines they start on, 3 and 5, and the quoted line end comes back as a
  // single LF.
  QVERIFY(lines[0].skipped);
  QCOMPARE(lines[0].number, 1);
  QCOMPARE(lines[0].fields, std::vector<std::string>{"Estrazione del 2024-05-06"});
  QCOMPARE(lines[1].number, 3);
  QCOMPARE(lines[1].fields, (std::vector<std::string>{"Pozzo, vecchio", "45.1", "9.1", "riga\ndue"}));
  QCOMPARE(lines[2].number, 5);
  QCOMPARE(lines[2].fields, (std::vector<std::string>{"Casa", "45.2", "9.2", "dice \"ciao\""}));

  QCOMPARE(shownTable(), QStringLiteral("Nome|Lat|Lon|Nota/Pozzo, vecchio|45.1|9.1|riga\ndue/Casa|45.2|9.2|dice \"ciao\""));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - punti"));
  QCOMPARE(child<QComboBox>("Latitudine_LST")->currentText(), QStringLiteral("Lat"));
  // Because the file's numbers use points, the number format switches to point although comma was
  // chosen before.
  QVERIFY(child<QRadioButton>("NumeroConPunto_CHK")->isChecked());
  checkModelMatchesTable();

  // The choice made by the open is not the user's: it is not remembered.
  QSettings settings(tempFile("pintara.ini"), QSettings::IniFormat);
  RecordingPrompts prompts;
  // A second window with its own settings file opens the same file. It switches to point numbers
  // too but writes no formatoNumeri key.
  TMenuGEN remembering(&prompts, &settings);
  prompts.previewAnswers.push_back([](ImportPreview&) { return true; });
  prompts.openAnswers.push_back(path.toStdString());
  clickImage(remembering, "Apri_Dati_IMG");
  QVERIFY(::child<QRadioButton>(remembering, "NumeroConPunto_CHK")->isChecked());
  QVERIFY(!settings.contains(QStringLiteral("formatoNumeri")));
}

// What the user changed in the preview is what opens.
void TestMenuGEN::thePreviewsLastChoiceIsWhatOpens() {
  QString path = writeTable("titolo.csv", "Titolo, con virgola\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n");
  std::vector<std::string> guessed;
  std::vector<std::string> shown;
  prompts_->previewAnswers.push_back([&](ImportPreview& preview) {
    guessed = preview.headers();
    ImportChoice choice;
    choice.read.headerLine = 2;
    choice.read.delimiter = table::Delimiter::Comma;
    preview.show(choice);
    shown = preview.headers();
    return true;
  });
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  // The title holds a comma, so the guess takes it for the header.
  QCOMPARE(guessed, (std::vector<std::string>{"Titolo", "con virgola"}));
  QCOMPARE(shown, (std::vector<std::string>{"Nome", "Lat", "Lon"}));
  QCOMPARE(shownTable(), QStringLiteral("Nome|Lat|Lon/P1|45.1|9.1"));
  QCOMPARE(child<QLabel>("Stato_LAB")->text(), QStringLiteral("Saltata 1 riga prima dell'intestazione"));
}

void TestMenuGEN::cancelledPreviewChangesNothing() {
  openTable("prima.txt", tableText(2));
  QTest::mouseClick(child<QRadioButton>("NumeroConVirgola_CHK"), Qt::LeftButton);
  const QStringList before = windowState();
  const std::uint64_t steps = window_->cronologia().position();
  prompts_->openAnswers.push_back(writeTable("punti.csv", "name,lat,lon\r\nA,1,2\r\n").toStdString());
  // With no preview answer queued the preview is cancelled. The window state, the history
  // position, the number format and the recent files all stay as they were.
  click("Apri_Dati_IMG");  // no scripted answer: "Annulla"
  QCOMPARE(prompts_->previewed.size(), std::size_t{1});
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  QCOMPARE(windowState(), before);
  QVERIFY(child<QRadioButton>("NumeroConVirgola_CHK")->isChecked());
  QCOMPARE(window_->cronologia().position(), steps);
  QVERIFY(!window_->fileRecenti().contains(tempFile("punti.csv")));
}

void TestMenuGEN::statusTellsTheLinesSkippedInBothLanguages() {
  auto* status = child<QLabel>("Stato_LAB");
  QVERIFY(status->isHidden());
  // While hidden, the status leaves the bar the window's full width.
  QCOMPARE(child<QWidget>("barra")->geometry(), QRect(0, 563, 846 + 240, 20));
  prompts_->previewAnswers.push_back([](ImportPreview&) { return true; });
  openTable("tre.txt", "Comune di Roma\r\nUfficio tecnico\r\nEstrazione del 2024-05-06\r\nNome;Lat;Lon\r\nP1;45,1;9,2\r\n");
  QVERIFY(status->isVisible());
  QCOMPARE(status->text(), QStringLiteral("Saltate 3 righe prima dell'intestazione"));
  // Once the status is shown, the bar moves to its right; QTRY waits for the layout to catch up.
  QTRY_VERIFY(child<QWidget>("barra")->x() >= status->width());
  click("Lingua_IMG");
  // The status text is rebuilt in the other language. The plural form also follows the count, as
  // the one-line file below shows.
  QCOMPARE(status->text(), QStringLiteral("3 lines before the header skipped"));
  prompts_->previewAnswers.push_back([](ImportPreview&) { return true; });
  prompts_->openAnswers.push_back(writeTable("uno.csv", "Rilievo\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n").toStdString());
  click("Apri_Dati_IMG");
  QCOMPARE(status->text(), QStringLiteral("1 line before the header skipped"));
  QCOMPARE(prompts_->previewsInEnglish, std::vector<bool>{true});  // the preview speaks as the window does
  click("Lingua_IMG");
  QCOMPARE(status->text(), QStringLiteral("Saltata 1 riga prima dell'intestazione"));
  // A table without such lines, or a new one, has nothing to say.
  openTable("piano.txt", tableText(2));
  // An open with no skipped lines hides the status and gives the bar back its full width. A new
  // table hides it too.
  QVERIFY(status->isHidden());
  QTRY_COMPARE(child<QWidget>("barra")->geometry(), QRect(0, 563, 846 + 240, 20));
  prompts_->previewAnswers.push_back([](ImportPreview&) { return true; });
  openTable("di nuovo.csv", "Rilievo\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n");
  QVERIFY(status->isVisible());
  click("Nuovi_Dati_IMG");
  QVERIFY(status->isHidden());
}

void TestMenuGEN::undoOfAnOpenPutsStatusAndNumberFormatBack() {
  openTable("prima.txt", tableText(2));
  const QStringList before = windowState();
  prompts_->previewAnswers.push_back([](ImportPreview&) { return true; });
  openTable("punti.csv", "Rilievo\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n");
  const QStringList after = windowState();
  auto* status = child<QLabel>("Stato_LAB");
  auto* point = child<QRadioButton>("NumeroConPunto_CHK");
  QVERIFY(status->isVisible() && point->isChecked());
  // Undo must bring back the state before the open, including the hidden status and the comma
  // format, and redo the state after it; two rounds show the step survives being undone and
  // redone.
  for (int round = 0; round < 2; ++round) {
    trigger("Annulla_ACT");
    QCOMPARE(windowState(), before);
    QVERIFY(status->isHidden());
    QVERIFY(!point->isChecked());
    trigger("Ripeti_ACT");
    QCOMPARE(windowState(), after);
    QVERIFY(status->isVisible());
    QVERIFY(point->isChecked());
  }
}

void TestMenuGEN::saveWritesTheTable() {
  setCounters("1", "2");
  click("Nuovi_Dati_IMG");
  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), "1");
  model->setData(model->index(0, 1), "2");
  prompts_->saveTableAnswers.push_back(tempFile("salvato.txt").toStdString());
  click("Salva_Dati_IMG");
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  // One row of data: header A and B, then 1 and 2, tab-separated with CR LF. The bar's maximum and
  // value are both 1.
  QCOMPARE(fileBytes(tempFile("salvato.txt")), std::string("A\tB\r\n1\t2\r\n"));
  QCOMPARE(window_->progresso().maximum(), 1);
  QCOMPARE(window_->progresso().value(), 1);
}

void TestMenuGEN::saveCancelledAndWithoutColumns() {
  // With no file name queued, the save is refused with an info.
  click("Salva_Dati_IMG");
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi indicare il nome di un file"}));
  prompts_->clear();
  prompts_->saveTableAnswers.push_back(tempFile("nessuna.txt").toStdString());
  click("Salva_Dati_IMG");
  // A table with no columns fails with this error, and the file is not created.
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Column index, 0, out of bounds."}));
  QVERIFY(!QFile::exists(tempFile("nessuna.txt")));
}

void TestMenuGEN::kmlRunWritesTheCoreDocument() {
  QString path = tempFile("rilievo.txt");
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  // Indices 1 to 5 pick rilievo's Latitudine, Longitudine, Quota, Descrizione and Colore columns.
  // ColoreUnico index 2 is blu in the list's order.
  child<QComboBox>("Latitudine_LST")->setCurrentIndex(1);
  child<QComboBox>("Longitudine_LST")->setCurrentIndex(2);
  child<QComboBox>("Quota_LST")->setCurrentIndex(3);
  child<QComboBox>("Descrizione_LST")->setCurrentIndex(4);
  child<QComboBox>("ColoreColonna_LST")->setCurrentIndex(5);
  child<QComboBox>("ColoreUnico_LST")->setCurrentIndex(2);

  struct Case {
    const char* name;
    std::vector<const char*> clicks;
    kml::Options options;
  };
  // Builds the expected options from the defaults with the layer name and colour set above; each
  // case then changes only what its clicks change.
  auto options = [](auto change) {
    kml::Options o;
    o.layerName = "rilievo";
    o.oneColour = "blu";
    change(o);
    return o;
  };
  const Case cases[] = {
      {"defaults", {}, options([](kml::Options&) {})},
      {"columns",
       {"QuoteDaColonna_CHK", "DescrizioneDaColonna_CHK", "ColoreColonna_CHK", "NumeroConPunto_CHK"},
       options([](kml::Options& o) {
         o.altitudeSource = kml::AltitudeSource::Column;
         o.descriptionSource = kml::DescriptionSource::Column;
         o.colourSource = kml::ColourSource::Column;
         o.numberFormat = kml::NumberFormat::Point;
       })},
      {"joined and cut",
       {"Punti_Uniti_CHK", "StaccaTracciati_CHK", "QuoteAlivelloTerreno_CHK", "DescrizioneNessuna_CHK",
        "ColoreUnico_CHK", "NumeroConVirgola_CHK"},
       options([](kml::Options& o) {
         o.mode = kml::Mode::JoinedPoints;
         o.cutting = kml::Cutting::On;
       })},
  };
  kml::RoleSelection selection{"Latitudine", "Longitudine", "Quota", "Descrizione", "Colore"};
  int n = 0;
  // The clicks accumulate from one case to the next, so the third case clicks the first choices
  // back. The expected document is built by kml::buildDocument from the window's table, so the
  // check is on the options and columns the window passes along.
  for (const Case& c : cases) {
    prompts_->clear();
    for (const char* control : c.clicks) QTest::mouseClick(child<QAbstractButton>(control), Qt::LeftButton);
    QString out = tempFile("uscita") + QString::number(n++) + ".kml";
    prompts_->saveKmlAnswers.push_back(out.toStdString());
    click("ElaboraDati_IMG");
    QVERIFY2(prompts_->errors.empty(), c.name);
    QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"rilievo"}));
    QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati"}));
    std::string expected = kml::buildDocument(window_->tabella(), c.options, selection);
    QVERIFY2(fileBytes(out) == expected, c.name);
    // The KML bar's maximum is one less than the 12 rows.
    QCOMPARE(window_->progresso().maximum(), 11);
    QCOMPARE(window_->progresso().value(), 11);
  }
}

void TestMenuGEN::kmlRunCancelledStillSaysDatiElaborati() {
  prompts_->openAnswers.push_back(writeTable("lungo.txt", tableText(120)).toStdString());
  click("Apri_Dati_IMG");
  prompts_->clear();
  const int barBefore = child<QProgressBar>("barra")->value();
  // No KML file name is queued, so the save dialog is cancelled, yet the window still says Dati
  // elaborati and proposes the layer name lungo.
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"lungo"}));
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati"}));
  QVERIFY(prompts_->errors.empty());
  // Cancelled before anything is written: the bar does not move.
  QCOMPARE(child<QProgressBar>("barra")->value(), barBefore);

  // A path cut that meets a first-column text that is no integer stops the
  // run before the dialog, without the notice.
  QString path = writeTable("taglio.txt", "N\tLat\tLon\r\n1\t45\t9\r\nx\t45\t9\r\n");
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  prompts_->clear();
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  QTest::mouseClick(child<QCheckBox>("StaccaTracciati_CHK"), Qt::LeftButton);
  click("ElaboraDati_IMG");
  // The x in the first column stops the cut before the file dialog: no name is proposed, no info
  // is given, and the error quotes the text.
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"'x' is not a valid integer value."}));
  QVERIFY(prompts_->infos.empty());
  QVERIFY(prompts_->proposedKmlNames.empty());
}

void TestMenuGEN::kmlRunProgressOnEmptyAndLongTables() {
  auto* bar = child<QProgressBar>("barra");
  prompts_->saveKmlAnswers.push_back(tempFile("vuoto.kml").toStdString());
  // With an empty table, the progress reports -1 for both maximum and value, while the bar is
  // drawn full.
  click("ElaboraDati_IMG");
  QCOMPARE(window_->progresso().maximum(), -1);
  QCOMPARE(window_->progresso().value(), -1);
  QCOMPARE(bar->value(), bar->maximum());  // shown full

  prompts_->openAnswers.push_back(writeTable("lungo.txt", tableText(120)).toStdString());
  click("Apri_Dati_IMG");
  QSignalSpy values(bar, &QProgressBar::valueChanged);
  prompts_->saveKmlAnswers.push_back(tempFile("lungo.kml").toStdString());
  click("ElaboraDati_IMG");
  QList<int> seen;
  for (const QList<QVariant>& v : values) seen.append(v.at(0).toInt());
  // Lowering the maximum first pulls the old value down with it.
  QCOMPARE(seen.mid(seen.indexOf(0)), (QList<int>{0, 50, 100, 119}));
  QCOMPARE(bar->maximum(), 119);
}

void TestMenuGEN::kmlRunAfterLanguageSwitchWritesTheSameFile() {
  prompts_->openAnswers.push_back(writeTable("punti.txt", tableText(5)).toStdString());
  click("Apri_Dati_IMG");
  prompts_->saveKmlAnswers.push_back(tempFile("prima.kml").toStdString());
  click("ElaboraDati_IMG");
  click("Lingua_IMG");
  prompts_->saveKmlAnswers.push_back(tempFile("dopo.kml").toStdString());
  click("ElaboraDati_IMG");
  QVERIFY(!fileBytes(tempFile("prima.kml")).empty());
  // The language changes only texts on screen, so the two KML files are equal byte for byte.
  QCOMPARE(fileBytes(tempFile("dopo.kml")), fileBytes(tempFile("prima.kml")));
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati", "Dati elaborati"}));
}

void TestMenuGEN::languageSwitchSetsTheEnglishTexts() {
  // A file name with a space, which must survive into the caption and the layer name.
  prompts_->openAnswers.push_back(writeTable("Via Roma.txt", tableText(2)).toStdString());
  click("Apri_Dati_IMG");
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  child<QComboBox>("ColoreUnico_LST")->setCurrentIndex(3);
  // A QCOMPARE inside a lambda returns only from the lambda, so the caller checks
  // currentTestFailed after each call.
  auto captionsAre = [&](bool english) {
    for (const Caption& caption : kEnglishCaptions) {
      QCOMPARE(window_->findChild<QObject*>(QLatin1String(caption.control))->property("text").toString(),
               QString::fromUtf8(english ? caption.english : caption.italian));
    }
    QCOMPARE(child<QLabel>("Lingua_LAB")->text(),
             english ? QStringLiteral("Versione italiana") : QStringLiteral("English version"));
    QCOMPARE(child<ImageButton>("Nuovi_Dati_IMG")->toolTip(),
             english ? QStringLiteral("New (Ctrl+N)") : QStringLiteral("Nuovi dati (Ctrl+N)"));
  };
  // Both ways, and again.
  for (int round = 0; round < 2; ++round) {
    click("Lingua_IMG");
    captionsAre(true);
    if (QTest::currentTestFailed()) return;
    click("Lingua_IMG");
    captionsAre(false);
    if (QTest::currentTestFailed()) return;
  }
  // Five clicks in all leave the window in English, yet the caption keeps the file name, the menu
  // item and the colour names keep their Italian texts, the user's choices stay, and nothing
  // counts as an edit.
  click("Lingua_IMG");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - Via Roma"));
  QCOMPARE(child<QAction>("EliminaRiga_MEN")->text(), QStringLiteral("Elimina Riga"));
  QCOMPARE(items("ColoreUnico_LST"), (QStringList{"verde", "rosso", "blu", "giallo", "arancione", "viola"}));
  QCOMPARE(child<QComboBox>("ColoreUnico_LST")->currentIndex(), 3);
  QVERIFY(child<QRadioButton>("Punti_Uniti_CHK")->isChecked());
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("Via Roma"));
  QCOMPARE(items("Latitudine_LST"), (QStringList{"Punto", "Lat", "Lon"}));
  QVERIFY(!window_->modificata());
}

void TestMenuGEN::videoGuideOpensOurOwnPage() {
  UrlCatcher catcher;
  // The handler is removed right after the click, so later tests reach the desktop unhindered.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  click("VideoGuide_IMG");
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(catcher.urls.size(), 1);
  QVERIFY(catcher.urls[0].isLocalFile());
  QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("guide/index.html")));
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
}

void TestMenuGEN::guideIsFoundInBuildAndInstallTrees() {
  // From the build tree's program folder, the guide must exist, name its four pictures, have each
  // of them beside it, and hold no http address.
  QString built = guidePath(QStringLiteral(PINTARA_PROGRAM_DIR));
  QVERIFY2(QFile::exists(built), qPrintable(built));
  QString page = QString::fromStdString(fileBytes(built));
  for (const char* picture : {"passo1_apri.png", "passo2_opzioni.png", "passo3_elabora.png", "passo4_risultato.svg"}) {
    QVERIFY(page.contains(QLatin1String(picture)));
    QVERIFY2(QFile::exists(QFileInfo(built).dir().filePath(QLatin1String(picture))), picture);
  }
  QVERIFY(!page.contains(QStringLiteral("http")));

  QDir root(dir_->path());
  // An install tree is built in the temporary folder. From its bin folder, guidePath must find
  // share/pintara/guide/index.html next to it, with the path cleaned of ...
  QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/pintara/guide")));
  putBytes(root.filePath(QStringLiteral("share/pintara/guide/index.html")), "<html></html>");
  QCOMPARE(guidePath(root.filePath(QStringLiteral("bin"))),
           QDir::cleanPath(root.filePath(QStringLiteral("share/pintara/guide/index.html"))));
}

void TestMenuGEN::aboutWindowOpensModallyAndCloses() {
  TInformazioni about(window_.get());
  window_->setInformazioni(&about);
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  bool wasModal = false;
  bool newTableRan = false;
  // The timer fires inside the modal loop of the about window. It records whether that window is
  // the active modal one, clicks on the main window, which must do nothing, and then closes the
  // about window with its cancel button.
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
  // The table is still the 2-by-2 one, so the click made while the about window was up changed
  // nothing.
  QCOMPARE(window_->tabella().columnCount(), 2);
  Q_UNUSED(newTableRan);
}

void TestMenuGEN::longCommandKeepsOtherCommandsAndCloseWaiting() {
  prompts_->openAnswers.push_back(writeTable("lungo.txt", tableText(400)).toStdString());
  bool runningAtStep = false;
  bool visibleAfterClose = false;
  bool editTaken = true;
  // Timers still fire at a progress step (they are not user input): a close
  // request and a command arrive while the open command is under way.
  QTimer::singleShot(0, [&] {
    runningAtStep = window_->commandRunning();
    setCounters("1", "1");
    window_->command([&] { window_->Nuovi_Dati_IMGClick(); });
    auto* model = child<QTableView>("Tabella_TXT")->model();
    editTaken = model->setData(model->index(0, 0), QStringLiteral("x"));
    window_->close();
    visibleAfterClose = window_->isVisible();
  });
  // The open runs as a command of 400 rows, so it has progress steps at which the timer above
  // fires.
  window_->command([&] { window_->Apri_Dati_IMGClick(); });
  QVERIFY(runningAtStep);
  // The edit was refused while the open ran, and the window stayed visible right after close.
  QVERIFY(!editTaken);
  QVERIFY(visibleAfterClose);
  // At the end the table is the opened 400-by-3 one, and the window has gone, so the close request
  // took effect once the open had finished.
  QCOMPARE(window_->tabella().rowCount(), 400);
  QCOMPARE(window_->tabella().columnCount(), 3);
  QVERIFY(!window_->isVisible());
}

void TestMenuGEN::kmlRunTakesItsOptionsAtTheStart() {
  prompts_->openAnswers.push_back(writeTable("punti.txt", tableText(200)).toStdString());
  click("Apri_Dati_IMG");
  kml::Options atStart;
  atStart.layerName = "punti";
  // The selection names the columns the window is expected to use with the three-column table: Lat
  // and Lon for position, and Punto for the other three roles.
  kml::RoleSelection selection{"Lat", "Lon", "Punto", "Punto", "Punto"};
  // A change of mode and layer name at a progress step reaches neither the
  // document nor the proposed file name.
  QTimer::singleShot(0, [&] {
    child<QRadioButton>("Punti_Uniti_CHK")->setChecked(true);
    child<QLineEdit>("NomeLayer_TXT")->setText(QStringLiteral("altro"));
  });
  prompts_->saveKmlAnswers.push_back(tempFile("opzioni.kml").toStdString());
  click("ElaboraDati_IMG");
  // The change made at the progress step did take effect on the controls, but the proposed name
  // and the document match the options read before the run began.
  QVERIFY(child<QRadioButton>("Punti_Uniti_CHK")->isChecked());
  QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"punti"}));
  QVERIFY(fileBytes(tempFile("opzioni.kml")) == kml::buildDocument(window_->tabella(), atStart, selection));
}

void TestMenuGEN::errorTextFollowsTheFullStopRule_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  // A full stop is added after a letter, a digit, a colon, a question mark or a slash. Text ending
  // in a full stop, an exclamation mark, a comma, a closing bracket or a blank is left as it is,
  // and so is the empty text.
  QTest::newRow("letter") << "abc" << "abc.";
  QTest::newRow("digit") << "Row index, -1, out of bounds (5" << "Row index, -1, out of bounds (5.";
  QTest::newRow("colon") << "Errore:" << "Errore:.";
  QTest::newRow("question") << "Perché?" << "Perché?.";
  QTest::newRow("full stop") << "Fine." << "Fine.";
  QTest::newRow("bang") << "Fine!" << "Fine!";
  QTest::newRow("comma") << "a," << "a,";
  QTest::newRow("bracket") << "List index out of bounds (0)" << "List index out of bounds (0)";
  QTest::newRow("blank") << "a " << "a ";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("slash") << "a/" << "a/.";
}

void TestMenuGEN::errorTextFollowsTheFullStopRule() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(QString::fromStdString(text::errorBoxText(message.toStdString())), shown);
}

void TestMenuGEN::errorTextTakesTheInnermostMessage() {
  auto chain = [](const char* outer, const char* middle, const char* inner) -> std::string {
    try {
      try {
        try {
          throw std::runtime_error(inner);
        } catch (...) {
          std::throw_with_nested(std::runtime_error(middle));
        }
      } catch (...) {
        std::throw_with_nested(std::runtime_error(outer));
      }
    } catch (const std::exception& e) {
      return innermostMessage(e);
    }
    return {};
  };
  QCOMPARE(chain("outer", "middle", "inner"), std::string("inner"));
  // When the innermost message is empty, the outermost one is taken, not the middle one.
  QCOMPARE(chain("outer", "middle", ""), std::string("outer"));
  QCOMPARE(innermostMessage(std::runtime_error("alone")), std::string("alone"));

  // Through the window: a failing command shows its innermost message.
  window_->command([] {
    try {
      throw std::runtime_error("causa");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("comando"));
    }
  });
  // The window shows the innermost message, causa, with the full stop rule applied.
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"causa."}));
}

void TestMenuGEN::applicationTitleComesFromTheProgramFile_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  // The rows agree with this reading: everything from the first dot is dropped, and backslashes
  // separate folders too. A name with any capital letter comes back with only its first letter
  // capital, while an all-lowercase name stays as it is.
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

void TestMenuGEN::realPromptsShowTheirBoxes() {
  QtPrompts prompts(*window_);
  struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool defaultIsOk = false;
  };
  // Schedules a check for the next pass of the event loop, which runs inside the box's exec. It
  // records the box's title, text, icon, buttons and default, then clicks the default to close the
  // box.
  auto answer = [](Seen& seen) {
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
  // An info box is titled with the test program's own application title and shows no icon.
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

void TestMenuGEN::realDialogsAreSetUpAndRememberTheLastName() {
  QtPrompts prompts(*window_);
  QFileDialog* dialogs[] = {&prompts.dialogoApri(), &prompts.dialogoSalva(), &prompts.dialogoKML()};
  const char* names[] = {"DialogoApri", "DialogoSalva", "DialogoKML"};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(dialogs[i]->objectName(), QLatin1String(names[i]));
    // Open offers five filters and save one. The KML dialog offers two when KMZ can be written,
    // and one otherwise. None of the dialogs skips the overwrite question.
    QCOMPARE(dialogs[i]->nameFilters().size(), i == 0 ? 5 : i == 2 && kml::kmzAvailable() ? 2 : 1);
    QVERIFY(!dialogs[i]->testOption(QFileDialog::DontConfirmOverwrite));
  }
  // The text tables first, the saved kind foremost, then other programs' files.
  QCOMPARE(prompts.dialogoApri().nameFilters(),
           (QStringList{"Tabella delimitata da tabulatura (*.txt)", "Tabella delimitata da virgole (*.csv *.txt)",
                        "Fogli di calcolo (*.xlsx *.ods *.xls)",
                        "File GPS/GIS (*.gpx *.geojson *.json *.shp *.kml *.kmz)", "Tutti i file (*)"}));
  QCOMPARE(prompts.dialogoApri().acceptMode(), QFileDialog::AcceptOpen);
  QCOMPARE(prompts.dialogoSalva().acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(prompts.dialogoKML().acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(prompts.dialogoApri().nameFilters()[0], QStringLiteral("Tabella delimitata da tabulatura (*.txt)"));
  QCOMPARE(prompts.dialogoSalva().nameFilters()[0], QStringLiteral("Tabella delimitata da tabulatura (*.txt)"));
  QCOMPARE(prompts.dialogoKML().nameFilters()[0], QStringLiteral("Punti di Google Earth (*.kml)"));
  if (kml::kmzAvailable()) {
    QCOMPARE(prompts.dialogoKML().nameFilters()[1], QStringLiteral("Archivio KMZ di Google Earth (*.kmz)"));
  }
  QCOMPARE(prompts.dialogoApri().defaultSuffix(), QStringLiteral("txt"));
  QCOMPARE(prompts.dialogoKML().defaultSuffix(), QStringLiteral("kml"));
  QCOMPARE(prompts.dialogoKML().windowTitle(), QStringLiteral("Orvanti Pintara"));

  // Qt's own dialogs are needed here, because the timers reach into them by widget calls.
  prompts.dialogoSalva().setOption(QFileDialog::DontUseNativeDialog);
  prompts.dialogoKML().setOption(QFileDialog::DontUseNativeDialog);
  QString typed = dir_->filePath(QStringLiteral("tabella"));
  QTimer::singleShot(0, [&] {
    prompts.dialogoSalva().selectFile(typed);
    static_cast<QDialog&>(prompts.dialogoSalva()).accept();
  });
  std::optional<std::string> chosen = prompts.saveTableFileName();
  QVERIFY(chosen.has_value());
  // The typed name gets the .txt suffix added.
  QCOMPARE(QString::fromStdString(*chosen), typed + ".txt");
  QStringList offered;
  QTimer::singleShot(0, [&] {
    offered = prompts.dialogoSalva().selectedFiles();
    prompts.dialogoSalva().reject();
  });
  // The second call offers the name chosen last, then the dialog is cancelled, so no name comes
  // back.
  QVERIFY(!prompts.saveTableFileName().has_value());
  QCOMPARE(offered, QStringList{typed + ".txt"});

  QString proposed;
  QTimer::singleShot(0, [&] {
    // fileNameEdit is the object name of the name field in Qt's own file dialog. Reading it shows
    // the layer name rilievo proposed as the KML file name.
    auto* typed = prompts.dialogoKML().findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    proposed = typed != nullptr ? typed->text() : QStringLiteral("no name field");
    prompts.dialogoKML().reject();
  });
  QVERIFY(!prompts.saveKmlFileName("rilievo").has_value());
  QCOMPARE(proposed, QStringLiteral("rilievo"));
}

// ---- The current row, focus and the view ----

void TestMenuGEN::focusAndSelectionDecideTheDeletedRow_data() {
  // Each step is a word, with a row number after a colon for click and right. The rows are r0 to
  // r4 in the first column.
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("left");  // the first column's texts after the steps
  QTest::addColumn<int>("refused");   // times "Seleziona la riga da eliminare" was said
  QTest::newRow("focus alone picks no row") << "focus delete" << "r0|r1|r2|r3|r4" << 1;
  QTest::newRow("nor focus by Shift+Tab") << "backtab delete" << "r0|r1|r2|r3|r4" << 1;
  QTest::newRow("delete the last, go away and come back") << "click:4 delete away focus delete" << "r0|r1|r2" << 0;
  // Deleting r1 puts r2 at index 1, and the second delete removes r2, leaving r0, r3 and r4.
  QTest::newRow("the next row takes the place") << "click:1 delete delete" << "r0|r3|r4" << 0;
  QTest::newRow("right click picks the row") << "right:3 delete" << "r0|r1|r2|r4" << 0;
  QTest::newRow("right click elsewhere moves it") << "click:1 away right:4 delete" << "r0|r1|r2|r3" << 0;
  QTest::newRow("header row picks nothing") << "header delete" << "r0|r1|r2|r3|r4" << 1;
  QTest::newRow("header row keeps the row") << "click:2 header delete" << "r0|r1|r3|r4" << 0;
  QTest::newRow("the keyboard picks a row") << "focus down delete" << "r1|r2|r3|r4" << 0;
  QTest::newRow("arrows move it") << "click:1 down down delete" << "r0|r1|r2|r4" << 0;
  // The added row is empty, which shows as a trailing empty text, and r2 is still the row deleted.
  QTest::newRow("an added row keeps it") << "click:2 add delete" << "r0|r1|r3|r4|" << 0;
  QTest::newRow("until the table is empty")
      << "click:0 delete delete delete delete delete delete" << "" << 1;
  // A new 3-by-2 table has three empty rows and no current row, so the delete is refused.
  QTest::newRow("a new table has none") << "click:2 new delete" << "||" << 1;
  QTest::newRow("undo puts the row back current") << "click:3 delete undo delete" << "r0|r1|r2|r4" << 0;
}

void TestMenuGEN::focusAndSelectionDecideTheDeletedRow() {
  QFETCH(QString, steps);
  QFETCH(QString, left);
  QFETCH(int, refused);
  openTable("righe.txt", "Punto\tNome\r\nr0\ta\r\nr1\tb\r\nr2\tc\r\nr3\td\r\nr4\te\r\n");
  auto* grid = child<QTableView>("Tabella_TXT");
  auto* layer = child<QLineEdit>("NomeLayer_TXT");
  // Focus starts on the layer field, so the grid has neither focus nor a current cell when the
  // steps begin.
  layer->setFocus(Qt::MouseFocusReason);
  for (const QString& step : steps.split(QLatin1Char(' '))) {
    QString name = step.section(QLatin1Char(':'), 0, 0);
    int row = step.section(QLatin1Char(':'), 1, 1).toInt();
    if (name == QLatin1String("focus")) {
      grid->setFocus(Qt::TabFocusReason);
    } else if (name == QLatin1String("backtab")) {
      child<QLineEdit>("Numero_colonne_TXT")->setFocus(Qt::TabFocusReason);
      QTest::keyClick(child<QLineEdit>("Numero_colonne_TXT"), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    } else if (name == QLatin1String("away")) {
      layer->setFocus(Qt::MouseFocusReason);
    } else if (name == QLatin1String("click")) {
      selectCell(row, 1);
    } else if (name == QLatin1String("right")) {
      rightClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    } else if (name == QLatin1String("header")) {
      rightClick(grid->horizontalHeader(), QPoint(10, 5));
    } else if (name == QLatin1String("down")) {
      QTest::keyClick(grid, Qt::Key_Down);
    } else if (name == QLatin1String("delete")) {
      trigger("EliminaRiga_MEN");
    } else if (name == QLatin1String("add")) {
      trigger("AggiungiRiga_MEN");
    } else if (name == QLatin1String("undo")) {
      trigger("Annulla_ACT");
    } else if (name == QLatin1String("new")) {
      setCounters("3", "2");
      prompts_->saveChoices.push_back(SaveChoice::DontSave);
      click("Nuovi_Dati_IMG");
    }
    QModelIndex current = grid->currentIndex();
    // After every step the window's selected row must be the grid's current row, or -1 when there
    // is none.
    QCOMPARE(window_->rigaSelezionata(), current.isValid() ? current.row() : -1);
  }
  QStringList texts;
  for (int r = 0; r < window_->tabella().rowCount(); ++r) texts << text(0, r);
  QCOMPARE(texts.join(QLatin1Char('|')), left);
  QCOMPARE(static_cast<int>(std::count(prompts_->infos.begin(), prompts_->infos.end(),
                                       std::string("Seleziona la riga da eliminare"))),
           refused);
  QVERIFY(prompts_->errors.empty());
}

void TestMenuGEN::commandsKeepTheScrollPosition() {
  openTable("lungo.txt", tableText(1000));
  auto* grid = child<QTableView>("Tabella_TXT");
  QScrollBar* bar = grid->verticalScrollBar();
  // The bar is scrolled to 500 before selecting row 503, so selectCell finds the cell already
  // visible and does not scroll.
  bar->setValue(500);
  selectCell(503, 1);
  QCOMPARE(bar->value(), 500);
  // The second delete removes the row added just before it, and the other commands leave the row
  // count, the scroll position and the current cell where they were.
  for (const char* item : {"AggiungiRiga_MEN", "EliminaRiga_MEN", "AggiungiColonna_MEM", "EliminaRiga_MEN"}) {
    trigger(item);
    QVERIFY2(bar->value() == 500, item);
    QCOMPARE(grid->currentIndex(), grid->model()->index(503, 1));
  }
  grid->horizontalHeader()->resizeSection(2, 150);
  trigger("AggiungiRiga_MEN");
  QCOMPARE(grid->horizontalHeader()->sectionSize(2), 150);
  // Scrolled away from the current cell on purpose: a command leaves the view.
  bar->setValue(800);
  trigger("AggiungiRiga_MEN");
  QCOMPARE(bar->value(), 800);
  QCOMPARE(window_->rigaSelezionata(), 503);
  // Undo shows the cell it puts back.
  trigger("Annulla_ACT");
  QModelIndex current = grid->currentIndex();
  QCOMPARE(current.row(), 503);
  QVERIFY(grid->viewport()->rect().contains(grid->visualRect(current)));
}

// ---- No silent loss of work ----

void TestMenuGEN::guardedCommandsAskBeforeLosingEdits_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("answer");  // a SaveChoice; 3: Save, then the save dialog cancelled; 4: Save that fails
  QTest::addColumn<bool>("goesOn");
  // Every command is paired with five answers. Only Salva that writes its file and Non salvare let
  // the command go on.
  for (const char* command : {"close", "nuovi", "apri", "trascina"}) {
    QTest::addRow("%s, Salva", command) << command << int(SaveChoice::Save) << true;
    QTest::addRow("%s, Non salvare", command) << command << int(SaveChoice::DontSave) << true;
    QTest::addRow("%s, Annulla", command) << command << int(SaveChoice::Cancel) << false;
    QTest::addRow("%s, Salva cancelled", command) << command << 3 << false;
    QTest::addRow("%s, Salva failing", command) << command << 4 << false;
  }
}

void TestMenuGEN::guardedCommandsAskBeforeLosingEdits() {
  QFETCH(QString, command);
  QFETCH(int, answer);
  QFETCH(bool, goesOn);
  // other is the table the open and the drop replace the edited one with.
  QString other = writeTable("altro.txt", "X\tY\r\n1\t2\r\n");
  auto run = [&] {
    if (command == QLatin1String("close")) {
      window_->close();
    } else if (command == QLatin1String("nuovi")) {
      setCounters("2", "2");
      click("Nuovi_Dati_IMG");
    } else if (command == QLatin1String("apri")) {
      prompts_->openAnswers.push_back(other.toStdString());
      click("Apri_Dati_IMG");
    } else {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(other)});
      QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &enter);
      QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &drop);
    }
  };
  // A replacing command has gone on when its result shows: the new 2-by-2 table, the caption
  // naming altro, or the window hidden after a close.
  auto wentOn = [&] {
    if (command == QLatin1String("close")) return !window_->isVisible();
    if (command == QLatin1String("nuovi")) return window_->tabella().columnCount() == 2 && headers()[0] == "A";
    return window_->windowTitle() == QStringLiteral("Orvanti Pintara - altro");
  };

  // Nothing to lose: no question.
  openTable("base.txt", "Punto\tNome\r\nP1\tuno\r\n");
  QVERIFY(!window_->modificata());
  // Closing here would end the window, so close skips the round that has nothing to lose.
  if (command != QLatin1String("close")) {
    run();
    QVERIFY(prompts_->questions.empty());
    QVERIFY(wentOn());
    openTable("base.txt", "Punto\tNome\r\nP1\tuno\r\n");
  }

  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), QStringLiteral("mio"));
  QVERIFY(window_->modificata());
  QString target = tempFile("salvato.txt");
  // Answer 3 chooses Salva but queues no file name, so the save dialog is cancelled. Answer 4
  // saves into a folder that does not exist, so the save fails with one error.
  if (answer == 3) {
    prompts_->saveChoices.push_back(SaveChoice::Save);
  } else if (answer == 4) {
    prompts_->saveChoices.push_back(SaveChoice::Save);
    prompts_->saveTableAnswers.push_back(tempFile("manca/salvato.txt").toStdString());
  } else {
    prompts_->saveChoices.push_back(SaveChoice(answer));
    prompts_->saveTableAnswers.push_back(target.toStdString());
  }
  prompts_->clear();
  run();
  // The question names the layer, base.
  QCOMPARE(prompts_->questions, (std::vector<std::string>{"Salvare le modifiche a base?"}));
  QCOMPARE(wentOn(), goesOn);
  bool saved = answer == int(SaveChoice::Save);
  QCOMPARE(QFile::exists(target), saved);
  if (saved) QCOMPARE(fileBytes(target), std::string("Punto\tNome\r\nmio\tuno\r\n"));
  if (answer == 3) QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi indicare il nome di un file"}));
  QCOMPARE(prompts_->errors.size(), std::size_t(answer == 4 ? 1 : 0));
  // When the command stopped, the edit, the modified state and the asterisk must all remain.
  if (!goesOn) {
    QCOMPARE(window_->tabella().cell(0, 0), std::string_view("mio"));
    QVERIFY(window_->modificata());
    QVERIFY(window_->windowTitle().endsWith(QLatin1Char('*')));
  }
}

void TestMenuGEN::captionShowsAnAsteriskWhileEditsAreUnsaved() {
  openTable("base.txt", "A\tB\tC\r\n1\t2\t3\r\n");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base"));
  auto* model = child<QTableView>("Tabella_TXT")->model();
  // The asterisk comes and goes with undo and redo of the edit.
  model->setData(model->index(0, 0), QStringLiteral("x"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base*"));
  trigger("Annulla_ACT");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base"));
  trigger("Ripeti_ACT");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base*"));
  // An edit that changes nothing is none.
  model->setData(model->index(0, 1), QStringLiteral("2"));
  trigger("Annulla_ACT");
  QVERIFY(!window_->modificata());
  trigger("Ripeti_ACT");
  prompts_->saveTableAnswers.push_back(tempFile("base.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base"));
  child<QTableView>("Tabella_TXT")->horizontalHeader()->moveSection(0, 2);
  QVERIFY(window_->modificata());
  // A KML run is no save of the table.
  click("ElaboraDati_IMG");
  QVERIFY(window_->windowTitle().endsWith(QLatin1Char('*')));
  trigger("Annulla_ACT");
  QVERIFY(!window_->modificata());
  // After undoing past the save and changing something else, the saved state
  // cannot come back by redo: the edits stay unsaved.
  trigger("Annulla_ACT");
  model->setData(model->index(0, 2), QStringLiteral("y"));
  trigger("Annulla_ACT");
  QVERIFY(window_->modificata());
  // Options, the language and the counters are no edits of the table.
  prompts_->saveTableAnswers.push_back(tempFile("base.txt").toStdString());
  click("Salva_Dati_IMG");
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  click("Lingua_IMG");
  setCounters("9", "9");
  QVERIFY(!window_->modificata());
}

// ---- Undo and redo ----

void TestMenuGEN::undoAndRedoPutEveryCommandBack_data() {
  QTest::addColumn<QString>("command");
  for (const char* command : {"edit", "paste", "paste growing", "clear", "cut", "fill", "add row",
                              "add row, bad counter", "delete row", "delete last row", "add column", "move column",
                              "new table", "new table, negative rows", "open", "open over edits"}) {
    QTest::newRow(command) << command;
  }
}

void TestMenuGEN::undoAndRedoPutEveryCommandBack() {
  QFETCH(QString, command);
  QString path = tempFile("rilievo.txt");
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  // Choices of the user's own, which undo must bring back as they were.
  child<QComboBox>("Quota_LST")->setCurrentIndex(5);
  child<QComboBox>("Latitudine_LST")->setCurrentIndex(2);
  auto* grid = child<QTableView>("Tabella_TXT");
  auto* model = grid->model();
  selectCell(2, 1);
  // Makes the top left cell current without touching the selection, then selects the block, as a
  // drag does.
  auto selectBlock = [&](int top, int left, int bottom, int right) {
    grid->selectionModel()->setCurrentIndex(model->index(top, left), QItemSelectionModel::NoUpdate);
    grid->selectionModel()->select(QItemSelection(model->index(top, left), model->index(bottom, right)),
                                   QItemSelectionModel::ClearAndSelect);
  };
  // An edit before the open, so the open asks first; the DontSave answer is queued in the open's
  // branch.
  if (command == QLatin1String("open over edits")) model->setData(model->index(0, 0), QStringLiteral("prima"));

  QStringList before = windowState();
  std::uint64_t position = window_->cronologia().position();
  if (command == QLatin1String("edit")) {
    model->setData(model->index(1, 1), QStringLiteral("nuovo"));
  } else if (command == QLatin1String("paste")) {
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\n"));
    trigger("Incolla_ACT");
  } else if (command == QLatin1String("paste growing")) {
    selectCell(11, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\ne"));
    trigger("Incolla_ACT");
  } else if (command == QLatin1String("clear")) {
    selectBlock(0, 0, 3, 2);
    QTest::keyClick(grid, Qt::Key_Delete);
  } else if (command == QLatin1String("cut")) {
    selectBlock(4, 1, 5, 5);
    trigger("Taglia_ACT");
  } else if (command == QLatin1String("fill")) {
    selectBlock(0, 3, 11, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("100"));
    trigger("Incolla_ACT");
  } else if (command == QLatin1String("add row")) {
    trigger("AggiungiRiga_MEN");
  } else if (command == QLatin1String("add row, bad counter")) {
    // When a command reads texts the test typed, the state is taken again after typing, because
    // undo does not bring typed texts back.
    child<QLineEdit>("Numero_righe_TXT")->setText(QStringLiteral("abc"));
    before = windowState();
    trigger("AggiungiRiga_MEN");
    QCOMPARE(prompts_->errors.size(), std::size_t{1});
  } else if (command == QLatin1String("delete row")) {
    trigger("EliminaRiga_MEN");
  } else if (command == QLatin1String("delete last row")) {
    selectCell(11, 0);
    before = windowState();
    trigger("EliminaRiga_MEN");
  } else if (command == QLatin1String("add column")) {
    trigger("AggiungiColonna_MEM");
  } else if (command == QLatin1String("move column")) {
    grid->horizontalHeader()->moveSection(0, 4);
  } else if (command == QLatin1String("new table")) {
    setCounters("3", "4");  // typed by the user: no undo takes them back
    before = windowState();
    click("Nuovi_Dati_IMG");
  } else if (command == QLatin1String("new table, negative rows")) {
    setCounters("-1", "2");
    before = windowState();
    click("Nuovi_Dati_IMG");
    // The counter of -1 rows still gives 12 rows, the same number the opened table had.
    QCOMPARE(window_->tabella().rowCount(), 12);
  } else {
    prompts_->saveChoices.push_back(SaveChoice::DontSave);
    prompts_->openAnswers.push_back(writeTable("altro.txt", "Nome\tY\tX\r\n1\t2\t3\r\n").toStdString());
    click("Apri_Dati_IMG");
  }
  QStringList after = windowState();
  QVERIFY(after != before);
  // Each command must make exactly one history step.
  QCOMPARE(window_->cronologia().position(), position + 1);
  checkModelMatchesTable();

  for (int round = 0; round < 2; ++round) {
    trigger("Annulla_ACT");
    QCOMPARE(windowState(), before);
    checkModelMatchesTable();
    trigger("Ripeti_ACT");
    QCOMPARE(windowState(), after);
    checkModelMatchesTable();
  }
  // The redo key has two forms.
  trigger("Annulla_ACT");
  grid->setFocus();
  // Ctrl+Shift+Z and Ctrl+Y both redo, and Ctrl+Z undoes, all sent to the window while the grid
  // has focus.
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(windowState(), after);
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(windowState(), before);
  QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(windowState(), after);
}

namespace {

// A step of a known size that tells when it is undone or redone.
class SizedStep : public UndoStep {
 public:
  // Holds a reference to the test's log, so the log must outlive every step kept in the history.
  SizedStep(std::size_t size, std::vector<std::string>& log, std::string name)
      : size_(size), log_(log), name_(std::move(name)) {}
  void undo() override { log_.push_back("undo " + name_); }
  void redo() override { log_.push_back("redo " + name_); }
  std::size_t bytes() const override { return size_; }

 private:
  std::size_t size_;
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace

void TestMenuGEN::undoHistoryStaysWithinItsMemory() {
  std::vector<std::string> log;
  // The budget is 100 bytes. The third push makes 120, so the oldest step, a, is dropped, leaving
  // 80 bytes in two steps, while the position still counts all three pushes.
  UndoHistory history(100);
  auto push = [&](std::size_t size, const char* name) { history.push(std::make_unique<SizedStep>(size, log, name)); };
  QVERIFY(history.isClean());
  push(40, "a");
  push(40, "b");
  QVERIFY(!history.isClean());
  push(40, "c");  // 120 bytes: "a" is forgotten
  QCOMPARE(history.bytes(), std::size_t{80});
  QCOMPARE(history.size(), std::size_t{2});
  QCOMPARE(history.position(), std::uint64_t{3});
  QVERIFY(history.undo() && history.undo());
  QVERIFY(!history.undo());
  QCOMPARE(log, (std::vector<std::string>{"undo c", "undo b"}));
  QVERIFY(history.redo());
  // After two undos and one redo, the position is 2, and markSaved makes that state the clean one.
  history.markSaved();
  QVERIFY(history.isClean());
  // A new step after an undo forgets the undone ones.
  push(10, "d");
  QVERIFY(!history.canRedo());
  // d replaces the undone c: 40 bytes for b plus 10 for d.
  QCOMPARE(history.bytes(), std::size_t{50});
  QVERIFY(history.undo());
  QVERIFY(history.isClean());
  // The saved state was among the steps now forgotten: no way back to it.
  QVERIFY(history.undo());
  // e lands on the same position the saved state had, but after different steps, so it is not
  // clean. Undoing everything then reaches a state that was never saved.
  push(5, "e");
  QVERIFY(!history.isClean());
  while (history.undo()) {
  }
  QVERIFY(!history.isClean());
  // A table read or made anew is clean beside the earlier clean state; a
  // save leaves only itself clean.
  history.markFresh();
  push(1, "opened");
  history.markFresh();
  QVERIFY(history.undo());
  QVERIFY(history.isClean());
  QVERIFY(history.redo());
  push(1, "edit");
  history.markSaved();
  QVERIFY(history.undo() && history.undo());
  QVERIFY(!history.isClean());
  // A step bigger than the whole budget cannot be kept, nor anything before it.
  while (history.redo()) {
  }
  // 500 bytes exceed the whole budget, so the step is not kept, nothing before it is kept either,
  // and nothing is left to undo.
  push(500, "huge");
  QCOMPARE(history.size(), std::size_t{0});
  QCOMPARE(history.bytes(), std::size_t{0});
  QVERIFY(!history.canUndo());

  // The window's history: a replaced table is kept whole, moved, counted in
  // its bytes; the cells of a big paste cost their texts and a small record each.
  setCounters("1", "1");
  click("Nuovi_Dati_IMG");
  std::size_t empty = window_->cronologia().bytes();
  QString block;
  // Every %1 is the row padded to eight digits: row 7 gives 00000007, 45,00000007 and 9,00000007,
  // so the block holds 30000 cells.
  for (int r = 0; r < 10000; ++r) block += QStringLiteral("%1\t45,%1\t9,%1\n").arg(r, 8, 10, QLatin1Char('0'));
  QGuiApplication::clipboard()->setText(block);
  child<QTableView>("Tabella_TXT")->setCurrentIndex(child<QTableView>("Tabella_TXT")->model()->index(0, 0));
  trigger("Incolla_ACT");
  std::size_t pasted = window_->cronologia().bytes() - empty;
  // The paste must cost at least its text and at most 40 bytes more for each of the 30000 cells.
  QVERIFY2(pasted >= std::size_t(block.size()) && pasted < std::size_t(block.size()) + 30000 * 40,
           qPrintable(QString::number(pasted)));
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  std::size_t replaced = window_->cronologia().bytes() - empty - pasted;
  // The replaced table is kept whole, so it costs at least the pasted text and at least a quarter
  // of the history.
  QVERIFY2(replaced >= window_->cronologia().bytes() / 4 && replaced >= std::size_t(block.size()),
           qPrintable(QString::number(replaced)));
  // The window's budget is 512 MiB.
  QCOMPARE(TMenuGEN::kMemoriaAnnulla, std::size_t{512} << 20);
  QCOMPARE(window_->cronologia().budget(), TMenuGEN::kMemoriaAnnulla);
}

// ---- The clipboard ----

void TestMenuGEN::pasteShapes_data() {
  QTest::addColumn<QString>("start");      // a table file's text; empty: the window's first empty table
  QTest::addColumn<QRect>("selection");    // current cell at its top left; a null rectangle: none
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("expected");   // header and rows, '|' between cells, '/' between rows
  QTest::addColumn<QString>("notice");
  const QString start = "A\tB\r\n1\t2\r\n3\t4\r\n";
  const QRect none;
  // The rectangle's x is the column and its y the row, so at(1, 1) is the cell in row 1, column 1,
  // and the extra arguments stretch it into a block.
  auto at = [](int row, int column, int rows = 1, int columns = 1) { return QRect(column, row, columns, rows); };
  QTest::newRow("single cell") << start << at(1, 1) << "x" << "A|B/1|2/3|x" << "";
  QTest::newRow("block") << start << at(0, 0) << "x\ty\nz\tw\n" << "A|B/x|y/z|w" << "";
  QTest::newRow("block at a range's corner") << start << at(0, 1, 2, 1) << "x\ny" << "A|B/1|x/3|y" << "";
  // A 2-by-3 block pasted at row 1, column 1 grows the table to columns C and D and adds a third
  // row, leaving the new cells outside the block empty.
  QTest::newRow("growing rows and columns")
      << start << at(1, 1) << "x\ty\tv\nz\tw\tu" << "A|B|C|D/1|2||/3|x|y|v/|z|w|u" << "";
  // Pasted lines of different lengths fill a rectangle: the short first line leaves B empty in row
  // 0.
  QTest::newRow("ragged lines land whole") << start << at(0, 0) << "x\ny\tz" << "A|B/x|/y|z" << "";
  QTest::newRow("CR LF and a last line end") << start << at(1, 0) << "x\ty\r\n" << "A|B/1|2/x|y" << "";
  QTest::newRow("quoted texts") << start << at(0, 0) << "\"a\tb\"\t\"say \"\"hi\"\"\"\n\"c\nd\"\t5"
                                << "A|B/a\tb|say \"hi\"/c\nd|5" << "";
  // An opening quote without its closing one is plain text, so the line splits at its tab into two
  // texts that keep their quotes.
  QTest::newRow("a quote not closed is plain text") << start << at(0, 0) << "\"ab\tc\"d" << "A|B/\"ab|c\"d/3|4" << "";
  QTest::newRow("the empty text clears a cell") << start << at(0, 1) << "" << "A|B/1|/3|4" << "";
  // A single text pasted onto a selected range fills every cell of the range.
  QTest::newRow("one cell fills a range") << start << at(0, 0, 2, 2) << "z\n" << "A|B/z|z/z|z" << "";
  // With no table yet, the paste makes one sized to the block, with letter headers.
  QTest::newRow("into the empty window") << "" << none << "x\ty\nz" << "A|B/x|y/z|" << "";
  QTest::newRow("nowhere chosen") << start << none << "x" << "A|B/1|2/3|4" << "Seleziona la cella in cui incollare";
  QTest::newRow("non-ASCII") << start << at(1, 0) << "città\t中" << "A|B/1|2/città|中" << "";
}

void TestMenuGEN::pasteShapes() {
  QFETCH(QString, start);
  QFETCH(QRect, selection);
  QFETCH(QString, clipboard);
  QFETCH(QString, expected);
  QFETCH(QString, notice);
  if (!start.isEmpty()) openTable("inizio.txt", start.toStdString());
  auto* grid = child<QTableView>("Tabella_TXT");
  if (!selection.isNull()) {
    QAbstractItemModel* model = grid->model();
    grid->selectionModel()->setCurrentIndex(model->index(selection.top(), selection.left()),
                                            QItemSelectionModel::NoUpdate);
    grid->selectionModel()->select(QItemSelection(model->index(selection.top(), selection.left()),
                                                  model->index(selection.bottom(), selection.right())),
                                   QItemSelectionModel::ClearAndSelect);
  }
  QString startTable = shownTable();
  QGuiApplication::clipboard()->setText(clipboard);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(shownTable(), expected);
  QCOMPARE(prompts_->infos, notice.isEmpty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{notice.toStdString()});
  QVERIFY(prompts_->errors.empty());
  checkModelMatchesTable();
  // A paste that changed something must leave a row counter of at least 1, and undo and redo must
  // move between the two tables.
  if (expected != startTable) {
    QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text().toInt() >= 1, true);
    trigger("Annulla_ACT");
    QCOMPARE(shownTable(), startTable);
    trigger("Ripeti_ACT");
    QCOMPARE(shownTable(), expected);
  }
}

void TestMenuGEN::copyGivesWhatSpreadsheetsPaste() {
  // The source is semicolon-separated, so one cell holds a tab and another a quote, written as
  // three quotes.
  openTable("copia.txt", "A;B;C\r\n1;a\tb;x\r\n\"\"\"q\";;y\r\n");
  QCOMPARE(text(1, 0), QStringLiteral("a\tb"));
  QCOMPARE(text(0, 1), QStringLiteral("\"q"));
  auto* grid = child<QTableView>("Tabella_TXT");
  QAbstractItemModel* model = grid->model();
  grid->setCurrentIndex(model->index(0, 0));
  grid->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 1)),
                                 QItemSelectionModel::ClearAndSelect);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  // On copy, a cell holding a tab or a quote is quoted, with its quotes doubled. Every row ends in
  // LF, and an empty cell stays empty.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t\"a\tb\"\n\"\"\"q\"\t\n"));
  // Pasted back elsewhere, the same texts.
  grid->setCurrentIndex(model->index(0, 2));
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  // Pasted at row 0, column 2, the 2-by-2 block adds column D and brings back the same texts.
  QCOMPARE(shownTable(), QStringLiteral("A|B|C|D/1|a\tb|1|a\tb/\"q||\"q|"));
  // One cell goes without a line end, to paste into a text field as it is.
  grid->setCurrentIndex(model->index(0, 2));
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
  // In a text field the keys are the field's own.
  auto* layer = child<QLineEdit>("NomeLayer_TXT");
  // With the layer field focused, Ctrl+V goes to the field, and the table stays as it was.
  layer->setFocus();
  layer->selectAll();
  QTest::keyClick(layer, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(layer->text(), QStringLiteral("1"));
  QCOMPARE(shownTable(), QStringLiteral("A|B|C|D/1|a\tb|1|a\tb/\"q||\"q|"));
}

void TestMenuGEN::rangesAreSelectedWithMouseAndShiftArrows() {
  openTable("blocchi.txt", "A\tB\tC\r\n1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n");
  auto* grid = child<QTableView>("Tabella_TXT");
  selectCell(1, 0);
  // Starting at row 1, column 0, one step down and one right select rows 1 to 2 and columns 0 to
  // 1.
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  trigger("Copia_ACT");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\t5\n7\t8\n"));
  // Shift+arrows upward: the block is the same whichever corner is current.
  QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
  trigger("Copia_ACT");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\n4\t5\n"));
  QAbstractItemModel* model = grid->model();
  QPoint from = grid->visualRect(model->index(0, 1)).center();
  QPoint to = grid->visualRect(model->index(2, 2)).center();
  // Dragging from row 0, column 1 to row 2, column 2 selects a 3-by-2 block.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(grid->viewport(), to);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
  trigger("Copia_ACT");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\t3\n5\t6\n8\t9\n"));
  // Pasting over a range starts at its first cell.
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  selectCell(0, 0);
  trigger("Incolla_ACT");
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/x|2|3/4|5|6/7|8|9"));
}

void TestMenuGEN::deleteAndCutClearTheSelectedCells() {
  openTable("blocchi.txt", "A\tB\tC\r\n1\t2\t3\r\n4\t5\t6\r\n");
  auto* grid = child<QTableView>("Tabella_TXT");
  selectCell(0, 1);
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  // Delete clears the two selected cells in column B. The current row stays at 1, where Shift+Down
  // left it.
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/1||3/4||6"));
  QCOMPARE(window_->rigaSelezionata(), 1);
  trigger("Annulla_ACT");
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/1|2|3/4|5|6"));
  selectCell(1, 0);
  QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  // Cut copies the two cells, then clears them.
  QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\t5\n"));
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/1|2|3/||6"));
  // Clearing empty cells changes nothing and makes no step.
  std::uint64_t position = window_->cronologia().position();
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(window_->cronologia().position(), position);
  // Delete in the cell editor is the editor's.
  selectCell(0, 2);
  // F2 opens the editor on 3. Home followed by Delete removes its only character, and Return
  // commits the empty text through the queued call.
  QTest::keyClick(grid, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor != grid);
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(shownTable(), QStringLiteral("A|B|C/1|2|/||6"));
}

// ---- Shortcuts ----

void TestMenuGEN::shortcutsRunTheClickHandlers() {
  auto* grid = child<QTableView>("Tabella_TXT");
  // The keys are sent to the window while the grid has focus, so they act as window shortcuts.
  grid->setFocus();
  setCounters("2", "3");
  QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(window_->tabella().columnCount(), 3);

  prompts_->openAnswers.push_back(writeTable("scorciatoia.txt", tableText(4)).toStdString());
  QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - scorciatoia"));

  // With no file name queued, Ctrl+S gives the same info as a cancelled save.
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi indicare il nome di un file"}));
  prompts_->clear();

  // F5 runs the KML export with no file queued. It proposes the layer name and still says Dati
  // elaborati.
  QTest::keyClick(window_.get(), Qt::Key_F5);
  QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"scorciatoia"}));
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati"}));

  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  QTest::keyClick(window_.get(), Qt::Key_F1);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(catcher.urls.size(), 1);

  // With unsaved edits Ctrl+N asks, as the click does.
  grid->model()->setData(grid->model()->index(0, 0), QStringLiteral("x"));
  // Ctrl+N meets the modified table and asks once. With no answer queued, the three-column table
  // stays.
  QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(prompts_->questions.size(), std::size_t{1});
  QCOMPARE(window_->tabella().columnCount(), 3);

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

// ---- Role lists ----

void TestMenuGEN::roleListsFindTheirColumns_data() {
  QTest::addColumn<QString>("headers");
  QTest::addColumn<QList<int>>("selected");  // latitude, longitude, altitude, description, colour
  // The lists are Latitudine, Longitudine, Quota, Descrizione and Colore, in that order.
  QTest::newRow("survey") << "Punto\tLatitudine\tLongitudine\tQuota\tDescrizione\tColore" << QList<int>{1, 2, 3, 4, 5};
  QTest::newRow("point number N") << "N\tLat\tLon\tPunto" << QList<int>{1, 2, 0, 3, 0};
  // Headers are matched after their blanks are trimmed and without regard to case.
  QTest::newRow("grid") << "ID\t Nord \tEST\tz\tcolour" << QList<int>{1, 2, 3, 0, 4};
  // y is taken for latitude and x for longitude.
  QTest::newRow("x and y") << "nome\tx\ty" << QList<int>{2, 1, 0, 0, 0};
  QTest::newRow("nothing known") << "uno\tdue" << QList<int>{0, 0, 0, 0, 0};
}

void TestMenuGEN::roleListsFindTheirColumns() {
  QFETCH(QString, headers);
  QFETCH(QList<int>, selected);
  openTable("ruoli.txt", headers.toStdString() + "\r\n1\r\n");
  for (int i = 0; i < 5; ++i) QCOMPARE(child<QComboBox>(kRoleLists[i])->currentIndex(), selected[i]);
  // Only the lists: the radio buttons stay as they were.
  for (const char* on : {"QuoteAlivelloTerreno_CHK", "DescrizioneNessuna_CHK", "ColoreUnico_CHK"}) {
    QVERIFY2(child<QRadioButton>(on)->isChecked(), on);
  }
  // Added columns and new tables are read the same way.
  setCounters("1", "26");
  click("Nuovi_Dati_IMG");
  QList<int> letters;
  for (const char* list : kRoleLists) letters << child<QComboBox>(list)->currentIndex();
  QCOMPARE(letters, (QList<int>{0, 0, 0, 0, 0}));  // "N", "E" and "H" are only letters here
  openTable("due.txt", "Lat\tLon\r\n1\t2\r\n");
  // Adding a column refills the lists, so the Quota choice made just before goes back to 0.
  child<QComboBox>("Quota_LST")->setCurrentIndex(1);
  trigger("AggiungiColonna_MEM");
  QCOMPARE(child<QComboBox>("Quota_LST")->currentIndex(), 0);
  QCOMPARE(child<QComboBox>("Longitudine_LST")->currentIndex(), 1);
}

// ---- Remembered between runs ----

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
    // Twelve files are opened. opened keeps them newest first, as the recent list does.
    for (int i = 0; i < 12; ++i) {
      QString path = writeTable(qPrintable(QStringLiteral("f%1.txt").arg(i)), "A\r\n1\r\n");
      prompts.openAnswers.push_back(path.toStdString());
      clickImage(first, "Apri_Dati_IMG");
      opened.prepend(QFileInfo(path).absoluteFilePath());
    }
    // Opened again, a file moves to the top instead of standing twice.
    prompts.openAnswers.push_back(opened[5].toStdString());
    clickImage(first, "Apri_Dati_IMG");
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
  // The second window reads the language, the number format, the recent files and the size, all
  // written by the first.
  QCOMPARE(second.size(), QSize(900, 640));
  // Back to Italian, remembered too.
  clickImage(second, "Lingua_IMG");
  TMenuGEN third(&prompts, &settings);
  QCOMPARE(::child<QLabel>(third, "Lingua_LAB")->text(), QStringLiteral("English version"));
}

void TestMenuGEN::freshStartWithoutSettingsLooksAsDesigned() {
  // Collects the caption, the size, every label's text, every button's text and check state, every
  // image button's tooltip, every line field's text and the recent files.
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
  QCOMPARE(withSettings.size(), QSize(846 + 240, 583));  // the seed's window and the options column
  QCOMPARE(withSettings.pos(), without.pos());
}

void TestMenuGEN::recentFilesOpenFromTheRightClickOfApriDati() {
  auto* apri = child<ImageButton>("Apri_Dati_IMG");
  auto* menu = child<QMenu>("MenuRecenti");
  // With no recent files, the menu shows a single disabled entry.
  rightClick(apri, QPoint(20, 20));
  QVERIFY(menu->isVisible());
  QCOMPARE(menu->actions().size(), 1);
  QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Nessun file recente"));
  QVERIFY(!menu->actions()[0]->isEnabled());
  menu->hide();

  QString a = writeTable("a.txt", "A\r\n1\r\n");
  QString b = writeTable("b.txt", "B\r\n2\r\n");
  openTable("a.txt", "A\r\n1\r\n");
  openTable("b.txt", "B\r\n2\r\n");
  rightClick(apri, QPoint(20, 20));
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  // Entries are numbered with an accelerator, newest first, with paths in the platform's
  // separators.
  QCOMPARE(texts, (QStringList{"&1  " + QDir::toNativeSeparators(b), "&2  " + QDir::toNativeSeparators(a)}));
  // An entry opens its file, asking first about unsaved edits.
  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), QStringLiteral("x"));
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  // Recente2 is the second entry, a.txt. It asks about the unsaved edit first, then opens the
  // file, which moves to the top of the recent list.
  child<QAction>("Recente2_MEN")->trigger();
  menu->hide();
  QCOMPARE(prompts_->questions.size(), std::size_t{1});
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - a"));
  QCOMPARE(window_->fileRecenti(), (QStringList{a, b}));
}

void TestMenuGEN::dialogsRememberTheirFolderBetweenRuns() {
  QString file = tempFile("cartelle.ini");
  QDir folder(dir_->path());
  QVERIFY(folder.mkpath(QStringLiteral("rilievi")));
  QString inFolder = folder.filePath(QStringLiteral("rilievi/punti.txt"));
  {
    QSettings settings(file, QSettings::IniFormat);
    QtPrompts prompts(*window_, &settings);
    // Qt's own dialog is needed so the timer can select a file and accept.
    prompts.dialogoKML().setOption(QFileDialog::DontUseNativeDialog);
    QTimer::singleShot(0, [&] {
      prompts.dialogoKML().selectFile(inFolder);
      static_cast<QDialog&>(prompts.dialogoKML()).accept();
    });
    QVERIFY(prompts.saveKmlFileName("punti").has_value());
  }
  QSettings settings(file, QSettings::IniFormat);
  QtPrompts later(*window_, &settings);
  // A new prompts object on the same settings starts the KML dialog in the folder last used.
  QCOMPARE(later.dialogoKML().directory().absolutePath(), folder.filePath(QStringLiteral("rilievi")));
  // Each dialog has its own folder; one never used starts as without settings.
  QtPrompts fresh(*window_);
  // The open dialog, never used, starts where it would with no settings at all.
  QCOMPARE(later.dialogoApri().directory(), fresh.dialogoApri().directory());
}

// ---- Bad input ----

void TestMenuGEN::aHugeClipboardPastesAndUndoesWhole() {
  // 100 MB in a million lines of four texts.
  const int lines = 1'000'000;
  // Each line is 7 + 1 + 12 + 1 + 11 + 1 + 66 + 1 = 100 bytes, so a million lines make exactly 100
  // MB. The reserve allows 101 bytes per line.
  std::string text;
  text.reserve(std::size_t{lines} * 101);
  const std::string description(66, 'd');
  char line[160];
  for (int r = 0; r < lines; ++r) {
    int n = std::snprintf(line, sizeof line, "%07d\t45,%09d\t9,%09d\t%s\n", r, r, lines - r, description.c_str());
    text.append(line, static_cast<std::size_t>(n));
  }
  QVERIFY(text.size() >= std::size_t{100'000'000});
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  // The string's memory is released before the paste, so the test does not hold two copies besides
  // the clipboard's.
  text = std::string();
  QStringList before = windowState();
  trigger("Incolla_ACT");
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  const table::Table& t = window_->tabella();
  QCOMPARE(t.rowCount(), lines);
  QCOMPARE(t.columnCount(), 4);
  // Column 2 of row 0 is 9 followed by lines − 0 = 1000000 in nine digits.
  QCOMPARE(t.cell(1, 999'999), std::string_view("45,000999999"));
  QCOMPARE(t.cell(2, 0), std::string_view("9,001000000"));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("1000000"));
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B", "C", "D"}));
  // The whole paste fits within the history budget, so it can be undone in one step.
  QVERIFY(window_->cronologia().bytes() < window_->cronologia().budget());
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
  trigger("Ripeti_ACT");
  QCOMPARE(t.rowCount(), lines);
  QCOMPARE(t.cell(3, 500'000), std::string_view(description));
}

void TestMenuGEN::binaryClipboardIsRefused() {
  openTable("base.txt", "A\tB\r\n1\t2\r\n");
  selectCell(0, 0);
  QStringList before = windowState();
  auto* binary = new QMimeData;
  // The clipboard offers only these bytes as image/png, with no text form.
  binary->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
  QGuiApplication::clipboard()->setMimeData(binary);
  trigger("Incolla_ACT");
  // A text containing a NUL character is refused as well.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\tb") + QChar(u'\0') + QStringLiteral("c"));
  trigger("Incolla_ACT");
  QCOMPARE(prompts_->infos, (std::vector<std::string>(2, "Negli appunti non c'è testo da incollare")));
  QCOMPARE(windowState(), before);
  QVERIFY(!window_->cronologia().canUndo() || !window_->modificata());

  // Random bytes that hold no NUL are text of a kind: pasted, and undone whole.
  std::mt19937 random(7);
  QByteArray bytes;
  // The seed 7 makes the bytes the same on every run. Bytes that are not valid UTF-8 are decoded
  // with replacement characters, and whatever text results is pasted and undone in one step.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
  QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes));
  trigger("Incolla_ACT");
  QVERIFY(prompts_->errors.empty());
  QVERIFY(window_->modificata());
  checkModelMatchesTable();
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
}

void TestMenuGEN::oneCellPastedIntoAFullColumnFillsIt() {
  openTable("colonna.txt", tableText(1000));
  QHeaderView* header = child<QTableView>("Tabella_TXT")->horizontalHeader();
  // A click on column 1's header selects the whole column, all 1000 rows.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
  QStringList before = windowState();
  // The one text with its line end fills every selected cell, while the other columns stay as they
  // were: row 999's longitude is still 9,999.
  QGuiApplication::clipboard()->setText(QStringLiteral("46,0\n"));
  trigger("Incolla_ACT");
  const table::Table& t = window_->tabella();
  QCOMPARE(t.rowCount(), 1000);
  for (int r = 0; r < 1000; ++r) QCOMPARE(t.cell(1, r), std::string_view("46,0"));
  QCOMPARE(t.cell(2, 999), std::string_view("9,999"));
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
}

void TestMenuGEN::undoAfterAFailedOpenRestoresTheEarlierTable() {
  openTable("base.txt", "A\tB\r\n1\t2\r\n");
  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), QStringLiteral("primo"));
  QStringList afterFirst = windowState();
  model->setData(model->index(0, 1), QStringLiteral("secondo"));
  QStringList afterSecond = windowState();
  // Neither an empty file nor a missing one changes the state after the second edit or its
  // modified mark, and neither adds a step, so the single undo below removes the second edit.
  for (QString bad : {writeTable("vuoto.txt", ""), tempFile("manca.txt")}) {
    prompts_->saveChoices.push_back(SaveChoice::DontSave);
    prompts_->openAnswers.push_back(bad.toStdString());
    click("Apri_Dati_IMG");
    QCOMPARE(prompts_->errors.size(), std::size_t{1});
    QCOMPARE(windowState(), afterSecond);
    QVERIFY(window_->modificata());
    prompts_->clear();
  }
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), afterFirst);
}

void TestMenuGEN::shortcutsDuringALongCommandRunAfterIt() {
  QString path = writeTable("lungo.txt", tableText(400));
  prompts_->openAnswers.push_back(path.toStdString());
  prompts_->saveTableAnswers.push_back(tempFile("copia.txt").toStdString());
  child<QTableView>("Tabella_TXT")->setFocus();
  bool running = false;
  // At a progress step of the 400-row open, the timer sends Ctrl+S and then Ctrl+Z. Neither runs
  // at once: the file does not exist yet when the lambda ends.
  QTimer::singleShot(0, [&] {
    running = window_->commandRunning();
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

void TestMenuGEN::tooWideAPasteIsRefusedWhole() {
  openTable("base.txt", "A\tB\r\n1\t2\r\n");
  selectCell(0, 1);
  QStringList before = windowState();
  QString wide = QStringLiteral("x");
  // 1 + 16383 fields make 16384. Pasted at column 1 they would need 16385 columns, one more than a
  // table holds, so the whole paste is refused and the state stays as it was.
  for (int c = 0; c < 16383; ++c) wide += QStringLiteral("\tx");
  QGuiApplication::clipboard()->setText(wide);
  trigger("Incolla_ACT");
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Too many columns (16385): a table holds at most 16384."}));
  QCOMPARE(windowState(), before);
  // One column fewer fits.
  selectCell(0, 0);
  // Pasted at column 0, the same 16384 fields fit exactly.
  trigger("Incolla_ACT");
  QCOMPARE(window_->tabella().columnCount(), 16384);
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
}

// A long random walk through commands and edits, checking after each step
// that the grid and the lists tell the truth about the table.
void TestMenuGEN::randomCommandsKeepWindowAndTableSound() {
  // The fixed seed makes every run take the same walk, so a failure reported by step and operation
  // can be replayed.
  std::mt19937 random(20261212);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto* grid = child<QTableView>("Tabella_TXT");
  QAbstractItemModel* model = grid->model();
  QString saved = tempFile("giro.txt");
  QString kml = tempFile("giro.kml");
  // The counter texts mix valid numbers, a negative one, hexadecimal with $, a 0x form and texts
  // with blanks, so new tables and added rows meet both valid and refused counters.
  const QStringList counterTexts{"0", "1", "2", "3", "5", "8", "-1", "abc", "", " 4", "$3", "0x2", "7 "};
  const char* const radios[] = {"Punti_Singoli_CHK",      "Punti_Uniti_CHK",          "NumeroConPunto_CHK",
                                "NumeroConVirgola_CHK",   "QuoteAlivelloTerreno_CHK", "QuoteDaColonna_CHK",
                                "DescrizioneNessuna_CHK", "DescrizioneDaColonna_CHK", "ColoreUnico_CHK",
                                "ColoreColonna_CHK"};
  const char* const groups[] = {"tipopunti", "formatonumeri", "quote", "descrizione", "colore"};
  const QStringList pieces{"", "x", "45,1", "9,2", "\"a\tb\"", "\"\"\"q\"", "Lat", "nord", "\"c\nd\"", "è"};

  // The table and role lists at each position of the undo history: undo
  // and redo must land exactly on them.
  std::vector<QStringList> states{tableAndLists()};
  // The states with nothing unsaved, by position: saved, opened or new.
  std::map<std::uint64_t, QStringList> cleanStates{{0, tableAndLists()}};
  const table::Table& t = window_->tabella();
  // Makes a random cell current and selected. It does nothing on a table without rows or columns.
  auto randomCell = [&] {
    if (t.rowCount() > 0 && t.columnCount() > 0) {
      QModelIndex index = model->index(pick(0, t.rowCount() - 1), pick(0, t.columnCount() - 1));
      grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
  };
  // Undoes everything to position 0, which must match the empty start, then redoes everything back
  // to the position and state before.
  auto undoEverything = [&](int step) {
    QStringList before = tableAndLists();
    std::uint64_t position = window_->cronologia().position();
    while (window_->cronologia().canUndo()) trigger("Annulla_ACT");
    QCOMPARE(window_->cronologia().position(), std::uint64_t{0});
    QVERIFY2(tableAndLists() == states[0], qPrintable(QString::number(step)));
    while (window_->cronologia().canRedo()) trigger("Ripeti_ACT");
    QCOMPARE(window_->cronologia().position(), position);
    QVERIFY(tableAndLists() == before);
  };

  int stepsWithCells = 0;
  int commandsFailed = 0;
  int undone = 0;
  int guarded = 0;
  for (int step = 0; step < 5000; ++step) {
    prompts_->clear();
    bool refilled = false;
    bool moves = false;  // an undo or a redo
    std::uint64_t positionBefore = window_->cronologia().position();
    std::string layerBefore = child<QLineEdit>("NomeLayer_TXT")->text().toStdString();
    bool guardSaves = false;
    // A modified table makes new tables and opens ask first. The answer is queued beforehand:
    // cancel, save to giro.txt, save with the dialog cancelled, or don't save. Any answer left
    // unused is dropped after the step.
    if (window_->modificata()) {
      // The answer to the question before "Nuovi dati" and "Apri dati".
      switch (pick(0, 3)) {
        case 0:
          prompts_->saveChoices.push_back(SaveChoice::Cancel);
          break;
        case 1:
          prompts_->saveChoices.push_back(SaveChoice::Save);
          prompts_->saveTableAnswers.push_back(saved.toStdString());
          guardSaves = true;
          break;
        case 2:
          prompts_->saveChoices.push_back(SaveChoice::Save);  // and then the save dialog is cancelled
          break;
        default:
          prompts_->saveChoices.push_back(SaveChoice::DontSave);
          break;
      }
    }
    int op = pick(0, 22);
    switch (op) {
      case 0:
        setCounters(counterTexts[pick(0, counterTexts.size() - 1)], counterTexts[pick(0, counterTexts.size() - 1)]);
        click("Nuovi_Dati_IMG");
        // A new table refills the lists only when it succeeded and made a step.
        refilled = prompts_->errors.empty() && window_->cronologia().position() != positionBefore;
        break;
      case 1:
        // Rows are added only below 40 and columns only below 12, so the walk keeps tables small.
        if (t.rowCount() < 40) trigger("AggiungiRiga_MEN");
        break;
      case 2:
        if (t.columnCount() < 12) {
          trigger("AggiungiColonna_MEM");
          refilled = true;
          QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QString::number(t.columnCount()));
        }
        break;
      case 3:
      case 4: {
        int row = window_->rigaSelezionata();
        int rows = t.rowCount();
        trigger("EliminaRiga_MEN");
        if (row < 0) {
          QCOMPARE(prompts_->infos, (std::vector<std::string>{"Seleziona la riga da eliminare"}));
        } else {
          QCOMPARE(t.rowCount(), rows - 1);
          // After a delete, the selected row becomes min(row, rows − 2), or -1 when the last row
          // goes. For example, deleting row 4 of 5 leaves row 3 current.
          QCOMPARE(window_->rigaSelezionata(), rows > 1 ? std::min(row, rows - 2) : -1);
        }
        break;
      }
      case 5:
        randomCell();
        break;
      case 6:
      case 7:
        if (t.rowCount() > 0 && t.columnCount() > 0) {
          int r = pick(0, t.rowCount() - 1);
          int c = pick(0, t.columnCount() - 1);
          // One edit in four writes the empty text; the others write a text such as 12,345.
          QString text = pick(0, 3) == 0 ? QString() : QStringLiteral("%1,%2").arg(pick(-90, 90)).arg(pick(0, 999));
          model->setData(model->index(r, c), text);
          QCOMPARE(QString::fromUtf8(t.cell(c, r).data(), static_cast<int>(t.cell(c, r).size())), text);
        }
        break;
      case 8:
        if (t.columnCount() > 1) {
          grid->horizontalHeader()->moveSection(pick(0, t.columnCount() - 1), pick(0, t.columnCount() - 1));
        }
        break;
      case 9:
        child<QLineEdit>("Numero_righe_TXT")->setText(counterTexts[pick(0, counterTexts.size() - 1)]);
        break;
      case 10:
        // Options and language are no table edits. Op 10 is exempt from the unchanged-state check
        // below.
        QTest::mouseClick(child<QAbstractButton>(radios[pick(0, 9)]), Qt::LeftButton);
        if (pick(0, 3) == 0) QTest::mouseClick(child<QCheckBox>("StaccaTracciati_CHK"), Qt::LeftButton);
        if (child<QComboBox>(kRoleLists[0])->count() > 0) {
          auto* list = child<QComboBox>(kRoleLists[pick(0, 4)]);
          list->setCurrentIndex(pick(0, list->count() - 1));
        }
        child<QComboBox>("ColoreUnico_LST")->setCurrentIndex(pick(0, 5));
        break;
      case 11:
        click("Lingua_IMG");
        break;
      case 12: {
        // One run in five has a KML file name queued; the others cancel the dialog. Either way,
        // Dati elaborati is said when there is no error.
        bool write = pick(0, 4) == 0;
        if (write) prompts_->saveKmlAnswers.push_back(kml.toStdString());
        click("ElaboraDati_IMG");
        if (prompts_->errors.empty()) {
          QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati"}));
        } else {
          QVERIFY(prompts_->infos.empty());
        }
        break;
      }
      case 13: {
        // Only this save's answer is queued, so any save answer the guard branch queued is dropped
        // first.
        prompts_->saveTableAnswers.clear();
        prompts_->saveTableAnswers.push_back(saved.toStdString());
        click("Salva_Dati_IMG");
        break;
      }
      case 14:
        if (QFile::exists(saved)) {
          prompts_->openAnswers.push_back(saved.toStdString());
          click("Apri_Dati_IMG");
          refilled = prompts_->errors.empty() && window_->cronologia().position() != positionBefore;
          if (refilled) {
            QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QString::number(t.rowCount()));
            QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QString::number(t.columnCount()));
          }
        }
        break;
      case 15:
        click("Apri_Dati_IMG");  // cancelled, or stopped by the question
        QVERIFY(prompts_->infos.size() <= 1);
        break;
      case 16:
      case 17:
        // Undo has two of the 23 operations, so it comes up about twice as often as redo.
        trigger("Annulla_ACT");
        moves = true;
        undone += window_->cronologia().position() != positionBefore;
        break;
      case 18:
        trigger("Ripeti_ACT");
        moves = true;
        break;
      case 19: {
        // A ragged block, with quoted texts, where the current cell is.
        QString text;
        int lines = pick(1, 4);
        for (int l = 0; l < lines; ++l) {
          int fields = pick(1, 4);
          for (int f = 0; f < fields; ++f) text += (f > 0 ? "\t" : "") + pieces[pick(0, pieces.size() - 1)];
          if (l + 1 < lines || pick(0, 1) == 0) text += pick(0, 1) ? "\n" : "\r\n";
        }
        if (pick(0, 2) == 0) randomCell();
        // A current cell near the bottom or right edge is replaced by a random one, and the paste
        // runs only on a table under 40 by 12.
        if (window_->rigaSelezionata() >= 36 || grid->currentIndex().column() >= 9) randomCell();
        if (t.rowCount() < 40 && t.columnCount() < 12) {
          QGuiApplication::clipboard()->setText(text);
          trigger("Incolla_ACT");
        }
        break;
      }
      case 20:
        if (t.rowCount() > 0 && t.columnCount() > 0) {
          int top = pick(0, t.rowCount() - 1);
          int left = pick(0, t.columnCount() - 1);
          QItemSelection block(model->index(top, left),
                               model->index(pick(top, t.rowCount() - 1), pick(left, t.columnCount() - 1)));
          grid->selectionModel()->setCurrentIndex(model->index(top, left), QItemSelectionModel::NoUpdate);
          grid->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
          // One time in three the block is cut, otherwise cleared.
          trigger(pick(0, 2) == 0 ? "Taglia_ACT" : "CancellaCelle_ACT");
        }
        break;
      case 21:
        randomCell();
        trigger("Copia_ACT");
        randomCell();
        if (t.rowCount() < 40 && t.columnCount() < 12 && window_->rigaSelezionata() < 36) trigger("Incolla_ACT");
        break;
      default:
        // Either binary data with no text or a text holding a NUL: both must be refused with the
        // same info.
        if (pick(0, 1) == 0) {
          QMimeData* binary = new QMimeData;
          binary->setData(QStringLiteral("application/octet-stream"), QByteArray("\x00\x01\x02", 3));
          QGuiApplication::clipboard()->setMimeData(binary);
        } else {
          QGuiApplication::clipboard()->setText(QStringLiteral("a\tb") + QChar(u'\0'));
        }
        randomCell();
        trigger("Incolla_ACT");
        QCOMPARE(prompts_->infos, (std::vector<std::string>{"Negli appunti non c'è testo da incollare"}));
        break;
    }
    guarded += !prompts_->questions.empty();
    // A save asked for by the question leaves the state before the command
    // clean, when the table had columns to save.
    if (guardSaves && !prompts_->questions.empty() && prompts_->saveTableAnswers.empty() &&
        states[positionBefore][1] != QLatin1String("0")) {
      cleanStates[positionBefore] = states[positionBefore];
    }
    prompts_->saveChoices.clear();
    prompts_->saveTableAnswers.clear();

    // Invariants after every step.
    QVERIFY(!window_->commandRunning());
    // At most one error per step, and only of the three known kinds.
    QVERIFY(prompts_->errors.size() <= 1);
    for (const std::string& e : prompts_->errors) {
      bool known = e.find("is not a valid integer value.") != std::string::npos ||
                   e.rfind("Column index, ", 0) == 0 || e.rfind("List index out of bounds (", 0) == 0;
      QVERIFY2(known, e.c_str());
    }
    for (const std::string& q : prompts_->questions) {
      // Every question names the layer as it was before the step.
      QCOMPARE(q, "Salvare le modifiche a " + layerBefore + "?");
    }
    QModelIndex current = grid->currentIndex();
    QCOMPARE(window_->rigaSelezionata(), current.isValid() ? current.row() : -1);
    checkModelMatchesTable();
    if (QTest::currentTestFailed()) {
      qWarning("failed at step %d, operation %d", step, op);
      return;
    }

    // Each command makes at most one step; undo and redo land on the state
    // recorded for their position; anything else that made no step left
    // the table and the lists whole.
    std::uint64_t position = window_->cronologia().position();
    QStringList now = tableAndLists();
    // An undo or redo must land on the state recorded for its position. A new step must be exactly
    // one, and it discards the states and clean states above it. Any other step must leave the
    // table and lists unchanged.
    if (moves) {
      QVERIFY(position < states.size());
      QVERIFY2(now == states[position], qPrintable(QString("step %1").arg(step)));
    } else if (position != positionBefore) {
      QCOMPARE(position, positionBefore + 1);
      states.resize(position);
      states.push_back(now);
      cleanStates.erase(cleanStates.lower_bound(position), cleanStates.end());
    } else if (op != 10) {
      QVERIFY2(now == states[position], qPrintable(QString("step %1, operation %2").arg(step).arg(op)));
    }
    // Without the asterisk the table is one saved, opened or made new there:
    // undo and redo that come back to it find it as it was.
    if (!window_->modificata()) {
      if (moves) {
        QVERIFY2(cleanStates.count(position) == 1 && cleanStates[position] == now,
                 qPrintable(QString("step %1").arg(step)));
      } else {
        cleanStates[position] = now;
      }
    }
    QCOMPARE(window_->windowTitle().endsWith(QLatin1Char('*')), window_->modificata());
    if (QTest::currentTestFailed()) {
      qWarning("failed at step %d, operation %d", step, op);
      return;
    }

    if (refilled && !moves) checkRoleListsHoldTheHeaders();
    // A table with columns must have items in every role list, while lists may keep items when the
    // table has none.
    for (const char* list : kRoleLists) QCOMPARE(items(list).size() > 0, t.columnCount() > 0 || items(list).size() > 0);
    QCOMPARE(child<QComboBox>("ColoreUnico_LST")->count(), 6);
    for (const char* group : groups) QVERIFY(child<QButtonGroup>(group)->checkedButton() != nullptr);
    QVERIFY(t.rowCount() >= 0);
    if (t.rowCount() > 0 && t.columnCount() > 0) ++stepsWithCells;
    commandsFailed += static_cast<int>(prompts_->errors.size());
    // At steps 2499 and 4999 the whole history is undone and redone.
    if (step % 2500 == 2499) {
      undoEverything(step);
      if (QTest::currentTestFailed()) return;
    }
  }
  // The walk spent most of its time on tables with cells, and met failures,
  // undos and questions.
  QVERIFY2(stepsWithCells > 2500, qPrintable(QString::number(stepsWithCells)));
  QVERIFY(commandsFailed > 50);
  QVERIFY(undone > 200);
  QVERIFY(guarded > 50);
}

QTEST_MAIN(TestMenuGEN)
#include "menu_gen_test.moc"
