// Undo and redo in the window: every command put back with the window
// around it, the memory the steps keep, and a long random walk through
// commands and edits.
#include "ui/window/MenuGE.h"

#include <QClipboard>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <map>
#include <random>

#include "table/table.h"
#include "import/import_preview.h"
#include "ui/window/window_fixture.h"

class TestCronologia : public WindowFixture {
  Q_OBJECT

 private slots:
  // Each private slot is one test case that QTest runs, in declaration order, against the window
  // that the fixture sets up.
  void undoOfAnOpenPutsStatusAndNumberFormatBack();
  void undoAndRedoPutEveryCommandBack_data();
  void undoAndRedoPutEveryCommandBack();
  void windowStepsCostWhatTheyKeep();
  void undoAfterAFailedOpenRestoresTheEarlierTable();
  void randomCommandsKeepWindowAndTableSound();
};

// A plain table is opened first, then a CSV whose import preview is accepted, which shows the
// status label and checks the point radio. Undo and redo must move both between the two window
// states.
void TestCronologia::undoOfAnOpenPutsStatusAndNumberFormatBack() {
  openTable("prima.txt", tableText(2));
  const QStringList before = windowState();
  // The queued lambda accepts the import preview, so the CSV open goes through and records a step.
  prompts_->previewAnswers.push_back([](import::ImportPreview&) { return true; });
  openTable("punti.csv", "Rilievo\r\nNome,Lat,Lon\r\nP1,45.1,9.1\r\n");
  const QStringList after = windowState();
  auto* status = child<QLabel>("Stato_LAB");
  auto* point = child<QRadioButton>("NumeroConPunto_CHK");
  QVERIFY(status->isVisible() && point->isChecked());
  // A second round checks that an undo after a redo lands on the same state, so redo leaves the
  // step replayable.
  for (int round = 0; round < 2; ++round) {
    trigger("Annulla_ACT");
    QCOMPARE(windowState(), before);
    QVERIFY(status->isHidden());
    QVERIFY(!point->isChecked());
    trigger("Ripeti_ACT");
    QCOMPARE(windowState(), after);
    QVERIFY(status->isVisible());
    QVERIFY(point->isChecked());
  }
}

// The test body branches on these exact strings. "open", "open over edits" and any name matching
// no branch all fall into its final else, which opens a second table.
void TestCronologia::undoAndRedoPutEveryCommandBack_data() {
  QTest::addColumn<QString>("command");
  for (const char* command : {"edit", "paste", "paste growing", "clear", "cut", "fill", "add row",
                              "add row, bad counter", "delete row", "delete last row", "add column", "move column",
                              "new table", "new table, negative rows", "open", "open over edits"}) {
    QTest::newRow(command) << command;
  }
}

