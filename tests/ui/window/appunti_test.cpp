// The grid's clipboard in the window: copy, cut, paste and clear of the
// selected block, what spreadsheets put on the clipboard and take from it,
// and what the clipboard may hold that is no table.
#include "ui/window/MenuGE.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <random>

#include "table/table.h"
#include "ui/window/window_fixture.h"

// Each private slot is a test function that QTest runs in turn. pasteShapes_data feeds one table
// row per case into pasteShapes. The other slots drive the grid through keys, actions and the
// clipboard, then read back the table and the recorded prompts.
class TestAppunti : public WindowFixture {
  Q_OBJECT

 private slots:
  void pasteShapes_data();
  void pasteShapes();
  void copyGivesWhatSpreadsheetsPaste();
  void deleteAndCutClearTheSelectedCells();
  void aHugeClipboardPastesAndUndoesWhole();
  void binaryClipboardIsRefused();
  void oneCellPastedIntoAFullColumnFillsIt();
  void tooWideAPasteIsRefusedWhole();
};

void TestAppunti::pasteShapes_data() {
  QTest::addColumn<QString>("start");      // a table file's text; empty: the window's first empty table
  QTest::addColumn<QRect>("selection");    // current cell at its top left; a null rectangle: none
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("expected");   // header and rows, '|' between cells, '/' between rows
  QTest::addColumn<QString>("notice");
  const QString start = "A\tB\r\n1\t2\r\n3\t4\r\n";
  const QRect none;
  // QRect takes left, top, width, height, so the lambda swaps its row and column: at(0, 1, 2, 1)
  // is the block starting at row 0 of column B, two rows high and one column wide.
  auto at = [](int row, int column, int rows = 1, int columns = 1) { return QRect(column, row, columns, rows); };
  // The current cell is data row 1 of column B, so only the 4 becomes x.
  QTest::newRow("single cell") << start << at(1, 1) << "x" << "A|B/1|2/3|x" << "";
  QTest::newRow("block") << start << at(0, 0) << "x\ty\nz\tw\n" << "A|B/x|y/z|w" << "";
  QTest::newRow("block at a range's corner") << start << at(0, 1, 2, 1) << "x\ny" << "A|B/1|x/3|y" << "";
  // A block of 2 lines by 3 texts, anchored at row 1 of column B, needs columns up to D and a
  // third row; new cells outside the block stay empty, as in row 0's two trailing cells.
  QTest::newRow("growing rows and columns")
      << start << at(1, 1) << "x\ty\tv\nz\tw\tu" << "A|B|C|D/1|2||/3|x|y|v/|z|w|u" << "";
  // The block is as wide as its widest line: the first line holds one text, so column B of row 0
  // is written empty and its old 2 is gone.
  QTest::newRow("ragged lines land whole") << start << at(0, 0) << "x\ny\tz" << "A|B/x|/y|z" << "";
  // CR LF splits like LF, and a line end at the very end adds no empty row.
  QTest::newRow("CR LF and a last line end") << start << at(1, 0) << "x\ty\r\n" << "A|B/1|2/x|y" << "";
  // Inside quotes a TAB and a line end stay in the cell, and a doubled quote is one quote.
  QTest::newRow("quoted texts") << start << at(0, 0) << "\"a\tb\"\t\"say \"\"hi\"\"\"\n\"c\nd\"\t5"
                                << "A|B/a\tb|say \"hi\"/c\nd|5" << "";
  // Without its closing quote the opening quote is kept as a character and the TAB still splits,
  // giving the cells "ab and c"d.
  QTest::newRow("a quote not closed is plain text") << start << at(0, 0) << "\"ab\tc\"d" << "A|B/\"ab|c\"d/3|4" << "";
  // The empty text is pasted as one empty cell rather than refused.
  QTest::newRow("the empty text clears a cell") << start << at(0, 1) << "" << "A|B/1|/3|4" << "";
  // One text, its line end not counting as a second row, is repeated into every cell of the 2 by 2
  // selection.
  QTest::newRow("one cell fills a range") << start << at(0, 0, 2, 2) << "z\n" << "A|B/z|z/z|z" << "";
  // With no table opened and no current cell, the block goes to the top left and the table grows
  // to its size.
  QTest::newRow("into the empty window") << "" << none << "x\ty\nz" << "A|B/x|y/z|" << "";
  // With a table open but nothing selected, the paste is refused with this notice and the table
  // stays as it was.
  QTest::newRow("nowhere chosen") << start << none << "x" << "A|B/1|2/3|4" << "Seleziona la cella in cui incollare";
  QTest::newRow("non-ASCII") << start << at(1, 0) << "città\t中" << "A|B/1|2/città|中" << "";
}

