#include "kml/run.h"

#include <algorithm>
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

// Rows converted between two loads of the source, and the bytes gathered
// before they are handed to the sink.
constexpr int kBatchRows = 4096;
constexpr std::size_t kBatchBytes = std::size_t{4} << 20;
constexpr int kProgressEvery = 50;

bool cuttingPaths(const Options& options) {
  return options.mode == Mode::JoinedPoints && options.cutting == Cutting::On;
}

// A progress step after the first row written and after every 50th.
class Steps {
 public:
  explicit Steps(table::Progress* progress) : progress_(progress) {}
  void afterRow(long long written) {
    if (written != checkpoint_) return;
    if (progress_) progress_->setValue(static_cast<int>(written));
    checkpoint_ += kProgressEvery;
  }

 private:
  table::Progress* progress_;
  long long checkpoint_ = 0;  // wide, so the last step cannot overflow
};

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

text::Error kmzNotAvailable() { return text::Error("KMZ is not available in this build: write a .kml file"); }

Run::Run(table::RowSource& rows, Options options, const RoleSelection& selection)
    : Run(rows, options, selection, std::make_unique<geo::ReferenceSystem>(options.referenceSystem)) {}

Run::Run(table::RowSource& rows, Options options, const RoleSelection& selection,
         std::unique_ptr<geo::ReferenceSystem> system)
    : rows_(rows),
      options_(std::move(options)),
      roles_(resolveRoles(rows, selection)),
      system_(std::move(system)),
      report_(reportColumns(), options_.invalidRows) {}

Run::~Run() = default;

Report::Columns Run::reportColumns() const {
  return {roles_.latitude, roles_.longitude, rows_.header(roles_.latitude), rows_.header(roles_.longitude)};
}

void Run::startPass() {
  if (!fresh_) rows_.rewind();
  fresh_ = false;
}

void Run::startReading() {
  startPass();
  report_ = Report(reportColumns(), options_.invalidRows);
}

void Run::check() {
  if (options_.regions == Regions::On && options_.mode == Mode::JoinedPoints) {
    throw text::Error("Regions are for single points: paths are not split into regions");
  }
  if (!cuttingPaths(options_)) return;
  startPass();
  const RowValues values(rows_, options_, roles_);
  for (int first = 0;;) {
    const int loaded = rows_.load(first, kBatchRows + 1);
    const int end = first + std::min(loaded, kBatchRows);
    for (int r = first; r < end && r + 1 < first + loaded; ++r) cutAfter(values, r);
    if (loaded <= kBatchRows) break;
    first = end;
  }
}

const Report& Run::checkCoordinates() {
  startReading();
  const RowValues values(rows_, options_, roles_);
  CoordinateBatches coordinates(*system_, options_, rows_, values, report_);
  for (int first = 0;;) {
    const int loaded = rows_.load(first, kBatchRows);
    coordinates.convert(first, first + loaded);
    if (loaded < kBatchRows) break;
    first += loaded;
  }
  coordinates.finish();
  return report_;
}

// Every row's coordinates, in row order, for a run that takes its rows out
// of order: its source holds every row.
std::vector<geo::RowCoordinates> Run::convertEveryRow(const RowValues& values) {
  std::vector<geo::RowCoordinates> all;
  CoordinateBatches coordinates(*system_, options_, rows_, values, report_);
  for (int first = 0;;) {
    const int loaded = rows_.load(first, kBatchRows);
    coordinates.convert(first, first + loaded);
    const auto& converted = coordinates.current().coordinates;
    all.insert(all.end(), converted.begin(), converted.end());
    if (loaded < kBatchRows) break;
    first += loaded;
  }
  coordinates.finish();
  return all;
}

void Run::write(text::ByteSink& sink, table::Progress* progress, Container container) {
  if (needsEveryRow(options_) && !rows_.holdsEveryRow()) {
    throw std::logic_error("folders and regions need a source that holds every row");
  }
  if (container == Container::Kml) {
    if (options_.regions == Regions::On) {
      throw text::Error("Regions are written as a KMZ archive: give the file a name ending in .kmz");
    }
    writeDocument(sink, progress);
    sink.commit();
    return;
  }
#if PINTARA_WITH_ZIP
  zip::ArchiveWriter writer(sink);
  if (options_.regions == Regions::On) {
    ZipArchive archive(writer);
    Plan plan;
    if (planReadsRows(options_)) {
      startPass();
      plan = Plan::make(rows_, options_, roles_);
    } else {
      plan = Plan::make(rows_, options_, roles_);  // the headers only
    }
    startReading();
    const RowValues values(rows_, options_, roles_, &plan);
    const std::vector<geo::RowCoordinates> coordinates = convertEveryRow(values);
    writeRegions(archive, rows_, options_, plan, values, coordinates, progress);
  } else {
    writer.beginEntry("doc.kml");
    zip::EntrySink entry(writer);
    writeDocument(entry, progress);
  }
  writer.commit();
#else
  (void)sink;
  (void)progress;
  throw kmzNotAvailable();
#endif
}

