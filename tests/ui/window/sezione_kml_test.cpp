// The section of further KML options in the main window, driven as a user
// drives it.
#include "ui/window/sezione_kml.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "datetime/time_zone.h"
#include "kml/run.h"
#include "support/unzipped.h"
#include "table/table_file.h"
#include "ui/window/MenuGE.h"
#include "ui/controls.h"
#include "ui/qt_file_bytes.h"
#include "ui/dialogs/qt_prompts.h"
#include "ui/recording_prompts.h"
#include "ui/window_under_test.h"

namespace {

// Rows of a survey: number, position, height, name, kind.
std::string tableText(int rows) {
  // The header names the six columns in the order the row values follow.
  std::string text = "Punto\tLat\tLon\tQuota\tNome\tTipo\r\n";
  for (int r = 0; r < rows; ++r) {
    // Row r has number r+1, Lat 45,(r%1000), Lon 9,(r/1000), height 100+r%7, name Pr, and the kind
    // "città & <c>" when r%3 is 0, otherwise pozzo. For example, r = 1003 gives 1004, 45,3, 9,1,
    // 102, P1003, pozzo.
    text += std::to_string(r + 1) + "\t45," + std::to_string(r % 1000) + "\t9," + std::to_string(r / 1000) + "\t" +
            std::to_string(100 + r % 7) + "\tP" + std::to_string(r) + "\t" + (r % 3 ? "pozzo" : "città & <c>") + "\r\n";
  }
  return text;
}

// Two parcels, walked in time: a date and a time of day in two columns, the
// same moment with its zone in one, and a kind for folders and colours. The
// numbers jump between the parcels, and so does the time (27 minutes).
const std::string kParcelle =
    "Num\tLat\tLon\tData\tOra\tQuando\tTipo\r\n"
    "1\t45,4300\t10,9800\t06/05/2024\t10:00\t2024-05-06T10:00:00+02:00\tcampo\r\n"
    "2\t45,4300\t10,9830\t06/05/2024\t10:01\t2024-05-06T10:01:00+02:00\tcampo\r\n"
    "3\t45,4320\t10,9830\t06/05/2024\t10:02\t2024-05-06T10:02:00+02:00\tcampo\r\n"
    "4\t45,4320\t10,9800\t06/05/2024\t10:03\t2024-05-06T10:03:00+02:00\tcampo\r\n"
    "10\t45,4340\t10,9800\t06/05/2024\t10:30\t2024-05-06T10:30:00+02:00\tbosco\r\n"
    "11\t45,4340\t10,9830\t06/05/2024\t10:31\t2024-05-06T10:31:00+02:00\tbosco\r\n"
    "12\t45,4360\t10,9830\t06/05/2024\t10:32\t2024-05-06T10:32:00+02:00\tbosco\r\n";

// The search restarts one character past each hit, so matches that overlap are each counted.
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// A user's settings of the time and polygon controls, the options and
// columns the run should then take, and what its document shows for it.
struct CasoTempo {
  // The row name of the data-driven test.
  const char* name;
  const char* mode;                 // the drawing mode's radio button
  std::vector<const char*> checks;  // boxes ticked, in order
  std::vector<std::pair<const char*, const char*>> picks;  // list, item
  const char* output;               // "parcelle.kml" or ".kmz"
  // Applied to default Options, with layerName parcelle, and to roles {Lat, Lon, Num, Num, Num},
  // to build the document the run should write.
  std::function<void(kml::Options&, kml::RoleSelection&)> expected;
  // A fragment the written document must contain, exactly `times` times.
  std::string shows;
  std::size_t times = 1;            // how often `shows` is in the document
};

// Built once as a function-local static and shared by the _data function, which names the rows,
// and the test, which looks a case up by index.
const std::vector<CasoTempo>& casiTempo() {
  using kml::Mode;
  using kml::TimeSource;
  static const std::vector<CasoTempo> cases = {
      {"a date and a time of day in two columns, in UTC", "Punti_Singoli_CHK", {"DataOra_CHK"},
       {{"FusoOrario_LST", "UTC"}}, "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         o.timeSource = TimeSource::DateAndClock;
         o.timeZone = "UTC";
         r.time = "Data";
         r.clock = "Ora";
       },
       "<TimeStamp><when>2024-05-06T10:00:00Z</when></TimeStamp>"},
      {"a local time in the zone chosen", "Punti_Singoli_CHK", {"DataOra_CHK"},
       {{"FusoOrario_LST", "Europe/Rome"}}, "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         o.timeSource = TimeSource::DateAndClock;
         // 10:00 on the first row's day in May is summer time in Europe/Rome, UTC+2, so the stamp
         // reads 08:00Z.
         o.timeZone = "Europe/Rome";
         r.time = "Data";
         r.clock = "Ora";
       },
       "<TimeStamp><when>2024-05-06T08:00:00Z</when></TimeStamp>"},
      {"month first", "Punti_Singoli_CHK", {"DataOra_CHK", "MeseGiorno_CHK"}, {{"FusoOrario_LST", "UTC"}},
       "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         o.timeSource = TimeSource::DateAndClock;
         // MonthFirst reads 06/05 as the 5th of June, so the stamp has month 06 and day 05.
         o.dayOrder = datetime::DayOrder::MonthFirst;
         o.timeZone = "UTC";
         r.time = "Data";
         r.clock = "Ora";
       },
       "<when>2024-06-05T10:00:00Z</when>"},
      {"one column of times with their zone", "Punti_Singoli_CHK", {"DataOra_CHK"},
       {{"DataOra_LST", "Quando"}, {"Ora_LST", "—"}, {"FusoOrario_LST", "UTC"}}, "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         // Quando carries +02:00, so 10:00 becomes 08:00Z even with UTC chosen; choosing — in
         // Ora_LST means no clock column is used.
         o.timeSource = TimeSource::Column;
         o.timeZone = "UTC";
         r.time = "Quando";
       },
       "<when>2024-05-06T08:00:00Z</when>"},
      {"a timed path is a track", "Punti_Uniti_CHK", {"DataOra_CHK"}, {{"FusoOrario_LST", "UTC"}}, "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         // JoinedPoints with times is written as a single gx:Track.
         o.mode = Mode::JoinedPoints;
         o.timeSource = TimeSource::DateAndClock;
         o.timeZone = "UTC";
         r.time = "Data";
         r.clock = "Ora";
       },
       "<gx:Track>"},
      {"a track cut where the time jumps", "Punti_Uniti_CHK", {"DataOra_CHK", "StaccoTempo_CHK"},
       {{"FusoOrario_LST", "UTC"}}, "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         o.mode = Mode::JoinedPoints;
         o.timeSource = TimeSource::DateAndClock;
         o.timeZone = "UTC";
         // The gap text is never typed into, so its starting text must mean 600 seconds. The jump
         // from 10:03 to 10:30 is 27 minutes and splits the path into two tracks; the one-minute
         // steps do not.
         o.cutGapSeconds = 600;
         r.time = "Data";
         r.clock = "Ora";
       },
       "<gx:Track>", 2},
      {"paths with their lengths, durations and speeds", "Punti_Uniti_CHK", {"DataOra_CHK", "Lunghezze_CHK"},
       {{"FusoOrario_LST", "UTC"}}, "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         o.mode = Mode::JoinedPoints;
         o.timeSource = TimeSource::DateAndClock;
         o.timeZone = "UTC";
         // With measures on, the average-speed label appears once, for the one path.
         o.pathMeasures = kml::PathMeasures::On;
         r.time = "Data";
         r.clock = "Ora";
       },
       "velocità media: "},
      // Polygons have no times: the time box, ticked first, no longer counts.
      {"polygons, cut where the numbers jump", "Poligoni_CHK", {"DataOra_CHK", "StaccaTracciati_CHK"}, {},
       "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection&) {
         // Only the mode and the cutting are expected: the time box ticked first leaves no trace
         // in polygon mode. The numbers jump from 4 to 10, so two polygons result.
         o.mode = Mode::Polygons;
         o.cutting = kml::Cutting::On;
       },
       "<Polygon>", 2},
      {"polygons in folders and colours by kind", "Poligoni_CHK",
       {"StaccaTracciati_CHK", "Cartelle_CHK", "ColoriCategoria_CHK", "Fumetto_CHK"},
       {{"Cartelle_LST", "Tipo"}, {"ColoriCategoria_LST", "Tipo"}}, "parcelle.kml",
       [](kml::Options& o, kml::RoleSelection& r) {
         // Both lists are on Tipo, whose values campo and bosco split the rows; Fumetto_CHK adds
         // the all-columns balloon.
         o.mode = Mode::Polygons;
         o.cutting = kml::Cutting::On;
         o.folders = kml::Folders::ByColumn;
         o.colourSource = kml::ColourSource::Category;
         o.balloon = kml::Balloon::AllColumns;
         r.folder = "Tipo";
         r.category = "Tipo";
       },
       "<Polygon>", 2},
      {"a KMZ of tracks in folders", "Punti_Uniti_CHK", {"DataOra_CHK", "Cartelle_CHK"},
       {{"FusoOrario_LST", "UTC"}, {"Cartelle_LST", "Tipo"}}, "parcelle.kmz",
       [](kml::Options& o, kml::RoleSelection& r) {
         // The same tracks as in the folder case, but expected inside the KMZ's doc.kml.
         o.mode = Mode::JoinedPoints;
         o.timeSource = TimeSource::DateAndClock;
         o.timeZone = "UTC";
         o.folders = kml::Folders::ByColumn;
         r.time = "Data";
         r.clock = "Ora";
         r.folder = "Tipo";
       },
       "<gx:Track>", 2},
  };
  return cases;
}

}  // namespace

