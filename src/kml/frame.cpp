/*
 * Writes the fixed KML text around the rows. The head is the XML declaration with its namespaces,
 * the document name, a catalogue of six colours (each two styles and a style map), the styles of
 * the plan's further colours, and the folder head. The closing lines, the legend folder and
 * per-value folders are written separately. kCatalogue serves both for writing styles and for
 * reading a placemark's style line back into its colours, so changing an entry changes both. The
 * catalogue's bytes, stray blanks included, are kept exactly.
 */
#include "kml/frame.h"

#include <string_view>

#include "kml/balloon.h"
#include "kml/line_internal.h"
#include "kml/plan.h"
#include "kml/row_values.h"
#include "text/line_list.h"

namespace kml {

namespace {

constexpr std::string_view kIcon = "http://maps.google.com/mapfiles/kml/shapes/shaded_dot.png";

// A style of the catalogue: its id, and whether it is the highlight one, which sets the icon's
// larger scale and its slot in the style map.
struct Style {
  std::string_view id;
  bool highlight;
};

// `first` and `second` give only the order the styles are written in; the style map pairs them by
// their highlight flag, not by position.
struct CatalogueEntry {
  std::string_view mapId;
  Style first;  // the catalogue writes green's and red's highlight style first
  Style second;
  std::string_view iconColour;
  std::string_view lineColour;
};

// Each entry writes its first style, its second, then its map; `mapId` is also the id styleColours
// matches a style line against.
constexpr CatalogueEntry kCatalogue[] = {
    {"msn_wht-Viola", {"sn_wht-Viola", false}, {"sh_wht-Viola", true}, "ffff0055", "ffff00aa"},
    {"msn_wht-Arancione",
     {"sn_wht-Arancione", false},
     {"sh_wht-Arancione", true},
     "ff0055ff",
     "ff0055ff"},
    {"m_ylw-Verde", {"s_ylw-Verde_hl", true}, {"s_ylw-Verde", false}, "ff00ff55", "ff00ff00"},
    {"msn_wht-Giallo", {"sn_wht-Giallo", false}, {"sh_wht-Giallo", true}, "ff00ffff", "ff00ffff"},
    {"msn_wht-Blu", {"sn_wht-Blu", false}, {"sh_wht-Blu", true}, "ffff0000", "ffff0000"},
    {"msn_wht-Rosso", {"sh_wht-Rosso", true}, {"sn_wht-Rosso", false}, "ff0000ff", "ff0000ff"},
};

// The icon's part of a style. `iconLine` and `beforeHref`: where the
// catalogue has its stray blanks.
void writeIconStyle(text::LineList& out, std::string_view colour, bool highlight, std::string_view iconLine = "<Icon>",
                    std::string_view beforeHref = {}) {
  line(out, "<IconStyle>");
  out.append("<color>").append(colour).append("</color>");
  out.endLine();
  // Highlight styles draw the icon larger: 0.827273 against 0.7.
  line(out, highlight ? "<scale>0.827273</scale>" : "<scale>0.7</scale>");
  line(out, iconLine);
  out.append(beforeHref).append("<href>").append(kIcon).append("</href>");
  out.endLine();
  line(out, "</Icon>");
  line(out, "</IconStyle>");
}

// A polygon's fill: its outline's colour at 40 % opacity.
void writePolyStyle(text::LineList& out, std::string_view lineColour) {
  // Drops the two alpha digits of the aabbggrr line colour and puts 66 in their place, keeping
  // blue, green and red; for example "ff0000ff" becomes "660000ff".
  out.append("<PolyStyle><color>66").append(lineColour.substr(2)).append("</color></PolyStyle>");
  out.endLine();
}

void writeStyle(text::LineList& out, const Style& style, const CatalogueEntry& colour, Mode mode,
                std::string_view balloon) {
  out.append("<Style id=\"").append(style.id).append("\">");
  out.endLine();
  // The three stray blanks here and below are part of the catalogue's
  // bytes, which documents keep byte for byte.
  writeIconStyle(out, colour.iconColour, style.highlight, style.id == "sn_wht-Viola" ? "<Icon> " : "<Icon>",
                 style.id == "sn_wht-Arancione" ? " " : "");
  // Only modes that draw lines get a line style; single points have none.
  if (mode != Mode::SinglePoints) {
    out.append("<LineStyle> <color>")
        .append(colour.lineColour)
        .append("</color><width>1.0</width></LineStyle>");
    out.endLine();
  }
  if (mode == Mode::Polygons) writePolyStyle(out, colour.lineColour);
  // The balloon line is non-empty only when writeStyles built it for the all-columns balloon.
  if (!balloon.empty()) line(out, balloon);
  line(out, style.id == "sn_wht-Giallo" ? "<ListStyle> " : "<ListStyle>");
  line(out, "</ListStyle>");
  line(out, "</Style>");
}

void writeStyleMap(text::LineList& out, std::string_view mapId, std::string_view normal, std::string_view highlight) {
  out.append("<StyleMap id=\"").append(mapId).append("\">");
  out.endLine();
  line(out, "<Pair>");
  line(out, "<key>normal</key>");
  out.append("<styleUrl>#").append(normal).append("</styleUrl>");
  out.endLine();
  line(out, "</Pair>");
  line(out, "<Pair>");
  line(out, "<key>highlight</key>");
  out.append("<styleUrl>#").append(highlight).append("</styleUrl>");
  out.endLine();
  line(out, "</Pair>");
  line(out, "</StyleMap>");
}

void writeStyleMap(text::LineList& out, const CatalogueEntry& colour) {
  // The normal and highlight ids are chosen by flag because the catalogue's order varies: Verde
  // and Rosso list their highlight style first.
  const Style& normal = colour.first.highlight ? colour.second : colour.first;
  const Style& highlight = colour.first.highlight ? colour.first : colour.second;
  writeStyleMap(out, colour.mapId, normal.id, highlight.id);
}

// A colour beyond the six: its normal and highlight styles and their map,
// shaped as the catalogue's.
void writeExtraStyle(text::LineList& out, KmlColour colour, Mode mode, std::string_view balloon) {
  // Icon, line and fill all take the one colour's hex. Unlike the catalogue, these styles have no
  // list style and no stray blanks.
  const std::string hex = hexOf(colour);
  // Normal style first with the "sn_c-" prefix, then highlight with "sh_c-", matching the two ids
  // the map below points to.
  for (const bool highlight : {false, true}) {
    out.append(highlight ? "<Style id=\"sh_c-" : "<Style id=\"sn_c-").append(hex).append("\">");
    out.endLine();
    writeIconStyle(out, hex, highlight);
    if (mode != Mode::SinglePoints) {
      out.append("<LineStyle><color>").append(hex).append("</color><width>1.0</width></LineStyle>");
      out.endLine();
    }
    if (mode == Mode::Polygons) writePolyStyle(out, hex);
    if (!balloon.empty()) line(out, balloon);
    line(out, "</Style>");
  }
  writeStyleMap(out, extraStyleMapId(colour), "sn_c-" + hex, "sh_c-" + hex);
}

}  // namespace

void writeDocumentHead(text::LineList& out, std::string_view name, std::string_view suffix) {
  line(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  line(out,
       "<kml xmlns=\"http://www.opengis.net/kml/2.2\""
       " xmlns:gx=\"http://www.google.com/kml/ext/2.2\""
       " xmlns:kml=\"http://www.opengis.net/kml/2.2\""
       " xmlns:atom=\"http://www.w3.org/2005/Atom\">");
  line(out, "<Document>");
  out.append("<name>");
  // The name goes through appendText with its commas kept, while `suffix` is appended as it
  // stands.
  appendText(out, name, Commas::Keep);
  out.append(suffix).append("</name>");
  out.endLine();
}

void writeStyles(text::LineList& out, const Options& options, const Plan& plan) {
  // Built once for all styles; left empty unless every column goes in the balloon, so writeStyle
  // then writes no balloon line.
  const std::string balloon =
      options.balloon == Balloon::AllColumns ? balloonStyleLine(plan.fieldNames()) : std::string();
  for (const CatalogueEntry& colour : kCatalogue) {
    writeStyle(out, colour.first, colour, options.mode, balloon);
    writeStyle(out, colour.second, colour, options.mode, balloon);
    writeStyleMap(out, colour);
  }
  // Further colours follow the six catalogue colours, in the order the plan gives them.
  for (KmlColour colour : plan.extraColours()) writeExtraStyle(out, colour, options.mode, balloon);
}

// A default-constructed plan stands in for one, so the head is written from the options alone.
void writeFrameHead(text::LineList& out, const Options& options) { writeFrameHead(out, options, Plan()); }

void writeFrameHead(text::LineList& out, const Options& options, const Plan& plan) {
  // The layer name serves as the document's name with ".kml" after it, and again as the folder's
  // name below.
  writeDocumentHead(out, options.layerName, ".kml");
  writeStyles(out, options, plan);

  // Open comes before the description: the schema fixes that order.
  line(out, "<Folder>");
  textLine(out, "<name>", options.layerName, Commas::Keep, "</name>");
  line(out, "<open>1</open>");
  line(out, "<description>Punti creati con Orvanti Pintara</description>");
  line(out, "<Style><ListStyle><listItemType>check</listItemType>");
  line(out, "<bgColor>00ffffff</bgColor>");
  line(out, "<maxSnippetLines>2</maxSnippetLines>");
  line(out, "</ListStyle></Style>");
}

void writeLegend(text::LineList& out, const Plan& plan) {
  line(out, "<Folder>");
  line(out, "<name>Legenda</name>");
  // `k` indexes both the category values and their style lines, which must therefore run in step.
  for (std::size_t k = 0; k < plan.categories().size(); ++k) {
    line(out, "<Placemark>");
    textLine(out, "<name>", shownValue(plan.categories()[k]), Commas::Keep, "</name>");
    line(out, plan.categoryStyleAt(k));
    line(out, "</Placemark>");
  }
  line(out, "</Folder>");
}

// The folder is left open; writeFolderEnd closes it after its rows.
void writeFolderHead(text::LineList& out, std::string_view value) {
  line(out, "<Folder>");
  textLine(out, "<name>", shownValue(value), Commas::Keep, "</name>");
}

void writeFolderEnd(text::LineList& out) { line(out, "</Folder>"); }

std::optional<StyleColours> styleColours(std::string_view styleReference) {
  constexpr std::string_view kOpen = "<styleUrl>#";
  constexpr std::string_view kClose = "</styleUrl>";
  // Only the exact form "<styleUrl>#id</styleUrl>" is read. For example,
  // "<styleUrl>#msn_wht-Blu</styleUrl>" gives the id "msn_wht-Blu" and that entry's two colours.
  if (!styleReference.starts_with(kOpen) || !styleReference.ends_with(kClose)) return std::nullopt;
  const std::string_view id =
      styleReference.substr(kOpen.size(), styleReference.size() - kOpen.size() - kClose.size());
  for (const CatalogueEntry& colour : kCatalogue) {
    if (colour.mapId == id) return StyleColours{colour.iconColour, colour.lineColour};
  }
  // A colour beyond the six: its style map's id carries it, for icon and line alike.
  constexpr std::string_view kExtra = "msn_c-";
  // The id must be the prefix followed by exactly eight characters, which are taken as the colour
  // as written.
  if (id.starts_with(kExtra) && id.size() == kExtra.size() + 8) {
    const std::string_view colour = id.substr(kExtra.size());
    return StyleColours{colour, colour};
  }
  return std::nullopt;
}

void writeFrameClosing(text::LineList& out) {
  // Closes the folder opened by writeFrameHead, then the document and the kml element.
  line(out, "</Folder>");
  line(out, "</Document>");
  line(out, "</kml>");
}

}  // namespace kml
