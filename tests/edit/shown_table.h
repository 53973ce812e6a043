/*
 * Test helpers that turn a table into the '|' and '/' notation and back, so a test can state a
 * whole table as one string. For texts without '|' or '/', shownOf writes back what tableOf read.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "table/table.h"

namespace edit_test {

// A table written as the user sees it: the header row, then each row, '|'
// between cells and '/' between rows ("A|B/1|2/3|4").
inline table::Table tableOf(std::string_view shown) {
  table::Table t;
  // Without this return, the empty string would make one column with an empty header.
  if (shown.empty()) return t;
  // -1 marks the header line; data rows count from 0.
  int row = -1;
  std::size_t start = 0;
  while (true) {
    // find gives npos when no '/' remains, and min turns that into the string's end, so the last
    // line is taken too.
    const std::size_t end = std::min(shown.find('/', start), shown.size());
    const std::string_view line = shown.substr(start, end - start);
    // Each data line adds its row before its cells are set.
    if (row >= 0) t.setRowCount(row + 1);
    int column = 0;
    std::size_t from = 0;
    while (true) {
      const std::size_t bar = std::min(line.find('|', from), line.size());
      const std::string_view text = line.substr(from, bar - from);
      if (row < 0) {
        t.appendColumn();
        t.setHeader(column, std::string(text));
      } else {
        t.setCell(column, row, text);
      }
      ++column;
      if (bar == line.size()) break;
      from = bar + 1;
    }
    ++row;
    if (end == shown.size()) break;
    start = end + 1;
  }
  return t;
}

inline std::string shownOf(const table::Table& t) {
  std::string shown;
  for (int c = 0; c < t.columnCount(); ++c) shown += (c > 0 ? "|" : "") + t.header(c);
  for (int r = 0; r < t.rowCount(); ++r) {
    shown += '/';
    for (int c = 0; c < t.columnCount(); ++c) {
      if (c > 0) shown += '|';
      shown += t.cell(c, r);
    }
  }
  return shown;
}

}  // namespace edit_test
