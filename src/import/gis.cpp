// GPS and GIS files through GDAL's GPX, GeoJSON, Shapefile and KML readers.

#include "import/gdal_internal.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "import/cell_text.h"
#include "import/gis_limits.h"
#include "import/imported_table.h"
#include "import/kml_tracks.h"
#include "table/commands.h"
#include "table/progress.h"
#include "table/table.h"

namespace import {

namespace {

enum class GisFormat { Gpx, GeoJson, Shapefile, Kml };

struct GisDriver {
  GisFormat format;
  std::vector<const char*> drivers;
  const char* label;  // marked for the translations, in the "import" context
};

enum Fixed { kPunto, kTracciato, kLat, kLon, kQuota, kFixedColumns };
const char* const kFixedHeaders[kFixedColumns] = {"Punto", "Tracciato", "Lat", "Lon", "Quota"};

GisDriver gisDriverOf(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == "gpx") return {GisFormat::Gpx, {"GPX"}, QT_TRANSLATE_NOOP("import", "file GPX")};
  if (extension == "shp") return {GisFormat::Shapefile, {"ESRI Shapefile"}, QT_TRANSLATE_NOOP("import", "Shapefile")};
  // The LIBKML reader gives a placemark's ExtendedData as columns; the plain
  // KML reader stands in where GDAL was built without it.
  if (extension == "kml") return {GisFormat::Kml, {"LIBKML", "KML"}, QT_TRANSLATE_NOOP("import", "file KML")};
  if (extension == "kmz") return {GisFormat::Kml, {"LIBKML"}, QT_TRANSLATE_NOOP("import", "file KMZ")};
  return {GisFormat::GeoJson, {"GeoJSON"}, QT_TRANSLATE_NOOP("import", "file GeoJSON")};
}

struct TransformDelete {
  void operator()(OGRCoordinateTransformation* transform) const {
    OGRCoordinateTransformation::DestroyCT(transform);
  }
};
using Transform = std::unique_ptr<OGRCoordinateTransformation, TransformDelete>;

// How far a coordinate may be from the origin, in the system's own units.
// Beyond, it is no place in any system (the earth is 40,000 km round), and
// PROJ may take for ever over it: 1e20 metres in EPSG:3857 never ends.
struct Bounds {
  double x = INFINITY;
  double y = INFINITY;
};

Bounds boundsOf(const OGRSpatialReference& system) {
  constexpr double kMaxMetres = 1e8;
  if (system.IsGeographic()) {
    const double radians = system.GetAngularUnits(nullptr);
    const double perDegree = std::numbers::pi / 180 / (radians > 0 ? radians : std::numbers::pi / 180);
    // The file's first coordinate is the latitude when the system's axis
    // it stands for points north or south.
    const std::vector<int>& mapping = system.GetDataAxisToSRSAxisMapping();
    OGRAxisOrientation orientation = OAO_Other;
    if (!mapping.empty()) system.GetAxis(nullptr, std::abs(mapping[0]) - 1, &orientation);
    const bool latitudeFirst = orientation == OAO_North || orientation == OAO_South;
    const double latitude = 90 * perDegree;
    const double longitude = 360 * perDegree;
    return latitudeFirst ? Bounds{latitude, longitude} : Bounds{longitude, latitude};
  }
  const double metres = system.GetLinearUnits(nullptr);
  const double limit = kMaxMetres / (metres > 0 ? metres : 1);
  return {limit, limit};
}

// Where a KML's tracks put their vertices' times and array values.
struct TrackColumns {
  int when = -1;
  std::map<std::string, int> arrays;
};

// Fills the table a row per point or vertex, numbering the lines.
class GisTable {
 public:
  GisTable(const std::string& path, const std::vector<std::string>& attributes, Mending mending,
           KmlTrackTimes& tracks, TrackColumns trackColumns)
      : table_(path, headersOf(attributes), mending), tracks_(tracks), trackColumns_(std::move(trackColumns)) {}

  // Values of the feature whose vertices follow, by column; empty ones unset.
  void setAttributes(std::vector<std::pair<int, std::string>> values) { attributes_ = std::move(values); }

  void newLayer() { pointRun_ = false; }

