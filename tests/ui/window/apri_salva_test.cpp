// Opening and saving tables: the open dialog, dropped and recent files, the
// import preview, the status of skipped lines, the question before unsaved
// edits are lost and the asterisk that marks them.
#include "ui/window/MenuGE.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "ui/window/image_button.h"
#include "import/import_preview.h"
#include "ui/window/captions.h"
#include "ui/window/window_fixture.h"

// Each private slot is a QTest test function, and the two _data slots supply rows for the slot of
// the same name. Scripted answers are queued on prompts_ before the click that consumes them. The
// recorded infos, errors, questions and previews are read afterwards.
class TestApriSalva : public WindowFixture {
  Q_OBJECT

 private slots:
  void openFillsTableCountersListsAndCaption();
  void openMovesTheProgressBarEvery50Rows();
  void openCancelledShowsNotice();
  void openFailureLeavesEverythingAsItWas();
  void openFailureIsToldInTheWindowsLanguage();
  void droppedFileOpensLikeApriDati();
  void plainTablesOpenWithoutThePreview_data();
  void plainTablesOpenWithoutThePreview();
  void commaFilesOpenThroughThePreview();
  void thePreviewsLastChoiceIsWhatOpens();
  void cancelledPreviewChangesNothing();
  void statusTellsTheLinesSkippedInBothLanguages();
  void statusTellsOpenQuotesAndAHeaderWithoutCoordinates();
  void saveWritesTheTable();
  void saveCancelledAndWithoutColumns();
  void guardedCommandsAskBeforeLosingEdits_data();
  void guardedCommandsAskBeforeLosingEdits();
  void captionShowsAnAsteriskWhileEditsAreUnsaved();
  void recentFilesOpenFromTheRightClickOfApriDati();
};

void TestApriSalva::openFillsTableCountersListsAndCaption() {
  QString path = tempFile("rilievo.txt");
  // The example file is copied to a temporary path and opened from there.
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  // A different layer name set beforehand shows that opening replaces it with the file's name.
  child<QLineEdit>("NomeLayer_TXT")->setText("altro");
  click("Apri_Dati_IMG");
  // On failure, the first error's text is printed with the message.
  QVERIFY2(prompts_->errors.empty(), prompts_->errors.empty() ? "" : prompts_->errors[0].c_str());
  QCOMPARE(headers(), (QStringList{"Punto", "Latitudine", "Longitudine", "Quota", "Descrizione", "Colore"}));
  QCOMPARE(window_->tabella().rowCount(), 12);
  QCOMPARE(window_->tabella().cell(1, 0), std::string_view("45,43612"));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("12"));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("6"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - rilievo"));
  QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QStringLiteral("rilievo"));
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();
  // The bar's maximum is the row count, and the bar ends full.
  QCOMPARE(child<QProgressBar>("barra")->maximum(), 12);
  QCOMPARE(child<QProgressBar>("barra")->value(), 12);

  // The layer name is the file name without its extension.
  const std::pair<const char*, const char*> names[] = {{"dati.text", "dati"}, {"LEGGIMI", "LEGGIMI"}};
  for (const auto& [file, layer] : names) {
    // writeTable returns the file's path, queued as the open dialog's answer for the next click.
    prompts_->openAnswers.push_back(writeTable(file, "X\r\n1\r\n").toStdString());
    click("Apri_Dati_IMG");
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - ") + QLatin1String(layer));
    QCOMPARE(child<QLineEdit>("NomeLayer_TXT")->text(), QLatin1String(layer));
  }
}

void TestApriSalva::openMovesTheProgressBarEvery50Rows() {
  QString path = writeTable("lungo.txt", tableText(120));
  auto* bar = child<QProgressBar>("barra");
  // The spy records each value the bar takes during the open.
  QSignalSpy values(bar, &QProgressBar::valueChanged);
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QList<int> seen;
  for (const QList<QVariant>& v : values) seen.append(v.at(0).toInt());
  // The value is set at row 1, then every 50 rows at 51 and 101, and last at the row count, 120.
  QCOMPARE(seen, (QList<int>{1, 51, 101, 120}));
  QCOMPARE(window_->progresso().maximum(), 120);
  QCOMPARE(window_->tabella().rowCount(), 120);
}

