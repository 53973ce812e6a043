#include "kml/run.h"

#include <new>
#include <stdexcept>
#include <string>

#include "kml/document_writer.h"
#include "table/error.h"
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
  const std::size_t size = writer.documentSize();
  try {
    lines.reserve(size);
  } catch (const std::bad_alloc&) {
    throw table::Error("Not enough memory for a KML document of " + std::to_string(size >> 20) + " MB");
  } catch (const std::length_error&) {
    throw table::Error("Not enough memory for a KML document of " + std::to_string(size >> 20) + " MB");
  }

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
