// Takes pictures of the real windows on the running display, for people to
// look at: pintara_screenshots OUTPUT_FOLDER SAMPLE_TABLE [guide]
// With "guide" it also takes the step pictures of the video guide's page.
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <cstdio>

#include "ui/Informazion.h"
#include "ui/MenuGE.h"

namespace {

// Runs the event loop in slices of at most 50 ms until the time is up, so that layouts, repaints
// and the window manager catch up before a picture is taken; 600 ms unless told otherwise.
void settle(int milliseconds = 600) {
  QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Grabs from the primary screen the one rectangle that covers every given window's frame, title
// bar included, and saves it to the path; the printed line gives the picture's size either way,
// and the result says whether the file was written.
bool grab(const QList<QWidget*>& windows, const QString& path) {
  settle();
  QRect area;
  // An empty QRect united with a frame gives that frame, so one window yields its own frame and
  // several yield the smallest box around them all.
  for (QWidget* window : windows) area = area.united(window->frameGeometry());
  QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  bool saved = picture.save(path);
  std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "could not write", qPrintable(path), picture.width(),
              picture.height());
  return saved;
}

// Selects the item whose text matches exactly; when none does, findText gives -1 and the box is
// left with no current item.
void pick(TMenuGEN& window, const char* list, const char* text) {
  auto* box = window.findChild<QComboBox*>(QLatin1String(list));
  box->setCurrentIndex(box->findText(QLatin1String(text)));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Exit code 2 for a wrong call, kept apart from 1, which means a picture could not be written.
  if (argc < 3) {
    std::fprintf(stderr, "usage: pintara_screenshots OUTPUT_FOLDER SAMPLE_TABLE [guide]\n");
    return 2;
  }
  QDir output(QString::fromLocal8Bit(argv[1]));
  std::string sample = argv[2];
  // Guide mode only when the third argument is exactly "guide"; any other word gives the ordinary
  // pictures.
  bool guide = argc > 3 && QByteArray(argv[3]) == "guide";
  // Every grab's result is folded in with &=, so one failed picture makes the exit code 1 while
  // the others are still taken.
  bool ok = true;

  TMenuGEN window;
  TInformazioni about(&window);
  window.setInformazioni(&about);
  window.show();

  if (guide) {
    auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("DialogoApri"));
    dialog->setDirectory(QFileInfo(QString::fromStdString(sample)).absolutePath());
    dialog->selectFile(QFileInfo(QString::fromStdString(sample)).fileName());
    // The window's centre less half the dialog's size puts the dialog's centre on the window's
    // centre.
    dialog->move(window.geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    dialog->show();
    ok &= grab({&window}, output.filePath(QStringLiteral("passo1_apri.png")));
    dialog->hide();
  }

  window.command([&] { window.apriTabella(sample); });
  pick(window, "Latitudine_LST", "Latitudine");
  pick(window, "Longitudine_LST", "Longitudine");
  pick(window, "Quota_LST", "Quota");
  pick(window, "Descrizione_LST", "Descrizione");
  pick(window, "ColoreColonna_LST", "Colore");
  window.findChild<QRadioButton*>(QStringLiteral("QuoteDaColonna_CHK"))->setChecked(true);
  window.findChild<QRadioButton*>(QStringLiteral("DescrizioneDaColonna_CHK"))->setChecked(true);
  window.findChild<QRadioButton*>(QStringLiteral("ColoreColonna_CHK"))->setChecked(true);
  auto* grid = window.findChild<QTableView*>(QStringLiteral("Tabella_TXT"));
  // Model row 2, column 1 is the third row's second cell, so the sample table needs at least three
  // rows and two columns for a current cell to show.
  grid->setCurrentIndex(grid->model()->index(2, 1));
  grid->setFocus();
  ok &= grab({&window}, output.filePath(guide ? QStringLiteral("passo2_opzioni.png") : QStringLiteral("main.png")));

  if (guide) {
    auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("DialogoKML"));
    dialog->setDirectory(QFileInfo(QString::fromStdString(sample)).absolutePath());
    dialog->selectFile(QStringLiteral("rilievo"));
    dialog->move(window.geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    dialog->show();
    ok &= grab({&window}, output.filePath(QStringLiteral("passo3_elabora.png")));
    dialog->hide();
  } else {
    about.show();
    ok &= grab({&about}, output.filePath(QStringLiteral("about.png")));
    about.hide();
  }
  // 0 only when every picture was written.
  return ok ? 0 : 1;
}
