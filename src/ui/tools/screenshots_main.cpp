// Takes pictures of the real windows on the running display, for people to
// look at: pintara_screenshots OUTPUT_FOLDER SAMPLE_TABLE [guide | windows
// [CSV BOOK GPS]]
// With "guide" it also takes the step pictures of the video guide's page;
// else also the English captions, the recent files' menu and the question
// asked before unsaved edits are lost, and, given the files of other
// programs, their import preview and the window that opens them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QEnterEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <functional>

#include "ui/dialogs/Importazione.h"
#include "ui/dialogs/Informazion.h"
#include "ui/window/MenuGE.h"
#include "ui/window/image_button.h"
#include "ui/map/divisore_mappa.h"
#include "ui/map/mappa.h"
#include "ui/map/sfondo.h"
#include "ui/map/strumenti_mappa.h"
#include "ui/dialogs/prompts.h"
#include "ui/dialogs/qt_prompts.h"

namespace {

// Tells on the terminal what the window would say in a box: a modal box
// would wait for a click that never comes.
class ConsolePrompts : public Prompts {
 public:
  // Printed and returned at once, so a run with no one at the screen never stops on a box.
  void info(const std::string& text) override { std::printf("notice: %s\n", text.c_str()); }
  void error(const std::string& text) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
    // Each error is counted; main exits with 1 when any was reported, even if every picture was
    // written.
    ++errors;
  }
  SaveChoice askSave(const std::string& question) override {
    std::printf("question: %s\n", question.c_str());
    // Every save question is answered Cancel, so the tool neither saves nor throws away edits on
    // anyone's behalf.
    return SaveChoice::Cancel;
  }
  WriteChoice askWrite(const std::string& question, text::Language) override {
    std::printf("question: %s\n", question.c_str());
    return WriteChoice::Cancel;
  }
  // Every file name the window asks for is refused, as if the user closed the file dialog.
  std::optional<std::string> openFileName() override { return std::nullopt; }
  std::optional<std::string> saveTableFileName() override { return std::nullopt; }
  std::optional<std::string> saveKmlFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> saveReportFileName() override { return std::nullopt; }
  std::optional<std::string> askText(const std::string&, const std::string&) override { return std::nullopt; }
  void showReport(QDialog&) override {}
  // With no showPreview set, the preview is accepted as it stands; main sets showPreview only when
  // the other programs' files are given.
  bool importPreview(import::ImportPreview& preview, text::Language) override { return showPreview ? showPreview(preview) : true; }

  std::function<bool(import::ImportPreview&)> showPreview;
  // Read by main's exit status.
  int errors = 0;
};

void settle(int milliseconds = 600) {
  QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool grab(const QList<QWidget*>& windows, const QString& path) {
  // The 600 ms wait lets the last change finish painting before the screen is read.
  settle();
  QRect area;
  for (QWidget* window : windows) area = area.united(window->frameGeometry());
  // The rectangle is taken from the whole primary screen, so anything lying over the windows is in
  // the picture too.
  QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  bool saved = picture.save(path);
  std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "could not write", qPrintable(path), picture.width(),
              picture.height());
  return saved;
}

