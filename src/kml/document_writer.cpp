/*
 * Writes a KML document through three template steps (begin, one call per row, end) that work the
 * same over the caller's line list or over a byte counter, so sizes are found by writing into a
 * counter. Single-points mode writes each row as a point of its own, and every other mode passes
 * the row to the path writer. Only joined-points mode opens a path at the start and closes it at
 * the end.
 */
#include "kml/document_writer.h"

#include "kml/byte_counter.h"
#include "kml/frame.h"
#include "kml/point_writer.h"
#include "table/line_list.h"
#include "table/table.h"

namespace kml {

namespace {

template <class Out>
void writeBegin(Out& out, const Options& options, PathWriter& paths) {
  writeFrameHead(out, options);
  // The path writer's state is cleared before the first row, so a document always starts with no
  // path carried over.
  paths.reset();
  if (options.mode == Mode::JoinedPoints) paths.openFirst(out);
}

template <class Out>
void writeRow(Out& out, const Options& options, const RowValues& values, PathWriter& paths,
              int row) {
  if (options.mode == Mode::SinglePoints) {
    writePoint(out, options, values, row);
  } else {
    paths.row(out, row);
  }
}

template <class Out>
void writeEnd(Out& out, const Options& options, PathWriter& paths) {
  if (options.mode == Mode::JoinedPoints) paths.closeLast(out);
  writeFrameClosing(out);
}

}  // namespace

DocumentWriter::DocumentWriter(const table::Table& table, const Options& options,
                               const ColumnRoles& roles, table::LineList& out)
    : options_(options),
      values_(table, options_, roles),
      out_(out),
      rowCount_(table.rowCount()),
      paths_(options_, values_, rowCount_) {}

std::size_t DocumentWriter::documentSize() const {
  ByteCounter counter;
  // A fresh path writer, begun from scratch, so the count covers the whole document and leaves
  // paths_ untouched.
  PathWriter paths(options_, values_, rowCount_);
  writeBegin(counter, options_, paths);
  for (int r = 0; r < rowCount_; ++r) writeRow(counter, options_, values_, paths, r);
  writeEnd(counter, options_, paths);
  return counter.bytes();
}

std::size_t DocumentWriter::rowsSize(int first, int last) const {
  ByteCounter counter;
  // A copy of paths_ continues from the rows already written, so the count matches what row() will
  // append without moving the real writer on.
  PathWriter paths = paths_;
  for (int r = first; r < last; ++r) writeRow(counter, options_, values_, paths, r);
  return counter.bytes();
}

void DocumentWriter::begin() { writeBegin(out_, options_, paths_); }

void DocumentWriter::row(int row) { writeRow(out_, options_, values_, paths_, row); }

void DocumentWriter::end() { writeEnd(out_, options_, paths_); }

}  // namespace kml
