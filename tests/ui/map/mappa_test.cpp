/*
 * Exercises the map panel, a Mappa and its MappaVista, inside the main window. Each test opens a
 * table through the recorded prompts, changes options by object name, waits for the drawing to
 * finish, then checks either the pixels of vista()->immagine() or the drawn scene. init starts a
 * fresh window from WindowUnderTest and opens the divider so the view has width; cleanup stops
 * that window. Row positions are always asked of the view, so every check follows the current fit,
 * zoom or pan.
 */
#include "ui/map/mappa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "table/table.h"
#include "ui/map/divisore_mappa.h"
#include "ui/map/mappa_disegno.h"
#include "text/error.h"
#include "ui/window/MenuGE.h"
#include "ui/controls.h"
#include "ui/recording_prompts.h"
#include "ui/window_under_test.h"

namespace {

// Colours compared with room for antialiasing.
bool near(QColor actual, QRgb expected, int tolerance = 48) {
  // Each RGB channel may differ by up to the tolerance, and alpha is ignored. For example,
  // (230,20,20) against 0xFF0000 differs by 25, 20 and 20, so it passes at the default 48.
  const QColor want(expected);
  return std::abs(actual.red() - want.red()) <= tolerance && std::abs(actual.green() - want.green()) <= tolerance &&
         std::abs(actual.blue() - want.blue()) <= tolerance;
}

// Gives the #rrggbb form, used only in failure messages.
QString describe(QColor colour) { return colour.name(); }

constexpr QRgb kRosso = 0xFF0000;  // the catalogue's icon and line colours on the screen
constexpr QRgb kBlu = 0x0000FF;
constexpr QRgb kGiallo = 0xFFFF00;

}  // namespace

class TestMappa : public QObject, private WindowUnderTest {
  Q_OBJECT

 private slots:
  // Test mode points QStandardPaths at test locations, so settings written by the window stay out
  // of the user's real ones.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init();
  void cleanup();

  void drawsWhatTheRunWouldWrite();
  void aClickMakesTheRowCurrentAndShowsItsValues();
  void theCurrentRowIsHighlighted();
  void fitAllShowsEveryPointAndHomeComesBack();
  void theWheelZoomsAboutTheCursorAndDraggingPans();
  void followsEditsOptionsAndUndo();
  void aLargeTableIsDrawnOnItsOwnThread();
  void theProblemRowsAreListedAndPickable();
  void aTextThatWouldStopTheCutIsSaidInsteadOfPaths();
  void savesThePictureAsPngAndSvg();
  void theHandleOpensAndClosesTheMap();
  void speaksTheWindowsLanguage();
  void polygonsAreFilledAndClosed();
  void thePeriodOfTheRowsShowsUnderTheMap();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  Mappa* mappa() { return child<Mappa>("Mappa_LAY"); }
  MappaVista* vista() { return mappa()->vista(); }
  void openTable(const std::string& text) {
    // The counter gives each opened table its own file name (tabella1.txt, tabella2.txt, …), so a
    // later open never reads back an earlier table's file.
    const QString path = dir_->filePath(QStringLiteral("tabella%1.txt").arg(++files_));
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    // The answer is queued before the click so that the open prompt takes this path.
    prompts_->openAnswers.push_back(path.toStdString());
    // DontSave is queued only when the current table has edits, because only then does the window
    // ask; otherwise the answer would be left over for a later prompt.
    if (window_->modificata()) prompts_->saveChoices.push_back(SaveChoice::DontSave);
    clickImage(*window_, "Apri_Dati_IMG");
    // The message indexes errors[0] only when the vector is non-empty.
    QVERIFY2(prompts_->errors.empty(), prompts_->errors.empty() ? "" : prompts_->errors[0].c_str());
    settle();
  }
  // Lets the zero-time redraw run, and a drawing on the other thread land.
  void settle() {
    QCoreApplication::processEvents();
    // Waits up to 20 s for the drawing to finish. The processEvents before it delivers the queued
    // redraw, and the one after it delivers the finished result to the view.
    QTRY_VERIFY_WITH_TIMEOUT(!mappa()->inCorso(), 20000);
    QCoreApplication::processEvents();
  }
  QColor pixel(const QImage& image, QPointF at) {
    // Rounds to the nearest pixel, so x = 10.5 samples column 11.
    return image.pixelColor(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
  }
  // A line of this colour passes within two pixels.
  bool lineNear(const QImage& image, QPointF middle, QRgb colour) {
    // Scans a 5×5 block of 25 pixels around the point, at a tolerance of 40, which is tighter than
    // the default.
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        if (near(pixel(image, middle + QPointF(dx, dy)), colour, 40)) return true;
      }
    }
    return false;
  }
  QPointF at(int row) {
    // posizione is empty for rows that are not placed. qFatal aborts the whole run, because
    // callers need an actual point to go on.
    std::optional<QPointF> point = vista()->posizione(row);
    if (!point) qFatal("row %d is not on the map", row);
    return *point;
  }
  void pick(const char* list, const char* text) {
    auto* box = child<QComboBox>(list);
    // findText gives -1 when the text is missing, and index -1 clears the selection.
    box->setCurrentIndex(box->findText(QLatin1String(text)));
  }

  int files_ = 0;
};