class TestSezioneKML : public QObject, private WindowUnderTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void standsInTheOptionsColumnWithEveryOptionOff();
  void columnListsFollowTheHeadersAndKeepAChoice();
  void optionsReachTheRun();
  void aKmzNameWritesTheSameDocumentInAnArchive();
  void longitudesFrom0To360AreWrittenLessThan360();
  void regionsAreOfferedForLargeSurveysOfSinglePoints();
  void regionsProposeAKmzAndRefuseAKmlName();
  void theKmlDialogTakesTheTypeOfTheProposedName();
  void timeAndPolygonControlsFollowTheMode();
  void timeListsFindTheirColumns();
  void eachTimeOrPolygonControlSetsItsOption_data();
  void eachTimeOrPolygonControlSetsItsOption();
  void aGapThatIsNoSpanOfTimeIsRefused();
  void regionsKeepTheirTimeStamps();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  void click(const char* imageButton) { clickImage(*window_, imageButton); }
  // Scrolls the box into view first, because the click lands at on-screen coordinates and the
  // options column scrolls.
  void check(const char* box) {
    auto* button = child<QAbstractButton>(box);
    child<QScrollArea>("Opzioni_LAY")->ensureWidgetVisible(button);
    // On the box, which a short text leaves far from the middle of the row.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  // Returns the path so a test can read the same table again for its expectation.
  QString open(const char* name, int rows) {
    const QString path = dir_->filePath(QLatin1String(name));
    putBytes(path, tableText(rows));
    prompts_->openAnswers.push_back(path.toStdString());
    click("Apri_Dati_IMG");
    return path;
  }
  // Returns the path whether or not anything was written; callers check for errors or for the file
  // themselves.
  QString run(const char* name) {
    const QString path = dir_->filePath(QLatin1String(name));
    prompts_->saveKmlAnswers.push_back(path.toStdString());
    click("ElaboraDati_IMG");
    return path;
  }

};

