/*
 * Drives the coordinates section of the main window through its controls and checks what an
 * "Elabora Dati" run then writes and reports. Each test gets a fresh window from init and loses it
 * in cleanup. Files are written into dir_, and every file or text dialog is answered ahead of time
 * by queuing answers on prompts_. prompts_ also records the errors, infos, questions and report
 * dialogs the window raises. The helpers chain together: open writes and opens a table, openSurvey
 * then picks the Lat and Lon roles, process answers the write question and the save dialog and
 * returns the KML bytes, and report fetches the last report dialog recorded.
 */
#include "ui/window/sezione_coordinate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "geo/catalogue.h"
#include "kml/run.h"
#include "table/table_file.h"
#include "ui/window/MenuGE.h"
#include "ui/controls.h"
#include "ui/qt_file_bytes.h"
#include "ui/dialogs/rapporto_coordinate.h"
#include "ui/recording_prompts.h"
#include "ui/window_under_test.h"

namespace {

// Row 4 of the grid is the file's blank line 5, a row of empty cells.
const char* kBadSurvey =
    "Punto\tLat\tLon\r\n"
    "1\t45,1\t9,1\r\n"
    "2\t45,2x\t9,2\r\n"
    "3\t95\t9,3\r\n"
    "\r\n"
    "5\t45°30'N\t9°11'E\r\n"
    "6\t45,6\t9 N\r\n";

// Two rows whose coordinates all parse and lie in range, so a run on it raises no write question
// and leaves no report.
const char* kGoodSurvey =
    "Punto\tLat\tLon\r\n"
    "1\t45,1\t9,1\r\n"
    "2\t45,2\t9,2\r\n";

// Collects the item texts in index order, so a whole list can be compared with one QCOMPARE.
QStringList itemTexts(const QComboBox& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts.append(list.itemText(i));
  return texts;
}

// One text per column of a tree row; used both for the report's header item and for each problem
// row.
QStringList rowTexts(const QTreeWidgetItem& item) {
  QStringList texts;
  for (int c = 0; c < item.columnCount(); ++c) texts.append(item.text(c));
  return texts;
}

}  // namespace

// Takes window_, prompts_, dir_, startWindow and stopWindow from WindowUnderTest; QtTest runs each
// private slot as a test, with init before it and cleanup after it.
class TestSezioneCoordinate : public QObject, private WindowUnderTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void standsInTheRightColumnWithTheDefaults();
  void projectedSystemsRenameTheRoleHeadings();
  void otherCodesAreAskedForAndRefusedCodesNamed();
  void aRunWithoutProblemsShowsNothingMore();
  void theReportFollowsDatiElaborati();
  void choosingAProblemSelectsItsCell();
  void theListIsSavedAsText();
  void theOptionsReachTheRun();
  void theReportFollowsTheLanguage();
  void aReportGoesWhenTheNextRunHasNothingToSay();

 private:
  // Finds a named descendant of the window; the :: qualifier is needed because this member of the
  // same name would otherwise hide the free function.
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  QString tempFile(const char* name) { return dir_->filePath(QLatin1String(name)); }
  // Clearing prompts_ after the click means later checks see only what happens after the file is
  // opened, and any unused queued answers are dropped too.
  void open(const char* name, const std::string& bytes) {
    const QString path = tempFile(name);
    putBytes(path, bytes);
    prompts_->openAnswers.push_back(path.toStdString());
    clickImage(*window_, "Apri_Dati_IMG");
    prompts_->clear();
  }
  // A table with its Lat and Lon columns chosen as the roles.
  void openSurvey(const char* name, const std::string& bytes) {
    open(name, bytes);
    // The role lists are set by text, so the survey headers must read exactly Lat and Lon.
    child<QComboBox>("Latitudine_LST")->setCurrentText(QStringLiteral("Lat"));
    child<QComboBox>("Longitudine_LST")->setCurrentText(QStringLiteral("Lon"));
  }
  // "Elabora Dati" saving to out.kml; returns the document written.
  // Asked before writing, the answer writes as the options stand.
  std::string process() {
    // WriteAnyway answers the question asked when some rows cannot be placed; a run on a clean
    // table asks nothing, and this choice goes unused.
    prompts_->writeChoices = {WriteChoice::WriteAnyway};
    // Queued so the save dialog is answered with out.kml in dir_, which every run of the same test
    // overwrites.
    prompts_->saveKmlAnswers.push_back(tempFile("out.kml").toStdString());
    clickImage(*window_, "ElaboraDati_IMG");
    return fileBytes(tempFile("out.kml"));
  }
  // Selects by exact item text; a failing QVERIFY2 returns only from this helper, so the calling
  // test still runs on after the failure is recorded.
  void choose(const QString& system) {
    auto* list = child<QComboBox>("SistemaRiferimento_LST");
    const int index = list->findText(system);
    QVERIFY2(index >= 0, qPrintable(system));
    list->setCurrentIndex(index);
  }
  // Null when no report was recorded, and also when the last recorded object is not a
  // RapportoCoordinate.
  RapportoCoordinate* report() {
    if (prompts_->reports.empty()) return nullptr;
    return qobject_cast<RapportoCoordinate*>(prompts_->reports.back());
  }
  QString heading(const char* name) { return child<QLabel>(name)->text(); }

};

