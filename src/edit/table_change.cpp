/*
 * Keeps undoable table changes as the least data that replays them. CellPatch holds each changed
 * cell as offsets into one string of old texts and one of new texts, with the table's shape before
 * and after; it reads old texts from the table, so all its writes come before the change is
 * applied. RowRemoval copies one row's texts so undo can put them back.
 */
#include "edit/table_change.h"

#include <algorithm>
#include <limits>

namespace edit {

namespace {

// A cell holds at most what a table text can; a longer one could not have
// been stored in the table either.
std::uint32_t cellSize(std::size_t size) {
  return static_cast<std::uint32_t>(std::min<std::size_t>(size, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

CellPatch::CellPatch(const table::Table& table)
    : rowsBefore_(table.rowCount()),
      columnsBefore_(table.columnCount()),
      rowsAfter_(table.rowCount()),
      columnsAfter_(table.columnCount()) {}

void CellPatch::grow(int rows, std::vector<std::string> newHeaders) {
  // Rows never drop below the old count and columns are counted from the headers: grow(5, {}) on a
  // table of 3 rows and 2 columns gives 5 rows and 2 columns.
  rowsAfter_ = std::max(rows, rowsBefore_);
  columnsAfter_ = columnsBefore_ + static_cast<int>(newHeaders.size());
  newHeaders_ = std::move(newHeaders);
}

void CellPatch::write(const table::Table& table, int column, int row, std::string_view text) {
  std::size_t at = newTexts_.size();
  newTexts_.append(text);
  // An unchanged cell takes its text back out, so new texts hold only what a recorded cell uses.
  if (!writeHeld(table, column, row, at, text.size())) newTexts_.resize(at);
}

bool CellPatch::writeHeld(const table::Table& table, int column, int row, std::size_t at, std::size_t size) {
  std::string_view text(newTexts_.data() + at, size);
  // Cells outside the old shape were empty.
  std::string_view old = row < rowsBefore_ && column < columnsBefore_ ? table.cell(column, row) : std::string_view();
  if (old == text) return false;
  std::size_t oldAt = oldTexts_.size();
  oldTexts_.append(old);
  cells_.push_back({column, row, oldAt, at, cellSize(old.size()), cellSize(size)});
  return true;
}

void CellPatch::undo(table::Table& table) {
  for (const Cell& cell : cells_) {
    // Cells outside the old shape are not restored, since they go with the columns and rows
    // removed next; restoring first is needed while the table still has its grown shape.
    if (cell.row < rowsBefore_ && cell.column < columnsBefore_) {
      table.setCell(cell.column, cell.row, std::string_view(oldTexts_.data() + cell.oldAt, cell.oldSize));
    }
  }
  while (table.columnCount() > columnsBefore_) table.removeColumn(table.columnCount() - 1);
  table.setRowCount(rowsBefore_);
}

void CellPatch::redo(table::Table& table) {
  for (const std::string& header : newHeaders_) {
    // The table grows before any cell is written, so cells past the old shape exist when set.
    table.appendColumn();
    table.setHeader(table.columnCount() - 1, header);
  }
  table.setRowCount(rowsAfter_);
  for (const Cell& cell : cells_) {
    table.setCell(cell.column, cell.row, std::string_view(newTexts_.data() + cell.newAt, cell.newSize));
  }
}

std::size_t CellPatch::bytes() const {
  std::size_t headers = 0;
  // Capacities, not sizes, so the budget counts the memory the buffers have reserved.
  for (const std::string& header : newHeaders_) headers += sizeof(header) + header.capacity();
  return sizeof(*this) + headers + oldTexts_.capacity() + newTexts_.capacity() + cells_.capacity() * sizeof(Cell);
}

RowRemoval::RowRemoval(const table::Table& table, int row) : row_(row) {
  sizes_.reserve(static_cast<std::size_t>(table.columnCount()));
  for (int c = 0; c < table.columnCount(); ++c) {
    std::string_view text = table.cell(c, row);
    texts_.append(text);
    sizes_.push_back(cellSize(text.size()));
  }
}

void RowRemoval::undo(table::Table& table) {
  table.insertRow(row_);
  std::size_t at = 0;
  // Texts lie end to end in column order; each size moves the offset on to the next column's text.
  for (std::size_t c = 0; c < sizes_.size(); ++c) {
    table.setCell(static_cast<int>(c), row_, std::string_view(texts_.data() + at, sizes_[c]));
    at += sizes_[c];
  }
}

void RowRemoval::redo(table::Table& table) { table.removeRow(row_); }

std::size_t RowRemoval::bytes() const {
  return sizeof(*this) + texts_.capacity() + sizes_.capacity() * sizeof(std::uint32_t);
}

}  // namespace edit
