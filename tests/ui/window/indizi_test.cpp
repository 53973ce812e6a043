// What the window takes from each table it opens: the number format of the
// coordinate cells, the roles found by their headers, the reference system
// the values fit; the question before a run the table contradicts, and
// what the message after a run says.
#include "ui/window/MenuGE.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ui/common/lingue.h"
#include "ui/dialogs/qt_prompts.h"
#include "ui/window/griglia.h"
#include "ui/window/window_fixture.h"

class TestIndizi : public WindowFixture {
  Q_OBJECT

 private slots:
  void numberFormatFollowsEachFile();
  void numberFormatOfCellsWithoutDecimalsIsTheRememberedOne();
  void degreesUnderUtmAreToldAtOpenAndAskedBeforeWriting();
  void questionAnswersWriteWhatTheyNameOrNothing();
  void rolesFoundAreRolesUsed();
  void messageAfterARunSaysWhatAndWhere();
  void gridShowsRowNumbersSizesColumnsAndTellsCutTexts();
  void emptyGridInvitesAndTheOpenDialogListsEveryKind();
  void realQuestionBoxesAnswerAsClicked();

 private:
  bool punto() { return child<QRadioButton>("NumeroConPunto_CHK")->isChecked(); }
  bool virgola() { return child<QRadioButton>("NumeroConVirgola_CHK")->isChecked(); }
  void scegliSistema(const char* definition) {
    auto* list = child<QComboBox>("SistemaRiferimento_LST");
    const int item = list->findData(QString::fromLatin1(definition));
    QVERIFY(item >= 0);
    list->setCurrentIndex(item);
  }
  QString sistema() { return child<QComboBox>("SistemaRiferimento_LST")->currentText(); }
};

void TestIndizi::numberFormatFollowsEachFile() {
  // A comma file (through the preview) has points; then a TAB file with
  // decimal commas: each open sets the format its cells show.
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  openTable("virgole.csv", "Punto,Lat,Lon\r\n1,45.1,9.1\r\n2,45.2,9.2\r\n");
  QVERIFY(punto());
  std::string tab = "Punto\tLat\tLon\r\n";
  for (int r = 0; r < 31; ++r) tab += std::to_string(r + 1) + "\t45," + std::to_string(r) + "\t9,5\r\n";
  openTable("tab.txt", tab);
  QVERIFY(virgola());
  // Every row placed: nothing to ask, the run writes them all.
  prompts_->saveKmlAnswers.push_back(tempFile("tab.kml").toStdString());
  click("ElaboraDati_IMG");
  QVERIFY(prompts_->writeQuestions.empty());
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati: 31 punti in tab.kml"}));

  // The user's change holds for the table, until the next open.
  QTest::mouseClick(child<QRadioButton>("NumeroConPunto_CHK"), Qt::LeftButton);
  QVERIFY(punto());
  openTable("tab2.txt", tab);
  QVERIFY(virgola());
  // And back: a table of points after one of commas.
  openTable("punti.txt", "Punto\tLat\tLon\r\n1\t45.1\t9.1\r\n");
  QVERIFY(punto());
}

void TestIndizi::numberFormatOfCellsWithoutDecimalsIsTheRememberedOne() {
  struct Case {
    const char* name;
    const char* userChoice;  // clicked before the open
    std::string cells;
    bool point;
  };
  const Case cases[] = {
      {"whole numbers, comma chosen", "NumeroConVirgola_CHK", "1\t45\t9\r\n", false},
      {"whole numbers, point chosen", "NumeroConPunto_CHK", "1\t45\t9\r\n", true},
      {"empty cells, point chosen", "NumeroConPunto_CHK", "1\t\t\r\n", true},
      {"mostly commas", "NumeroConPunto_CHK", "1\t45,1\t9,1\r\n2\t45.2\t9,2\r\n", false},
      {"a comma outside the digits", "NumeroConVirgola_CHK", "1\t45.1,\t9.1\r\n", true},
  };
  for (const Case& c : cases) {
    QTest::mouseClick(child<QRadioButton>(c.userChoice), Qt::LeftButton);
    openTable("formato.txt", "Punto\tLat\tLon\r\n" + c.cells);
    QVERIFY2(punto() == c.point, c.name);
  }
  // A new table shows nothing: the remembered choice, the last the user made.
  QTest::mouseClick(child<QRadioButton>("NumeroConPunto_CHK"), Qt::LeftButton);
  openTable("virgole.txt", "Punto\tLat\tLon\r\n1\t45,1\t9,1\r\n");
  QVERIFY(virgola());
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  QVERIFY(punto());
  // Pasting coordinates into the empty columns shows their format.
  QTest::mouseClick(child<QRadioButton>("NumeroConVirgola_CHK"), Qt::LeftButton);
  QTest::mouseClick(child<QRadioButton>("NumeroConVirgola_CHK"), Qt::LeftButton);
  selectCell(0, 0);
  QApplication::clipboard()->setText(QStringLiteral("45.5\t9.5\n45.6\t9.6\n"));
  trigger("Incolla_ACT");
  QVERIFY(punto());
}