void TestAppunti::pasteShapes() {
  QFETCH(QString, start);
  QFETCH(QRect, selection);
  QFETCH(QString, clipboard);
  QFETCH(QString, expected);
  QFETCH(QString, notice);
  // An empty start keeps the window's first table instead of opening a file.
  if (!start.isEmpty()) openTable("inizio.txt", start.toStdString());
  auto* grid = child<QTableView>("Tabella_TXT");
  if (!selection.isNull()) {
    QAbstractItemModel* model = grid->model();
    // The current index is set without touching the selection, so the selection set next is
    // exactly the rectangle and the current cell is its top left corner.
    grid->selectionModel()->setCurrentIndex(model->index(selection.top(), selection.left()),
                                            QItemSelectionModel::NoUpdate);
    grid->selectionModel()->select(QItemSelection(model->index(selection.top(), selection.left()),
                                                  model->index(selection.bottom(), selection.right())),
                                   QItemSelectionModel::ClearAndSelect);
  }
  // Kept to check that undo brings back the table as it was before the paste.
  QString startTable = shownTable();
  QGuiApplication::clipboard()->setText(clipboard);
  // The grid needs the focus for Ctrl+V to reach its handling rather than another widget's.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(shownTable(), expected);
  // The notice must be the only info shown, or no info at all.
  QCOMPARE(prompts_->infos, notice.isEmpty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{notice.toStdString()});
  QVERIFY(prompts_->errors.empty());
  checkModelMatchesTable();
  // Undo and redo are checked only when the paste changed what is shown.
  if (expected != startTable) {
    QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text().toInt() >= 1, true);
    trigger("Annulla_ACT");
    QCOMPARE(shownTable(), startTable);
    trigger("Ripeti_ACT");
    QCOMPARE(shownTable(), expected);
  }
}

void TestAppunti::copyGivesWhatSpreadsheetsPaste() {
  // The file splits on ';', so a\tb is one cell holding a TAB, and """q" is one cell holding a
  // quote before q.
  openTable("copia.txt", "A;B;C\r\n1;a\tb;x\r\n\"\"\"q\";;y\r\n");
  QCOMPARE(text(1, 0), QStringLiteral("a\tb"));
  QCOMPARE(text(0, 1), QStringLiteral("\"q"));
  auto* grid = child<QTableView>("Tabella_TXT");
  QAbstractItemModel* model = grid->model();
  grid->setCurrentIndex(model->index(0, 0));
  grid->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 1)),
                                 QItemSelectionModel::ClearAndSelect);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  // A copied block has a TAB between cells and a line end after each row. Cells holding a TAB or a
  // quote are quoted, their quotes doubled, so the block pastes back unchanged; the empty cell
  // stays empty.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t\"a\tb\"\n\"\"\"q\"\t\n"));
  // Pasted back elsewhere, the same texts.
  grid->setCurrentIndex(model->index(0, 2));
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(shownTable(), QStringLiteral("A|B|C|D/1|a\tb|1|a\tb/\"q||\"q|"));
  // One cell goes without a line end, to paste into a text field as it is.
  grid->setCurrentIndex(model->index(0, 2));
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
  // In a text field the keys are the field's own.
  auto* layer = child<QLineEdit>("NomeLayer_TXT");
  layer->setFocus();
  layer->selectAll();
  QTest::keyClick(layer, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(layer->text(), QStringLiteral("1"));
  QCOMPARE(shownTable(), QStringLiteral("A|B|C|D/1|a\tb|1|a\tb/\"q||\"q|"));
}

void TestAppunti::deleteAndCutClearTheSelectedCells() {
  openTable("blocchi.txt", "A\tB\tC\r\n1\t2\t3\r\n4\t5\t6\r\n");
  auto* grid = child<QTableView>("Tabella_TXT");
  selectCell(0, 1);
  // Shift+Down extends the selection from row 0 to row 1 of column B, and Delete clears both
  // cells.
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/1||3/4||6"));
  // The current row follows Shift+Down to row 1.
  QCOMPARE(window_->rigaSelezionata(), 1);
  trigger("Annulla_ACT");
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/1|2|3/4|5|6"));
  selectCell(1, 0);
  QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
  // The two cells are copied with the row's line end before they are cleared.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\t5\n"));
  QCOMPARE(shownTable(), QStringLiteral("A|B|C/1|2|3/||6"));
  // Clearing empty cells changes nothing and makes no step.
  std::uint64_t position = window_->cronologia().position();
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(window_->cronologia().position(), position);
  // Delete in the cell editor is the editor's.
  selectCell(0, 2);
  QTest::keyClick(grid, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor != grid);
  // Home then Delete removes the only character of 3, and Return commits the empty text;
  // QTRY_COMPARE polls until the table shows it or the timeout passes.
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(shownTable(), QStringLiteral("A|B|C/1|2|/||6"));
}

