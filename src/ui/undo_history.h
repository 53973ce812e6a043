#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/table.h"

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
// the window is kept here, moved in and out, never copied.
class TableSwap : public TableChange {
 public:
  explicit TableSwap(table::Table other) : other_(std::move(other)) {}

  void undo(table::Table& table) override { std::swap(table, other_); }
  void redo(table::Table& table) override { std::swap(table, other_); }
  std::size_t bytes() const override { return other_.memoryBytes(); }

 private:
  table::Table other_;
};

// A step of the history: a table change and whatever the caller keeps with
// it, able to undo and redo itself.
class UndoStep {
 public:
  virtual ~UndoStep() = default;
  virtual void undo() = 0;
  virtual void redo() = 0;
  virtual std::size_t bytes() const = 0;
};

// The steps that can be undone and redone, in order, within a budget of
// memory: a new step forgets the undone ones, then the oldest steps are
// forgotten until the rest fits. A step bigger than the whole budget is
// forgotten at once, and with it everything before it. A step's size is
// taken again when it is undone or redone (a replaced table changes places
// with the window's), so bytes() stays true; only a new step trims.
class UndoHistory {
 public:
  explicit UndoHistory(std::size_t budget) : budget_(budget) {}

  void push(std::unique_ptr<UndoStep> step);
  bool canUndo() const { return applied_ > 0; }
  bool canRedo() const { return applied_ < steps_.size(); }
  // Each applies one step and moves past it; false when there is none.
  bool undo();
  bool redo();

  // The present table is the one just written to a file: the only state
  // with nothing unsaved, as any other may differ from that file.
  void markSaved();
  // The present table is one just read from a file or made empty: nothing
  // to lose here, and the states that were clean before stay so, since
  // their files did not change.
  void markFresh();
  // Nothing unsaved: the history stands where it was last marked.
  bool isClean() const;

  std::size_t budget() const { return budget_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return steps_.size(); }
  // Steps made since the start, less those undone; forgetting old steps
  // does not change it.
  std::uint64_t position() const { return forgotten_ + applied_; }

 private:
  std::size_t budget_;
  struct Entry {
    std::unique_ptr<UndoStep> step;
    std::size_t bytes;
  };
  void remeasure(Entry& entry);

  std::deque<Entry> steps_;
  std::size_t applied_ = 0;        // steps_[0..applied_) are done
  std::uint64_t forgotten_ = 0;    // done steps dropped from the front
  std::size_t bytes_ = 0;
  std::set<std::uint64_t> clean_{0};  // positions with nothing unsaved
};