void TestIndizi::degreesUnderUtmAreToldAtOpenAndAskedBeforeWriting() {
  if (!PINTARA_HAS_PROJ) QSKIP("Built without PROJ: no projected systems");
  scegliSistema("EPSG:32632");
  openTable("gradi.txt", "Punto\tLat\tLon\r\n1\t45,1\t9,1\r\n2\t45,2\t9,2\r\n3\t45,3\t9,3\r\n");
  // Told at once, in the status and beside the list, with the fix.
  auto* stato = child<QLabel>("Stato_LAB");
  QVERIFY(stato->isVisible());
  QVERIFY2(stato->text().contains(QStringLiteral("I valori sembrano gradi, non metri")), qPrintable(stato->text()));
  QVERIFY(child<QLabel>("ConsiglioSistema_LAB")->isVisible());
  auto* fix = child<QPushButton>("SistemaSuggerito1_BTN");
  QCOMPARE(fix->text(), QStringLiteral("WGS84, gradi decimali"));

  // Asked before the file dialog; cancelled, nothing is named or written.
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->writeQuestions.size(), std::size_t{1});
  QVERIFY2(prompts_->writeQuestions[0].find("I valori sembrano gradi") != std::string::npos,
           prompts_->writeQuestions[0].c_str());
  QVERIFY(prompts_->proposedKmlNames.empty());
  QVERIFY(prompts_->infos.empty());
  prompts_->clear();

  // One click applies the system the values fit: the advice goes, and the
  // run asks nothing.
  QTest::mouseClick(fix, Qt::LeftButton);
  QCOMPARE(sistema(), QStringLiteral("WGS84, gradi decimali"));
  QVERIFY(!stato->isVisible());
  QVERIFY(!child<QLabel>("ConsiglioSistema_LAB")->isVisible());
  prompts_->saveKmlAnswers.push_back(tempFile("gradi.kml").toStdString());
  click("ElaboraDati_IMG");
  QVERIFY(prompts_->writeQuestions.empty());
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Dati elaborati: 3 punti in gradi.kml"}));

  // Metres in a geographic system offer the grids they fit.
  openTable("metri.txt", "Punto\tNord\tEst\r\n1\t5000000\t1500000\r\n2\t5000100\t1500100\r\n");
  QVERIFY(child<QLabel>("ConsiglioSistema_LAB")->isVisible());
  QVERIFY2(child<QPushButton>("SistemaSuggerito1_BTN")->text().contains(QStringLiteral("Gauss-Boaga")),
           qPrintable(child<QPushButton>("SistemaSuggerito1_BTN")->text()));
}