void TestApriSalva::openCancelledShowsNotice() {
  // A new 2 by 2 table from the counters is the state the cancelled open must leave alone.
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  // No open answer is queued, so the dialog returns no name and the open is cancelled.
  click("Apri_Dati_IMG");
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi selezionare un file"}));
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().columnCount(), 2);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti - Crea file per Google Earth"));
}

void TestApriSalva::openFailureLeavesEverythingAsItWas() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  // An empty file has no header line, and the open fails with an error on index 0.
  prompts_->openAnswers.push_back(writeTable("vuoto.txt", "").toStdString());
  click("Apri_Dati_IMG");
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"List index out of bounds (0)"}));
  QCOMPARE(headers(), (QStringList{"A", "B"}));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("2"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti - Crea file per Google Earth"));
  // Clearing the records, not the queued answers, lets the next check count only this open's
  // errors.
  prompts_->clear();
  prompts_->openAnswers.push_back(tempFile("manca.txt").toStdString());
  click("Apri_Dati_IMG");
  QCOMPARE(prompts_->errors.size(), std::size_t{1});
  // rfind from position 0 tests that the message starts with this text.
  QVERIFY(prompts_->errors[0].rfind("Cannot open file", 0) == 0);
  QCOMPARE(headers(), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

// The core's error, its value and the system's own words kept, in the
// language the window speaks when it fails.
void TestApriSalva::openFailureIsToldInTheWindowsLanguage() {
  // The program's words of old for a missing file are the same in both
  // languages; our own words are the interface's.
  const std::string missing = tempFile("manca.txt").toStdString();
  // The system's text for a missing file, which the message quotes after the file's name.
  const std::string system = std::strerror(ENOENT);
  const QString wide = tempFile("larga.txt");
  QFile file(wide);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // One header line of 16385 cells, one more than a table may hold.
  for (int c = 0; c < 16385; ++c) file.write(c ? "\tC" : "C");
  file.write("\r\n");
  file.close();
  const std::string cannotOpen = "Cannot open file \"" + missing + "\". " + system + ".";
  // Each click takes the next answer: first the missing file, then the wide one.
  prompts_->openAnswers = {missing, wide.toStdString()};
  click("Apri_Dati_IMG");
  click("Apri_Dati_IMG");
  QCOMPARE(prompts_->errors,
           (std::vector<std::string>{cannotOpen, "Troppe colonne (16385): una tabella ne contiene al massimo 16384."}));
  // Switches the window to English; the click at the end switches it back.
  click("Lingua_IMG");
  prompts_->clear();
  prompts_->openAnswers = {missing, wide.toStdString()};
  click("Apri_Dati_IMG");
  click("Apri_Dati_IMG");
  // Only the column message changes with the language; the missing-file message reads the same in
  // both.
  QCOMPARE(prompts_->errors,
           (std::vector<std::string>{cannotOpen, "Too many columns (16385): a table holds at most 16384."}));
  click("Lingua_IMG");
}

void TestApriSalva::droppedFileOpensLikeApriDati() {
  QString path = writeTable("trascinato.txt", tableText(3));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  // The drag enter is sent first, because Qt delivers a drop only after the enter has been
  // accepted.
  QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - trascinato"));
  // The longitude list holds the dropped table's headers, so the role lists were refilled as they
  // are for an open.
  QCOMPARE(items("Longitudine_LST"), (QStringList{"Punto", "Lat", "Lon"}));
}

// The plain TAB and ';' tables open in one step;
// the others pass through the preview, which, accepted as it stands, opens
// the table the reader gives.
void TestApriSalva::plainTablesOpenWithoutThePreview_data() {
  QTest::addColumn<QString>("bytes");
  QTest::addColumn<bool>("previewed");
  QTest::newRow("TAB") << "Nome\tLat\tLon\r\nP1\t45,1\t9,2\r\n" << false;
  QTest::newRow("semicolon") << "Nome;Lat;Lon\r\nP1;45,1;9,2\r\n" << false;
  QTest::newRow("TAB with commas") << "Nome\tLat,Lon\r\nP1\t45,1\r\n" << false;
  QTest::newRow("semicolon with commas") << "Lat;Lon\r\n45,1;9,2\r\n" << false;
  // A header with no separator opens as one column without the preview, though a data row holds a
  // ';'.
  QTest::newRow("one column") << "Quota\r\n12;5\r\n" << false;
  // Lines split by blanks open without the preview too.
  QTest::newRow("blanks") << "Nome Lat Lon\nP1 45,1 9,2\nP2 45,2 9,3\n" << false;
  QTest::newRow("header only") << "A\tB\r\n" << false;
  // A comma-separated file goes through the preview.
  QTest::newRow("comma") << "name,lat,lon\r\nColosseo,41.8902,12.4922\r\n" << true;
  // A title line above a TAB or ';' header sends the file through the preview.
  QTest::newRow("a title before TABs") << "Rilievo\r\nNome\tLat\tLon\r\nP1\t45,1\t9,2\r\n" << true;
  QTest::newRow("a title before semicolons") << "Estrazione del 2024-05-06\r\nNome;Lat;Lon\r\nP1;45,1;9,2\r\n"
                                             << true;
}

void TestApriSalva::plainTablesOpenWithoutThePreview() {
  QFETCH(QString, bytes);
  QFETCH(bool, previewed);
  QString path = writeTable("tabella.txt", bytes.toStdString());
  // The preview, if shown, is accepted as it stands; in the rows that need none, this answer is
  // left unused.
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  // One preview for the rows marked previewed, none for the others.
  QCOMPARE(prompts_->previewed.size(), std::size_t{previewed ? 1u : 0u});
  // The window's table must equal what readTableFile gives for the same file, header by header and
  // cell by cell.
  table::OpenedTable expected = table::readTableFile(path.toStdString());
  QCOMPARE(window_->tabella().columnCount(), expected.columns);
  QCOMPARE(window_->tabella().rowCount(), expected.rows);
  for (int c = 0; c < expected.columns; ++c) {
    QCOMPARE(window_->tabella().header(c), expected.table.header(c));
    for (int r = 0; r < expected.rows; ++r) QCOMPARE(window_->tabella().cell(c, r), expected.table.cell(c, r));
  }
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - tabella"));
  checkModelMatchesTable();
}

// A comma file as spreadsheets export it: the preview shows its lines as
// they split, the open gives them, and its numbers have points.
void TestApriSalva::commaFilesOpenThroughThePreview() {
  QString path = writeTable("punti.csv",
                            "Estrazione del 2024-05-06\r\n"
                            "Nome,Lat,Lon,Nota\r\n"
                            "\"Pozzo, vecchio\",45.1,9.1,\"riga\r\ndue\"\r\n"
                            "Casa,45.2,9.2,\"dice \"\"ciao\"\"\"\r\n");
  // Each default differs from the value expected, so every check below proves the callback filled
  // its field.
  struct {
    bool book = true;
    std::string error = "not shown";
    int headerLine = 0;
    table::Delimiter delimiter = table::Delimiter::Tab;
    text::Decoding decoding = text::Decoding::Guess;
    std::vector<std::string> headers;
    std::vector<import::ImportPreview::Line> lines;
  } seen;
  // The callback copies what the preview shows, then accepts it as it stands.
  prompts_->previewAnswers.push_back([&](import::ImportPreview& preview) {
    seen = {preview.isBook(), preview.error(), preview.headerLine(), preview.delimiter(), preview.decoding(),
            preview.headers(), preview.lines()};
    return true;
  });
  prompts_->openAnswers.push_back(path.toStdString());
  // The comma decimal option is on before the open, so the later check shows that the open
  // switched it.
  QVERIFY(child<QRadioButton>("NumeroConVirgola_CHK")->isChecked());
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  QCOMPARE(prompts_->previewed, std::vector<std::string>{path.toStdString()});
  QVERIFY(!seen.book);
  QCOMPARE(seen.error, std::string());
  QCOMPARE(seen.headerLine, 2);
  QCOMPARE(seen.delimiter, table::Delimiter::Comma);
  QCOMPARE(seen.decoding, text::Decoding::Utf8);
  const std::vector<import::ImportPreview::Line>& lines = seen.lines;
  QCOMPARE(seen.headers, (std::vector<std::string>{"Nome", "Lat", "Lon", "Nota"}));
  QCOMPARE(lines.size(), std::size_t{3});
  QVERIFY(lines[0].skipped);
  // The skipped title keeps its own line number.
  QCOMPARE(lines[0].number, 1);
  QCOMPARE(lines[0].fields, std::vector<std::string>{"Estrazione del 2024-05-06"});
  QCOMPARE(lines[1].number, 3);
  // The CR LF inside the quotes reaches the field as a lone line end, and the comma inside them
  // stays in the text.
  QCOMPARE(lines[1].fields, (std::vector<std::string>{"Pozzo, vecchio", "45.1", "9.1", "riga\ndue"}));
  QCOMPARE(lines[2].number, 5);
  QCOMPARE(lines[2].fields, (std::vector<std::string>{"Casa", "45.2", "9.2", "dice \"ciao\""}));

  // The skipped title is not in the table, which has two rows.
  QCOMPARE(shownTable(), QStringLiteral("Nome|Lat|Lon|Nota/Pozzo, vecchio|45.1|9.1|riga\ndue/Casa|45.2|9.2|dice \"ciao\""));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - punti"));
  QCOMPARE(child<QComboBox>("Latitudine_LST")->currentText(), QStringLiteral("Lat"));
  // The numbers have points, so the open picks the point option.
  QVERIFY(child<QRadioButton>("NumeroConPunto_CHK")->isChecked());
  checkModelMatchesTable();

  // The choice made by the open is not the user's: it is not remembered.
  QSettings settings(tempFile("pintara.ini"), QSettings::IniFormat);
  RecordingPrompts prompts;
  TMenuGEN remembering(&prompts, &settings);
  prompts.previewAnswers.push_back([](import::ImportPreview&) { return true; });
  prompts.openAnswers.push_back(path.toStdString());
  clickImage(remembering, "Apri_Dati_IMG");
  QVERIFY(::child<QRadioButton>(remembering, "NumeroConPunto_CHK")->isChecked());
  // Though the open switched to points, nothing is stored under the number format key.
  QVERIFY(!settings.contains(QStringLiteral("formatoNumeri")));
}

// What the user changed in the preview is what opens.
void TestApriSalva::thePreviewsLastChoiceIsWhatOpens() {
  QString path = writeTable("titolo.csv", "Titolo, con virgola\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n");
  std::vector<std::string> guessed;
  std::vector<std::string> shown;
  prompts_->previewAnswers.push_back([&](import::ImportPreview& preview) {
    // The headers are read once as guessed, before any change.
    guessed = preview.headers();
    import::ImportChoice choice;
    choice.read.headerLine = 2;
    choice.read.delimiter = table::Delimiter::Comma;
    preview.show(choice);
    shown = preview.headers();
    return true;
  });
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  // The title holds a comma, so the guess takes it for the header.
  QCOMPARE(guessed, (std::vector<std::string>{"Titolo", "con virgola"}));
  QCOMPARE(shown, (std::vector<std::string>{"Nome", "Lat", "Lon"}));
  QCOMPARE(shownTable(), QStringLiteral("Nome|Lat|Lon/P1|45.1|9.1"));
  // The line skipped above the chosen header is noted in the status.
  QCOMPARE(child<QLabel>("Stato_LAB")->text(), QStringLiteral("Saltata 1 riga prima dell'intestazione"));
}

void TestApriSalva::cancelledPreviewChangesNothing() {
  openTable("prima.txt", tableText(2));
  // A user's choice of comma decimals, which the cancelled preview must not change.
  QTest::mouseClick(child<QRadioButton>("NumeroConVirgola_CHK"), Qt::LeftButton);
  const QStringList before = windowState();
  // The history position before the open, to show that the cancelled open adds no step.
  const std::uint64_t steps = window_->cronologia().position();
  prompts_->openAnswers.push_back(writeTable("punti.csv", "name,lat,lon\r\nA,1,2\r\n").toStdString());
  click("Apri_Dati_IMG");  // no scripted answer: "Annulla"
  QCOMPARE(prompts_->previewed.size(), std::size_t{1});
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  QCOMPARE(windowState(), before);
  QVERIFY(child<QRadioButton>("NumeroConVirgola_CHK")->isChecked());
  QCOMPARE(window_->cronologia().position(), steps);
  // A cancelled preview also keeps the file out of the recent list.
  QVERIFY(!window_->fileRecenti().contains(tempFile("punti.csv")));
}

void TestApriSalva::statusTellsTheLinesSkippedInBothLanguages() {
  auto* status = child<QLabel>("Stato_LAB");
  QVERIFY(status->isHidden());
  // While hidden, the status leaves the bar its full width of 846 + 240 at the bottom of the
  // window.
  QCOMPARE(child<QWidget>("barra")->geometry(), QRect(0, 563, 846 + 240, 20));
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  // Three title lines before a ';' header send the file through the preview, which is accepted.
  openTable("tre.txt", "Comune di Roma\r\nUfficio tecnico\r\nEstrazione del 2024-05-06\r\nNome;Lat;Lon\r\nP1;45,1;9,2\r\n");
  QVERIFY(status->isVisible());
  QCOMPARE(status->text(), QStringLiteral("Saltate 3 righe prima dell'intestazione"));
  // Once shown, the status takes the left of that row and the bar moves to its right; QTRY_VERIFY
  // waits for the layout to place it.
  QTRY_VERIFY(child<QWidget>("barra")->x() >= status->width());
  click("Lingua_IMG");
  // The note is rebuilt in the new language without reopening the file.
  QCOMPARE(status->text(), QStringLiteral("3 lines before the header skipped"));
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  prompts_->openAnswers.push_back(writeTable("uno.csv", "Rilievo\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n").toStdString());
  click("Apri_Dati_IMG");
  // A single line takes the singular form, in both languages.
  QCOMPARE(status->text(), QStringLiteral("1 line before the header skipped"));
  QCOMPARE(prompts_->previewLanguages, std::vector<text::Language>{text::Language::English});  // the preview speaks as the window does
  click("Lingua_IMG");
  QCOMPARE(status->text(), QStringLiteral("Saltata 1 riga prima dell'intestazione"));
  // A table without such lines, or a new one, has nothing to say.
  openTable("piano.txt", tableText(2));
  // A plain table hides the note and gives the bar back its width.
  QVERIFY(status->isHidden());
  QTRY_COMPARE(child<QWidget>("barra")->geometry(), QRect(0, 563, 846 + 240, 20));
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  openTable("di nuovo.csv", "Rilievo\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n");
  QVERIFY(status->isVisible());
  // A new table hides the note too.
  click("Nuovi_Dati_IMG");
  QVERIFY(status->isHidden());
}

// What the command line says of a file on standard error, the status says.
void TestApriSalva::statusTellsOpenQuotesAndAHeaderWithoutCoordinates() {
  auto* status = child<QLabel>("Stato_LAB");
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  openTable("aperta.csv", "Punto,Lat,Lon,Nome\r\n0,45,9,\"aperta\r\n1,45.1,9.1,a\r\n2,45.2,9.2,b\r\n");
  QCOMPARE(window_->tabella().rowCount(), 3);
  QVERIFY(status->isVisible());
  QCOMPARE(status->text(), QStringLiteral("Virgolette non chiuse alla riga 2: il campo finisce con la riga"));
  click("Lingua_IMG");
  QCOMPARE(status->text(), QStringLiteral("Quote not closed on line 2: its field ends with the line"));
  click("Lingua_IMG");

  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  openTable("titolo.csv", "Dati del rilievo, marzo\nunit\u00e0: gradi\nNome,Lat,Lon\nP1,45.1,9.2\n");
  QCOMPARE(status->text(), QString::fromUtf8("Intestazione dalla riga 1, senza colonne di latitudine o longitudine; "
                                             "la riga 3 ne nomina una"));
  click("Lingua_IMG");
  QCOMPARE(status->text(),
           QStringLiteral("Header taken from line 1, without latitude or longitude columns; line 3 names one"));
  click("Lingua_IMG");
  // Undone, the open takes its note with it.
  trigger("Annulla_ACT");
  QCOMPARE(status->text(), QStringLiteral("Virgolette non chiuse alla riga 2: il campo finisce con la riga"));

  // Without a line below that names them, the header's line alone.
  openTable("senza.txt", "Nome\tQuota\r\nP1\t12\r\n");
  // The TAB file opens without the preview, and no later line names coordinates, so only the first
  // part of the note is shown.
  QCOMPARE(status->text(), QStringLiteral("Intestazione dalla riga 1, senza colonne di latitudine o longitudine"));
  openTable("piano.txt", tableText(2));
  QVERIFY(status->isHidden());
}

void TestApriSalva::saveWritesTheTable() {
  // One row and two columns for the new table, whose headers are A and B.
  setCounters("1", "2");
  click("Nuovi_Dati_IMG");
  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), "1");
  model->setData(model->index(0, 1), "2");
  prompts_->saveTableAnswers.push_back(tempFile("salvato.txt").toStdString());
  click("Salva_Dati_IMG");
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  // The save writes the header first, a TAB between cells and CR LF after each line.
  QCOMPARE(fileBytes(tempFile("salvato.txt")), std::string("A\tB\r\n1\t2\r\n"));
  // The bar's maximum is the one row saved.
  QCOMPARE(window_->progresso().maximum(), 1);
  QCOMPARE(window_->progresso().value(), 1);
}

