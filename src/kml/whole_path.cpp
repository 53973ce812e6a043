/*
 * Holds one path's vertices between start() and finish(), then writes the path as a single
 * placemark. add() keeps each vertex's longitude, latitude and altitude texts in one LineList,
 * with their end offsets in ends_. Placed degrees are kept for polygon checks, and the edges
 * between them are summed for measures. finish() picks a polygon ring, a gx:Track or a line
 * string, then writes the head, the balloon and the geometry. The calls run start(), then add()
 * for each row, then finish(); start() clears every per-path field, so one object serves path
 * after path.
 */
#include "kml/whole_path.h"

#include <charconv>
#include <set>
#include <utility>

#include "geo/geodesic.h"
#include "geo/ring.h"
#include "geo/row_check.h"
#include "kml/balloon.h"
#include "kml/line_internal.h"
#include "kml/measures.h"

namespace kml {

PathLook pathLook(const Options& options) {
  PathLook look;
  const bool altitudeColumn = options.altitudeSource == AltitudeSource::Column;
  // Extruding needs the altitude column. For example, with an altitude column, extrusion off and a
  // mode other than relativeToGround, no altitude-mode line is written.
  look.extruded = altitudeColumn && options.extrusion == Extrusion::On;
  // A path without an altitude mode lies on the ground, as with the default
  // options; extruding needs heights above it.
  if (altitudeColumn && options.altitudeMode == AltitudeMode::RelativeToGround) {
    look.altitudeModeLine = "<altitudeMode>relativeToGround</altitudeMode>";
  } else if (look.extruded) {
    look.altitudeModeLine = "<altitudeMode>absolute</altitudeMode>";
  }
  return look;
}

void writePathHead(text::LineList& out, int number, std::string_view description, std::string_view styleLine) {
  char digits[16];
  // The buffer holds 16 characters, and an int's decimal text with its sign takes at most 11.
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  line(out, "<Placemark>");
  out.append("<name>Percorso_").append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  out.append("</name>");
  out.endLine();
  if (!description.empty()) textLine(out, "<description>", description, Commas::Keep, "</description>");
  line(out, styleLine);
}

WholePath::WholePath(const Options& options, const RowValues& values)
    : options_(options),
      values_(values),
      look_(pathLook(options)),
      altitudeColumn_(options.altitudeSource == AltitudeSource::Column),
      balloon_(options.balloon == Balloon::AllColumns),
      polygons_(options.mode == Mode::Polygons),
      tracks_(readsTimes(options)),
      measures_(writesMeasures(options) && geo::geodesicsAvailable()) {}

void WholePath::start(int number, std::string_view styleLine, int firstRow) {
  number_ = number;
  styleLine_ = styleLine;
  firstRow_ = firstRow;
  // A source read as it goes by may have let the first row go by the end.
  firstLine_ = values_.lineNumber(firstRow);
  balloonData_.clear();
  if (balloon_) writeColumnData(balloonData_, values_, firstRow);
  texts_.clear();
  ends_.clear();
  latitudes_.clear();
  longitudes_.clear();
  times_.clear();
  allPlaced_ = true;
  allTimed_ = true;
  measure_ = {};
  // A negative lastRow_ tells add() that no placed vertex has been seen yet.
  lastRow_ = -1;
}

void WholePath::add(int row, const CoordinateTexts& texts, const PathVertex& vertex) {
  const Commas numbers = values_.numbers();
  appendText(texts_, texts.longitude, numbers);
  ends_.push_back(texts_.text().size());
  appendText(texts_, texts.latitude, numbers);
  ends_.push_back(texts_.text().size());
  // Each vertex adds exactly three ends, so part p of vertex v ends at ends_[3v+p]. A run without
  // an altitude column writes "0".
  if (altitudeColumn_) {
    appendText(texts_, values_.altitude(row), numbers);
  } else {
    texts_.append("0");
  }
  ends_.push_back(texts_.text().size());
  if (vertex.position != nullptr && vertex.position->placed()) {
    const double latitude = vertex.position->latitude;
    const double longitude = vertex.position->longitude;
    if (polygons_) {
      latitudes_.push_back(latitude);
      longitudes_.push_back(longitude);
    }
    if (measures_) {
      // The first placed vertex is kept to close the polygon's ring in finish(). The edge solved
      // with the batch is reused only when the previous placed vertex is the row just before this
      // one. Otherwise, as with rows 4 and 6 when row 5 is left out, the edge is solved here.
      if (lastRow_ < 0) {
        firstLatitude_ = latitude;
        firstLongitude_ = longitude;
      } else if (lastRow_ + 1 == row && toNext_) {
        measure_.add(*toNext_);
      } else {
        measure_.add(*geo::geodesicEdge(lastLatitude_, lastLongitude_, latitude, longitude, polygons_));
      }
      lastRow_ = row;
      lastLatitude_ = latitude;
      lastLongitude_ = longitude;
      // Copied: the batch that holds it is converted into again later.
      toNext_ = vertex.toNext ? std::optional<geo::GeodesicEdge>(*vertex.toNext) : std::nullopt;
    }
  } else {
    // An unplaced vertex is still written from its texts and timed. Clearing allPlaced_ turns off
    // measures and the degree-based polygon checks.
    allPlaced_ = false;
  }
  times_.push_back(vertex.time);
  if (!vertex.time.known()) allTimed_ = false;
}

std::string_view WholePath::piece(std::size_t vertex, int part) const {
  const std::size_t k = vertex * 3 + static_cast<std::size_t>(part);
  // For example, vertex 1 part 0 gives k = 3, and its text runs from ends_[2] to ends_[3].
  const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
  return std::string_view(texts_.text()).substr(begin, ends_[k] - begin);
}

std::size_t WholePath::distinctVertices() const {
  if (allPlaced_) return geo::distinctPointCount(latitudes_, longitudes_);
  // Without every vertex's degrees, distinct vertices are told apart by their written longitude
  // and latitude texts; altitude is ignored.
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (std::size_t v = 0; v < times_.size(); ++v) seen.emplace(piece(v, 0), piece(v, 1));
  return seen.size();
}

void WholePath::writeCoordinates(text::LineList& out, bool closeRing) const {
  line(out, "<coordinates>");
  const std::size_t count = times_.size();
  for (std::size_t v = 0; v < count; ++v) {
    out.append(piece(v, 0)).append(",").append(piece(v, 1)).append(",").append(piece(v, 2));
    out.endLine();
  }
  // The ring counts as closed only when all three texts of the last vertex match the first's.
  // Otherwise the first vertex is written again to close it.
  const bool closed = count > 0 && piece(0, 0) == piece(count - 1, 0) && piece(0, 1) == piece(count - 1, 1) &&
                      piece(0, 2) == piece(count - 1, 2);
  if (closeRing && !closed) {
    out.append(piece(0, 0)).append(",").append(piece(0, 1)).append(",").append(piece(0, 2));
    out.endLine();
  }
  line(out, "</coordinates>");
}

void WholePath::writeTrack(text::LineList& out) const {
  line(out, "<gx:Track>");
  if (look_.extruded) line(out, "<extrude>1</extrude>");
  if (!look_.altitudeModeLine.empty()) line(out, look_.altitudeModeLine);
  char when[datetime::kWhenRoom];
  // Every when comes first, then every gx:coord, in the same vertex order, with the coordinates
  // separated by spaces.
  for (const datetime::Instant& time : times_) {
    out.append("<when>").append(datetime::whenText(time, when)).append("</when>");
    out.endLine();
  }
  for (std::size_t v = 0; v < times_.size(); ++v) {
    out.append("<gx:coord>").append(piece(v, 0)).append(" ").append(piece(v, 1)).append(" ").append(piece(v, 2));
    out.append("</gx:coord>");
    out.endLine();
  }
  line(out, "</gx:Track>");
}

void WholePath::finish(text::LineList& out, std::vector<PathProblem>& problems) {
  const std::size_t count = times_.size();
  Geometry geometry = Geometry::LineString;
  PathFacts facts;
  if (polygons_) {
    // With fewer than three distinct vertices, the path is reported and written as a line string.
    if (distinctVertices() < 3) {
      problems.push_back({firstRow_, firstLine_, number_, geo::Reason::TooFewVertices});
    } else {
      geometry = Geometry::Polygon;
      // The self-crossing check and the area measure need every vertex placed. A crossing ring is
      // still written as a polygon, and the problem is only reported. The measure adds the closing
      // edge from the last vertex back to the first.
      if (allPlaced_) {
        if (measures_) {
          facts.polygon = measure_.polygon(
              *geo::geodesicEdge(lastLatitude_, lastLongitude_, firstLatitude_, firstLongitude_, true));
        }
        if (geo::ringCrossesItself(latitudes_, longitudes_)) {
          problems.push_back({firstRow_, firstLine_, number_, geo::Reason::RingCrossesItself});
        }
      }
    }
  } else {
    // A track needs times read and a known time on every vertex. Its duration runs from the first
    // vertex's time to the last's.
    if (allPlaced_ && count > 0 && measures_) facts.length = measure_.length();
    if (tracks_ && allTimed_ && count > 0) {
      geometry = Geometry::Track;
      facts.duration = datetime::secondsBetween(times_.front(), times_.back());
    }
  }

  const std::string description = measureDescription(options_, facts, options_.language);
  writePathHead(out, number_, description, styleLine_);
  // The balloon's cells come from the first row, as captured in start(), followed by the measure
  // fields.
  if (balloon_) writeExtendedData(out, balloonData_.text(), values_, measureFieldValues(options_, facts));
  if (geometry == Geometry::Track) {
    writeTrack(out);
  } else if (geometry == Geometry::Polygon) {
    line(out, "<Polygon>");
    if (look_.extruded) line(out, "<extrude>1</extrude>");
    line(out, "<tessellate>1</tessellate>");
    if (!look_.altitudeModeLine.empty()) line(out, look_.altitudeModeLine);
    line(out, "<outerBoundaryIs>");
    line(out, "<LinearRing>");
    writeCoordinates(out, true);
    line(out, "</LinearRing>");
    line(out, "</outerBoundaryIs>");
    line(out, "</Polygon>");
  } else {
    line(out, "<LineString>");
    if (look_.extruded) line(out, "<extrude>1</extrude>");
    line(out, "<tessellate>1</tessellate>");
    if (!look_.altitudeModeLine.empty()) line(out, look_.altitudeModeLine);
    writeCoordinates(out, false);
    line(out, "</LineString>");
  }
  line(out, "</Placemark>");
}

}  // namespace kml
