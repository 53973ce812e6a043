#include "kml/run.h"

// A run, stage by stage, each stage in a file of its own:
//
//   rows              table::RowSource: the window's table, or a table file
//                     read as it goes by, a batch at a time (row_batches.h)
//   roles             the columns the options name by their headers (roles.h)
//   reference system  what the coordinate cells hold, made once through PROJ
//                     (geo/reference_system.h)
//   checks            what would stop the run part-way, before any output:
//                     regions of paths, the path cut's first-column integers
//                     (check() here, PathCut in path_writer.h)
//   plan              what only a pass over the rows can tell before the
//                     first placemark: colours, categories, folders, the
//                     balloon's field names (plan.h)
//   values            the texts each row writes, through the roles and the
//                     plan (row_values.h), and its time (row_times.h)
//   coordinate        each batch's cells checked and converted at once, on a
//   batches and the   thread beside the writing, and what cannot be placed
//   report            kept for the user (coordinate_batches.h, report.h)
//   lines             the frame, placemarks, paths, folders and the tiles of
//                     regions, as lines (frame.h, point_writer.h,
//                     path_writer.h, regions.h); a path held whole for its
//                     measures, track or polygon (whole_path.h, measures.h)
//   bytes             the lines handed to a sink kBatchBytes at a time: a
//                     file, or an entry of a KMZ archive (text/byte_sink.h,
//                     zip/archive_writer.h)

#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "geo/coordinate_text.h"
#include "geo/reference_system.h"
#include "kml/archive.h"
#include "kml/coordinate_batches.h"
#include "kml/frame.h"
#include "kml/path_writer.h"
#include "kml/plan.h"
#include "kml/point_writer.h"
#include "kml/regions.h"
#include "kml/row_batches.h"
#include "kml/row_times.h"
#include "kml/row_values.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "text/ascii.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "text/line_list.h"

#if PINTARA_WITH_ZIP
#include "zip/archive_writer.h"
#endif

namespace kml {

namespace {

bool cuttingPaths(const Options& options) { return drawsPaths(options) && options.cutting == Cutting::On; }

#if PINTARA_WITH_ZIP
class ZipArchive : public Archive {
 public:
  explicit ZipArchive(zip::ArchiveWriter& writer) : writer_(writer), sink_(writer) {}
  text::ByteSink& startFile(std::string_view name) override {
    writer_.beginEntry(name);
    return sink_;
  }

 private:
  zip::ArchiveWriter& writer_;
  zip::EntrySink sink_;
};
#endif

}  // namespace

// One document as it is written, whatever the order of its rows: the head,
// each row as a placemark or a path's vertex (or nothing, for a row left
// out), the progress, the lines handed to the sink a batch at a time, and
// the closing lines.
class DocumentWriter {
 public:
  DocumentWriter(text::ByteSink& sink, const Options& options, const RowValues& values,
                 std::optional<int> rowCount, table::Progress* progress)
      : sink_(sink),
        options_(options),
        values_(values),
        paths_(options, values),
        single_(options.mode == Mode::SinglePoints),
        skipInvalid_(options.invalidRows == InvalidRows::Skip),
        rowCount_(rowCount),
        progress_(rowCount ? progress : nullptr),
        steps_(progress_) {
    batch_.reserve(kBatchBytes + (kBatchBytes >> 2));
  }

  // The frame's head and the legend. Progress: maximum row count - 1, when
  // the rows are counted in advance.
  void head(const Plan& plan, const ColumnRoles& roles) {
    writeFrameHead(batch_, options_, plan);
    if (needsLegend(options_, roles)) writeLegend(batch_, plan);
    if (progress_) progress_->setMaximum(*rowCount_ - 1);
  }

  void openFolder(std::string_view value) { writeFolderHead(batch_, value, options_.language); }
  void closeFolder() { writeFolderEnd(batch_); }
  // A path starts with the next row that is not blank.
  void openPath(int row) {
    if (!single_) paths_.startAt(row);
  }
  void closePath() {
    if (!single_) paths_.close(batch_);
  }

  // A row at its converted position, or nothing for a row left out; the
  // path's cut is tested either way. A blank row is nothing at all, not even
  // to the cut.
  void row(int r, const PathVertex& vertex) {
    const geo::RowCoordinates& coordinates = *vertex.position;
    if (coordinates.blank) return;
    if (skipInvalid_ && !coordinates.placed()) {
      if (!single_) paths_.skippedRow(batch_, r, vertex.time);
      return;
    }
    const CoordinateTexts texts = coordinateTexts(values_, r, coordinates, longitude_, latitude_);
    if (single_) {
      writePoint(batch_, options_, values_, r, texts, vertex.time);
    } else {
      paths_.row(batch_, r, texts, vertex);
    }
  }

