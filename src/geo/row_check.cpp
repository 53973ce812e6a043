/*
 * Reads each row's two coordinate cells as degrees or metres by the system's kind and feeds every
 * row to the hint collector. convert fills each output row in a first pass. That pass gathers the
 * points that need a transformation together with their row indices, then one toWgs84 call handles
 * them and the results or failures are written back. Rows in the default decimal degrees may keep
 * their cell text for output. The converter keeps its batch buffers between calls to reuse their
 * storage.
 */
#include "geo/row_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geo/reference_system.h"

namespace geo {

namespace {

void addProblem(RowCoordinates& row, Cell cell, Reason reason) {
  // Appends at problemCount, which convert resets for every row before any problem is added.
  row.problems[static_cast<std::size_t>(row.problemCount++)] = {cell, reason};
}

// A projected system's cell that is no number in metres may still be
// degrees, which is what the degree hint wants to know.
double degreesForHint(std::string_view text, const Reading& reading, Axis axis,
                      DecimalSeparator separator) {
  // A number in metres is used as it is; only an unreadable cell is read again as degrees.
  if (!std::isnan(reading.value)) return reading.value;
  return parseDegrees(text, axis, separator).value;
}

bool keepsCellText(Notation notation) {
  return notation == Notation::Decimal || notation == Notation::DecimalPadded;
}

// A longitude of the 0..360 convention past 180 as its -180..180 equal;
// false, the reading untouched, for any other.
bool wrapLongitude(Reading& reading) {
  // Only a longitude rejected as out of range with a value in (180, 360] is wrapped. Example: 350
  // becomes -10 and counts as placed.
  if (reading.reason != Reason::LongitudeOutOfRange || !(reading.value > 180 && reading.value <= 360)) return false;
  reading.value -= 360;
  reading.reason = Reason::None;
  return true;
}

}  // namespace

CellReadings readCells(const CellTexts& cells, DecimalSeparator separator,
                       SystemKind kind) noexcept {
  if (kind == SystemKind::Projected) {
    return {parseMetres(cells.first, separator), parseMetres(cells.second, separator)};
  }
  return {parseDegrees(cells.first, Axis::Latitude, separator),
          parseDegrees(cells.second, Axis::Longitude, separator)};
}

void addHint(HintCollector& hints, const CellTexts& row, const CellReadings& readings, SystemKind kind,
             DecimalSeparator separator) {
  // When either cell fails as metres, both cells go to the collector read as degrees where
  // possible.
  if (kind == SystemKind::Projected && (!readings.first.ok() || !readings.second.ok())) {
    hints.add(degreesForHint(row.first, readings.first, Axis::Latitude, separator),
              degreesForHint(row.second, readings.second, Axis::Longitude, separator));
    return;
  }
  // A failed cell's value, when NaN, makes the collector skip the row.
  hints.add(readings.first.value, readings.second.value);
}

CoordinateConverter::CoordinateConverter(ReferenceSystem& system, DecimalSeparator separator, WrapLongitudes wrap)
    : system_(system),
      separator_(separator),
      wraps_(wrap == WrapLongitudes::On && system.kind() == SystemKind::Geographic),
      hints_(system.kind(), system.grid()) {}

void CoordinateConverter::convert(std::span<const CellTexts> rows, std::span<RowCoordinates> out) {
  const std::size_t count = std::min(rows.size(), out.size());
  // Only the default system can write the cell text back; any other system's output is
  // transformed.
  const bool keepsText = system_.isDefault();
  points_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    RowCoordinates& row = out[i];
    CellReadings readings = readCells(rows[i], separator_, system_.kind());
    // The longitude is wrapped before the hint is added. With wrapping on, those rows reach the
    // collector as -180..180 values and raise no 0..360 hint.
    const bool wrapped = wraps_ && wrapLongitude(readings.second);
    addHint(hints_, rows[i], readings, system_.kind(), separator_);
    if (!readings.first.ok() || !readings.second.ok()) {
      // A failed row is reset whole, so no value from an earlier call survives, and it gets one
      // problem per bad cell.
      row = RowCoordinates{};
      if (!readings.first.ok()) addProblem(row, Cell::First, readings.first.reason);
      if (!readings.second.ok()) addProblem(row, Cell::Second, readings.second.reason);
      continue;
    }
    // Field by field: a placed row, the common one, is written once.
    row.problemCount = 0;
    row.blank = false;
    row.latitude = readings.first.value;
    row.longitude = readings.second.value;
    if (keepsText) {
      row.latitudeOutput = keepsCellText(readings.first.notation) ? Output::CellText : Output::Degrees;
      row.longitudeOutput =
          keepsCellText(readings.second.notation) && !wrapped ? Output::CellText : Output::Degrees;
    } else {
      row.latitudeOutput = Output::Degrees;
      row.longitudeOutput = Output::Degrees;
      // x east or longitude and y north or latitude, as toWgs84 expects, so the second cell goes
      // first.
      points_.push_back({readings.second.value, readings.first.value});
      indices_.push_back(i);
    }
  }
  // Either every row failed or no row needs a transformation.
  if (points_.empty()) return;

  outcomes_.resize(points_.size());
  system_.toWgs84(points_, outcomes_);
  for (std::size_t k = 0; k < points_.size(); ++k) {
    RowCoordinates& row = out[indices_[k]];
    if (outcomes_[k] == Reason::None) {
      row.longitude = points_[k].x;
      row.latitude = points_[k].y;
    } else {
      // A point PROJ cannot place keeps its row but loses both values, and it gets a Point
      // problem.
      row.latitude = row.longitude = std::numeric_limits<double>::quiet_NaN();
      addProblem(row, Cell::Point, outcomes_[k]);
    }
  }
}

RowCoordinates CoordinateConverter::convert(const CellTexts& row) {
  RowCoordinates result;
  // Runs one row through the batch path, so the buffers and the hints behave the same as in a
  // batch.
  convert(std::span<const CellTexts>(&row, 1), std::span<RowCoordinates>(&result, 1));
  return result;
}

}  // namespace geo
