/*
 * Writes the regionated KMZ. writeRegions splits each group's rows into placed points and rows
 * without a position, and fits one square around all placed points. It then writes doc.kml, with a
 * link to each group's root tile and to each chunk of unplaced rows, and has a TileWriter write
 * those files under zone/ in the same group order. writeTile recurses depth first: it writes a
 * tile's own placemarks and the links to its children, then writes the children. Keys, boxes and
 * chunk counts are reckoned the same way on both sides, so each link names a file that gets
 * written. One running count of written placemarks drives the progress.
 */
#include "kml/regions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kml/archive.h"
#include "kml/coordinate_batches.h"
#include "kml/frame.h"
#include "kml/line_internal.h"
#include "kml/options.h"
#include "kml/plan.h"
#include "kml/point_writer.h"
#include "kml/row_batches.h"
#include "kml/row_values.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "text/byte_sink.h"
#include "text/line_list.h"

namespace kml {

namespace {

// A split tile keeps at most 32 × 32 = 1024 sample points, which is under kTilePlacemarks, so a
// split tile's own file never holds more than a leaf's.
constexpr int kSampleGrid = 32;
// A quarter's tile loads when the quarter is this many pixels across, and
// stays: its sample then shows a point every 16 pixels or so.
constexpr int kLodPixels = 512;
// Below this a tile's points are as good as one place: they are shared out
// in tiles of the same area instead of quartered for ever.
constexpr int kMaxDepth = 24;
// Keeps the root square from having zero side when every point shares one place; markSample
// divides by a box's height and width.
constexpr double kMinExtent = 1e-4;  // degrees, about 10 m

// A placed point as the tiler moves it around. The spans given to the children alias the group's
// own vector, so each partition reorders those points in place. `sample` is set again by
// markSample for each tile that splits.
struct Located {
  double latitude;
  double longitude;
  int row;
  bool sample = false;
};

struct Box {
  double south;
  double west;
  double north;
  double east;

  double middleLatitude() const { return south + (north - south) / 2; }
  double middleLongitude() const { return west + (east - west) / 2; }

