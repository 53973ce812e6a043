#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/row_source.h"

namespace table {

class Table;

// Copies of some columns of a table, for reading on another thread while
// the table goes on changing. The texts are held in pieces of a few
// thousand rows shared between snapshots, so a snapshot that follows one
// edited cell copies one piece, not the column. The columns not held read
// as empty, but which rows are blank is kept for every column. Once made, a
// snapshot never changes: any number of threads may read it.
class TableSnapshot : public RowSource {
 public:
  TableSnapshot() = default;
  // The headers and row count of the table, and the cells of `columns`.
  TableSnapshot(const Table& table, std::span<const int> columns);

  // A snapshot of the table now, holding `columns`. The columns this one
  // already holds are taken as they are (the table must not have changed
  // them since), the others copied; so are the blank rows, with the same
  // number of rows and columns (no cell may have changed since).
  TableSnapshot withColumns(const Table& table, std::span<const int> columns) const;
  // The same columns, rows first..last read again from the table; every
  // other row shared with this one. The table must have the same rows and
  // columns as when this snapshot was taken.
  TableSnapshot withRows(const Table& table, int first, int last) const;

  bool holds(int column) const;

  int columnCount() const override { return headers_ ? static_cast<int>(headers_->size()) : 0; }
  const std::string& header(int column) const override;
  int load(int first, int count) override;
  std::string_view cell(int column, int row) const override;
  bool isBlankRow(int row) const override;
  void rewind() override {}
  std::optional<int> rowCount() const override { return rowCount_; }

 private:
  struct Piece {
    std::string text;
    std::vector<std::uint32_t> ends;  // where each row's text ends
  };
  using Column = std::vector<std::shared_ptr<const Piece>>;

  // The blank rows of a piece, counted from its first.
  using BlankRows = std::vector<std::uint16_t>;

  static std::shared_ptr<const Piece> copyPiece(const Table& table, int column, int piece);
  static Column copyColumn(const Table& table, int column);
  static std::shared_ptr<const BlankRows> blankRowsOf(const Table& table, int piece);

  std::shared_ptr<const std::vector<std::string>> headers_;
  int rowCount_ = 0;
  std::vector<std::optional<Column>> columns_;  // per table column; nullopt when not held
  std::vector<std::shared_ptr<const BlankRows>> blank_;  // per piece
};

}  // namespace table
