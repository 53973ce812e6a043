// The map's tools in the real window, offscreen: the line under the cursor,
// "Vai alla riga...", the distance tool, labels and legend; and the map
// following every option, fitting a new table and letting go of it when
// closed.
#include "ui/map/strumenti_mappa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/map/divisore_mappa.h"
#include "ui/map/mappa.h"
#include "ui/recording_prompts.h"
#include "ui/window_under_test.h"

// Each test runs on a window that init starts and cleanup stops through WindowUnderTest, which
// also supplies window_, prompts_ and dir_. The helpers below find controls by object name and
// reach the map through the window's Mappa, so a test never works out screen positions itself: it
// asks the view where a row was drawn.
class TestStrumentiMappa : public QObject, private WindowUnderTest {
  Q_OBJECT

 private slots:
  // Test mode points QStandardPaths at locations kept apart from the user's own, so whatever the
  // window writes during the run stays out of real settings and data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init();
  void cleanup() { stopWindow(); }

  void theLineUnderTheMapSaysWhereTheCursorIs();
  void theCursorIsAlsoGivenInTheTablesSystem();
  void theDistanceToolMeasuresOnTheEllipsoid();
  void goToRowCentresTheMapAndSelectsTheRow();
  void labelsAreWrittenWhereTheyFit();
  void theLegendListsTheColoursInUse();
  void theSavedPictureCarriesTheLegendAsShown();
  void aNewCategoryColumnIsDrawnAtOnce();
  void aNewTableIsShownWholeEvenAfterTheMapWasClosed();
  void aClosedMapKeepsNothingOfTheTable();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  // Each helper looks its widget up again on every call, so it follows the window that init
  // started for the current test.
  Mappa* mappa() { return child<Mappa>("Mappa_LAY"); }
  MappaVista* vista() { return mappa()->vista(); }
  StrumentiMappa* strumenti() { return mappa()->strumenti(); }
  QString riga() { return child<QLabel>("Posizione_LAB")->text(); }
  // Each call writes a new numbered file, so an open never reads a file left by an earlier call.
  // The path is queued as the open dialog's answer. When the window holds unsaved edits, a
  // DontSave answer is queued too, because the open asks about them first. The table is drawn
  // before the helper returns.
  void openTable(const std::string& text) {
    const QString path = dir_->filePath(QStringLiteral("tabella%1.txt").arg(++files_));
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    prompts_->openAnswers.push_back(path.toStdString());
    if (window_->modificata()) prompts_->saveChoices.push_back(SaveChoice::DontSave);
    clickImage(*window_, "Apri_Dati_IMG");
    // The first recorded error, if there is one, becomes the failure message.
    QVERIFY2(prompts_->errors.empty(), prompts_->errors.empty() ? "" : prompts_->errors[0].c_str());
    settle();
  }
  // The first processEvents lets the open's queued work start drawing. The wait then lasts while
  // the map reports inCorso, for up to 20 seconds. The last round delivers whatever the finished
  // drawing posted to the view.
  void settle() {
    QCoreApplication::processEvents();
    QTRY_VERIFY_WITH_TIMEOUT(!mappa()->inCorso(), 20000);
    QCoreApplication::processEvents();
  }
  // A row whose coordinates cannot be placed has no position. qFatal stops the whole run there,
  // since every caller goes on to use the point.
  QPointF at(int row) {
    std::optional<QPointF> point = vista()->posizione(row);
    if (!point) qFatal("row %d is not on the map", row);
    return *point;
  }
  // The move carries no button, as a plain hover does. It is sent straight to the view, with its
  // global position worked out from the local one.
  void hover(QPointF where) {
    QMouseEvent move(QEvent::MouseMove, where, vista()->mapToGlobal(where), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vista(), &move);
  }
  // Press and release happen at the same rounded pixel, which the view takes as a click rather
  // than a drag.
  void click(QPointF where) {
    QTest::mousePress(vista(), Qt::LeftButton, {}, where.toPoint());
    QTest::mouseRelease(vista(), Qt::LeftButton, {}, where.toPoint());
  }
  // findText gives -1 for a text the list lacks, and that index leaves the combo with nothing
  // chosen.
  void pick(const char* list, const char* text) {
    auto* box = child<QComboBox>(list);
    box->setCurrentIndex(box->findText(QLatin1String(text)));
  }
  // The legend's swatch of "rosso", in the top right corner.
  static bool redInTopRight(const QImage& image) {
    // Only an exact 0xFF0000 pixel counts, searched in a strip 120 pixels wide and 60 high at the
    // image's top right corner.
    for (int x = image.width() - 120; x < image.width(); ++x) {
      for (int y = 0; y < 60; ++y) {
        if (image.pixel(x, y) == qRgb(0xFF, 0, 0)) return true;
      }
    }
    return false;
  }
  // The labels come from the scene the view last built, in the order its legend holds them.
  std::vector<std::string> legend() {
    std::vector<std::string> labels;
    for (const map::LegendEntry& entry : vista()->disegno()->scena.legend) labels.push_back(entry.label);
    return labels;
  }

