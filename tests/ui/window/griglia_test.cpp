// The grid and the table commands: new tables, rows and columns added and
// deleted, cells edited in place, columns dragged, the current row, the
// selected block and the view kept across commands.
#include "ui/window/MenuGE.h"

#include <QClipboard>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "ui/window/window_fixture.h"

// Most slots build or open a table, act through the helpers click, trigger, selectCell and
// rightClick, and then compare window_->tabella() and the grid. Note the argument orders:
// tabella().cell and text take the column first and the row second, while selectCell takes the row
// first.
class TestGriglia : public WindowFixture {
  Q_OBJECT

 private slots:
  void popupMenuHasItsThreeItems();
  void newTableNamesColumnsAndFillsRoleLists();
  void newTableWithBadCounterShowsErrorAndChangesNothing();
  void addRowCountsFromTheCounterText();
  void addRowWithBadCounterKeepsTheRowAndTheText();
  void addColumnNamesItAndRefillsRoleLists();
  void deleteRowRemovesTheSelectedRow();
  void deleteRowWithoutSelectionFails();
  void selectedRowIsTheUsersAndOutlivesCommands();
  void cellsAreEditedInPlace();
  void draggedColumnMovesInTheTable();
  void focusAndSelectionDecideTheDeletedRow_data();
  void focusAndSelectionDecideTheDeletedRow();
  void commandsKeepTheScrollPosition();
  void rangesAreSelectedWithMouseAndShiftArrows();
};

// The grid's context menu has exactly these three actions in this order, each without a shortcut.
// The grid uses a custom context-menu policy, so the window opens MenuTabella itself.
void TestGriglia::popupMenuHasItsThreeItems() {
  auto* menu = child<QMenu>("MenuTabella");
  QList<QAction*> actions = menu->actions();
  QCOMPARE(actions.size(), 3);
  const std::pair<const char*, const char*> expected[] = {
      {"AggiungiRiga_MEN", "Aggiungi Riga"}, {"EliminaRiga_MEN", "Elimina Riga"}, {"AggiungiColonna_MEM", "Aggiungi Colonna"}};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(actions[i]->objectName(), QLatin1String(expected[i].first));
    QCOMPARE(actions[i]->text(), QLatin1String(expected[i].second));
    QVERIFY(actions[i]->shortcut().isEmpty());
  }
  QCOMPARE(child<QTableView>("Tabella_TXT")->contextMenuPolicy(), Qt::CustomContextMenu);
}

// 28 columns are named A to Z and then AA, AB: the 27th column is "AA".
void TestGriglia::newTableNamesColumnsAndFillsRoleLists() {
  setCounters("3", "28");
  click("Nuovi_Dati_IMG");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().rowCount(), 3);
  QStringList expected;
  for (char c = 'A'; c <= 'Z'; ++c) expected.append(QString(QChar(c)));
  expected << "AA" << "AB";
  QCOMPARE(headers(), expected);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("3"));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("28"));
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();

  // Over a filled table of the same size, every old cell is gone.
  child<QTableView>("Tabella_TXT")->model()->setData(child<QTableView>("Tabella_TXT")->model()->index(1, 1), "x");
  QCOMPARE(window_->tabella().cell(1, 1), std::string_view("x"));
  // The table was just modified, so the second new table asks whether to save, and this queued
  // answer declines.
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().cell(1, 1), std::string_view());

  // A blank before the number is allowed; no columns empties the role lists.
  setCounters(" 7", "0");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().rowCount(), 7);
  // Zero columns is accepted and leaves a table with rows but no columns.
  QCOMPARE(window_->tabella().columnCount(), 0);
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();
}

// Each bad row counter is refused with one error. The table stays 2x2 and the field keeps the text
// as typed. A leading blank is accepted (see the previous test), but a trailing blank ("7 ") is
// not.
void TestGriglia::newTableWithBadCounterShowsErrorAndChangesNothing() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  for (const char* bad : {"abc", "7 ", "7.0", ""}) {
    prompts_->clear();
    setCounters(QLatin1String(bad), "5");
    click("Nuovi_Dati_IMG");
    QCOMPARE(prompts_->errors.size(), std::size_t{1});
    QCOMPARE(prompts_->errors[0], "'" + std::string(bad) + "' is not a valid integer value.");
    QCOMPARE(window_->tabella().columnCount(), 2);
    QCOMPARE(window_->tabella().rowCount(), 2);
    QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QLatin1String(bad));
  }
  // The window stays usable.
  setCounters("1", "1");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->tabella().columnCount(), 1);
}

