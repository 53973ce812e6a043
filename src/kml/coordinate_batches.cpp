/*
 * Converts the rows' coordinate cells batch by batch, with the next batch converted on a worker
 * thread while the caller writes the current one. RowsInOrder drives this: its first next()
 * converts the first batch on the calling thread, and each call starts the following rows with
 * start(). The next call waits in CoordinateBatches::next(), which swaps the two buffers of
 * batches_. Each conversion feeds the report row by row and, when asked, reads times and solves
 * geodesic edges; finish() then hands the converter's whole-run hints to the report.
 */
#include "kml/coordinate_batches.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

#include "kml/measures.h"
#include "kml/report.h"
#include "kml/row_values.h"
#include "table/row_source.h"
#include "text/utf8.h"

namespace kml {

CoordinateTexts coordinateTexts(const RowValues& values, int row, const geo::RowCoordinates& coordinates,
                                geo::DegreesBuffer& longitude, geo::DegreesBuffer& latitude) {
  // An unplaced row keeps its cells exactly as read, blanks included.
  if (!coordinates.placed()) return {values.longitude(row), values.latitude(row)};
  // A plain number copied is copied without the blanks around it.
  return {coordinates.longitudeOutput == geo::Output::Degrees ? geo::formatDegrees(coordinates.longitude, longitude)
                                                              : text::trimBlanks(values.longitude(row)),
          coordinates.latitudeOutput == geo::Output::Degrees ? geo::formatDegrees(coordinates.latitude, latitude)
                                                             : text::trimBlanks(values.latitude(row))};
}

namespace {

geo::DecimalSeparator separatorOf(const Options& options) {
  return options.numberFormat == NumberFormat::Point ? geo::DecimalSeparator::Point : geo::DecimalSeparator::Comma;
}

}  // namespace

// times_ exists only when the options read times. Edges are solved only when measures are written
// and geodesics are available.
CoordinateBatches::CoordinateBatches(geo::ReferenceSystem& system, const Options& options,
                                     const table::RowSource& rows, const RowValues& values, Report& report)
    : converter_(system, separatorOf(options),
                 options.wrapLongitudes == WrapLongitudes::On ? geo::WrapLongitudes::On : geo::WrapLongitudes::Off),
      times_(readsTimes(options) ? std::make_unique<const RowTimes>(options) : nullptr),
      edges_(writesMeasures(options) && geo::geodesicsAvailable()),
      edgeAreas_(options.mode == Mode::Polygons),
      rows_(rows),
      values_(values),
      report_(report) {}

CoordinateBatches::~CoordinateBatches() {
  // No worker was ever started, so there is nothing to stop.
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    // stop_ is set under the lock, so the worker cannot miss it between testing and waiting.
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void CoordinateBatches::convertInto(CoordinateBatch& batch, int first, int end) {
  const auto count = static_cast<std::size_t>(end - first);
  batch.first = first;
  batch.end = end;
  // Buffers only grow, so a smaller batch reuses them, and the spans below cover just count
  // entries.
  if (batch.cells.size() < count) {
    batch.cells.resize(count);
    batch.coordinates.resize(count);
  }
  std::size_t blank = 0;
  if (times_ && batch.times.size() < count) batch.times.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int r = first + static_cast<int>(i);
    batch.cells[i] = {values_.latitude(r), values_.longitude(r)};
    if (rows_.isBlankRow(r)) {
      batch.coordinates[i].blank = true;
      ++blank;
    } else {
      batch.coordinates[i].blank = false;
    }
  }
  if (blank == 0) {
    converter_.convert(std::span(batch.cells.data(), count), std::span(batch.coordinates.data(), count));
  } else {
    // The converter never meets a blank row, so that the whole-run hints
    // count the rows that hold something.
    batch.filledCells.clear();
    for (std::size_t i = 0; i < count; ++i) {
      if (!batch.coordinates[i].blank) batch.filledCells.push_back(batch.cells[i]);
    }
    batch.filledCoordinates.resize(batch.filledCells.size());
    converter_.convert(batch.filledCells, batch.filledCoordinates);
    std::size_t filled = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (batch.coordinates[i].blank) {
        // A blank row's coordinates are reset to their defaults, with only blank set.
        batch.coordinates[i] = geo::RowCoordinates{};
        batch.coordinates[i].blank = true;
      } else {
        batch.coordinates[i] = batch.filledCoordinates[filled++];
      }
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    const int r = first + static_cast<int>(i);
    // A placed row costs the report a count only.
    const bool placed = batch.coordinates[i].placed();
    // Line number and cut text are fetched for unplaced rows only; placed rows pass 0 and an empty
    // view.
    report_.addRow(r, placed ? 0 : rows_.lineNumber(r), batch.cells[i], batch.coordinates[i],
                   placed ? std::string_view() : values_.cutText(r));
    if (!times_) continue;
    if (batch.coordinates[i].blank) {
      batch.times[i] = {};
      continue;
    }
    const datetime::TimeReading time = times_->read(values_, r);
    batch.times[i] = time.instant;
    if (time.status == datetime::TimeStatus::Unreadable) {
      report_.addTimeProblem(r, rows_.lineNumber(r), times_->cellsText(values_, r), values_.cutText(r));
    }
  }
  if (edges_) solveEdges(batch, count);
}

// A geodesic takes about a microsecond, some times the cost of writing its
// vertex: the batch's edges are shared out among helper threads.
void CoordinateBatches::solveEdges(CoordinateBatch& batch, std::size_t count) const {
  batch.edges.resize(count);
  batch.solved.assign(count, 0);
  auto solve = [&](std::size_t from, std::size_t to) {
    // Edge i joins rows i and i + 1 of this batch, so the batch's last row has none. A pair
    // involving an unplaced row keeps solved at 0.
    for (std::size_t i = from; i < to && i + 1 < count; ++i) {
      const geo::RowCoordinates& a = batch.coordinates[i];
      const geo::RowCoordinates& b = batch.coordinates[i + 1];
      if (!a.placed() || !b.placed()) continue;
      const auto edge = geo::geodesicEdge(a.latitude, a.longitude, b.latitude, b.longitude, edgeAreas_);
      if (!edge) continue;
      batch.edges[i] = *edge;
      batch.solved[i] = 1;
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // With count 4096 and 16 cores, min(16, 8, 9) gives 8 shares of 4096 / 8 + 1 = 513 rows. Seven
  // helpers start at 513, 1026, ..., 3591, and this thread does 0 to 513.
  const std::size_t shares = std::min<std::size_t>({cores, 8, count / 512 + 1});
  std::vector<std::thread> helpers;
  const std::size_t share = count / shares + 1;
  std::size_t from = share;  // the first share is this thread's
  for (; from < count; from += share) {
    try {
      helpers.emplace_back(solve, from, std::min(count, from + share));
    } catch (const std::system_error&) {
      // from is left at the first share that no thread took.
      break;  // fewer threads, the same work
    }
  }
  solve(0, share);
  // from < count only after a failed thread start, and this thread then does the rest.
  if (from < count) solve(from, count);
  for (std::thread& helper : helpers) helper.join();
}

void CoordinateBatches::convert(int first, int end) { convertInto(batches_[current_], first, end); }

void CoordinateBatches::start(int first, int end) {
  {
    const std::lock_guard lock(mutex_);
    task_ = Task{first, end};
  }
  if (!worker_.joinable()) {
    // The worker starts with the first background task and afterwards waits for more.
    worker_ = std::thread([this] { work(); });
  } else {
    changed_.notify_all();
  }
}

void CoordinateBatches::next() {
  std::unique_lock lock(mutex_);
  // Waits until the worker has cleared task_, so batches_[1 - current_] is complete before it
  // becomes current.
  changed_.wait(lock, [this] { return !task_; });
  // A failure on the worker is raised here, on the caller's thread, and cleared.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  current_ = 1 - current_;
}

void CoordinateBatches::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return task_ || stop_; });
    // Waking with no task means stop_ was set; a task still pending at stop is converted first.
    if (!task_) return;
    const Task task = *task_;
    CoordinateBatch& into = batches_[1 - current_];
    // The lock is released during conversion; the worker writes only the batch that is not
    // current.
    lock.unlock();
    try {
      convertInto(into, task.first, task.end);
    } catch (...) {
      // Only memory can run out here; the caller hears of it in next().
      const std::lock_guard relock(mutex_);
      error_ = std::current_exception();
    }
    lock.lock();
    task_.reset();
    changed_.notify_all();
  }
}

void CoordinateBatches::finish() { report_.setHints(converter_.hints().hints()); }

RowsInOrder::RowsInOrder(table::RowSource& rows, CoordinateBatches& coordinates)
    : rows_(rows), coordinates_(coordinates), loaded_(rows.load(0, kLoad)) {}

bool RowsInOrder::next() {
  if (!started_) {
    started_ = true;
    coordinates_.convert(0, std::min(loaded_, kBatchRows));
  } else {
    // The batch converted beside the caller becomes the current one.
    if (nextEnd_ > end_) coordinates_.next();
    first_ = end_;
    loaded_ = rows_.load(first_, kLoad);
  }
  // No rows loaded from first_ ends the walk.
  if (loaded_ <= 0) return false;
  end_ = first_ + std::min(loaded_, kBatchRows);
  // The background batch takes up to kBatchRows more of the rows already loaded.
  nextEnd_ = first_ + std::min(loaded_, 2 * kBatchRows);
  if (nextEnd_ > end_) coordinates_.start(end_, nextEnd_);
  return true;
}

}  // namespace kml
