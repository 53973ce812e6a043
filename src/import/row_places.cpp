/*
 * Stores row places as runs of consecutive numbers, and finds a row's place by binary search over
 * the runs' first rows.
 */
#include "import/row_places.h"

#include <algorithm>

namespace import {

void RowPlaceRuns::add(const kml::RowPlace& place) {
  if (!runs_.empty()) {
    const Run& last = runs_.back();
    // A row continues the last run when kind, track and segment match and its number is exactly
    // one past the run's latest. A run from row 10 at number 5 continues at row 13 with number 8.
    const bool continues = place.kind == last.first.kind && place.track == last.first.track &&
                           place.segment == last.first.segment &&
                           place.number == last.first.number + (rows_ - last.firstRow);
    if (continues) {
      ++rows_;
      return;
    }
  }
  runs_.push_back({rows_++, place});
}

void RowPlaceRuns::add(const kml::RowPlace& first, int count) {
  if (count <= 0) return;
  add(first);
  rows_ += count - 1;
}

kml::RowPlace RowPlaceRuns::place(int row) const {
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), row,
                                      [](int r, const Run& run) { return r < run.firstRow; });
  // A row before every run, or past the last row added, gets a plain line place numbered row + 1.
  if (after == runs_.begin() || row >= rows_) return {kml::RowPlace::Kind::Line, std::int64_t{row} + 1, 0, 0};
  const Run& run = *(after - 1);
  kml::RowPlace place = run.first;
  place.number += row - run.firstRow;
  return place;
}

}  // namespace import
