#include "ui/MenuGE.h"

#include <QAbstractButton>
#include <QAction>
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
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <random>
#include <sstream>

#include "kml/run.h"
#include "table/table.h"
#include "text/error.h"
#include "text/text_file.h"
#include "ui/Informazion.h"
#include "ui/controls.h"
#include "ui/guide.h"
#include "ui/image_button.h"
#include "ui/language.h"
#include "ui/message_text.h"
#include "ui/qt_prompts.h"
#include "ui/recording_prompts.h"

namespace {

std::string readBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const QString& path, const std::string& bytes) {
  std::ofstream out(path.toStdString(), std::ios::binary);
  out << bytes;
}

// A TAB-separated table file: header line, then `rows` lines of two cells.
std::string tableText(int rows) {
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
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

}  // namespace

class TestMenuGEN : public QObject {
  Q_OBJECT

 private slots:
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

  void randomCommandsKeepWindowAndTableSound();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  void click(const char* imageButton) { clickImage(*window_, imageButton); }
  void trigger(const char* menuItem) { child<QAction>(menuItem)->trigger(); }
  void setCounters(const QString& rows, const QString& columns) {
    child<QLineEdit>("Numero_righe_TXT")->setText(rows);
    child<QLineEdit>("Numero_colonne_TXT")->setText(columns);
  }
  void selectCell(int row, int column) {
    auto* grid = child<QTableView>("Tabella_TXT");
    QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  }
  QString tempFile(const char* name) { return dir_->filePath(QLatin1String(name)); }
  QString writeTable(const char* name, const std::string& text) {
    QString path = tempFile(name);
    writeBytes(path, text);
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

  std::unique_ptr<RecordingPrompts> prompts_;
  std::unique_ptr<TMenuGEN> window_;
  std::unique_ptr<QTemporaryDir> dir_;
};

const char* const kRoleLists[] = {"Latitudine_LST", "Longitudine_LST", "Quota_LST", "Descrizione_LST",
                                  "ColoreColonna_LST"};

void TestMenuGEN::init() {
  prompts_ = std::make_unique<RecordingPrompts>();
  window_ = std::make_unique<TMenuGEN>(prompts_.get());
  QApplication::setQuitOnLastWindowClosed(false);
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestMenuGEN::cleanup() {
  window_.reset();
  prompts_.reset();
  dir_.reset();
}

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

void TestMenuGEN::checkRoleListsHoldTheHeaders() {
  QStringList expected = headers();
  for (const char* list : kRoleLists) {
    QCOMPARE(items(list), expected);
    QCOMPARE(child<QComboBox>(list)->currentIndex(), expected.isEmpty() ? -1 : 0);
  }
}

void TestMenuGEN::startsAsDesigned() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti - Crea file per Google Earth"));
  // The seed's 846 pixels and the column of further options on the right.
  QCOMPARE(window_->size(), QSize(846 + 240, 583));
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
  for (const Caption& caption : kEnglishCaptions) {
    QObject* control = window_->findChild<QObject*>(QLatin1String(caption.control));
    QVERIFY2(control != nullptr, caption.control);
    QCOMPARE(control->property("text").toString(), QString::fromUtf8(caption.italian));
  }
  QCOMPARE(child<QLabel>("Lingua_LAB")->text(), QStringLiteral("English version"));

  QCOMPARE(child<QWidget>("Comandi_LAY")->geometry(), QRect(0, 0, 846 + 240, 70));
  QCOMPARE(child<QWidget>("Colonne_LAY")->geometry(), QRect(0, 70, 200, 493));
  QCOMPARE(child<QWidget>("Tabella_TXT")->geometry(), QRect(200, 70, 646, 493));
  QCOMPARE(child<QWidget>("Opzioni_LAY")->geometry(), QRect(846, 70, 240, 493));
  QCOMPARE(child<QWidget>("barra")->geometry(), QRect(0, 563, 846 + 240, 20));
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
  window_->resize(1200, 800);
  QTest::qWait(20);
  QCOMPARE(child<QWidget>("Comandi_LAY")->height(), 70);
  QCOMPARE(child<QWidget>("Colonne_LAY")->width(), 200);
  QCOMPARE(child<QWidget>("barra")->height(), 20);
  QCOMPARE(child<QWidget>("Tabella_TXT")->geometry(), QRect(200, 70, 1200 - 200 - 240, 710));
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
  QPoint belowIcon = caption->geometry().bottomLeft() + QPoint(3, -3);
  QTest::mouseClick(child<QWidget>("Comandi_LAY"), Qt::LeftButton, {}, belowIcon);
  QCOMPARE(window_->tabella().columnCount(), 0);
  QVERIFY(prompts_->errors.empty());
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().columnCount(), 1);
}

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
  for (const char* name : {"Nuovi_Dati_IMG", "Lingua_IMG", "Nuovi_Dati_LAB"}) {
    QCOMPARE(child<QWidget>(name)->focusPolicy(), Qt::NoFocus);
  }
}

