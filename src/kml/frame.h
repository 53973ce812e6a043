#pragma once

#include <cstddef>

#include "kml/options.h"

namespace kml {

// The fixed text around the rows: document head, style catalogue and folder
// head before them, the closing lines after. Only the layer name and the
// mode change it.
//
// Out is table::LineList or kml::ByteCounter.
template <class Out>
void writeFrameHead(Out& out, const Options& options);

template <class Out>
void writeFrameClosing(Out& out);

inline constexpr std::size_t kHeadLines = 4;
inline constexpr std::size_t kFolderHeadLines = 8;
inline constexpr std::size_t kClosingLines = 3;
inline constexpr std::size_t catalogueLines(Mode mode) {
  return mode == Mode::JoinedPoints ? 204 : 192;
}

}  // namespace kml