void TestIndizi::questionAnswersWriteWhatTheyNameOrNothing() {
  // Two rows of four cannot be placed.
  openTable("rotte.txt", "Punto\tLat\tLon\r\n1\t45,1\t9,1\r\n2\tabc\t9,2\r\n3\t45,3\t9,3\r\n4\t--\t9,4\r\n");
  struct Case {
    const char* name;
    WriteChoice answer;
    const char* written;  // the notice, or nullptr for nothing written
  };
  const Case cases[] = {
      {"cancel", WriteChoice::Cancel, nullptr},
      {"write anyway", WriteChoice::WriteAnyway, "Dati elaborati: 4 punti in domanda.kml"},
      {"skip", WriteChoice::SkipInvalid, "Dati elaborati: 2 punti in domanda.kml; 2 righe saltate"},
  };
  for (const Case& c : cases) {
    prompts_->clear();
    QFile::remove(tempFile("domanda.kml"));
    prompts_->writeChoices.push_back(c.answer);
    prompts_->saveKmlAnswers.push_back(tempFile("domanda.kml").toStdString());
    click("ElaboraDati_IMG");
    QVERIFY2(prompts_->errors.empty(), c.name);
    QCOMPARE(prompts_->writeQuestions, (std::vector<std::string>{"2 righe su 4 non possono essere posizionate."}));
    if (c.written == nullptr) {
      QVERIFY2(prompts_->proposedKmlNames.empty(), c.name);
      QVERIFY2(prompts_->infos.empty(), c.name);
      QVERIFY2(!QFile::exists(tempFile("domanda.kml")), c.name);
      continue;
    }
    QCOMPARE(prompts_->infos, (std::vector<std::string>{c.written}));
    const std::string kml = fileBytes(tempFile("domanda.kml"));
    const std::size_t placemarks = [&] {
      std::size_t n = 0;
      for (std::size_t at = kml.find("<Placemark>"); at != std::string::npos; at = kml.find("<Placemark>", at + 1)) ++n;
      return n;
    }();
    QCOMPARE(placemarks, c.answer == WriteChoice::SkipInvalid ? std::size_t{2} : std::size_t{4});
  }
  // The question in the interface language.
  prompts_->clear();
  click("Lingua_IMG");
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->writeQuestions, (std::vector<std::string>{"2 of 4 rows cannot be placed."}));
  QCOMPARE(prompts_->writeLanguages, (std::vector<text::Language>{text::Language::English}));
}

void TestIndizi::rolesFoundAreRolesUsed() {
  auto checked = [this](const char* name) { return child<QRadioButton>(name)->isChecked(); };
  openTable("ruoli.txt",
            "Nome\tLat\tLon\tQuota\tColore\r\nA\t45,1\t9,1\t10\tverde\r\nB\t45,2\t9,2\t12\t\r\nC\t45,3\t9,3\t11\trosso\r\n");
  QVERIFY(checked("DescrizioneDaColonna_CHK"));
  QVERIFY(checked("ColoreColonna_CHK"));
  QCOMPARE(child<QComboBox>("Descrizione_LST")->currentText(), QStringLiteral("Nome"));
  QCOMPARE(child<QComboBox>("ColoreColonna_LST")->currentText(), QStringLiteral("Colore"));
  // The height column proposed, the ground level kept.
  QCOMPARE(child<QComboBox>("Quota_LST")->currentText(), QStringLiteral("Quota"));
  QVERIFY(checked("QuoteAlivelloTerreno_CHK"));

  // A colour column of other words is not a colour column; no name column, no names.
  openTable("altri.txt", "Lat\tLon\tColore\r\n45,1\t9,1\tverde\r\n45,2\t9,2\tcespuglio\r\n");
  QVERIFY(checked("DescrizioneNessuna_CHK"));
  QVERIFY(checked("ColoreUnico_CHK"));
  // Undo puts the first table's roles back, buttons and all.
  trigger("Annulla_ACT");
  QVERIFY(checked("DescrizioneDaColonna_CHK"));
  QVERIFY(checked("ColoreColonna_CHK"));

  // An added column found by its header: a new table's letters name none.
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  setCounters(QStringLiteral("3"), QStringLiteral("2"));
  click("Nuovi_Dati_IMG");
  QVERIFY(checked("DescrizioneNessuna_CHK"));
  QVERIFY(checked("ColoreUnico_CHK"));
}

void TestIndizi::messageAfterARunSaysWhatAndWhere() {
  std::string text = "N\tLat\tLon\r\n";
  for (int r = 0; r < 1234; ++r) {
    // Three runs of numbers: the path is cut twice.
    const int n = r < 400 ? r : r < 800 ? r + 100 : r + 200;
    text += std::to_string(n) + "\t45," + std::to_string(r % 100) + "\t9,5\r\n";
  }
  openTable("rilievo.txt", text);
  struct Case {
    const char* name;
    std::vector<const char*> clicks;
    const char* notice;
  };
  const Case cases[] = {
      {"points", {}, "Dati elaborati: 1.234 punti in rilievo.kml"},
      {"paths", {"Punti_Uniti_CHK", "StaccaTracciati_CHK"}, "Dati elaborati: 3 percorsi, 1.234 punti in rilievo.kml"},
      {"English", {"Lingua_IMG"}, "Data processed: 3 paths, 1,234 points in rilievo.kml"},
  };
  for (const Case& c : cases) {
    prompts_->clear();
    for (const char* control : c.clicks) {
      if (QLatin1String(control).endsWith(QLatin1String("_IMG"))) click(control);
      else QTest::mouseClick(child<QAbstractButton>(control), Qt::LeftButton);
    }
    prompts_->saveKmlAnswers.push_back(tempFile("rilievo.kml").toStdString());
    click("ElaboraDati_IMG");
    QCOMPARE(prompts_->infos, (std::vector<std::string>{c.notice}));
  }
}

