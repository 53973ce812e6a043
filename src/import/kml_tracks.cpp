/*
 * Collects, from KML documents, what each Google Earth gx:Track holds for its vertices: the <when>
 * texts, how many <gx:coord>s it has with the first one parsed, and the values of its named
 * SimpleArrayData. readKmlTracks streams each document through its own TrackParser. The parser's
 * expat start, end and character callbacks share depth and gathering state, and each finished
 * track is appended to one vector. trackShortOfTimes finds a track with fewer times than vertices.
 * KmlTrackTimes hands the tracks out one at a time to the lines they match by vertex count, time
 * count and first vertex.
 */
#include "import/kml_tracks.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "import/gdal_internal.h"
#include "text/ascii.h"

namespace import {

namespace {

// Names as expat gives them with namespaces: the namespace, '|', the local name.
constexpr char kSeparator = '|';
constexpr std::string_view kGoogleExtensions = "http://www.google.com/kml/ext/2.2";

std::string_view localName(std::string_view name, std::string_view* space = nullptr) {
  const std::size_t bar = name.rfind(kSeparator);
  if (space) *space = bar == std::string_view::npos ? std::string_view() : name.substr(0, bar);
  return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

bool isTrack(std::string_view name) {
  std::string_view space;
  // Only a Track in the gx namespace counts; a Track of any other namespace, or of none, is an
  // ordinary element.
  return localName(name, &space) == "Track" && space == kGoogleExtensions;
}

// "lon lat [alt]".
bool readCoord(std::string_view text, double& longitude, double& latitude) {
  // from_chars takes no leading blanks, hence the trim. Only the first two numbers are read, so
  // "2.35 48.85 35" gives 2.35 and 48.85, and a pair written "2.35,48.85" fails at the comma.
  text = text::trimmed(text, " \t\r\n");
  const char* end = text.data() + text.size();
  auto [afterLongitude, e1] = std::from_chars(text.data(), end, longitude);
  if (e1 != std::errc()) return false;
  const char* at = afterLongitude;
  while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')) ++at;
  return std::from_chars(at, end, latitude).ec == std::errc();
}

class TrackParser {
 public:
  explicit TrackParser(std::vector<KmlTrack>& tracks) : tracks_(tracks) {
    // With a separator given, expat hands every element name over as namespace|local, which
    // localName and isTrack take apart.
    parser_ = XML_ParserCreateNS(nullptr, kSeparator);
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &TrackParser::start, &TrackParser::end);
    XML_SetCharacterDataHandler(parser_, &TrackParser::characters);
  }
  ~TrackParser() { XML_ParserFree(parser_); }
  // Not copyable: the expat parser holds this object's address as its user data.
  TrackParser(const TrackParser&) = delete;
  TrackParser& operator=(const TrackParser&) = delete;

  // Passing last as true tells expat the document has ended, so an element still open then is an
  // error.
  bool feed(std::string_view piece, bool last) {
    return XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last) == XML_STATUS_OK;
  }

 private:
  static void XMLCALL start(void* self, const XML_Char* name, const XML_Char** attributes) {
    auto& p = *static_cast<TrackParser*>(self);
    ++p.depth_;
    // Every start drops the text gathered so far and stops gathering, so only text directly inside
    // the innermost when, coord or value is kept.
    p.text_.clear();
    p.collecting_ = Text::None;
    if (isTrack(name)) {
      p.track_ = KmlTrack{};
      // Its depth marks which elements are its own children: a when or coord deeper down, such as
      // inside ExtendedData, is not one of its vertices.
      p.trackDepth_ = p.depth_;
      p.placed_ = true;
      p.arrayDepth_ = 0;
      return;
    }
    if (p.trackDepth_ == 0) return;
    const std::string_view local = localName(name);
    if (p.depth_ == p.trackDepth_ + 1) {
      if (local == "when") p.collecting_ = Text::When;
      if (local == "coord") p.collecting_ = Text::Coord;
    } else if (local == "SimpleArrayData") {
      // ExtendedData > SchemaData > gx:SimpleArrayData name="hr" > gx:value...
      std::string_view array;
      // expat gives attributes as name and value pairs, ending with a null name. An array without
      // a name attribute keeps an empty name, which arrayNames leaves out.
      for (int i = 0; attributes[i]; i += 2) {
        if (std::string_view(attributes[i]) == "name") array = attributes[i + 1];
      }
      p.track_.arrays.push_back({std::string(text::trimmed(array, " \t\r\n")), {}});
      p.arrayDepth_ = p.depth_;
    } else if (p.arrayDepth_ > 0 && p.depth_ == p.arrayDepth_ + 1 && local == "value") {
      p.collecting_ = Text::Value;
    }
  }

