/*
 * Keeps every cell as a 64-bit reference into an arena of 1 MiB blocks, while texts of a sixteenth
 * of a block or more live as separate strings in reusable slots. Each column holds its references
 * in chunks of 4096, grown only where a cell is written, so an unwritten cell reads as reference
 * 0, the empty text. store, text and release encode, decode and free a reference. Arena bytes are
 * never freed one by one: they are only counted dead, liveBytes_ against arenaBytes_, until
 * compactIfWasteful copies the live texts into fresh blocks. Row and column edits move references,
 * never texts.
 */
#include "table/table.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "text/error.h"

namespace table {

// The limit quoted is the largest int, the type every row index has here.
text::Error tooManyRows(std::int64_t count) {
  return text::Error(text::msg("table", "Troppe righe (%1): una tabella ne contiene al massimo %2")
                         .arg(count)
                         .arg(std::numeric_limits<int>::max()));
}

// The program's words of old, the source in every language, as the file
// errors' (text/file_system.h).
text::Error rowOutOfBounds(int row) {
  return text::Error(text::msg("table", "Row index, %1, out of bounds").arg(row));
}

text::Error columnOutOfBounds(int column) {
  return text::Error(text::msg("table", "Column index, %1, out of bounds").arg(column));
}

namespace {

constexpr int kChunkRows = 4096;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
// Texts this long get a slot of their own, so a block never wastes much.
constexpr std::size_t kLongText = kBlockSize / 16;
// The low 24 bits of a Ref hold the length and the bits above hold the arena offset or the long
// slot's index. Arena texts are shorter than kLongText (65536), so their length never equals
// kLongMark, all 24 bits set.
constexpr unsigned kLengthBits = 24;
constexpr std::uint64_t kLengthMask = (std::uint64_t{1} << kLengthBits) - 1;
constexpr std::uint64_t kLongMark = kLengthMask;
// Compaction copies the live texts; only worth it when much is dead.
constexpr std::size_t kMinWasteToCompact = 32u << 20;

// Row 10000 lies in chunk 2 (10000 / 4096) at index 1808 (10000 - 8192).
std::size_t chunkOf(int row) { return static_cast<std::size_t>(row) / kChunkRows; }
std::size_t indexIn(int row) { return static_cast<std::size_t>(row) % kChunkRows; }

}  // namespace

Table::Table() = default;
Table::~Table() = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;

void Table::checkColumn(int column) const {
  if (column < 0 || column >= columnCount()) {
    throw columnOutOfBounds(column);
  }
}

const std::string& Table::header(int column) const {
  checkColumn(column);
  return columns_[static_cast<std::size_t>(column)].header;
}

void Table::setHeader(int column, std::string text) {
  checkColumn(column);
  columns_[static_cast<std::size_t>(column)].header = std::move(text);
}

// Rows beyond the column's chunks give 0 without growing anything, so reads never allocate.
Table::Ref Table::ref(const Column& column, int row) const {
  std::size_t chunk = chunkOf(row);
  if (chunk >= column.chunks.size()) return 0;
  const std::vector<Ref>& refs = column.chunks[chunk];
  std::size_t index = indexIn(row);
  return index < refs.size() ? refs[index] : 0;
}

// A chunk's capacity doubles but is capped at kChunkRows: writing index 5 in an empty chunk
// reserves 6 refs, and index 6 then reserves 12.
Table::Ref* Table::slot(Column& column, int row) {
  std::size_t chunk = chunkOf(row);
  if (chunk >= column.chunks.size()) column.chunks.resize(chunk + 1);
  std::vector<Ref>& refs = column.chunks[chunk];
  std::size_t index = indexIn(row);
  if (index >= refs.size()) {
    if (index >= refs.capacity()) {
      refs.reserve(std::min<std::size_t>(kChunkRows, std::max(index + 1, refs.capacity() * 2)));
    }
    refs.resize(index + 1);
  }
  return &refs[index];
}

// The smaller of the rows the chunks could hold and the row count: 2 chunks with 5000 rows give
// 5000. The last chunk may be shorter, and ref gives 0 there.
int Table::writtenRows(const Column& column) const {
  return static_cast<int>(
      std::min<std::size_t>(column.chunks.size() * kChunkRows, static_cast<std::size_t>(rowCount_)));
}

// An arena offset splits into a block index and a position in it; a text never crosses blocks,
// since it is shorter than a block.
std::string_view Table::text(Ref ref) const {
  if (ref == 0) return {};
  std::uint64_t length = ref & kLengthMask;
  std::uint64_t where = ref >> kLengthBits;
  if (length == kLongMark) return longTexts_[where];
  return {blocks_[where / kBlockSize].get() + where % kBlockSize, length};
}

// Empty texts get reference 0 and take no storage, so 0 never needs a slot of its own.
Table::Ref Table::store(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() >= kLongText) {
    std::size_t index;
    if (!freeLongSlots_.empty()) {
      index = freeLongSlots_.back();
      freeLongSlots_.pop_back();
      longTexts_[index].assign(text);
    } else {
      index = longTexts_.size();
      longTexts_.emplace_back(text);
    }
    return (static_cast<std::uint64_t>(index) << kLengthBits) | kLongMark;
  }
  if (blocks_.empty() || blockUsed_ + text.size() > kBlockSize) {
    if (!blocks_.empty()) arenaBytes_ += kBlockSize - blockUsed_;  // the old block's tail is lost
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    blockUsed_ = 0;
  }
  // Blocks never move, so text may itself be a view into the arena.
  std::size_t offset = (blocks_.size() - 1) * kBlockSize + blockUsed_;
  std::memcpy(blocks_.back().get() + blockUsed_, text.data(), text.size());
  blockUsed_ += text.size();
  arenaBytes_ += text.size();
  liveBytes_ += text.size();
  return (static_cast<std::uint64_t>(offset) << kLengthBits) | text.size();
}