void TestIndizi::gridShowsRowNumbersSizesColumnsAndTellsCutTexts() {
  const std::string note(300, 'x');
  std::string text = "Punto\tLat\tLon\tNote\r\n";
  for (int r = 0; r < 30; ++r) text += std::to_string(r + 100) + "\t5000012,345\t1500012,345\t" + note + "\r\n";
  openTable("griglia.txt", text);
  auto* grid = static_cast<Griglia*>(child<QTableView>("Tabella_TXT"));
  // Row 21 is the one the map and the report call "Riga 21".
  QVERIFY(grid->verticalHeader()->isVisible());
  QCOMPARE(grid->model()->headerData(20, Qt::Vertical).toInt(), 21);
  // The coordinates shown whole, the long note capped.
  const QFontMetrics metrics = grid->fontMetrics();
  QVERIFY(grid->columnWidth(1) >= metrics.horizontalAdvance(QStringLiteral("5000012,345")));
  QCOMPARE(grid->columnWidth(3), Griglia::kLarghezzaMassima);
  QVERIFY(grid->columnWidth(0) < grid->columnWidth(1));
  // The cut cell's whole text is its tooltip; a whole one has none.
  QCOMPARE(grid->testoTagliato(grid->model()->index(0, 3)), QString::fromStdString(note));
  QVERIFY(grid->testoTagliato(grid->model()->index(0, 1)).isEmpty());
}

void TestIndizi::emptyGridInvitesAndTheOpenDialogListsEveryKind() {
  auto* grid = static_cast<Griglia*>(child<QTableView>("Tabella_TXT"));
  QVERIFY(grid->mostraInvito());
  openTable("uno.txt", "Lat\tLon\r\n45\t9\r\n");
  QVERIFY(!grid->mostraInvito());

  QtPrompts prompts(*window_);
  const QStringList filters = prompts.openDialog().nameFilters();
  QVERIFY2(filters.first().startsWith(QStringLiteral("Tutti i file supportati (")), qPrintable(filters.first()));
  for (const char* pattern : {"*.txt", "*.csv", "*.xlsx", "*.ods", "*.gpx", "*.shp", "*.kmz"}) {
    QVERIFY2(filters.first().contains(QLatin1String(pattern)), pattern);
  }
}

void TestIndizi::realQuestionBoxesAnswerAsClicked() {
  QtPrompts prompts(*window_);
  // Clicks the button of that text, or presses Escape for none, and keeps
  // the buttons the box showed.
  auto answer = [](QStringList& seen, QString press) {
    QTimer::singleShot(0, [&seen, press] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      for (QAbstractButton* b : box->buttons()) seen.append(b->text());
      if (press.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == press) b->click();
      }
    });
  };
  QStringList seen;
  answer(seen, QString());
  QCOMPARE(prompts.askWrite("1 riga su 3 non può essere posizionata.", text::Language::Italian), WriteChoice::Cancel);
  seen.sort();
  QCOMPARE(seen, (QStringList{"Annulla", "Salta le righe non valide", "Scrivi comunque"}));
  seen.clear();
  answer(seen, QStringLiteral("Salta le righe non valide"));
  QCOMPARE(prompts.askWrite("?", text::Language::Italian), WriteChoice::SkipInvalid);
  seen.clear();
  // The answers speak the installed language, the question's.
  installaLingua(kLingue[1]);
  answer(seen, QStringLiteral("Write anyway"));
  QCOMPARE(prompts.askWrite("?", text::Language::English), WriteChoice::WriteAnyway);
  installaLingua(kLingue[0]);
  seen.clear();
  answer(seen, QStringLiteral("Non salvare"));
  QCOMPARE(prompts.askSave("Salvare le modifiche a Punti?"), SaveChoice::DontSave);
  seen.clear();
  answer(seen, QString());
  QCOMPARE(prompts.askSave("Salvare le modifiche a Punti?"), SaveChoice::Cancel);
}

QTEST_MAIN(TestIndizi)
#include "indizi_test.moc"
