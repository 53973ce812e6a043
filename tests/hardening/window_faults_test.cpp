// The real window, offscreen, meeting hostile files and faults of the
// machine: every failure is shown in the error box and leaves the table,
// counters, role lists, caption and files as they were.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

#include "import/import_file.h"
#include "support/file_bytes.h"
#include "table/table.h"
#include "text/error.h"
#include "ui/window/MenuGE.h"
#include "ui/controls.h"
#include "ui/window/image_button.h"
#include "ui/recording_prompts.h"

namespace {

// Prompts whose open dialog runs a step after the user has chosen, as
// another program deleting the file would.
class PromptsWithAfterthought : public RecordingPrompts {
 public:
  std::optional<std::string> openFileName() override {
    auto answer = RecordingPrompts::openFileName();
    if (afterOpenDialog) std::exchange(afterOpenDialog, nullptr)();
    return answer;
  }
  std::function<void()> afterOpenDialog;
};

// A disk that fills up after `bytes` more bytes, for this process, while
// it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, savedHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t savedHandler_;
};

const std::string kStartTable = "Nome\tLat\tLon\r\nP1\t45,1\t9,2\r\nP2\t45,2\t9,3\r\nP3\t45,3\t9,4\r\n";

}  // namespace

class TestWindowFaults : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void failedOpensLeaveTheWindowAsItWas_data();
  void failedOpensLeaveTheWindowAsItWas();
  void aBinaryImageOpensAsASoundTable();
  void aFullDiskLeavesThePreviousFiles();
  void aReadOnlyTargetIsRefused();
  void pathsWithBlanksAndNonAsciiCharacters();
  void theTablesFilesAreNotReplaced();
  void pipesAndDevicesAreRefused();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  void click(const char* imageButton) { clickImage(*window_, imageButton); }
  std::string path(const std::string& name) const { return dir_->filePath(QString::fromStdString(name)).toStdString(); }

  // Everything a failed command must leave alone.
  QStringList state() {
    QStringList s;
    const table::Table& t = window_->tabella();
    s << QString::number(t.rowCount()) << QString::number(t.columnCount());
    for (int c = 0; c < t.columnCount(); ++c) {
      s << QString::fromStdString(t.header(c));
      for (int r = 0; r < t.rowCount(); ++r) s << QString::fromUtf8(t.cell(c, r).data(), static_cast<int>(t.cell(c, r).size()));
    }
    s << child<QLineEdit>("Numero_righe_TXT")->text() << child<QLineEdit>("Numero_colonne_TXT")->text()
      << child<QLineEdit>("NomeLayer_TXT")->text() << window_->windowTitle();
    for (const char* list : {"Latitudine_LST", "Longitudine_LST", "Quota_LST", "Descrizione_LST", "ColoreColonna_LST"}) {
      auto* box = child<QComboBox>(list);
      for (int i = 0; i < box->count(); ++i) s << box->itemText(i);
      s << QString::number(box->currentIndex());
    }
    return s;
  }

  void openStartTable() {
    putBytes(path("inizio.txt"), kStartTable);
    prompts_->openAnswers.push_back(path("inizio.txt"));
    click("Apri_Dati_IMG");
    QVERIFY(prompts_->errors.empty());
    QCOMPARE(window_->tabella().rowCount(), 3);
    prompts_->clear();
  }

  std::unique_ptr<PromptsWithAfterthought> prompts_;
  std::unique_ptr<TMenuGEN> window_;
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestWindowFaults::init() {
  prompts_ = std::make_unique<PromptsWithAfterthought>();
  window_ = std::make_unique<TMenuGEN>(prompts_.get());
  QApplication::setQuitOnLastWindowClosed(false);
  window_->show();
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestWindowFaults::cleanup() {
  window_.reset();
  prompts_.reset();
  dir_.reset();
}

void TestWindowFaults::failedOpensLeaveTheWindowAsItWas_data() {
  QTest::addColumn<QByteArray>("bytes");  // the file's bytes; empty: no file at all
  QTest::addColumn<bool>("deleteAfterDialog");
  QTest::addColumn<QString>("message");   // the error box's text, or its start

  std::string wide;
  for (int c = 0; c < 100'000; ++c) wide += (c ? "\tC" : "C") + std::to_string(c);
  // A full stop follows a message that ends above '.', not one that ends in ')'.
  QTest::newRow("NUL bytes") << QByteArray(1 << 16, '\0') << false << QString("List index out of bounds (0)");
  QTest::newRow("UTF-8 mark, bad bytes") << QByteArray("\xEF\xBB\xBF" "A\tB\r\n\xFF\t2\r\n") << false
                                         << QString("No mapping for the Unicode character exists in the target "
                                                    "multi-byte code page.");
  QTest::newRow("100,000 columns") << QByteArray::fromStdString(wide + "\r\n1\r\n") << false
                                   << QString("Troppe colonne (16385): una tabella ne contiene al massimo 16384.");
  QTest::newRow("deleted after the dialog") << QByteArray("A\tB\r\n") << true << QString("Cannot open file \"");
  QTest::newRow("missing folder") << QByteArray() << false << QString("Cannot open file \"");
}

void TestWindowFaults::failedOpensLeaveTheWindowAsItWas() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, deleteAfterDialog);
  QFETCH(QString, message);
  openStartTable();
  const QStringList before = state();

  std::string file = path("ostile.txt");
  if (bytes.isEmpty()) {
    file = path("non esiste/ostile.txt");
  } else {
    putBytes(file, bytes.toStdString());
  }
  if (deleteAfterDialog) prompts_->afterOpenDialog = [file] { ::unlink(file.c_str()); };
  prompts_->openAnswers.push_back(file);
  click("Apri_Dati_IMG");

  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  QVERIFY2(QString::fromStdString(prompts_->errors[0]).startsWith(message), prompts_->errors[0].c_str());
  QCOMPARE(state(), before);
}