void TestSezioneCoordinate::init() {
  QVERIFY(startWindow());
}

void TestSezioneCoordinate::cleanup() { stopWindow(); }

// The list holds every offered system by its Italian name and then the entry for other EPSG codes.
// WGS84 in decimal degrees is the default choice, with an empty definition and invalid rows
// written as they stand.
void TestSezioneCoordinate::standsInTheRightColumnWithTheDefaults() {
  auto* section = child<SezioneCoordinate>("Coordinate_SEZ");
  auto* column = child<QScrollArea>("Opzioni_LAY");
  QVERIFY(column->isVisible());
  QVERIFY(column->widget()->isAncestorOf(section));
  QVERIFY(section->isVisible());

  QStringList expected;
  // The expected list is built from geo::offeredSystems, so the test follows the catalogue instead
  // of keeping its own copy of the names.
  for (const geo::OfferedSystem& system : geo::offeredSystems()) expected.append(QString::fromUtf8(system.italian.data()));
  expected.append(QStringLiteral("Altro (codice EPSG)..."));
  auto* list = child<QComboBox>("SistemaRiferimento_LST");
  QCOMPARE(itemTexts(*list), expected);
  QCOMPARE(list->currentText(), QStringLiteral("WGS84, gradi decimali"));
  QCOMPARE(heading("SistemaRiferimento_LAB"), QStringLiteral("Sistema di riferimento"));
  auto* skip = child<QCheckBox>("SaltaRigheNonValide_CHK");
  QCOMPARE(skip->text(), QStringLiteral("salta le righe non valide"));
  QVERIFY(!skip->isChecked());
  QCOMPARE(section->definizione(), std::string());
  QCOMPARE(section->righeNonValide(), kml::InvalidRows::Write);
  QCOMPARE(heading("Latitudine_LAB"), QStringLiteral("Latitudine"));
  QCOMPARE(heading("Longitudine_LAB"), QStringLiteral("Longitudine"));
}

