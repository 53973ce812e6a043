#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What GDAL's KML reader leaves out of a Google Earth track (<gx:Track>,
// also inside <gx:MultiTrack>): it gives the track as a line, and only its
// first and last times. Each vertex's <when>, and its values of the
// track's arrays, are read here from the document beside it, by a
// streaming reader (expat).
namespace import {

// A track's values for each of its vertices, besides their times (heart
// rate, cadence...): <gx:SimpleArrayData name="hr"><gx:value>...
struct KmlTrackArray {
  std::string name;
  std::vector<std::string> values;  // as written, blanks around them dropped
};

struct KmlTrack {
  std::vector<std::string> whens;  // as written, blanks around them dropped
  std::vector<KmlTrackArray> arrays;
  std::size_t coords = 0;          // how many <gx:coord> it has (0 when the first is no point)
  double longitude = 0;            // its first <gx:coord>
  double latitude = 0;
};

// The tracks of these documents (a KML file, or the KML parts of a KMZ as
// GDAL names them), in document order, up to an XML error.
std::vector<KmlTrack> readKmlTracks(const std::vector<std::string>& documents);

// The first track with fewer <when>s than <gx:coord>s, from 1; 0 for none.
// GDAL's reader (3.6) crashes on such a track.
std::size_t trackShortOfTimes(const std::vector<KmlTrack>& tracks);

// The tracks matched to the lines GDAL gives, each used once.
class KmlTrackTimes {
 public:
  explicit KmlTrackTimes(std::vector<KmlTrack> tracks);

  bool empty() const { return tracks_.empty(); }

  // The unused track with this many vertices, as many times, and this
  // first vertex; or nullptr.
  const KmlTrack* take(std::size_t vertices, double longitude, double latitude);

  // The names of the tracks' arrays, each once, in the order first met.
  std::vector<std::string> arrayNames() const;

 private:
  std::vector<KmlTrack> tracks_;
  std::vector<bool> used_;
  std::size_t first_ = 0;  // no track before it is unused
};

}  // namespace import