void TestWindowFaults::aBinaryImageOpensAsASoundTable() {
  openStartTable();
  const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);
  putBytes(path("foto.png"), png);
  prompts_->openAnswers.push_back(path("foto.png"));
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().columnCount(), 1);
  QCOMPARE(window_->tabella().rowCount(), 0);
  QCOMPARE(QString::fromStdString(window_->tabella().header(0)), QStringLiteral("\u2030PNG"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - foto"));
  QCOMPARE(child<QComboBox>("Latitudine_LST")->itemText(0), QStringLiteral("\u2030PNG"));
  // The table it gives can be processed.
  prompts_->saveKmlAnswers.push_back(path("foto.kml"));
  click("ElaboraDati_IMG");
  QVERIFY(prompts_->errors.empty());
  QVERIFY(fileBytes(path("foto.kml")).rfind("<?xml", 0) == 0);
}

void TestWindowFaults::aFullDiskLeavesThePreviousFiles() {
  openStartTable();
  // Enough rows that neither file fits in the limit below.
  child<QLineEdit>("Numero_righe_TXT")->setText("3");
  for (int k = 0; k < 2000; ++k) window_->AggiungiRiga_MENClick();
  const QStringList before = state();
  putBytes(path("tabella.txt"), "previous table\r\n");
  putBytes(path("punti.kml"), "previous kml");
  {
    FileSizeLimit full(4096);
    prompts_->saveTableAnswers.push_back(path("tabella.txt"));
    click("Salva_Dati_IMG");
    prompts_->saveKmlAnswers.push_back(path("punti.kml"));
    prompts_->writeChoices.push_back(WriteChoice::WriteAnyway);  // the empty rows added
    click("ElaboraDati_IMG");
  }
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Stream write error.", "Stream write error."}));
  QCOMPARE(fileBytes(path("tabella.txt")), std::string("previous table\r\n"));
  QCOMPARE(fileBytes(path("punti.kml")), std::string("previous kml"));
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
           (QStringList{"inizio.txt", "punti.kml", "tabella.txt"}));
  QCOMPARE(state(), before);

  // With room again, both go through.
  prompts_->clear();
  prompts_->saveTableAnswers.push_back(path("tabella.txt"));
  click("Salva_Dati_IMG");
  prompts_->saveKmlAnswers.push_back(path("punti.kml"));
  prompts_->writeChoices.push_back(WriteChoice::WriteAnyway);
  click("ElaboraDati_IMG");
  QVERIFY(prompts_->errors.empty());
  QVERIFY(fileBytes(path("tabella.txt")).rfind("Nome\tLat\tLon\r\nP1\t45,1\t9,2\r\n", 0) == 0);
  QVERIFY(fileBytes(path("punti.kml")).rfind("<?xml", 0) == 0);
}

void TestWindowFaults::aReadOnlyTargetIsRefused() {
  openStartTable();
  for (const char* name : {"bloccata.txt", "bloccato.kml"}) {
    putBytes(path(name), "previous");
    QCOMPARE(::chmod(path(name).c_str(), 0444), 0);
  }
  prompts_->saveTableAnswers.push_back(path("bloccata.txt"));
  click("Salva_Dati_IMG");
  prompts_->saveKmlAnswers.push_back(path("bloccato.kml"));
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->errors,
           (std::vector<std::string>{"Cannot create file \"" + path("bloccata.txt") + "\". Permission denied.",
                                     "Cannot create file \"" + path("bloccato.kml") + "\". Permission denied."}));
  QCOMPARE(fileBytes(path("bloccata.txt")), std::string("previous"));
  QCOMPARE(fileBytes(path("bloccato.kml")), std::string("previous"));
}