void TestSezioneCoordinate::projectedSystemsRenameTheRoleHeadings() {
  for (const geo::OfferedSystem& system : geo::offeredSystems()) {
    // The length is passed explicitly because the data of a string_view need not end in a zero.
    const QString name = QString::fromUtf8(system.italian.data(), static_cast<qsizetype>(system.italian.size()));
    choose(name);
    const bool projected = system.kind == geo::SystemKind::Projected;
    // Projected kinds rename the two role headings to northing and easting; every other kind keeps
    // Latitudine and Longitudine.
    QCOMPARE(heading("Latitudine_LAB"), projected ? QStringLiteral("Nord (Y)") : QStringLiteral("Latitudine"));
    QCOMPARE(heading("Longitudine_LAB"), projected ? QStringLiteral("Est (X)") : QStringLiteral("Longitudine"));
    QCOMPARE(QString::fromStdString(child<SezioneCoordinate>("Coordinate_SEZ")->definizione()),
             QString::fromUtf8(system.definition.data(), static_cast<qsizetype>(system.definition.size())));
  }

  // The language switch keeps the headings of the system chosen, in English.
  choose(QStringLiteral("Monte Mario / Gauss-Boaga fuso Est"));
  // After the language switch, the chosen projected system stays selected under its English name,
  // and the headings become Northing and Easting.
  clickImage(*window_, "Lingua_IMG");
  QCOMPARE(heading("Latitudine_LAB"), QStringLiteral("Northing (Y)"));
  QCOMPARE(heading("Longitudine_LAB"), QStringLiteral("Easting (X)"));
  auto* list = child<QComboBox>("SistemaRiferimento_LST");
  QCOMPARE(list->currentText(), QStringLiteral("Monte Mario / Gauss-Boaga East zone"));
  QCOMPARE(list->itemText(0), QStringLiteral("WGS84, decimal degrees"));
  QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("Other (EPSG code)..."));
  QCOMPARE(heading("SistemaRiferimento_LAB"), QStringLiteral("Reference system"));
  QCOMPARE(child<QCheckBox>("SaltaRigheNonValide_CHK")->text(), QStringLiteral("skip invalid rows"));
  // Choosing by the English name works once the list is translated, and a geographic system brings
  // back Latitude and Longitude.
  choose(QStringLiteral("WGS84, decimal degrees"));
  QCOMPARE(heading("Latitudine_LAB"), QStringLiteral("Latitude"));
  QCOMPARE(heading("Longitudine_LAB"), QStringLiteral("Longitude"));
}

void TestSezioneCoordinate::otherCodesAreAskedForAndRefusedCodesNamed() {
  auto* list = child<QComboBox>("SistemaRiferimento_LST");
  auto* section = child<SezioneCoordinate>("Coordinate_SEZ");
  // The item count before any code is entered, used later to count how many entries were added.
  const int offered = list->count();
  choose(QStringLiteral("ED50 / UTM 33N"));
  const QString other = QStringLiteral("Altro (codice EPSG)...");

  // Cancelled: the system chosen before stays.
  choose(other);
  // No text answer is queued, so the question is cancelled: one question was asked, and the
  // selection falls back to ED50 / UTM 33N.
  QCOMPARE(prompts_->textQuestions.size(), std::size_t{1});
  QCOMPARE(list->currentText(), QStringLiteral("ED50 / UTM 33N"));

#if PINTARA_HAS_PROJ
  // Refused: the error box names it, before anything is written.
  prompts_->textAnswers.push_back("99999");
  // 99999 is rejected as unknown; the error names it in the EPSG:99999 form, and neither the
  // selection nor the item count changes.
  choose(other);
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  // The full-stop rule adds none after a quote.
  QCOMPARE(QString::fromStdString(prompts_->errors[0]), QStringLiteral("Sistema di riferimento sconosciuto \"EPSG:99999\""));
  QCOMPARE(list->currentText(), QStringLiteral("ED50 / UTM 33N"));
  QCOMPARE(list->count(), offered);

  // Taken: a code the list does not offer is added and chosen; one it
  // offers is chosen where it stands.
  prompts_->textAnswers.push_back(" epsg:2100 ");
  // Surrounding spaces and lower case are accepted: the definition is stored as EPSG:2100, a new
  // entry is added with the system's name, and because the system is projected the headings become
  // Nord and Est.
  choose(other);
  QCOMPARE(list->currentText(), QStringLiteral("EPSG:2100 – GGRS87 / Greek Grid"));
  QCOMPARE(list->count(), offered + 1);
  QCOMPARE(section->definizione(), std::string("EPSG:2100"));
  QCOMPARE(section->tipo(), geo::SystemKind::Projected);
  QCOMPARE(heading("Latitudine_LAB"), QStringLiteral("Nord (Y)"));
  // A bare number works too; 4258 is geographic, so the headings go back to Latitudine.
  prompts_->textAnswers.push_back("4258");
  choose(other);
  QCOMPARE(list->currentText(), QStringLiteral("EPSG:4258 – ETRS89"));
  QCOMPARE(section->tipo(), geo::SystemKind::Geographic);
  QCOMPARE(heading("Latitudine_LAB"), QStringLiteral("Latitudine"));
  // 6707 matches the offered entry RDN2008 / UTM 32N, so that entry is selected; the count stays
  // at offered + 2, one more for 4258 than before.
  prompts_->textAnswers.push_back("6707");
  choose(other);
  QCOMPARE(list->currentText(), QStringLiteral("RDN2008 / UTM 32N"));
  QCOMPARE(list->count(), offered + 2);
  // The only error is still the one from 99999; neither accepted code raised one.
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
#else
  // In a build without PROJ, any other code is refused with an error that mentions PROJ, and the
  // earlier system stays selected.
  prompts_->textAnswers.push_back("6707");
  choose(other);
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  QVERIFY(prompts_->errors[0].find("richiedono PROJ") != std::string::npos);
  QCOMPARE(list->currentText(), QStringLiteral("ED50 / UTM 33N"));
#endif
}

