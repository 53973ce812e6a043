/*
 * Reads written KML back for tests in two ways. libxml2 parses the bytes into a tree of Node
 * values that outlives the parser, and ogrinfo's text output is parsed into layers, field names
 * and features. Walker uses parseXml and Node's lookups to follow an archive's NetworkLinks depth
 * first from doc.kml. It carries each link's Region down as the box that the linked file's points
 * and further links must stay inside. Each problem becomes a line in TileWalk::faults instead of
 * stopping the walk, so one walk reports them all.
 */
#include "kml/kml_reading.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "kml/kml_test_support.h"

namespace kml_reading {

namespace {

// Copies the element recursively; text joins the direct text and CDATA children, so whitespace
// between child elements also lands in the parent's text.
Node convert(xmlNode* element) {
  Node node;
  node.name = reinterpret_cast<const char*>(element->name);
  for (xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    // The attribute's value nodes are joined into one string that must be released with xmlFree; a
    // null result is stored as an empty value.
    xmlChar* value = xmlNodeListGetString(element->doc, attribute->children, 1);
    node.attributes[reinterpret_cast<const char*>(attribute->name)] = value ? reinterpret_cast<char*>(value) : "";
    xmlFree(value);
  }
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      node.children.push_back(convert(child));
    } else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      node.text += reinterpret_cast<const char*>(child->content);
    }
  }
  return node;
}

// Depth first, parent before its children, which gives document order; the starting node itself is
// never included.
void collect(const Node& node, std::string_view name, std::vector<const Node*>& found) {
  for (const Node& child : node.children) {
    if (child.name == name) found.push_back(&child);
    collect(child, name, found);
  }
}

// Only spaces and CRs are removed, enough for ogrinfo's indentation and CRLF ends; tabs stay.
std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

// Only direct children are searched and the first match wins; nullptr when there is none.
const Node* Node::child(std::string_view childName) const {
  for (const Node& c : children) {
    if (c.name == childName) return &c;
  }
  return nullptr;
}

std::string Node::childText(std::string_view childName) const {
  const Node* c = child(childName);
  return c ? c->text : std::string();
}

std::vector<const Node*> Node::all(std::string_view descendantName) const {
  std::vector<const Node*> found;
  collect(*this, descendantName, found);
  return found;
}

std::optional<Node> parseXml(std::string_view bytes, std::string& why) {
  xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "document.kml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  if (doc == nullptr) {
    const xmlError* error = xmlGetLastError();
    // libxml2's last recorded error supplies the message, falling back to a fixed text when it has
    // none.
    why = error && error->message ? error->message : "not well-formed";
    return std::nullopt;
  }
  // The tree is copied out before the document is freed, so the returned Node holds no libxml2
  // memory.
  Node root = convert(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  return root;
}

std::optional<std::vector<OgrLayer>> ogrLayers(const std::filesystem::path& file, std::string_view driver,
                                               std::string& why) {
  // The shell check lets callers report a missing ogrinfo through why instead of as a failed
  // command.
  if (system("command -v ogrinfo >/dev/null 2>&1") != 0) {
    why = "ogrinfo is not installed (Debian package gdal-bin)";
    return std::nullopt;
  }
  // GDAL 3.6 has no option to name the driver: the other one is skipped.
  const std::string other = driver == "KML" ? "LIBKML" : "KML";
  const kml_test::CommandResult result =
      kml_test::runCommand("ogrinfo --config GDAL_SKIP " + other + " -ro -al -nomd", {file});
  if (result.status != 0) {
    why = "ogrinfo failed: " + result.output;
    return std::nullopt;
  }
  if (result.output.find("using driver `" + std::string(driver) + "'") == std::string::npos) {
    why = "ogrinfo did not use the " + std::string(driver) + " driver: " + result.output.substr(0, 300);
    return std::nullopt;
  }
  std::vector<OgrLayer> layers;
  std::string_view rest = result.output;
  bool inFeature = false;
  bool inWkt = false;
  // Line-by-line state machine: a Layer name line opens a layer, the SRS WKT block is skipped up
  // to its axis-mapping line, lines before the first OGRFeature are field definitions, and later
  // lines belong to the newest feature.
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view raw = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::string text = trimmed(raw);
    if (text.rfind("Layer name: ", 0) == 0) {
      layers.push_back({text.substr(12), {}, {}});
      inFeature = false;
      continue;
    }
    // Lines before the first layer, such as the driver line, have nowhere to go.
    if (layers.empty()) continue;
    OgrLayer& layer = layers.back();
    if (text.rfind("Layer SRS WKT:", 0) == 0) {
      inWkt = true;
      continue;
    }
    if (inWkt) {
      if (text.rfind("Data axis to CRS axis mapping", 0) == 0) inWkt = false;
      continue;
    }
    if (text.rfind("OGRFeature(", 0) == 0) {
      layer.features.emplace_back();
      inFeature = true;
      continue;
    }
    if (!inFeature) {
      // A field definition: "Name: String (0.0)".
      const std::size_t colon = text.rfind(": ");
      // For example, "Name: String (0.0)" gives the field name Name; the Geometry, Feature Count
      // and Extent summary lines share the ": " form and are excluded.
      if (colon != std::string::npos && text.find(" (", colon) != std::string::npos &&
          text.rfind("Geometry", 0) != 0 && text.rfind("Feature Count", 0) != 0 && text.rfind("Extent", 0) != 0) {
        layer.fieldNames.push_back(text.substr(0, colon));
      }
      continue;
    }
    // A feature's field, "Name (String) = value", or its geometry.
    const std::size_t equals = text.find(") = ");
    // For example, "Name (String) = Pozzo 1" has ") = " after the type and the last " (" before
    // it, giving the key Name and the value Pozzo 1.
    const std::size_t open = equals == std::string::npos ? std::string::npos : text.rfind(" (", equals);
    if (equals != std::string::npos && open != std::string::npos && open < equals) {
      layer.features.back().fields[text.substr(0, open)] = text.substr(equals + 4);
    } else if (!text.empty() && text.find('(') != std::string::npos) {
      layer.features.back().geometry = text;
    }
  }
  return layers;
}

}  // namespace kml_reading

