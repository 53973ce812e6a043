// The import preview's window, and the main window opening the files of
// other programs: comma files, lines before the header, books of several
// sheets, GPS files, and the ones that cannot be read.
#include "ui/common/lingue.h"
#include "ui/dialogs/Importazione.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

#include "table/table.h"
#include "table/table_file.h"
#include "ui/window/MenuGE.h"
#include "ui/controls.h"
#include "import/import_preview.h"
#include "ui/qt_file_bytes.h"
#include "ui/dialogs/qt_prompts.h"
#include "ui/recording_prompts.h"
#include "ui/window_under_test.h"
#ifdef PINTARA_WITH_GDAL
#include "book_writer.h"
#endif

namespace {

// A table as the user sees it: '|' between cells, '/' between rows.
QString shown(const table::Table& t) {
  // The view carries its own size and may not end in a NUL, so the conversion is given the length.
  auto text = [](std::string_view cell) { return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())); };
  QStringList rows;
  QStringList headers;
  for (int c = 0; c < t.columnCount(); ++c) headers << QString::fromStdString(t.header(c));
  rows << headers.join(QLatin1Char('|'));
  for (int r = 0; r < t.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t.columnCount(); ++c) cells << text(t.cell(c, r));
    rows << cells.join(QLatin1Char('|'));
  }
  // For example, headers Lat and Lon over one row of 45.5 and 9 show as "Lat|Lon/45.5|9".
  return rows.join(QLatin1Char('/'));
}

// The preview's grid as it stands: headers, then each row's cells, a line
// before the header shown as "(line text)".
QString shown(const QTableWidget& grid) {
  QStringList rows;
  QStringList headers;
  for (int c = 0; c < grid.columnCount(); ++c) headers << grid.horizontalHeaderItem(c)->text();
  rows << headers.join(QLatin1Char('|'));
  for (int r = 0; r < grid.rowCount(); ++r) {
    // A line before the header either spans more than one column or, in a grid of one column where
    // no span is possible, is set in italics.
    if (grid.columnSpan(r, 0) > 1 || (grid.columnCount() == 1 && grid.item(r, 0)->font().italic())) {
      rows << QStringLiteral("(") + grid.item(r, 0)->text() + QStringLiteral(")");
      continue;
    }
    QStringList cells;
    // A cell without an item counts as empty.
    for (int c = 0; c < grid.columnCount(); ++c) cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
    rows << cells.join(QLatin1Char('|'));
  }
  return rows.join(QLatin1Char('/'));
}

// The vertical headers hold the file's line numbers. A row that spans two lines of the file takes
// the number of its first line.
QStringList lineNumbers(const QTableWidget& grid) {
  QStringList numbers;
  for (int r = 0; r < grid.rowCount(); ++r) numbers << grid.verticalHeaderItem(r)->text();
  return numbers;
}

// A survey exported with a line of title: ';' between fields, a comma in
// the decimals and in a header.
const std::string kTitled = "Rilievo del 2024\r\nNome;Quota;Lat,Lon\r\nCitt\xC3\xA0;12,5;45,9\r\nRocca;13;46,1\r\n";

}  // namespace

// Each slot runs against a main window that init starts and cleanup stops. The spreadsheet and GPS
// slots exist only when built with GDAL.
class TestImportazione : public QObject, private WindowUnderTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void showsTheLinesAsTheyWillSplit();
  void eachChangeReadsTheFileAgain_data();
  void eachChangeReadsTheFileAgain();
  void aChoiceThatCannotBeReadDisablesOK();
  void captionsFollowTheWindowsLanguage();
  void theRealDialogAnswersOKAndAnnulla();
#ifdef PINTARA_WITH_GDAL
  void aBookOfSeveralSheetsAsksWhichOne();
  void theSheetListShowsEachSheet();
  void aSheetSavedAsTextReopensAsTheSameTable();
  void gpsFilesOpenAtOnceWithTheirPoints();
  void theStatusSaysHowManyCellsWereMended();
  void filesThatCannotBeReadShowWhyAndKeepTheTable();
#else
  void withoutGdalSpreadsheetsAndGpsFilesAreRefused();