  // Shared by openTable and the saved pictures, so every file this test class writes in dir_ has a
  // new name.
  int files_ = 0;
};

// The divider is opened so that the map view exists and has a size. A width over 100 pixels shows
// the layout has given it room before any test asks where rows were drawn.
void TestStrumentiMappa::init() {
  QVERIFY(startWindow());
  child<DivisoreMappa>("Divisore_LAY")->apri(true);
  QVERIFY(vista()->width() > 100);
}

void TestStrumentiMappa::theLineUnderTheMapSaysWhereTheCursorIs() {
  openTable("Lat\tLon\n45,43\t10,98\n45,44\t10,99\n");
  // Row 0 is 45,43 and 10,98. The line shows them with six decimals, in the comma format the
  // window starts with.
  hover(at(0));
  QCOMPARE(riga(), QStringLiteral("Lat 45,430000°  Lon 10,980000°"));
  // In the table's number format.
  openTable("Lat\tLon\n45.43\t10.98\n45.44\t10.99\n");
  // The second table uses points for decimals, so the number format is switched and the map
  // redrawn before row 1 is hovered. The line then prints 45,44 as 45.440000.
  child<QRadioButton>("NumeroConPunto_CHK")->setChecked(true);
  settle();
  hover(at(1));
  QCOMPARE(riga(), QStringLiteral("Lat 45.440000°  Lon 10.990000°"));
  // Leaving the view empties the line.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(vista(), &leave);
  QCOMPARE(riga(), QString());
}

// The cursor over a point of a UTM table gives back the point's own cells,
// through PROJ's inverse of what placed it.
void TestStrumentiMappa::theCursorIsAlsoGivenInTheTablesSystem() {
#if PINTARA_HAS_PROJ
  // Northings and eastings in metres, written with commas. They are placed only once a projected
  // system is chosen below.
  openTable("Nord\tEst\n5031234,56\t654321,98\n5031534,12\t654021,01\n");
  auto* systems = child<QComboBox>("SistemaRiferimento_LST");
  systems->setCurrentIndex(systems->findText(QStringLiteral("WGS84 / UTM 32N")));
  settle();
  hover(at(1));
  const QString text = riga();
  // The system's part repeats the hovered row's own cells exactly as typed, E before N, so the
  // inverse of the projection must return them to the centimetre shown. The geographic part comes
  // first.
  QVERIFY2(text.endsWith(QStringLiteral("  ·  WGS84 / UTM 32N: E 654021,01  N 5031534,12")), qPrintable(text));
  QVERIFY2(text.startsWith(QStringLiteral("Lat 45,4")), qPrintable(text));
#else
  QSKIP("a build without PROJ places no projected table");
#endif
}