void TestSezioneKML::init() {
  QVERIFY(startWindow());
}

void TestSezioneKML::cleanup() { stopWindow(); }

// Checks that every option starts off, that the absolute altitude mode is chosen, and that in both
// languages each visible control fits the section's width. A wider size hint is allowed only for
// labels that wrap.
void TestSezioneKML::standsInTheOptionsColumnWithEveryOptionOff() {
  auto* column = child<QScrollArea>("Opzioni_LAY");
  QVERIFY(column->isVisible());
  auto* section = child<SezioneKML>("OpzioniKML_LAY");
  QVERIFY(column->widget()->isAncestorOf(section));
  for (const char* box : {"Fumetto_CHK", "Cartelle_CHK", "ColoriCategoria_CHK", "ColoriEstesi_CHK", "Estrusi_CHK",
                          "SuddividiZone_CHK"}) {
    QVERIFY2(!child<QCheckBox>(box)->isChecked(), box);
  }
  QVERIFY(child<QRadioButton>("QuotaAssoluta_CHK")->isChecked());
  QVERIFY(!child<QComboBox>("Cartelle_LST")->isEnabled());
  // Every text fits the column in both languages: nothing is cut off.
  for (int language = 0; language < 2; ++language) {
    for (QWidget* control : section->findChildren<QWidget*>()) {
      if (!control->isVisible()) continue;
      QVERIFY2(control->geometry().right() < section->width(), qPrintable(control->objectName()));
      const auto* label = qobject_cast<QLabel*>(control);
      QVERIFY2(control->sizeHint().width() <= section->width() || (label != nullptr && label->wordWrap()),
               qPrintable(control->objectName()));
    }
    // English goes on after the Italian pass, and the balloon box's text confirms the switch.
    if (language == 0) {
      click("Lingua_IMG");
      QCOMPARE(child<QCheckBox>("Fumetto_CHK")->text(), QStringLiteral("All columns in the balloon"));
    }
  }
}

