/*
 * Tests the map's tile background. They check that tiles line up with the view's Web Mercator
 * projection, which tiles are fetched and in what order, and that a disk cache spares requests.
 * They also check the limit on connections, WMS bounding boxes, and how the choice in the map's
 * list is kept in settings. Two more cases cover how an unreachable server is reported and how an
 * exported picture is saved with its world file. Most cases build their own Tessere and views
 * through the helpers below and count what the local TileServer received. Each test has its window
 * opened, its map divider shown and the server started in init, and cleanup stops and clears them
 * in reverse.
 */
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "map/tiles.h"
#include "ui/controls.h"
#include "ui/map/divisore_mappa.h"
#include "ui/map/immagine_mappa.h"
#include "ui/map/mappa.h"
#include "ui/map/sfondo.h"
#include "ui/map/tessere.h"
#include "ui/map/vista.h"
#include "ui/recording_prompts.h"
#include "ui/window_under_test.h"
#include "version.h"
#include "ui/map/tile_server.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A view of 500 x 500 pixels at zoom z whose centre is the top left corner
// of tile (x, y), the tiles drawn at their own size.
Vista vistaSulVertice(int z, int x, int y, QSize size = {500, 500}) {
  // n is the number of tiles along each side at zoom z; for z 12 it is 4096, so column 2190 gives
  // a longitude of 2190 / 4096 * 360 - 180, about 12.48 degrees.
  const double n = std::ldexp(1.0, z);
  Vista vista;
  vista.mercatore = true;
  vista.dimensione = size;
  vista.longitudine = x / n * 360 - 180;
  // The inverse of the Web Mercator row formula, which gives the latitude of the top edge of row
  // y.
  vista.latitudine = std::atan(std::sinh(kPi * (1 - 2 * y / n))) * 180 / kPi;
  vista.coseno = std::cos(vista.latitudine * kPi / 180);
  // 256 * n / 360 pixels per degree of longitude makes each tile 256 pixels wide; the cosine is
  // divided out so the view draws tiles at their own size, which aPointLandsOnItsTilesPixel
  // checks.
  vista.scala = 256 * n / 360 / vista.coseno;
  return vista;
}

QString percorso(int z, int x, int y) { return QStringLiteral("/%1/%2/%3.png").arg(z).arg(x).arg(y); }

std::set<QString> insieme(const QStringList& list) { return {list.begin(), list.end()}; }

// Compares only red, green and blue, each within the tolerance; alpha is ignored.
bool near(QColor actual, QRgb expected, int tolerance = 6) {
  const QColor want(expected);
  return std::abs(actual.red() - want.red()) <= tolerance && std::abs(actual.green() - want.green()) <= tolerance &&
         std::abs(actual.blue() - want.blue()) <= tolerance;
}

// The black fill keeps undrawn areas apart from tile colours. Each call draws only what Tessere
// holds at that moment, so the tests call it once to start the fetching and again once tiles have
// arrived.
QImage disegnaSfondo(Tessere& tessere, const Vista& vista) {
  QImage image(vista.dimensione, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  tessere.disegna(painter, vista);
  return image;
}

}  // namespace

// WindowUnderTest supplies window_, dir_ and prompts_, which the helpers and tests use.
class TestSfondo : public QObject, private WindowUnderTest {
  Q_OBJECT

