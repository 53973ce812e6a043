#pragma once

#include "kml/options.h"

namespace text {
class LineList;
}

namespace kml {

// The fixed text around the rows: document head, style catalogue and folder
// head before them, the closing lines after. Only the layer name and the
// mode change it.
void writeFrameHead(text::LineList& out, const Options& options);
void writeFrameClosing(text::LineList& out);

}  // namespace kml
