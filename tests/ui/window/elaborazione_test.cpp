// "Elabora Dati" in the window: the document the run writes from the
// options as they stand when it starts, the progress and the notice.
#include "ui/window/MenuGE.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "kml/run.h"
#include "ui/window/window_fixture.h"

// Each slot drives the window through the fixture's helpers: queued answers in prompts_ stand in
// for the dialogs, and what the prompts record (errors, infos, proposed names) is checked
// afterwards together with the written file.
class TestElaborazione : public WindowFixture {
  Q_OBJECT

 private slots:
  void kmlRunWritesTheCoreDocument();
  void kmlRunCancelledSaysNothing();
  void kmlRunProgressOnEmptyAndLongTables();
  void kmlRunAfterLanguageSwitchWritesTheSameFile();
  void addedTextsFollowTheLanguage();
  void kmlRunTakesItsOptionsAtTheStart();
};

// Opens the example survey, maps the role lists to columns, then runs "Elabora Dati" once per case
// and requires the file to match, byte for byte, kml::buildDocument on the same table with the
// options the case expects.
void TestElaborazione::kmlRunWritesTheCoreDocument() {
  QString path = tempFile("rilievo.txt");
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  // The expected document is built from the column names in the selection below. These indices are
  // what make the window pick those same columns.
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
  // Every case starts from the layer name the window takes from the opened file ("rilievo") and
  // the single colour chosen above. The lambda then applies only what the case changes.
  auto options = [](auto change) {
    kml::Options o;
    o.layerName = "rilievo";
    o.oneColour = "blu";
    change(o);
    return o;
  };
  // The cases run in order on the same window, so each case's clicks must also set back what the
  // previous case changed. For example, "joined and cut" clicks DescrizioneNessuna and ColoreUnico
  // again after "columns" chose the columns.
  const Case cases[] = {
      {"defaults", {"DescrizioneNessuna_CHK", "ColoreUnico_CHK"}, options([](kml::Options&) {})},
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
    // Cleared so that errors, infos and proposed names hold only this run's prompts.
    prompts_->clear();
    for (const char* control : c.clicks) QTest::mouseClick(child<QAbstractButton>(control), Qt::LeftButton);
    // Points read in the comma file's cells place no row: written as asked.
    prompts_->writeChoices = {WriteChoice::WriteAnyway};
    // A fresh file per case (uscita0.kml, uscita1.kml, ...), so no case can pass by reading an
    // earlier case's output.
    QString out = tempFile("uscita") + QString::number(n++) + ".kml";
    prompts_->saveKmlAnswers.push_back(out.toStdString());
    click("ElaboraDati_IMG");
    QVERIFY2(prompts_->errors.empty(), c.name);
    QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"rilievo"}));
    // The notice names only the part of the path after the last '/'. In JoinedPoints mode it also
    // reports the path count, here "2 percorsi, ".
    QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati: " +
                                                        std::string(c.options.mode == kml::Mode::JoinedPoints
                                                                        ? "2 percorsi, "
                                                                        : "") +
                                                        "12 punti in " + out.section('/', -1).toStdString()}));
    std::string expected = kml::buildDocument(window_->tabella(), c.options, selection);
    QVERIFY2(fileBytes(out) == expected, c.name);
    // With the 12 points reported above, the progress range ends at 11, one less than the count.
    // The value reaching it shows the run went to the end.
    QCOMPARE(window_->progresso().maximum(), 11);
    QCOMPARE(window_->progresso().value(), 11);
  }
}

// No save answer is queued here, so the save prompt proposes "lungo" and gets no file: the run
// stops there.
void TestElaborazione::kmlRunCancelledSaysNothing() {
  prompts_->openAnswers.push_back(writeTable("lungo.txt", tableText(120)).toStdString());
  click("Apri_Dati_IMG");
  prompts_->clear();
  // Read after opening the table, so any movement the open caused is not counted.
  const int barBefore = child<QProgressBar>("barra")->value();
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"lungo"}));
  // Nothing was written: "Dati elaborati" would not be true.
  QVERIFY(prompts_->infos.empty());
  QVERIFY(prompts_->errors.empty());
  // Cancelled before anything is written: the bar does not move.
  QCOMPARE(child<QProgressBar>("barra")->value(), barBefore);

  // A path cut that meets a first-column text that is no integer stops the
  // run before the dialog, without the notice.
  QString path = writeTable("taglio.txt", "N\tLat\tLon\r\n1\t45\t9\r\nx\t45\t9\r\n");
  // The second row's first cell is "x". Joined points with cutting is the combination whose
  // parsing the comment above describes.
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  prompts_->clear();
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  QTest::mouseClick(child<QCheckBox>("StaccaTracciati_CHK"), Qt::LeftButton);
  click("ElaboraDati_IMG");
  // The error quotes the offending cell text as it stands.
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"'x' is not a valid integer value."}));
  QVERIFY(prompts_->infos.empty());
  QVERIFY(prompts_->proposedKmlNames.empty());
}