namespace kml_reading {

namespace {

// A number at the start of the text, as the program writes them.
double number(std::string_view text) {
  // std::from_chars reads the number at the front and stops at the first other character, so
  // "12.5,45.25,0" gives 12.5; when nothing parses, value stays 0.
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Bounds are inclusive; a box contains another only when all four of the other's edges lie on or
// inside its own.
struct Box {
  double north, south, east, west;
  bool contains(const Box& other) const {
    return other.north <= north && other.south >= south && other.east <= east && other.west >= west;
  }
  bool contains(double latitude, double longitude) const {
    return latitude <= north && latitude >= south && longitude <= east && longitude >= west;
  }
};

// A Region counts only with a LatLonAltBox and a Lod that has minLodPixels; a missing edge reads
// as 0 through number.
std::optional<Box> regionOf(const Node& parent) {
  const Node* region = parent.child("Region");
  if (region == nullptr) return std::nullopt;
  const Node* box = region->child("LatLonAltBox");
  const Node* lod = region->child("Lod");
  if (box == nullptr || lod == nullptr || lod->child("minLodPixels") == nullptr) return std::nullopt;
  return Box{number(box->childText("north")), number(box->childText("south")), number(box->childText("east")),
             number(box->childText("west"))};
}

// Keeps the trailing slash so hrefs append directly: "tiles/3/a.kml" gives "tiles/3/", and a name
// without a slash gives an empty folder.
std::string folderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Holds a reference to the file map, so it must not outlive it; seen_ turns a second arrival at a
// file into a fault instead of a loop.
class Walker {
 public:
  explicit Walker(const std::map<std::string, std::string>& files) : files_(files) {}

  TileWalk walk() {
    // The root is visited with no region, so its points are not bounds-checked and its links may
    // lack a Region.
    visit("doc.kml", std::nullopt, true);
    for (const auto& [name, bytes] : files_) {
      if (seen_.count(name) == 0) result_.faults.push_back(name + ": never reached");
    }
    return result_;
  }

 private:
  void visit(const std::string& name, const std::optional<Box>& region, bool root) {
    const auto file = files_.find(name);
    if (file == files_.end()) {
      result_.faults.push_back(name + ": linked but not in the archive");
      return;
    }
    if (!seen_.insert(name).second) {
      result_.faults.push_back(name + ": reached twice");
      return;
    }
    // A file counts as reached before it is parsed, so one that is not well-formed still adds to
    // tiles.
    ++result_.tiles;
    std::string why;
    const std::optional<Node> kml = parseXml(file->second, why);
    if (!kml) {
      result_.faults.push_back(name + ": " + why);
      return;
    }
    const std::vector<const Node*> placemarks = kml->all("Placemark");
    result_.largestTile = std::max(result_.largestTile, placemarks.size());
    for (const Node* placemark : placemarks) {
      // Counted by name, so a placemark written into two tiles shows a count of 2.
      ++result_.placemarks[placemark->childText("name")];
      const Node* point = placemark->child("Point");
      if (!region || point == nullptr) continue;
      const std::string coordinates = point->childText("coordinates");
      const double longitude = number(coordinates);
      // Coordinates read longitude,latitude[,altitude]: number stops at the first comma for the
      // longitude, and the text after that comma gives the latitude.
      const double latitude = number(std::string_view(coordinates).substr(coordinates.find(',') + 1));
      if (!region->contains(latitude, longitude)) {
        result_.faults.push_back(name + ": " + placemark->childText("name") + " lies outside the tile's region");
      }
    }
    for (const Node* link : kml->all("NetworkLink")) {
      const std::optional<Box> linked = regionOf(*link);
      // Only the root's links may lack a Region; a link below it without one is a fault but is
      // still followed, with no region for its file.
      if (!root && !linked) result_.faults.push_back(name + ": a link without a Region and Lod");
      if (region && linked && !region->contains(*linked)) {
        result_.faults.push_back(name + ": a link's region leaves the tile's");
      }
      const Node* href = link->child("Link") ? link->child("Link")->child("href") : nullptr;
      if (href == nullptr) {
        result_.faults.push_back(name + ": a link without an href");
        continue;
      }
      // The href is joined to the linking file's folder by plain concatenation, and the link's own
      // Region, not the parent's, bounds the linked file.
      visit(folderOf(name) + href->text, linked, false);
    }
  }

  const std::map<std::string, std::string>& files_;
  std::set<std::string> seen_;
  TileWalk result_;
};

}  // namespace

TileWalk walkTiles(const std::map<std::string, std::string>& files) { return Walker(files).walk(); }

}  // namespace kml_reading