// The example survey is opened from a temporary copy, one command is run, and it must change the
// window and advance the history by exactly one. Undo and redo then run twice from the menu
// actions and once from the keyboard.
void TestCronologia::undoAndRedoPutEveryCommandBack() {
  QFETCH(QString, command);
  QString path = tempFile("rilievo.txt");
  // The copy's path is queued as the answer to the open dialog that the following click on
  // Apri_Dati_IMG asks.
  QVERIFY(QFile::copy(QStringLiteral(PINTARA_EXAMPLES "/rilievo.txt"), path));
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  // Choices of the user's own, which undo must bring back as they were.
  child<QComboBox>("Quota_LST")->setCurrentIndex(5);
  child<QComboBox>("Latitudine_LST")->setCurrentIndex(2);
  auto* grid = child<QTableView>("Tabella_TXT");
  auto* model = grid->model();
  selectCell(2, 1);
  // The current index is set with NoUpdate before the selection is replaced, so the current cell
  // is the block's top-left corner. For example, (0,0)-(3,2) selects 12 cells with current (0,0).
  auto selectBlock = [&](int top, int left, int bottom, int right) {
    grid->selectionModel()->setCurrentIndex(model->index(top, left), QItemSelectionModel::NoUpdate);
    grid->selectionModel()->select(QItemSelection(model->index(top, left), model->index(bottom, right)),
                                   QItemSelectionModel::ClearAndSelect);
  };
  // The edit happens before `before` is taken, so the open replaces a modified table and meets the
  // save question that the queued DontSave answers.
  if (command == QLatin1String("open over edits")) model->setData(model->index(0, 0), QStringLiteral("prima"));

  // Branches that type into fields or move the current cell take this again, because those changes
  // are not steps and undo leaves them in place.
  QStringList before = windowState();
  // The command must move the position from this value to exactly this plus one.
  std::uint64_t position = window_->cronologia().position();
  if (command == QLatin1String("edit")) {
    model->setData(model->index(1, 1), QStringLiteral("nuovo"));
  } else if (command == QLatin1String("paste")) {
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\n"));
    trigger("Incolla_ACT");
  } else if (command == QLatin1String("paste growing")) {
    // The case named "delete last row" selects row 11 as the last row. Starting here, the three
    // pasted lines reach rows 11 to 13, so the paste must add rows.
    selectCell(11, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\ne"));
    trigger("Incolla_ACT");
  } else if (command == QLatin1String("clear")) {
    selectBlock(0, 0, 3, 2);
    QTest::keyClick(grid, Qt::Key_Delete);
  } else if (command == QLatin1String("cut")) {
    selectBlock(4, 1, 5, 5);
    trigger("Taglia_ACT");
  } else if (command == QLatin1String("fill")) {
    // One value is pasted over a one-column block of rows 0 to 11, twelve cells.
    selectBlock(0, 3, 11, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("100"));
    trigger("Incolla_ACT");
  } else if (command == QLatin1String("add row")) {
    trigger("AggiungiRiga_MEN");
  } else if (command == QLatin1String("add row, bad counter")) {
    // The invalid counter must yield exactly one error, yet the command must still record one
    // step, as the position check below requires.
    child<QLineEdit>("Numero_righe_TXT")->setText(QStringLiteral("abc"));
    before = windowState();
    trigger("AggiungiRiga_MEN");
    QCOMPARE(prompts_->errors.size(), std::size_t{1});
  } else if (command == QLatin1String("delete row")) {
    trigger("EliminaRiga_MEN");
  } else if (command == QLatin1String("delete last row")) {
    // Selecting row 11 changes the current cell, which windowState includes, so `before` is
    // retaken after the selection.
    selectCell(11, 0);
    before = windowState();
    trigger("EliminaRiga_MEN");
  } else if (command == QLatin1String("add column")) {
    trigger("AggiungiColonna_MEM");
  } else if (command == QLatin1String("move column")) {
    // A header drag is a recorded command like the menu ones.
    grid->horizontalHeader()->moveSection(0, 4);
  } else if (command == QLatin1String("new table")) {
    setCounters("3", "4");  // typed by the user: no undo takes them back
    before = windowState();
    click("Nuovi_Dati_IMG");
  } else if (command == QLatin1String("new table, negative rows")) {
    // With -1 typed as the row count, the click must still make a step and leave a table of 12
    // rows.
    setCounters("-1", "2");
    before = windowState();
    click("Nuovi_Dati_IMG");
    QCOMPARE(window_->tabella().rowCount(), 12);
  } else {
    // DontSave answers the save question when one is asked. The written file holds a header and
    // one data row.
    prompts_->saveChoices.push_back(SaveChoice::DontSave);
    prompts_->openAnswers.push_back(writeTable("altro.txt", "Nome\tY\tX\r\n1\t2\t3\r\n").toStdString());
    click("Apri_Dati_IMG");
  }
  QStringList after = windowState();
  // The three checks are: the command changed something visible, it made exactly one step, and the
  // grid model agrees with the table.
  QVERIFY(after != before);
  QCOMPARE(window_->cronologia().position(), position + 1);
  checkModelMatchesTable();

  for (int round = 0; round < 2; ++round) {
    trigger("Annulla_ACT");
    QCOMPARE(windowState(), before);
    checkModelMatchesTable();
    trigger("Ripeti_ACT");
    QCOMPARE(windowState(), after);
    checkModelMatchesTable();
  }
  // The redo key has two forms.
  trigger("Annulla_ACT");
  // From `before`, Ctrl+Shift+Z must redo, Ctrl+Z undo and Ctrl+Y redo again, with the grid
  // focused as during typing.
  grid->setFocus();
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(windowState(), after);
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(windowState(), before);
  QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(windowState(), after);
}

// What the window keeps in its history; the history itself is tested in the core.
void TestCronologia::windowStepsCostWhatTheyKeep() {
  // The window's history: a replaced table is kept whole, moved, counted in
  // its bytes; the cells of a big paste cost their texts and a small record each.
  setCounters("1", "1");
  // A 1×1 table gives a small baseline, and `empty` is subtracted so later figures count only what
  // each step adds.
  click("Nuovi_Dati_IMG");
  std::size_t empty = window_->cronologia().bytes();
  QString block;
  // There are 10000 lines of three fields, each built from r padded to 8 digits. For r=7 that is
  // "00000007\t45,00000007\t9,00000007\n", and the whole block is 30000 cells.
  for (int r = 0; r < 10000; ++r) block += QStringLiteral("%1\t45,%1\t9,%1\n").arg(r, 8, 10, QLatin1Char('0'));
  QGuiApplication::clipboard()->setText(block);
  child<QTableView>("Tabella_TXT")->setCurrentIndex(child<QTableView>("Tabella_TXT")->model()->index(0, 0));
  trigger("Incolla_ACT");
  std::size_t pasted = window_->cronologia().bytes() - empty;
  // The paste must cost at least the block's character count and less than that plus 40 bytes for
  // each of the 30000 cells.
  QVERIFY2(pasted >= std::size_t(block.size()) && pasted < std::size_t(block.size()) + 30000 * 40,
           qPrintable(QString::number(pasted)));
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  // The second new table replaces the pasted one. Its growth must be at least the block size and
  // at least a quarter of all the bytes held.
  click("Nuovi_Dati_IMG");
  std::size_t replaced = window_->cronologia().bytes() - empty - pasted;
  QVERIFY2(replaced >= window_->cronologia().bytes() / 4 && replaced >= std::size_t(block.size()),
           qPrintable(QString::number(replaced)));
  // 512 << 20 is 536870912 bytes, and the history's budget must equal this constant.
  QCOMPARE(TMenuGEN::kMemoriaAnnulla, std::size_t{512} << 20);
  QCOMPARE(window_->cronologia().budget(), TMenuGEN::kMemoriaAnnulla);
}

// Two edits are made, then two opens fail: one on an empty file and one on a temp name this test
// never writes. Each open gives one error and leaves the table, its edits and the modified flag as
// they were. One undo then removes only the second edit, so a failed open records no step.
void TestCronologia::undoAfterAFailedOpenRestoresTheEarlierTable() {
  openTable("base.txt", "A\tB\r\n1\t2\r\n");
  auto* model = child<QTableView>("Tabella_TXT")->model();
  model->setData(model->index(0, 0), QStringLiteral("primo"));
  QStringList afterFirst = windowState();
  model->setData(model->index(0, 1), QStringLiteral("secondo"));
  QStringList afterSecond = windowState();
  for (QString bad : {writeTable("vuoto.txt", ""), tempFile("manca.txt")}) {
    prompts_->saveChoices.push_back(SaveChoice::DontSave);
    prompts_->openAnswers.push_back(bad.toStdString());
    click("Apri_Dati_IMG");
    QCOMPARE(prompts_->errors.size(), std::size_t{1});
    QCOMPARE(windowState(), afterSecond);
    QVERIFY(window_->modificata());
    // Clearing the prompts resets the error list, so each open's error count starts from zero.
    prompts_->clear();
  }
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), afterFirst);
}