void TestSezioneKML::columnListsFollowTheHeadersAndKeepAChoice() {
  open("rilievo.txt", 3);
  auto* folders = child<QComboBox>("Cartelle_LST");
  const QStringList headers = {"Punto", "Lat", "Lon", "Quota", "Nome", "Tipo"};
  for (const char* list : {"Cartelle_LST", "ColoriCategoria_LST"}) {
    auto* box = child<QComboBox>(list);
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
    QCOMPARE(items, headers);
    QCOMPARE(box->currentIndex(), 0);
  }
  check("Cartelle_CHK");
  QVERIFY(folders->isEnabled());
  // Index 5 is Tipo.
  folders->setCurrentIndex(5);
  // Adding a column grows the list from 6 to 7 items, and Tipo stays chosen by its text.
  window_->comando([this] { window_->AggiungiColonna_MEMClick(); });
  QCOMPARE(folders->count(), 7);
  QCOMPARE(folders->currentText(), QStringLiteral("Tipo"));
  // A new file with the same headers keeps Tipo as well.
  open("altro.txt", 2);
  QCOMPARE(folders->currentText(), QStringLiteral("Tipo"));
}

void TestSezioneKML::optionsReachTheRun() {
  const QString table = open("rilievo.txt", 40);
  // Indices into the headers: 1 Lat, 2 Lon, 3 Quota, 4 Nome, matching the roles expected below.
  child<QComboBox>("Latitudine_LST")->setCurrentIndex(1);
  child<QComboBox>("Longitudine_LST")->setCurrentIndex(2);
  child<QComboBox>("Quota_LST")->setCurrentIndex(3);
  child<QComboBox>("Descrizione_LST")->setCurrentIndex(4);
  check("QuoteDaColonna_CHK");
  check("DescrizioneDaColonna_CHK");
  for (const char* box : {"Fumetto_CHK", "Cartelle_CHK", "ColoriCategoria_CHK", "QuotaRelativa_CHK", "Estrusi_CHK"}) {
    check(box);
  }
  child<QComboBox>("Cartelle_LST")->setCurrentIndex(5);
  child<QComboBox>("ColoriCategoria_LST")->setCurrentIndex(5);
  const QString written = run("rilievo.kml");
  QVERIFY(prompts_->errors.empty());

  kml::Options options;
  options.layerName = "rilievo";
  options.altitudeSource = kml::AltitudeSource::Column;
  options.descriptionSource = kml::DescriptionSource::Column;
  options.balloon = kml::Balloon::AllColumns;
  options.folders = kml::Folders::ByColumn;
  options.colourSource = kml::ColourSource::Category;
  options.altitudeMode = kml::AltitudeMode::RelativeToGround;
  options.extrusion = kml::Extrusion::On;
  kml::RoleSelection roles{"Lat", "Lon", "Quota", "Nome", "Punto"};
  roles.folder = "Tipo";
  roles.category = "Tipo";
  // Reads the file afresh, so the expectation does not depend on the window's copy of the table.
  const table::OpenedTable opened = table::readTableFile(table.toStdString());
  const std::string expected = kml::buildDocument(opened.table, options, roles);
  QCOMPARE(fileBytes(written), expected);
  // The kind "città & <c>" from Tipo must appear escaped; with 40 rows, every third row carries
  // it.
  QVERIFY(expected.find("<name>città &amp; &lt;c&gt;</name>") != std::string::npos);
}

