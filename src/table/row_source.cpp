/*
 * Supplies rows either from a loaded Table or from a file read on demand. RowLines maps row
 * numbers to source line numbers. FileRows holds a window of rows first_ .. first_ + held_ - 1,
 * each cell a span into one text buffer, with a line number and a blank flag per row. load moves
 * the window forward; cell, lineNumber and isBlankRow answer only inside it, and rewind empties it
 * and restarts the reader.
 */
#include "table/row_source.h"

#include <algorithm>
#include <limits>

#include "table/progress.h"
#include "table/table.h"
#include "text/error.h"
#include "text/utf8.h"

namespace table {

namespace {

const std::string kNoHeader;

}  // namespace

void RowLines::add(int row, std::int64_t line) {
  const std::int64_t offset = line - row;
  if (steps_.empty() || steps_.back().offset != offset) steps_.push_back({row, offset});
}

std::int64_t RowLines::lineOf(int row) const {
  const auto after = std::upper_bound(steps_.begin(), steps_.end(), row,
                                      [](int r, const Step& step) { return r < step.row; });
  return after == steps_.begin() ? std::int64_t{row} + 1 : row + std::prev(after)->offset;
}

bool RowSource::isBlankRow(int row) const {
  for (int c = 0; c < columnCount(); ++c) {
    if (!text::isBlankText(cell(c, row))) return false;
  }
  return true;
}

TableRows::TableRows(const Table& table, const RowLines* lines) : table_(table), lines_(lines) {}

int TableRows::columnCount() const { return table_.columnCount(); }

const std::string& TableRows::header(int column) const {
  return column >= 0 && column < table_.columnCount() ? table_.header(column) : kNoHeader;
}

int TableRows::load(int first, int count) {
  // With 10 rows, first 8 and count 5, this gives 2. It gives 0 past the end and 0 for a negative
  // count.
  return std::clamp(table_.rowCount() - first, 0, std::max(count, 0));
}

std::string_view TableRows::cell(int column, int row) const { return table_.cell(column, row); }

std::int64_t TableRows::lineNumber(int row) const {
  return lines_ != nullptr ? lines_->lineOf(row) : std::int64_t{row} + 1;
}

std::optional<int> TableRows::rowCount() const { return table_.rowCount(); }

FileRows::FileRows(const std::string& path, Progress* progress, ReadChoice choice)
    : reader_(path, choice), progress_(progress) {
  // Measured in KiB so that files over 2 GiB still fit an int; load reports the reader's position
  // in the same unit.
  if (progress_) progress_->setMaximum(static_cast<int>(std::min<std::uint64_t>(reader_.size() >> 10, INT32_MAX)));
}

FileRows::FileRows(text::InMemory bytes, ReadChoice choice) : reader_(bytes, choice) {}

const std::string& FileRows::header(int column) const {
  return column >= 0 && column < columnCount() ? reader_.headers()[static_cast<std::size_t>(column)] : kNoHeader;
}

// Forgets the rows before `first`, keeping those after it in order.
void FileRows::keepFrom(int first) {
  // A first past the window drops every held row. The kept rows' cells are copied into the spare
  // buffers, so their offsets restart at 0, and the buffers are then swapped.
  const int drop = std::clamp(first - first_, 0, held_);
  first_ = first;
  if (drop == 0) return;
  const std::size_t columns = static_cast<std::size_t>(columnCount());
  spareText_.clear();
  spareCells_.clear();
  for (std::size_t k = static_cast<std::size_t>(drop) * columns; k < cells_.size(); ++k) {
    const Span span = cells_[k];
    spareCells_.push_back({static_cast<std::uint32_t>(spareText_.size()), span.length});
    spareText_.append(text_, span.offset, span.length);
  }
  text_.swap(spareText_);
  cells_.swap(spareCells_);
  lines_.erase(lines_.begin(), lines_.begin() + drop);
  blank_.erase(blank_.begin(), blank_.begin() + drop);
  held_ -= drop;
}

void FileRows::store(const std::vector<std::string_view>& fields, std::int64_t line) {
  const std::size_t columns = static_cast<std::size_t>(columnCount());
  bool blank = true;
  for (std::size_t c = 0; c < columns; ++c) {
    const std::string_view field = c < fields.size() ? fields[c] : std::string_view();
    blank = blank && text::isBlankText(field);
    // Spans hold 32-bit offsets, so the window's text must stay below 4 GiB. Fields missing from
    // the record are stored empty, and fields beyond columnCount are not stored.
    if (text_.size() + field.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw text::Error(text::msg("table", "Memoria insufficiente per un blocco di righe di %1 MB")
                            .arg(static_cast<long long>((text_.size() + field.size()) >> 20)));
    }
    cells_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(field.size())});
    text_.append(field);
  }
  lines_.push_back(line);
  blank_.push_back(blank);
  ++held_;
}

int FileRows::load(int first, int count) {
  // Rows passed over are read and forgotten.
  while (first > first_ + held_ && !atEnd_) {
    keepFrom(first_ + held_);
    if (reader_.skip()) {
      ++first_;
    } else {
      atEnd_ = true;
    }
  }
  keepFrom(first);
  while (held_ < count && !atEnd_) {
    if (!reader_.next()) {
      atEnd_ = true;
      break;
    }
    store(reader_.fields(), reader_.lineNumber());
  }
  if (progress_) progress_->setValue(static_cast<int>(std::min<std::uint64_t>(reader_.position() >> 10, INT32_MAX)));
  // The window may already hold more than count rows, so the count returned is capped.
  return std::min(held_, std::max(count, 0));
}

std::string_view FileRows::cell(int column, int row) const {
  // A column or row outside the window reads as an empty cell. The view points into text_, so it
  // lasts only until the next load or rewind.
  if (column < 0 || column >= columnCount() || row < first_ || row >= first_ + held_) return {};
  const Span span = cells_[static_cast<std::size_t>(row - first_) * static_cast<std::size_t>(columnCount()) +
                           static_cast<std::size_t>(column)];
  return std::string_view(text_).substr(span.offset, span.length);
}

std::int64_t FileRows::lineNumber(int row) const {
  if (row < first_ || row >= first_ + held_) return 0;
  return lines_[static_cast<std::size_t>(row - first_)];
}

bool FileRows::isBlankRow(int row) const {
  return row >= first_ && row < first_ + held_ && blank_[static_cast<std::size_t>(row - first_)] != 0;
}

void FileRows::rewind() {
  reader_.rewind();
  first_ = held_ = 0;
  atEnd_ = false;
  text_.clear();
  cells_.clear();
  lines_.clear();
  blank_.clear();
}

}  // namespace table