#endif

 private:
  // Writes the file only when bytes are given, so file(name) alone returns the path of a file
  // written earlier, as the expected messages use.
  std::string file(const char* name, const std::string& bytes = {}) {
    std::string path = dir_->filePath(QLatin1String(name)).toStdString();
    if (!bytes.empty()) putBytes(path, bytes);
    return path;
  }
  template <typename T>
  T* child(QWidget& window, const char* name) {
    // The qualified name reaches the free template, which this member would otherwise hide.
    return ::child<T>(window, name);
  }
  // The answers are queued before the click that uses them. A "don't save" answer is queued only
  // when the window has unsaved changes, because only then is the question asked.
  void open(const std::string& path) {
    prompts_->openAnswers.push_back(path);
    if (window_->modificata()) prompts_->saveChoices.push_back(SaveChoice::DontSave);
    clickImage(*window_, "Apri_Dati_IMG");
  }

};

// Test mode keeps settings and recent files apart from the user's own.
void TestImportazione::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void TestImportazione::init() {
  // A window that fails to start fails the slot before its body runs.
  QVERIFY(startWindow());
}

void TestImportazione::cleanup() { stopWindow(); }

void TestImportazione::showsTheLinesAsTheyWillSplit() {
  // Two title lines come before the header on the third line. Each row quotes a field with a comma
  // and another with CR LF inside, so every row spans two lines of the file.
  std::string bytes = "Comune di Roma\r\nEstrazione del 2024-05-06\r\nNome,Lat,Lon,Nota\r\n";
  for (int k = 1; k <= 25; ++k) {
    bytes += "\"P" + std::to_string(k) + ", pozzo\",45." + std::to_string(k) + ",9.1,\"riga\r\ndue\"\r\n";
  }
  import::ImportPreview preview(file("lungo.csv", bytes));
  // An empty choice leaves the delimiter, header line and encoding to be guessed.
  preview.show({});
  TImportazione dialog(preview);
  QCOMPARE(dialog.objectName(), QStringLiteral("Importazione"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Importazione - lungo.csv"));

  // The guesses' outcome in the controls; a text table has no sheets.
  QCOMPARE(child<QComboBox>(dialog, "Separatore_LST")->currentText(), QStringLiteral("Virgola"));
  QCOMPARE(child<QSpinBox>(dialog, "RigaIntestazione_TXT")->value(), 3);
  QCOMPARE(child<QComboBox>(dialog, "Codifica_LST")->currentText(), QStringLiteral("UTF-8"));
  for (const char* control : {"Separatore_LST", "RigaIntestazione_TXT", "Codifica_LST"}) {
    QVERIFY(child<QWidget>(dialog, control)->isVisibleTo(&dialog));
  }
  // A text file has no sheets, so both sheet controls stay hidden.
  QVERIFY(!child<QWidget>(dialog, "Foglio_LST")->isVisibleTo(&dialog));
  QVERIFY(!child<QWidget>(dialog, "Fogli_LAB")->isVisibleTo(&dialog));

  // The skipped lines whole and across the columns, then 20 rows as they split.
  auto* grid = child<QTableWidget>(dialog, "Anteprima_TXT");
  QCOMPARE(grid->columnCount(), 4);
  // The file has 25 rows, but the grid holds the two skipped lines and then only kRows rows.
  QCOMPARE(grid->rowCount(), 2 + import::ImportPreview::kRows);
  // The first skipped line spans all four columns; the second is checked by its italic font.
  QCOMPARE(grid->columnSpan(0, 0), 4);
  QVERIFY(grid->item(1, 0)->font().italic());
  QString expected = QStringLiteral("Nome|Lat|Lon|Nota/(Comune di Roma)/(Estrazione del 2024-05-06)");
  QStringList numbers{"1", "2"};
  for (int k = 1; k <= import::ImportPreview::kRows; ++k) {
    // The CR LF inside the quotes shows as a single "\n" within the cell.
    expected += QStringLiteral("/P%1, pozzo|45.%1|9.1|riga\ndue").arg(k);
    numbers << QString::number(2 + 2 * k);  // each row over two lines of the file
  }
  QCOMPARE(shown(*grid), expected);
  QCOMPARE(lineNumbers(*grid), numbers);
  QCOMPARE(child<QLabel>(dialog, "Messaggio_LAB")->text(), QStringLiteral("Saltate 2 righe prima dell'intestazione"));
  QVERIFY(child<QPushButton>(dialog, "OK_BTN")->isEnabled());
}

// Each control reads the file again as it says, and what the grid then shows
// is what the open gives.
void TestImportazione::eachChangeReadsTheFileAgain_data() {
  // The value is a list index or a header line. Judging from the captions test, the delimiter list
  // runs Tab, Semicolon, Comma, Blanks, so 2 is the comma and 3 is the blanks.
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("grid");
  QTest::addColumn<QString>("message");
  const QString skipped = QStringLiteral("Saltata 1 riga prima dell'intestazione");
  QTest::newRow("as guessed") << "" << 0
                              << QStringLiteral("Nome|Quota|Lat,Lon/(Rilievo del 2024)/Città|12,5|45,9/Rocca|13|46,1")
                              << skipped;
  QTest::newRow("commas") << "Separatore_LST" << 2
                          << QStringLiteral("Nome;Quota;Lat|Lon/(Rilievo del 2024)/Città;12|5;45/Rocca;13;46|1")
                          << skipped;
  QTest::newRow("blanks") << "Separatore_LST" << 3
                          << QStringLiteral("Nome;Quota;Lat,Lon/(Rilievo del 2024)/Città;12,5;45,9/Rocca;13;46,1")
                          << skipped;
  QTest::newRow("TABs") << "Separatore_LST" << 0
                        << QStringLiteral("Nome;Quota;Lat,Lon/(Rilievo del 2024)/Città;12,5;45,9/Rocca;13;46,1")
                        << skipped;
  // With the title as header there is no semicolon in it, so the grid has one column and each row
  // keeps only its first field.
  QTest::newRow("the first line") << "RigaIntestazione_TXT" << 1
                                  << QStringLiteral("Rilievo del 2024/Nome/Città/Rocca") << "";
  QTest::newRow("the third line") << "RigaIntestazione_TXT" << 3
                                  << QStringLiteral("Città|12,5|45,9/(Rilievo del 2024)/(Nome;Quota;Lat,Lon)/Rocca|13|46,1")
                                  << QStringLiteral("Saltate 2 righe prima dell'intestazione");
  // Read as Windows-1252, the two UTF-8 bytes of the à show as two characters.
  QTest::newRow("Windows-1252") << "Codifica_LST" << 1
                                << QStringLiteral("Nome|Quota|Lat,Lon/(Rilievo del 2024)/CittÃ\u00A0|12,5|45,9/Rocca|13|46,1")
                                << skipped;
}

void TestImportazione::eachChangeReadsTheFileAgain() {
  QFETCH(QString, control);
  QFETCH(int, value);
  QFETCH(QString, grid);
  QFETCH(QString, message);
  import::ImportPreview preview(file("rilievo.txt", kTitled));
  preview.show({});
  TImportazione dialog(preview);
  // findChild rather than child, so the empty control name of "as guessed" is not fatal and
  // changes nothing.
  if (auto* list = dialog.findChild<QComboBox*>(control); list != nullptr) list->setCurrentIndex(value);
  if (auto* line = dialog.findChild<QSpinBox*>(control); line != nullptr) line->setValue(value);
  auto* shownGrid = child<QTableWidget>(dialog, "Anteprima_TXT");
  QCOMPARE(shown(*shownGrid), grid);
  QCOMPARE(child<QLabel>(dialog, "Messaggio_LAB")->text(), message);
  QVERIFY(child<QPushButton>(dialog, "OK_BTN")->isEnabled());
  // After any change the choice names every part: the header line shown, a delimiter, and a
  // decoding other than Guess.
  if (!control.isEmpty()) {
    // Every choice named once the user has changed one.
    const table::ReadChoice& read = preview.choice().read;
    QCOMPARE(read.headerLine, child<QSpinBox>(dialog, "RigaIntestazione_TXT")->value());
    QVERIFY(read.delimiter.has_value());
    QCOMPARE(read.decoding == text::Decoding::Guess, false);
  }

  // The open gives the rows shown, the lines before the header left out.
  QStringList rows = grid.split(QLatin1Char('/'));
  // Rows shown in parentheses are lines before the header, which the opened table leaves out.
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const QString& row) { return row.startsWith('('); }),
             rows.end());
  table::OpenedTable opened = preview.open(nullptr);
  QCOMPARE(shown(opened.table), rows.join(QLatin1Char('/')));
  QCOMPARE(opened.preambleLines, preview.skippedLines());
}