// A clean run gives exactly one info, with the point count and the file name, and no write
// question or report dialog.
void TestSezioneCoordinate::aRunWithoutProblemsShowsNothingMore() {
  openSurvey("buono.txt", kGoodSurvey);
  const std::string document = process();
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati: 2 punti in out.kml"}));
  QVERIFY(prompts_->writeQuestions.empty());
  QVERIFY(prompts_->reports.empty());
  QVERIFY(window_->findChild<RapportoCoordinate*>() == nullptr);
  // The expected document comes straight from kml::buildDocument with the options the section
  // should pass, so byte equality shows the run used exactly these options and roles.
  kml::Options options;
  // The layer takes the file name without its extension: buono.txt gives buono.
  options.layerName = "buono";
  options.descriptionSource = kml::DescriptionSource::Column;  // "Punto" found
  QVERIFY(document == kml::buildDocument(window_->tabella(), options, {"Lat", "Lon", "Punto", "Punto", "Punto"}));
}

void TestSezioneCoordinate::theReportFollowsDatiElaborati() {
  openSurvey("rilievo.txt", kBadSurvey);

  // Cancelled: nothing written, nothing to report.
  clickImage(*window_, "ElaboraDati_IMG");
  QVERIFY(prompts_->reports.empty());
  QVERIFY(prompts_->infos.empty());

  process();
  // Two questions are counted because prompts_ was not cleared in between: the cancelled click
  // asked one and process asked the second.
  QCOMPARE(prompts_->writeQuestions.size(), std::size_t{2});
  // Five points come from rows 1, 2, 3, 5 and 6. The blank line is not written, and the three bad
  // rows are written as they stand; the row in degrees, minutes and seconds is placed.
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati: 5 punti in out.kml"}));
  QCOMPARE(prompts_->infosBeforeReports, (std::vector<std::size_t>{1}));
  RapportoCoordinate* dialog = report();
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Rapporto delle coordinate"));
  QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Riepilogo_LAB"))->text(),
           QStringLiteral("5 righe scritte, di cui 3 con coordinate che non si possono collocare (scritte così come "
                          "sono)."));
  // The hints label stays hidden for this survey; it shows in theReportFollowsTheLanguage, where
  // the columns look swapped.
  QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("Suggerimenti_LAB"))->isHidden());
  auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Problemi_LST"));
  QCOMPARE(rowTexts(*list->headerItem()), (QStringList{"Riga", "Colonna", "Testo", "Problema"}));
  // Each row with its first-column text, the point number that matches it to the survey.
  const QList<QStringList> expected = {
      {"2 (2)", "Lat", "45,2x", "non è un numero"},
      {"3 (3)", "Lat", "95", "latitudine fuori da -90..90"},
      {"6 (6)", "Lon", "9 N", "lettera di latitudine (N, S) in una longitudine"},
  };
  // Exactly three problems are listed, in row order; the row in degrees, minutes and seconds and
  // the blank line are not among them.
  QCOMPARE(list->topLevelItemCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < list->topLevelItemCount(); ++i) QCOMPARE(rowTexts(*list->topLevelItem(i)), expected[i]);
  // The label for unlisted problems stays hidden, since three rows are far below the 1000 the list
  // shows at most.
  QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("AltriProblemi_LAB"))->isHidden());
}

