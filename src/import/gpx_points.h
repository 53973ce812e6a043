#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What GDAL's GPX reader does not give as the file has it, read from the
// file beside it: each point's time as written, the leaves of its
// <extensions> (heart rate, cadence, temperature...) and its coordinates'
// own texts; the segments of each track. A streaming reader (expat), so a
// file of a million points takes the memory of a few.
namespace import {

enum class GpxKind { Waypoint, RoutePoint, TrackPoint };

struct GpxPoint {
  std::size_t index = 0;  // among the file's points of its kind, from 0 (GDAL's FID)
  std::string latitude;   // the attributes' texts
  std::string longitude;
  std::string time;  // as written, blanks around it dropped
  std::vector<std::pair<std::string, std::string>> extensions;  // column name, text
};

// What the whole file holds, read once before its points.
struct GpxOutline {
  std::vector<std::string> extensionNames;  // the columns of the extensions, in order of first appearance
  std::vector<int> trackSegments;           // each track's <trkseg> elements, tracks in file order
  bool complete = false;                    // read to its end without an XML error
};

GpxOutline readGpxOutline(const std::string& path);

class GpxParser;

// The points of one kind, in file order.
class GpxPoints {
 public:
  GpxPoints(const std::string& path, GpxKind kind);
  ~GpxPoints();
  GpxPoints(const GpxPoints&) = delete;
  GpxPoints& operator=(const GpxPoints&) = delete;

  // The point of that index, reading on to it; nullptr when the file has no
  // such point (or it could not be read that far). Indexes are asked for in
  // increasing order; the point lasts until the next call.
  const GpxPoint* find(std::size_t index);

 private:
  std::unique_ptr<GpxParser> parser_;
  GpxPoint current_;
};

// An extension element's column name: its qualified name with ':' written
// '_' ("gpxtpx:hr" is "gpxtpx_hr"), as GDAL names such fields; GDAL's own
// prefix "ogr:" dropped.
std::string extensionColumnName(std::string_view qualifiedName);

}  // namespace import