void Run::writeDocument(text::ByteSink& sink, table::Progress* progress) {
  Plan plan;
  if (planReadsRows(options_)) {
    startPass();
    plan = Plan::make(rows_, options_, roles_);
  } else if (options_.balloon == Balloon::AllColumns) {
    plan = Plan::make(rows_, options_, roles_);  // the headers only
  }
  startReading();
  const RowValues values(rows_, options_, roles_, &plan);
  PathWriter paths(options_, values);
  const bool single = options_.mode == Mode::SinglePoints;
  const bool folders = options_.folders == Folders::ByColumn;
  const bool skipInvalid = options_.invalidRows == InvalidRows::Skip;

  text::LineList batch;
  batch.reserve(kBatchBytes + (kBatchBytes >> 2));
  geo::DegreesBuffer latitude, longitude;  // converted degrees

  // A row, or nothing for a row left out; the path's cut is tested either way.
  auto writeRow = [&](int r, const geo::RowCoordinates& coordinates, bool hasNext) {
    if (skipInvalid && !coordinates.placed()) {
      if (!single) paths.skippedRow(batch, r, hasNext);
      return;
    }
    const CoordinateTexts texts = coordinateTexts(values, r, coordinates, longitude, latitude);
    if (single) {
      writePoint(batch, options_, values, r, texts);
    } else {
      paths.row(batch, r, hasNext, texts);
    }
  };

  if (folders) {
    const std::vector<geo::RowCoordinates> coordinates = convertEveryRow(values);
    writeFrameHead(batch, options_, plan);
    if (needsLegend(options_, roles_)) writeLegend(batch, plan);
    const std::optional<int> rowCount = rows_.rowCount();
    if (!rowCount) progress = nullptr;
    if (progress) progress->setMaximum(*rowCount - 1);
    Steps steps(progress);
    // Each folder's rows in row order; a path ends where the folder's rows
    // stop following each other, as at a cut.
    long long written = 0;
    for (std::size_t f = 0; f < plan.folderCount(); ++f) {
      writeFolderHead(batch, plan.folderValue(f));
      const std::span<const int> rows = plan.folderRows(f);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const int r = rows[k];
        const bool follows = k > 0 && rows[k - 1] + 1 == r;
        const bool continues = k + 1 < rows.size() && rows[k + 1] == r + 1;
        if (!single && !follows) paths.openAt(batch, r);
        writeRow(r, coordinates[static_cast<std::size_t>(r)], continues);
        if (!single && !continues) paths.closeLast(batch);
        steps.afterRow(written++);
        if (batch.text().size() >= kBatchBytes) batch.moveTo(sink);
      }
      writeFolderEnd(batch);
    }
    if (progress) progress->setValue(*rowCount - 1);
  } else {
    CoordinateBatches coordinates(*system_, options_, rows_, values, report_);
    // Two batches at a time, the next one's coordinates converted while this
    // one is written, and a row more for the path cut.
    constexpr int kLoad = 2 * kBatchRows + 1;
    int loaded = rows_.load(0, kLoad);
    writeFrameHead(batch, options_, plan);
    if (needsLegend(options_, roles_)) writeLegend(batch, plan);
    if (!single) paths.openFirst(batch);
    coordinates.convert(0, std::min(loaded, kBatchRows));

    const std::optional<int> rowCount = rows_.rowCount();
    if (!rowCount) progress = nullptr;
    if (progress) progress->setMaximum(*rowCount - 1);
    Steps steps(progress);

    for (int first = 0; loaded > 0;) {
      const int end = first + std::min(loaded, kBatchRows);
      const int nextEnd = first + std::min(loaded, 2 * kBatchRows);
      if (nextEnd > end) coordinates.start(end, nextEnd);
      const CoordinateBatch& converted = coordinates.current();
      for (int r = first; r < end; ++r) {
        writeRow(r, converted.of(r), r + 1 < first + loaded);
        steps.afterRow(r);
        if (batch.text().size() >= kBatchBytes) batch.moveTo(sink);
      }
      if (nextEnd > end) coordinates.next();
      first = end;
      loaded = rows_.load(first, kLoad);
    }
    coordinates.finish();
    if (progress) progress->setValue(*rowCount - 1);
    if (!single) paths.closeLast(batch);
  }

  writeFrameClosing(batch);
  batch.moveTo(sink);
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