// Clicking a problem in the report moves the grid's current cell to its row and column, selects
// that cell and sets the window's selected row.
void TestSezioneCoordinate::choosingAProblemSelectsItsCell() {
  openSurvey("rilievo.txt", kBadSurvey);
  process();
  RapportoCoordinate* dialog = report();
  QVERIFY(dialog != nullptr);
  dialog->show();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Problemi_LST"));
  auto* grid = child<QTableView>("Tabella_TXT");
  // Each entry gives the report item, then the grid row and column expected. The grid row is the
  // report row less one: item 1 ("3 (3)") gives row 2, and item 2 ("6 (6)", on Lon) gives row 5,
  // column 2. The order makes every click move the selection.
  const struct {
    int item;
    int row;
    int column;
  } choices[] = {{1, 2, 1}, {2, 5, 2}, {0, 1, 1}};
  for (const auto& choice : choices) {
    // Clicks the centre of the item on the viewport, as a user would, rather than setting the
    // current item in code.
    const QRect place = list->visualItemRect(list->topLevelItem(choice.item));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(grid->currentIndex().row(), choice.row);
    QCOMPARE(grid->currentIndex().column(), choice.column);
    QVERIFY(grid->selectionModel()->isSelected(grid->currentIndex()));
    QCOMPARE(window_->rigaSelezionata(), choice.row);
  }
}

// 1005 rows with x as latitude give 1005 problems: the list stops at 1000, and a label counts the
// other 5.
void TestSezioneCoordinate::theListIsSavedAsText() {
  std::string text = "Lat\tLon\r\n";
  for (int i = 0; i < 1005; ++i) text += "x\t9\r\n";
  open("molti.txt", text);
  // Only Lon is set; the problems still name Lat, so the default latitude choice already falls on
  // that column.
  child<QComboBox>("Longitudine_LST")->setCurrentText(QStringLiteral("Lon"));
  process();
  RapportoCoordinate* dialog = report();
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->findChild<QTreeWidget*>(QStringLiteral("Problemi_LST"))->topLevelItemCount(), 1000);
  auto* more = dialog->findChild<QLabel*>(QStringLiteral("AltriProblemi_LAB"));
  QVERIFY(!more->isHidden());
  QCOMPARE(more->text(), QStringLiteral("… e altri 5 problemi, non elencati."));

  const QString saved = tempFile("problemi.txt");
  prompts_->saveReportAnswers.push_back(saved.toStdString());
  // The save button writes the summary and the list as text to the queued path, with no error.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SalvaElenco_BTN")), Qt::LeftButton);
  QVERIFY(prompts_->errors.empty());
  // CRLF lines: the summary, a blank line, one line per listed problem, then the count of the
  // rest, so the saved file keeps the same 1000 limit.
  std::string expected =
      "1005 righe scritte, di cui 1005 con coordinate che non si possono collocare (scritte così come sono).\r\n"
      "\r\n";
  for (int i = 1; i <= 1000; ++i) expected += "Riga " + std::to_string(i) + ": Lat \"x\": non è un numero\r\n";
  expected += "... e altri 5 problemi\r\n";
  QVERIFY(fileBytes(saved) == expected);

  // A file that cannot be made: the error box, as for any file.
  prompts_->saveReportAnswers.push_back(tempFile("nessuna/cartella/problemi.txt").toStdString());
  // A path inside folders that do not exist cannot be created, so exactly one error is raised.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SalvaElenco_BTN")), Qt::LeftButton);
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  QVERIFY(prompts_->errors[0].starts_with("Cannot create file"));
}