void TestGriglia::addRowCountsFromTheCounterText() {
  setCounters("4", "2");
  click("Nuovi_Dati_IMG");
  // The row counter is parsed, increased by one and written back, rather than set to the row
  // count: after "1" it shows "2" while the table has 5 rows.
  child<QLineEdit>("Numero_righe_TXT")->setText("1");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 5);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  // A counter in this $ form is also parsed. The field ends up showing "-1", while the table still
  // gains exactly one row.
  child<QLineEdit>("Numero_righe_TXT")->setText("$FFFFFFFE");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("-1"));
  QCOMPARE(window_->tabella().rowCount(), 6);
  // Adding a row leaves the role lists unchanged.
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

// Even with an unreadable counter, the row is still added. Only the counter update is skipped,
// with its error, and the field keeps "abc".
void TestGriglia::addRowWithBadCounterKeepsTheRowAndTheText() {
  setCounters("2", "1");
  click("Nuovi_Dati_IMG");
  child<QLineEdit>("Numero_righe_TXT")->setText("abc");
  trigger("AggiungiRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("abc"));
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"'abc' is not a valid integer value."}));
  checkModelMatchesTable();
}

void TestGriglia::addColumnNamesItAndRefillsRoleLists() {
  QString path = writeTable("nomi.txt", "Nome\tLat\tLon\r\n1\t2\t3\r\n");
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  child<QComboBox>("Quota_LST")->setCurrentIndex(2);
  child<QLineEdit>("Numero_colonne_TXT")->setText("99");
  // The new column is named by spreadsheet letters from its position, "D" as the fourth, even
  // though the other headers are real names. The column counter is then set to the column count,
  // so "99" becomes "4".
  trigger("AggiungiColonna_MEM");
  QCOMPARE(headers(), (QStringList{"Nome", "Lat", "Lon", "D"}));
  QCOMPARE(child<QLineEdit>("Numero_colonne_TXT")->text(), QStringLiteral("4"));
  checkRoleListsHoldTheHeaders();
  checkModelMatchesTable();

  setCounters("1", "26");
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  // Adding a 27th column after A to Z gives "AA".
  trigger("AggiungiColonna_MEM");
  QCOMPARE(headers().constLast(), QStringLiteral("AA"));
}

void TestGriglia::deleteRowRemovesTheSelectedRow() {
  setCounters("3", "2");
  click("Nuovi_Dati_IMG");
  auto* model = child<QTableView>("Tabella_TXT")->model();
  // Rows hold "0", "1" and "2" in the first column. After deleting row 1, the old row 2 moves up,
  // which is why cell(0, 1) reads "2".
  for (int r = 0; r < 3; ++r) model->setData(model->index(r, 0), QString::number(r));
  selectCell(1, 1);
  QCOMPARE(window_->rigaSelezionata(), 1);
  trigger("EliminaRiga_MEN");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(window_->tabella().rowCount(), 2);
  QCOMPARE(window_->tabella().cell(0, 1), std::string_view("2"));
  // The row counter shows the rows left.
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("2"));
  // The row that took the deleted one's place is current, in the same column.
  QCOMPARE(window_->rigaSelezionata(), 1);
  QCOMPARE(child<QTableView>("Tabella_TXT")->currentIndex().column(), 1);
  checkModelMatchesTable();
  // Again: the last row goes, and the new last row is current.
  trigger("EliminaRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 1);
  QCOMPARE(window_->tabella().cell(0, 0), std::string_view("0"));
  QCOMPARE(window_->rigaSelezionata(), 0);
  // The table empties, and then there is no row to delete.
  trigger("EliminaRiga_MEN");
  QCOMPARE(window_->tabella().rowCount(), 0);
  QCOMPARE(window_->rigaSelezionata(), -1);
  QVERIFY(prompts_->infos.empty());
  // Deleting from an empty table is refused with an info, not an error. The counter stays "0" and
  // the role lists keep the headers.
  trigger("EliminaRiga_MEN");
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Seleziona la riga da eliminare"}));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("0"));
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B"}));
  checkModelMatchesTable();
}

