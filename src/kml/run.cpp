#include "kml/run.h"

#include <algorithm>
#include <optional>
#include <utility>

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

}  // namespace

Run::Run(table::RowSource& rows, Options options, const RoleSelection& selection)
    : rows_(rows), options_(std::move(options)), roles_(resolveRoles(rows, selection)) {}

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

void Run::write(text::ByteSink& sink, table::Progress* progress) {
  if (!fresh_) rows_.rewind();
  fresh_ = false;
  const RowValues values(rows_, options_, roles_);
  PathWriter paths(options_, values);
  const bool single = options_.mode == Mode::SinglePoints;

  text::LineList batch;
  batch.reserve(kBatchBytes + (kBatchBytes >> 2));

  int loaded = rows_.load(0, kBatchRows + 1);
  writeFrameHead(batch, options_);
  if (!single) paths.openFirst(batch);

  const std::optional<int> rowCount = rows_.rowCount();
  if (!rowCount) progress = nullptr;
  if (progress) progress->setMaximum(*rowCount - 1);
  long long checkpoint = 0;  // wide, so the last step cannot overflow

  for (int first = 0; loaded > 0;) {
    const int end = first + std::min(loaded, kBatchRows);
    for (int r = first; r < end; ++r) {
      if (single) {
        writePoint(batch, options_, values, r);
      } else {
        paths.row(batch, r, r + 1 < first + loaded);
      }
      if (r == checkpoint) {
        if (progress) progress->setValue(r);
        checkpoint += kProgressEvery;
      }
      if (batch.text().size() >= kBatchBytes) batch.moveTo(sink);
    }
    first = end;
    loaded = rows_.load(first, kBatchRows + 1);
  }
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