  void add(const OGRGeometry& geometry) {
    switch (wkbFlatten(geometry.getGeometryType())) {
      case wkbPoint: {
        if (!pointRun_) startRun(true);
        const auto& point = *geometry.toPoint();
        vertex(point.getX(), point.getY(), point.getZ(), point.Is3D());
        break;
      }
      case wkbLineString:
      case wkbLinearRing:
        addLine(*geometry.toSimpleCurve());
        break;
      case wkbPolygon:
      case wkbTriangle:
        for (const OGRLinearRing* ring : *geometry.toPolygon()) addLine(*ring);
        break;
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection:
        for (const OGRGeometry* part : *geometry.toGeometryCollection()) add(*part);
        break;
      case wkbPolyhedralSurface:
      case wkbTIN:
        for (const OGRPolygon* part : *geometry.toPolyhedralSurface()) add(*part);
        break;
      default:
        break;  // curves come here already made of straight lines
    }
  }

  // Writes the rows of the vertices added since the last call, converted
  // in one call where a transformation is given. A vertex beyond the bounds
  // is not given to PROJ: it keeps the file's numbers, which no degrees
  // can be, so the run reports its row. False when PROJ fails on another.
  bool place(OGRCoordinateTransformation* transform, const Bounds& bounds) {
    if (transform) {
      xs_.clear();
      ys_.clear();
      zs_.clear();
      for (const Vertex& v : pending_) {
        if (!within(v, bounds)) continue;
        xs_.push_back(v.x);
        ys_.push_back(v.y);
        zs_.push_back(v.z);
      }
      success_.assign(xs_.size(), FALSE);
      if (!xs_.empty()) {
        transform->Transform(static_cast<int>(xs_.size()), xs_.data(), ys_.data(), zs_.data(), nullptr, success_.data());
      }
      if (std::find(success_.begin(), success_.end(), FALSE) != success_.end()) return false;
      std::size_t k = 0;
      for (Vertex& v : pending_) {
        if (!within(v, bounds)) continue;
        v.x = xs_[k];
        v.y = ys_[k];
        v.z = zs_[k];
        ++k;
      }
    }
    for (const Vertex& v : pending_) write(v);
    pending_.clear();
    return true;
  }

  int rows() const { return table_.rows(); }

  // The table, without Quota when no point had a height and, where asked,
  // without the attribute columns nothing was written in.
  table::OpenedTable finish(bool dropEmptyAttributes) {
    std::vector<bool> drop(static_cast<std::size_t>(table_.columnCount()), dropEmptyAttributes);
    for (int c = 0; c < kFixedColumns; ++c) drop[static_cast<std::size_t>(c)] = c == kQuota;
    return table_.finish(drop);
  }

 private:
  void startRun(bool points) {
    ++run_;
    point_ = 0;
    pointRun_ = points;
  }

  void addLine(const OGRSimpleCurve& line) {
    if (line.IsEmpty()) return;
    startRun(false);
    const bool heights = line.Is3D();
    const int count = line.getNumPoints();
    const KmlTrack* track =
        tracks_.empty() ? nullptr : tracks_.take(static_cast<std::size_t>(count), line.getX(0), line.getY(0));
    for (int i = 0; i < count; ++i) vertex(line.getX(i), line.getY(i), line.getZ(i), heights, track);
  }

  struct Vertex {
    double x;  // longitude, or the file's easting
    double y;
    double z;
    bool hasHeight;
    int run;
    int point;
    const KmlTrack* track;  // the track it is a vertex of, with its times
  };

  static bool within(const Vertex& v, const Bounds& bounds) {
    return std::fabs(v.x) <= bounds.x && std::fabs(v.y) <= bounds.y;  // false for NaN
  }

  static std::vector<std::string> headersOf(const std::vector<std::string>& attributes) {
    std::vector<std::string> headers(kFixedHeaders, kFixedHeaders + kFixedColumns);
    headers.insert(headers.end(), attributes.begin(), attributes.end());
    return headers;
  }

  void vertex(double x, double y, double z, bool hasHeight, const KmlTrack* track = nullptr) {
    pending_.push_back({x, y, z, hasHeight, run_, ++point_, track});
  }

  void writeTrackValues(const KmlTrack& track, int point) {
    const auto k = static_cast<std::size_t>(point - 1);
    table_.set(trackColumns_.when, track.whens[k]);
    for (const KmlTrackArray& array : track.arrays) {
      const auto column = trackColumns_.arrays.find(array.name);
      if (column != trackColumns_.arrays.end() && array.values.size() == track.coords) {
        table_.set(column->second, array.values[k]);
      }
    }
  }