// A long random walk through commands and edits, checking after each step
// that the grid and the lists tell the truth about the table.
void TestCronologia::randomCommandsKeepWindowAndTableSound() {
  // Two draws are never arguments of one call: compilers order those
  // differently, and the walk must be the same in every build.
  std::mt19937 random(20261212);
  // Bounds are inclusive. Every draw advances the one shared generator, so adding, removing or
  // reordering a pick changes the whole walk after it.
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto* grid = child<QTableView>("Tabella_TXT");
  QAbstractItemModel* model = grid->model();
  QString saved = tempFile("giro.txt");
  QString kml = tempFile("giro.kml");
  // The texts mix valid counts, zero, a negative number, padded forms and texts that are not plain
  // numbers, for both counters.
  const QStringList counterTexts{"0", "1", "2", "3", "5", "8", "-1", "abc", "", " 4", "$3", "0x2", "7 "};
  const char* const radios[] = {"Punti_Singoli_CHK",      "Punti_Uniti_CHK",          "NumeroConPunto_CHK",
                                "NumeroConVirgola_CHK",   "QuoteAlivelloTerreno_CHK", "QuoteDaColonna_CHK",
                                "DescrizioneNessuna_CHK", "DescrizioneDaColonna_CHK", "ColoreUnico_CHK",
                                "ColoreColonna_CHK"};
  // After every step, each of these five groups must still have a checked button.
  const char* const groups[] = {"tipopunti", "formatonumeri", "quote", "descrizione", "colore"};
  // The pieces include an empty field, quoted fields holding a tab, doubled quotes or a newline,
  // and a non-ASCII letter.
  const QStringList pieces{"", "x", "45,1", "9,2", "\"a\tb\"", "\"\"\"q\"", "Lat", "nord", "\"c\nd\"", "è"};

  // The table and role lists at each position of the undo history: undo
  // and redo must land exactly on them.
  std::vector<QStringList> states{tableAndLists()};
  // The states with nothing unsaved, by position: saved, opened or new.
  std::map<std::uint64_t, QStringList> cleanStates{{0, tableAndLists()}};
  const table::Table& t = window_->tabella();
  // On a table without rows or columns the current cell is left as it was. Row and column are
  // drawn in separate statements, following the ordering rule above.
  auto randomCell = [&] {
    if (t.rowCount() > 0 && t.columnCount() > 0) {
      int row = pick(0, t.rowCount() - 1);
      QModelIndex index = model->index(row, pick(0, t.columnCount() - 1));
      grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
  };
  // Undo to the start, redo to the last step made, each position landing
  // on its state, then undo back to where the walk stood: after undos that
  // is below the last step.
  auto undoEverything = [&](int step) {
    // The round undoes to position 0, redoes to the top checking every position against `states`,
    // then undoes back to where it started, which must give the same table and lists.
    QStringList before = tableAndLists();
    const edit::UndoHistory& history = window_->cronologia();
    std::uint64_t position = history.position();
    while (history.canUndo()) trigger("Annulla_ACT");
    QCOMPARE(history.position(), std::uint64_t{0});
    QVERIFY2(tableAndLists() == states[0], qPrintable(QString::number(step)));
    while (history.canRedo()) {
      trigger("Ripeti_ACT");
      QVERIFY(history.position() < states.size());
      QVERIFY2(tableAndLists() == states[history.position()],
               qPrintable(QString("step %1, position %2").arg(step).arg(history.position())));
    }
    // `states` holds one entry for each position from 0 to the top, so at the top the position
    // plus one equals its size.
    QCOMPARE(history.position() + 1, std::uint64_t{states.size()});
    while (history.position() > position) trigger("Annulla_ACT");
    QCOMPARE(history.position(), position);
    QVERIFY(tableAndLists() == before);
  };

  // These counts are checked at the end to show that the walk reached cells, failures, undos and
  // questions.
  int stepsWithCells = 0;
  int commandsFailed = 0;
  int undone = 0;
  int guarded = 0;
  // This turns true at the first step that leaves redo available, so one full round starts below
  // the top of the history.
  bool roundBelowTheTop = false;
  for (int step = 0; step < 5000; ++step) {
    prompts_->clear();
    bool refilled = false;
    bool moves = false;  // an undo or a redo
    std::uint64_t positionBefore = window_->cronologia().position();
    std::string layerBefore = child<QLineEdit>("NomeLayer_TXT")->text().toStdString();
    bool guardSaves = false;
    // The question is asked only of a modified table. The answers are cancel, save to a file, save
    // with the save dialog cancelled, and don't save.
    if (window_->modificata()) {
      // The answer to the question before "Nuovi dati" and "Apri dati".
      switch (pick(0, 3)) {
        case 0:
          prompts_->saveChoices.push_back(SaveChoice::Cancel);
          break;
        case 1:
          prompts_->saveChoices.push_back(SaveChoice::Save);
          prompts_->saveTableAnswers.push_back(saved.toStdString());
          guardSaves = true;
          break;
        case 2:
          prompts_->saveChoices.push_back(SaveChoice::Save);  // and then the save dialog is cancelled
          break;
        default:
          prompts_->saveChoices.push_back(SaveChoice::DontSave);
          break;
      }
    }
    // There are 23 operations, 0 to 22. Pairs 3/4, 6/7 and 16/17 share a body, so those are drawn
    // twice as often, and 22 is the default.
    int op = pick(0, 22);
    switch (op) {
      case 0: {
        const QString& rows = counterTexts[pick(0, counterTexts.size() - 1)];
        setCounters(rows, counterTexts[pick(0, counterTexts.size() - 1)]);
        click("Nuovi_Dati_IMG");
        // Only a new table made without errors counts as refilled; afterwards its role lists are
        // checked against the headers.
        refilled = prompts_->errors.empty() && window_->cronologia().position() != positionBefore;
        break;
      }
      case 1:
        // The limits of 40 rows and 12 columns keep the table small; pastes use the same bounds.
        if (t.rowCount() < 40) trigger("AggiungiRiga_MEN");
        break;
      case 2:
        if (t.columnCount() < 12) {
          trigger("AggiungiColonna_MEM");
          refilled = true;
          QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QString::number(t.columnCount()));
        }
        break;
      case 3:
      case 4: {
        // The selected row is read before the delete. With no selection one info is expected.
        // Otherwise the table loses one row and the selection moves to min(row, rows-2): deleting
        // row 4 of 5 leaves row 3, and deleting the only row leaves -1.
        int row = window_->rigaSelezionata();
        int rows = t.rowCount();
        trigger("EliminaRiga_MEN");
        if (row < 0) {
          QCOMPARE(prompts_->infos,
                   (std::vector<std::string>{
                       QCoreApplication::translate("TMenuGEN", "Seleziona la riga da eliminare").toStdString()}));
        } else {
          QCOMPARE(t.rowCount(), rows - 1);
          QCOMPARE(window_->rigaSelezionata(), rows > 1 ? std::min(row, rows - 2) : -1);
        }
        break;
      }
      case 5:
        randomCell();
        break;
      case 6:
      case 7:
        if (t.rowCount() > 0 && t.columnCount() > 0) {
          int r = pick(0, t.rowCount() - 1);
          int c = pick(0, t.columnCount() - 1);
          // One edit in four clears the cell. The others write an integer and a fraction joined by
          // a comma, such as "-12,345".
          QString text = pick(0, 3) == 0 ? QString() : QStringLiteral("%1,%2").arg(pick(-90, 90)).arg(pick(0, 999));
          model->setData(model->index(r, c), text);
          // The model index takes row then column, while `cell` takes column then row.
          QCOMPARE(QString::fromUtf8(t.cell(c, r).data(), static_cast<int>(t.cell(c, r).size())), text);
        }
        break;
      case 8:
        if (t.columnCount() > 1) {
          int from = pick(0, t.columnCount() - 1);
          grid->horizontalHeader()->moveSection(from, pick(0, t.columnCount() - 1));
        }
        break;
      case 9:
        // Typing a counter makes no step, so the state must stay that of the current position.
        child<QLineEdit>("Numero_righe_TXT")->setText(counterTexts[pick(0, counterTexts.size() - 1)]);
        break;
      case 10:
        // This is the one operation whose unchanged state is not compared with the recorded state,
        // since its picks change the lists without making a step.
        QTest::mouseClick(child<QAbstractButton>(radios[pick(0, 9)]), Qt::LeftButton);
        if (pick(0, 3) == 0) QTest::mouseClick(child<QCheckBox>("StaccaTracciati_CHK"), Qt::LeftButton);
        // Role lists are filled only when the table has columns, so a pick is made only when the
        // first list has items.
        if (child<QComboBox>(kRoleLists[0])->count() > 0) {
          auto* list = child<QComboBox>(kRoleLists[pick(0, 4)]);
          list->setCurrentIndex(pick(0, list->count() - 1));
        }
        child<QComboBox>("ColoreUnico_LST")->setCurrentIndex(pick(0, 5));
        break;
      case 11:
        // Lingua_IMG switches language. Errors and questions are later matched in the language of
        // the moment.
        click("Lingua_IMG");
        break;
      case 12: {
        // A KML path is queued in one run out of five. The "processed" info is expected only when
        // a file was written with no error, in either language.
        bool write = pick(0, 4) == 0;
        if (write) prompts_->saveKmlAnswers.push_back(kml.toStdString());
        prompts_->writeChoices = {pick(0, 1) == 0 ? WriteChoice::WriteAnyway : WriteChoice::SkipInvalid};
        click("ElaboraDati_IMG");
        // Said only of a file written.
        if (write && prompts_->errors.empty()) {
          QCOMPARE(prompts_->infos.size(), std::size_t{1});
          QVERIFY2(prompts_->infos[0].starts_with("Dati elaborati: ") || prompts_->infos[0].starts_with("Data processed: "),
                   prompts_->infos[0].c_str());
        } else {
          QVERIFY(prompts_->infos.empty());
        }
        prompts_->saveKmlAnswers.clear();
        break;
      }
      case 13: {
        // Any path queued for the save question is dropped, so the save dialog gets this one.
        prompts_->saveTableAnswers.clear();
        prompts_->saveTableAnswers.push_back(saved.toStdString());
        click("Salva_Dati_IMG");
        break;
      }
      case 14:
        // The file exists only after a save has written it. Opening it must set both counters to
        // the size of the table read.
        if (QFile::exists(saved)) {
          prompts_->openAnswers.push_back(saved.toStdString());
          click("Apri_Dati_IMG");
          refilled = prompts_->errors.empty() && window_->cronologia().position() != positionBefore;
          if (refilled) {
            QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QString::number(t.rowCount()));
            QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QString::number(t.columnCount()));
          }
        }
        break;
      case 15:
        // No open answer is queued, so the dialog is cancelled, unless the save question stops the
        // command first.
        click("Apri_Dati_IMG");  // cancelled, or stopped by the question
        QVERIFY(prompts_->infos.size() <= 1);
        break;
      case 16:
      case 17:
        trigger("Annulla_ACT");
        moves = true;
        // Only undos that moved the position count.
        undone += window_->cronologia().position() != positionBefore;
        break;
      case 18:
        trigger("Ripeti_ACT");
        moves = true;
        break;
      case 19: {
        // A ragged block, with quoted texts, where the current cell is.
        QString text;
        // The block has one to four lines of one to four fields. The last newline is optional, and
        // each line ends with either "\n" or "\r\n".
        int lines = pick(1, 4);
        for (int l = 0; l < lines; ++l) {
          int fields = pick(1, 4);
          for (int f = 0; f < fields; ++f) text += (f > 0 ? "\t" : "") + pieces[pick(0, pieces.size() - 1)];
          if (l + 1 < lines || pick(0, 1) == 0) text += pick(0, 1) ? "\n" : "\r\n";
        }
        if (pick(0, 2) == 0) randomCell();
        // If the current cell is at row 36 or more, or column 9 or more, one new cell is drawn.
        // From row 35 and column 8, a 4×4 block reaches row 38 and column 11, inside 40 rows and
        // 12 columns.
        if (window_->rigaSelezionata() >= 36 || grid->currentIndex().column() >= 9) randomCell();
        if (t.rowCount() < 40 && t.columnCount() < 12) {
          QGuiApplication::clipboard()->setText(text);
          trigger("Incolla_ACT");
        }
        break;
      }
      case 20:
        if (t.rowCount() > 0 && t.columnCount() > 0) {
          // Bottom and right are drawn from top and left upward, so the block has at least one
          // cell. One block in three is cut, the others cleared.
          int top = pick(0, t.rowCount() - 1);
          int left = pick(0, t.columnCount() - 1);
          int bottom = pick(top, t.rowCount() - 1);
          QItemSelection block(model->index(top, left), model->index(bottom, pick(left, t.columnCount() - 1)));
          grid->selectionModel()->setCurrentIndex(model->index(top, left), QItemSelectionModel::NoUpdate);
          grid->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
          trigger(pick(0, 2) == 0 ? "Taglia_ACT" : "CancellaCelle_ACT");
        }
        break;
      case 21:
        randomCell();
        trigger("Copia_ACT");
        randomCell();
        // The copy comes from one random cell and the paste goes to another, only within the size
        // limits.
        if (t.rowCount() < 40 && t.columnCount() < 12 && window_->rigaSelezionata() < 36) trigger("Incolla_ACT");
        break;
      default:
        // The clipboard holds either binary data alone or text containing a NUL character. Both
        // must be refused with exactly one info.
        if (pick(0, 1) == 0) {
          QMimeData* binary = new QMimeData;
          binary->setData(QStringLiteral("application/octet-stream"), QByteArray("\x00\x01\x02", 3));
          QGuiApplication::clipboard()->setMimeData(binary);
        } else {
          QGuiApplication::clipboard()->setText(QStringLiteral("a\tb") + QChar(u'\0'));
        }
        randomCell();
        trigger("Incolla_ACT");
        QCOMPARE(prompts_->infos,
                 (std::vector<std::string>{
                     QCoreApplication::translate("Appunti", "Negli appunti non c'è testo da incollare").toStdString()}));
        break;
    }
    // This counts the steps where the save question was asked.
    guarded += !prompts_->questions.empty();
    // A save asked for by the question leaves the state before the command
    // clean, when the table had columns to save.
    if (guardSaves && !prompts_->questions.empty() && prompts_->saveTableAnswers.empty() &&
        states[positionBefore][1] != QLatin1String("0")) {
      cleanStates[positionBefore] = states[positionBefore];
    }
    // Unused answers are dropped so they cannot answer a later step's prompts.
    prompts_->saveChoices.clear();
    prompts_->saveTableAnswers.clear();

    // Invariants after every step.
    QVERIFY(!window_->comandoInCorso());
    // Each step may produce at most one error, and it must be one of the listed messages.
    QVERIFY(prompts_->errors.size() <= 1);
    for (const std::string& e : prompts_->errors) {
      // In the language of the moment.
      bool known = e.find("is not a valid integer value.") != std::string::npos ||
                   e.rfind("Column index, ", 0) == 0 || e.rfind("List index out of bounds (", 0) == 0 ||
                   e.find("is not a valid integer value.") != std::string::npos ||
                   e.rfind("Column index, ", 0) == 0 || e.rfind("List index out of bounds (", 0) == 0;
      QVERIFY2(known, e.c_str());
    }
    // The question names the layer as it was before the command, since a command can change that
    // field.
    for (const std::string& q : prompts_->questions) {
      // In the language of the moment, which the commands switch too.
      QCOMPARE(q, QCoreApplication::translate("TMenuGEN", "Salvare le modifiche a %1?")
                      .arg(QString::fromStdString(layerBefore))
                      .toStdString());
    }
    QModelIndex current = grid->currentIndex();
    // rigaSelezionata must equal the grid's current row, or -1 when there is no current index.
    QCOMPARE(window_->rigaSelezionata(), current.isValid() ? current.row() : -1);
    checkModelMatchesTable();
    // The walk stops at the first failure and logs the step and operation, because later
    // comparisons would rest on wrong states.
    if (QTest::currentTestFailed()) {
      qWarning("failed at step %d, operation %d", step, op);
      return;
    }

    // Each command makes at most one step; undo and redo land on the state
    // recorded for their position; anything else that made no step left
    // the table and the lists whole.
    std::uint64_t position = window_->cronologia().position();
    QStringList now = tableAndLists();
    if (moves) {
      QVERIFY(position < states.size());
      QVERIFY2(now == states[position], qPrintable(QString("step %1").arg(step)));
    } else if (position != positionBefore) {
      QCOMPARE(position, positionBefore + 1);
      // A new step taken after undos drops the states above it. For example, from position 2 the
      // size becomes 3 and the push makes index 3 the new state.
      states.resize(position);
      states.push_back(now);
      // Clean marks at or above the new position described dropped steps, so they are erased.
      cleanStates.erase(cleanStates.lower_bound(position), cleanStates.end());
    } else if (op != 10) {
      QVERIFY2(now == states[position], qPrintable(QString("step %1, operation %2").arg(step).arg(op)));
    }
    // Without the asterisk the table is one saved, opened or made new there:
    // undo and redo that come back to it find it as it was.
    if (!window_->modificata()) {
      if (moves) {
        QVERIFY2(cleanStates.count(position) == 1 && cleanStates[position] == now,
                 qPrintable(QString("step %1").arg(step)));
      } else {
        cleanStates[position] = now;
      }
    }
    // The title ends in an asterisk exactly when the table is modified.
    QCOMPARE(window_->windowTitle().endsWith(QLatin1Char('*')), window_->modificata());
    if (QTest::currentTestFailed()) {
      qWarning("failed at step %d, operation %d", step, op);
      return;
    }

    // Only a table freshly made by a command, not one reached by undo or redo, must have every
    // header in its role lists.
    if (refilled && !moves) checkRoleListsHoldTheHeaders();
    // This holds only when a table with columns leaves no role list empty.
    for (const char* list : kRoleLists) QCOMPARE(items(list).size() > 0, t.columnCount() > 0 || items(list).size() > 0);
    // ColoreUnico_LST must keep exactly 6 entries whatever the step.
    QCOMPARE(child<QComboBox>("ColoreUnico_LST")->count(), 6);
    for (const char* group : groups) QVERIFY(child<QButtonGroup>(group)->checkedButton() != nullptr);
    QVERIFY(t.rowCount() >= 0);
    if (t.rowCount() > 0 && t.columnCount() > 0) ++stepsWithCells;
    commandsFailed += static_cast<int>(prompts_->errors.size());
    // The whole round twice in the walk, and the first time undos leave
    // steps to redo.
    if (step % 2500 == 2499 || (!roundBelowTheTop && window_->cronologia().canRedo())) {
      roundBelowTheTop = roundBelowTheTop || window_->cronologia().canRedo();
      undoEverything(step);
      if (QTest::currentTestFailed()) return;
    }
  }
  // The walk spent most of its time on tables with cells, and met failures,
  // undos and questions.
  QVERIFY2(stepsWithCells > 2500, qPrintable(QString::number(stepsWithCells)));
  QVERIFY(commandsFailed > 50);
  QVERIFY(undone > 200);
  QVERIFY(guarded > 50);
}

QTEST_MAIN(TestCronologia)
#include "cronologia_test.moc"
