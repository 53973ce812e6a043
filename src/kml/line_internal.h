#pragma once

#include <string_view>

#include "text/line_list.h"

namespace kml {

// A whole fixed line.
inline void line(text::LineList& out, std::string_view text) {
  out.append(text);
  out.endLine();
}

}  // namespace kml