void TestStrumentiMappa::theDistanceToolMeasuresOnTheEllipsoid() {
#if PINTARA_HAS_PROJ
  // Three points with seven decimals each: the first two are measured, and the third adds a leg.
  openTable("Punto\tLat\tLon\n1\t45,4301234\t10,9812345\n2\t45,4412345\t10,9954321\n3\t45,4350000\t10,9700000\n");
  QTest::mouseClick(child<QPushButton>("Distanza_BTN"), Qt::LeftButton);
  QVERIFY(strumenti()->misurando());
  QVERIFY(riga().startsWith(QStringLiteral("Distanza: clic su due")));
  // Clicks near the markers take the markers' own positions.
  click(at(0) + QPointF(2, 1));
  click(at(1) - QPointF(1, 2));
  QCOMPARE(window_->rigaSelezionata(), -1);  // measuring picks no row
  const std::optional<double> metres = strumenti()->lunghezza();
  QVERIFY(metres.has_value());
  // GeographicLib's own solver, sharing no code with PROJ's.
  if (std::system("command -v GeodSolve >/dev/null 2>&1") == 0) {
    FILE* solver = popen("echo 45.4301234 10.9812345 45.4412345 10.9954321 | GeodSolve -i -p 6", "r");
    QVERIFY(solver != nullptr);
    double azimuth1 = 0, azimuth2 = 0, expected = 0;
    QCOMPARE(std::fscanf(solver, "%lf %lf %lf", &azimuth1, &azimuth2, &expected), 3);
    pclose(solver);
    QVERIFY2(std::abs(*metres - expected) < 0.001, qPrintable(QStringLiteral("%1 against %2").arg(*metres, 0, 'f', 6).arg(expected, 0, 'f', 6)));
  } else {
    qWarning("GeodSolve is not installed (Debian geographiclib-tools): checked against the value it gave once");
    // Without the tool, the length is held to the stored figure of 1661.053298 metres, within one
    // millimetre.
    QVERIFY(std::abs(*metres - 1661.053298) < 0.001);
  }
  QCOMPARE(riga(), QStringLiteral("Distanza: %1 (2 punti; Esc per finire)")
                       .arg(StrumentiMappa::testoLunghezza(*metres, text::Language::Italian)));
  // 1661 metres are shown in kilometres with a decimal comma and three decimals, as in 1,661 km.
  QVERIFY(riga().contains(QRegularExpression(QStringLiteral("1,\\d\\d\\d km"))));
  // A third point adds its leg; Escape ends the tool.
  click(at(2));
  QCOMPARE(strumenti()->puntiMisura().size(), std::size_t{3});
  // A third leg can only add length, so the total must exceed the two-point figure.
  QVERIFY(*strumenti()->lunghezza() > *metres);
  QTest::keyClick(vista(), Qt::Key_Escape);
  QVERIFY(!strumenti()->misurando());
  QVERIFY(strumenti()->puntiMisura().empty());
  QVERIFY(!child<QPushButton>("Distanza_BTN")->isChecked());
  // Once the tool has ended, a click on a marker selects its row again: index 2 for the third
  // point.
  click(at(2));
  QCOMPARE(window_->rigaSelezionata(), 2);  // clicks pick rows again
  // The texts in metres and kilometres.
  QCOMPARE(StrumentiMappa::testoLunghezza(12.3456, text::Language::Italian), QStringLiteral("12,346 m"));
  QCOMPARE(StrumentiMappa::testoLunghezza(15347.6281, text::Language::English), QStringLiteral("15.348 km"));
#else
  QSKIP("geodesic lengths need PROJ");
#endif
}

void TestStrumentiMappa::goToRowCentresTheMapAndSelectsTheRow() {
  // The third row's latitude, xx, cannot be read, so only rows 1, 2 and 4 are on the map.
  openTable("Lat\tLon\n45,40\t10,90\n45,50\t10,90\nxx\t11,20\n45,41\t11,00\n");
  const double scale = vista()->vista().scala;
  // The answer is a 1-based row number: 4 selects index 3.
  prompts_->textAnswers.push_back("4");
  QTest::mouseClick(child<QPushButton>("VaiAllaRiga_BTN"), Qt::LeftButton);
  QCOMPARE(prompts_->textQuestions.back(), std::string("Vai alla riga: Numero della riga (1-4):"));
  QCOMPARE(window_->rigaSelezionata(), 3);
  const QPointF centre(vista()->width() / 2.0, vista()->height() / 2.0);
  // The view pans so that row 4's marker sits on the view's centre, to within a millionth of a
  // pixel.
  QVERIFY(std::abs(at(3).x() - centre.x()) < 1e-6 && std::abs(at(3).y() - centre.y()) < 1e-6);
  QCOMPARE(vista()->vista().scala, scale);
  // A row that is not on the map is selected and said; a number out of range only said.
  prompts_->textAnswers.push_back("3");
  QTest::mouseClick(child<QPushButton>("VaiAllaRiga_BTN"), Qt::LeftButton);
  QCOMPARE(window_->rigaSelezionata(), 2);
  QCOMPARE(prompts_->infos.back(), std::string("La riga 3 non è sulla mappa: le sue coordinate non possono essere posizionate"));
  // 9 is past the four rows, so only the info is given and the selection stays on index 2.
  prompts_->textAnswers.push_back("9");
  QTest::mouseClick(child<QPushButton>("VaiAllaRiga_BTN"), Qt::LeftButton);
  QCOMPARE(prompts_->infos.back(), std::string("Nessuna riga 9: le righe vanno da 1 a 4"));
  QCOMPARE(window_->rigaSelezionata(), 2);
}

