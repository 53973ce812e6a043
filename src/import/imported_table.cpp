/*
 * Gathers the rows that a GPS or GIS reader produces into a table that grows as they come. Every
 * header and cell text passes through the TextMender, and each row's place in the file is
 * recorded. The reader writes the current row's cells with set(); endRow() then records the row's
 * place and moves on. finish() trims the spare rows and drops the columns flagged in dropWhenEmpty
 * that never received a cell.
 */
#include "import/imported_table.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "import/readers_internal.h"
#include "table/commands.h"

namespace import {

ImportedTable::ImportedTable(const std::string& path, const std::vector<std::string>& headers, Mending mending)
    : path_(path), mend_(mending) {
  table::pulisciTabella(table_, 0, static_cast<int>(headers.size()));
  for (std::size_t c = 0; c < headers.size(); ++c) table_.setHeader(static_cast<int>(c), std::string(mend_(headers[c])));
  // A column counts as used after any set() call, even one with empty text.
  used_.assign(headers.size(), false);
}

void ImportedTable::set(int column, std::string_view text) {
  if (rows_ == table_.rowCount()) {
    if (rows_ == INT_MAX) {
      cannotRead(path_, text::msg("import", "Troppe righe: una tabella ne contiene al massimo %1").arg(INT_MAX));
    }
    // The capacity doubles from at least 4096: the first growth gives 8192 rows, then 16384,
    // capped at INT_MAX.
    table_.setRowCount(static_cast<int>(std::min<std::int64_t>(INT_MAX, std::max(4096, rows_) * std::int64_t{2})));
  }
  table_.setCell(column, rows_, mend_(text));
  used_[static_cast<std::size_t>(column)] = true;
}

void ImportedTable::endRow(const kml::RowPlace& place) {
  places_->add(place);
  ++rows_;
}

table::OpenedTable ImportedTable::finish(const std::vector<bool>& dropWhenEmpty) {
  table::OpenedTable opened;
  // Cuts the rows allocated ahead of need down to those ended by endRow.
  table_.setRowCount(rows_);
  std::vector<int> kept;
  for (int c = 0; c < table_.columnCount(); ++c) {
    const auto column = static_cast<std::size_t>(c);
    if (column < dropWhenEmpty.size() && dropWhenEmpty[column] && !used_[column]) continue;
    kept.push_back(c);
  }
  // When no column is dropped, the table is moved whole; otherwise the kept columns are copied
  // into a fresh table, skipping empty cells.
  if (static_cast<int>(kept.size()) == table_.columnCount()) {
    opened.table = std::move(table_);
  } else {
    table::pulisciTabella(opened.table, rows_, static_cast<int>(kept.size()));
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const int from = kept[k];
      const int to = static_cast<int>(k);
      opened.table.setHeader(to, table_.header(from));
      for (int r = 0; r < rows_; ++r) {
        const std::string_view text = table_.cell(from, r);
        if (!text.empty()) opened.table.setCell(to, r, text);
      }
    }
  }
  opened.rows = opened.table.rowCount();
  opened.columns = opened.table.columnCount();
  opened.layerName = table::layerNameOf(path_);
  opened.places = places_;
  mend_.tell(opened);
  return opened;
}

}  // namespace import