  // 0 south-west, 1 south-east, 2 north-west, 3 north-east.
  Box quarter(int q) const {
    const double latitude = middleLatitude();
    const double longitude = middleLongitude();
    // Bit 1 of q picks the east half and bit 2 the north half; e.g. q = 3 gives {middle latitude,
    // middle longitude, north, east}. writeTile's partition order must match these numbers.
    return {q & 2 ? latitude : south, q & 1 ? longitude : west, q & 2 ? north : latitude, q & 1 ? east : longitude};
  }
};

std::string numberText(double value) {
  char digits[32];
  // to_chars with no format gives the shortest text that reads back as the same double, e.g. 45.5
  // rather than 45.500000; 32 chars is room enough for any double in that form.
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

void element(text::LineList& out, std::string_view name, const std::string& value) {
  out.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
  out.endLine();
}

// Region lines of a box, kept within the globe.
void writeRegion(text::LineList& out, const Box& box) {
  // The root square can reach past the poles or the antimeridian when one span is much longer than
  // the other. E.g. latitudes 40 to 50 with longitudes -170 to 170 give a 340-degree square with
  // latitudes -125 to 215, written as -90 to 90.
  line(out, "<Region>");
  line(out, "<LatLonAltBox>");
  element(out, "north", numberText(std::min(box.north, 90.0)));
  element(out, "south", numberText(std::max(box.south, -90.0)));
  element(out, "east", numberText(std::min(box.east, 180.0)));
  element(out, "west", numberText(std::max(box.west, -180.0)));
  line(out, "</LatLonAltBox>");
  line(out, "<Lod>");
  element(out, "minLodPixels", std::to_string(kLodPixels));
  // In KML, -1 sets no upper limit, so a loaded tile stays however close the view gets.
  line(out, "<maxLodPixels>-1</maxLodPixels>");
  line(out, "</Lod>");
  line(out, "</Region>");
}

void writeLink(text::LineList& out, std::string_view name, const Box* region, std::string_view href) {
  line(out, "<NetworkLink>");
  out.append("<name>").append(name).append("</name>");
  out.endLine();
  // Links from doc.kml pass no box, so the root tiles and unplaced tiles load at once and are not
  // refreshed by region.
  if (region != nullptr) writeRegion(out, *region);
  line(out, "<Link>");
  out.append("<href>").append(href).append("</href>");
  out.endLine();
  if (region != nullptr) line(out, "<viewRefreshMode>onRegion</viewRefreshMode>");
  line(out, "</Link>");
  line(out, "</NetworkLink>");
}

// One writer serves every group and tree, so that written_ keeps counting across them and gives
// the progress a single run of placemark numbers.
class TileWriter {
 public:
  TileWriter(Archive& archive, const Options& options, const Plan& plan, const RowValues& values,
             std::span<const geo::RowCoordinates> coordinates, std::span<const datetime::Instant> times,
             table::Progress* progress)
      : archive_(archive),
        options_(options),
        plan_(plan),
        values_(values),
        coordinates_(coordinates),
        times_(times),
        progress_(progress),
        steps_(progress) {}

  // The tree of one group's points under `key`, its root box `box`.
  void writeTree(const std::string& key, const Box& box, std::span<Located> points) {
    writeTile(key, box, points, 0, false);
  }

  // Rows without a position, in tiles of kTilePlacemarks without a region.
  void writeUnplaced(const std::string& key, std::span<const int> rows) {
    // E.g. 12000 rows make three files: rows 0 to 4999, 5000 to 9999 and 10000 to 11999, named
    // with k + 1 = 1, 2, 3.
    for (std::size_t k = 0; k * kTilePlacemarks < rows.size(); ++k) {
      const std::size_t end = std::min(rows.size(), (k + 1) * kTilePlacemarks);
      writeFile(unplacedKey(key, k), nullptr, rows.subspan(k * kTilePlacemarks, end - k * kTilePlacemarks), {});
    }
  }

  static std::string unplacedKey(const std::string& key, std::size_t k) {
    // Builds both the file name here and the link in doc.kml, so the two always agree; e.g. key
    // "2" with k = 0 gives "2-senza-posizione-1".
    return key + "-senza-posizione-" + std::to_string(k + 1);
  }

  void finish(long long total) {
    // Moves the bar to its maximum, rows - 1, because blank and skipped rows never reach it
    // through reached().
    if (progress_) progress_->setValue(static_cast<int>(total - 1));
  }

 private:
  // A tile still to be written: its file key, the box its Region shows, and its share of the
  // parent's span.
  struct Child {
    std::string key;
    Box box;
    std::span<Located> points;
  };

  void writeTile(const std::string& key, const Box& box, std::span<Located> points, int depth, bool region) {
    std::vector<int> own;
    std::vector<Child> children;
    // Compares exact doubles. Points that all share one position can never be parted by
    // quartering, because every split sends them to the same quarter.
    const bool onePlace = std::all_of(points.begin(), points.end(), [&](const Located& p) {
      return p.latitude == points.front().latitude && p.longitude == points.front().longitude;
    });
    if (points.size() <= kTilePlacemarks) {
      for (const Located& p : points) own.push_back(p.row);
    } else if (depth >= kMaxDepth || onePlace) {
      for (std::size_t k = 0; k < kTilePlacemarks; ++k) own.push_back(points[k].row);
      for (std::size_t first = kTilePlacemarks, n = 0; first < points.size(); first += kTilePlacemarks, ++n) {
        const std::size_t count = std::min(kTilePlacemarks, points.size() - first);
        children.push_back({key + "-" + std::to_string(n), box, points.subspan(first, count)});
      }
    } else {
      markSample(box, points);
      // Moves the samples to the front in their old order; `rest` marks where the unsampled points
      // begin.
      const auto rest = std::stable_partition(points.begin(), points.end(), [](const Located& p) { return p.sample; });
      for (auto p = points.begin(); p != rest; ++p) own.push_back(p->row);
      const double latitude = box.middleLatitude();
      const double longitude = box.middleLongitude();
      const auto south = [&](const Located& p) { return p.latitude < latitude; };
      // The three partitions leave [rest, end) as south-west, south-east, north-west, north-east,
      // the order of Box::quarter's numbers. A point on a middle line goes north or east, as the <
      // tests say.
      const auto north = std::stable_partition(rest, points.end(), south);
      const auto west = [&](const Located& p) { return p.longitude < longitude; };
      const auto southEast = std::stable_partition(rest, north, west);
      const auto northEast = std::stable_partition(north, points.end(), west);
      const decltype(rest) bounds[] = {rest, southEast, north, northEast, points.end()};
      for (int q = 0; q < 4; ++q) {
        // An empty quarter gets neither a file nor a link.
        if (bounds[q] == bounds[q + 1]) continue;
        children.push_back({key + "-" + std::to_string(q), box.quarter(q),
                            std::span<Located>(bounds[q], bounds[q + 1])});
      }
    }
    // Only the root of a tree has no region, so doc.kml's link loads it at once; every deeper tile
    // shows its own box.
    writeFile(key, region ? &box : nullptr, own, children);
    for (const Child& child : children) writeTile(child.key, child.box, child.points, depth + 1, true);
  }

  // The first point in row order of each cell of the grid over the box.
  static void markSample(const Box& box, std::span<Located> points) {
    std::vector<bool> taken(kSampleGrid * kSampleGrid);
    auto cell = [](double value, double low, double high) {
      // A point on the north or east edge gives share 32, and clamp puts it in cell 31. E.g. a box
      // from latitude 40 to 48 puts latitude 41 in row (1 / 8) · 32 = 4.
      const double share = (value - low) / (high - low) * kSampleGrid;
      return std::clamp(static_cast<int>(share), 0, kSampleGrid - 1);
    };
    for (Located& p : points) {
      const int k = cell(p.latitude, box.south, box.north) * kSampleGrid + cell(p.longitude, box.west, box.east);
      // The first point met in the span's current order takes its cell; later points in that cell
      // are left to the quarters.
      p.sample = !taken[static_cast<std::size_t>(k)];
      taken[static_cast<std::size_t>(k)] = true;
    }
  }

  void writeFile(const std::string& key, const Box* region, std::span<const int> rows,
                 const std::vector<Child>& children) {
    // Tiles live under zone/, so the child links written below are bare "key.kml", relative to
    // this file.
    text::ByteSink& sink = archive_.startFile("zone/" + key + ".kml");
    text::LineList out;
    writeDocumentHead(out, "Zona " + key, "");
    writeStyles(out, options_, plan_);
    if (region != nullptr) writeRegion(out, *region);
    for (int row : rows) {
      const geo::RowCoordinates& at = coordinates_[static_cast<std::size_t>(row)];
      const datetime::Instant time = times_.empty() ? datetime::Instant{} : times_[static_cast<std::size_t>(row)];
      writePoint(out, options_, values_, row, coordinateTexts(values_, row, at, longitude_, latitude_), time);
      // Reports the count before this placemark, so the first is 0 and, when no row is skipped,
      // the last is rows - 1, the maximum.
      steps_.reached(written_++);
      // Flushes in batches so a tile's text never builds up in full.
      if (out.text().size() >= kBatchBytes) out.moveTo(sink);
    }
    for (const Child& child : children) writeLink(out, "Zona " + child.key, &child.box, child.key + ".kml");
    line(out, "</Document>");
    line(out, "</kml>");
    out.moveTo(sink);
  }

  Archive& archive_;
  const Options& options_;
  const Plan& plan_;
  const RowValues& values_;
  std::span<const geo::RowCoordinates> coordinates_;  // every row's
  std::span<const datetime::Instant> times_;          // every row's, or none
  geo::DegreesBuffer longitude_, latitude_;            // converted degrees
  table::Progress* progress_;
  table::ProgressSteps steps_;
  long long written_ = 0;
};

}  // namespace

void writeRegions(Archive& archive, const table::RowSource& rows, const Options& options, const Plan& plan,
                  const RowValues& values, std::span<const geo::RowCoordinates> coordinates,
                  std::span<const datetime::Instant> times, table::Progress* progress) {
  // A source that cannot give its row count is treated as empty.
  const int rowCount = rows.rowCount().value_or(0);
  if (progress) progress->setMaximum(rowCount - 1);

  // Each folder is a tree of its own, so that switching a folder off in
  // Google Earth hides all of its tiles; without folders there is one.
  const bool folders = options.folders == Folders::ByColumn;
  // Filled only when there are no folders, since groupRows reads it only then.
  std::vector<int> allRows;
  if (!folders) {
    allRows.resize(static_cast<std::size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) allRows[static_cast<std::size_t>(r)] = r;
  }
  const std::size_t groups = folders ? plan.folderCount() : 1;
  auto groupRows = [&](std::size_t g) { return folders ? plan.folderRows(g) : std::span<const int>(allRows); };

  std::vector<std::vector<Located>> placed(groups);
  std::vector<std::vector<int>> unplaced(groups);
  // Starts inverted (south 90, north -90) so the first placed point sets every edge.
  Box extent{90, 180, -90, -180};
  const bool skipInvalid = options.invalidRows == InvalidRows::Skip;
  for (std::size_t g = 0; g < groups; ++g) {
    for (int row : groupRows(g)) {
      const geo::RowCoordinates& at = coordinates[static_cast<std::size_t>(row)];
      // Blank rows go to no tile and no chunk.
      if (at.blank) continue;
      if (!at.placed()) {
        if (!skipInvalid) unplaced[g].push_back(row);
        continue;
      }
      placed[g].push_back({at.latitude, at.longitude, row});
      extent = {std::min(extent.south, at.latitude), std::min(extent.west, at.longitude),
                std::max(extent.north, at.latitude), std::max(extent.east, at.longitude)};
    }
  }
  // One square for every tree, so that their tiles line up.
  const double side = std::max({extent.north - extent.south, extent.east - extent.west, kMinExtent});
  const double latitude = extent.south + (extent.north - extent.south) / 2;
  const double longitude = extent.west + (extent.east - extent.west) / 2;
  const Box root{latitude - side / 2, longitude - side / 2, latitude + side / 2, longitude + side / 2};

  {
    text::ByteSink& sink = archive.startFile("doc.kml");
    text::LineList out;
    writeFrameHead(out, options, plan);
    if (needsLegend(options, values.roles())) writeLegend(out, plan);
    for (std::size_t g = 0; g < groups; ++g) {
      if (folders) writeFolderHead(out, plan.folderValue(g), options.language);
      const std::string key = std::to_string(g + 1);
      // Uses the same test as the writeTree call below, so a link exists only when its root tile
      // gets written.
      if (!placed[g].empty()) writeLink(out, "Zone", nullptr, "zone/" + key + ".kml");
      // Uses the same chunk count as writeUnplaced, so each link has its file.
      for (std::size_t k = 0; k * kTilePlacemarks < unplaced[g].size(); ++k) {
        writeLink(out, documentWords(options.language).unplaced, nullptr, "zone/" + TileWriter::unplacedKey(key, k) + ".kml");
      }
      if (folders) writeFolderEnd(out);
    }
    writeFrameClosing(out);
    out.moveTo(sink);
  }

  TileWriter tiles(archive, options, plan, values, coordinates, times, progress);
  for (std::size_t g = 0; g < groups; ++g) {
    const std::string key = std::to_string(g + 1);
    if (!placed[g].empty()) tiles.writeTree(key, root, placed[g]);
    tiles.writeUnplaced(key, unplaced[g]);
  }
  tiles.finish(rowCount);
}

}  // namespace kml
