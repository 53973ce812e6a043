#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/error.h"

namespace table {

// Error("Too many rows (<count>): a table holds at most 2147483647").
text::Error tooManyRows(std::int64_t count);
// Error("Row index, <row>, out of bounds") and its column twin.
text::Error rowOutOfBounds(int row);
text::Error columnOutOfBounds(int column);

// The grid of text cells every command works on: columns with a header text,
// a row count, and cells addressed column first, both counted from 0.
//
// Cells never written cost nothing, so a huge row count is free until rows
// are filled. Written texts live in a shared arena of large blocks, with an
// 8-byte reference per written cell; a million-row table costs little more
// than its text.
class Table {
 public:
  Table();
  ~Table();
  Table(Table&&) noexcept;
  Table& operator=(Table&&) noexcept;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  int columnCount() const { return static_cast<int>(columns_.size()); }
  int rowCount() const { return rowCount_; }

  // Throws Error("Column index, <c>, out of bounds") outside the table.
  const std::string& header(int column) const;
  void setHeader(int column, std::string text);

  // A negative count, or the current one, changes nothing. Cells in rows at
  // or beyond the new count are discarded.
  void setRowCount(int count);

  // The empty text anywhere outside the table. The view stays valid until the
  // table is next changed.
  std::string_view cell(int column, int row) const;

  // Throws Error("Column index, <c>, out of bounds"), or else
  // Error("Row index, <r>, out of bounds"), and then stores nothing.
  void setCell(int column, int row, std::string_view text);

  void appendColumn();
  void removeAllColumns();

  // Removes one column with its header and cells; later columns move left.
  void removeColumn(int column);

  // Moves a column with its header and cells, as a drag in the grid does;
  // the columns in between shift by one.
  void moveColumn(int from, int to);

  // Removes one row: later rows move up, the row count drops by one.
  // Same effect as copying every later row up one and dropping the last.
  void removeRow(int row);

  // Inserts an empty row before `row` (rowCount() appends one); later rows
  // move down. The inverse of removeRow, at the same cost.
  void insertRow(int row);

  // The bytes the table holds: its texts' blocks, the cell references and
  // the headers. What keeping a replaced table alive costs.
  std::size_t memoryBytes() const;

 private:
  using Ref = std::uint64_t;  // 0: empty; else arena offset and length, or a long text's slot
  struct Column {
    std::string header;
    // Up to kChunkRows refs each, grown on write, so a wide table of few
    // rows stays small and a long one never moves more than a chunk.
    std::vector<std::vector<Ref>> chunks;
  };

  Ref ref(const Column& column, int row) const;
  Ref* slot(Column& column, int row);  // grows the row's chunk
  int writtenRows(const Column& column) const;  // the rows its chunks reach
  Ref store(std::string_view text);
  std::string_view text(Ref ref) const;
  void release(Ref ref);
  void discardRowsFrom(Column& column, int row);
  void compactIfWasteful();
  void checkColumn(int column) const;

  std::vector<Column> columns_;
  int rowCount_ = 0;

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockUsed_ = 0;  // bytes used in the last block
  std::vector<std::string> longTexts_;
  std::vector<std::size_t> freeLongSlots_;
  std::size_t liveBytes_ = 0;   // arena bytes that cells still refer to
  std::size_t arenaBytes_ = 0;  // arena bytes handed out, live or not
};

}  // namespace table