void TestGriglia::deleteRowWithoutSelectionFails() {
  setCounters("3", "2");
  click("Nuovi_Dati_IMG");
  trigger("EliminaRiga_MEN");
  QVERIFY(prompts_->errors.empty());
  QCOMPARE(prompts_->infos, (std::vector<std::string>{"Seleziona la riga da eliminare"}));
  QCOMPARE(window_->tabella().rowCount(), 3);
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("3"));
  // The refused delete leaves the table unchanged: either nothing can be undone or the table is
  // not marked modified.
  QVERIFY(!window_->cronologia().canUndo() || !window_->modificata());
}

// rigaSelezionata follows only the grid's current cell: a new table and an added row leave it at
// -1, and only the user's click or key sets it.
void TestGriglia::selectedRowIsTheUsersAndOutlivesCommands() {
  setCounters("5", "2");
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->rigaSelezionata(), -1);
  trigger("AggiungiRiga_MEN");
  QCOMPARE(window_->rigaSelezionata(), -1);
  selectCell(3, 0);
  QCOMPARE(window_->rigaSelezionata(), 3);
  // The keyboard moves the current cell too.
  QTest::keyClick(child<QTableView>("Tabella_TXT"), Qt::Key_Down);
  QCOMPARE(window_->rigaSelezionata(), 4);
  trigger("AggiungiRiga_MEN");
  trigger("AggiungiColonna_MEM");
  QCOMPARE(window_->rigaSelezionata(), 4);
  // A new table is one the user has not picked a row of yet.
  setCounters("9", "2");
  prompts_->saveChoices.push_back(SaveChoice::DontSave);
  click("Nuovi_Dati_IMG");
  QCOMPARE(window_->rigaSelezionata(), -1);
}

