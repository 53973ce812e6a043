/*
 * Reads a GPX file with expat in fixed pieces, following waypoints, route points and track points
 * at the depths where they sit, to recover what GDAL's reader does not give as written. GpxParser
 * is driven by more(), which feeds one piece and lets the element and text callbacks update the
 * depth counters and the point being built. Without a kind, as readGpxOutline runs it, the parser
 * reads to the end and collects extension column names and each track's segment count. With a
 * kind, as GpxPoints runs it, finished points of that kind are queued in ready_, and find drains
 * that queue one index at a time, pulling more pieces only when it is empty.
 */
#include "import/gpx_points.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "text/ascii.h"
#include "text/codec.h"

namespace import {

namespace {

// 16 KiB for each XML_Parse call, held on the stack in more().
constexpr std::size_t kPiece = 16 << 10;
// More extension columns than a table holds.
constexpr std::size_t kMaxNames = 16384;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Expat gives attributes as a null-terminated array of name and value pairs; an absent attribute
// yields an empty text.
const char* attribute(const XML_Char** attributes, const char* name) {
  for (int i = 0; attributes[i]; i += 2) {
    if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
  }
  return "";
}

// The two single-byte encodings GDAL's own GPX reader adds to expat's.
int XMLCALL unknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  const std::string lower = text::asciiLowered(name);
  const bool windows1252 = lower == "windows-1252" || lower == "cp1252";
  if (!windows1252 && lower != "iso-8859-15") return XML_STATUS_ERROR;
  for (int b = 0; b < 256; ++b) {
    info->map[b] = windows1252 ? static_cast<int>(text::windows1252CodePoint(static_cast<unsigned char>(b))) : b;
  }
  if (!windows1252) {
    // Starts from the identity map and replaces each listed byte with the code point beside it.
    const std::pair<int, int> latin9[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                          {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};
    for (const auto& [byte, code] : latin9) info->map[byte] = code;
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

}  // namespace

std::string extensionColumnName(std::string_view qualifiedName) {
  // Worked: "ogr:speed" becomes "speed", and "a:b:c" becomes "a_b_c".
  if (qualifiedName.starts_with("ogr:")) qualifiedName.remove_prefix(4);
  std::string name(qualifiedName);
  std::replace(name.begin(), name.end(), ':', '_');
  return name;
}

// Follows the elements GDAL's reader follows, at the depths it takes them:
// <wpt>, <rte> and <trk> under the root, <rtept> in a route, <trkpt> in a
// track's <trkseg>.
class GpxParser {
 public:
  // With a kind, its points are queued; without, only the outline is kept.
  GpxParser(const std::string& path, std::optional<GpxKind> kind) : in_(path, std::ios::binary), wanted_(kind) {
    // A null encoding lets expat take the encoding from the document's declaration, with the
    // unknown-encoding handler set below for names expat lacks.
    parser_ = XML_ParserCreate(nullptr);
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &GpxParser::start, &GpxParser::end);
    XML_SetCharacterDataHandler(parser_, &GpxParser::characters);
    XML_SetUnknownEncodingHandler(parser_, &unknownEncoding, nullptr);
  }
  ~GpxParser() { XML_ParserFree(parser_); }
  GpxParser(const GpxParser&) = delete;
  GpxParser& operator=(const GpxParser&) = delete;

  // Reads the next piece of the file; false at its end or at an error.
  bool more() {
    if (done_) return false;
    char piece[kPiece];
    in_.read(piece, sizeof piece);
    const auto got = static_cast<int>(in_.gcount());
    // A short read marks the last piece, which tells expat to finish; a file whose size is a
    // multiple of the piece ends with a zero-byte last call.
    const bool last = got < static_cast<int>(sizeof piece);
    if (XML_Parse(parser_, piece, got, last) != XML_STATUS_OK) {
      // An XML error ends the reading without setting complete_, and the outline reports that.
      done_ = true;
      return false;
    }
    if (last) {
      done_ = true;
      complete_ = true;
    }
    return true;
  }

  std::deque<GpxPoint>& ready() { return ready_; }
  GpxOutline outline() {
    outline_.complete = complete_;
    // The outline is moved out, so it can be taken only once.
    return std::move(outline_);
  }

 private:
  struct Open {
    std::string name;
    bool hasChild = false;
    std::string text;
  };

  static void XMLCALL start(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<GpxParser*>(data)->started(name, attributes);
  }
  static void XMLCALL end(void* data, const XML_Char*) { static_cast<GpxParser*>(data)->ended(); }
  static void XMLCALL characters(void* data, const XML_Char* text, int length) {
    static_cast<GpxParser*>(data)->text(std::string_view(text, static_cast<std::size_t>(length)));
  }

  void started(std::string_view name, const XML_Char** attributes) {
    ++depth_;
    // Inside a point only its direct children matter, except that every element inside
    // <extensions> is tracked, so that leaves can be told apart from containers.
    if (pointDepth_ > 0) {
      if (extensionsDepth_ > 0) {
        // A new child marks its parent as holding one, so the parent is not taken as a leaf.
        if (!open_.empty()) open_.back().hasChild = true;
        open_.push_back({std::string(name), false, {}});
      } else if (depth_ == pointDepth_ + 1 && name == "extensions") {
        extensionsDepth_ = depth_;
      } else if (depth_ == pointDepth_ + 1 && name == "time") {
        inTime_ = true;
      }
      return;
    }
    if (depth_ == 2 && name == "trk") {
      inTrack_ = true;
      // Each track starts with zero segments and each <trkseg> in it adds one; inTrack_ guarantees
      // that back() has an entry.
      outline_.trackSegments.push_back(0);
    } else if (depth_ == 2 && name == "rte") {
      inRoute_ = true;
    } else if (depth_ == 3 && inTrack_ && name == "trkseg") {
      ++outline_.trackSegments.back();
      inSegment_ = true;
    }
    const bool waypoint = depth_ == 2 && name == "wpt";
    const bool routePoint = depth_ == 3 && inRoute_ && name == "rtept";
    const bool trackPoint = depth_ == 4 && inSegment_ && name == "trkpt";
    if (!waypoint && !routePoint && !trackPoint) return;
    kind_ = waypoint ? GpxKind::Waypoint : routePoint ? GpxKind::RoutePoint : GpxKind::TrackPoint;
    pointDepth_ = depth_;
    point_ = GpxPoint{};
    pointNames_.clear();
    // The counter advances for every point of its kind, wanted or not, so the indexes match in
    // both modes.
    point_.index = counts_[static_cast<std::size_t>(kind_)]++;
    point_.latitude = attribute(attributes, "lat");
    point_.longitude = attribute(attributes, "lon");
  }

  void text(std::string_view text) {
    if (inTime_) {
      // Expat may deliver one text in several calls, so the pieces are appended.
      point_.time += text;
    } else if (!open_.empty()) {
      open_.back().text += text;
    }
  }

  void ended() {
    // The branches are tried in order: the point's own end, then its <extensions>, then an open
    // extension element, then any other child of the point, whose end also clears inTime_.
    if (depth_ == pointDepth_) {
      point_.time = std::string(trimmed(point_.time));
      // Points of other kinds, and every point in outline mode, are dropped here.
      if (wanted_ && *wanted_ == kind_) ready_.push_back(std::move(point_));
      pointDepth_ = -1;
    } else if (depth_ == extensionsDepth_) {
      extensionsDepth_ = -1;
    } else if (extensionsDepth_ > 0 && !open_.empty()) {
      leaf(open_.back());
      open_.pop_back();
    } else if (pointDepth_ > 0) {
      inTime_ = false;
    } else if (depth_ == 2) {
      inTrack_ = inRoute_ = false;
    } else if (depth_ == 3) {
      inSegment_ = false;
    }
    --depth_;
  }

  // An element of the extensions holding no other: a value of its own.
  void leaf(const Open& element) {
    // Worked: <hr>120</hr> followed by <hr>121</hr> in one point gives one column holding "120;
    // 121"; a container or a blank element gives nothing.
    if (element.hasChild) return;
    const std::string_view value = trimmed(element.text);
    if (value.empty()) return;
    std::string column = extensionColumnName(element.name);
    if (!wanted_) {
      // Past a table's columns the file is refused: no need to know more.
      if (outline_.extensionNames.size() <= kMaxNames && namesSeen_.insert(column).second) {
        outline_.extensionNames.push_back(column);
      }
      return;
    }
    // The same element twice in one point: both values, in order.
    const auto [at, added] = pointNames_.try_emplace(column, point_.extensions.size());
    if (!added) {
      point_.extensions[at->second].second.append("; ").append(value);
      return;
    }
    point_.extensions.emplace_back(std::move(column), std::string(value));
  }

  std::ifstream in_;
  XML_Parser parser_;
  std::optional<GpxKind> wanted_;
  bool done_ = false;
  bool complete_ = false;
  std::deque<GpxPoint> ready_;
  GpxOutline outline_;

  // Where the parse is.
  int depth_ = 0;
  int pointDepth_ = -1;       // the point being read, or -1
  int extensionsDepth_ = -1;  // its <extensions>, or -1
  bool inTime_ = false;       // in its <time>
  bool inTrack_ = false;
  bool inRoute_ = false;
  bool inSegment_ = false;
  GpxKind kind_ = GpxKind::Waypoint;
  GpxPoint point_;
  std::vector<Open> open_;  // the extension elements open, outermost first
  std::unordered_set<std::string> namesSeen_;
  std::unordered_map<std::string, std::size_t> pointNames_;  // the point's extensions, by column name
  // One counter for each GpxKind, indexed by its value.
  std::size_t counts_[3] = {0, 0, 0};
};

GpxOutline readGpxOutline(const std::string& path) {
  GpxParser parser(path, std::nullopt);
  // Reads to the end or to the first error; outline().complete tells which happened.
  while (parser.more()) {
  }
  return parser.outline();
}

GpxPoints::GpxPoints(const std::string& path, GpxKind kind) : parser_(std::make_unique<GpxParser>(path, kind)) {}

GpxPoints::~GpxPoints() = default;

const GpxPoint* GpxPoints::find(std::size_t index) {
  std::deque<GpxPoint>& ready = parser_->ready();
  for (;;) {
    while (!ready.empty() && ready.front().index < index) ready.pop_front();
    if (!ready.empty()) break;
    // Pieces are parsed only while the queue is empty, so memory holds little more than the points
    // of one piece.
    if (!parser_->more()) return nullptr;
  }
  // When the next queued point has a larger index, nullptr is returned and that point stays queued
  // for a later call.
  if (ready.front().index != index) return nullptr;
  // The point is moved into current_, so the pointer stays valid until the next find.
  current_ = std::move(ready.front());
  ready.pop_front();
  return &current_;
}

}  // namespace import