 private slots:
  // Keeps standard paths away from the user's own locations while the tests run.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() {
    QVERIFY(startWindow());
    child<DivisoreMappa>("Divisore_LAY")->apri(true);
    QVERIFY(server_.start());
  }
  void cleanup() {
    stopWindow();
    server_.close();
    // server_ lives across tests, so its record of received paths is emptied for the next one.
    server_.paths.clear();
  }

  void aPointLandsOnItsTilesPixel();
  void asksForTheViewAndOneRingOnceAndDrawsThem();
  void aSecondStartTakesTheTilesFromTheDiskCache();
  void asksPolitelyOverTwoConnectionsAtMost();
  void wmsAsksForEachTilesBox();
  void nothingIsFetchedUntilChosenAndTheChoiceIsRemembered();
  void aStoppedServerLeavesThePointsAndIsSaidOnce();
  void savesThePictureAtItsSizeWithBackgroundAndWorldFile();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  Mappa* mappa() { return child<Mappa>("Mappa_LAY"); }
  // Writes the table into the test directory, queues its path as the answer to the open prompt,
  // then opens it through the window's image button.
  void openTable(const std::string& text) {
    const QString path = dir_->filePath(QStringLiteral("tabella.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    prompts_->openAnswers.push_back(path.toStdString());
    clickImage(*window_, "Apri_Dati_IMG");
    QVERIFY(prompts_->errors.empty());
    settle();
  }
  // The second processEvents delivers anything queued by the work that has just finished.
  void settle() {
    QCoreApplication::processEvents();
    QTRY_VERIFY_WITH_TIMEOUT(!mappa()->inCorso(), 20000);
    QCoreApplication::processEvents();
  }
  // "Altro servizio..." in the list above the map, the dialog filled in.
  void scegliServizio(const QString& indirizzo, const QString& strato = {}) {
    // The cache goes under the test directory with a limit of 50 << 20, that is 52428800.
    mappa()->tessere().setCache(dir_->filePath(QStringLiteral("cache")), 50 << 20);
    // The answer is queued before the list is activated, because choosing entry 2 opens the dialog
    // that takes it.
    prompts_->dialogAnswers.push_back([=](QDialog& dialog) {
      dialog.findChild<QLineEdit*>(QStringLiteral("Indirizzo_TXT"))->setText(indirizzo);
      dialog.findChild<QLineEdit*>(QStringLiteral("Strato_TXT"))->setText(strato);
      dialog.findChild<QLineEdit*>(QStringLiteral("Attribuzione_TXT"))->setText(QStringLiteral("© Prova"));
      return true;
    });
    auto* list = child<QComboBox>("Sfondo_LST");
    list->setCurrentIndex(2);
    emit list->activated(2);
  }
  // Gives a Tessere that is separate from the window but shares the test directory's cache folder,
  // so a second instance can find files written by the first.
  Tessere& nuoveTessere(std::unique_ptr<Tessere>& held, const QString& url) {
    held = std::make_unique<Tessere>();
    held->setCache(dir_->filePath(QStringLiteral("cache")), 50 << 20);
    held->setSfondo(Sfondo::servizio(url.toStdString(), "", "© Prova"));
    return *held;
  }

  TileServer server_;
};

// The view's Web Mercator and the tiles' placing agree: a point is drawn on
// the pixel of the tile that holds it, within a pixel, at zooms 5, 12, 18.
void TestSfondo::aPointLandsOnItsTilesPixel() {
  // The tile is 3/8 of the way across and 2/8 of the way down the world, so at z 5 it is tile (12,
  // 8).
  for (int z : {5, 12, 18}) {
    Vista vista = vistaSulVertice(z, 3 << (z - 3), 2 << (z - 3), QSize(640, 480));
    // Moves the centre 0.37 of a tile east and 0.21 south, so the tile corner is not at the view's
    // centre.
    vista.longitudine += 0.37 * 360 / std::ldexp(1.0, z);  // off the corner
    vista.latitudine -= 0.21 * 180 / std::ldexp(1.0, z);
    const Tessere::Posa posa = Tessere::posa(vista);
    QCOMPARE(posa.z, z);
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, std::pair{200.0, -150.0}, std::pair{-310.0, 230.0}}) {
      const QPointF at(320 + dx, 240 + dy);
      const double lon = vista.longitudineA(at.x()), lat = vista.latitudineA(at.y());
      const map::tiles::NellaTessera in = map::tiles::nellaTessera(lon, lat, z);
      // A point's global pixel is its tile index times 256 plus its offset inside the tile;
      // scaling it by posa.scala and shifting it by posa.x and posa.y must land on the screen
      // point it came from.
      const QPointF onTile((in.tessera.x * 256 + in.px) * posa.scala + posa.x,
                           (in.tessera.y * 256 + in.py) * posa.scala + posa.y);
      QVERIFY2(std::abs(onTile.x() - at.x()) < 1 && std::abs(onTile.y() - at.y()) < 1,
               qPrintable(QStringLiteral("z %1: %2,%3 against %4,%5").arg(z).arg(onTile.x()).arg(onTile.y()).arg(at.x()).arg(at.y())));
      const QPointF back = vista.schermo(lon, lat);
      // Projecting back must return the same screen point almost exactly.
      QVERIFY(std::abs(back.x() - at.x()) < 1e-6 && std::abs(back.y() - at.y()) < 1e-6);
    }
  }
}