void TestMenuGEN::popupMenuHasItsThreeItems() {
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
  child<QLineEdit>("Numero_righe_TXT")->setText("1");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 5);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  child<QLineEdit>("Numero_righe_TXT")->setText("$FFFFFFFE");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("-1"));
  QCOMPARE(window_->tabella().rowCount(), 6);
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

void TestMenuGEN::addRowWithBadCounterKeepsTheRowAndTheText() {
  setCounters("2", "1");
  click("Nuovi_Dati_IMG");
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
  child<QComboBox>("Quota_LST")->setCurrentIndex(2);
  child<QLineEdit>("Numero_colonne_TXT")->setText("99");
  trigger("AggiungiColonna_MEM");
  QCOMPARE(headers(), (QStringList{"Nome", "Lat", "Lon", "D"}));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("4"));
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();

  setCounters("1", "26");
  click("Nuovi_Dati_IMG");
  trigger("AggiungiColonna_MEM");
  QCOMPARE(headers().constLast(), QStringLiteral("AA"));
}

void TestMenuGEN::deleteRowRemovesTheSelectedRow() {
  setCounters("3", "2");
  click("Nuovi_Dati_IMG");
  auto* model = child<QTableView>("Tabella_TXT")->model();
  for (int r = 0; r < 3; ++r) model->setData(model->index(r, 0), QString::number(r));
  selectCell(1, 1);
  QCOMPARE(window_->rigaSelezionata(), 1);
  trigger("EliminaRiga_MEN");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().rowCount(), 2);
  QCOMPARE(window_->tabella().cell(0, 1), std::string_view("2"));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  checkModelMatchesTable();
  // Again with the selection unchanged: the row now at 1, the last one.
  trigger("EliminaRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 1);
  QCOMPARE(window_->tabella().cell(0, 0), std::string_view("0"));
  // The selection stands past the end: each delete drops the last row.
  trigger("EliminaRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 0);
  QCOMPARE(window_->rigaSelezionata(), 1);
  trigger("EliminaRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 0);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("-1"));
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

void TestMenuGEN::deleteRowWithoutSelectionFails() {
  setCounters("3", "2");
  click("Nuovi_Dati_IMG");
  trigger("EliminaRiga_MEN");
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Row index, -1, out of bounds."}));
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("3"));
}

void TestMenuGEN::selectedRowIsTheUsersAndOutlivesCommands() {
  setCounters("5", "2");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->rigaSelezionata(), -1);
  trigger("AggiungiRiga_MEN");
  QCOMPARE(window_->rigaSelezionata(), -1);
  selectCell(3, 0);
  QCOMPARE(window_->rigaSelezionata(), 3);
  // The keyboard moves the current cell too.
  QTest::keyClick(child<QTableView>("Tabella_TXT"), Qt::Key_Down);
  QCOMPARE(window_->rigaSelezionata(), 4);
  trigger("AggiungiRiga_MEN");
  trigger("AggiungiColonna_MEM");
  QCOMPARE(window_->rigaSelezionata(), 4);
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->rigaSelezionata(), 4);
}