void TestSezioneKML::longitudesFrom0To360AreWrittenLessThan360() {
  const QString table = dir_->filePath(QStringLiteral("est.txt"));
  // Longitudes 151,2, 301,6 and 286,0: the last two lie beyond 180.
  putBytes(table, "Lat\tLon\r\n-33,9\t151,2\r\n-34,6\t301,6\r\n40,7\t286,0\r\n");
  prompts_->openAnswers.push_back(table.toStdString());
  click("Apri_Dati_IMG");
  // Off: the table contradicts the run, which asks first.
  prompts_->writeChoices.push_back(WriteChoice::Cancel);
  run("prima.kml");
  prompts_->saveKmlAnswers.clear();  // never asked
  QCOMPARE(prompts_->writeQuestions.size(), std::size_t{1});
  QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("prima.kml"))));

  // A click on the caption, which wraps, turns the box on.
  auto* caption = child<QLabel>("Longitudini360_LAB");
  child<QScrollArea>("Opzioni_LAY")->ensureWidgetVisible(caption);
  // The label wraps, so it is a widget of its own, and a click on it still ticks the box.
  QTest::mouseClick(caption, Qt::LeftButton);
  QVERIFY(child<QCheckBox>("Longitudini360_CHK")->isChecked());
  prompts_->clear();
  const QString written = run("est.kml");
  QVERIFY(prompts_->errors.empty());
  QVERIFY(prompts_->writeQuestions.empty());
  kml::Options options;
  options.layerName = "est";
  // With wrapping on, nothing is asked; 286,0 is written as -74.
  options.wrapLongitudes = kml::WrapLongitudes::On;
  const table::OpenedTable opened = table::readTableFile(table.toStdString());
  const std::string expected = kml::buildDocument(opened.table, options, {"Lat", "Lon", {}, {}, {}});
  QCOMPARE(fileBytes(written), expected);
  QVERIFY(expected.find("-58.4") != std::string::npos);  // 301.6 less 360
}

void TestSezioneKML::aKmzNameWritesTheSameDocumentInAnArchive() {
  if (!kml::kmzAvailable()) QSKIP("KMZ is not in this build");
  open("rilievo.txt", 40);
  check("Fumetto_CHK");
  const QString kml = run("rilievo.kml");
  const QString kmz = run("rilievo.kmz");
  QVERIFY(prompts_->errors.empty());
  // A zip archive begins with the local-file signature PK\x03\x04.
  QCOMPARE(fileBytes(kmz).substr(0, 4), std::string("PK\x03\x04", 4));
  // Compares the archive's doc.kml with the plain .kml run on the same table and options.
  const auto document = unzipped(kmz.toStdString(), "doc.kml");
  if (!document) QSKIP("unzip is not installed");
  QCOMPARE(*document, fileBytes(kml));
}

// Regions are enabled only for more than kRigheZone rows and only in single-point mode.
void TestSezioneKML::regionsAreOfferedForLargeSurveysOfSinglePoints() {
  auto* regions = child<QCheckBox>("SuddividiZone_CHK");
  QVERIFY(!regions->isEnabled());
  // Exactly kRigheZone rows leave the box disabled.
  open("piccolo.txt", SezioneKML::kRigheZone);
  QVERIFY(!regions->isEnabled());
  open("grande.txt", SezioneKML::kRigheZone + 1);
  QVERIFY(regions->isEnabled());
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  QVERIFY(!regions->isEnabled());
  QTest::mouseClick(child<QRadioButton>("Punti_Singoli_CHK"), Qt::LeftButton);
  QVERIFY(regions->isEnabled());
  window_->comando([this] { window_->EliminaRiga_MENClick(); });  // no row selected: refused
  QVERIFY(regions->isEnabled());
}

void TestSezioneKML::regionsProposeAKmzAndRefuseAKmlName() {
  if (!kml::kmzAvailable()) QSKIP("KMZ is not in this build");
  open("grande.txt", SezioneKML::kRigheZone + 1);
  child<QComboBox>("Latitudine_LST")->setCurrentIndex(1);
  child<QComboBox>("Longitudine_LST")->setCurrentIndex(2);
  check("SuddividiZone_CHK");
  // The save dialog is offered grande.kmz; answering with a .kml name is refused with an error,
  // and no file is made.
  const QString kml = run("grande.kml");
  QCOMPARE(prompts_->proposedKmlNames.back(), std::string("grande.kmz"));
  QCOMPARE(prompts_->errors,
           std::vector<std::string>{"Le regioni si scrivono in un archivio KMZ: dai al file un nome che finisce in .kmz."});
  QVERIFY(!QFile::exists(kml));
  // The .kmz name is accepted: no new error appears, and the root document links the first region
  // file.
  const QString kmz = run("grande.kmz");
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  const auto root = unzipped(kmz.toStdString(), "doc.kml");
  if (!root) QSKIP("unzip is not installed");
  QVERIFY(root->find("<href>zone/1.kml</href>") != std::string::npos);
}