void TestSfondo::asksForTheViewAndOneRingOnceAndDrawsThem() {
  std::unique_ptr<Tessere> held;
  Tessere& tessere = nuoveTessere(held, server_.base() + QStringLiteral("/{z}/{x}/{y}.png"));
  // The 500-pixel view reaches 250 pixels each way from a tile corner, so it covers exactly one
  // tile on each side of it.
  const Vista vista = vistaSulVertice(12, 2190, 1521);
  disegnaSfondo(tessere, vista);
  // The view holds columns 2189..2190 and rows 1520..1521; the ring one more.
  std::set<QString> expected;
  for (int x = 2188; x <= 2191; ++x) {
    for (int y = 1519; y <= 1522; ++y) expected.insert(percorso(12, x, y));
  }
  // 16 requests are the 2 x 2 tiles of the view plus the ring around them, 4 x 4 in all.
  QTRY_COMPARE_WITH_TIMEOUT(server_.paths.size(), qsizetype{16}, 10000);
  QCOMPARE(insieme(server_.paths), expected);
  // The view's four first.
  QCOMPARE(insieme(server_.paths.mid(0, 4)), (std::set<QString>{percorso(12, 2189, 1520), percorso(12, 2190, 1520),
                                                                 percorso(12, 2189, 1521), percorso(12, 2190, 1521)}));
  // Waiting for one image and then briefly for more, so the second drawing finds the tiles
  // decoded.
  QTRY_VERIFY_WITH_TIMEOUT(tessere.immagine({12, 2190, 1521}) != nullptr, 5000);
  QTest::qWait(50);
  const QImage image = disegnaSfondo(tessere, vista);
  // Tile 2190/1521 from the centre down and right, 2189/1520 up and left.
  QVERIFY(near(image.pixelColor(280, 280), TileServer::colourOf(percorso(12, 2190, 1521).toLatin1())));
  QVERIFY(near(image.pixelColor(220, 220), TileServer::colourOf(percorso(12, 2189, 1520).toLatin1())));
  // Redrawn: nothing new is asked.
  disegnaSfondo(tessere, vista);
  QTest::qWait(300);
  QCOMPARE(server_.paths.size(), qsizetype{16});
  // richieste counts requests on the Tessere side and must agree with the server's count.
  QCOMPARE(tessere.richieste(), 16);
  // Panned 100 pixels west and 60 north: the view spans columns 2188..2190
  // and rows 1519..1521; only the tiles of its ring not asked yet, each once.
  Vista panned = vista;
  panned.sposta(QPointF(100, 60));
  disegnaSfondo(tessere, panned);
  QTRY_VERIFY_WITH_TIMEOUT(!tessere.inAttesa(), 5000);
  for (int x = 2187; x <= 2191; ++x) {
    for (int y = 1518; y <= 1522; ++y) expected.insert(percorso(12, x, y));
  }
  QCOMPARE(insieme(server_.paths), expected);
  // The set comparison ignores repeats, so comparing sizes as well proves that each tile was asked
  // for only once: 25 after the pan, of which 9 are new.
  QCOMPARE(static_cast<std::size_t>(server_.paths.size()), expected.size());
}