void TestImportazione::aChoiceThatCannotBeReadDisablesOK() {
  std::string latin = kTitled;
  // Replacing the two UTF-8 bytes of the à with the single byte E0 makes the file not UTF-8, so
  // the guess is Windows-1252.
  latin.replace(latin.find("\xC3\xA0"), 2, "\xE0");
  import::ImportPreview preview(file("latino.txt", latin));
  preview.show({});
  TImportazione dialog(preview);
  auto* encoding = child<QComboBox>(dialog, "Codifica_LST");
  auto* ok = child<QPushButton>(dialog, "OK_BTN");
  auto* message = child<QLabel>(dialog, "Messaggio_LAB");
  QCOMPARE(encoding->currentText(), QStringLiteral("Windows-1252"));
  QCOMPARE(shown(*child<QTableWidget>(dialog, "Anteprima_TXT")),
           QStringLiteral("Nome|Quota|Lat,Lon/(Rilievo del 2024)/Città|12,5|45,9/Rocca|13|46,1"));

  encoding->setCurrentIndex(0);  // UTF-8, which these bytes are not
  QCOMPARE(message->text(),
           QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page."));
  QVERIFY(!ok->isEnabled());
  // A choice that cannot be read also empties the grid.
  QCOMPARE(child<QTableWidget>(dialog, "Anteprima_TXT")->rowCount(), 0);
  // Calls the slot directly, past the disabled button; the dialog still does not accept.
  dialog.OK_BTNClick();
  QCOMPARE(dialog.result(), int(QDialog::Rejected));

  encoding->setCurrentIndex(1);
  QVERIFY(ok->isEnabled());
  child<QSpinBox>(dialog, "RigaIntestazione_TXT")->setValue(40);
  QCOMPARE(message->text(), QStringLiteral("List index out of bounds (0)"));
  QVERIFY(!ok->isEnabled());
  // The controls keep what the user chose, to mend it from there.
  QCOMPARE(child<QSpinBox>(dialog, "RigaIntestazione_TXT")->value(), 40);
  child<QSpinBox>(dialog, "RigaIntestazione_TXT")->setValue(2);
  QVERIFY(ok->isEnabled());
}

void TestImportazione::captionsFollowTheWindowsLanguage() {
  import::ImportPreview preview(file("rilievo.txt", kTitled));
  preview.show({});
  for (text::Language language : {text::Language::Italian, text::Language::English}) {
    // kLingue holds Italian at 0 and English at 1. The dialog is built after the language is
    // installed.
    installaLingua(kLingue[language == text::Language::English ? 1 : 0]);
    TImportazione dialog(preview);
    QStringList texts;
    // Foglio_LAB is read too, although it is hidden for a text file.
    for (const char* label : {"Separatore_LAB", "RigaIntestazione_LAB", "Codifica_LAB", "Foglio_LAB", "Messaggio_LAB"}) {
      texts << child<QLabel>(dialog, label)->text();
    }
    texts << child<QPushButton>(dialog, "OK_BTN")->text() << child<QPushButton>(dialog, "AnnullaImportazione_BTN")->text();
    auto* delimiters = child<QComboBox>(dialog, "Separatore_LST");
    for (int i = 0; i < delimiters->count(); ++i) texts << delimiters->itemText(i);
    texts << dialog.windowTitle();
    QStringList expected =
        language == text::Language::English ? QStringList{"Delimiter", "Header line", "Encoding", "Sheet", "1 line before the header skipped",
                              "OK", "Cancel", "Tab", "Semicolon", "Comma", "Blanks", "Import - rilievo.txt"}
                : QStringList{"Separatore", "Riga d'intestazione", "Codifica", "Foglio",
                              "Saltata 1 riga prima dell'intestazione", "OK", "Annulla", "Tabulatura",
                              "Punto e virgola", "Virgola", "Spazi", "Importazione - rilievo.txt"};
    QCOMPARE(texts, expected);
  }
  // Puts Italian back, because later slots expect Italian messages.
  installaLingua(kLingue[0]);
}

// The real dialog runs modally over the window: OK keeps the changes made
// in it, Annulla and Escape give up.
void TestImportazione::theRealDialogAnswersOKAndAnnulla() {
  // The real prompts open the dialog modally over the window.
  QtPrompts prompts(*window_);
  import::ImportPreview preview(file("rilievo.txt", kTitled));
  preview.show({});
  struct Case {
    const char* name;
    std::function<void(QDialog&)> answer;
    bool accepted;
  };
  const Case cases[] = {
      {"OK",
       [](QDialog& dialog) {
         ::child<QComboBox>(dialog, "Separatore_LST")->setCurrentIndex(2);
         QTest::mouseClick(::child<QPushButton>(dialog, "OK_BTN"), Qt::LeftButton);
       },
       true},
      {"Annulla",
       [](QDialog& dialog) {
         QTest::mouseClick(::child<QPushButton>(dialog, "AnnullaImportazione_BTN"), Qt::LeftButton);
       },
       false},
      {"Escape", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, false},
  };
  for (const Case& c : cases) {
    bool seen = false;
    // importPreview blocks until the dialog closes, so the answer is queued to run once the
    // dialog's event loop is going, where it is found as the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      seen = dialog != nullptr && dialog->objectName() == QStringLiteral("Importazione");
      if (dialog != nullptr) c.answer(*dialog);
    });
    QCOMPARE(prompts.importPreview(preview, text::Language::Italian), c.accepted);
    QVERIFY2(seen, c.name);
  }
  // Only the OK case changed the delimiter, to the comma; the cancelled runs after it left that
  // choice in place.
  QCOMPARE(preview.choice().read.delimiter, std::optional<table::Delimiter>(table::Delimiter::Comma));
}