  void write(const Vertex& v) {
    table_.set(kPunto, integerText(v.point, buffer_.data()));
    table_.set(kTracciato, integerText(v.run, buffer_.data()));
    table_.set(kLat, numberText(v.y, buffer_.data()));
    table_.set(kLon, numberText(v.x, buffer_.data()));
    if (v.hasHeight) table_.set(kQuota, numberText(v.z, buffer_.data()));
    for (const auto& [column, text] : attributes_) table_.set(column, text);
    if (v.track) writeTrackValues(*v.track, v.point);
    // The rows' places are those the table's Punto and Tracciato say.
    table_.endRow({kml::RowPlace::Kind::TrackPoint, v.point, v.run, 0});
  }

  ImportedTable table_;
  KmlTrackTimes& tracks_;
  TrackColumns trackColumns_;
  std::vector<std::pair<int, std::string>> attributes_;
  std::array<char, kCellTextRoom> buffer_;
  std::vector<Vertex> pending_;
  std::vector<double> xs_, ys_, zs_;
  std::vector<int> success_;
  int run_ = 0;    // lines so far: the Tracciato of the current one
  int point_ = 0;  // vertices so far in the current line
  bool pointRun_ = false;
};

// Whether a geometry of a file without a coordinate system can be taken for
// longitudes and latitudes.
bool allDegrees(const OGRGeometry& geometry) {
  OGREnvelope box;
  geometry.getEnvelope(&box);
  return box.MinX >= -180 && box.MaxX <= 180 && box.MinY >= -90 && box.MaxY <= 90;
}

}  // namespace