void TestSfondo::aSecondStartTakesTheTilesFromTheDiskCache() {
  const QString url = server_.base() + QStringLiteral("/{z}/{x}/{y}.png");
  const Vista vista = vistaSulVertice(12, 2190, 1521);
  {
    std::unique_ptr<Tessere> held;
    Tessere& first = nuoveTessere(held, url);
    disegnaSfondo(first, vista);
    QTRY_COMPARE_WITH_TIMEOUT(server_.paths.size(), qsizetype{16}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(first.immagine({12, 2191, 1522}) != nullptr, 5000);
  }
  std::unique_ptr<Tessere> held;
  Tessere& second = nuoveTessere(held, url);
  disegnaSfondo(second, vista);
  QTRY_VERIFY_WITH_TIMEOUT(second.immagine({12, 2190, 1521}) != nullptr && second.immagine({12, 2188, 1519}) != nullptr,
                           5000);
  // The second instance draws both view and ring tiles without any new request reaching the
  // server.
  QCOMPARE(server_.paths.size(), qsizetype{16});
}

void TestSfondo::asksPolitelyOverTwoConnectionsAtMost() {
  TileServer slow(40);
  QVERIFY(slow.start());
  std::unique_ptr<Tessere> held;
  Tessere& tessere = nuoveTessere(held, slow.base() + QStringLiteral("/{z}/{x}/{y}.png"));
  // A 1200 x 900 view at zoom 10 with its ring needs at least 30 tiles, enough to show whether
  // requests are spread over more connections.
  disegnaSfondo(tessere, vistaSulVertice(10, 500, 300, QSize(1200, 900)));
  QTRY_VERIFY_WITH_TIMEOUT(slow.paths.size() >= 30, 20000);
  // Every request the server saw was one that Tessere counted, and none is still left unanswered.
  QTRY_COMPARE_WITH_TIMEOUT(tessere.richieste(), static_cast<int>(slow.paths.size()), 5000);
  QVERIFY2(slow.connections <= 2, qPrintable(QString::number(slow.connections)));
  QVERIFY(slow.mostOpen <= 2);
  // Each request carries the program's name and version as its user agent.
  for (const QString& agent : slow.userAgents) QCOMPARE(agent, QStringLiteral("Pintara/" PINTARA_VERSION));
}

void TestSfondo::wmsAsksForEachTilesBox() {
  std::unique_ptr<Tessere> held;
  held = std::make_unique<Tessere>();
  held->setCache(dir_->filePath(QStringLiteral("cache")), 50 << 20);
  held->setSfondo(Sfondo::servizio((server_.base() + QStringLiteral("/wms?map=orto")).toStdString(), "ortofoto", ""));
  disegnaSfondo(*held, vistaSulVertice(12, 2190, 1521));
  QTRY_COMPARE_WITH_TIMEOUT(server_.paths.size(), qsizetype{16}, 10000);
  // The width of one zoom 12 tile in metres: the full Mercator width, 2 * kMezzoGiro, divided by
  // 4096 columns.
  const double size = 2 * map::tiles::kMezzoGiro / 4096;
  std::set<QString> boxes;
  for (const QString& path : server_.paths) {
    // Only the path and query were recorded, so a placeholder host is added to let QUrl parse
    // them.
    const QUrlQuery query(QUrl(QStringLiteral("http://h") + path));
    QCOMPARE(query.queryItemValue(QStringLiteral("map")), QStringLiteral("orto"));
    QCOMPARE(query.queryItemValue(QStringLiteral("REQUEST")), QStringLiteral("GetMap"));
    QCOMPARE(query.queryItemValue(QStringLiteral("CRS")), QStringLiteral("EPSG:3857"));
    QCOMPARE(query.queryItemValue(QStringLiteral("WIDTH")), QStringLiteral("256"));
    QCOMPARE(query.queryItemValue(QStringLiteral("HEIGHT")), QStringLiteral("256"));
    QCOMPARE(query.queryItemValue(QStringLiteral("LAYERS")), QStringLiteral("ortofoto"));
    const QStringList box = query.queryItemValue(QStringLiteral("BBOX")).split(u',');
    QCOMPARE(box.size(), qsizetype{4});
    // Each a tile: 1/4096 of the world wide and high, on the tiles' grid.
    const double minX = box[0].toDouble(), minY = box[1].toDouble(), maxX = box[2].toDouble(), maxY = box[3].toDouble();
    QVERIFY(std::abs(maxX - minX - size) < 1e-3 && std::abs(maxY - minY - size) < 1e-3);
    // Columns count from the western edge, minX + kMezzoGiro, and rows count down from the
    // northern edge, so a row comes from maxY.
    const double column = (minX + map::tiles::kMezzoGiro) / size, row = (map::tiles::kMezzoGiro - maxY) / size;
    QVERIFY2(std::abs(column - std::round(column)) < 1e-6 && std::abs(row - std::round(row)) < 1e-6, qPrintable(path));
    QVERIFY(std::round(column) >= 2188 && std::round(column) <= 2191 && std::round(row) >= 1519 && std::round(row) <= 1522);
    boxes.insert(query.queryItemValue(QStringLiteral("BBOX")));
  }
  // 16 distinct boxes mean each tile of the view and its ring was asked for once.
  QCOMPARE(boxes.size(), std::size_t{16});
}

void TestSfondo::nothingIsFetchedUntilChosenAndTheChoiceIsRemembered() {
  // The choice is kept in a file of its own inside the test directory, away from the application's
  // own settings.
  QSettings settings(dir_->filePath(QStringLiteral("scelte.ini")), QSettings::IniFormat);
  mappa()->ricordaIn(&settings);
  QCOMPARE(child<QComboBox>("Sfondo_LST")->currentIndex(), 0);
  QCOMPARE(child<QComboBox>("Sfondo_LST")->currentText(), QStringLiteral("Nessuno sfondo"));
  openTable("Lat\tLon\n45,43\t10,98\n45,44\t10,99\n");
  mappa()->vista()->repaint();
  // With no background chosen, loading points and repainting fetches nothing, and the view stays
  // flat rather than Mercator.
  QCOMPARE(mappa()->tessere().richieste(), 0);
  QVERIFY(!mappa()->vista()->vista().mercatore);
  // A dialog given up keeps what there was.
  auto* list = child<QComboBox>("Sfondo_LST");
  // No dialog answer is queued here, so the dialog is given up and the list returns to its earlier
  // entry.
  list->setCurrentIndex(2);
  emit list->activated(2);
  QCOMPARE(list->currentIndex(), 0);
  scegliServizio(server_.base() + QStringLiteral("/{z}/{x}/{y}.png"));
  QCOMPARE(list->currentIndex(), 2);
  QVERIFY(mappa()->vista()->vista().mercatore);
  mappa()->vista()->repaint();
  QTRY_VERIFY_WITH_TIMEOUT(server_.paths.size() > 0, 10000);
  const Sfondo remembered = leggiSfondo(settings);
  QCOMPARE(static_cast<int>(remembered.tipo), static_cast<int>(Sfondo::Tipo::Xyz));
  QCOMPARE(QString::fromStdString(remembered.indirizzo), server_.base() + QStringLiteral("/{z}/{x}/{y}.png"));
  QCOMPARE(QString::fromStdString(remembered.attribuzione), QStringLiteral("© Prova"));
  // Back to none: the flat view, nothing more asked.
  list->setCurrentIndex(0);
  emit list->activated(0);
  QTest::qWait(200);
  // The count is taken after a pause so that requests already under way may finish; after that, a
  // repaint must add none.
  const qsizetype asked = server_.paths.size();
  mappa()->vista()->repaint();
  QTest::qWait(200);
  QCOMPARE(server_.paths.size(), asked);
  QVERIFY(!mappa()->vista()->vista().mercatore);
  QCOMPARE(static_cast<int>(leggiSfondo(settings).tipo), static_cast<int>(Sfondo::Tipo::Nessuno));
}

void TestSfondo::aStoppedServerLeavesThePointsAndIsSaidOnce() {
  openTable("Lat\tLon\n45,43\t10,98\n45,44\t10,99\n");
  const QString url = server_.base() + QStringLiteral("/{z}/{x}/{y}.png");
  // The address is taken before the server closes, so every request for it fails.
  server_.close();
  int said = 0;
  connect(&mappa()->tessere(), &Tessere::nonDisponibile, this, [&] { ++said; });
  QElapsedTimer clock;
  clock.start();
  scegliServizio(url);
  mappa()->vista()->repaint();
  QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("SfondoMancante_LAB")->isVisible(), 10000);
  // The failure must be reported well before the wait limit, not after a long timeout.
  QVERIFY(clock.elapsed() < 10000);
  QVERIFY2(child<QLabel>("SfondoMancante_LAB")->text().startsWith(QStringLiteral("Sfondo non disponibile: ")),
           qPrintable(child<QLabel>("SfondoMancante_LAB")->text()));
  const int asked = mappa()->tessere().richieste();
  // At most two requests are made before Tessere stops asking.
  QVERIFY(asked <= 2);
  // Redrawn and panned: no more requests, nothing said again, the points drawn.
  for (int k = 0; k < 5; ++k) {
    mappa()->vista()->repaint();
    QTest::qWait(20);
  }
  QCOMPARE(mappa()->tessere().richieste(), asked);
  QCOMPARE(said, 1);
  const QImage image = mappa()->vista()->immagine();
  const QPointF at = *mappa()->vista()->posizione(0);
  // The first point's pixel must still show its own colour, within a tolerance of 48, rather than
  // the background.
  QVERIFY(near(image.pixelColor(at.toPoint()), 0x55FF00, 48));
}