void TestStrumentiMappa::labelsAreWrittenWhereTheyFit() {
  // Five points on one spot: a label in each of the four places about it,
  // the fifth left out.
  std::string table = "Punto\tLat\tLon\tNome\n";
  // The latitudes differ only in the seventh decimal, from 45,4300000 to 45,4300004, so the five
  // markers overlap. All five carry the same name.
  for (int k = 0; k < 5; ++k) table += std::to_string(101 + k) + "\t45,430000" + std::to_string(k) + "\t10,98\tPilastro\n";
  table += "106\t45,4350\t10,9900\tCippo\n107\t45,4400\t10,9850\tAlbero\n";
  openTable(table);
  vista()->immagine();
  // Four of the five overlapping labels, plus Cippo and Albero, make six.
  QCOMPARE(vista()->resoconto().etichette, std::size_t{6});
  // The description found by its header names the labels...
  QCOMPARE(vista()->disegno()->scena.label(5), std::string_view("Cippo"));
  // ... and without a description, the first column does.
  child<QRadioButton>("DescrizioneNessuna_CHK")->setChecked(true);
  settle();
  // Index 5 is point 106. With no description chosen, its label falls back to its first cell.
  QCOMPARE(vista()->disegno()->scena.label(5), std::string_view("106"));
  child<QRadioButton>("DescrizioneDaColonna_CHK")->setChecked(true);
  pick("Descrizione_LST", "Nome");
  settle();
  QCOMPARE(vista()->disegno()->scena.label(6), std::string_view("Albero"));
  vista()->immagine();
  QCOMPARE(vista()->resoconto().etichette, std::size_t{6});
  child<QCheckBox>("Etichette_CHK")->setChecked(false);
  vista()->immagine();
  // With labels off, the picture is drawn with none.
  QCOMPARE(vista()->resoconto().etichette, std::size_t{0});
}

void TestStrumentiMappa::theLegendListsTheColoursInUse() {
  // Row 4 has an empty colour cell, and the Tipo column gives three categories.
  openTable("Punto\tLat\tLon\tColore\tTipo\n1\t45,43\t10,98\trosso\tA\n2\t45,44\t10,99\tblu\tB\n"
            "3\t45,45\t10,97\trosso\tA\n4\t45,46\t10,96\t\tC\n");
  child<QCheckBox>("Legenda_CHK")->setChecked(true);
  // The colour column is found and taken; one colour is the user's choice.
  child<QRadioButton>("ColoreUnico_CHK")->setChecked(true);
  settle();
  vista()->immagine();
  // The single colour's legend has one entry: the list's starting colour.
  QCOMPARE(legend(), std::vector<std::string>{"verde"});
  QCOMPARE(vista()->resoconto().legenda, std::size_t{1});
  child<QRadioButton>("ColoreColonna_CHK")->setChecked(true);
  pick("ColoreColonna_LST", "Colore");
  settle();
  // Entries follow the order of first appearance. Rosso is listed once although two rows use it,
  // and the empty cell is listed as (vuoto).
  QCOMPARE(legend(), (std::vector<std::string>{"rosso", "blu", "(vuoto)"}));
  // The swatch in the top right corner holds the entry's colour.
  const QImage image = vista()->immagine();
  QCOMPARE(vista()->resoconto().legenda, std::size_t{3});
  QVERIFY(redInTopRight(image));
  child<QCheckBox>("ColoriCategoria_CHK")->setChecked(true);
  pick("ColoriCategoria_LST", "Tipo");
  settle();
  // Once ticked, the category colours replace the colour column in the legend, with one entry per
  // category.
  QCOMPARE(legend(), (std::vector<std::string>{"A", "B", "C"}));
  child<QCheckBox>("Legenda_CHK")->setChecked(false);
  vista()->immagine();
  QCOMPARE(vista()->resoconto().legenda, std::size_t{0});
}

// Salva immagine writes what the view shows: the legend when it is ticked.
void TestStrumentiMappa::theSavedPictureCarriesTheLegendAsShown() {
  openTable("Lat\tLon\tColore\n45,43\t10,98\trosso\n45,44\t10,99\tblu\n");
  child<QRadioButton>("ColoreColonna_CHK")->setChecked(true);
  pick("ColoreColonna_LST", "Colore");
  settle();
  // Each call sets the legend box, saves to a new file and reads the picture back from disk, so
  // the check is on what salvaImmagine wrote.
  auto redInCorner = [this](bool legenda) {
    child<QCheckBox>("Legenda_CHK")->setChecked(legenda);
    const QString path = dir_->filePath(QStringLiteral("salvata%1.png").arg(++files_));
    mappa()->salvaImmagine(path.toStdString());
    return redInTopRight(QImage(path));
  };
  QVERIFY(redInCorner(true));
  QVERIFY(!redInCorner(false));
}