// Ticking the skip box sends InvalidRows::Skip to the run. Of the five rows with points, the three
// bad ones are dropped, which leaves 2 written, and the summary counts both numbers.
void TestSezioneCoordinate::theOptionsReachTheRun() {
  openSurvey("rilievo.txt", kBadSurvey);
  child<QCheckBox>("SaltaRigheNonValide_CHK")->setChecked(true);
  const std::string skipped = process();
  kml::Options options;
  options.layerName = "rilievo";
  options.invalidRows = kml::InvalidRows::Skip;
  options.descriptionSource = kml::DescriptionSource::Column;
  const kml::RoleSelection roles{"Lat", "Lon", "Punto", "Punto", "Punto"};
  // The same roles as the plain run, but with Skip; byte equality proves the checkbox reached the
  // options.
  QVERIFY(skipped == kml::buildDocument(window_->tabella(), options, roles));
  QCOMPARE(report()->findChild<QLabel*>(QStringLiteral("Riepilogo_LAB"))->text(),
           QStringLiteral("2 righe scritte; 3 righe con coordinate che non si possono collocare saltate."));

#if PINTARA_HAS_PROJ
  // A projected table. Under WGS84 / UTM 32N, easting 500000 lies on the zone's central meridian
  // at 9°E and northing 0 lies on the equator, so the first point is written at 9, 0.
  open("utm.txt", "N\tNord\tEst\r\n1\t0\t500000\r\n2\t4800000\t500000\r\n");
  choose(QStringLiteral("WGS84 / UTM 32N"));
  child<QComboBox>("Latitudine_LST")->setCurrentText(QStringLiteral("Nord"));
  child<QComboBox>("Longitudine_LST")->setCurrentText(QStringLiteral("Est"));
  const std::string converted = process();
  options.layerName = "utm";
  // The referenceSystem expected is the definition of the chosen system, EPSG:32632.
  options.referenceSystem = "EPSG:32632";
  options.descriptionSource = kml::DescriptionSource::None;  // no header names one
  QVERIFY(converted == kml::buildDocument(window_->tabella(), options, {"Nord", "Est", "N", "N", "N"}));
  QVERIFY(converted.find("<coordinates>9.00000000,0.00000000,0</coordinates>") != std::string::npos);
#endif
}

void TestSezioneCoordinate::theReportFollowsTheLanguage() {
  std::string swapped = "Lat\tLon\r\n";
  // Six rows with Lat near 12 and Lon 45,3 can be placed but look swapped; a seventh row has an
  // empty Lat, the one problem listed.
  for (int i = 0; i < 6; ++i) swapped += "12," + std::to_string(i) + "\t45,3\r\n";
  swapped += "\t9\r\n";
  open("scambiate.txt", swapped);
  child<QComboBox>("Longitudine_LST")->setCurrentText(QStringLiteral("Lon"));
  // The language is switched before the run, so the report is built in English from the start.
  clickImage(*window_, "Lingua_IMG");
  process();
  RapportoCoordinate* dialog = report();
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Coordinates report"));
  QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Riepilogo_LAB"))->text(),
           QStringLiteral("7 rows written, 1 of them with coordinates that cannot be placed (written as it stands)."));
  auto* hints = dialog->findChild<QLabel*>(QStringLiteral("Suggerimenti_LAB"));
  QVERIFY(!hints->isHidden());
  QCOMPARE(hints->text(), QStringLiteral("The latitudes look like Italian longitudes and the longitudes like Italian "
                                         "latitudes: the latitude and longitude columns are probably swapped."));
  auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Problemi_LST"));
  QCOMPARE(rowTexts(*list->headerItem()), (QStringList{"Row", "Column", "Text", "Problem"}));
  // The empty cell is listed under row 7 with an empty text.
  QCOMPARE(rowTexts(*list->topLevelItem(0)), (QStringList{"7", "Lat", "", "empty"}));
  QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("SalvaElenco_BTN"))->text(), QStringLiteral("Save list..."));
}

// A report left open is hidden when a later run finds no problems, and no new report is recorded.
void TestSezioneCoordinate::aReportGoesWhenTheNextRunHasNothingToSay() {
  openSurvey("rilievo.txt", kBadSurvey);
  process();
  RapportoCoordinate* dialog = report();
  QVERIFY(dialog != nullptr);
  dialog->show();
  openSurvey("buono.txt", kGoodSurvey);
  process();
  // This check holds because the second openSurvey cleared prompts_, so only the clean run's
  // prompts remain.
  QVERIFY(prompts_->reports.empty());
  QVERIFY(dialog->isHidden());
}

QTEST_MAIN(TestSezioneCoordinate)
#include "sezione_coordinate_test.moc"