void TestSfondo::savesThePictureAtItsSizeWithBackgroundAndWorldFile() {
  openTable("Lat\tLon\tColore\n45,43\t10,98\trosso\n45,44\t10,99\trosso\n");
  scegliServizio(server_.base() + QStringLiteral("/{z}/{x}/{y}.png"));
  settle();
  // The size asked first, proposed as the view's.
  const QString png = dir_->filePath(QStringLiteral("mappa.png"));
  // The dialog accepts only if it proposes the view's current size with a maximum of 8000, then
  // sets 1200 x 900; returning false rejects it.
  prompts_->dialogAnswers.push_back([&](QDialog& dialog) {
    auto* width = dialog.findChild<QSpinBox*>(QStringLiteral("Larghezza_TXT"));
    auto* height = dialog.findChild<QSpinBox*>(QStringLiteral("Altezza_TXT"));
    if (width->value() != mappa()->vista()->width() || height->value() != mappa()->vista()->height()) return false;
    if (width->maximum() != 8000 || height->maximum() != 8000) return false;
    width->setValue(1200);
    height->setValue(900);
    return true;
  });
  prompts_->saveImageAnswers.push_back(png.toStdString());
  mappa()->SalvaImmagine_BTNClick();
  // An empty queue shows that the size dialog was really shown and answered.
  QVERIFY(prompts_->dialogAnswers.empty());
  const QImage saved(png);
  QCOMPARE(saved.size(), QSize(1200, 900));
  // Nowhere the dark ground of a map without tiles: every tile was waited for.
  int dark = 0;
  // (Clear of the degrees written along the left and bottom edges.)
  for (int y = 0; y < saved.height() - 40; y += 37) {
    for (int x = 90; x < saved.width(); x += 41) dark += near(saved.pixelColor(x, y), 0x1E2228, 4) ? 1 : 0;
  }
  QCOMPARE(dark, 0);
  // The credit in the bottom right corner, on its pale band.
  QVERIFY(near(saved.pixelColor(1197, 897), 0xFFFFFF, 60));
  // The world file: square pixels in EPSG:3857 metres, the view's centre in
  // the picture's middle.
  QFile world(dir_->filePath(QStringLiteral("mappa.pgw")));
  QVERIFY(world.open(QIODevice::ReadOnly));
  // A world file has six lines: pixel width, two rotation terms, pixel height, and the x and y of
  // the top-left pixel's centre.
  const QList<QByteArray> lines = world.readAll().trimmed().split('\n');
  QCOMPARE(lines.size(), qsizetype{6});
  const double a = lines[0].toDouble(), e = lines[3].toDouble(), c = lines[4].toDouble(), f = lines[5].toDouble();
  QCOMPARE(lines[1].toDouble(), 0.0);
  // e equal to -a means square pixels, with y decreasing downwards.
  QVERIFY(a > 0 && std::abs(a + e) < 1e-9 * a);
  const Vista vista = mappa()->vista()->vista();
  const map::tiles::Metri centre = map::tiles::metri(vista.longitudine, vista.latitudine);
  // C and F give the centre of pixel 0, so the middle of a 1200 x 900 picture lies 599.5 and 449.5
  // pixels away; it must match the view's centre within one pixel.
  QVERIFY(std::abs(c + a * 599.5 - centre.x) < a && std::abs(f + e * 449.5 - centre.y) < a);
}

// Creates the application and runs every private slot of TestSfondo as a test function, with init
// and cleanup around each.
QTEST_MAIN(TestSfondo)
#include "sfondo_test.moc"