// The first run uses the table the window starts with, before any file is opened.
void TestElaborazione::kmlRunProgressOnEmptyAndLongTables() {
  auto* bar = child<QProgressBar>("barra");
  prompts_->saveKmlAnswers.push_back(tempFile("vuoto.kml").toStdString());
  click("ElaboraDati_IMG");
  // On that table the progress range and value are both -1, while the visible bar is shown full.
  QCOMPARE(window_->progresso().maximum(), -1);
  QCOMPARE(window_->progresso().value(), -1);
  QCOMPARE(bar->value(), bar->maximum());  // shown full

  prompts_->openAnswers.push_back(writeTable("lungo.txt", tableText(120)).toStdString());
  click("Apri_Dati_IMG");
  // The spy is attached after the open, so it records only the run's values, plus those caused by
  // resetting the range.
  QSignalSpy values(bar, &QProgressBar::valueChanged);
  prompts_->saveKmlAnswers.push_back(tempFile("lungo.kml").toStdString());
  click("ElaboraDati_IMG");
  QList<int> seen;
  for (const QList<QVariant>& v : values) seen.append(v.at(0).toInt());
  // Lowering the maximum first pulls the old value down with it.
  QCOMPARE(seen.mid(seen.indexOf(0)), (QList<int>{0, 50, 100, 119}));
  QCOMPARE(bar->maximum(), 119);
}

// The language switch changes the notice but not the written document.
void TestElaborazione::kmlRunAfterLanguageSwitchWritesTheSameFile() {
  prompts_->openAnswers.push_back(writeTable("punti.txt", tableText(5)).toStdString());
  click("Apri_Dati_IMG");
  prompts_->saveKmlAnswers.push_back(tempFile("prima.kml").toStdString());
  click("ElaboraDati_IMG");
  click("Lingua_IMG");
  prompts_->saveKmlAnswers.push_back(tempFile("dopo.kml").toStdString());
  click("ElaboraDati_IMG");
  // Without this check, two empty files would also compare equal.
  QVERIFY(!fileBytes(tempFile("prima.kml")).empty());
  QCOMPARE(fileBytes(tempFile("dopo.kml")), fileBytes(tempFile("prima.kml")));
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati: 5 punti in prima.kml",
                                                      "Data processed: 5 points in dopo.kml"}));
}

// The texts the run adds follow the interface: the same bytes as the core's
// run in that language, the command line's with --language.
void TestElaborazione::addedTextsFollowTheLanguage() {
  prompts_->openAnswers.push_back(writeTable("punti.txt", tableText(3)).toStdString());
  click("Apri_Dati_IMG");
  QTest::mouseClick(child<QAbstractButton>("DescrizioneNessuna_CHK"), Qt::LeftButton);
  child<QCheckBox>("ColoriCategoria_CHK")->setChecked(true);
  kml::Options options;
  options.layerName = "punti";
  options.colourSource = kml::ColourSource::Category;
  kml::RoleSelection selection{"Lat", "Lon", "Punto", "Punto", "Punto"};
  selection.category = "Punto";
  // Italian comes first because the window starts in Italian (the notices above are Italian).
  // Lingua_IMG at the end of each pass switches to the next language.
  for (text::Language language : {text::Language::Italian, text::Language::English}) {
    const QString name = tempFile(language == text::Language::English ? "en.kml" : "it.kml");
    prompts_->saveKmlAnswers.push_back(name.toStdString());
    click("ElaboraDati_IMG");
    // Only the expected document takes the language from here. The window's run used the
    // interface's own language.
    options.language = language;
    const std::string written = fileBytes(name);
    QVERIFY(written == kml::buildDocument(window_->tabella(), options, selection));
    // Checked separately so the equality above cannot pass with a legend that ignores the
    // language.
    const char* legend = language == text::Language::English ? "<name>Legend</name>" : "<name>Legenda</name>";
    QVERIFY2(written.find(legend) != std::string::npos, legend);
    click("Lingua_IMG");
  }
}

void TestElaborazione::kmlRunTakesItsOptionsAtTheStart() {
  // 200 rows give the run progress steps, and the event loop runs at one of them, which is when
  // the zero-delay timer below fires.
  prompts_->openAnswers.push_back(writeTable("punti.txt", tableText(200)).toStdString());
  click("Apri_Dati_IMG");
  kml::Options atStart;
  atStart.layerName = "punti";
  atStart.descriptionSource = kml::DescriptionSource::Column;  // "Punto" names the points
  // The last three roles all name "Punto". The expected document reads the description from that
  // column.
  kml::RoleSelection selection{"Lat", "Lon", "Punto", "Punto", "Punto"};
  // A change of mode and layer name at a progress step reaches neither the
  // document nor the proposed file name.
  QTimer::singleShot(0, [&] {
    child<QRadioButton>("Punti_Uniti_CHK")->setChecked(true);
    child<QLineEdit>("NomeLayer_TXT")->setText(QStringLiteral("altro"));
  });
  prompts_->saveKmlAnswers.push_back(tempFile("opzioni.kml").toStdString());
  click("ElaboraDati_IMG");
  // Proves the timer did fire during the run, so a matching document means the change was ignored,
  // not missed.
  QVERIFY(child<QRadioButton>("Punti_Uniti_CHK")->isChecked());
  QCOMPARE(prompts_->proposedKmlNames, (std::vector<std::string>{"punti"}));
  QVERIFY(fileBytes(tempFile("opzioni.kml")) == kml::buildDocument(window_->tabella(), atStart, selection));
}

QTEST_MAIN(TestElaborazione)
#include "elaborazione_test.moc"
