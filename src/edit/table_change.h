#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/table.h"

namespace edit {

// What one undoable command did to the table, kept small: only what it
// changed, never a copy of the whole table. Undo runs on the table exactly
// as the command left it, redo on the table exactly as it found it.
class TableChange {
 public:
  virtual ~TableChange() = default;
  virtual void undo(table::Table& table) = 0;
  virtual void redo(table::Table& table) = 0;
  // What the change holds in memory, roughly; the history's budget counts it.
  virtual std::size_t bytes() const = 0;
};

// Cells rewritten, the table perhaps grown by rows and columns first: a cell
// edit, a paste, cleared cells, an added row or column.
class CellPatch : public TableChange {
 public:
  // Starts from the table's present shape, to be grown and written.
  explicit CellPatch(const table::Table& table);

  // The shape after the change; columns past the old ones get these headers.
  void grow(int rows, std::vector<std::string> newHeaders);
  // One cell's text after the change; the old one is read from the table,
  // which must still be as it was. Unchanged cells are left out.
  void write(const table::Table& table, int column, int row, std::string_view text);
  // The same, with the new text already in newTexts() at `at`; false when
  // the cell keeps its text.
  bool writeHeld(const table::Table& table, int column, int row, std::size_t at, std::size_t size);
  // Where new texts can be placed before writeHeld names them.
  std::string& newTexts() { return newTexts_; }

  bool empty() const { return cells_.empty() && rowsAfter_ == rowsBefore_ && columnsAfter_ == columnsBefore_; }
  std::size_t cellCount() const { return cells_.size(); }

  void undo(table::Table& table) override;
  void redo(table::Table& table) override;
  std::size_t bytes() const override;

 private:
  struct Cell {
    int column;
    int row;
    std::size_t oldAt;
    std::size_t newAt;
    std::uint32_t oldSize;
    std::uint32_t newSize;
  };

  int rowsBefore_;
  int columnsBefore_;
  int rowsAfter_;
  int columnsAfter_;
  std::vector<std::string> newHeaders_;
  std::string oldTexts_;
  std::string newTexts_;
  std::vector<Cell> cells_;
};

// One row deleted; its texts come back with it.
class RowRemoval : public TableChange {
 public:
  // Reads the row from the table before it goes.
  RowRemoval(const table::Table& table, int row);

  void undo(table::Table& table) override;
  void redo(table::Table& table) override;
  std::size_t bytes() const override;

 private:
  int row_;
  std::string texts_;
  std::vector<std::uint32_t> sizes_;  // one per column, in order
};

// A column dragged to another place.
class ColumnMove : public TableChange {
 public:
  ColumnMove(int from, int to) : from_(from), to_(to) {}

  void undo(table::Table& table) override { table.moveColumn(to_, from_); }
  void redo(table::Table& table) override { table.moveColumn(from_, to_); }
  std::size_t bytes() const override { return sizeof(*this); }

 private:
  int from_;
  int to_;
};

// The whole table replaced ("Nuovi dati", "Apri dati"): the table not in
// use is kept here, moved in and out, never copied.
class TableSwap : public TableChange {
 public:
  explicit TableSwap(table::Table other) : other_(std::move(other)) {}

  void undo(table::Table& table) override { std::swap(table, other_); }
  void redo(table::Table& table) override { std::swap(table, other_); }
  std::size_t bytes() const override { return other_.memoryBytes(); }

 private:
  table::Table other_;
};

}  // namespace edit
