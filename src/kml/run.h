#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datetime/instant.h"
#include "geo/row_check.h"
#include "kml/options.h"
#include "kml/report.h"
#include "kml/roles.h"

namespace geo {
class ReferenceSystem;
}

namespace table {
class Progress;
class RowSource;
class Table;
}  // namespace table

namespace text {
class ByteSink;
}

namespace kml {

class DocumentWriter;
class Plan;
class RowValues;

// What a run writes: a KML document, or a KMZ archive holding it as
// "doc.kml" (and with regions, its tiles).
enum class Container { Kml, Kmz };

// KMZ for a file name ending in ".kmz", in any case; KML otherwise.
Container containerOf(std::string_view path);

// Whether this build writes KMZ archives (the zip option of the build).
bool kmzAvailable();

// Throws text::Error when this build cannot write the container: KMZ
// without the zip option.
void requireAvailable(Container container);

// One KML run, the same for the window and the command line: the roles are
// resolved and the reference system made when it is made, check() finds
// what would stop it part-way, and write() streams the document to a sink
// in batches, so its memory is a batch's whatever the document's size.
// Texts from the table and the layer name are escaped for XML. Each row's
// coordinates are read, checked and converted a batch at a time (one call
// to PROJ a batch) as the document is written, and what is wrong with them
// goes into the report.
class Run {
 public:
  // Throws text::Error naming options.referenceSystem when PROJ does not
  // know it or refuses it, or options.timeZone when it is no zone.
  Run(table::RowSource& rows, Options options, const RoleSelection& selection);
  // With the reference system of options.referenceSystem already made, as
  // the command line makes it to choose the columns.
  Run(table::RowSource& rows, Options options, const RoleSelection& selection,
      std::unique_ptr<geo::ReferenceSystem> system);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  const Options& options() const { return options_; }
  const ColumnRoles& roles() const { return roles_; }

  // Throws text::Error for regions asked of paths. With paths cut, converts
  // every first-column text in the order the write meets them (row 1, row
  // 0, row 2, row 3, ...) and throws text::Error for the first that is no
  // integer; nothing else can stop a run before its output. Call it before
  // asking for or opening the output.
  void check();

  // Reads and converts every row's coordinates before any output and
  // reports them as write() would, for a run that refuses to write any row
  // with a problem; write() then reads them again.
  const Report& checkCoordinates();

  // Writes the whole document, or the archive, to the sink and commits it.
  // Progress, when the rows are counted in advance: maximum row count - 1, a
  // step after the first row written and after every 50th, then the
  // maximum. Throws the sink's errors, and text::Error when the container
  // cannot be written: KMZ in a build without it, regions in a KML file.
  // Folders and regions take rows out of order: the source must hold every
  // row (std::logic_error otherwise).
  void write(text::ByteSink& sink, table::Progress* progress = nullptr, Container container = Container::Kml);

  // What the last write() or checkCoordinates() found in the coordinates.
  const Report& report() const { return report_; }

 private:
  void startPass();
  void startReading();
  Plan makePlan();
  void convertEveryRow(const RowValues& values, std::vector<geo::RowCoordinates>& coordinates,
                       std::vector<datetime::Instant>& times);
  void writeDocument(text::ByteSink& sink, table::Progress* progress);
  void writeInRowOrder(DocumentWriter& document, const RowValues& values);
  void writeByFolders(DocumentWriter& document, const Plan& plan, const RowValues& values);

  table::RowSource& rows_;
  Options options_;
  ColumnRoles roles_;
  std::unique_ptr<geo::ReferenceSystem> system_;
  Report report_;
  bool fresh_ = true;  // the rows have not been read since the start
};

// The whole document of a table in memory: check, then write. For tests
// and small tables.
std::string buildDocument(const table::Table& table, const Options& options, const RoleSelection& selection,
                          table::Progress* progress = nullptr);

}  // namespace kml
