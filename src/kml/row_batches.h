#pragma once

#include <algorithm>
#include <cstddef>

#include "table/row_source.h"

namespace kml {

// A run reads its rows a batch at a time and hands its lines to the sink
// kBatchBytes at a time, so that its memory is a batch's whatever the size
// of the table or of the document.
inline constexpr int kBatchRows = 4096;
inline constexpr std::size_t kBatchBytes = std::size_t{4} << 20;

// Calls visit(first, end, loaded) for each batch of rows in order from the
// first: rows first .. end - 1 are the batch, and rows up to loaded - 1 are
// readable, one more than the batch where there is one, so that a row can be
// compared with the next.
template <class Visit>
void eachBatch(table::RowSource& rows, Visit visit) {
  for (int first = 0;;) {
    const int loaded = rows.load(first, kBatchRows + 1);
    const int end = first + std::min(loaded, kBatchRows);
    visit(first, end, first + loaded);
    if (loaded <= kBatchRows) return;
    first = end;
  }
}

}  // namespace kml
