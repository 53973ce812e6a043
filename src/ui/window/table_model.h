#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>

namespace table {
class Table;
}

// The grid's view of the core table: reads cells on demand, holds no copy.
// Qt addresses (row, column), the table (column, row); the swap lives here.
class TableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TableModel(table::Table& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Moves a column of the table, header and cells, as a header drag asks;
  // false when there is nothing to move.
  bool dragColumn(int from, int to);

  // Hands the user's cell edits to the window, which writes them to the
  // table itself so that they can be undone.
  void setCellWriter(std::function<void(int column, int row, const std::string& text)> writer) {
    writer_ = std::move(writer);
  }

  // Cell edits are refused while a long command reads the table.
  void setLocked(bool locked) { locked_ = locked; }
  bool locked() const { return locked_; }

  // Brackets a command that may reshape the table in any way, failing
  // half-way included: the views start afresh once it has ended.
  class Reset {
   public:
    explicit Reset(TableModel& model) : model_(model) { model_.beginResetModel(); }
    ~Reset() { model_.endResetModel(); }
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;

   private:
    TableModel& model_;
  };

 private:
  table::Table& table_;
  bool locked_ = false;
  std::function<void(int, int, const std::string&)> writer_;
};
