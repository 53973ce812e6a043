#pragma once

#include <optional>
#include <string_view>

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

// The colours of the style a placemark's style line names, as the document
// writes them ("aabbggrr"): its icon's and its line's; nullopt for a line
// that names no style of the catalogue.
struct StyleColours {
  std::string_view icon;
  std::string_view line;
};
std::optional<StyleColours> styleColours(std::string_view styleReference);

}  // namespace kml