void TestMappa::init() {
  QVERIFY(startWindow());
  // Opening the map side of the divider gives the view a usable width, which the next check
  // requires.
  child<DivisoreMappa>("Divisore_LAY")->apri(true);
  QVERIFY(vista()->width() > 100);
}

void TestMappa::cleanup() { stopWindow(); }

// A table of cases, each checked on the picture the map draws: markers in
// their row's colour, paths that stop at a cut, a swapped table placed as it
// says (with the hint), and rows that cannot be placed left out.
void TestMappa::drawsWhatTheRunWouldWrite() {
  struct Marker {
    int row;
    QRgb colour;
  };
  struct Segment {
    int from;
    int to;
    // Also used to check that no red or yellow line passes between the two rows.
    std::optional<QRgb> colour;  // nullopt: no line between them
  };
  struct Case {
    const char* name;
    std::string table;
    bool joined;
    bool colourColumn;
    std::vector<Marker> markers;
    std::vector<Segment> segments;
    std::vector<int> absent;
    bool hint;
  };
  // The point numbers run 1, 2, 3 and then jump to 10, 11; the coordinates use decimal commas.
  const std::string survey =
      "Punto\tLat\tLon\tColore\n"
      "1\t45,4300\t10,9800\trosso\n"
      "2\t45,4310\t10,9830\tblu\n"
      "3\t45,4325\t10,9850\tgiallo\n"
      "10\t45,4290\t10,9900\tverde\n"
      "11\t45,4315\t10,9920\tverde\n";
  // Each case states its expectations. Case two expects 0x55FF00 for every row under the one
  // colour. Case three cuts at the 3→10 jump, so rows 2–3 get no line. Case four cannot place the
  // row holding "45,4x", so that row is absent. In case five the Lat column holds values near
  // 10.98, and only that case shows the hint.
  const Case cases[] = {
      {"single points in the colour column's colours", survey, false, true,
       {{0, kRosso}, {1, kBlu}, {2, kGiallo}}, {}, {}, false},
      {"single points in the one colour", survey, false, false, {{0, 0x55FF00}, {4, 0x55FF00}}, {}, {}, false},
      {"paths cut where the numbers jump", survey, true, true, {},
       {{0, 1, kRosso}, {1, 2, kRosso}, {2, 3, std::nullopt}, {3, 4, kGiallo}}, {}, false},
      {"rows that cannot be placed are left out",
       "Punto\tLat\tLon\tColore\n1\t45,43\t10,98\tblu\n2\t45,4x\t10,99\trosso\n3\t45,44\t10,99\tblu\n", false, true,
       {{0, kBlu}, {2, kBlu}}, {}, {1}, false},
      {"a swapped table is placed as it says",
       "Lat\tLon\tColore\n10,981\t45,431\tblu\n10,982\t45,433\tblu\n10,984\t45,432\tblu\n", false, true,
       {{0, kBlu}, {1, kBlu}}, {}, {}, true},
  };
  for (const Case& c : cases) {
    openTable(c.table);
    // Setting a radio button to checked unchecks the others in its group, so one call selects each
    // mode.
    child<QRadioButton>(c.joined ? "Punti_Uniti_CHK" : "Punti_Singoli_CHK")->setChecked(true);
    child<QCheckBox>("StaccaTracciati_CHK")->setChecked(c.joined);
    child<QRadioButton>(c.colourColumn ? "ColoreColonna_CHK" : "ColoreUnico_CHK")->setChecked(true);
    // The colour column is picked again in every case because each openTable loads a new table.
    pick("ColoreColonna_LST", "Colore");
    settle();
    const QImage image = vista()->immagine();
    for (const Marker& m : c.markers) {
      QVERIFY2(near(pixel(image, at(m.row)), m.colour),
               qPrintable(QStringLiteral("%1: row %2 is %3").arg(c.name).arg(m.row).arg(describe(pixel(image, at(m.row))))));
    }
    for (const Segment& s : c.segments) {
      // Halfway between two vertices, clear of the vertex dots.
      const QPointF middle = (at(s.from) + at(s.to)) / 2;
      // With no expected colour, the check passes only if neither a red nor a yellow line lies
      // within two pixels of the midpoint.
      QVERIFY2(s.colour ? lineNear(image, middle, *s.colour) : !lineNear(image, middle, kRosso) && !lineNear(image, middle, kGiallo),
               qPrintable(QStringLiteral("%1: rows %2-%3").arg(c.name).arg(s.from).arg(s.to)));
    }
    for (int row : c.absent) QVERIFY2(!vista()->posizione(row), c.name);
    // The hint label is expected only for the swapped-table case.
    QCOMPARE(child<QLabel>("SuggerimentiMappa_LAB")->isVisible(), c.hint);
  }
}