void TestApriSalva::saveCancelledAndWithoutColumns() {
  // No save answer is queued, so the dialog gives no name and only the notice is shown.
  click("Salva_Dati_IMG");
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi indicare il nome di un file"}));
  prompts_->clear();
  prompts_->saveTableAnswers.push_back(tempFile("nessuna.txt").toStdString());
  click("Salva_Dati_IMG");
  // The window's first table has no column 0, so the save fails with this error and writes no
  // file.
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Column index, 0, out of bounds."}));
  QVERIFY(!QFile::exists(tempFile("nessuna.txt")));
}

void TestApriSalva::guardedCommandsAskBeforeLosingEdits_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("answer");  // a SaveChoice; 3: Save, then the save dialog cancelled; 4: Save that fails
  QTest::addColumn<bool>("goesOn");
  // Four commands with five answers each make 20 rows; only Save and Don't save let the command go
  // on.
  for (const char* command : {"close", "nuovi", "apri", "trascina"}) {
    QTest::addRow("%s, Salva", command) << command << int(SaveChoice::Save) << true;
    QTest::addRow("%s, Non salvare", command) << command << int(SaveChoice::DontSave) << true;
    QTest::addRow("%s, Annulla", command) << command << int(SaveChoice::Cancel) << false;
    QTest::addRow("%s, Salva cancelled", command) << command << 3 << false;
    QTest::addRow("%s, Salva failing", command) << command << 4 << false;
  }
}