#ifdef PINTARA_WITH_GDAL
using import_test::OdsBook;
using import_test::XlsxBook;
using X = XlsxBook;

namespace {

// Notes on the first sheet, the survey on the second.
void writeBook(const std::string& path) {
  // The notes sheet comes first, so the default sheet is not the survey. The date cell holding
  // 45418 must read as 2024-05-06.
  XlsxBook book;
  book.addSheet("Appunti", X::row(1, {book.text("Nota")}) + X::row(2, {book.text("da rifare")}));
  book.addSheet("Rilievo", X::row(1, {book.text("Nome"), book.text("Lat"), book.text("Lon"), book.text("Data")}) +
                               X::row(2, {book.text("P1"), X::number("45.1"), X::number("9.1"), X::date("45418")}) +
                               X::row(3, {book.text("P2"), X::number("45.25"), X::number("9.2"), X::empty()}));
  book.write(path);
}

}  // namespace

void TestImportazione::aBookOfSeveralSheetsAsksWhichOne() {
  const std::string path = file("libro.xlsx");
  writeBook(path);
  std::vector<std::string> sheets;
  QString firstSheet;
  // Stands in for the user in the dialog. It records the sheet names and the first sheet's
  // headers, switches to the second sheet, and accepts only when the preview is a book without an
  // error.
  prompts_->previewAnswers.push_back([&](import::ImportPreview& preview) {
    sheets = preview.sheets();
    QStringList headers;
    for (const std::string& header : preview.headers()) headers << QString::fromStdString(header);
    firstSheet = headers.join(QLatin1Char('|'));
    import::ImportChoice second;
    second.sheet = 1;
    preview.show(second);
    return preview.isBook() && preview.error().empty();
  });
  open(path);
  QCOMPARE(prompts_->errors, std::vector<std::string>{});
  QCOMPARE(sheets, (std::vector<std::string>{"Appunti", "Rilievo"}));
  QCOMPARE(firstSheet, QStringLiteral("Nota"));
  // P2's empty date leaves a final empty cell after the last '|'.
  QCOMPARE(shown(window_->tabella()), QStringLiteral("Nome|Lat|Lon|Data/P1|45.1|9.1|2024-05-06/P2|45.25|9.2|"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - libro"));
  QVERIFY(child<QRadioButton>(*window_, "NumeroConPunto_CHK")->isChecked());
  // The status label stays hidden when no cell was mended.
  QVERIFY(child<QLabel>(*window_, "Stato_LAB")->isHidden());
  QCOMPARE(child<QComboBox>(*window_, "Longitudine_LST")->currentText(), QStringLiteral("Lon"));

  // A book of one sheet opens at once.
  const std::string single = file("foglio.ods");
  OdsBook book;
  // The number cell's value is 45.5 and its shown text 45,5; the table takes the value.
  book.addSheet("Rilievo", OdsBook::row({OdsBook::text("Lat"), OdsBook::text("Lon")}) +
                               OdsBook::row({OdsBook::number("45.5", "45,5"), OdsBook::number("9", "9")}));
  book.write(single);
  // Forgets the prompts recorded so far, so the next check sees only the second open.
  prompts_->clear();
  open(single);
  QVERIFY(prompts_->previewed.empty());
  QCOMPARE(shown(window_->tabella()), QStringLiteral("Lat|Lon/45.5|9"));
}

void TestImportazione::theSheetListShowsEachSheet() {
  const std::string path = file("libro.xlsx");
  writeBook(path);
  import::ImportPreview preview(path, {"Appunti", "Rilievo"}, nullptr);
  preview.show({});
  TImportazione dialog(preview);
  auto* sheets = child<QComboBox>(dialog, "Foglio_LST");
  QVERIFY(sheets->isVisibleTo(&dialog));
  for (const char* control : {"Separatore_LST", "RigaIntestazione_TXT", "Codifica_LST"}) {
    QVERIFY(!child<QWidget>(dialog, control)->isVisibleTo(&dialog));
  }
  QCOMPARE(sheets->count(), 2);
  QCOMPARE(sheets->currentText(), QStringLiteral("Appunti"));
  // Every sheet with its first headers, whichever is shown.
  auto* list = child<QLabel>(dialog, "Fogli_LAB");
  QVERIFY(list->isVisibleTo(&dialog));
  // The label lists every sheet with its headers, whichever sheet the grid shows.
  QCOMPARE(list->text(), QStringLiteral("Appunti: Nota\nRilievo: Nome, Lat, Lon, Data"));
  auto* grid = child<QTableWidget>(dialog, "Anteprima_TXT");
  QCOMPARE(shown(*grid), QStringLiteral("Nota/da rifare"));
  sheets->setCurrentIndex(1);
  QCOMPARE(shown(*grid), QStringLiteral("Nome|Lat|Lon|Data/P1|45.1|9.1|2024-05-06/P2|45.25|9.2|"));
  QCOMPARE(lineNumbers(*grid), (QStringList{"1", "2"}));
  QCOMPARE(child<QLabel>(dialog, "Messaggio_LAB")->text(), QString());
  QCOMPARE(preview.choice().sheet, 1);
  QCOMPARE(shown(preview.open(nullptr).table), shown(*grid));
}

// "Salva dati" writes a TAB text file, which reads back as the sheet's table.
void TestImportazione::aSheetSavedAsTextReopensAsTheSameTable() {
  const std::string path = file("misure.xlsx");
  XlsxBook book;
  // Rows 1, 2, 3 and 5 are filled, so row 4 reads as a row of empty cells. The text cells hold a
  // semicolon, a comma and quotes, which the TAB file must carry unchanged.
  book.addSheet("Misure",
                X::row(1, {book.text("Punto"), book.text("Lat"), book.text("Lon"), book.text("Quota"), book.text("Data"),
                           book.text("Ora"), book.text("Nota")}) +
                    X::row(2, {X::number("1"), X::number("45.4654219"), X::number("9.1859243"), X::number("0.1"),
                               X::date("45418"), X::dateTime("45418.4375"), book.text("Città; via Roma, 3")}) +
                    X::row(3, {X::number("2"), X::number("-45.000001"), X::number("1E+20"), X::empty(), X::empty(),
                               X::dateTime("45419.5"), book.text("detto \"il Colle\"")}) +
                    X::row(5, {X::number("4"), X::number("45"), X::number("-9.5"), X::number("123456789012")}));
  book.write(path);
  open(path);
  QCOMPARE(prompts_->errors, std::vector<std::string>{});
  const QString sheet = shown(window_->tabella());
  QCOMPARE(sheet, QStringLiteral("Punto|Lat|Lon|Quota|Data|Ora|Nota"
                                 "/1|45.4654219|9.1859243|0.1|2024-05-06|2024-05-06T10:30:00|Città; via Roma, 3"
                                 "/2|-45.000001|100000000000000000000|||2024-05-07T12:00:00|detto \"il Colle\""
                                 "/||||||"
                                 "/4|45|-9.5|123456789012|||"));
  const std::string saved = file("misure.txt");
  prompts_->saveTableAnswers.push_back(saved);
  clickImage(*window_, "Salva_Dati_IMG");
  // rfind from 0 tests that the saved bytes start with the TAB header and CR LF.
  QVERIFY(fileBytes(saved).rfind("Punto\tLat\tLon\tQuota\tData\tOra\tNota\r\n", 0) == 0);
  open(saved);
  QCOMPARE(prompts_->errors, std::vector<std::string>{});
  // A TAB file with its header on the first line opens without the preview.
  QVERIFY(prompts_->previewed.empty());
  QCOMPARE(shown(window_->tabella()), sheet);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - misure"));
}

void TestImportazione::gpsFilesOpenAtOnceWithTheirPoints() {
  const std::string path = file("giro.gpx",
                                "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"prova\" "
                                "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                "<wpt lat=\"45.1\" lon=\"9.1\"><ele>120.5</ele><name>Base</name></wpt>\n"
                                "<trk><name>Mattina</name><trkseg><trkpt lat=\"45.0\" lon=\"9.0\"><ele>100</ele></trkpt>"
                                "<trkpt lat=\"45.001\" lon=\"9.001\"><ele>101.5</ele></trkpt></trkseg></trk>\n"
                                "<trk><name>Sera</name><trkseg><trkpt lat=\"46\" lon=\"10\"/></trkseg></trk>\n"
                                "</gpx>\n");
  // Dropped on the window, as from a file manager.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // The drag must be accepted on entering before the drop is sent, as it would be in a real drag.
  QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  QCOMPARE(prompts_->errors, std::vector<std::string>{});
  QVERIFY(prompts_->previewed.empty());
  const table::Table& t = window_->tabella();
  // One waypoint and three track points give four rows.
  QCOMPARE(t.rowCount(), 4);
  QCOMPARE(t.header(0), std::string("Punto"));
  QCOMPARE(t.header(1), std::string("Tracciato"));
  QCOMPARE(t.cell(2, 1), std::string_view("45"));
  QCOMPARE(t.cell(4, 2), std::string_view("101.5"));
  QCOMPARE(child<QComboBox>(*window_, "Latitudine_LST")->currentText(), QStringLiteral("Lat"));
  QCOMPARE(child<QComboBox>(*window_, "Quota_LST")->currentText(), QStringLiteral("Quota"));
  QVERIFY(child<QRadioButton>(*window_, "NumeroConPunto_CHK")->isChecked());
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - giro"));
  // The first recent entry is the file's absolute path.
  QCOMPARE(window_->fileRecenti().value(0), QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

// Each ends in the error box naming the file and what is wrong, the table,
// the counters, the lists, the caption and the number format as they were.
// As the command line says it beside its output.
void TestImportazione::theStatusSaysHowManyCellsWereMended() {
  const std::string path = file("boschi.shp");
  // The attribute cells are raw bytes: two hold Windows-1252 letters and "Bosco" is ASCII.
  import_test::writeRawTextShapefile(path, {"Nome"}, {{"Citt\xE0"}, {"Bosco"}, {"Perch\xE9"}});
  open(path);
  QCOMPARE(prompts_->errors, std::vector<std::string>{});
  QCOMPARE(window_->tabella().cell(4, 0), std::string_view("Citt\xC3\xA0"));
  auto* status = child<QLabel>(*window_, "Stato_LAB");
  QVERIFY(status->isVisible());
  // Two cells were mended, the two holding non-ASCII bytes.
  QCOMPARE(status->text(), QStringLiteral("2 celle non erano in UTF-8 e sono state lette come Windows-1252"));
  // Each click switches the language, so the second click brings back Italian.
  clickImage(*window_, "Lingua_IMG");
  QCOMPARE(status->text(), QStringLiteral("2 cells were not UTF-8 and were read as Windows-1252"));
  clickImage(*window_, "Lingua_IMG");
  // A file without such cells says nothing.
  open(file("piano.txt", "Punto\tLat\tLon\r\n1\t45,1\t9,1\r\n"));
  QVERIFY(status->isHidden());
}

void TestImportazione::filesThatCannotBeReadShowWhyAndKeepTheTable() {
  const std::string truncated = file("troncato.xlsx");
  writeBook(truncated);
  const std::string whole = fileBytes(truncated);
  // Cutting the book in half leaves it unreadable.
  putBytes(truncated, whole.substr(0, whole.size() / 2));
  const std::string wide = file("largo.xlsx");
  {
    XlsxBook book;
    std::vector<std::string> headers;
    // 20,000 columns is more than the 16,384 a table holds.
    for (int c = 0; c < 20000; ++c) headers.push_back(X::inlineText("C" + std::to_string(c + 1)));
    book.addSheet("Rilievo", X::row(1, headers));
    book.write(wide);
  }
  const std::string tall = file("lungo.ods");
  {
    OdsBook book;
    std::string rows = OdsBook::row({OdsBook::text("Quota")});
    // 1,001 rows each repeated 10,000 times, plus the header, give the 10,010,001 rows that the
    // message names, above 1,048,576.
    for (int k = 0; k < 1001; ++k) rows += OdsBook::row({OdsBook::number("1.5", "1,5")}, 10000);
    book.addSheet("Rilievo", rows);
    book.write(tall);
  }
  const std::string shapefile = file("punti.shp");
  import_test::writeShapefile(shapefile, 4326, {{9, 45}});
  // The shapefile is left without its attribute table.
  std::filesystem::remove(file("punti.dbf"));
  struct Case {
    std::string path;
    std::string message;  // how the error box begins, in the window's Italian
  };
  auto cannotRead = [](const std::string& path, const std::string& reason) {
    return "Impossibile leggere il file \"" + path + "\". " + reason;
  };
  const Case cases[] = {
      {file("testo.xlsx", "Punto\tLat\n1\t45\n"), cannotRead(file("testo.xlsx"), "Non è un foglio di calcolo .xlsx, o è danneggiato")},
      {truncated, cannotRead(truncated, "Non è un foglio di calcolo .xlsx, o è danneggiato")},
      {file("protetto.xlsx", import_test::compoundFile({"EncryptionInfo", "EncryptedPackage"})),
       cannotRead(file("protetto.xlsx"),
                  "È protetto da una password: salvalo senza nel programma del foglio di calcolo, poi aprilo.")},
      {wide, "Impossibile leggere il foglio \"Rilievo\" del file \"" + wide +
                 "\". Troppe colonne (20000): una tabella ne contiene al massimo 16384."},
      {tall, "Impossibile leggere il foglio \"Rilievo\" del file \"" + tall +
                 "\". Troppe righe (10010001): un foglio ne contiene al massimo 1048576."},
      {file("vuoto.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" "
                         "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg/></trk></gpx>\n"),
       cannotRead(file("vuoto.gpx"), "Non contiene punti.")},
      {shapefile, cannotRead(shapefile, "La sua tabella degli attributi \"punti.dbf\" manca")},
  };
  // prima.csv has a title line, so its open goes through the preview, which is accepted as it is.
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  open(file("prima.csv", "Rilievo\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n"));
  QCOMPARE(prompts_->errors, std::vector<std::string>{});
  // Switching to decimal commas lets each failed open show that the number format is kept.
  child<QRadioButton>(*window_, "NumeroConVirgola_CHK")->setChecked(true);
  // A snapshot of the window, to be compared after every refused file.
  const QString table = shown(window_->tabella());
  const QString caption = window_->windowTitle();
  const QString status = child<QLabel>(*window_, "Stato_LAB")->text();
  const QStringList recent = window_->fileRecenti();
  for (const Case& c : cases) {
    prompts_->clear();
    open(c.path);
    QCOMPARE(prompts_->errors.size(), std::size_t{1});
    // Only the message's start is fixed; rfind from 0 checks it as a prefix.
    QVERIFY2(prompts_->errors[0].rfind(c.message, 0) == 0, prompts_->errors[0].c_str());
    QCOMPARE(shown(window_->tabella()), table);
    QCOMPARE(child<QLineEdit>(*window_, "Numero_righe_TXT")->text(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(*window_, "Latitudine_LST")->currentText(), QStringLiteral("Lat"));
    QCOMPARE(window_->windowTitle(), caption);
    QCOMPARE(child<QLabel>(*window_, "Stato_LAB")->text(), status);
    QVERIFY(child<QRadioButton>(*window_, "NumeroConVirgola_CHK")->isChecked());
    QCOMPARE(window_->fileRecenti(), recent);
  }
}
#else
void TestImportazione::withoutGdalSpreadsheetsAndGpsFilesAreRefused() {
  open(file("prima.txt", "Nome\tLat\tLon\r\nP1\t45,1\t9,2\r\n"));
  for (const char* name : {"libro.xlsx", "giro.gpx"}) {
    prompts_->clear();
    // The two bytes are never read: these files are refused whatever they hold.
    const std::string path = file(name, "PK");
    open(path);
    QCOMPARE(prompts_->errors,
             std::vector<std::string>{"Impossibile leggere il file \"" + path +
                                      "\". Questa versione di Pintara non legge fogli di calcolo né file GPS: è stata "
                                      "costruita senza GDAL."});
    // The table opened first stays in place after each refusal.
    QCOMPARE(shown(window_->tabella()), QStringLiteral("Nome|Lat|Lon/P1|45,1|9,2"));
  }
}
#endif

// Creates the application and runs every slot in order, with init and cleanup around each one.
QTEST_MAIN(TestImportazione)
#include "importazione_test.moc"