void TestSezioneKML::theKmlDialogTakesTheTypeOfTheProposedName() {
  if (!kml::kmzAvailable()) QSKIP("KMZ is not in this build");
  // The real QtPrompts are used instead of the recording ones, so the dialog itself can be
  // inspected.
  QtPrompts prompts(*window_);
  QFileDialog& dialog = prompts.kmlDialog();
  // The zero-delay timer fires inside the dialog's event loop, so it reads the dialog while it is
  // open and then rejects it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QString filter;
  QString suffix;
  QTimer::singleShot(0, [&] {
    filter = dialog.selectedNameFilter();
    suffix = dialog.defaultSuffix();
    dialog.reject();
  });
  // Rejected, so no name comes back; the filter and suffix were read while the dialog showed the
  // proposed .kmz name.
  QVERIFY(!prompts.saveKmlFileName("rilievo.kmz").has_value());
  QCOMPARE(filter, QStringLiteral("Archivio KMZ di Google Earth (*.kmz)"));
  QCOMPARE(suffix, QStringLiteral("kmz"));
}

// Polygons have no times, only paths are cut at a gap or measured: what a
// mode does not use is disabled, and counts for nothing while it is.
void TestSezioneKML::timeAndPolygonControlsFollowTheMode() {
  auto* polygons = child<QRadioButton>("Poligoni_CHK");
  // All three mode buttons belong to the group named tipopunti, so choosing one clears the others.
  QCOMPARE(polygons->group(), child<QButtonGroup>("tipopunti"));
  QCOMPARE(polygons->group()->buttons().size(), 3);
  QVERIFY(!polygons->isChecked());
  for (const char* box : {"DataOra_CHK", "MeseGiorno_CHK", "StaccoTempo_CHK", "Lunghezze_CHK"}) {
    QVERIFY2(!child<QCheckBox>(box)->isChecked(), box);
  }
  // The zone list starts on the system's zone, or on UTC when that zone has no name.
  const QString system = QString::fromStdString(datetime::TimeZone::system().name());
  QCOMPARE(child<QComboBox>("FusoOrario_LST")->currentText(), system.isEmpty() ? QStringLiteral("UTC") : system);
  QVERIFY(child<QComboBox>("FusoOrario_LST")->findText(QStringLiteral("UTC")) >= 0);
  if (datetime::TimeZone::databaseAvailable()) {
    QVERIFY(child<QComboBox>("FusoOrario_LST")->findText(QStringLiteral("Europe/Rome")) >= 0);
  }

  struct Abilitati {
    const char* mode;
    bool times;
    bool gap;
    bool lengths;
  };
  const char* const timeControls[] = {"DataOra_LST", "Ora_LST", "MeseGiorno_CHK", "FusoOrario_LST"};
  // For each mode: whether times can be ticked, whether the gap box is enabled once times are
  // ticked, and whether lengths are offered.
  for (const Abilitati& a : {Abilitati{"Punti_Singoli_CHK", true, false, false},
                             Abilitati{"Punti_Uniti_CHK", true, true, true},
                             Abilitati{"Poligoni_CHK", false, false, false}}) {
    // Clicked at (8, 8), on the button's indicator.
    QTest::mouseClick(child<QRadioButton>(a.mode), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY2(child<QRadioButton>(a.mode)->isChecked(), a.mode);
    QCOMPARE(child<QCheckBox>("DataOra_CHK")->isEnabled(), a.times);
    QCOMPARE(child<QCheckBox>("Lunghezze_CHK")->isEnabled(), a.lengths);
    // Before the times box is ticked, the time controls are off in every mode.
    for (const char* control : timeControls) QVERIFY2(!child<QWidget>(control)->isEnabled(), control);
    if (a.times) check("DataOra_CHK");
    for (const char* control : timeControls) {
      QVERIFY2(child<QWidget>(control)->isEnabled() == a.times, control);
    }
    QCOMPARE(child<QCheckBox>("StaccoTempo_CHK")->isEnabled(), a.gap);
    QVERIFY(!child<QLineEdit>("StaccoTempo_TXT")->isEnabled());
    if (a.gap) {
      check("StaccoTempo_CHK");
      QVERIFY(child<QLineEdit>("StaccoTempo_TXT")->isEnabled());
      check("StaccoTempo_CHK");
    }
    // Unticking restores the starting state, so the next mode is checked from the same point.
    if (a.times) check("DataOra_CHK");
  }
  // One group: a mode of the command bar clears "Poligoni".
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton, {}, QPoint(8, 8));
  QVERIFY(!polygons->isChecked());
}