void TestApriSalva::guardedCommandsAskBeforeLosingEdits() {
  QFETCH(QString, command);
  QFETCH(int, answer);
  QFETCH(bool, goesOn);
  QString other = writeTable("altro.txt", "X\tY\r\n1\t2\r\n");
  // run performs the command; "trascina" drops the other file on the window, as
  // droppedFileOpensLikeApriDati does.
  auto run = [&] {
    if (command == QLatin1String("close")) {
      window_->close();
    } else if (command == QLatin1String("nuovi")) {
      setCounters("2", "2");
      click("Nuovi_Dati_IMG");
    } else if (command == QLatin1String("apri")) {
      prompts_->openAnswers.push_back(other.toStdString());
      click("Apri_Dati_IMG");
    } else {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(other)});
      QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &enter);
      QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &drop);
    }
  };
  // wentOn checks that the command took effect: the window is hidden, the new 2 by 2 table has
  // header A, or the caption names the other file.
  auto wentOn = [&] {
    if (command == QLatin1String("close")) return !window_->isVisible();
    if (command == QLatin1String("nuovi")) return window_->tabella().columnCount() == 2 && headers()[0] == "A";
    return window_->windowTitle() == QStringLiteral("Orvanti Pintara - altro");
  };

  // Nothing to lose: no question.
  openTable("base.txt", "Punto\tNome\r\nP1\tuno\r\n");
  QVERIFY(!window_->modificata());
  // Without edits no question is asked. Close is left out here, because it would end the window
  // before the edited case.
  if (command != QLatin1String("close")) {
    run();
    QVERIFY(prompts_->questions.empty());
    QVERIFY(wentOn());
    // The base table is reopened, since the command replaced it.
    openTable("base.txt", "Punto\tNome\r\nP1\tuno\r\n");
  }

  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), QStringLiteral("mio"));
  QVERIFY(window_->modificata());
  QString target = tempFile("salvato.txt");
  // Save with no file name queued makes the save dialog cancel.
  if (answer == 3) {
    prompts_->saveChoices.push_back(SaveChoice::Save);
  } else if (answer == 4) {
    prompts_->saveChoices.push_back(SaveChoice::Save);
    // The save is given a path under manca/, where the write fails with one error.
    prompts_->saveTableAnswers.push_back(tempFile("manca/salvato.txt").toStdString());
  } else {
    prompts_->saveChoices.push_back(SaveChoice(answer));
    // The target is queued for every other answer, but only Save asks for a name, so the file
    // exists only after Save.
    prompts_->saveTableAnswers.push_back(target.toStdString());
  }
  // clear empties the records, not the queued answers, so the answers set above still drive run.
  prompts_->clear();
  run();
  // Exactly one question, naming the layer base.
  QCOMPARE(prompts_->questions, (std::vector<std::string>{"Salvare le modifiche a base?"}));
  QCOMPARE(wentOn(), goesOn);
  bool saved = answer == int(SaveChoice::Save);
  QCOMPARE(QFile::exists(target), saved);
  // The file holds the edit mio, not the opened P1.
  if (saved) QCOMPARE(fileBytes(target), std::string("Punto\tNome\r\nmio\tuno\r\n"));
  if (answer == 3) QCOMPARE(prompts_->infos, (std::vector<std::string>{"Devi indicare il nome di un file"}));
  QCOMPARE(prompts_->errors.size(), std::size_t(answer == 4 ? 1 : 0));
  // When the command stops, the edit, the modified flag and the caption's asterisk all stay.
  if (!goesOn) {
    QCOMPARE(window_->tabella().cell(0, 0), std::string_view("mio"));
    QVERIFY(window_->modificata());
    QVERIFY(window_->windowTitle().endsWith(QLatin1Char('*')));
  }
}

