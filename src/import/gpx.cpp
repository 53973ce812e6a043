// GPX files through GDAL's point layers (waypoints, route_points,
// track_points): a row for each point with the point's own fields, and
// beside GDAL what it does not give as the file has it (gpx_points.h).

#include "import/gdal_internal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/cell_text.h"
#include "import/gis_limits.h"
#include "import/gpx_points.h"
#include "import/imported_table.h"
#include "table/commands.h"
#include "table/progress.h"

namespace import {

namespace {

enum Fixed { kPunto, kTracciato, kLat, kLon, kQuota, kTipo, kSegmento, kFixedColumns };
const char* const kFixedHeaders[kFixedColumns] = {"Punto", "Tracciato", "Lat", "Lon", "Quota", "Tipo", "Segmento"};

struct PointLayer {
  const char* name;  // GDAL's
  const char* type;  // in the Tipo column
  GpxKind kind;
};
constexpr PointLayer kPointLayers[] = {
    {"waypoints", "waypoint", GpxKind::Waypoint},
    {"route_points", "route", GpxKind::RoutePoint},
    {"track_points", "track", GpxKind::TrackPoint},
};

// The fields of a GPX point; any other GDAL found in <extensions>, which
// GpxPoints reads instead: GDAL 3.6 gives a nested one (Garmin's heart
// rate and cadence) as one field, typed by a guess, often 0.
constexpr std::string_view kPointFields[] = {"time", "magvar", "geoidheight", "name",  "cmt",  "desc",
                                             "src",  "sym",    "type",        "fix",   "sat",  "hdop",
                                             "vdop", "pdop",   "ageofdgpsdata", "dgpsid"};

bool isOneOf(std::string_view name, const auto& names) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool isPointField(std::string_view name) { return isOneOf(name, kPointFields) || name.starts_with("link"); }

// A coordinate's text as a number, as GDAL reads it when it reads it
// whole; nothing when it is no number.
std::optional<double> numberOf(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int fieldIndex(OGRFeatureDefn& definition, const char* name) { return definition.GetFieldIndex(name); }

}  // namespace

table::OpenedTable readGpxFile(const std::string& path, table::Progress* progress) {
  GdalSession session;
  checkReadable(path);
  checkGpxLimits(path);
  Dataset dataset = openVector(path, {"GPX"});
  if (!dataset) cannotRead(path, text::msg("import", "Non è un file GPX, o è danneggiato%1").arg(session.details()));
  const GpxOutline outline = readGpxOutline(path);

  // The columns: the fixed ones, each point field once in the order first
  // met, then the extensions' leaves.
  std::vector<OGRLayer*> layers;
  std::vector<std::string> headers(kFixedHeaders, kFixedHeaders + kFixedColumns);
  for (const PointLayer& kind : kPointLayers) {
    OGRLayer* layer = dataset->GetLayerByName(kind.name);
    layers.push_back(layer);
    if (!layer) continue;
    OGRFeatureDefn& definition = *layer->GetLayerDefn();
    for (int f = 0; f < definition.GetFieldCount(); ++f) {
      const std::string name = definition.GetFieldDefn(f)->GetNameRef();
      if (isPointField(name) && std::find(headers.begin(), headers.end(), name) == headers.end()) {
        headers.push_back(name);
      }
    }
  }
  const auto firstExtension = static_cast<int>(headers.size());
  const std::size_t columns = headers.size() + outline.extensionNames.size();
  if (columns > static_cast<std::size_t>(table::kMaxColumns)) {
    cannotRead(path, table::columnsPastLimit(static_cast<std::int64_t>(columns)));
  }
  std::unordered_map<std::string, int> extensionColumn;
  std::unordered_set<std::string> taken(headers.begin(), headers.end());
  for (const std::string& name : outline.extensionNames) {
    extensionColumn.emplace(name, static_cast<int>(headers.size()));
    // An extension named as a column already there keeps a column of its own.
    std::string unique = name;
    for (int n = 2; !taken.insert(unique).second; ++n) unique = name + "_" + std::to_string(n);
    headers.push_back(unique);
  }

  GIntBig total = 0;
  for (OGRLayer* layer : layers) {
    const GIntBig count = layer ? layer->GetFeatureCount(FALSE) : 0;
    total = count < 0 || total < 0 ? -1 : total + count;
  }
  const int maximum = static_cast<int>(std::clamp<GIntBig>(total, 0, INT_MAX));
  if (progress && total >= 0) progress->setMaximum(maximum);
  table::ProgressSteps steps(total >= 0 ? progress : nullptr, 1);

  // A GPX file is UTF-8 or what its declaration says, which expat decodes.
  ImportedTable rows(path, headers, Mending::Replacement);
  std::array<char, kCellTextRoom> buffer;
  int features = 0;
  for (std::size_t k = 0; k < layers.size(); ++k) {
    OGRLayer* layer = layers[k];
    if (!layer) continue;
    const PointLayer& kind = kPointLayers[k];
    OGRFeatureDefn& definition = *layer->GetLayerDefn();
    std::vector<int> columnOf;
    for (int f = 0; f < definition.GetFieldCount(); ++f) {
      const std::string name = definition.GetFieldDefn(f)->GetNameRef();
      const auto column = std::find(headers.begin(), headers.begin() + firstExtension, name);
      columnOf.push_back(isPointField(name) ? static_cast<int>(column - headers.begin()) : -1);
    }
    const int timeField = fieldIndex(definition, "time");
    const int routeField = fieldIndex(definition, "route_fid");
    const int routePointField = fieldIndex(definition, "route_point_id");
    const int trackField = fieldIndex(definition, "track_fid");
    const int segmentField = fieldIndex(definition, "track_seg_id");
    const int trackPointField = fieldIndex(definition, "track_seg_point_id");

    GpxPoints own(path, kind.kind);
    layer->ResetReading();
    for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature; feature.reset(layer->GetNextFeature())) {
      steps.reached(++features, maximum);
      const OGRGeometry* geometry = feature->GetGeometryRef();
      if (!geometry || geometry->IsEmpty() || wkbFlatten(geometry->getGeometryType()) != wkbPoint) continue;
      const OGRPoint& point = *geometry->toPoint();
      const GIntBig fid = feature->GetFID();

      // The point's own texts, when they are this point's: GDAL reads a
      // coordinate that is no number ("abc") as 0, which must not be
      // written as a place.
      const GpxPoint* texts = fid >= 0 ? own.find(static_cast<std::size_t>(fid)) : nullptr;
      std::optional<double> latitude;
      std::optional<double> longitude;
      if (texts) {
        latitude = numberOf(texts->latitude);
        longitude = numberOf(texts->longitude);
        if ((latitude && *latitude != point.getY()) || (longitude && *longitude != point.getX())) texts = nullptr;
      }

      kml::RowPlace place;
      int segments = 0;
      switch (kind.kind) {
        case GpxKind::Waypoint:
          place = {kml::RowPlace::Kind::Waypoint, fid + 1, 0, 0};
          break;
        case GpxKind::RoutePoint:
          place = {kml::RowPlace::Kind::RoutePoint, std::int64_t{feature->GetFieldAsInteger(routePointField)} + 1,
                   feature->GetFieldAsInteger(routeField) + 1, 0};
          break;
        case GpxKind::TrackPoint: {
          const int track = feature->GetFieldAsInteger(trackField);
          if (track >= 0 && static_cast<std::size_t>(track) < outline.trackSegments.size()) {
            segments = outline.trackSegments[static_cast<std::size_t>(track)];
          }
          place = {kml::RowPlace::Kind::TrackPoint, std::int64_t{feature->GetFieldAsInteger(trackPointField)} + 1,
                   track + 1, segments > 1 ? feature->GetFieldAsInteger(segmentField) + 1 : 0};
          break;
        }
      }

      rows.set(kPunto, integerText(place.number, buffer.data()));
      if (place.track > 0) rows.set(kTracciato, integerText(place.track, buffer.data()));
      if (place.segment > 0) rows.set(kSegmento, integerText(place.segment, buffer.data()));
      rows.set(kLat, texts && !latitude ? std::string_view(texts->latitude) : numberText(point.getY(), buffer.data()));
      rows.set(kLon, texts && !longitude ? std::string_view(texts->longitude) : numberText(point.getX(), buffer.data()));
      if (point.Is3D()) rows.set(kQuota, numberText(point.getZ(), buffer.data()));
      rows.set(kTipo, kind.type);
      for (int f = 0; f < definition.GetFieldCount(); ++f) {
        const int column = columnOf[static_cast<std::size_t>(f)];
        if (column < 0 || !feature->IsFieldSetAndNotNull(f)) continue;
        // The time as the file writes it, not as GDAL reads it back.
        if (f == timeField && texts && !texts->time.empty()) continue;
        const std::string_view text = fieldText(*feature, f, *definition.GetFieldDefn(f), buffer.data());
        if (!text.empty()) rows.set(column, text);
      }
      if (texts) {
        if (timeField >= 0 && columnOf[static_cast<std::size_t>(timeField)] >= 0 && !texts->time.empty()) {
          rows.set(columnOf[static_cast<std::size_t>(timeField)], texts->time);
        }
        for (const auto& [name, text] : texts->extensions) {
          const auto at = extensionColumn.find(name);
          if (at != extensionColumn.end()) rows.set(at->second, text);
        }
      }
      rows.endRow(place);
    }
  }
  if (progress && total >= 0) progress->setValue(maximum);
  if (session.failed()) cannotRead(path, damaged(session));
  if (rows.rows() == 0) cannotRead(path, noPoints());

  // Tracciato and Tipo stay, empty or not, as the columns of every GPX
  // file; the others only when a point has them.
  std::vector<bool> drop(headers.size(), true);
  for (int c : {kPunto, kTracciato, kLat, kLon, kTipo}) drop[static_cast<std::size_t>(c)] = false;
  return rows.finish(drop);
}

}  // namespace import