void TestMenuGEN::cellsAreEditedInPlace() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  selectCell(1, 1);
  auto* grid = child<QTableView>("Tabella_TXT");
  QTest::keyClick(grid, '4');
  QVERIFY(QApplication::focusWidget() != grid);
  QTest::keyClicks(QApplication::focusWidget(), "5,1");
  QVERIFY(grid->indexWidget(grid->currentIndex()) != nullptr);
  // A command takes what is being typed before it reads the table.
  prompts_->saveTableAnswers.push_back(tempFile("edit.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(window_->tabella().cell(1, 1), std::string_view("45,1"));
  QCOMPARE(readBytes(tempFile("edit.txt")), std::string("A\tB\r\n\t\r\n\t45,1\r\n"));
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
  header->moveSection(0, 2);  // what a drag of the first header to the end does
  QCOMPARE(headers(), (QStringList{"B", "C", "A"}));
  QCOMPARE(window_->tabella().cell(2, 1), std::string_view("a2"));
  QCOMPARE(window_->tabella().cell(0, 0), std::string_view("b1"));
  QCOMPARE(header->sectionSize(2), 123);
  checkModelMatchesTable();
  // Every later command sees the new order.
  prompts_->saveTableAnswers.push_back(tempFile("moved.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(readBytes(tempFile("moved.txt")), std::string("B\tC\tA\r\nb1\tc1\ta1\r\nb2\tc2\ta2\r\n"));
  // The role lists are refilled only by the three commands that do it.
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B", "C"}));
  header->moveSection(2, 0);
  QCOMPARE(headers(), (QStringList{"A", "B", "C"}));
  checkModelMatchesTable();
}

void TestMenuGEN::openFillsTableCountersListsAndCaption() {
  QString path = tempFile("rilievo.txt");
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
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
  QCOMPARE(child<QProgressBar>("barra")->maximum(), 12);
  QCOMPARE(child<QProgressBar>("barra")->value(), 12);

  // The layer name is the file name without its extension.
  const std::pair<const char*, const char*> names[] = {{"dati.text", "dati"}, {"LEGGIMI", "LEGGIMI"}};
  for (const auto& [file, layer] : names) {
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
  QCOMPARE(seen, (QList<int>{1, 51, 101, 120}));
  QCOMPARE(window_->progresso().maximum(), 120);
  QCOMPARE(window_->tabella().rowCount(), 120);
}

void TestMenuGEN::openCancelledShowsNotice() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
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
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - trascinato"));
  QCOMPARE(items("Longitudine_LST"), (QStringList{"Punto", "Lat", "Lon"}));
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
  QCOMPARE(readBytes(tempFile("salvato.txt")), std::string("A\tB\r\n1\t2\r\n"));
  QCOMPARE(window_->progresso().maximum(), 1);
  QCOMPARE(window_->progresso().value(), 1);
}

void TestMenuGEN::saveCancelledAndWithoutColumns() {
  click("Salva_Dati_IMG");
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi indicare il nome di un file"}));
  prompts_->clear();
  prompts_->saveTableAnswers.push_back(tempFile("nessuna.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Column index, 0, out of bounds."}));
  QVERIFY(!QFile::exists(tempFile("nessuna.txt")));
}

void TestMenuGEN::kmlRunWritesTheCoreDocument() {
  QString path = tempFile("rilievo.txt");
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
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
    QVERIFY2(readBytes(out) == expected, c.name);
    QCOMPARE(window_->progresso().maximum(), 11);
    QCOMPARE(window_->progresso().value(), 11);
  }
}

void TestMenuGEN::kmlRunCancelledStillSaysDatiElaborati() {
  prompts_->openAnswers.push_back(writeTable("lungo.txt", tableText(120)).toStdString());
  click("Apri_Dati_IMG");
  prompts_->clear();
  const int barBefore = child<QProgressBar>("barra")->value();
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
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"'x' is not a valid integer value."}));
  QVERIFY(prompts_->infos.empty());
  QVERIFY(prompts_->proposedKmlNames.empty());
}

