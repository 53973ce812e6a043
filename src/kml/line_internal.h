#pragma once

#include <string_view>

#include "kml/row_values.h"
#include "text/line_list.h"

namespace kml {

// A whole fixed line.
inline void line(text::LineList& out, std::string_view text) {
  out.append(text);
  out.endLine();
}

// A whole line of one element around a table text (or the layer name):
// `open`, the value as appendText writes it, `close`.
inline void textLine(text::LineList& out, std::string_view open, std::string_view value, Commas commas,
                     std::string_view close) {
  out.append(open);
  appendText(out, value, commas);
  out.append(close);
  out.endLine();
}

}  // namespace kml