void TestGriglia::cellsAreEditedInPlace() {
  setCounters("2", "2");
  click("Nuovi_Dati_IMG");
  selectCell(1, 1);
  auto* grid = child<QTableView>("Tabella_TXT");
  // A printable key on the current cell opens an editor that takes the focus, so the next keys go
  // to that editor. That is why the cell ends up as "45,1" and not "5,1".
  QTest::keyClick(grid, '4');
  QVERIFY(QApplication::focusWidget() != grid);
  QTest::keyClicks(QApplication::focusWidget(), "5,1");
  // The editor is still open when Save is clicked.
  QVERIFY(grid->indexWidget(grid->currentIndex()) != nullptr);
  // A command takes what is being typed before it reads the table.
  prompts_->saveTableAnswers.push_back(tempFile("edit.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(window_->tabella().cell(1, 1), std::string_view("45,1"));
  // Saved as a header line, then one line per row, with cells separated by tabs and lines ended by
  // CRLF.
  QCOMPARE(fileBytes(tempFile("edit.txt")), std::string("A\tB\r\n\t\r\n\t45,1\r\n"));
  // Tab moves to the next cell.
  selectCell(0, 0);
  QTest::keyClick(grid, Qt::Key_Tab);
  QCOMPARE(grid->currentIndex().column(), 1);
  // After Tab the current cell is row 0, column 1, which cell(1, 0) reads back below.
  QTest::keyClick(grid, 'x');
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The delegate commits on Return through a queued call.
  QTRY_COMPARE(window_->tabella().cell(1, 0), std::string_view("x"));
}

void TestGriglia::draggedColumnMovesInTheTable() {
  QString path = writeTable("tre.txt", "A\tB\tC\r\na1\tb1\tc1\r\na2\tb2\tc2\r\n");
  prompts_->openAnswers.push_back(path.toStdString());
  click("Apri_Dati_IMG");
  QHeaderView* header = child<QTableView>("Tabella_TXT")->horizontalHeader();
  QVERIFY(header->sectionsMovable());
  header->resizeSection(0, 123);
  // Moving the section reorders the table's own columns, not just the view: after it, A sits at
  // index 2, holding "a2" in row 1.
  header->moveSection(0, 2);  // what a drag of the first header to the end does
  QCOMPARE(headers(), (QStringList{"B", "C", "A"}));
  QCOMPARE(window_->tabella().cell(2, 1), std::string_view("a2"));
  QCOMPARE(window_->tabella().cell(0, 0), std::string_view("b1"));
  // The width set on A moves with it to index 2.
  QCOMPARE(header->sectionSize(2), 123);
  checkModelMatchesTable();
  // Every later command sees the new order.
  prompts_->saveTableAnswers.push_back(tempFile("moved.txt").toStdString());
  click("Salva_Dati_IMG");
  QCOMPARE(fileBytes(tempFile("moved.txt")), std::string("B\tC\tA\r\nb1\tc1\ta1\r\nb2\tc2\ta2\r\n"));
  // The role lists are refilled only by the three commands that do it.
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B", "C"}));
  // Moving the section back restores the original order in both the table and the grid.
  header->moveSection(2, 0);
  QCOMPARE(headers(), (QStringList{"A", "B", "C"}));
  checkModelMatchesTable();
}

// Each row gives space-separated steps, with "click" and "right" taking ":row". It also gives the
// first-column texts left afterwards, joined with '|' (an empty row shows as nothing between
// bars), and how many deletes were refused.
void TestGriglia::focusAndSelectionDecideTheDeletedRow_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("left");  // the first column's texts after the steps
  QTest::addColumn<int>("refused");   // times "Seleziona la riga da eliminare" was said
  QTest::newRow("focus alone picks no row") << "focus delete" << "r0|r1|r2|r3|r4" << 1;
  QTest::newRow("nor focus by Shift+Tab") << "backtab delete" << "r0|r1|r2|r3|r4" << 1;
  QTest::newRow("delete the last, go away and come back") << "click:4 delete away focus delete" << "r0|r1|r2" << 0;
  QTest::newRow("the next row takes the place") << "click:1 delete delete" << "r0|r3|r4" << 0;
  QTest::newRow("right click picks the row") << "right:3 delete" << "r0|r1|r2|r4" << 0;
  QTest::newRow("right click elsewhere moves it") << "click:1 away right:4 delete" << "r0|r1|r2|r3" << 0;
  QTest::newRow("header row picks nothing") << "header delete" << "r0|r1|r2|r3|r4" << 1;
  QTest::newRow("header row keeps the row") << "click:2 header delete" << "r0|r1|r3|r4" << 0;
  QTest::newRow("the keyboard picks a row") << "focus down delete" << "r1|r2|r3|r4" << 0;
  QTest::newRow("arrows move it") << "click:1 down down delete" << "r0|r1|r2|r4" << 0;
  // The added row goes to the end and is empty, hence the trailing '|'.
  QTest::newRow("an added row keeps it") << "click:2 add delete" << "r0|r1|r3|r4|" << 0;
  // Six deletes on five rows: the sixth finds no row and is the single refusal.
  QTest::newRow("until the table is empty")
      << "click:0 delete delete delete delete delete delete" << "" << 1;
  // The new 3x2 table has three empty first cells, shown as "||".
  QTest::newRow("a new table has none") << "click:2 new delete" << "||" << 1;
  QTest::newRow("undo puts the row back current") << "click:3 delete undo delete" << "r0|r1|r2|r4" << 0;
}

void TestGriglia::focusAndSelectionDecideTheDeletedRow() {
  QFETCH(QString, steps);
  QFETCH(QString, left);
  QFETCH(int, refused);
  openTable("righe.txt", "Punto\tNome\r\nr0\ta\r\nr1\tb\r\nr2\tc\r\nr3\td\r\nr4\te\r\n");
  auto* grid = child<QTableView>("Tabella_TXT");
  auto* layer = child<QLineEdit>("NomeLayer_TXT");
  // Focus starts in the layer field, so the "focus" step is a real change of focus.
  layer->setFocus(Qt::MouseFocusReason);
  for (const QString& step : steps.split(QLatin1Char(' '))) {
    QString name = step.section(QLatin1Char(':'), 0, 0);
    // Steps without ':' get an empty section, which toInt turns into 0. Only click and right use
    // the value.
    int row = step.section(QLatin1Char(':'), 1, 1).toInt();
    if (name == QLatin1String("focus")) {
      grid->setFocus(Qt::TabFocusReason);
    } else if (name == QLatin1String("backtab")) {
      child<QLineEdit>("Numero_colonne_TXT")->setFocus(Qt::TabFocusReason);
      QTest::keyClick(child<QLineEdit>("Numero_colonne_TXT"), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    } else if (name == QLatin1String("away")) {
      layer->setFocus(Qt::MouseFocusReason);
    } else if (name == QLatin1String("click")) {
      selectCell(row, 1);
    } else if (name == QLatin1String("right")) {
      rightClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    } else if (name == QLatin1String("header")) {
      // Right-clicks the horizontal header, not a cell.
      rightClick(grid->horizontalHeader(), QPoint(10, 5));
    } else if (name == QLatin1String("down")) {
      QTest::keyClick(grid, Qt::Key_Down);
    } else if (name == QLatin1String("delete")) {
      trigger("EliminaRiga_MEN");
    } else if (name == QLatin1String("add")) {
      trigger("AggiungiRiga_MEN");
    } else if (name == QLatin1String("undo")) {
      trigger("Annulla_ACT");
    } else if (name == QLatin1String("new")) {
      setCounters("3", "2");
      prompts_->saveChoices.push_back(SaveChoice::DontSave);
      click("Nuovi_Dati_IMG");
    }
    QModelIndex current = grid->currentIndex();
    // After every step, the window's selected row must equal the grid's current row, or -1 when
    // there is none.
    QCOMPARE(window_->rigaSelezionata(), current.isValid() ? current.row() : -1);
  }
  QStringList texts;
  for (int r = 0; r < window_->tabella().rowCount(); ++r) texts << text(0, r);
  QCOMPARE(texts.join(QLatin1Char('|')), left);
  QCOMPARE(static_cast<int>(std::count(prompts_->infos.begin(), prompts_->infos.end(),
                                       std::string("Seleziona la riga da eliminare"))),
           refused);
  QVERIFY(prompts_->errors.empty());
}

void TestGriglia::commandsKeepTheScrollPosition() {
  // 1000 rows make the grid scroll. Row 503 lies inside the view at scroll value 500, so selecting
  // it does not scroll.
  openTable("lungo.txt", tableText(1000));
  auto* grid = child<QTableView>("Tabella_TXT");
  QScrollBar* bar = grid->verticalScrollBar();
  bar->setValue(500);
  selectCell(503, 1);
  QCOMPARE(bar->value(), 500);
  for (const char* item : {"AggiungiRiga_MEN", "EliminaRiga_MEN", "AggiungiColonna_MEM", "EliminaRiga_MEN"}) {
    trigger(item);
    QVERIFY2(bar->value() == 500, item);
    // Each command, deletes included, leaves the current index at row 503, column 1 and the scroll
    // value at 500.
    QCOMPARE(grid->currentIndex(), grid->model()->index(503, 1));
  }
  // A column width set by hand survives a command.
  grid->horizontalHeader()->resizeSection(2, 150);
  trigger("AggiungiRiga_MEN");
  QCOMPARE(grid->horizontalHeader()->sectionSize(2), 150);
  // Scrolled away from the current cell on purpose: a command leaves the view.
  bar->setValue(800);
  trigger("AggiungiRiga_MEN");
  QCOMPARE(bar->value(), 800);
  QCOMPARE(window_->rigaSelezionata(), 503);
  // Undo shows the cell it puts back.
  trigger("Annulla_ACT");
  // Unlike the other commands, undo scrolls back from 800 so the restored cell is inside the
  // viewport.
  QModelIndex current = grid->currentIndex();
  QCOMPARE(current.row(), 503);
  QVERIFY(grid->viewport()->rect().contains(grid->visualRect(current)));
}

// Copy writes cells separated by tabs, with a newline after every row including the last.
// shownTable gives the header row first, then rows separated by '/' and cells by '|'.
void TestGriglia::rangesAreSelectedWithMouseAndShiftArrows() {
  openTable("blocchi.txt", "A\tB\tC\r\n1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n");
  auto* grid = child<QTableView>("Tabella_TXT");
  selectCell(1, 0);
  // From row 1, column 0 ("4"), Shift+Down and Shift+Right select rows 1 to 2 and columns 0 to 1.
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  trigger("Copia_ACT");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\t5\n7\t8\n"));
  // Shift+arrows upward: the block is the same whichever corner is current.
  QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
  // The anchor stays at row 1. Two Shift+Up moves bring the current row to 0, so the block is rows
  // 0 to 1 and still columns 0 to 1.
  QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
  trigger("Copia_ACT");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\n4\t5\n"));
  QAbstractItemModel* model = grid->model();
  QPoint from = grid->visualRect(model->index(0, 1)).center();
  QPoint to = grid->visualRect(model->index(2, 2)).center();
  // Dragging from row 0, column 1 to row 2, column 2 selects those 3x2 cells.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(grid->viewport(), to);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
  trigger("Copia_ACT");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\t3\n5\t6\n8\t9\n"));
  // Pasting over a range starts at its first cell.
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  selectCell(0, 0);
  // Only the first cell changes from 1 to x.
  trigger("Incolla_ACT");
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/x|2|3/4|5|6/7|8|9"));
}

QTEST_MAIN(TestGriglia)
#include "griglia_test.moc"