void TestAppunti::aHugeClipboardPastesAndUndoesWhole() {
  // 100 MB in a million lines of four texts.
  const int lines = 1'000'000;
  std::string text;
  // Each line is 100 bytes: 7 digits, TAB, "45," and 9 digits, TAB, "9," and 9 digits, TAB, 66 'd'
  // and the line end. Reserving 101 per line means the appends never outgrow the buffer.
  text.reserve(std::size_t{lines} * 101);
  const std::string description(66, 'd');
  // 160 bytes hold one 100-byte line plus the terminating NUL that snprintf writes.
  char line[160];
  for (int r = 0; r < lines; ++r) {
    int n = std::snprintf(line, sizeof line, "%07d\t45,%09d\t9,%09d\t%s\n", r, r, lines - r, description.c_str());
    text.append(line, static_cast<std::size_t>(n));
  }
  QVERIFY(text.size() >= std::size_t{100'000'000});
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  // Frees the local 100 MB before the paste runs.
  text = std::string();
  QStringList before = windowState();
  // No table is opened, so the paste lands in the window's first table, as in the "into the empty
  // window" case.
  trigger("Incolla_ACT");
  QVERIFY(prompts_->errors.empty() && prompts_->infos.empty());
  const table::Table& t = window_->tabella();
  QCOMPARE(t.rowCount(), lines);
  QCOMPARE(t.columnCount(), 4);
  // In column B, row 999999 holds r = 999999; in column C, row 0 holds lines - 0 = 1000000. Both
  // are padded to nine digits.
  QCOMPARE(t.cell(1, 999'999), std::string_view("45,000999999"));
  QCOMPARE(t.cell(2, 0), std::string_view("9,001000000"));
  QCOMPARE(child<QLineEdit>("Numero_righe_TXT")->text(), QStringLiteral("1000000"));
  // The latitude list offers the four headers the paste made.
  QCOMPARE(items("Latitudine_LST"), (QStringList{"A", "B", "C", "D"}));
  // The whole paste fits in the history's budget, so it undoes as one step.
  QVERIFY(window_->cronologia().bytes() < window_->cronologia().budget());
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
  trigger("Ripeti_ACT");
  QCOMPARE(t.rowCount(), lines);
  QCOMPARE(t.cell(3, 500'000), std::string_view(description));
}

void TestAppunti::binaryClipboardIsRefused() {
  openTable("base.txt", "A\tB\r\n1\t2\r\n");
  selectCell(0, 0);
  QStringList before = windowState();
  auto* binary = new QMimeData;
  // Data under an image type only, with no text for the paste to take.
  binary->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
  QGuiApplication::clipboard()->setMimeData(binary);
  trigger("Incolla_ACT");
  // A text with a NUL character in it is refused the same way as no text at all.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\tb") + QChar(u'\0') + QStringLiteral("c"));
  trigger("Incolla_ACT");
  // Both refused pastes give the same notice, and neither gives an error.
  QCOMPARE(prompts_->infos, (std::vector<std::string>(2, "Negli appunti non c'è testo da incollare")));
  QCOMPARE(windowState(), before);
  // A refused paste leaves either no step to undo or the window not marked as edited.
  QVERIFY(!window_->cronologia().canUndo() || !window_->modificata());

  // Random bytes that hold no NUL are text of a kind: pasted, and undone whole.
  std::mt19937 random(7);
  QByteArray bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
  QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes));
  trigger("Incolla_ACT");
  QVERIFY(prompts_->errors.empty());
  QVERIFY(window_->modificata());
  checkModelMatchesTable();
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
}

void TestAppunti::oneCellPastedIntoAFullColumnFillsIt() {
  openTable("colonna.txt", tableText(1000));
  QHeaderView* header = child<QTableView>("Tabella_TXT")->horizontalHeader();
  // A click 5 pixels inside header section 1 selects all of column B.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
  QStringList before = windowState();
  QGuiApplication::clipboard()->setText(QStringLiteral("46,0\n"));
  trigger("Incolla_ACT");
  const table::Table& t = window_->tabella();
  QCOMPARE(t.rowCount(), 1000);
  // The one text fills all 1000 rows of column B; the check on column C's last cell shows the next
  // column untouched.
  for (int r = 0; r < 1000; ++r) QCOMPARE(t.cell(1, r), std::string_view("46,0"));
  QCOMPARE(t.cell(2, 999), std::string_view("9,999"));
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
}

void TestAppunti::tooWideAPasteIsRefusedWhole() {
  openTable("base.txt", "A\tB\r\n1\t2\r\n");
  selectCell(0, 1);
  QStringList before = windowState();
  QString wide = QStringLiteral("x");
  // The first x and 16383 more make 16384 cells. Anchored at column B they would need 16385
  // columns, one over the limit, so nothing at all is pasted.
  for (int c = 0; c < 16383; ++c) wide += QStringLiteral("\tx");
  QGuiApplication::clipboard()->setText(wide);
  trigger("Incolla_ACT");
  QCOMPARE(prompts_->errors, (std::vector<std::string>{"Troppe colonne (16385): una tabella ne contiene al massimo 16384."}));
  QCOMPARE(windowState(), before);
  // One column fewer fits.
  selectCell(0, 0);
  trigger("Incolla_ACT");
  QCOMPARE(window_->tabella().columnCount(), 16384);
  trigger("Annulla_ACT");
  QCOMPARE(windowState(), before);
}

QTEST_MAIN(TestAppunti)
#include "appunti_test.moc"