void TestApriSalva::captionShowsAnAsteriskWhileEditsAreUnsaved() {
  openTable("base.txt", "A\tB\tC\r\n1\t2\t3\r\n");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base"));
  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), QStringLiteral("x"));
  // An edit adds the asterisk; undoing it removes the asterisk, and redo brings it back.
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base*"));
  trigger("Annulla_ACT");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base"));
  trigger("Ripeti_ACT");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base*"));
  // An edit that changes nothing is none.
  model->setData(model->index(0, 1), QStringLiteral("2"));
  trigger("Annulla_ACT");
  QVERIFY(!window_->modificata());
  trigger("Ripeti_ACT");
  // Saving over the file clears the asterisk.
  prompts_->saveTableAnswers.push_back(tempFile("base.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - base"));
  // Moving a column counts as an edit.
  child<QTableView>("Tabella_TXT")->horizontalHeader()->moveSection(0, 2);
  QVERIFY(window_->modificata());
  // A KML run is no save of the table.
  click("ElaboraDati_IMG");
  QVERIFY(window_->windowTitle().endsWith(QLatin1Char('*')));
  // Undoing the column move returns to the saved state, so the window is unmodified again.
  trigger("Annulla_ACT");
  QVERIFY(!window_->modificata());
  // After undoing past the save and changing something else, the saved state
  // cannot come back by redo: the edits stay unsaved.
  trigger("Annulla_ACT");
  // This edit drops what could be redone, so the state saved after x is out of reach.
  model->setData(model->index(0, 2), QStringLiteral("y"));
  trigger("Annulla_ACT");
  // Undoing the new edit gives the table as it was before x, which is not the saved one.
  QVERIFY(window_->modificata());
  // Options, the language and the counters are no edits of the table.
  prompts_->saveTableAnswers.push_back(tempFile("base.txt").toStdString());
  click("Salva_Dati_IMG");
  QTest::mouseClick(child<QRadioButton>("Punti_Uniti_CHK"), Qt::LeftButton);
  click("Lingua_IMG");
  setCounters("9", "9");
  QVERIFY(!window_->modificata());
}

