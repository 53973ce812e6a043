#pragma once

#include <cstdint>
#include <vector>

#include "kml/report.h"

namespace import {

// The places of an imported table's rows, kept as runs: a sheet's rows are
// one run, a GPS track segment's points another, so that a million points
// take a few entries, not a million.
class RowPlaceRuns : public kml::RowPlaces {
 public:
  // The next row's place, rows in order from 0.
  void add(const kml::RowPlace& place);
  // The next rows, so many of them, the first at that place and each next
  // one number further on: a sheet's rows.
  void add(const kml::RowPlace& first, int count);

  kml::RowPlace place(int row) const override;

 private:
  struct Run {
    int firstRow;
    kml::RowPlace first;  // the place of its first row; each next row's number one more
  };
  std::vector<Run> runs_;
  int rows_ = 0;
};

}  // namespace import