  static void XMLCALL end(void* self, const XML_Char* name) {
    auto& p = *static_cast<TrackParser*>(self);
    switch (p.collecting_) {
      // Text is stored only when the element ending is the one being gathered; each time or value
      // is kept even when empty, one per element.
      case Text::When: p.track_.whens.emplace_back(text::trimmed(p.text_, " \t\r\n")); break;
      // Every coord is counted, but only the first is parsed into longitude and latitude.
      case Text::Coord:
        // A first vertex that is no pair of numbers matches no line.
        if (p.track_.coords++ == 0) p.placed_ = readCoord(p.text_, p.track_.longitude, p.track_.latitude);
        break;
      case Text::Value: p.track_.arrays.back().values.emplace_back(text::trimmed(p.text_, " \t\r\n")); break;
      case Text::None:
        // Closing the array's own element ends it, so later value elements are ignored until the
        // next SimpleArrayData.
        if (p.depth_ == p.arrayDepth_) p.arrayDepth_ = 0;
        if (p.depth_ == p.trackDepth_ && isTrack(name)) {
          // The track is moved out whole; with trackDepth_ back at 0, nothing more is gathered
          // until the next gx:Track.
          if (!p.placed_) p.track_.coords = 0;
          p.tracks_.push_back(std::move(p.track_));
          p.trackDepth_ = 0;
        }
        break;
    }
    p.collecting_ = Text::None;
    --p.depth_;
  }

  static void XMLCALL characters(void* self, const XML_Char* text, int length) {
    auto& p = *static_cast<TrackParser*>(self);
    // expat may split one element's text over several calls, so the pieces are appended.
    if (p.collecting_ != Text::None) p.text_.append(text, static_cast<std::size_t>(length));
  }

  enum class Text { None, When, Coord, Value };

  XML_Parser parser_;
  std::vector<KmlTrack>& tracks_;
  KmlTrack track_;
  // Nesting depth of the element open now, 1 for the document's root.
  int depth_ = 0;
  int trackDepth_ = 0;  // the open track's depth, 0 outside tracks
  int arrayDepth_ = 0;  // the open array's depth, 0 outside arrays
  bool placed_ = true;  // its first vertex read
  Text collecting_ = Text::None;
  std::string text_;
};

}  // namespace

// Each document gets a fresh parser, so an XML error or an unclosed track in one leaves the
// reading of the others untouched; all append to the same vector in document order.
std::vector<KmlTrack> readKmlTracks(const std::vector<std::string>& documents) {
  std::vector<KmlTrack> tracks;
  for (const std::string& document : documents) {
    TrackParser parser(tracks);
    bool sound = true;
    // sound keeps the last piece's result, which the callback also returns. After a failure the
    // final call is skipped, so tracks completed before the error are kept and the one open then
    // is lost.
    streamFile(document, [&](std::string_view piece) { return sound = parser.feed(piece, false); });
    if (sound) parser.feed({}, true);
  }
  return tracks;
}

std::size_t trackShortOfTimes(const std::vector<KmlTrack>& tracks) {
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    // Counted from 1 so that 0 can mean none: with times and vertices of (3, 3) then (2, 3), the
    // answer is 2.
    if (tracks[k].whens.size() < tracks[k].coords) return k + 1;
  }
  return 0;
}

KmlTrackTimes::KmlTrackTimes(std::vector<KmlTrack> tracks)
    : tracks_(std::move(tracks)), used_(tracks_.size(), false) {}

const KmlTrack* KmlTrackTimes::take(std::size_t vertices, double longitude, double latitude) {
  // GDAL gives the lines in document order, folder by folder: the next
  // track is nearly always the one.
  while (first_ < tracks_.size() && used_[first_]) ++first_;
  // A track matches when it is unused, has exactly as many vertices and as many times as the line
  // has vertices, and its first vertex is within 1e-9 of the given one in each coordinate. The
  // first such track from first_ on is marked used and returned.
  for (std::size_t k = first_; k < tracks_.size(); ++k) {
    const KmlTrack& track = tracks_[k];
    if (used_[k] || track.coords != vertices || track.whens.size() != vertices) continue;
    if (std::fabs(track.longitude - longitude) > 1e-9 || std::fabs(track.latitude - latitude) > 1e-9) continue;
    used_[k] = true;
    return &track;
  }
  return nullptr;
}

// Empty names are left out; each name is kept once, by a linear search among those found so far.
std::vector<std::string> KmlTrackTimes::arrayNames() const {
  std::vector<std::string> names;
  for (const KmlTrack& track : tracks_) {
    for (const KmlTrackArray& array : track.arrays) {
      if (!array.name.empty() && std::find(names.begin(), names.end(), array.name) == names.end()) {
        names.push_back(array.name);
      }
    }
  }
  return names;
}

}  // namespace import