void TestSezioneKML::timeListsFindTheirColumns() {
  auto* date = child<QComboBox>("DataOra_LST");
  auto* clock = child<QComboBox>("Ora_LST");
  QCOMPARE(clock->currentText(), QStringLiteral("—"));
  auto* times = child<QCheckBox>("DataOra_CHK");
  struct Caso {
    std::string headers;
    const char* date;
    const char* clock;
    bool timesKept;  // the times ticked before stay ticked
  };
  // Data and Ora fill both lists. A lone Timestamp fills the date list and leaves no clock. With
  // no time-like header, the date list falls back to the first column and the ticked times box is
  // cleared.
  for (const Caso& c : {Caso{"Num\tLat\tLon\tData\tOra", "Data", "Ora", true},
                        Caso{"Num\tLat\tLon\tTimestamp\tNote", "Timestamp", "—", true},
                        Caso{"Num\tLat\tLon\tNote", "Num", "—", false}}) {
    const QString path = dir_->filePath(QStringLiteral("tempi.txt"));
    putBytes(path, c.headers + "\r\n1\t45,1\t9,1\t" + "\r\n");
    prompts_->openAnswers.push_back(path.toStdString());
    // Ticked before each opening, to see whether the new table keeps it.
    times->setChecked(true);
    click("Apri_Dati_IMG");
    QCOMPARE(times->isChecked(), c.timesKept);
    QCOMPARE(date->currentText(), QString::fromUtf8(c.date));
    QCOMPARE(clock->currentText(), QString::fromUtf8(c.clock));
    QCOMPARE(clock->itemText(0), QStringLiteral("—"));
    // The clock list is the date list's columns plus the leading — entry.
    QCOMPARE(clock->count(), date->count() + 1);
  }
  // A choice stays while its header is there; an added column finds the
  // columns again, as the role lists do.
  open("tempi.txt", 1);
  const QString path = dir_->filePath(QStringLiteral("tempi.txt"));
  putBytes(path, "Num\tLat\tLon\tData\tOra\tNote\r\n1\t45,1\t9,1\t06/05/2024\t10:00\tx\r\n");
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  // Note is a header but not a time column, so choosing it tests that a choice is kept only by its
  // header.
  date->setCurrentIndex(date->findText(QStringLiteral("Note")));
  // A row command leaves the choice Note, whose header is still there.
  window_->comando([this] { window_->EliminaRiga_MENClick(); });
  QCOMPARE(date->currentText(), QStringLiteral("Note"));
  // Adding a column runs the column search again: Data and Ora are found and replace Note.
  window_->comando([this] { window_->AggiungiColonna_MEMClick(); });
  QCOMPARE(date->currentText(), QStringLiteral("Data"));
  QCOMPARE(clock->currentText(), QStringLiteral("Ora"));
}

void TestSezioneKML::eachTimeOrPolygonControlSetsItsOption_data() {
  QTest::addColumn<int>("caso");
  // One row per case, named by its description; only the index is passed.
  for (std::size_t i = 0; i < casiTempo().size(); ++i) QTest::addRow("%s", casiTempo()[i].name) << static_cast<int>(i);
}

