/*
 * Plans the clipboard commands on a block of cells without changing the table: each plan builds a
 * CellPatch from the table as it stands and returns it in a BlockEdit with the selection to show
 * afterwards. A paste either fills the selection with a lone clipboard cell or lands the whole
 * clipboard block at the selection's first cell. Planning stops with TooBigToUndo once the patch
 * outgrows the undo budget.
 */
#include "edit/block_edits.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "edit/clipboard_text.h"
#include "table/commands.h"
#include "table/table.h"

namespace edit {

namespace {

// A long edit checks its size every so many rows, to stop before it has
// grown far past the budget.
constexpr int kRowsBetweenChecks = 4096;

// A patch over budget gives TooBigToUndo and is dropped; a patch that changes nothing keeps the
// default Unchanged, so only a real change carries its patch.
BlockEdit planned(std::unique_ptr<CellPatch> patch, const Selection& after, std::size_t budget) {
  BlockEdit edit;
  edit.after = after;
  if (patch->bytes() > budget) {
    edit.outcome = EditOutcome::TooBigToUndo;
  } else if (!patch->empty()) {
    edit.outcome = EditOutcome::Done;
    edit.patch = std::move(patch);
  }
  return edit;
}

BlockEdit tooBig(const Selection& after) {
  BlockEdit edit;
  edit.outcome = EditOutcome::TooBigToUndo;
  edit.after = after;
  return edit;
}

BlockEdit fill(const table::Table& table, const ClipboardBlock& clipboard, const Selection& selection,
               std::size_t budget) {
  const CellBlock& block = selection.block;
  auto patch = std::make_unique<CellPatch>(table);
  const std::size_t size = clipboard.fields.empty() ? 0 : clipboard.fields[0].size;
  const std::size_t at = clipboard.fields.empty() ? 0 : clipboard.fields[0].at;
  // Only the one cell's text is copied, to offset 0, and every cell of the block points at those
  // same bytes; an empty clipboard cell has no field, so size 0 empties the block.
  patch->newTexts().assign(clipboard.texts, at, size);
  for (int r = block.top; r <= block.bottom; ++r) {
    for (int c = block.left; c <= block.right; ++c) patch->writeHeld(table, c, r, 0, size);
    // The size is checked after the first row and then every 4096th, so a 5,000-row block is
    // checked at offsets 0 and 4096 and once more in planned, and may overshoot by up to 4,095
    // rows.
    if ((r - block.top) % kRowsBetweenChecks == 0 && patch->bytes() > budget) return tooBig(selection);
  }
  return planned(std::move(patch), selection, budget);
}

BlockEdit land(const table::Table& table, ClipboardBlock clipboard, int top, int left, std::size_t budget) {
  const int oldRows = table.rowCount();
  const int oldColumns = table.columnCount();
  // Worked out in 64 bits so the sum cannot overflow int: top 2,000,000,000 with 300,000,000 rows
  // lies past INT_MAX and is refused below instead of wrapping.
  const std::int64_t bottom = std::int64_t{top} + clipboard.rows - 1;
  const std::int64_t right = std::int64_t{left} + clipboard.columns - 1;
  if (right >= table::kMaxColumns) throw table::tooManyColumns(right + 1);
  if (bottom >= std::numeric_limits<int>::max()) throw table::tooManyRows(bottom + 1);
  const Selection after{top, left, {top, left, static_cast<int>(bottom), static_cast<int>(right)}};

  auto patch = std::make_unique<CellPatch>(table);
  std::vector<std::string> headers;
  for (int c = oldColumns; c <= right; ++c) headers.push_back(table::letterName(c));
  patch->grow(std::max(oldRows, static_cast<int>(bottom) + 1), std::move(headers));
  patch->newTexts() = std::move(clipboard.texts);
  for (int b = 0; b < clipboard.rows; ++b) {
    const int r = top + b;
    std::size_t f = clipboard.rowStarts[static_cast<std::size_t>(b)];
    const std::size_t end = clipboard.rowStarts[static_cast<std::size_t>(b) + 1];
    // Inside the old table every cell of the block is written, the empty
    // ones of short lines too: the block lands whole.
    if (r < oldRows) {
      // Inside the old columns, columns are walked left to right while the row's fields, sorted by
      // column, are consumed in step; a column with no field is written (0, 0), the empty text,
      // clearing the old cell.
      for (int c = left; c < oldColumns && c <= right; ++c) {
        if (f < end && clipboard.fields[f].column == c - left) {
          patch->writeHeld(table, c, r, clipboard.fields[f].at, clipboard.fields[f].size);
          ++f;
        } else {
          patch->writeHeld(table, c, r, 0, 0);
        }
      }
    }
    // What is left lies past the old columns, or is the whole row when the row is past the old
    // ones; cells there start empty, so empty fields need no write.
    for (; f < end; ++f) {
      const ClipboardBlock::Field& field = clipboard.fields[f];
      patch->writeHeld(table, left + field.column, r, field.at, field.size);
    }
    if (b % kRowsBetweenChecks == 0 && patch->bytes() > budget) return tooBig(after);
  }
  BlockEdit edit = planned(std::move(patch), after, budget);
  edit.growsRows = bottom >= oldRows;
  edit.growsColumns = right >= oldColumns;
  return edit;
}

}  // namespace

// The length is checked after each row, so the text may exceed `most` by part of a row before
// nothing is returned; cells a, b over c, d give a TAB b LF c TAB d LF.
std::optional<std::string> copyText(const table::Table& table, const CellBlock& block, std::size_t most) {
  std::string text;
  for (int r = block.top; r <= block.bottom; ++r) {
    for (int c = block.left; c <= block.right; ++c) {
      if (c > block.left) text += '\t';
      appendClipboardCell(text, table.cell(c, r));
    }
    if (!block.single()) text += '\n';
    if (text.size() > most) return std::nullopt;
  }
  return text;
}

BlockEdit planClear(const table::Table& table, const Selection& selection, std::size_t budget) {
  const CellBlock& block = selection.block;
  auto patch = std::make_unique<CellPatch>(table);
  for (int r = block.top; r <= block.bottom; ++r) {
    for (int c = block.left; c <= block.right; ++c) {
      if (!table.cell(c, r).empty()) patch->write(table, c, r, {});
    }
    if (patch->bytes() > budget) return tooBig(selection);
  }
  return planned(std::move(patch), selection, budget);
}

BlockEdit planPaste(const table::Table& table, std::string text, const std::optional<Selection>& selection,
                    std::size_t budget) {
  ClipboardBlock clipboard = readClipboardBlock(std::move(text));
  Selection at;
  if (selection) {
    at = *selection;
  } else if (table.rowCount() > 0 && table.columnCount() > 0) {
    BlockEdit refused;
    refused.outcome = EditOutcome::NoCellChosen;
    return refused;
  }
  if (clipboard.rows == 1 && clipboard.columns == 1 && !at.block.single()) {
    return fill(table, clipboard, at, budget);
  }
  return land(table, std::move(clipboard), at.block.top, at.block.left, budget);
}

}  // namespace edit
