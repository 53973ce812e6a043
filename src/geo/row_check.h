#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "geo/coordinate_text.h"
#include "geo/hints.h"
#include "geo/reason.h"
#include "geo/transformation.h"

namespace geo {

class ReferenceSystem;

// The two coordinate cells of a row: latitude and longitude in a geographic
// system, Nord (Y) and Est (X) in a projected one.
struct CellTexts {
  std::string_view first;
  std::string_view second;
};

// Which cell a problem is about; Point when the two cells read well but the
// point they make cannot be transformed.
enum class Cell { First, Second, Point };

struct Problem {
  Cell cell;
  Reason reason;
};

// How the run writes a coordinate of a placed row: the cell's text as it
// stands (plain decimal degrees in the default system, through the number
// normalisation as today), or the degrees through formatDegrees.
enum class Output { CellText, Degrees };

// The outcome of one row: WGS84 degrees and how to write them, or up to two
// problems (one per cell, or one for the point), or nothing at all for a
// blank row (every cell empty or blanks), which a run passes over.
struct RowCoordinates {
  double latitude = std::numeric_limits<double>::quiet_NaN();
  double longitude = std::numeric_limits<double>::quiet_NaN();
  Output latitudeOutput = Output::Degrees;
  Output longitudeOutput = Output::Degrees;
  std::array<Problem, 2> problems{};
  int problemCount = 0;
  bool blank = false;

  bool placed() const { return problemCount == 0 && !blank; }
  std::span<const Problem> problemList() const {
    return std::span<const Problem>(problems.data(), static_cast<std::size_t>(problemCount));
  }
};

struct CellReadings {
  Reading first;
  Reading second;
};

// Longitudes of the 0..360 convention: read as they are (past 180 out of
// range), or those in (180, 360] taken as their -180..180 equal, less 360.
enum class WrapLongitudes { Off, On };

// The two cells read in the system's terms: degrees (with the range check)
// in a geographic system, metres in a projected one. Pure; never throws.
CellReadings readCells(const CellTexts& cells, DecimalSeparator separator, SystemKind kind) noexcept;

// Feeds a row's cells, as read, to the whole-run hints: a projected
// system's cell that is no number in metres as the degrees it may hold.
void addHint(HintCollector& hints, const CellTexts& row, const CellReadings& readings, SystemKind kind,
             DecimalSeparator separator);

// The whole row check of a run: reads each row's cells, converts the rows
// that read well to WGS84 in one call to PROJ per batch, and feeds the
// whole-run hints. The system must outlive the converter.
class CoordinateConverter {
 public:
  CoordinateConverter(ReferenceSystem& system, DecimalSeparator separator,
                      WrapLongitudes wrap = WrapLongitudes::Off);

  // out[i] receives the outcome of rows[i]; both spans have the same size.
  void convert(std::span<const CellTexts> rows, std::span<RowCoordinates> out);
  RowCoordinates convert(const CellTexts& row);

  const HintCollector& hints() const { return hints_; }

 private:
  ReferenceSystem& system_;
  DecimalSeparator separator_;
  bool wraps_;  // longitudes past 180 in a geographic system
  HintCollector hints_;
  std::vector<Point> points_;          // the rows that read well, in the system's terms
  std::vector<std::size_t> indices_;   // their place in the batch
  std::vector<Reason> outcomes_;
};

}  // namespace geo
