/*
 * Serves the core table to Qt views one cell at a time. It turns Qt's (row, column) into the
 * table's (column, row) and the table's UTF-8 bytes into QString. Edits pass through setData,
 * which refuses them while the model is locked and hands them to the installed writer when there
 * is one. dragColumn moves a column between the begin and end calls that Qt's views rely on.
 */
#include "ui/window/table_model.h"

#include "table/table.h"

namespace {

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TableModel::TableModel(table::Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

int TableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent has no children.
  return parent.isValid() ? 0 : table_.rowCount();
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.columnCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return toQString(table_.cell(index.column(), index.row()));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Row headers count from 1 rather than showing the row's 0-based index.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= table_.columnCount()) return {};
  return toQString(table_.header(section));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (locked_ || !index.isValid() || role != Qt::EditRole) return false;
  // Indices past the table's current size are refused before anything is written.
  if (index.column() >= table_.columnCount() || index.row() >= table_.rowCount()) return false;
  std::string text = value.toString().toStdString();
  // With a writer installed, the edit goes only through the writer and the model leaves the table
  // alone.
  if (writer_) {
    writer_(index.column(), index.row(), text);
  } else {
    table_.setCell(index.column(), index.row(), text);
  }
  // The signal is emitted on both paths, so views redraw just the edited cell.
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

bool TableModel::dragColumn(int from, int to) {
  int count = table_.columnCount();
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return false;
  // Qt names the destination as the column the moved one lands before.
  if (!beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to)) return false;
  table_.moveColumn(from, to);
  endMoveColumns();
  return true;
}
