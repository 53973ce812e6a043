#pragma once

#include <optional>
#include <string_view>

#include "kml/options.h"

namespace text {
class LineList;
}

namespace kml {

class Plan;

// The fixed text around the rows: document head, style catalogue and folder
// head before them, the closing lines after. Only the layer name and the
// mode change it, and the options beyond the defaults through the
// plan: the balloon in every style, and the styles of further colours.
void writeFrameHead(text::LineList& out, const Options& options);
void writeFrameHead(text::LineList& out, const Options& options, const Plan& plan);
void writeFrameClosing(text::LineList& out);

// Pieces of the head, also for the tiles of a regionated archive: the XML
// declaration down to the document's name (`name` escaped, `suffix` as it
// stands), and the styles.
void writeDocumentHead(text::LineList& out, std::string_view name, std::string_view suffix);
void writeStyles(text::LineList& out, const Options& options, const Plan& plan);

// The "Legenda" folder: an empty placemark per category, named by its value
// and in its colour.
void writeLegend(text::LineList& out, const Plan& plan);

// A folder of the folder column's value; "(vuoto)" for the empty text.
void writeFolderHead(text::LineList& out, std::string_view value, text::Language language);
void writeFolderEnd(text::LineList& out);
// The colours of the style a placemark's style line names, as the document
// writes them ("aabbggrr"): its icon's and its line's; nullopt for a line
// that names no style of the catalogue.
struct StyleColours {
  std::string_view icon;
  std::string_view line;
};
std::optional<StyleColours> styleColours(std::string_view styleReference);

}  // namespace kml