// An arena text's bytes stay where they are and only stop counting as live; a long text's slot is
// emptied and queued for store to reuse.
void Table::release(Ref ref) {
  if (ref == 0) return;
  std::uint64_t length = ref & kLengthMask;
  if (length == kLongMark) {
    std::size_t index = ref >> kLengthBits;
    // Swapping with an empty string frees the buffer, which clear would keep.
    std::string().swap(longTexts_[index]);
    freeLongSlots_.push_back(index);
  } else {
    liveBytes_ -= length;
  }
}

// Out of range gives the empty text without throwing, unlike setCell.
std::string_view Table::cell(int column, int row) const {
  if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount_) return {};
  return text(ref(columns_[static_cast<std::size_t>(column)], row));
}

void Table::setCell(int column, int row, std::string_view value) {
  checkColumn(column);
  if (row < 0 || row >= rowCount_) {
    throw rowOutOfBounds(row);
  }
  Column& col = columns_[static_cast<std::size_t>(column)];
  // Writing the empty text over an empty cell makes no slot, so unwritten rows stay free.
  if (value.empty() && ref(col, row) == 0) return;
  Ref fresh = store(value);  // before releasing: value may be this very cell
  Ref* place = slot(col, row);
  release(*place);
  *place = fresh;
  // Compaction may replace the blocks, which ends earlier views from cell.
  compactIfWasteful();
}

// From row 4096 in a column of 3 chunks: chunks 1 and 2 are released and emptied, then the chunk
// list shrinks to 1, since chunk 1 is left empty.
void Table::discardRowsFrom(Column& column, int row) {
  std::size_t first = chunkOf(row);
  for (std::size_t c = first; c < column.chunks.size(); ++c) {
    std::vector<Ref>& refs = column.chunks[c];
    std::size_t from = c == first ? std::min(indexIn(row), refs.size()) : 0;
    for (std::size_t i = from; i < refs.size(); ++i) release(refs[i]);
    refs.resize(from);
  }
  if (first < column.chunks.size()) {
    column.chunks.resize(column.chunks[first].empty() ? first : first + 1);
  }
}

// Growing changes only the count; no slot is made until a cell is written.
void Table::setRowCount(int count) {
  if (count < 0 || count == rowCount_) return;
  if (count < rowCount_) {
    for (Column& column : columns_) discardRowsFrom(column, count);
  }
  rowCount_ = count;
  compactIfWasteful();
}

void Table::appendColumn() { columns_.emplace_back(); }

// With no column left, no reference points into the arena, so all text storage is dropped
// outright; the row count stays.
void Table::removeAllColumns() {
  columns_.clear();
  blocks_.clear();
  blockUsed_ = 0;
  longTexts_.clear();
  freeLongSlots_.clear();
  liveBytes_ = 0;
  arenaBytes_ = 0;
}

