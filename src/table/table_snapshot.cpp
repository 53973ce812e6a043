/*
 * Builds immutable snapshots of a Table and refreshes them. copyPiece and copyColumn copy cells
 * into pieces of kPieceRows rows, each one text with an end offset per row, and blankRowsOf
 * records each piece's blank rows. withColumns and withRows build a new snapshot that shares every
 * unchanged piece through shared_ptr and copies only what the table may have changed. Readers find
 * a row's piece with row / kPieceRows and its place within it with row % kPieceRows.
 */
#include "table/table_snapshot.h"

#include <algorithm>
#include <limits>

#include "table/table.h"
#include "text/utf8.h"

namespace table {

namespace {

// Offsets within a piece run 0..4095, so they fit the uint16 entries of BlankRows.
constexpr int kPieceRows = 4096;
// header() returns a reference, so the text for a column out of range needs static storage.
const std::string kNoHeader;

}  // namespace

TableSnapshot::TableSnapshot(const Table& table, std::span<const int> columns) {
  *this = TableSnapshot().withColumns(table, columns);
}

std::shared_ptr<const TableSnapshot::Piece> TableSnapshot::copyPiece(const Table& table, int column, int piece) {
  auto copy = std::make_shared<Piece>();
  // Piece 2 covers rows 8192..12287; the last piece stops at rowCount.
  const int first = piece * kPieceRows;
  const int end = std::min(table.rowCount(), first + kPieceRows);
  copy->ends.reserve(static_cast<std::size_t>(end - first));
  for (int row = first; row < end; ++row) {
    std::string_view text = table.cell(column, row);
    // Offsets are 32 bits: a piece holding more than 4 GiB of text keeps
    // only its first 4 GiB; no coordinate, colour or name is that long.
    const std::size_t room = std::numeric_limits<std::uint32_t>::max() - copy->text.size();
    // Once room reaches 0, later rows append nothing but still push an end, so ends keeps exactly
    // one entry per row.
    copy->text.append(text.substr(0, std::min(text.size(), room)));
    copy->ends.push_back(static_cast<std::uint32_t>(copy->text.size()));
  }
  return copy;
}

TableSnapshot::Column TableSnapshot::copyColumn(const Table& table, int column) {
  Column copy;
  // Rounds up: 4097 rows give 2 pieces, 0 rows give none.
  const int pieces = (table.rowCount() + kPieceRows - 1) / kPieceRows;
  copy.reserve(static_cast<std::size_t>(pieces));
  for (int piece = 0; piece < pieces; ++piece) copy.push_back(copyPiece(table, column, piece));
  return copy;
}

std::shared_ptr<const TableSnapshot::BlankRows> TableSnapshot::blankRowsOf(const Table& table, int piece) {
  auto blank = std::make_shared<BlankRows>();
  const int first = piece * kPieceRows;
  const int end = std::min(table.rowCount(), first + kPieceRows);
  for (int row = first; row < end; ++row) {
    bool empty = true;
    // A row is blank only if every column's cell is blank text; the loop stops at the first cell
    // that is not. With zero columns every row counts as blank.
    for (int c = 0; c < table.columnCount() && empty; ++c) empty = text::isBlankText(table.cell(c, row));
    // Rows are visited in order, so the offsets ascend, as the binary_search in isBlankRow
    // requires.
    if (empty) blank->push_back(static_cast<std::uint16_t>(row - first));
  }
  return blank;
}

TableSnapshot TableSnapshot::withColumns(const Table& table, std::span<const int> columns) const {
  TableSnapshot next;
  auto headers = std::make_shared<std::vector<std::string>>();
  headers->reserve(static_cast<std::size_t>(table.columnCount()));
  for (int c = 0; c < table.columnCount(); ++c) headers->push_back(table.header(c));
  next.headers_ = std::move(headers);
  next.rowCount_ = table.rowCount();
  next.columns_.resize(static_cast<std::size_t>(table.columnCount()));
  const int pieces = (table.rowCount() + kPieceRows - 1) / kPieceRows;
  // The blank rows are reused only when the shape matches; this rests on the caller's promise that
  // no cell has changed.
  if (rowCount_ == table.rowCount() && columnCount() == table.columnCount() &&
      blank_.size() == static_cast<std::size_t>(pieces)) {
    next.blank_ = blank_;
  } else {
    for (int piece = 0; piece < pieces; ++piece) next.blank_.push_back(blankRowsOf(table, piece));
  }
  for (int column : columns) {
    if (column < 0 || column >= table.columnCount()) continue;
    auto& slot = next.columns_[static_cast<std::size_t>(column)];
    // A column listed twice is copied once.
    if (slot) continue;
    // A held column is reused only if the row count is unchanged, since otherwise its number of
    // pieces could differ.
    if (holds(column) && rowCount_ == table.rowCount()) {
      slot = columns_[static_cast<std::size_t>(column)];
    } else {
      slot = copyColumn(table, column);
    }
  }
  return next;
}

TableSnapshot TableSnapshot::withRows(const Table& table, int first, int last) const {
  TableSnapshot next = *this;
  first = std::max(first, 0);
  // With 5000 rows, first -5 and last 10000 clamp to 0..4999, which refreshes pieces 0 and 1.
  last = std::min(last, rowCount_ - 1);
  if (first > last) return next;
  for (int piece = first / kPieceRows; piece <= last / kPieceRows; ++piece) {
    next.blank_[static_cast<std::size_t>(piece)] = blankRowsOf(table, piece);
  }
  // next holds its own vectors of shared_ptr, so assigning a slot replaces only next's pointer;
  // this snapshot keeps its old piece.
  for (std::size_t c = 0; c < next.columns_.size(); ++c) {
    if (!next.columns_[c]) continue;
    for (int piece = first / kPieceRows; piece <= last / kPieceRows; ++piece) {
      (*next.columns_[c])[static_cast<std::size_t>(piece)] = copyPiece(table, static_cast<int>(c), piece);
    }
  }
  return next;
}

bool TableSnapshot::holds(int column) const {
  return column >= 0 && static_cast<std::size_t>(column) < columns_.size() &&
         columns_[static_cast<std::size_t>(column)].has_value();
}

const std::string& TableSnapshot::header(int column) const {
  return column >= 0 && column < columnCount() ? (*headers_)[static_cast<std::size_t>(column)] : kNoHeader;
}

// Nothing is read here, since all rows are in memory. With 100 rows, first 90 and count 20, it
// gives 10; a first past the end gives 0.
int TableSnapshot::load(int first, int count) { return std::clamp(rowCount_ - first, 0, std::max(count, 0)); }

bool TableSnapshot::isBlankRow(int row) const {
  if (row < 0 || row >= rowCount_) return false;
  const BlankRows& blank = *blank_[static_cast<std::size_t>(row / kPieceRows)];
  return std::binary_search(blank.begin(), blank.end(), static_cast<std::uint16_t>(row % kPieceRows));
}

std::string_view TableSnapshot::cell(int column, int row) const {
  if (!holds(column) || row < 0 || row >= rowCount_) return {};
  const Piece& piece = *(*columns_[static_cast<std::size_t>(column)])[static_cast<std::size_t>(row / kPieceRows)];
  const std::size_t at = static_cast<std::size_t>(row % kPieceRows);
  // A row's text starts where the previous row's ends. With ends {3,3,8}, row 1 is empty and row 2
  // is bytes 3..7.
  const std::uint32_t begin = at == 0 ? 0 : piece.ends[at - 1];
  return std::string_view(piece.text).substr(begin, piece.ends[at] - begin);
}

}  // namespace table
