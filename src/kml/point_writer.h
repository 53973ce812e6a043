#pragma once

#include "datetime/instant.h"
#include "kml/options.h"
#include "kml/row_values.h"

namespace text {
class LineList;
}

namespace kml {

// The placemark of one row in single-points mode: name, look-at view, the
// time stamp of a known time, style reference and the point at the
// coordinates given.
void writePoint(text::LineList& out, const Options& options, const RowValues& values, int row,
                const CoordinateTexts& coordinates, const datetime::Instant& time = {});
// The same at the row's coordinate cells as they stand.
void writePoint(text::LineList& out, const Options& options, const RowValues& values, int row);

}  // namespace kml
