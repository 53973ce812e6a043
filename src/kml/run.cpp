#include "kml/run.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "kml/archive.h"
#include "kml/frame.h"
#include "kml/path_writer.h"
#include "kml/plan.h"
#include "kml/point_writer.h"
#include "kml/regions.h"
#include "kml/row_values.h"
#include "table/progress.h"
#include "table/row_source.h"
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

// The plan reads the rows only for what the first version had no need of.
bool planReadsRows(const Options& options) {
  return options.colourSource == ColourSource::Category || options.folders == Folders::ByColumn ||
         (options.colourSource == ColourSource::Column && options.colourWords == ColourWords::Extended);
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
  std::string suffix(path.substr(path.size() - 4));
  for (char& c : suffix) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return suffix == ".kmz" ? Container::Kmz : Container::Kml;
}

bool kmzAvailable() {
#if PINTARA_WITH_ZIP
  return true;
#else
  return false;
#endif
}

Run::Run(table::RowSource& rows, Options options, const RoleSelection& selection)
    : rows_(rows), options_(std::move(options)), roles_(resolveRoles(rows, selection)) {}

void Run::startPass() {
  if (!fresh_) rows_.rewind();
  fresh_ = false;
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
    if (planReadsRows(options_)) startPass();
    const Plan plan = Plan::make(rows_, options_, roles_);
    const RowValues values(rows_, options_, roles_, &plan);
    writeRegions(archive, rows_, options_, plan, values, progress);
  } else {
    writer.beginEntry("doc.kml");
    zip::EntrySink entry(writer);
    writeDocument(entry, progress);
  }
  writer.commit();
#else
  (void)sink;
  (void)progress;
  throw text::Error("KMZ is not available in this build: write a .kml file");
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
  startPass();
  const RowValues values(rows_, options_, roles_, &plan);
  PathWriter paths(options_, values);
  const bool single = options_.mode == Mode::SinglePoints;
  const bool folders = options_.folders == Folders::ByColumn;

  text::LineList batch;
  batch.reserve(kBatchBytes + (kBatchBytes >> 2));

  int loaded = folders ? 0 : rows_.load(0, kBatchRows + 1);
  writeFrameHead(batch, options_, plan);
  if (needsLegend(options_, roles_)) writeLegend(batch, plan);

  const std::optional<int> rowCount = rows_.rowCount();
  if (!rowCount) progress = nullptr;
  if (progress) progress->setMaximum(*rowCount - 1);
  Steps steps(progress);

  if (folders) {
    // Each folder's rows in row order; a path ends where the folder's rows
    // stop following each other, as at a cut.
    long long written = 0;
    for (std::size_t f = 0; f < plan.folderCount(); ++f) {
      writeFolderHead(batch, plan.folderValue(f));
      const std::span<const int> rows = plan.folderRows(f);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const int r = rows[k];
        if (single) {
          writePoint(batch, options_, values, r);
        } else {
          const bool follows = k > 0 && rows[k - 1] + 1 == r;
          const bool continues = k + 1 < rows.size() && rows[k + 1] == r + 1;
          if (!follows) paths.openAt(batch, r);
          paths.row(batch, r, continues);
          if (!continues) paths.closeLast(batch);
        }
        steps.afterRow(written++);
        if (batch.text().size() >= kBatchBytes) batch.moveTo(sink);
      }
      writeFolderEnd(batch);
    }
  } else {
    if (!single) paths.openFirst(batch);
    for (int first = 0; loaded > 0;) {
      const int end = first + std::min(loaded, kBatchRows);
      for (int r = first; r < end; ++r) {
        if (single) {
          writePoint(batch, options_, values, r);
        } else {
          paths.row(batch, r, r + 1 < first + loaded);
        }
        steps.afterRow(r);
        if (batch.text().size() >= kBatchBytes) batch.moveTo(sink);
      }
      first = end;
      loaded = rows_.load(first, kBatchRows + 1);
    }
    if (!single) paths.closeLast(batch);
  }
  if (progress) progress->setValue(*rowCount - 1);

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