void TestWindowFaults::pathsWithBlanksAndNonAsciiCharacters() {
  QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("Rilievi 2024 – Località")));
  const std::string table = path("Rilievi 2024 – Località/Via Roma 中 ü.txt");
  putBytes(table, kStartTable);
  prompts_->openAnswers.push_back(table);
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - Via Roma 中 ü"));
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("Via Roma 中 ü"));
  prompts_->saveTableAnswers.push_back(path("Rilievi 2024 – Località/copia è.txt"));
  click("Salva_Dati_IMG");
  prompts_->saveKmlAnswers.push_back(path("Rilievi 2024 – Località/Via Roma 中 ü.kml"));
  click("ElaboraDati_IMG");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(fileBytes(path("Rilievi 2024 – Località/copia è.txt")), kStartTable);
  QVERIFY(fileBytes(path("Rilievi 2024 – Località/Via Roma 中 ü.kml")).find("<name>Via Roma 中 ü</name>") !=
          std::string::npos);
}

// A document chosen over the table's own file, under any name, replaced
// the user's data; "Salva dati" may write the table over its own text file
// again, but not over the GPS file it was read from.
void TestWindowFaults::theTablesFilesAreNotReplaced() {
  openStartTable();
  QCOMPARE(::symlink("inizio.txt", path("collegamento.txt").c_str()), 0);
  const std::string overTable = "\" sopra la tabella da cui è fatto: scegli un altro nome.";
  for (const char* name : {"inizio.txt", "collegamento.txt"}) {
    prompts_->saveKmlAnswers.push_back(path(name));
    click("ElaboraDati_IMG");
  }
  prompts_->saveTableAnswers.push_back(path("inizio.txt"));
  click("Salva_Dati_IMG");
  prompts_->saveTableAnswers.push_back(path("copia.txt"));
  click("Salva_Dati_IMG");
  prompts_->saveKmlAnswers.push_back(path("copia.txt"));
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Impossibile scrivere \"" + path("inizio.txt") + overTable,
                                                       "Impossibile scrivere \"" + path("collegamento.txt") + overTable,
                                                       "Impossibile scrivere \"" + path("copia.txt") + overTable}));
  QCOMPARE(fileBytes(path("inizio.txt")), kStartTable);
  QCOMPARE(fileBytes(path("copia.txt")), kStartTable);
  QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
           (QStringList{"collegamento.txt", "copia.txt", "inizio.txt"}));

  if (!import::canReadOtherFormats()) return;
  const std::string gpx =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
      "<wpt lat=\"45.1\" lon=\"9.2\"><name>P1</name></wpt></gpx>\n";
  putBytes(path("giro.gpx"), gpx);
  prompts_->clear();
  prompts_->openAnswers.push_back(path("giro.gpx"));
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  prompts_->saveTableAnswers.push_back(path("giro.gpx"));
  click("Salva_Dati_IMG");
  prompts_->saveKmlAnswers.push_back(path("giro.gpx"));
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->errors,
           (std::vector<std::string>{"Impossibile scrivere una tabella di testo sopra \"" + path("giro.gpx") +
                                         "\", il file da cui la tabella è stata letta: scegli un altro nome.",
                                     "Impossibile scrivere \"" + path("giro.gpx") + overTable}));
  QCOMPARE(fileBytes(path("giro.gpx")), gpx);
}

// A pipe with no reader would hold the window for ever; a device would
// swallow the file.
void TestWindowFaults::pipesAndDevicesAreRefused() {
  putBytes(path("problemi.txt"), kStartTable + "P4\tabc\t9,5\r\n");
  prompts_->openAnswers.push_back(path("problemi.txt"));
  click("Apri_Dati_IMG");
  // Each run asked first about the row that cannot be placed, and written.
  prompts_->writeChoices.assign(3, WriteChoice::WriteAnyway);
  prompts_->saveKmlAnswers.push_back(path("problemi.kml"));
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->reports.size(), std::size_t{1});
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(::mkfifo(path("tubo").c_str(), 0600), 0);
  for (const std::string& target : {path("tubo"), std::string("/dev/null")}) {
    prompts_->saveTableAnswers.push_back(target);
    click("Salva_Dati_IMG");
    prompts_->saveKmlAnswers.push_back(target);
    click("ElaboraDati_IMG");
    prompts_->saveReportAnswers.push_back(target);
    prompts_->reports.back()->findChild<QPushButton*>("SalvaElenco_BTN")->click();
  }
  std::vector<std::string> expected;
  for (const std::string& target : {path("tubo"), std::string("/dev/null")}) {
    expected.insert(expected.end(), 3,
                    "Cannot create file \"" + target + "\". È un dispositivo o una pipe, non un file.");
  }
  QCOMPARE(prompts_->errors, expected);
}

QTEST_MAIN(TestWindowFaults)
#include "window_faults_test.moc"