void TestMenuGEN::kmlRunProgressOnEmptyAndLongTables() {
  auto* bar = child<QProgressBar>("barra");
  prompts_->saveKmlAnswers.push_back(tempFile("vuoto.kml").toStdString());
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
  QVERIFY(!readBytes(tempFile("prima.kml")).empty());
  QCOMPARE(readBytes(tempFile("dopo.kml")), readBytes(tempFile("prima.kml")));
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati", "Dati elaborati"}));
}

void TestMenuGEN::languageSwitchSetsTheEnglishTexts() {
  prompts_->openAnswers.push_back(writeTable("Via Roma.txt", tableText(2)).toStdString());
  click("Apri_Dati_IMG");
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  child<QComboBox>("ColoreUnico_LST")->setCurrentIndex(3);
  for (int twice = 0; twice < 2; ++twice) {
    click("Lingua_IMG");
    for (const Caption& caption : kEnglishCaptions) {
      QCOMPARE(window_->findChild<QObject*>(QLatin1String(caption.control))->property("text").toString(),
               QString::fromUtf8(caption.english));
    }
  }
  QCOMPARE(child<QLabel>("Lingua_LAB")->text(), QStringLiteral("English version"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - Via Roma"));
  QCOMPARE(child<QAction>("EliminaRiga_MEN")->text(), QStringLiteral("Elimina Riga"));
  QCOMPARE(items("ColoreUnico_LST"), (QStringList{"verde", "rosso", "blu", "giallo", "arancione", "viola"}));
  QCOMPARE(child<QComboBox>("ColoreUnico_LST")->currentIndex(), 3);
  QVERIFY(child<QRadioButton>("Punti_Uniti_CHK")->isChecked());
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("Via Roma"));
  QCOMPARE(items("Latitudine_LST"), (QStringList{"Punto", "Lat", "Lon"}));
}

void TestMenuGEN::videoGuideOpensOurOwnPage() {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  click("VideoGuide_IMG");
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(catcher.urls.size(), 1);
  QVERIFY(catcher.urls[0].isLocalFile());
  QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("guide/index.html")));
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
}

void TestMenuGEN::guideIsFoundInBuildAndInstallTrees() {
  QString built = guidePath(QStringLiteral(PINTARA_PROGRAM_DIR));
  QVERIFY2(QFile::exists(built), qPrintable(built));
  QString page = QString::fromStdString(readBytes(built));
  for (const char* picture : {"passo1_apri.png", "passo2_opzioni.png", "passo3_elabora.png", "passo4_risultato.svg"}) {
    QVERIFY(page.contains(QLatin1String(picture)));
    QVERIFY2(QFile::exists(QFileInfo(built).dir().filePath(QLatin1String(picture))), picture);
  }
  QVERIFY(!page.contains(QStringLiteral("http")));

  QDir root(dir_->path());
  QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/pintara/guide")));
  writeBytes(root.filePath(QStringLiteral("share/pintara/guide/index.html")), "<html></html>");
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
  window_->command([&] { window_->Apri_Dati_IMGClick(); });
  QVERIFY(runningAtStep);
  QVERIFY(!editTaken);
  QVERIFY(visibleAfterClose);
  QCOMPARE(window_->tabella().rowCount(), 400);
  QCOMPARE(window_->tabella().columnCount(), 3);
  QVERIFY(!window_->isVisible());
}

