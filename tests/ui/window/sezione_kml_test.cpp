// The section of further KML options in the main window, driven as a user
// drives it.
#include "ui/window/sezione_kml.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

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
  std::string text = "Punto\tLat\tLon\tQuota\tNome\tTipo\r\n";
  for (int r = 0; r < rows; ++r) {
    text += std::to_string(r + 1) + "\t45," + std::to_string(r % 1000) + "\t9," + std::to_string(r / 1000) + "\t" +
            std::to_string(100 + r % 7) + "\tP" + std::to_string(r) + "\t" + (r % 3 ? "pozzo" : "città & <c>") + "\r\n";
  }
  return text;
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
  void regionsAreOfferedForLargeSurveysOfSinglePoints();
  void regionsProposeAKmzAndRefuseAKmlName();
  void theKmlDialogTakesTheTypeOfTheProposedName();

 private:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  void click(const char* imageButton) { clickImage(*window_, imageButton); }
  void check(const char* box) {
    auto* button = child<QAbstractButton>(box);
    child<QScrollArea>("Opzioni_LAY")->ensureWidgetVisible(button);
    // On the box, which a short text leaves far from the middle of the row.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  QString open(const char* name, int rows) {
    const QString path = dir_->filePath(QLatin1String(name));
    putBytes(path, tableText(rows));
    prompts_->openAnswers.push_back(path.toStdString());
    click("Apri_Dati_IMG");
    return path;
  }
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
  folders->setCurrentIndex(5);
  window_->comando([this] { window_->AggiungiColonna_MEMClick(); });
  QCOMPARE(folders->count(), 7);
  QCOMPARE(folders->currentText(), QStringLiteral("Tipo"));
  open("altro.txt", 2);
  QCOMPARE(folders->currentText(), QStringLiteral("Tipo"));
}

void TestSezioneKML::optionsReachTheRun() {
  const QString table = open("rilievo.txt", 40);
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
  const table::OpenedTable opened = table::readTableFile(table.toStdString());
  const std::string expected = kml::buildDocument(opened.table, options, roles);
  QCOMPARE(fileBytes(written), expected);
  QVERIFY(expected.find("<name>città &amp; &lt;c&gt;</name>") != std::string::npos);
}

void TestSezioneKML::aKmzNameWritesTheSameDocumentInAnArchive() {
  if (!kml::kmzAvailable()) QSKIP("KMZ is not in this build");
  open("rilievo.txt", 40);
  check("Fumetto_CHK");
  const QString kml = run("rilievo.kml");
  const QString kmz = run("rilievo.kmz");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(fileBytes(kmz).substr(0, 4), std::string("PK\x03\x04", 4));
  const auto document = unzipped(kmz.toStdString(), "doc.kml");
  if (!document) QSKIP("unzip is not installed");
  QCOMPARE(*document, fileBytes(kml));
}

void TestSezioneKML::regionsAreOfferedForLargeSurveysOfSinglePoints() {
  auto* regions = child<QCheckBox>("SuddividiZone_CHK");
  QVERIFY(!regions->isEnabled());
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
  const QString kml = run("grande.kml");
  QCOMPARE(prompts_->proposedKmlNames.back(), std::string("grande.kmz"));
  QCOMPARE(prompts_->errors,
           std::vector<std::string>{"Regions are written as a KMZ archive: give the file a name ending in .kmz."});
  QVERIFY(!QFile::exists(kml));
  const QString kmz = run("grande.kmz");
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  const auto root = unzipped(kmz.toStdString(), "doc.kml");
  if (!root) QSKIP("unzip is not installed");
  QVERIFY(root->find("<href>zone/1.kml</href>") != std::string::npos);
}

void TestSezioneKML::theKmlDialogTakesTheTypeOfTheProposedName() {
  if (!kml::kmzAvailable()) QSKIP("KMZ is not in this build");
  QtPrompts prompts(*window_);
  QFileDialog& dialog = prompts.kmlDialog();
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QString filter;
  QString suffix;
  QTimer::singleShot(0, [&] {
    filter = dialog.selectedNameFilter();
    suffix = dialog.defaultSuffix();
    dialog.reject();
  });
  QVERIFY(!prompts.saveKmlFileName("rilievo.kmz").has_value());
  QCOMPARE(filter, QStringLiteral("Archivio KMZ di Google Earth (*.kmz)"));
  QCOMPARE(suffix, QStringLiteral("kmz"));
}

QTEST_MAIN(TestSezioneKML)
#include "sezione_kml_test.moc"
