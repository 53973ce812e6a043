#include "kml/run.h"

#include "kml/document_writer.h"
#include "table/progress.h"
#include "table/table.h"

namespace kml {

table::LineList buildDocument(const table::Table& table, const Options& options,
                              const RoleSelection& selection, table::Progress* progress) {
  const ColumnRoles roles = resolveRoles(table, selection);
  table::LineList lines;
  DocumentWriter writer(table, options, roles, lines);
  // One allocation for the whole document: growing a buffer of hundreds of
  // megabytes step by step costs more than building it.
  lines.reserve(writer.documentSize());

  writer.begin();
  const int rowCount = writer.rowCount();
  if (progress) progress->setMaximum(rowCount - 1);
  long long checkpoint = 0;  // wide, so the last step cannot overflow
  for (int r = 0; r < rowCount; ++r) {
    writer.row(r);
    if (r == checkpoint) {
      if (progress) progress->setValue(r);
      checkpoint += 50;
    }
  }
  if (progress) progress->setValue(rowCount - 1);
  writer.end();
  return lines;
}

}  // namespace kml