// A change of the category column alone, with the map open, is drawn at once.
void TestStrumentiMappa::aNewCategoryColumnIsDrawnAtOnce() {
  // Tipo gives each row its own category, while Zona gives all three rows the same one.
  openTable("Punto\tLat\tLon\tTipo\tZona\n1\t45,43\t10,98\tA\tX\n2\t45,44\t10,99\tB\tX\n3\t45,45\t10,97\tC\tX\n");
  child<QCheckBox>("ColoriCategoria_CHK")->setChecked(true);
  pick("ColoriCategoria_LST", "Tipo");
  settle();
  const std::vector<map::Rgb> before = vista()->disegno()->scena.colours;
  QVERIFY(before[0] != before[1] && before[1] != before[2]);
  pick("ColoriCategoria_LST", "Zona");
  settle();
  const std::vector<map::Rgb>& after = vista()->disegno()->scena.colours;
  // After the switch to Zona, the category now shared by every row takes the colour the first row
  // had, and the other rows follow it.
  QCOMPARE(after[0], before[0]);
  QCOMPARE(after[1], after[0]);
  QCOMPARE(after[2], after[0]);
  const QImage image = vista()->immagine();
  // The marker of row 2 in the drawn picture has that colour, so the change reached the picture
  // and not only the scene.
  QCOMPARE(image.pixel(at(2).toPoint()), QColor(QRgb(after[0])).rgb());
}

// The view zoomed into the first table, the map closed, another table
// opened and the map opened again: the new table shows whole.
void TestStrumentiMappa::aNewTableIsShownWholeEvenAfterTheMapWasClosed() {
  openTable("Lat\tLon\n45,40\t10,90\n45,50\t11,10\n");
  // The view is zoomed by 40 about row 0 before each new table, so a table that did not refit
  // would fall outside the view.
  Vista near = vista()->vista();
  near.zoom(at(0), 40);
  vista()->setVista(near);
  auto* divider = child<DivisoreMappa>("Divisore_LAY");
  // In the first round the map stays open while the second table opens. In the second round the
  // map is closed first and opened again after the table has changed.
  for (bool closeFirst : {false, true}) {
    if (closeFirst) divider->apri(false);
    openTable("Lat\tLon\n45,40\t10,90\n45,80\t11,60\n44,90\t10,20\n");
    if (closeFirst) {
      divider->apri(true);
      settle();
    }
    // Every row must land at least 20 pixels inside the view's edges.
    const QRectF inside = QRectF(vista()->rect()).adjusted(20, 20, -20, -20);
    for (int row = 0; row < 3; ++row) QVERIFY2(inside.contains(at(row)), qPrintable(QStringLiteral("row %1").arg(row)));
    vista()->setVista(near);
  }
}

void TestStrumentiMappa::aClosedMapKeepsNothingOfTheTable() {
  // The table has 2000 more rows than Mappa::kRigheSulPosto, so it is past that limit.
  const int rows = Mappa::kRigheSulPosto + 2000;
  std::string text = "Punto\tLat\tLon\n";
  for (int r = 0; r < rows; ++r) {
    // Latitudes cycle through 45,4000 to 45,4999, and longitudes step up every hundred rows, so
    // every row can be placed.
    text += std::to_string(r + 1) + "\t45," + std::to_string(4000 + r % 1000) + "\t10," + std::to_string(9000 + r / 100) + "\n";
  }
  openTable(text);
  QVERIFY(vista()->disegno() != nullptr);
  auto* divider = child<DivisoreMappa>("Divisore_LAY");
  divider->apri(false);
  QCoreApplication::processEvents();
  // Closing the map drops its drawing.
  QVERIFY(vista()->disegno() == nullptr);
  // An edit while closed draws nothing; opening draws the table as it is.
  auto* grid = child<QTableView>("Tabella_TXT");
  // Row 0's latitude becomes x, so that row can no longer be placed.
  grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("x"));
  QCoreApplication::processEvents();
  QVERIFY(vista()->disegno() == nullptr);
  divider->apri(true);
  settle();
  QVERIFY(vista()->disegno() != nullptr);
  // There is one point fewer than rows, because the drawing reads the table as it stands at
  // opening, with the edit in it.
  QCOMPARE(vista()->disegno()->scena.size(), static_cast<std::size_t>(rows - 1));
}

QTEST_MAIN(TestStrumentiMappa)
#include "strumenti_mappa_test.moc"