table::OpenedTable readGpsFile(const std::string& path, table::Progress* progress) {
  const GisDriver driver = gisDriverOf(path);
  if (driver.format == GisFormat::Gpx) return readGpxFile(path, progress);
  GdalSession session;
  checkReadable(path);
  // Texts that are still not UTF-8 after GDAL decoded them: the formats
  // that must be UTF-8 get U+FFFD for their bad bytes, a Shapefile what its
  // encoding says.
  DbfEncoding encoding;
  std::vector<std::string> openOptions;
  std::vector<std::string> kmlDocuments;
  switch (driver.format) {
    case GisFormat::GeoJson: checkGeoJsonLimits(path); break;
    case GisFormat::Shapefile:
      checkShapefile(path);
      // GDAL reads the .cpg itself, but not every spelling in use ("ANSI
      // 1250"), and then hands over the bytes undecoded.
      encoding = shapefileEncoding(path);
      openOptions.push_back("ENCODING=" + encoding.name);
      break;
    case GisFormat::Kml: kmlDocuments = checkKmlLimits(path, lowerExtension(path) == "kmz"); break;
    case GisFormat::Gpx: break;
  }
  // Google Earth's tracks, read before GDAL's reader, which crashes on a
  // track short of times.
  std::vector<KmlTrack> kmlTracks =
      driver.format == GisFormat::Kml ? readKmlTracks(kmlDocuments) : std::vector<KmlTrack>();
  if (const std::size_t k = trackShortOfTimes(kmlTracks)) {
    const std::size_t times = kmlTracks[k - 1].whens.size();
    const text::Message timeCount = times == 1 ? text::msg("import", "1 istante (when)")
                                               : text::msg("import", "%1 istanti (when)").arg(static_cast<long long>(times));
    cannotRead(path, text::msg("import", "La traccia %1 (gx:Track) ha %2 per %3 punti (gx:coord): ogni punto richiede il "
                                         "suo istante")
                         .arg(static_cast<long long>(k))
                         .arg(timeCount)
                         .arg(static_cast<long long>(kmlTracks[k - 1].coords)));
  }
  Dataset dataset = openVector(path, driver.drivers, openOptions);
  if (!dataset) {
    cannotRead(path, text::msg("import", "Non è un %1, o è danneggiato%2")
                         .arg(text::Message("import", driver.label))
                         .arg(session.details()));
  }

  std::vector<OGRLayer*> layers;
  for (int i = 0; i < dataset->GetLayerCount(); ++i) layers.push_back(dataset->GetLayer(i));

  // The attribute columns: each field name once, in the order first met.
  // The LIBKML reader's fields of KML's own elements that we asked it to
  // leave out still come, unnamed, with values such as "-1": not the file's.
  const bool kml = driver.format == GisFormat::Kml;
  auto leftOut = [kml](const std::string& name) { return kml && name.empty(); };
  std::vector<std::string> attributes;
  for (OGRLayer* layer : layers) {
    OGRFeatureDefn& definition = *layer->GetLayerDefn();
    for (int f = 0; f < definition.GetFieldCount(); ++f) {
      const std::string name = definition.GetFieldDefn(f)->GetNameRef();
      if (leftOut(name)) continue;
      if (std::find(attributes.begin(), attributes.end(), name) == attributes.end()) attributes.push_back(name);
    }
  }
  // Each vertex of a track gets its time, in a column "when" as written,
  // and its values of the track's arrays, a column each.
  KmlTrackTimes tracks(std::move(kmlTracks));
  TrackColumns trackColumns;
  if (!tracks.empty()) {
    auto columnOf = [&](const std::string& name) {
      auto named = std::find(attributes.begin(), attributes.end(), name);
      if (named == attributes.end()) named = attributes.insert(attributes.end(), name);
      return kFixedColumns + static_cast<int>(named - attributes.begin());
    };
    trackColumns.when = columnOf("when");
    for (const std::string& name : tracks.arrayNames()) trackColumns.arrays.emplace(name, columnOf(name));
  }
  if (kFixedColumns + static_cast<std::int64_t>(attributes.size()) > table::kMaxColumns) {
    cannotRead(path, table::columnsPastLimit(static_cast<std::int64_t>(kFixedColumns + attributes.size())));
  }

  GIntBig total = 0;
  for (OGRLayer* layer : layers) {
    const GIntBig count = layer->GetFeatureCount(FALSE);
    total = count < 0 || total < 0 ? -1 : total + count;
  }
  const int maximum = static_cast<int>(std::clamp<GIntBig>(total, 0, INT_MAX));
  if (progress && total >= 0) progress->setMaximum(maximum);

  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);

  GisTable rows(path, attributes, encoding.mending, tracks, trackColumns);
  std::array<char, kCellTextRoom> buffer;
  // Steps only when the features are counted in advance.
  table::ProgressSteps steps(total >= 0 ? progress : nullptr, 1);
  int features = 0;
  for (OGRLayer* layer : layers) {
    OGRFeatureDefn& definition = *layer->GetLayerDefn();
    std::vector<int> columnOf;
    for (int f = 0; f < definition.GetFieldCount(); ++f) {
      const std::string name = definition.GetFieldDefn(f)->GetNameRef();
      columnOf.push_back(leftOut(name) ? -1
                                       : kFixedColumns + static_cast<int>(std::find(attributes.begin(),
                                                                                    attributes.end(), name) -
                                                                          attributes.begin()));
    }

    Transform transform;
    Bounds bounds;
    const OGRSpatialReference* system = layer->GetSpatialRef();
    if (system && !system->IsSame(&wgs84)) {
      transform.reset(OGRCreateCoordinateTransformation(system, &wgs84));
      if (!transform) {
        cannotRead(path, text::msg("import", "Le sue coordinate non si possono convertire in latitudine e longitudine%1")
                             .arg(session.details()));
      }
      bounds = boundsOf(*system);
    }

    rows.newLayer();
    layer->ResetReading();
    for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature; feature.reset(layer->GetNextFeature())) {
      steps.reached(++features, maximum);
      OGRGeometry* geometry = feature->GetGeometryRef();
      if (!geometry || geometry->IsEmpty()) continue;
      std::unique_ptr<OGRGeometry> linear;
      if (geometry->hasCurveGeometry()) {
        linear.reset(geometry->getLinearGeometry());
        geometry = linear.get();
      }
      if (!system && !allDegrees(*geometry)) {
        cannotRead(path, text::msg("import", "Le sue coordinate non sono gradi di latitudine e longitudine, e non ha "
                                             "un sistema di coordinate con cui convertirle (per uno Shapefile, il suo "
                                             "file .prj)"));
      }
      std::vector<std::pair<int, std::string>> values;
      for (int f = 0; f < definition.GetFieldCount(); ++f) {
        if (columnOf[static_cast<std::size_t>(f)] < 0 || !feature->IsFieldSetAndNotNull(f)) continue;
        const std::string_view text = fieldText(*feature, f, *definition.GetFieldDefn(f), buffer.data());
        if (!text.empty()) values.emplace_back(columnOf[static_cast<std::size_t>(f)], text);
      }
      rows.setAttributes(std::move(values));
      rows.add(*geometry);
      if (!rows.place(transform.get(), bounds)) {
        cannotRead(path,
                   text::msg("import", "Alcune sue coordinate non si possono convertire in latitudine e longitudine%1")
                       .arg(session.details()));
      }
    }
  }
  if (progress && total >= 0) progress->setValue(maximum);
  if (session.failed()) cannotRead(path, damaged(session));
  if (rows.rows() == 0) cannotRead(path, noPoints());

  // The KML readers give every field their format could hold.
  return rows.finish(kml);
}

}  // namespace import
