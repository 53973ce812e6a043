#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Documents read back by other programs' readers: libxml2 for the XML
// itself, GDAL's ogrinfo for what a GIS makes of it.
namespace kml_reading {

// An element with its attributes, its own text and its child elements.
struct Node {
  std::string name;  // local name, without a prefix
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<Node> children;

  const Node* child(std::string_view childName) const;
  std::string childText(std::string_view childName) const;  // empty when absent
  // Every element of that name below this one, in document order.
  std::vector<const Node*> all(std::string_view descendantName) const;
};

// The root element; nullopt, with libxml2's message in `why`, when the bytes
// are not well-formed XML.
std::optional<Node> parseXml(std::string_view bytes, std::string& why);

struct OgrFeature {
  std::map<std::string, std::string> fields;
  std::string geometry;  // as ogrinfo prints it, e.g. "POINT Z (12.5 45.25 0)"
};

struct OgrLayer {
  std::string name;
  std::vector<std::string> fieldNames;
  std::vector<OgrFeature> features;
};

// The layers GDAL reads from a file with one driver ("KML" or "LIBKML");
// nullopt, with the reason in `why`, when ogrinfo is missing or fails.
std::optional<std::vector<OgrLayer>> ogrLayers(const std::filesystem::path& file, std::string_view driver,
                                               std::string& why);

}  // namespace kml_reading

namespace kml_reading {

// What following every network link of a regionated archive finds, from
// "doc.kml" on.
struct TileWalk {
  std::map<std::string, int> placemarks;  // placemark name to times seen
  std::size_t largestTile = 0;            // placemarks in the fullest file
  std::size_t tiles = 0;                  // files reached
  std::vector<std::string> faults;        // what is wrong, one line each
};

// Files by their names in the archive. A fault is a file linked but absent,
// reached twice or never, not well-formed; a link below the root without a
// Region and Lod, or whose Region leaves its tile's; a placemark with a
// position outside its tile's Region.
TileWalk walkTiles(const std::map<std::string, std::string>& files);

}  // namespace kml_reading