// The gold glow an icon shows while the mouse is over it.
void light(TMenuGEN& window, const char* icon, bool on) {
  // The button is found by object name, so the name passed must match the window's icon exactly.
  auto* button = window.findChild<ImageButton*>(QLatin1String(icon));
  if (on) {
    // Local, scene and global positions are all (21, 21); only the event's type matters to the
    // glow, and a Leave event takes it away again.
    QEnterEvent enter(QPointF(21, 21), QPointF(21, 21), QPointF(21, 21));
    QApplication::sendEvent(button, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
  }
}

void pick(TMenuGEN& window, const char* list, const char* text) {
  auto* box = window.findChild<QComboBox*>(QLatin1String(list));
  box->setCurrentIndex(box->findText(QLatin1String(text)));
}

// Waits while the map reports work in progress, for at most 60 seconds; the 200 ms before lets the
// last change start that work before inCorso() is first asked, the 300 ms after lets the result
// paint.
void waitForMap(TMenuGEN& window) {
  auto* map = window.findChild<Mappa*>(QStringLiteral("Mappa_LAY"));
  QDeadlineTimer deadline(60000);
  settle(200);
  while (map->inCorso() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  settle(300);
}

// A million points as a long survey makes them: stations along a winding
// road, a few hundred points around each.
std::string millionPoints(const QDir& folder) {
  // The file goes into the folder given, so it disappears together with the temporary folder main
  // makes.
  std::string path = folder.filePath(QStringLiteral("milione.txt")).toStdString();
  std::ofstream out(path, std::ios::binary);
  out << "Punto\tLat\tLon\tColore\n";
  // A fixed seed of 1 writes the same points on every run, so the picture can be compared from one
  // run to the next.
  std::mt19937 random(1);
  // Each point strays from its station by a normal spread with a standard deviation of 0.0006
  // degrees on each axis.
  std::normal_distribution<double> spread(0, 0.0006);
  const char* colours[] = {"verde", "rosso", "blu", "giallo", "arancione", "viola"};
  char line[128];
  // t runs from 0 to 0.999999; for the first row t is 0, so its station is latitude 45.40 +
  // 0.01·sin 0 = 45.40 and longitude 10.95 + 0.015·cos 0 = 10.965.
  for (int r = 0; r < 1000000; ++r) {
    const double t = r / 1000000.0;
    const double lat = 45.40 + 0.08 * t + 0.01 * std::sin(t * 25);
    const double lon = 10.95 + 0.12 * t + 0.015 * std::cos(t * 17);
    std::snprintf(line, sizeof line, "%d\t%.7f\t%.7f\t%s\n", r + 1, lat + spread(random), lon + spread(random),
                  colours[(r / 5000) % 6]);
    out << line;
  }
  return path;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: pintara_screenshots OUTPUT_FOLDER SAMPLE_TABLE [guide]\n");
    return 2;
  }
  QDir output(QString::fromLocal8Bit(argv[1]));
  std::string sample = argv[2];
  // Guide mode only when the third argument is exactly "guide"; the extra files are read from the
  // fourth to the sixth arguments.
  bool guide = argc > 3 && QByteArray(argv[3]) == "guide";
  bool ok = true;

  // Handed to the window, so its notices, questions and errors go to the terminal, and the errors
  // are counted for the exit status.
  ConsolePrompts prompts;
  TMenuGEN window(&prompts);
  TInformazioni about(&window);
  window.setInformazioni(&about);
  window.show();

  // The first start: the empty grid says how to begin.
  if (!guide) ok &= grab({&window}, output.filePath(QStringLiteral("empty.png")));
  window.comando([&] { window.apriTabella(sample); });
  if (guide) {
    // The glow on the open icon marks it in the first step's picture; it is turned off again once
    // the picture is taken.
    light(window, "Apri_Dati_IMG", true);
    ok &= grab({&window}, output.filePath(QStringLiteral("passo1_apri.png")));
    light(window, "Apri_Dati_IMG", false);
  }
  pick(window, "Latitudine_LST", "Latitudine");
  pick(window, "Longitudine_LST", "Longitudine");
  pick(window, "Quota_LST", "Quota");
  pick(window, "Descrizione_LST", "Descrizione");
  pick(window, "ColoreColonna_LST", "Colore");
  window.findChild<QRadioButton*>(QStringLiteral("QuoteDaColonna_CHK"))->setChecked(true);
  window.findChild<QRadioButton*>(QStringLiteral("DescrizioneDaColonna_CHK"))->setChecked(true);
  window.findChild<QRadioButton*>(QStringLiteral("ColoreColonna_CHK"))->setChecked(true);
  auto* grid = window.findChild<QTableView*>(QStringLiteral("Tabella_TXT"));
  // Model row 2, column 1 is the third row's second cell, so the sample needs at least three rows
  // for a current cell to show.
  grid->setCurrentIndex(grid->model()->index(2, 1));
  grid->setFocus();
  ok &= grab({&window}, output.filePath(guide ? QStringLiteral("passo2_opzioni.png") : QStringLiteral("main.png")));

  if (guide) {
    light(window, "ElaboraDati_IMG", true);
    // Built here rather than taken from the window, and opened with show(), which, unlike exec(),
    // returns at once, so the picture is taken while the box is up.
    QMessageBox notice(QMessageBox::NoIcon, QStringLiteral("pintara"), QStringLiteral("Dati elaborati"),
                       QMessageBox::NoButton, &window);
    notice.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    notice.show();
    // The box is laid out during the wait, so rect() has its final size before the box is centred
    // on the window.
    settle();
    notice.move(window.geometry().center() - notice.rect().center());
    ok &= grab({&window}, output.filePath(QStringLiteral("passo3_elabora.png")));
  } else {
    about.show();
    ok &= grab({&about}, output.filePath(QStringLiteral("about.png")));
    about.hide();

    // Moves the interface to the next language for the English picture; the second call after it
    // moves the language on once more.
    window.Lingua_IMGClick();
    ok &= grab({&window}, output.filePath(QStringLiteral("english.png")));
    window.Lingua_IMGClick();

    // The survey's degrees under a projected system: said at once, with the
    // system they fit a click away.
    auto* systems = window.findChild<QComboBox*>(QStringLiteral("SistemaRiferimento_LST"));
    // Found by the item's data, not its visible text; index 0 is put back afterwards, so later
    // pictures are not under this system.
    systems->setCurrentIndex(systems->findData(QStringLiteral("EPSG:32632")));
    ok &= grab({&window}, output.filePath(QStringLiteral("advice.png")));
    systems->setCurrentIndex(0);

    // The map beside the grid: the survey's points, then its paths cut
    // where the point numbers jump, a row picked on the map.
    auto* divider = window.findChild<DivisoreMappa*>(QStringLiteral("Divisore_LAY"));
    divider->apri(true);
    // The map draws only once its pane is open, so the wait comes after apri().
    waitForMap(window);
    ok &= grab({&window}, output.filePath(QStringLiteral("mappa.png")));
    // Over the tiles of a server on this machine, when one is named
    // (PINTARA_TILE_SERVER=http://127.0.0.1:PORT/{z}/{x}/{y}.png): never the
    // network.
    if (const QByteArray tiles = qgetenv("PINTARA_TILE_SERVER"); tiles.startsWith("http://127.0.0.1:")) {
      auto* map = window.findChild<Mappa*>(QStringLiteral("Mappa_LAY"));
      map->setSfondo(Sfondo::servizio(tiles.toStdString(), "", "© Tessere di prova"));
      map->vista()->update();
      // Forty waits of 100 ms each, about 4 seconds, give the tiles time to arrive and paint.
      for (int k = 0; k < 40; ++k) settle(100);
      ok &= grab({&window}, output.filePath(QStringLiteral("mappa_sfondo.png")));
      // An empty background is set back, so later map pictures do not depend on the tile server.
      map->setSfondo({});
    }
    // Two cells that cannot be placed: listed under the map, not drawn.
    grid->model()->setData(grid->model()->index(3, 1), QStringLiteral("45,4369x"));
    grid->model()->setData(grid->model()->index(9, 2), QStringLiteral("190,98790"));
    waitForMap(window);
    ok &= grab({&window}, output.filePath(QStringLiteral("mappa_problemi.png")));
    window.Annulla_ACTClick();
    window.Annulla_ACTClick();
    window.findChild<QRadioButton*>(QStringLiteral("Punti_Uniti_CHK"))->setChecked(true);
    window.findChild<QCheckBox*>(QStringLiteral("StaccaTracciati_CHK"))->setChecked(true);
    // Index 8 is the ninth row, which becomes the grid's current row and is marked on the map.
    window.scegliRiga(8);
    waitForMap(window);
    ok &= grab({&window}, output.filePath(QStringLiteral("mappa_percorsi.png")));
    window.findChild<QRadioButton*>(QStringLiteral("Punti_Singoli_CHK"))->setChecked(true);
    // The map's tools: names beside the markers, the legend of the colour
    // column, a distance measured through three points.
    window.findChild<QRadioButton*>(QStringLiteral("DescrizioneDaColonna_CHK"))->setChecked(true);
    pick(window, "Descrizione_LST", "Descrizione");
    window.findChild<QRadioButton*>(QStringLiteral("ColoreColonna_CHK"))->setChecked(true);
    pick(window, "ColoreColonna_LST", "Colore");
    window.findChild<QCheckBox*>(QStringLiteral("Legenda_CHK"))->setChecked(true);
    waitForMap(window);
    if (auto* mappa = window.findChild<Mappa*>(QStringLiteral("Mappa_LAY"))) {
      StrumentiMappa* strumenti = mappa->strumenti();
      strumenti->Distanza_BTNClick();
      // Rows the view cannot place yield no position and are skipped, so the measure may have
      // fewer than three points.
      for (int row : {0, 6, 10}) {
        if (std::optional<QPointF> at = mappa->vista()->posizione(row)) strumenti->aggiungiPunto(*at);
      }
      settle(200);
      ok &= grab({&window}, output.filePath(QStringLiteral("mappa_strumenti.png")));
      // The measure is ended and the legend turned off, so the pictures after this one do not show
      // them.
      strumenti->fineMisura();
      window.findChild<QCheckBox*>(QStringLiteral("Legenda_CHK"))->setChecked(false);
    }

    auto* apri = window.findChild<ImageButton*>(QStringLiteral("Apri_Dati_IMG"));
    // The local point (21, 30) is mapped to the screen so the menu opens beside the icon, as it
    // would on a real right click.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(21, 30), apri->mapToGlobal(QPoint(21, 30)));
    QApplication::sendEvent(apri, &rightClick);
    auto* recent = window.findChild<QMenu*>(QStringLiteral("MenuRecenti"));
    // The picture covers both the window and the menu, since the menu is a separate top-level
    // window.
    ok &= grab({&window, recent}, output.filePath(QStringLiteral("recent.png")));
    recent->hide();

    QtPrompts boxes(window);
    // askSave blocks inside the box's own event loop, so the timer set at zero fires only once
    // that loop runs; it grabs the open box, then closes it, which lets askSave return.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      // With no modal widget present, ok turns false and nothing is grabbed.
      ok &= box != nullptr && grab({&window, box}, output.filePath(QStringLiteral("question.png")));
      if (box != nullptr) box->close();
    });
    boxes.askSave("Salvare le modifiche a rilievo?");

    // QTemporaryDir removes the folder and the million-point file when it goes out of scope at the
    // end of main.
    QTemporaryDir folder;
    const std::string million = millionPoints(QDir(folder.path()));
    window.comando([&] { window.apriTabella(million); });
    pick(window, "ColoreColonna_LST", "Colore");
    waitForMap(window);
    ok &= grab({&window}, output.filePath(QStringLiteral("mappa_milione.png")));
    // Argument 4 is taken as the CSV file, 5 as the book and 6 as the GPS file.
    if (argc > 6) {
      // The preview as the user meets it, then the table it opens.
      QString name;
      // Each open's preview is shown as the real dialog and grabbed under the file name set in
      // `name`; for a book the first sheet is grabbed first, then sheet index 1 is chosen and
      // grabbed again; returning true accepts it.
      prompts.showPreview = [&](import::ImportPreview& preview) {
        TImportazione dialog(preview, &window);
        dialog.show();
        if (preview.isBook()) {
          ok &= grab({&window, &dialog}, output.filePath(QStringLiteral("preview-book-first-sheet.png")));
          dialog.findChild<QComboBox*>(QStringLiteral("Foglio_LST"))->setCurrentIndex(1);
        }
        ok &= grab({&window, &dialog}, output.filePath(name));
        return true;
      };
      // `name` is captured by reference, so it must be set before each open that will show a
      // preview.
      name = QStringLiteral("preview-csv.png");
      window.comando([&] { window.apriTabella(argv[4]); });
      ok &= grab({&window}, output.filePath(QStringLiteral("opened-csv.png")));
      name = QStringLiteral("preview-book.png");
      window.comando([&] { window.apriTabella(argv[5]); });
      ok &= grab({&window}, output.filePath(QStringLiteral("opened-book.png")));
      window.comando([&] { window.apriTabella(argv[6]); });
      window.findChild<QRadioButton*>(QStringLiteral("Punti_Uniti_CHK"))->setChecked(true);
      ok &= grab({&window}, output.filePath(QStringLiteral("opened-gpx.png")));
    }
    // Beside the sample table: a track on its clock, cut at its pause, with
    // the period under the map; then parcels as polygons in their colours.
    const QDir examples = QFileInfo(QString::fromLocal8Bit(argv[2])).dir();
    const QString track = examples.filePath(QStringLiteral("traccia.txt"));
    if (QFileInfo::exists(track)) {
      window.comando([&] { window.apriTabella(track.toStdString()); });
      window.findChild<QRadioButton*>(QStringLiteral("NumeroConVirgola_CHK"))->setChecked(true);
      window.findChild<QRadioButton*>(QStringLiteral("Punti_Uniti_CHK"))->setChecked(true);
      window.findChild<QCheckBox*>(QStringLiteral("DataOra_CHK"))->setChecked(true);
      pick(window, "FusoOrario_LST", "Europe/Rome");
      window.findChild<QCheckBox*>(QStringLiteral("StaccoTempo_CHK"))->setChecked(true);
      auto* lengths = window.findChild<QCheckBox*>(QStringLiteral("Lunghezze_CHK"));
      lengths->setChecked(true);
      // Scrolls the options column so that the lengths checkbox is on screen in the picture.
      window.findChild<QScrollArea*>(QStringLiteral("Opzioni_LAY"))->ensureWidgetVisible(lengths);
      waitForMap(window);
      ok &= grab({&window}, output.filePath(QStringLiteral("mappa_traccia_oraria.png")));
      // Time is turned off again, so the parcel picture does not inherit it.
      window.findChild<QCheckBox*>(QStringLiteral("DataOra_CHK"))->setChecked(false);
    }
    const QString parcels = examples.filePath(QStringLiteral("particelle.txt"));
    if (QFileInfo::exists(parcels)) {
      window.comando([&] { window.apriTabella(parcels.toStdString()); });
      window.findChild<QRadioButton*>(QStringLiteral("NumeroConVirgola_CHK"))->setChecked(true);
      window.findChild<QRadioButton*>(QStringLiteral("QuoteAlivelloTerreno_CHK"))->setChecked(true);
      window.findChild<QRadioButton*>(QStringLiteral("Poligoni_CHK"))->setChecked(true);
      window.findChild<QCheckBox*>(QStringLiteral("StaccaTracciati_CHK"))->setChecked(true);
      window.findChild<QRadioButton*>(QStringLiteral("ColoreColonna_CHK"))->setChecked(true);
      pick(window, "ColoreColonna_LST", "Colore");
      waitForMap(window);
      ok &= grab({&window}, output.filePath(QStringLiteral("mappa_poligoni.png")));
    }
  }
  // 0 only when every picture was written and the window reported no error.
  return ok && prompts.errors == 0 ? 0 : 1;
}
