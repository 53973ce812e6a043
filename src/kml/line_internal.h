#pragma once

#include <string_view>

namespace kml {

// A whole fixed line; Out is table::LineList or kml::ByteCounter.
template <class Out>
void line(Out& out, std::string_view text) {
  out.append(text);
  out.endLine();
}

}  // namespace kml
