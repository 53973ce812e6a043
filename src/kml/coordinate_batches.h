#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "geo/coordinate_text.h"
#include "geo/geodesic.h"
#include "geo/row_check.h"
#include "kml/options.h"
#include "kml/row_batches.h"
#include "kml/row_times.h"
#include "kml/row_values.h"

namespace geo {
class ReferenceSystem;
}

namespace table {
class RowSource;
}

namespace kml {

class Report;
class RowValues;

// The coordinates of a batch of rows, read, checked and converted together;
// and their times, when the run reads times.
struct CoordinateBatch {
  int first = 0;
  int end = 0;
  std::vector<geo::CellTexts> cells;
  std::vector<geo::RowCoordinates> coordinates;
  // The rows that are not blank, gathered for the converter when some are.
  std::vector<geo::CellTexts> filledCells;
  std::vector<geo::RowCoordinates> filledCoordinates;
  std::vector<datetime::Instant> times;  // empty without times
  // The geodesic edge from each row to the next, both placed, for paths
  // that tell their measures; the last row's is the next batch's to solve.
  std::vector<geo::GeodesicEdge> edges;  // empty without measures
  std::vector<unsigned char> solved;     // per edge

  const geo::RowCoordinates& of(int row) const { return coordinates[static_cast<std::size_t>(row - first)]; }
  datetime::Instant timeOf(int row) const {
    return times.empty() ? datetime::Instant{} : times[static_cast<std::size_t>(row - first)];
  }
  const geo::GeodesicEdge* edgeAfter(int row) const {
    const auto k = static_cast<std::size_t>(row - first);
    return edges.empty() || row + 1 >= end || !solved[k] ? nullptr : &edges[k];
  }
};

// The two coordinate texts a row writes: the degrees the run converted its
// cells to, where it did, else the plain numbers of its cells without the
// blanks around them (a row with problems keeps its cells as they stand).
// `longitude` and `latitude` hold the degrees written.
CoordinateTexts coordinateTexts(const RowValues& values, int row, const geo::RowCoordinates& coordinates,
                                geo::DegreesBuffer& longitude, geo::DegreesBuffer& latitude);

// A run's coordinates, a batch at a time in row order: one call to the
// converter (and so to PROJ) a batch, each row counted in the report and
// its problems kept there, the whole-run hints at the end. Each row's time
// is read beside its coordinates, a time that cannot be read kept in the
// report too.
//
// The next batch is converted on a thread of its own while the current one
// is written, so that the check, and PROJ's work in another system, overlap
// the writing. The rows of both batches must stay loaded and unchanged
// until next() returns; the report is the converter's until finish().
class CoordinateBatches {
 public:
  CoordinateBatches(geo::ReferenceSystem& system, const Options& options, const table::RowSource& rows,
                    const RowValues& values, Report& report);
  ~CoordinateBatches();
  CoordinateBatches(const CoordinateBatches&) = delete;
  CoordinateBatches& operator=(const CoordinateBatches&) = delete;

  // Converts rows first .. end - 1 at once; they become the current batch.
  void convert(int first, int end);
  // Starts converting rows first .. end - 1 (the rows after the current
  // batch) beside the caller.
  void start(int first, int end);
  // Waits for the batch started last, which becomes the current one; throws
  // what its conversion threw.
  void next();

  const CoordinateBatch& current() const { return batches_[current_]; }

  bool hasTimes() const { return times_ != nullptr; }

  // The hints into the report, once every row has been converted.
  void finish();

 private:
  void convertInto(CoordinateBatch& batch, int first, int end);
  void solveEdges(CoordinateBatch& batch, std::size_t count) const;
  void work();

  geo::CoordinateConverter converter_;
  std::unique_ptr<const RowTimes> times_;  // null without times
  bool edges_;                             // solves the edges between rows
  bool edgeAreas_;                         // and their areas, for polygons
  const table::RowSource& rows_;
  const RowValues& values_;
  Report& report_;
  CoordinateBatch batches_[2];
  int current_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  struct Task {
    int first;
    int end;
  };
  std::optional<Task> task_;  // given to the worker, not yet done
  bool stop_ = false;
  std::exception_ptr error_;
  std::thread worker_;  // started with the first task
};

// The rows in order from the first with their coordinates, for a run that
// takes them as they come: two batches loaded at a time and a row more, so
// that the last row of a batch can be compared with the next, and the next
// batch's coordinates converted beside the caller while it takes the rows
// of this one.
//
//   RowsInOrder rows(source, coordinates);  // row 0 readable from here on
//   while (rows.next()) {
//     for (int r = rows.first(); r < rows.end(); ++r) use(r, rows.coordinates(r), rows.hasNext(r));
//   }
//   coordinates.finish();
class RowsInOrder {
 public:
  RowsInOrder(table::RowSource& rows, CoordinateBatches& coordinates);

  // The next batch, its coordinates converted; false after the last.
  bool next();

  int first() const { return first_; }
  int end() const { return end_; }
  bool hasNext(int row) const { return row + 1 < first_ + loaded_; }
  const geo::RowCoordinates& coordinates(int row) const { return coordinates_.current().of(row); }
  datetime::Instant time(int row) const { return coordinates_.current().timeOf(row); }
  const geo::GeodesicEdge* edgeAfter(int row) const { return coordinates_.current().edgeAfter(row); }

 private:
  static constexpr int kLoad = 2 * kBatchRows + 1;

  table::RowSource& rows_;
  CoordinateBatches& coordinates_;
  int loaded_ = 0;  // rows readable from first_
  int first_ = 0;
  int end_ = 0;
  int nextEnd_ = 0;  // the end of the batch converted beside the caller
  bool started_ = false;
};

}  // namespace kml