  // After the row written `written`-th, counted from 0.
  void afterRow(long long written) {
    steps_.reached(written);
    if (batch_.text().size() >= kBatchBytes) batch_.moveTo(sink_);
  }

  // The paths that make no proper polygon.
  const std::vector<PathProblem>& pathProblems() const { return paths_.problems(); }
  int pathCount() const { return paths_.count(); }

  // The closing lines, every line to the sink; progress at its maximum.
  void finish() {
    if (progress_) progress_->setValue(*rowCount_ - 1);
    writeFrameClosing(batch_);
    batch_.moveTo(sink_);
  }

 private:
  text::ByteSink& sink_;
  const Options& options_;
  const RowValues& values_;
  PathWriter paths_;
  bool single_;
  bool skipInvalid_;
  std::optional<int> rowCount_;
  table::Progress* progress_;
  table::ProgressSteps steps_;
  text::LineList batch_;
  geo::DegreesBuffer latitude_, longitude_;  // converted degrees
};

Container containerOf(std::string_view path) {
  if (path.size() < 4) return Container::Kml;
  return text::equalsIgnoringAsciiCase(path.substr(path.size() - 4), ".kmz") ? Container::Kmz : Container::Kml;
}

bool kmzAvailable() {
#if PINTARA_WITH_ZIP
  return true;
#else
  return false;
#endif
}

void requireAvailable(Container container) {
  if (container == Container::Kmz && !kmzAvailable()) {
    throw text::Error(text::msg("kml", "Il KMZ non è disponibile in questa versione: scrivi un file .kml"));
  }
}

Run::Run(table::RowSource& rows, Options options, const RoleSelection& selection)
    : Run(rows, options, selection, std::make_unique<geo::ReferenceSystem>(options.referenceSystem)) {}

Run::Run(table::RowSource& rows, Options options, const RoleSelection& selection,
         std::unique_ptr<geo::ReferenceSystem> system)
    : rows_(rows),
      options_(std::move(options)),
      roles_(resolveRoles(rows, selection)),
      system_(std::move(system)),
      report_(rows_, roles_, options_) {
  // An unknown zone is said before any pass over the rows.
  if (readsTimes(options_)) timeZoneOf(options_);
}

Run::~Run() = default;

void Run::startPass() {
  if (!fresh_) rows_.rewind();
  fresh_ = false;
}

void Run::startReading() {
  startPass();
  report_ = Report(rows_, roles_, options_);
}

void Run::check() {
  if (options_.regions == Regions::On && drawsPaths(options_)) {
    throw text::Error(text::msg("kml", "Le regioni sono per i punti singoli: i percorsi non si dividono in regioni"));
  }
  if (!cuttingPaths(options_)) return;
  startPass();
  const RowValues values(rows_, options_, roles_);
  PathCut cut;
  eachBatch(rows_, [&](int first, int end, int) {
    for (int r = first; r < end; ++r) {
      if (!rows_.isBlankRow(r)) cut.before(values, r);
    }
  });
}

const Report& Run::checkCoordinates() {
  startReading();
  const RowValues values(rows_, options_, roles_);
  CoordinateBatches coordinates(*system_, options_, rows_, values, report_);
  eachBatch(rows_, [&](int first, int end, int) { coordinates.convert(first, end); });
  coordinates.finish();
  return report_;
}

// A pass over the rows only for the options that need one; the balloon's
// field names come from the headers.
Plan Run::makePlan() {
  if (planReadsRows(options_)) startPass();
  return Plan::make(rows_, options_, roles_);
}

// Every row's coordinates and time, in row order, for a run that takes its
// rows out of order: its source holds every row. No times without them.
void Run::convertEveryRow(const RowValues& values, std::vector<geo::RowCoordinates>& all,
                          std::vector<datetime::Instant>& times) {
  CoordinateBatches coordinates(*system_, options_, rows_, values, report_);
  eachBatch(rows_, [&](int first, int end, int) {
    coordinates.convert(first, end);
    const CoordinateBatch& batch = coordinates.current();
    all.insert(all.end(), batch.coordinates.begin(), batch.coordinates.begin() + (end - first));
    if (!batch.times.empty()) times.insert(times.end(), batch.times.begin(), batch.times.begin() + (end - first));
  });
  coordinates.finish();
}

void Run::write(text::ByteSink& sink, table::Progress* progress, Container container) {
  if (needsEveryRow(options_) && !rows_.holdsEveryRow()) {
    throw std::logic_error("folders and regions need a source that holds every row");
  }
  if (container == Container::Kml) {
    if (options_.regions == Regions::On) {
      throw text::Error(
          text::msg("kml", "Le regioni si scrivono in un archivio KMZ: dai al file un nome che finisce in .kmz"));
    }
    writeDocument(sink, progress);
    sink.commit();
    return;
  }
  requireAvailable(container);
#if PINTARA_WITH_ZIP
  zip::ArchiveWriter writer(sink);
  if (options_.regions == Regions::On) {
    ZipArchive archive(writer);
    const Plan plan = makePlan();
    startReading();
    const RowValues values(rows_, options_, roles_, &plan);
    std::vector<geo::RowCoordinates> coordinates;
    std::vector<datetime::Instant> times;
    convertEveryRow(values, coordinates, times);
    writeRegions(archive, rows_, options_, plan, values, coordinates, times, progress);
  } else {
    writer.beginEntry("doc.kml");
    zip::EntrySink entry(writer);
    writeDocument(entry, progress);
  }
  writer.commit();
#endif
}

// The head is the same in both orders; folders take the rows folder by
// folder, the rest in row order.
void Run::writeDocument(text::ByteSink& sink, table::Progress* progress) {
  const Plan plan = makePlan();
  startReading();
  const RowValues values(rows_, options_, roles_, &plan);
  DocumentWriter document(sink, options_, values, rows_.rowCount(), progress);
  document.head(plan, roles_);
  if (options_.folders == Folders::ByColumn) {
    writeByFolders(document, plan, values);
  } else {
    writeInRowOrder(document, values);
  }
  document.finish();
  if (drawsPaths(options_)) report_.setPaths(document.pathCount());
  // Now that the coordinates' threads are done with the report.
  for (const PathProblem& problem : document.pathProblems()) {
    report_.addPathProblem(problem.row, problem.line, "Percorso_" + std::to_string(problem.number), problem.reason);
  }
}

void Run::writeInRowOrder(DocumentWriter& document, const RowValues& values) {
  CoordinateBatches coordinates(*system_, options_, rows_, values, report_);
  RowsInOrder rows(rows_, coordinates);
  // The first path takes its colour from its first row.
  document.openPath(0);
  while (rows.next()) {
    for (int r = rows.first(); r < rows.end(); ++r) {
      document.row(r, {&rows.coordinates(r), rows.time(r), rows.edgeAfter(r)});
      document.afterRow(r);
    }
  }
  coordinates.finish();
  document.closePath();
}

// Each folder's rows in row order; a path ends where the folder's rows stop
// following each other (blank rows between them passed over), as at a cut.
void Run::writeByFolders(DocumentWriter& document, const Plan& plan, const RowValues& values) {
  std::vector<geo::RowCoordinates> coordinates;
  std::vector<datetime::Instant> times;
  convertEveryRow(values, coordinates, times);
  auto timeOf = [&](int row) { return times.empty() ? datetime::Instant{} : times[static_cast<std::size_t>(row)]; };
  auto adjacent = [&](int row, int next) {
    for (int between = row + 1; between < next; ++between) {
      if (!rows_.isBlankRow(between)) return false;
    }
    return true;
  };
  long long written = 0;
  for (std::size_t f = 0; f < plan.folderCount(); ++f) {
    document.openFolder(plan.folderValue(f));
    const std::span<const int> rows = plan.folderRows(f);
    bool follows = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const int r = rows[k];
      const bool continues = k + 1 < rows.size() && adjacent(r, rows[k + 1]);
      if (!follows) document.openPath(r);
      follows = continues;
      document.row(r, {&coordinates[static_cast<std::size_t>(r)], timeOf(r)});
      if (!continues) document.closePath();
      document.afterRow(written++);
    }
    document.closeFolder();
  }
}

std::string buildDocument(const table::Table& table, const Options& options, const RoleSelection& selection,
                          table::Progress* progress) {
  table::TableRows rows(table);
  Run run(rows, options, selection);
  run.check();
  text::StringSink sink;
  run.write(sink, progress);
  return sink.bytes();
}

}  // namespace kml
