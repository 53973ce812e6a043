#pragma once

#include <cstddef>

#include "kml/options.h"
#include "kml/path_writer.h"
#include "kml/roles.h"
#include "kml/row_values.h"

namespace table {
class LineList;
class Table;
}  // namespace table

namespace kml {

// Writes one KML document into a caller's line list: begin() appends the
// frame head (and in joined-points mode opens the first path), row(r) the
// body of row r, end() closes the open path and appends the closing lines.
// The rows must come in order, from 0 to rowCount() - 1.
//
// The caller may write the list out and clear() it between calls, so a large
// document can be streamed in batches:
//   writer.begin(); flush;
//   lines.reserve(writer.rowsSize(first, last)); rows first..last-1; flush;
//   writer.end(); flush;
class DocumentWriter {
 public:
  DocumentWriter(const table::Table& table, const Options& options, const ColumnRoles& roles,
                 table::LineList& out);
  DocumentWriter(const DocumentWriter&) = delete;
  DocumentWriter& operator=(const DocumentWriter&) = delete;

  // Taken from the table once, at construction.
  int rowCount() const { return rowCount_; }

  // Bytes of the whole document, to reserve once. Exact unless the table
  // changes while the document is written.
  std::size_t documentSize() const;
  // Bytes that rows first..last-1 will append, given what has been written.
  std::size_t rowsSize(int first, int last) const;

  void begin();
  void row(int row);
  void end();

 private:
  const Options options_;
  const RowValues values_;
  table::LineList& out_;
  int rowCount_;
  PathWriter paths_;
};

}  // namespace kml
