// One KML run over a table whose headers, cells and layer name are any
// bytes at all, as a file's reader or a paste may hand them over, with the
// options that write texts (names, balloon, folders, categories, colour
// words). The document must be UTF-8 and well-formed XML (libxml2 reads
// it), each byte that starts no character a U+FFFD, the balloon's fields
// each a name of its own.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "check.h"
#include "fuzz_input.h"
#include "kml/options.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "reference.h"
#include "table/commands.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "xml_nodes.h"

namespace {

using xml_nodes::child;
using xml_nodes::children;
using xml_nodes::content;

// Texts of any bytes, up to 23 of them.
class Input : public FuzzInput {
 public:
  using FuzzInput::FuzzInput;
  std::string bytes() { return FuzzInput::bytes(byte() % 24); }
};

// The text a reader gets back for bytes written as character data.
std::string asRead(std::string_view bytes) { return reference::asXmlReads(reference::mendedUtf8(bytes), false); }

// The first placemark below the node, in document order, that carries a
// balloon's data.
xmlNode* firstWithData(xmlNode* node) {
  for (xmlNode* c = node->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    const std::string_view name = reinterpret_cast<const char*>(c->name);
    if (name == "Placemark" && !children(c, "ExtendedData").empty()) return c;
    if (name == "Folder") {
      if (xmlNode* found = firstWithData(c)) return found;
    }
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);

  kml::Options options;
  const unsigned flags = input.byte();
  options.mode = flags & 1 ? kml::Mode::JoinedPoints : kml::Mode::SinglePoints;
  options.numberFormat = flags & 2 ? kml::NumberFormat::Point : kml::NumberFormat::Comma;
  options.descriptionSource = flags & 4 ? kml::DescriptionSource::Column : kml::DescriptionSource::None;
  options.balloon = flags & 8 ? kml::Balloon::AllColumns : kml::Balloon::Off;
  options.folders = flags & 16 ? kml::Folders::ByColumn : kml::Folders::Off;
  options.colourSource = flags & 32 ? kml::ColourSource::Category
                         : flags & 64 ? kml::ColourSource::Column
                                      : kml::ColourSource::OneColour;
  options.colourWords = flags & 128 ? kml::ColourWords::Extended : kml::ColourWords::Italian;
  const unsigned more = input.byte();
  options.altitudeSource = more & 1 ? kml::AltitudeSource::Column : kml::AltitudeSource::GroundLevel;
  options.invalidRows = more & 2 ? kml::InvalidRows::Skip : kml::InvalidRows::Write;
  options.oneColour = input.bytes();
  options.layerName = input.bytes();

  const int columns = 1 + static_cast<int>(input.byte() % 6);
  const int rows = static_cast<int>(input.byte() % 40);
  table::Table t;
  table::pulisciTabella(t, rows, columns);
  for (int c = 0; c < columns; ++c) t.setHeader(c, input.bytes());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) t.setCell(c, r, input.bytes());
  }

  // Each role a column by its place; headers the bytes may repeat name the
  // first of them, as the run's own lookup does.
  auto column = [&] { return t.header(static_cast<int>(input.byte() % static_cast<unsigned>(columns))); };
  kml::RoleSelection selection;
  selection.latitude = column();
  selection.longitude = column();
  selection.altitude = column();
  selection.description = column();
  selection.colour = column();
  selection.folder = column();
  selection.category = column();
  const kml::ColumnRoles roles = kml::resolveRoles(table::TableRows(t), selection);

  std::string document;
  try {
    table::TableRows source(t);
    kml::Run run(source, options, selection);
    run.check();
    text::StringSink sink;
    run.write(sink);
    document = sink.bytes();
  } catch (const text::Error&) {
    FUZZ_CHECK(false);  // nothing here may stop a run: no cut, no regions
  }
  FUZZ_CHECK(reference::isValidUtf8(document));

  xmlDoc* xml = xmlReadMemory(document.data(), static_cast<int>(document.size()), "run.kml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  FUZZ_CHECK(xml != nullptr);
  xmlNode* root = xmlDocGetRootElement(xml);
  FUZZ_CHECK(root && std::string_view(reinterpret_cast<const char*>(root->name)) == "kml");
  xmlNode* documentNode = child(root, "Document");
  FUZZ_CHECK(content(child(documentNode, "name")) == asRead(options.layerName) + ".kml");
  xmlNode* layer = child(documentNode, "Folder");
  FUZZ_CHECK(content(child(layer, "name")) == asRead(options.layerName));

  // In row order, without folders, each point named by its description.
  const bool folders = options.folders == kml::Folders::ByColumn;
  if (!folders && options.mode == kml::Mode::SinglePoints && options.invalidRows == kml::InvalidRows::Write) {
    const auto placemarks = children(layer, "Placemark");
    FUZZ_CHECK(placemarks.size() == static_cast<std::size_t>(rows));
    const bool named = options.descriptionSource == kml::DescriptionSource::Column;
    for (int r = 0; r < rows; ++r) {
      FUZZ_CHECK(content(child(placemarks[static_cast<std::size_t>(r)], "name")) ==
                 (named ? asRead(t.cell(roles.description, r)) : std::string()));
    }
  }

  // The balloon's fields, one per column, each a name no other has.
  if (xmlNode* placemark = firstWithData(layer)) {
    std::set<std::string> names;
    const auto fields = children(child(placemark, "ExtendedData"), "Data");
    for (xmlNode* field : fields) {
      xmlChar* name = xmlGetProp(field, reinterpret_cast<const xmlChar*>("name"));
      FUZZ_CHECK(name != nullptr);
      names.insert(reinterpret_cast<const char*>(name));
      xmlFree(name);
    }
    FUZZ_CHECK(fields.size() == static_cast<std::size_t>(columns));
    FUZZ_CHECK(names.size() == fields.size());
  } else {
    FUZZ_CHECK(options.balloon == kml::Balloon::Off || rows == 0 ||
               (options.invalidRows == kml::InvalidRows::Skip && options.mode == kml::Mode::SinglePoints));
  }
  xmlFreeDoc(xml);
  return 0;
}