void TestApriSalva::recentFilesOpenFromTheRightClickOfApriDati() {
  auto* apri = child<ImageButton>("Apri_Dati_IMG");
  auto* menu = child<QMenu>("MenuRecenti");
  // With no file opened yet, the menu shows one disabled entry.
  rightClick(apri, QPoint(20, 20));
  QVERIFY(menu->isVisible());
  QCOMPARE(menu->actions().size(), 1);
  QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Nessun file recente"));
  QVERIFY(!menu->actions()[0]->isEnabled());
  menu->hide();

  // a and b keep the two files' paths, to compare with the menu entries.
  QString a = writeTable("a.txt", "A\r\n1\r\n");
  QString b = writeTable("b.txt", "B\r\n2\r\n");
  openTable("a.txt", "A\r\n1\r\n");
  openTable("b.txt", "B\r\n2\r\n");
  rightClick(apri, QPoint(20, 20));
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  // The most recent file comes first, each entry with an accelerator number and the path in the
  // platform's separators.
  QCOMPARE(texts, (QStringList{"&1  " + QDir::toNativeSeparators(b), "&2  " + QDir::toNativeSeparators(a)}));
  // An entry opens its file, asking first about unsaved edits.
  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), QStringLiteral("x"));
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  // The second entry is a.txt; Don't save lets it open after the one question.
  child<QAction>("Recente2_MEN")->trigger();
  menu->hide();
  QCOMPARE(prompts_->questions.size(), std::size_t{1});
  QCOMPARE(window_->windowTitle(), QStringLiteral("Orvanti Pintara - a"));
  // The list keeps the paths as written, with a now first.
  QCOMPARE(window_->fileRecenti(), (QStringList{a, b}));
}

QTEST_MAIN(TestApriSalva)
#include "apri_salva_test.moc"