void TestMappa::aClickMakesTheRowCurrentAndShowsItsValues() {
  QString path = dir_->filePath(QStringLiteral("rilievo.txt"));
  // The example file is copied into the temporary folder, so the open reads the copy and not the
  // source.
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  clickImage(*window_, "Apri_Dati_IMG");
  settle();
  for (int row : {5, 0, 11}) {
    // The click lands 2 px right of and 1 px above the marker centre. The tooltip counts rows from
    // 1, so row 5 shows "Riga 6".
    QTest::mouseClick(vista(), Qt::LeftButton, {}, at(row).toPoint() + QPoint(2, -1));
    QCOMPARE(window_->rigaSelezionata(), row);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("Riga %1").arg(row + 1)), qPrintable(QToolTip::text()));
  }
  // The tooltip still belongs to the last row clicked, row 11, and lists that row's Descrizione
  // value.
  QVERIFY(QToolTip::text().contains(QStringLiteral("Descrizione: Caposaldo")));
  // The current column stays; a click on empty ground changes nothing.
  auto* grid = child<QTableView>("Tabella_TXT");
  // Column 4 is made current on row 3; a map click on row 6 must then give (6,4), keeping the
  // column.
  grid->setCurrentIndex(grid->model()->index(3, 4));
  QTest::mouseClick(vista(), Qt::LeftButton, {}, at(6).toPoint());
  QCOMPARE(grid->currentIndex(), grid->model()->index(6, 4));
  // No marker is expected at (3,3), so the selected row stays 6.
  QTest::mouseClick(vista(), Qt::LeftButton, {}, QPoint(3, 3));
  QCOMPARE(window_->rigaSelezionata(), 6);
}

