#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kml/roles.h"
#include "table/table.h"
#include "ui/controls.h"
#include "ui/qt_file_bytes.h"
#include "ui/recording_prompts.h"
#include "ui/window/MenuGE.h"

// A TAB-separated table file: header line, then `rows` lines of two cells.
inline std::string tableText(int rows) {
  std::string text = "Punto\tLat\tLon\r\n";
  for (int r = 0; r < rows; ++r) {
    text += std::to_string(r + 1) + "\t45," + std::to_string(r) + "\t9," + std::to_string(r) + "\r\n";
  }
  return text;
}

inline const char* const kRoleLists[] = {"Latitudine_LST", "Longitudine_LST", "Quota_LST", "Descrizione_LST",
                                         "ColoreColonna_LST"};
inline constexpr kml::Role kRoles[] = {kml::Role::Latitude, kml::Role::Longitude, kml::Role::Altitude,
                                       kml::Role::Description, kml::Role::Colour};

// The main window shown and active before each test, with scripted prompts
// and a folder for the files a test writes, and what the tests of its parts
// share: its controls by name, tables written and opened, the table as the
// user sees it and the window's whole state as undo puts it back. The tests
// of a part derive from it.
class WindowFixture : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Nothing here reads or writes the user's own settings and files.
    QStandardPaths::setTestModeEnabled(true);
  }
  void init() {
    prompts_ = std::make_unique<RecordingPrompts>();
    window_ = std::make_unique<TMenuGEN>(prompts_.get());
    QApplication::setQuitOnLastWindowClosed(false);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }

  void cleanup() {
    window_.reset();
    prompts_.reset();
    dir_.reset();
  }

 protected:
  template <typename T>
  T* child(const char* name) {
    return ::child<T>(*window_, name);
  }
  void click(const char* imageButton) { clickImage(*window_, imageButton); }
  void trigger(const char* menuItem) { child<QAction>(menuItem)->trigger(); }
  void setCounters(const QString& rows, const QString& columns) {
    child<QLineEdit>("Numero_righe_TXT")->setText(rows);
    child<QLineEdit>("Numero_colonne_TXT")->setText(columns);
  }
  void selectCell(int row, int column) {
    auto* grid = child<QTableView>("Tabella_TXT");
    QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  }
  QString tempFile(const char* name) { return dir_->filePath(QLatin1String(name)); }
  QString writeTable(const char* name, const std::string& text) {
    QString path = tempFile(name);
    putBytes(path, text);
    return path;
  }
  QStringList items(const char* list) {
    QStringList texts;
    auto* box = child<QComboBox>(list);
    for (int i = 0; i < box->count(); ++i) texts.append(box->itemText(i));
    return texts;
  }
  QStringList headers() const {
    QStringList texts;
    const table::Table& t = window_->tabella();
    for (int c = 0; c < t.columnCount(); ++c) texts.append(QString::fromStdString(t.header(c)));
    return texts;
  }
  void openTable(const char* name, const std::string& text) {
    prompts_->openAnswers.push_back(writeTable(name, text).toStdString());
    if (window_->modificata()) prompts_->saveChoices.push_back(SaveChoice::DontSave);
    click("Apri_Dati_IMG");
    QVERIFY2(prompts_->errors.empty(), name);
    prompts_->clear();
  }
  // What a right click, or the menu key, asks of a widget.
  void rightClick(QWidget* widget, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
  }
  QString text(int column, int row) const {
    std::string_view cell = window_->tabella().cell(column, row);
    return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
  }
  // The table as the user sees it: '|' between cells, '/' between rows.
  QString shownTable() const {
    QStringList rows{headers().join(QLatin1Char('|'))};
    for (int r = 0; r < window_->tabella().rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < window_->tabella().columnCount(); ++c) cells << text(c, r);
      rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
  }
  // The table, cell by cell, and the role lists' items.
  QStringList tableAndLists() {
    QStringList state;
    const table::Table& t = window_->tabella();
    state << QString::number(t.rowCount()) << QString::number(t.columnCount());
    for (int c = 0; c < t.columnCount(); ++c) {
      state << QString::fromStdString(t.header(c));
      for (int r = 0; r < t.rowCount(); ++r) state << QString::fromUtf8(t.cell(c, r).data(), t.cell(c, r).size());
    }
    state << items("Latitudine_LST");
    return state;
  }
  // Everything undo and redo put back: the table, the counters, the role
  // lists with what each has selected, the caption and the layer name.
  QStringList windowState() {
    QStringList state = tableAndLists();
    state << child<QLineEdit>("Numero_righe_TXT")->text() << child<QLineEdit>("Numero_colonne_TXT")->text()
          << child<QLineEdit>("NomeLayer_TXT")->text() << window_->windowTitle();
    for (const char* list : kRoleLists) {
      state << items(list) << QString::number(child<QComboBox>(list)->currentIndex());
    }
    return state;
  }



  void checkModelMatchesTable() {
    const table::Table& t = window_->tabella();
    auto* grid = child<QTableView>("Tabella_TXT");
    QAbstractItemModel* model = grid->model();
    QCOMPARE(model->rowCount(), t.rowCount());
    QCOMPARE(model->columnCount(), t.columnCount());
    for (int c = 0; c < t.columnCount(); ++c) {
      QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), QString::fromStdString(t.header(c)));
      QCOMPARE(grid->horizontalHeader()->visualIndex(c), c);
    }
    int rows = std::min(t.rowCount(), 60);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < t.columnCount(); ++c) {
        QCOMPARE(model->data(model->index(r, c)).toString(), QString::fromUtf8(t.cell(c, r).data(),
                                                                                   static_cast<int>(t.cell(c, r).size())));
      }
    }
  }

  // The lists hold the headers in order, each on its role's column or else
  // on the first.
  void checkRoleListsHoldTheHeaders() {
    QStringList expected = headers();
    std::vector<std::string> texts;
    for (const QString& h : expected) texts.push_back(h.toStdString());
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(items(kRoleLists[i]), expected);
      int role = kml::findRoleColumn(texts, kRoles[i]).value_or(0);
      QCOMPARE(child<QComboBox>(kRoleLists[i])->currentIndex(), expected.isEmpty() ? -1 : role);
    }
  }

  std::unique_ptr<RecordingPrompts> prompts_;
  std::unique_ptr<TMenuGEN> window_;
  std::unique_ptr<QTemporaryDir> dir_;
};
