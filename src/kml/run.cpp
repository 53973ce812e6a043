#include "kml/run.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "geo/coordinate_text.h"
#include "geo/reference_system.h"
#include "geo/row_check.h"
#include "kml/coordinate_batches.h"
#include "kml/frame.h"
#include "kml/path_writer.h"
#include "kml/point_writer.h"
#include "kml/row_values.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "text/byte_sink.h"
#include "text/line_list.h"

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

// A coordinate as the row writes it: the cell as it stands, or the degrees
// the run converted it to. A row with problems keeps its cells, as always.
std::string_view coordinateText(std::string_view cell, const geo::RowCoordinates& coordinates, double degrees,
                                geo::Output output, geo::DegreesBuffer& buffer) {
  if (!coordinates.placed() || output == geo::Output::CellText) return cell;
  return geo::formatDegrees(degrees, buffer);
}

}  // namespace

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

void Run::startReading() {
  if (!fresh_) rows_.rewind();
  fresh_ = false;
  report_ = Report(reportColumns(), options_.invalidRows);
}

void Run::check() {
  if (!cuttingPaths(options_)) return;
  if (!fresh_) rows_.rewind();
  fresh_ = false;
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

void Run::write(text::ByteSink& sink, table::Progress* progress) {
  startReading();
  const RowValues values(rows_, options_, roles_);
  PathWriter paths(options_, values);
  CoordinateBatches coordinates(*system_, options_, rows_, values, report_);
  const bool single = options_.mode == Mode::SinglePoints;
  const bool skipInvalid = options_.invalidRows == InvalidRows::Skip;

  text::LineList batch;
  batch.reserve(kBatchBytes + (kBatchBytes >> 2));

  // Two batches at a time, the next one's coordinates converted while this
  // one is written, and a row more for the path cut.
  constexpr int kLoad = 2 * kBatchRows + 1;
  int loaded = rows_.load(0, kLoad);
  writeFrameHead(batch, options_);
  if (!single) paths.openFirst(batch);
  coordinates.convert(0, std::min(loaded, kBatchRows));

  const std::optional<int> rowCount = rows_.rowCount();
  if (!rowCount) progress = nullptr;
  if (progress) progress->setMaximum(*rowCount - 1);
  long long checkpoint = 0;  // wide, so the last step cannot overflow
  geo::DegreesBuffer latitude, longitude;  // converted degrees

  for (int first = 0; loaded > 0;) {
    const int end = first + std::min(loaded, kBatchRows);
    const int nextEnd = first + std::min(loaded, 2 * kBatchRows);
    if (nextEnd > end) coordinates.start(end, nextEnd);
    const CoordinateBatch& converted = coordinates.current();
    for (int r = first; r < end; ++r) {
      const geo::RowCoordinates& row = converted.of(r);
      const bool hasNext = r + 1 < first + loaded;
      if (skipInvalid && !row.placed()) {
        if (!single) paths.skippedRow(batch, r, hasNext);
      } else {
        const CoordinateTexts texts{
            coordinateText(values.longitude(r), row, row.longitude, row.longitudeOutput, longitude),
            coordinateText(values.latitude(r), row, row.latitude, row.latitudeOutput, latitude)};
        if (single) {
          writePoint(batch, options_, values, r, texts);
        } else {
          paths.row(batch, r, hasNext, texts);
        }
      }
      if (r == checkpoint) {
        if (progress) progress->setValue(r);
        checkpoint += kProgressEvery;
      }
      if (batch.text().size() >= kBatchBytes) batch.moveTo(sink);
    }
    if (nextEnd > end) coordinates.next();
    first = end;
    loaded = rows_.load(first, kLoad);
  }
  coordinates.finish();
  if (progress) progress->setValue(*rowCount - 1);

  if (!single) paths.closeLast(batch);
  writeFrameClosing(batch);
  batch.moveTo(sink);
  sink.commit();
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