// What the user sets reaches the run: the document is the one the run
// writes with the expected options, and shows it.
void TestSezioneKML::eachTimeOrPolygonControlSetsItsOption() {
  QFETCH(int, caso);
  const CasoTempo& c = casiTempo()[static_cast<std::size_t>(caso)];
  const QString table = dir_->filePath(QStringLiteral("parcelle.txt"));
  putBytes(table, kParcelle);
  prompts_->openAnswers.push_back(table.toStdString());
  click("Apri_Dati_IMG");
  QTest::mouseClick(child<QRadioButton>(c.mode), Qt::LeftButton, {}, QPoint(8, 8));
  for (const char* box : c.checks) {
    if (std::string_view(box) == "StaccaTracciati_CHK") {
      child<QCheckBox>(box)->setChecked(true);
    } else {
      check(box);
    }
  }
  for (const auto& [list, item] : c.picks) {
    auto* box = child<QComboBox>(list);
    const int index = box->findText(QString::fromUtf8(item));
    QVERIFY2(index >= 0, item);
    box->setCurrentIndex(index);
  }
  // The skips come after the controls are set but before the run, so a skipped case writes
  // nothing.
  if (QString::fromLatin1(c.output).endsWith(QStringLiteral(".kmz")) && !kml::kmzAvailable()) {
    QSKIP("KMZ is not in this build");
  }
  // Any zone other than UTC needs the time-zone database.
  if (!datetime::TimeZone::databaseAvailable() && child<QComboBox>("FusoOrario_LST")->currentText() != "UTC") {
    QSKIP("the time-zone database is not in this build");
  }
  const QString written = run(c.output);
  QVERIFY2(prompts_->errors.empty(), prompts_->errors.empty() ? "" : prompts_->errors[0].c_str());

  kml::Options options;
  options.layerName = "parcelle";
  kml::RoleSelection roles{"Lat", "Lon", "Num", "Num", "Num"};
  c.expected(options, roles);
  // The expected document is built from the table read afresh, with the case's options and roles.
  const std::string expected = kml::buildDocument(table::readTableFile(table.toStdString()).table, options, roles);
  std::string document = fileBytes(written);
  // A .kmz is compared by its doc.kml, the same document as the .kml would hold.
  if (written.endsWith(QStringLiteral(".kmz"))) {
    const auto inside = unzipped(written.toStdString(), "doc.kml");
    if (!inside) QSKIP("unzip is not installed");
    document = *inside;
  }
  QCOMPARE(document, expected);
  // Counts the case's fragment in the document, for example two gx:Track elements when the path is
  // cut at the time jump.
  QCOMPARE(occurrences(document, c.shows), c.times);
}

void TestSezioneKML::aGapThatIsNoSpanOfTimeIsRefused() {
  open("rilievo.txt", 3);
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton, {}, QPoint(8, 8));
  check("DataOra_CHK");
  check("StaccoTempo_CHK");
  auto* gap = child<QLineEdit>("StaccoTempo_TXT");
  // The usual text colour, kept to show that the box is recoloured and then restored.
  const QColor usual = gap->palette().color(QPalette::Text);
  gap->setText(QStringLiteral("dieci minuti"));
  // Text that is not a span of time recolours the box as soon as it is typed.
  QVERIFY(gap->palette().color(QPalette::Text) != usual);
  run("rilievo.kml");
  // The run is refused with one error that quotes the text.
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  QVERIFY2(prompts_->errors[0].find("'dieci minuti'") != std::string::npos, prompts_->errors[0].c_str());
  // Nothing asked, nothing written.
  QVERIFY(prompts_->proposedKmlNames.empty());
  gap->setText(QStringLiteral("1h30min"));
  // 1h30min reads as a span of time, so the colour goes back to the usual one.
  QCOMPARE(gap->palette().color(QPalette::Text), usual);
}

void TestSezioneKML::regionsKeepTheirTimeStamps() {
  if (!kml::kmzAvailable()) QSKIP("KMZ is not in this build");
  std::string text = "Num\tLat\tLon\tTimestamp\r\n";
  // r runs from 0 to kRigheZone inclusive, giving one row more than the threshold, so regions are
  // enabled. The minutes cycle through 10..59.
  for (int r = 0; r <= SezioneKML::kRigheZone; ++r) {
    text += std::to_string(r + 1) + "\t45," + std::to_string(r % 1000) + "\t9," + std::to_string(r / 1000) +
            "\t2024-05-06T10:" + std::to_string(10 + r % 50) + ":00Z\r\n";
  }
  const QString table = dir_->filePath(QStringLiteral("grande.txt"));
  putBytes(table, text);
  prompts_->openAnswers.push_back(table.toStdString());
  click("Apri_Dati_IMG");
  check("SuddividiZone_CHK");
  check("DataOra_CHK");
  // The Timestamp header is found for the date list.
  QCOMPARE(child<QComboBox>("DataOra_LST")->currentText(), QStringLiteral("Timestamp"));
  const QString kmz = run("grande.kmz");
  QVERIFY(prompts_->errors.empty());
  const auto root = unzipped(kmz.toStdString(), "zone/1.kml");
  if (!root) QSKIP("unzip is not installed");
  // Row 0, at 10:10, lands in the first region file with its stamp kept.
  QVERIFY(root->find("<TimeStamp><when>2024-05-06T10:10:00Z</when></TimeStamp>") != std::string::npos);
}

QTEST_MAIN(TestSezioneKML)
#include "sezione_kml_test.moc"
