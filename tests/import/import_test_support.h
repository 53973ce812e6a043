/*
 * Flattens a table::Table into strings, so a test can compare a whole table with one equality: the
 * headers in column order, and each row with its cells joined by "|".
 */
#pragma once

#include <string>
#include <vector>

#include "table/table.h"

namespace import_test {

using Texts = std::vector<std::string>;

inline Texts headersOf(const table::Table& table) {
  Texts headers;
  for (int c = 0; c < table.columnCount(); ++c) headers.push_back(table.header(c));
  return headers;
}

// The rows as texts, cells joined by "|".
inline Texts rowsOf(const table::Table& table) {
  Texts rows;
  for (int r = 0; r < table.rowCount(); ++r) {
    std::string row;
    // The "|" goes before every cell but the first, so an empty cell still keeps its place, as in
    // "a||c".
    for (int c = 0; c < table.columnCount(); ++c) row += (c ? "|" : "") + std::string(table.cell(c, r));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace import_test
