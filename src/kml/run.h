#pragma once

#include <string>

#include "kml/options.h"
#include "kml/roles.h"

namespace table {
class Progress;
class RowSource;
class Table;
}  // namespace table

namespace text {
class ByteSink;
}

namespace kml {

// One KML run, the same for the window and the command line: the roles are
// resolved when it is made, check() finds what would stop it part-way, and
// write() streams the document to a sink in batches, so its memory is a
// batch's whatever the document's size. Texts from the table and the layer
// name are escaped for XML.
class Run {
 public:
  Run(table::RowSource& rows, Options options, const RoleSelection& selection);

  const Options& options() const { return options_; }
  const ColumnRoles& roles() const { return roles_; }

  // With paths cut, converts every first-column text in the order the write
  // meets them (row 1, row 0, row 2, row 3, ...) and throws text::Error for
  // the first that is no integer; nothing else can stop a run before its
  // output. Call it before asking for or opening the output.
  void check();

  // Writes the whole document to the sink and commits it. Progress, when the
  // rows are counted in advance: maximum row count - 1, a step after row 0
  // and after every 50th row, then the maximum. Throws the sink's errors.
  void write(text::ByteSink& sink, table::Progress* progress = nullptr);

 private:
  table::RowSource& rows_;
  Options options_;
  ColumnRoles roles_;
  bool fresh_ = true;  // the rows have not been read since the start
};

// The whole document of a table in memory: check, then write. For tests
// and small tables.
std::string buildDocument(const table::Table& table, const Options& options, const RoleSelection& selection,
                          table::Progress* progress = nullptr);

}  // namespace kml