void TestMenuGEN::kmlRunTakesItsOptionsAtTheStart() {
  prompts_->openAnswers.push_back(writeTable("punti.txt", tableText(200)).toStdString());
  click("Apri_Dati_IMG");
  kml::Options atStart;
  atStart.layerName = "punti";
  kml::RoleSelection selection{"Punto", "Punto", "Punto", "Punto", "Punto"};
  // A change of mode and layer name at a progress step reaches neither the
  // document nor the proposed file name.
  QTimer::singleShot(0, [&] {
    child<QRadioButton>("Punti_Uniti_CHK")->setChecked(true);
    child<QLineEdit>("NomeLayer_TXT")->setText(QStringLiteral("altro"));
  });
  prompts_->saveKmlAnswers.push_back(tempFile("opzioni.kml").toStdString());
  click("ElaboraDati_IMG");
  QVERIFY(child<QRadioButton>("Punti_Uniti_CHK")->isChecked());
  QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"punti"}));
  QVERIFY(readBytes(tempFile("opzioni.kml")) == kml::buildDocument(window_->tabella(), atStart, selection));
}

void TestMenuGEN::errorTextFollowsTheFullStopRule_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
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
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"causa."}));
}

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

void TestMenuGEN::realPromptsShowTheirBoxes() {
  QtPrompts prompts(*window_);
  struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool defaultIsOk = false;
  };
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
    QCOMPARE(dialogs[i]->nameFilters().size(), 1);
    QVERIFY(!dialogs[i]->testOption(QFileDialog::DontConfirmOverwrite));
  }
  QCOMPARE(prompts.dialogoApri().acceptMode(), QFileDialog::AcceptOpen);
  QCOMPARE(prompts.dialogoSalva().acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(prompts.dialogoKML().acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(prompts.dialogoApri().nameFilters()[0], QStringLiteral("Tabella delimitata da tabulatura (*.txt)"));
  QCOMPARE(prompts.dialogoSalva().nameFilters()[0], QStringLiteral("Tabella delimitata da tabulatura (*.txt)"));
  QCOMPARE(prompts.dialogoKML().nameFilters()[0], QStringLiteral("Punti di Google Earth (*.kml)"));
  QCOMPARE(prompts.dialogoApri().defaultSuffix(), QStringLiteral("txt"));
  QCOMPARE(prompts.dialogoKML().defaultSuffix(), QStringLiteral("kml"));
  QCOMPARE(prompts.dialogoKML().windowTitle(), QStringLiteral("Orvanti Pintara"));

  prompts.dialogoSalva().setOption(QFileDialog::DontUseNativeDialog);
  prompts.dialogoKML().setOption(QFileDialog::DontUseNativeDialog);
  QString typed = dir_->filePath(QStringLiteral("tabella"));
  QTimer::singleShot(0, [&] {
    prompts.dialogoSalva().selectFile(typed);
    static_cast<QDialog&>(prompts.dialogoSalva()).accept();
  });
  std::optional<std::string> chosen = prompts.saveTableFileName();
  QVERIFY(chosen.has_value());
  QCOMPARE(QString::fromStdString(*chosen), typed + ".txt");
  QStringList offered;
  QTimer::singleShot(0, [&] {
    offered = prompts.dialogoSalva().selectedFiles();
    prompts.dialogoSalva().reject();
  });
  QVERIFY(!prompts.saveTableFileName().has_value());
  QCOMPARE(offered, QStringList{typed + ".txt"});

  QString proposed;
  QTimer::singleShot(0, [&] {
    auto* typed = prompts.dialogoKML().findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    proposed = typed != nullptr ? typed->text() : QStringLiteral("no name field");
    prompts.dialogoKML().reject();
  });
  QVERIFY(!prompts.saveKmlFileName("rilievo").has_value());
  QCOMPARE(proposed, QStringLiteral("rilievo"));
}

// A long random walk through commands and edits, checking after each step
// that the grid and the lists tell the truth about the table.
void TestMenuGEN::randomCommandsKeepWindowAndTableSound() {
  std::mt19937 random(20261212);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto* grid = child<QTableView>("Tabella_TXT");
  QAbstractItemModel* model = grid->model();
  QString saved = tempFile("giro.txt");
  QString kml = tempFile("giro.kml");
  const QStringList counterTexts{"0", "1", "2", "3", "5", "8", "-1", "abc", "", " 4", "$3", "0x2", "7 "};
  const char* const radios[] = {"Punti_Singoli_CHK",      "Punti_Uniti_CHK",          "NumeroConPunto_CHK",
                                "NumeroConVirgola_CHK",   "QuoteAlivelloTerreno_CHK", "QuoteDaColonna_CHK",
                                "DescrizioneNessuna_CHK", "DescrizioneDaColonna_CHK", "ColoreUnico_CHK",
                                "ColoreColonna_CHK"};
  const char* const groups[] = {"tipopunti", "formatonumeri", "quote", "descrizione", "colore"};

  int stepsWithCells = 0;
  int commandsFailed = 0;
  for (int step = 0; step < 5000; ++step) {
    prompts_->clear();
    bool refilled = false;
    int selectedBefore = window_->rigaSelezionata();
    int op = pick(0, 15);
    const table::Table& t = window_->tabella();
    switch (op) {
      case 0:
        setCounters(counterTexts[pick(0, counterTexts.size() - 1)], counterTexts[pick(0, counterTexts.size() - 1)]);
        click("Nuovi_Dati_IMG");
        refilled = prompts_->errors.empty();
        break;
      case 1:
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
      case 4:
        trigger("EliminaRiga_MEN");
        break;
      case 5:
        if (t.rowCount() > 0 && t.columnCount() > 0) {
          grid->setCurrentIndex(model->index(pick(0, t.rowCount() - 1), pick(0, t.columnCount() - 1)));
          selectedBefore = window_->rigaSelezionata();
          QCOMPARE(selectedBefore, grid->currentIndex().row());
        }
        break;
      case 6:
      case 7:
        if (t.rowCount() > 0 && t.columnCount() > 0) {
          int r = pick(0, t.rowCount() - 1);
          int c = pick(0, t.columnCount() - 1);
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
      case 13:
        prompts_->saveTableAnswers.push_back(saved.toStdString());
        click("Salva_Dati_IMG");
        break;
      case 14:
        if (QFile::exists(saved)) {
          prompts_->openAnswers.push_back(saved.toStdString());
          click("Apri_Dati_IMG");
          refilled = prompts_->errors.empty();
          if (refilled) {
            QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QString::number(t.rowCount()));
            QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QString::number(t.columnCount()));
          }
        }
        break;
      default:
        click("Apri_Dati_IMG");  // cancelled
        QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi selezionare un file"}));
        break;
    }

    // Invariants after every step.
    QVERIFY(!window_->commandRunning());
    QVERIFY(prompts_->errors.size() <= 1);
    for (const std::string& e : prompts_->errors) {
      bool known = e.find("is not a valid integer value.") != std::string::npos ||
                   e.rfind("Row index, ", 0) == 0 || e.rfind("Column index, ", 0) == 0 ||
                   e.rfind("List index out of bounds (", 0) == 0;
      QVERIFY2(known, e.c_str());
    }
    if (op != 5) QCOMPARE(window_->rigaSelezionata(), selectedBefore);
    checkModelMatchesTable();
    if (QTest::currentTestFailed()) {
      qWarning("failed at step %d, operation %d", step, op);
      return;
    }
    if (refilled) checkRoleListsHoldTheHeaders();
    for (const char* list : kRoleLists) QVERIFY(child<QComboBox>(list)->count() <= std::max(t.columnCount(), 40));
    QCOMPARE(child<QComboBox>("ColoreUnico_LST")->count(), 6);
    for (const char* group : groups) QVERIFY(child<QButtonGroup>(group)->checkedButton() != nullptr);
    QVERIFY(t.rowCount() >= 0);
    if (t.rowCount() > 0 && t.columnCount() > 0) ++stepsWithCells;
    commandsFailed += static_cast<int>(prompts_->errors.size());
  }
  // The walk spent most of its time on tables with cells, and met failures.
  QVERIFY2(stepsWithCells > 2500, qPrintable(QString::number(stepsWithCells)));
  QVERIFY(commandsFailed > 50);
}

QTEST_MAIN(TestMenuGEN)
#include "menu_gen_test.moc"