void TestMappa::theCurrentRowIsHighlighted() {
  openTable("Lat\tLon\n45,43\t10,98\n45,44\t10,99\n45,45\t10,97\n");
  // The white ring around a marker, some 9 pixels out.
  auto ringed = [&](int row) {
    const QImage image = vista()->immagine();
    for (double dx : {8.0, 9.0, 10.0}) {
      if (near(pixel(image, at(row) + QPointF(dx, 0)), 0xFFFFFF, 30)) return true;
    }
    return false;
  };
  QVERIFY(!ringed(1));
  auto* grid = child<QTableView>("Tabella_TXT");
  grid->setCurrentIndex(grid->model()->index(1, 0));
  QVERIFY(ringed(1));
  QVERIFY(!ringed(2));
  // Choosing a row through the window moves the ring just as the grid does.
  window_->scegliRiga(2);
  QVERIFY(ringed(2));
  QVERIFY(!ringed(1));
}

void TestMappa::fitAllShowsEveryPointAndHomeComesBack() {
  // The four points span longitude 10.90–11.20 and latitude 45.40–45.50.
  openTable("Lat\tLon\n45,40\t10,90\n45,50\t10,90\n45,45\t11,20\n45,41\t11,00\n");
  auto check = [&] {
    // Every row must lie at least 30 px inside each edge of the view.
    const QRectF inside = QRectF(vista()->rect()).adjusted(30, 30, -30, -30);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (int row = 0; row < 4; ++row) {
      QVERIFY2(inside.contains(at(row)), qPrintable(QStringLiteral("row %1 out of sight").arg(row)));
      left = std::min(left, at(row).x());
      right = std::max(right, at(row).x());
      top = std::min(top, at(row).y());
      bottom = std::max(bottom, at(row).y());
    }
    // Fitted, not merely inside: the points reach across the view one way.
    QVERIFY(right - left > vista()->width() * 0.6 || bottom - top > vista()->height() * 0.6);
  };
  check();
  const Vista fitted = vista()->vista();
  // The click gives the view keyboard focus, so the Home key reaches it.
  QTest::mouseClick(vista(), Qt::LeftButton);  // focus
  vista()->setVista([&] {
    Vista far = fitted;
    // Zooming 40× about (10,10) moves the points out of sight, so Home must bring back a view that
    // passes check.
    far.zoom(QPointF(10, 10), 40);
    return far;
  }());
  QTest::keyClick(vista(), Qt::Key_Home);
  check();
  vista()->setVista(fitted);
  vista()->setVista([&] {
    Vista moved = fitted;
    // The view is reset to the fitted one and then panned 500 px, so the Adatta button has
    // something to undo.
    moved.sposta(QPointF(500, 500));
    return moved;
  }());
  QTest::mouseClick(child<QPushButton>("Adatta_BTN"), Qt::LeftButton);
  check();
  // A single point shows the ground around it, not a view of nothing.
  openTable("Lat\tLon\n45,43\t10,98\n");
  QVERIFY(vista()->rect().contains(at(0).toPoint()));
  // A single point has no extent, so the scale must stay finite and below 1e7.
  QVERIFY(vista()->vista().scala < 1e7);
}

