#pragma once

#include "kml/options.h"

namespace text {
class LineList;
}

namespace kml {

class RowValues;

// The placemark of one row in single-points mode: name, look-at view, style
// reference and the point.
void writePoint(text::LineList& out, const Options& options, const RowValues& values, int row);

}  // namespace kml