void Table::removeColumn(int column) {
  checkColumn(column);
  Column& gone = columns_[static_cast<std::size_t>(column)];
  for (const std::vector<Ref>& refs : gone.chunks) {
    for (Ref r : refs) release(r);
  }
  columns_.erase(columns_.begin() + column);
  compactIfWasteful();
}

// From 1 to 3 turns A B C D into A C D B; from 3 to 1 turns it back.
void Table::moveColumn(int from, int to) {
  checkColumn(from);
  checkColumn(to);
  auto first = columns_.begin();
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else if (from > to) {
    std::rotate(first + to, first + from, first + from + 1);
  }
}

// Only the written rows shift, and a slot is written only when it or the reference moving into it
// is nonzero. The removed row's text is released first and the last written row is cleared.
void Table::removeRow(int row) {
  if (row < 0 || row >= rowCount_) {
    throw rowOutOfBounds(row);
  }
  for (Column& column : columns_) {
    const int written = writtenRows(column);
    if (row >= written) continue;
    release(ref(column, row));
    for (int r = row; r + 1 < written; ++r) {
      Ref next = ref(column, r + 1);
      if (next != 0 || ref(column, r) != 0) *slot(column, r) = next;
    }
    if (Ref last = ref(column, written - 1); last != 0) *slot(column, written - 1) = 0;
  }
  --rowCount_;
}

void Table::insertRow(int row) {
  if (row < 0 || row > rowCount_) {
    throw rowOutOfBounds(row);
  }
  // Checked before any reference moves, so a failed insert changes nothing.
  if (rowCount_ == std::numeric_limits<int>::max()) throw tooManyRows(std::int64_t{rowCount_} + 1);
  for (Column& column : columns_) {
    const int written = writtenRows(column);
    if (row >= written) continue;
    // Only slots that hold or receive a text are touched, so empty rows
    // past the written ones stay free.
    for (int r = written; r > row; --r) {
      Ref previous = ref(column, r - 1);
      if (previous != 0 || ref(column, r) != 0) *slot(column, r) = previous;
    }
    // The slot left behind at row now belongs to the new empty row.
    if (ref(column, row) != 0) *slot(column, row) = 0;
  }
  ++rowCount_;
}

// Whole blocks are counted, used or not, since each holds its full megabyte.
std::size_t Table::memoryBytes() const {
  std::size_t bytes = sizeof(*this) + columns_.capacity() * sizeof(Column);
  for (const Column& column : columns_) {
    bytes += column.header.capacity() + column.chunks.capacity() * sizeof(std::vector<Ref>);
    for (const std::vector<Ref>& refs : column.chunks) bytes += refs.capacity() * sizeof(Ref);
  }
  bytes += blocks_.size() * kBlockSize + blocks_.capacity() * sizeof(blocks_[0]);
  for (const std::string& text : longTexts_) bytes += sizeof(text) + text.capacity();
  bytes += freeLongSlots_.capacity() * sizeof(std::size_t);
  return bytes;
}

// Runs only when at least 32 MiB are dead and dead bytes exceed live ones: 40 MiB dead against 30
// live compacts, while against 50 live it waits. The long texts pass through fresh and back
// untouched, so fresh.store only copies arena texts, reading them from the old blocks while it
// fills new ones.
void Table::compactIfWasteful() {
  std::size_t waste = arenaBytes_ - liveBytes_;
  if (waste < kMinWasteToCompact || waste < liveBytes_) return;
  Table fresh;
  fresh.rowCount_ = rowCount_;
  fresh.longTexts_ = std::move(longTexts_);
  fresh.freeLongSlots_ = std::move(freeLongSlots_);
  for (Column& column : columns_) {
    for (std::vector<Ref>& refs : column.chunks) {
      for (Ref& r : refs) {
        if (r == 0 || (r & kLengthMask) == kLongMark) continue;
        // Long texts keep their slots; only arena texts are copied.
        r = fresh.store(text(r));
      }
    }
  }
  blocks_ = std::move(fresh.blocks_);
  blockUsed_ = fresh.blockUsed_;
  longTexts_ = std::move(fresh.longTexts_);
  freeLongSlots_ = std::move(fresh.freeLongSlots_);
  liveBytes_ = fresh.liveBytes_;
  arenaBytes_ = fresh.arenaBytes_;
}

}  // namespace table