void TestMappa::theWheelZoomsAboutTheCursorAndDraggingPans() {
  openTable("Lat\tLon\n45,40\t10,90\n45,50\t11,10\n");
  const QPointF cursor = at(0) + QPointF(5, 5);
  // Records the geographic coordinates under the cursor, 5 px off row 0, which the zoom must keep
  // in place.
  const double longitude = vista()->vista().longitudineA(cursor.x());
  const double latitude = vista()->vista().latitudineA(cursor.y());
  const double scale = vista()->vista().scala;
  // An angle delta of 240 is two wheel notches of 120. It must raise the scale more than 1.3×
  // while the point under the cursor moves less than 1e-9.
  QWheelEvent wheel(cursor, vista()->mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(vista(), &wheel);
  QVERIFY(vista()->vista().scala > scale * 1.3);
  QVERIFY(std::abs(vista()->vista().longitudineA(cursor.x()) - longitude) < 1e-9);
  QVERIFY(std::abs(vista()->vista().latitudineA(cursor.y()) - latitude) < 1e-9);

  const QPointF before = at(1);
  QTest::mousePress(vista(), Qt::LeftButton, {}, QPoint(100, 100));
  // The move is sent as a QMouseEvent with the left button among its held buttons, so the view
  // sees a drag from (100,100) to (140,120).
  QMouseEvent move(QEvent::MouseMove, QPointF(140, 120), vista()->mapToGlobal(QPointF(140, 120)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vista(), &move);
  QTest::mouseRelease(vista(), Qt::LeftButton, {}, QPoint(140, 120));
  // The drag of (40,20) pixels must shift every point by exactly that much.
  QVERIFY(std::abs((at(1) - before).x() - 40) < 1e-6);
  QVERIFY(std::abs((at(1) - before).y() - 20) < 1e-6);
  QCOMPARE(window_->rigaSelezionata(), -1);  // a drag picks nothing
}

void TestMappa::followsEditsOptionsAndUndo() {
  openTable("Punto\tLat\tLon\tColore\n1\t45,43\t10,98\trosso\n2\t45,44\t10,99\tblu\n");
  child<QRadioButton>("ColoreColonna_CHK")->setChecked(true);
  pick("ColoreColonna_LST", "Colore");
  settle();
  QVERIFY(near(pixel(vista()->immagine(), at(0)), kRosso));
  // An edited cell, as typed in the grid.
  auto* grid = child<QTableView>("Tabella_TXT");
  // Column 3 is Colore; setData goes through the model just as a typed edit would.
  grid->model()->setData(grid->model()->index(0, 3), QStringLiteral("giallo"));
  settle();
  QVERIFY(near(pixel(vista()->immagine(), at(0)), kGiallo));
  // Undo runs through the window's command wrapper and must bring the red back.
  window_->comando([&] { window_->Annulla_ACTClick(); });
  settle();
  QVERIFY(near(pixel(vista()->immagine(), at(0)), kRosso));
  // The mode: a line between the two rows in the first row's colour.
  child<QRadioButton>("Punti_Uniti_CHK")->setChecked(true);
  settle();
  QVERIFY(lineNear(vista()->immagine(), (at(0) + at(1)) / 2, kRosso));
  QVERIFY(vista()->resoconto().vertici == 2);
  // A role: the latitude from the first column puts the rows far off.
  pick("Latitudine_LST", "Punto");
  settle();
  QVERIFY(vista()->disegno()->scena.latitudes[1] == 2);
  // A row added by a command is drawn once it has coordinates.
  pick("Latitudine_LST", "Lat");
  child<QRadioButton>("Punti_Singoli_CHK")->setChecked(true);
  // The command adds a third, blank row; the scene counts it even though it has no coordinates.
  window_->comando([&] { window_->AggiungiRiga_MENClick(); });
  settle();
  QCOMPARE(vista()->disegno()->scena.rowCount, 3);
  // Blank, it is no problem; with a number and no coordinates, it is one.
  QCOMPARE(vista()->disegno()->scena.problems.size(), std::size_t{0});
  // Putting 3 in the Punto column of the blank row makes it a numbered row with no coordinates,
  // which counts as one problem.
  grid->model()->setData(grid->model()->index(2, 0), QStringLiteral("3"));
  settle();
  QCOMPARE(vista()->disegno()->scena.problems.size(), std::size_t{1});
}

void TestMappa::aLargeTableIsDrawnOnItsOwnThread() {
  // Goes 5000 rows past kRigheSulPosto, so the drawing runs on another thread. Latitudes cycle
  // every 1000 rows and longitudes step every 100: for r = 1234 the row is "45,4234" and
  // "10,9012".
  const int rows = Mappa::kRigheSulPosto + 5000;
  std::string text = "Punto\tLat\tLon\n";
  for (int r = 0; r < rows; ++r) {
    text += std::to_string(r + 1) + "\t45," + std::to_string(4000 + r % 1000) + "\t10," +
            std::to_string(9000 + r / 100) + "\n";
  }
  openTable(text);
  QCOMPARE(vista()->disegno()->scena.size(), static_cast<std::size_t>(rows));
  // One edited cell renews the copy's rows, and the drawing follows it.
  auto* grid = child<QTableView>("Tabella_TXT");
  // An "x" in the last row's Lat makes that row unplaceable, so one row fewer is drawn and the
  // only problem is row rows-1.
  grid->model()->setData(grid->model()->index(rows - 1, 1), QStringLiteral("x"));
  settle();
  QCOMPARE(vista()->disegno()->scena.size(), static_cast<std::size_t>(rows - 1));
  QCOMPARE(vista()->disegno()->scena.problems.at(0).row, rows - 1);
  // Edits coming faster than the drawing: only the last counts.
  for (int r = 0; r < 5; ++r) grid->model()->setData(grid->model()->index(r, 1), QStringLiteral("y"));
  grid->model()->setData(grid->model()->index(rows - 1, 1), QStringLiteral("45,4"));
  settle();
  QCOMPARE(vista()->disegno()->scena.problems.size(), std::size_t{5});
}

void TestMappa::theProblemRowsAreListedAndPickable() {
  // Row 2 has Lat 95 and row 3 has an empty Lat and Lon "abc", so 2 of 4 rows are not drawn. The
  // list counts rows from 1.
  openTable("Lat\tLon\n45,43\t10,98\n95\t10,99\n\tabc\n45,44\t10,97\n");
  auto* list = child<QListWidget>("RigheProblemi_LST");
  QVERIFY(list->isVisible());
  QCOMPARE(child<QLabel>("RigheProblemi_LAB")->text(), QStringLiteral("Righe non disegnate: 2 su 4"));
  QCOMPARE(list->count(), 2);
  QVERIFY2(list->item(0)->text().startsWith(QStringLiteral("Riga 2: Lat \"95\"")), qPrintable(list->item(0)->text()));
  QVERIFY(list->item(1)->text().contains(QStringLiteral("Lon \"abc\"")));
  // The second item refers to the third row, index 2, which the click must select.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  QCOMPARE(window_->rigaSelezionata(), 2);
}

void TestMappa::aTextThatWouldStopTheCutIsSaidInsteadOfPaths() {
  // "P7" is not an integer, so the path cannot be cut at number jumps: no vertices are drawn, and
  // a band appears instead.
  openTable("Punto\tLat\tLon\n1\t45,43\t10,98\nP7\t45,44\t10,99\n3\t45,45\t10,97\n");
  child<QRadioButton>("Punti_Uniti_CHK")->setChecked(true);
  child<QCheckBox>("StaccaTracciati_CHK")->setChecked(true);
  settle();
  const QImage image = vista()->immagine();
  QCOMPARE(vista()->resoconto().vertici, std::size_t{0});
  QVERIFY(!lineNear(image, (at(0) + at(2)) / 2, 0x00FF00));
  // The band across the top, in the run's words.
  QVERIFY2(near(image.pixelColor(4, 4), 0xFFB050, 8), qPrintable(describe(image.pixelColor(4, 4))));
  QCOMPARE(vista()->disegno()->scena.stop->message, std::string("'P7' is not a valid integer value"));
  // Without the cut the path is drawn.
  child<QCheckBox>("StaccaTracciati_CHK")->setChecked(false);
  settle();
  // With the cut off, the path between rows 0 and 1 is drawn in green.
  QVERIFY(lineNear(vista()->immagine(), (at(0) + at(1)) / 2, 0x00FF00));
}

void TestMappa::savesThePictureAsPngAndSvg() {
  // The table has a Colore column, but the one-colour mode is chosen, so both markers are
  // 0x55ff00.
  openTable("Lat\tLon\tColore\n45,43\t10,98\tblu\n45,44\t10,99\tblu\n");
  // The colour column found is used; here the one colour, green.
  child<QRadioButton>("ColoreUnico_CHK")->setChecked(true);
  settle();
  const std::string png = dir_->filePath(QStringLiteral("mappa.png")).toStdString();
  mappa()->salvaImmagine(png);
  QImage saved(QString::fromStdString(png));
  // The PNG matches the view in size and at the sampled pixel.
  QCOMPARE(saved.size(), vista()->size());
  QCOMPARE(saved.pixel(10, 10), vista()->immagine().pixel(10, 10));
#ifdef PINTARA_WITH_SVG
  const std::string svg = dir_->filePath(QStringLiteral("mappa.svg")).toStdString();
  mappa()->salvaImmagine(svg);
  QFile file(QString::fromStdString(svg));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QVERIFY(bytes.contains("<svg"));
  // Each marker a shape in its colour, not a picture of pixels.
  QCOMPARE(bytes.count("<circle"), 2);
  QVERIFY(bytes.contains("fill=\"#55ff00\""));
#endif
  // A folder that is not there: the project's message, nothing written.
  try {
    mappa()->salvaImmagine(dir_->filePath(QStringLiteral("no/such/folder/m.png")).toStdString());
    QFAIL("no error");
  } catch (const text::Error& e) {
    QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot create file")), e.what());
  }
}

void TestMappa::theHandleOpensAndClosesTheMap() {
  auto* divider = child<DivisoreMappa>("Divisore_LAY");
  QVERIFY(divider->aperta());
  // handle(1) is the handle between the table and the map.
  QSplitterHandle* handle = divider->handle(1);
  QTest::mouseClick(handle, Qt::LeftButton, {}, handle->rect().center());
  QVERIFY(!divider->aperta());
  // With the map closed, the table takes the divider's whole width less the handle.
  QCOMPARE(child<QTableView>("Tabella_TXT")->width(), divider->width() - handle->width());
  child<QAction>("Mappa_ACT")->trigger();
  QVERIFY(divider->aperta());
  QVERIFY(vista()->width() > 100);
}

void TestMappa::speaksTheWindowsLanguage() {
  openTable("Lat\tLon\n95\t10\n");
  // Each call toggles the language; the second call below returns to Italian.
  window_->Lingua_IMGClick();
  QCOMPARE(child<QPushButton>("Adatta_BTN")->text(), QStringLiteral("Fit all"));
  QCOMPARE(child<QPushButton>("SalvaImmagine_BTN")->text(), QStringLiteral("Save image..."));
  QCOMPARE(child<QLabel>("RigheProblemi_LAB")->text(), QStringLiteral("Rows not drawn: 1 of 1"));
  QVERIFY2(child<QListWidget>("RigheProblemi_LST")->item(0)->text().startsWith(QStringLiteral("Row 1: Lat \"95\"")),
           qPrintable(child<QListWidget>("RigheProblemi_LST")->item(0)->text()));
  window_->Lingua_IMGClick();
  QCOMPARE(child<QPushButton>("Adatta_BTN")->text(), QStringLiteral("Mostra tutto"));
  // The drawing's own words come from the language it is given,
  // not from the translation installed: the command line's picture installs
  // none and is drawn in its --language.
  QCOMPARE(testoMappa(QT_TRANSLATE_NOOP("map", "Legenda"), text::Language::English), QStringLiteral("Legend"));
  QCOMPARE(testoMappa(QT_TRANSLATE_NOOP("map", "Legenda"), text::Language::Italian), QStringLiteral("Legenda"));
}

// A parcel's ring is filled in its path's colour at 40 % opacity and
// closed back to its first vertex; as a path it is neither.
void TestMappa::polygonsAreFilledAndClosed() {
  // Four corners of a rectangle, numbered in order.
  openTable("Num\tLat\tLon\n1\t45,4300\t10,9800\n2\t45,4300\t10,9830\n3\t45,4320\t10,9830\n4\t45,4320\t10,9800\n");
  child<QRadioButton>("Punti_Uniti_CHK")->setChecked(true);
  settle();
  const QPointF centre = (at(0) + at(1) + at(2) + at(3)) / 4;
  const QPointF closing = (at(3) + at(0)) / 2;
  const QImage path = vista()->immagine();
  // In path mode the centre shows plain ground, which is the base for the blend below.
  const QColor ground = pixel(path, centre);
  const QRgb colour = vista()->disegno()->scena.paths.at(0).colour;
  // A path has no closing edge from row 3 back to row 0.
  QVERIFY(!lineNear(path, closing, colour));

  child<QRadioButton>("Poligoni_CHK")->setChecked(true);
  settle();
  QVERIFY(vista()->disegno()->scena.paths.at(0).ring);
  const QImage polygon = vista()->immagine();
  const QColor line(colour);
  const QRgb blend = qRgb((ground.red() * 3 + line.red() * 2) / 5, (ground.green() * 3 + line.green() * 2) / 5,
                          (ground.blue() * 3 + line.blue() * 2) / 5);
  QVERIFY2(near(pixel(polygon, centre), blend, 6),
           qPrintable(describe(pixel(polygon, centre)) + " for " + describe(QColor(blend))));
  QVERIFY(lineNear(polygon, closing, colour));
  // Outside the ring the ground shows.
  QCOMPARE(pixel(polygon, at(0) + (at(0) - centre)), pixel(path, at(0) + (at(0) - centre)));
}

// The first and the last time of the rows, in UTC, while the run reads
// times; a day is a date.
void TestMappa::thePeriodOfTheRowsShowsUnderTheMap() {
  auto* period = child<QLabel>("Periodo_LAB");
  // Row 1's 10:15:30+02:00 is 08:15:30 UTC, so row 2's 06:00Z is the earliest and row 3's
  // 12:00:00.5Z the latest; row 4's empty time is left out.
  openTable("Num\tLat\tLon\tTempo\n1\t45,43\t10,98\t2024-05-06T10:15:30+02:00\n"
            "2\t45,44\t10,99\t2024-05-06T06:00:00Z\n3\t45,45\t10,97\t2024-05-07T12:00:00.5Z\n"
            "4\t45,46\t10,96\t\n");
  // The period shows only once DataOra_CHK is checked.
  QVERIFY(!period->isVisible());
  child<QCheckBox>("DataOra_CHK")->setChecked(true);
  settle();
  QVERIFY(period->isVisible());
  QCOMPARE(period->text(), QStringLiteral("Dal 2024-05-06 06:00:00 al 2024-05-07 12:00:00.5 (UTC)"));
  window_->Lingua_IMGClick();
  QCOMPARE(period->text(), QStringLiteral("From 2024-05-06 06:00:00 to 2024-05-07 12:00:00.5 (UTC)"));
  window_->Lingua_IMGClick();
  // Polygons have no times.
  child<QRadioButton>("Poligoni_CHK")->setChecked(true);
  settle();
  QVERIFY(!period->isVisible());
  child<QRadioButton>("Punti_Singoli_CHK")->setChecked(true);
  // Both dates are read day first, giving 6 to 8 May; with no time of day, only dates are shown.
  openTable("Num\tLat\tLon\tData\n1\t45,43\t10,98\t08.05.2024\n2\t45,44\t10,99\t06/05/2024\n");
  QCOMPARE(period->text(), QStringLiteral("Dal 2024-05-06 al 2024-05-08"));
  child<QCheckBox>("DataOra_CHK")->setChecked(false);
  settle();
  QVERIFY(!period->isVisible());
}

QTEST_MAIN(TestMappa)
#include "mappa_test.moc"
