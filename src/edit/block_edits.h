#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "edit/table_change.h"

namespace table {
class Table;
}

// What the clipboard commands do to a block of cells, planned on the table
// as it stands and handed back as a patch that the undo history keeps.
namespace edit {

// A block of cells, corners included, rows and columns counted from 0.
struct CellBlock {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  bool single() const { return top == bottom && left == right; }
  bool operator==(const CellBlock&) const = default;
};

// The current cell and the block selected around it.
struct Selection {
  int row = 0;
  int column = 0;
  CellBlock block;

  bool operator==(const Selection&) const = default;
};

enum class EditOutcome {
  Done,          // the patch changes the table
  Unchanged,     // every cell already holds its new text: nothing to record
  NoCellChosen,  // a paste with no current cell into a table that has cells
  TooBigToUndo,  // the patch would not fit in the undo history's budget
};

// A planned edit: the patch that makes it, what to select once it is made,
// and whether the table grows, so that the counters (and, for new columns,
// the role lists) follow.
struct BlockEdit {
  EditOutcome outcome = EditOutcome::Unchanged;
  std::unique_ptr<CellPatch> patch;  // set when Done
  Selection after;
  bool growsRows = false;
  bool growsColumns = false;
};

// The text a copy of the block puts on the clipboard: each row's cells
// between TABs, every line ended as spreadsheets end them; a single cell
// alone, without a line end, to paste into a text field as it is. Nothing
// when it would be longer than `most` bytes.
std::optional<std::string> copyText(const table::Table& table, const CellBlock& block, std::size_t most);

// Empties the block's cells.
BlockEdit planClear(const table::Table& table, const Selection& selection, std::size_t budget);

// Clipboard text pasted at the selection. One cell into a block of several
// fills the block, as spreadsheets do. Otherwise the clipboard's block lands
// whole with its first cell on the selection's first cell, the empty cells
// of short lines included, and the table grows to take it, new columns
// named as "Aggiungi Colonna" names them. With no current cell only a table
// without cells takes a paste, at its start. Throws text::Error when the
// table would grow past its limits.
BlockEdit planPaste(const table::Table& table, std::string text, const std::optional<Selection>& selection,
                    std::size_t budget);

}  // namespace edit
