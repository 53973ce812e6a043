// GPS and GIS files written by the tests, read back through GDAL.

#include "import/import_file.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "book_writer.h"
#include "hardening/hardening_support.h"
#include "import_test_support.h"
#include "kml/kml_reading.h"
#include "kml/kml_test_support.h"
#include "kml/options.h"
#include "kml/report.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/table.h"

namespace {

using hardening::TempFolder;
using import_test::Texts;
using import_test::writeShapefile;

// Two waypoints, a route of two points, a track with two segments (3 and 2 points) and a track
// with one segment of 2 points.
const char kTwoTracks[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="45.1" lon="9.1"><ele>120.5</ele><name>Base</name><sym>Flag</sym></wpt>
  <wpt lat="45.2" lon="9.2"><time>2024-05-06T09:00:00Z</time><name>Cima</name></wpt>
  <rte><name>Giro</name><rtept lat="45.3" lon="9.3"/><rtept lat="45.31" lon="9.31"/></rte>
  <trk><name>Mattina</name><desc>andata</desc>
    <trkseg>
      <trkpt lat="45.0" lon="9.0"><ele>100</ele><time>2024-05-06T08:00:00Z</time></trkpt>
      <trkpt lat="45.001" lon="9.001"><ele>101.5</ele></trkpt>
      <trkpt lat="45.002" lon="9.002"><ele>102</ele></trkpt>
    </trkseg>
    <trkseg>
      <trkpt lat="45.01" lon="9.01"><ele>110</ele></trkpt>
      <trkpt lat="45.011" lon="9.011"><ele>111</ele></trkpt>
    </trkseg>
  </trk>
  <trk><name>Sera</name><trkseg><trkpt lat="46" lon="10"/><trkpt lat="46.1" lon="10.1"/></trkseg></trk>
</gpx>
)";

// Each point a row of its own with its own fields; Tracciato numbers the
// tracks and routes as the file has them, empty for a waypoint; Segmento
// only where a track has several.
TEST(GpsTest, GpxWaypointsRoutesAndTracksARowPerPoint) {
  TempFolder folder;
  const std::string path = folder / "giro.gpx";
  hardening::putBytes(path, kTwoTracks);
  const table::OpenedTable opened = import::openFile(path);
  // The fixed leading columns come first. Segmento is present because the first track has two
  // segments, followed by the file's own fields that hold values.
  EXPECT_EQ(import_test::headersOf(opened.table),
            (Texts{"Punto", "Tracciato", "Lat", "Lon", "Quota", "Tipo", "Segmento", "time", "name", "sym"}));
  // Rows follow the order waypoints, routes, tracks. Punto restarts at 1 in each segment and
  // route. Segmento is empty for the second track, which has a single segment. A coordinate
  // written "45.0" comes out in its shortest form, "45".
  EXPECT_EQ(import_test::rowsOf(opened.table), (Texts{
                                                   "1||45.1|9.1|120.5|waypoint|||Base|Flag",
                                                   "2||45.2|9.2||waypoint||2024-05-06T09:00:00Z|Cima|",
                                                   "1|1|45.3|9.3||route||||",
                                                   "2|1|45.31|9.31||route||||",
                                                   "1|1|45|9|100|track|1|2024-05-06T08:00:00Z||",
                                                   "2|1|45.001|9.001|101.5|track|1|||",
                                                   "3|1|45.002|9.002|102|track|1|||",
                                                   "1|1|45.01|9.01|110|track|2|||",
                                                   "2|1|45.011|9.011|111|track|2|||",
                                                   "1|2|46|10||track||||",
                                                   "2|2|46.1|10.1||track||||",
                                               }));
  EXPECT_EQ(opened.rows, 11);
  EXPECT_EQ(opened.columns, 10);
  // The layer takes the file name without its extension.
  EXPECT_EQ(opened.layerName, "giro");
  EXPECT_EQ(opened.mendedCells, 0);
  // A GPX file has no sheets, so the list is empty.
  EXPECT_EQ(import::sheetNames(path), Texts{});
  ASSERT_TRUE(opened.places);
  // Rows are asked for out of order, so each lookup must stand on its own. Row 10 is named without
  // a segment because its track has just one.
  const std::pair<int, const char*> places[] = {
      {1, "waypoint 2"}, {0, "waypoint 1"}, {3, "punto 2 della rotta 1"}, {6, "punto 3 del segmento 1 del tracciato 1"},
      {7, "punto 1 del segmento 2 del tracciato 1"}, {10, "punto 2 del tracciato 2"},
  };
  for (const auto& [row, said] : places) {
    SCOPED_TRACE(row);
    EXPECT_EQ(kml::placeText(opened.places->place(row), text::Language::Italian), said);
  }
}

// What GDAL 3.6 loses of a GPS user's file: each point's time as written
// (its zone and fraction), the extensions of a Garmin track (heart rate,
// cadence, temperature: GDAL gave the nested element as one field, 0), a
// waypoint's own; and a latitude that is no number, which GDAL reads as 0,
// keeps its text so that the run reports it.
const char kGarmin[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1"
     xmlns:gpxtpx="http://www.garmin.com/xmlschemas/TrackPointExtension/v1"
     xmlns:gpxx="http://www.garmin.com/xmlschemas/GpxExtensions/v3">
  <wpt lat="45.1" lon="9.1"><ele>120</ele><time>2024-05-06T10:15:30Z</time><name>Rifugio</name><cmt>acqua</cmt>
    <sym>Flag, Blue</sym><extensions><gpxx:WaypointExtension><gpxx:Proximity>50</gpxx:Proximity></gpxx:WaypointExtension></extensions></wpt>
  <wpt lat="abc" lon="9.2"><name>Rotto</name></wpt>
  <rte><name>R1</name>
    <rtept lat="45.3" lon="9.3"><name>RP1</name><time>2024-05-06T10:00:00+02:00</time></rtept>
    <rtept lat="45.4" lon="9.4"><name>RP2</name><time> 2024-05-06T10:30:00.000+02:00 </time></rtept>
  </rte>
  <trk><name>T1</name><trkseg>
    <trkpt lat="45.5" lon="9.5"><ele>200.5</ele><time>2024-05-06T11:00:00.250Z</time><extensions>
      <gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr><gpxtpx:cad>80</gpxtpx:cad></gpxtpx:TrackPointExtension>
    </extensions></trkpt>
    <trkpt lat="95" lon="9.6"><ele>201</ele><time>2024-05-06T11:00:05Z</time><extensions>
      <gpxtpx:TrackPointExtension><gpxtpx:hr>125</gpxtpx:hr><gpxtpx:atemp>21.5</gpxtpx:atemp></gpxtpx:TrackPointExtension>
    </extensions></trkpt>
  </trkseg></trk>
</gpx>
)";

TEST(GpsTest, GpxPointsKeepTheirTimesAndExtensions) {
  TempFolder folder;
  const std::string path = folder / "garmin.gpx";
  hardening::putBytes(path, kGarmin);
  const table::OpenedTable opened = import::openFile(path);
  EXPECT_EQ(import_test::headersOf(opened.table),
            (Texts{"Punto", "Tracciato", "Lat", "Lon", "Quota", "Tipo", "time", "name", "cmt", "sym", "gpxx_Proximity",
                   "gpxtpx_hr", "gpxtpx_cad", "gpxtpx_atemp"}));
  // Times keep their zone and fraction, and the spaces around the second route time are trimmed.
  // Extension elements become columns named prefix_localname. The latitude "abc" stays as text,
  // and 95 is kept as read.
  EXPECT_EQ(import_test::rowsOf(opened.table),
            (Texts{
                "1||45.1|9.1|120|waypoint|2024-05-06T10:15:30Z|Rifugio|acqua|Flag, Blue|50|||",
                "2||abc|9.2||waypoint||Rotto||||||",
                "1|1|45.3|9.3||route|2024-05-06T10:00:00+02:00|RP1||||||",
                "2|1|45.4|9.4||route|2024-05-06T10:30:00.000+02:00|RP2||||||",
                "1|1|45.5|9.5|200.5|track|2024-05-06T11:00:00.250Z|||||120|80|",
                "2|1|95|9.6|201|track|2024-05-06T11:00:05Z|||||125||21.5",
            }));

  // The run reports the two rows by their points; left out, the others make
  // a document that the schema and GDAL take, each point a placemark.
  const std::string output = folder / "garmin.kml";
  // The program writes garmin.kml beside the input. Without --skip-invalid it still exits with 0
  // and writes the document, and it names each bad row by its GPS place, column and text on
  // standard error.
  hardening::Outcome run = hardening::runProgram(PINTARA_KML_CLI, {"--decimal-point", "--desc", "name", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(path + ": waypoint 2: Lat \"abc\": "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(path + ": point 2 of track 1: Lat \"95\": "), std::string::npos) << run.err;
  kml_test::expectWellFormed({output});
  // With --skip-invalid the two bad rows are dropped, so 6 − 2 = 4 placemarks remain across all
  // layers.
  run = hardening::runProgram(PINTARA_KML_CLI, {"--decimal-point", "--skip-invalid", "--desc", "name", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string why;
  const auto layers = kml_reading::ogrLayers(output, "LIBKML", why);
  ASSERT_TRUE(layers) << why;
  std::size_t placemarks = 0;
  for (const auto& layer : *layers) placemarks += layer.features.size();
  EXPECT_EQ(placemarks, 4u);
  kml_test::expectSchemaValid({output});
}

// The coordinates of each path of a KML document, one text per vertex.
std::vector<Texts> pathsOf(const std::string& document) {
  // The function relies on each <coordinates> tag sitting alone on its line with one vertex per
  // line. A trailing '\r' is dropped so that CRLF output matches too.
  std::vector<Texts> paths;
  std::istringstream lines(document);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "<coordinates>") {
      paths.emplace_back();
      inside = true;
    } else if (line == "</coordinates>") {
      inside = false;
    } else if (inside) {
      paths.back().push_back(line);
    }
  }
  return paths;
}

// The table a GPS file gives, run as joined points with "Stacca Tracciati",
// draws each track segment, route and run of waypoints as a path of its own.
TEST(GpsTest, JoinedAndCutPathsRedrawTheTracks) {
  // Joined points with cutting on, and roles naming only the Lat and Lon columns.
  TempFolder folder;
  const std::string path = folder / "giro.gpx";
  hardening::putBytes(path, kTwoTracks);
  const table::OpenedTable opened = import::openFile(path);
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.cutting = kml::Cutting::On;
  options.numberFormat = kml::NumberFormat::Point;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  const std::string document(kml::buildDocument(opened.table, options, roles));
  // Each vertex is "lon,lat,0". Waypoints make one path, the route another, and each of the three
  // track segments its own path, for five in all.
  EXPECT_EQ(pathsOf(document), (std::vector<Texts>{
                                   {"9.1,45.1,0", "9.2,45.2,0"},
                                   {"9.3,45.3,0", "9.31,45.31,0"},
                                   {"9,45,0", "9.001,45.001,0", "9.002,45.002,0"},
                                   {"9.01,45.01,0", "9.011,45.011,0"},
                                   {"10,46,0", "10.1,46.1,0"},
                               }));
}

TEST(GpsTest, GeoJsonPointsWithHeightsLinesAndPolygonRings) {
  TempFolder folder;
  const std::string path = folder / "punti.geojson";
  // The second Point has a negative height. A null geometry is included, and the Polygon has an
  // outer ring and a hole, each ring closed by repeating its first vertex.
  hardening::putBytes(path, R"({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {"Nome": "P1", "Quota misurata": 12.5, "Visto": true, "Nota": null},
     "geometry": {"type": "Point", "coordinates": [9.1, 45.1, 12.5]}},
    {"type": "Feature", "properties": {"Nome": "P2", "Quota misurata": 0.1, "Visto": false, "Nota": "àè"},
     "geometry": {"type": "Point", "coordinates": [9.2, 45.2, -3]}},
    {"type": "Feature", "properties": {"Nome": "senza forma"}, "geometry": null},
    {"type": "Feature", "properties": {"Nome": "L"},
     "geometry": {"type": "LineString", "coordinates": [[9, 45, 1], [9.5, 45.5, 2]]}},
    {"type": "Feature", "properties": {"Nome": "P3"},
     "geometry": {"type": "MultiPoint", "coordinates": [[8, 44, 0], [8.5, 44.5, 7]]}},
    {"type": "Feature", "properties": {"Nome": "Campo"},
     "geometry": {"type": "Polygon", "coordinates": [[[0, 0, 5], [1, 0, 5], [1, 1, 5], [0, 0, 5]],
                                                      [[0.2, 0.1, 5], [0.3, 0.1, 5], [0.3, 0.2, 5], [0.2, 0.1, 5]]]}}
  ]})");
  const table::OpenedTable opened = import::openFile(path);
  EXPECT_EQ(import_test::headersOf(opened.table),
            (Texts{"Punto", "Tracciato", "Lat", "Lon", "Quota", "Nome", "Quota misurata", "Visto", "Nota"}));
  // The feature with no geometry gives no row. The two consecutive Point features share Tracciato
  // 1, while the line, the multipoint and each polygon ring get their own number. A closing vertex
  // is kept as a row. Booleans print TRUE and FALSE, and null is empty.
  EXPECT_EQ(import_test::rowsOf(opened.table), (Texts{
                                                   "1|1|45.1|9.1|12.5|P1|12.5|TRUE|",
                                                   "2|1|45.2|9.2|-3|P2|0.1|FALSE|àè",
                                                   "1|2|45|9|1|L|||",
                                                   "2|2|45.5|9.5|2|L|||",
                                                   "1|3|44|8|0|P3|||",
                                                   "2|3|44.5|8.5|7|P3|||",
                                                   "1|4|0|0|5|Campo|||",
                                                   "2|4|0|1|5|Campo|||",
                                                   "3|4|1|1|5|Campo|||",
                                                   "4|4|0|0|5|Campo|||",
                                                   "1|5|0.1|0.2|5|Campo|||",
                                                   "2|5|0.1|0.3|5|Campo|||",
                                                   "3|5|0.2|0.3|5|Campo|||",
                                                   "4|5|0.1|0.2|5|Campo|||",
                                               }));
}

TEST(GpsTest, ShapefileWithItsAttributes) {
  TempFolder folder;
  const std::string path = folder / "capisaldi.shp";
  // The points are given in degrees (4326), so they come through without conversion.
  writeShapefile(path, 4326, {{9.1, 45.1}, {9.25, 45.125}});
  const table::OpenedTable opened = import::openFile(path);
  EXPECT_EQ(import_test::headersOf(opened.table), (Texts{"Punto", "Tracciato", "Lat", "Lon", "Nome", "Quota", "Data"}));
  EXPECT_EQ(import_test::rowsOf(opened.table), (Texts{
                                                   "1|1|45.1|9.1|Caposaldo 1|100.25|2024-05-06",
                                                   "2|1|45.125|9.25|Caposaldo 2|101.25|2024-05-07",
                                               }));
}

// ogr2ogr converts the same file to WGS84 on its own; the degrees must agree.
TEST(GpsTest, ProjectedCoordinatesConvertedToDegreesAsOgr2ogrDoes) {
  // The test is skipped rather than failed on a machine without GDAL's command-line tools.
  if (std::system("ogr2ogr --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ogr2ogr is not installed";
  TempFolder folder;
  const std::string path = folder / "utm.shp";
  // The points are in projected metres. The first lies on the zone's central meridian.
  writeShapefile(path, 32632, {{500000, 5000000}, {512345.678, 4987654.321}, {300000, 5100000}});
  const table::OpenedTable opened = import::openFile(path);
  const std::string csv = folder / "utm.csv";
  // GEOMETRY=AS_XY makes the CSV start with X and Y columns, which are checked next. The paths are
  // quoted for the shell.
  ASSERT_EQ(std::system(("ogr2ogr -f CSV -t_srs EPSG:4326 -lco GEOMETRY=AS_XY '" + csv + "' '" + path + "'").c_str()), 0);
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  ASSERT_EQ(line.substr(0, 4), "X,Y,");
  int row = 0;
  for (; std::getline(in, line); ++row) {
    const std::size_t comma = line.find(',');
    const double x = std::stod(line.substr(0, comma));
    const double y = std::stod(line.substr(comma + 1));
    // Columns 2 and 3 are Lat and Lon. A cell that does not parse leaves 0, which then fails
    // EXPECT_NEAR.
    const auto number = [&](int column) {
      const std::string_view text = opened.table.cell(column, row);
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      return value;
    };
    EXPECT_NEAR(number(2), y, 1e-9) << "latitude of row " << row;
    EXPECT_NEAR(number(3), x, 1e-9) << "longitude of row " << row;
  }
  EXPECT_EQ(row, 3);
  EXPECT_NEAR(std::stod(std::string(opened.table.cell(2, 0))), 45.1535, 1e-4);  // on the zone's meridian, 9°E
  // An easting of 500000 on the central meridian gives exactly 9, which prints in shortest form as
  // "9".
  EXPECT_EQ(opened.table.cell(3, 0), "9");
}

TEST(GpsTest, KmlPlacemarksWithTheirDataAndNoNetwork) {
  // A network link in the file must not be followed: a listener on this
  // machine stands for the server and counts who calls.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  // The address is zero-initialized, so port 0 makes the system choose a free port, and
  // getsockname then reads back the port it chose. SOCK_NONBLOCK makes the accept at the end
  // return at once instead of waiting.
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/altri.kml";

  TempFolder folder;
  const std::string kml = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><name>Rilievo</name>
<NetworkLink><name>Altri</name><Link><href>)" + url + R"(</href></Link></NetworkLink>
<Folder><name>Punti</name>
<Placemark><name>P1</name><description>uno</description><ExtendedData><Data name="Codice"><value>A7</value></Data></ExtendedData>
<Point><coordinates>9.1,45.1,12.5</coordinates></Point></Placemark>
<Placemark><name>P2</name><visibility>1</visibility><TimeStamp><when>2024-05-06T10:15:30Z</when></TimeStamp>
<Point><extrude>1</extrude><altitudeMode>relativeToGround</altitudeMode><coordinates>9.2,45.2</coordinates></Point></Placemark>
</Folder>
<Folder><name>Linee</name>
<Placemark><name>L1</name><TimeSpan><begin>2024-05-06T08:00:00Z</begin><end>2024-05-06T09:00:00Z</end></TimeSpan>
<LineString><tessellate>1</tessellate><coordinates>9,45 9.1,45.1</coordinates></LineString></Placemark>
</Folder></Document></kml>
)";
  // Times are the user's data, kept; KML's own switches (visibility,
  // extrude...) are not, and leave no unnamed column behind.
  const Texts rows{
      "1|1|45.1|9.1|12.5|P1|uno||||A7",
      "2|1|45.2|9.2||P2||2024-05-06T10:15:30Z|||",
      "1|2|45|9||L1|||2024-05-06T08:00:00Z|2024-05-06T09:00:00Z|",
      "2|2|45.1|9.1||L1|||2024-05-06T08:00:00Z|2024-05-06T09:00:00Z|",
  };
  // The KMZ is written inside a block so that the ZipWriter is gone, and the archive finished,
  // before either file is opened.
  hardening::putBytes(folder / "rilievo.kml", kml);
  {
    import_test::ZipWriter zip(folder / "rilievo.kmz");
    zip.add("doc.kml", kml);
  }
  for (const char* name : {"rilievo.kml", "rilievo.kmz"}) {
    SCOPED_TRACE(name);
    const table::OpenedTable opened = import::openFile(folder / name);
    // Columns that are only KML display switches are absent. Name, description, timestamp, begin,
    // end and the ExtendedData field Codice remain.
    EXPECT_EQ(import_test::headersOf(opened.table),
              (Texts{"Punto", "Tracciato", "Lat", "Lon", "Quota", "Name", "description", "timestamp", "begin", "end",
                     "Codice"}));
    EXPECT_EQ(import_test::rowsOf(opened.table), rows);
  }
  // A negative result means no connection was waiting, so the link was never followed.
  EXPECT_LT(::accept(listener, nullptr, nullptr), 0);
  ::close(listener);
}

// Google Earth's tracks, which GDAL reads as lines with only their first and
// last times: each vertex gets its own <when> back, in a column "when", and
// its values of the track's arrays (a column "hr"; an array short of values
// gives none), also inside a multi-track and a KMZ. A track whose times and vertices
// differ in number, or a plain line, gets none; one short of times, on
// which GDAL's reader crashes, is refused before it is given the file.
TEST(GpsTest, KmlTracksKeepEachVertexTime) {
  TempFolder folder;
  const std::string kml = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2" xmlns:gx="http://www.google.com/kml/ext/2.2"><Document>
<Placemark><name>Giro</name><gx:Track>
<when>2024-05-06T08:00:00Z</when><when>2024-05-06T08:00:30Z</when><when> 2024-05-06T08:01:00Z </when>
<gx:coord>9.19 45.4642 120</gx:coord><gx:coord>9.191 45.4652 121</gx:coord><gx:coord>9.1925 45.4662 122</gx:coord>
<ExtendedData><SchemaData schemaUrl="#schema"><gx:SimpleArrayData name="hr">
<gx:value>90</gx:value><gx:value>95</gx:value><gx:value> 101 </gx:value></gx:SimpleArrayData>
<gx:SimpleArrayData name="cad"><gx:value>1</gx:value></gx:SimpleArrayData></SchemaData></ExtendedData>
</gx:Track></Placemark>
<Placemark><name>Due</name><gx:MultiTrack><gx:Track>
<when>2024-05-07T10:00:00+02:00</when><when>2024-05-07T10:00:05+02:00</when>
<gx:coord>9.3 45.3 0</gx:coord><gx:coord>9.31 45.31 0</gx:coord>
</gx:Track><gx:Track>
<when>2024-05-07T11:00:00Z</when><when>2024-05-07T11:00:01Z</when><when>2024-05-07T11:00:02Z</when>
<gx:coord>9.4 45.4 0</gx:coord><gx:coord>9.41 45.41 0</gx:coord>
</gx:Track></gx:MultiTrack></Placemark>
<Placemark><name>Linea</name><LineString><coordinates>9,45 9.1,45.1</coordinates></LineString></Placemark>
</Document></kml>
)";
  hardening::putBytes(folder / "giro.kml", kml);
  {
    import_test::ZipWriter zip(folder / "giro.kmz");
    zip.add("doc.kml", kml);
  }
  for (const char* name : {"giro.kml", "giro.kmz"}) {
    SCOPED_TRACE(name);
    // Rows 0–2 are the first track, rows 3–4 and 5–6 are the two tracks of the multi-track, and
    // rows 7–8 are the plain line, nine rows in all.
    const table::OpenedTable opened = import::openFile(folder / name);
    const Texts headers = import_test::headersOf(opened.table);
    // A missing header gives an empty list, so the comparison fails plainly instead of indexing
    // past the headers.
    auto columnTexts = [&](std::string_view header) {
      const auto at = std::find(headers.begin(), headers.end(), header);
      Texts texts;
      if (at == headers.end()) return texts;
      for (int r = 0; r < opened.table.rowCount(); ++r) {
        texts.emplace_back(opened.table.cell(static_cast<int>(at - headers.begin()), r));
      }
      return texts;
    };
    EXPECT_EQ(columnTexts("when"), (Texts{"2024-05-06T08:00:00Z", "2024-05-06T08:00:30Z", "2024-05-06T08:01:00Z",
                                          "2024-05-07T10:00:00+02:00", "2024-05-07T10:00:05+02:00", "", "", "", ""}));
    // The hr values are trimmed of spaces. cad, with one value for three vertices, gives no column
    // at all, as the next check expects.
    EXPECT_EQ(columnTexts("hr"), (Texts{"90", "95", "101", "", "", "", "", "", ""}));
    EXPECT_EQ(std::find(headers.begin(), headers.end(), "cad"), headers.end());
  }

  // Zero or one time for two coordinates must be refused with a message that counts both, and the
  // singular "time" is used for one.
  const struct {
    const char* whens;
    const char* message;
  } short_[] = {
      {"", "Its track 1 (gx:Track) has 0 times (when) for 2 points (gx:coord): each point needs its time"},
      {"<when>2024-05-07T11:00:00Z</when>", "Its track 1 (gx:Track) has 1 time (when) for 2 points (gx:coord)"},
  };
  for (const auto& c : short_) {
    SCOPED_TRACE(c.whens);
    hardening::putBytes(folder / "corta.kml",
                        std::string(R"(<kml xmlns="http://www.opengis.net/kml/2.2" xmlns:gx="http://www.google.com/kml/ext/2.2">)"
                                    "<Placemark><gx:Track>") +
                            c.whens + "<gx:coord>9.4 45.4 0</gx:coord><gx:coord>9.41 45.41 0</gx:coord>"
                                      "</gx:Track></Placemark></kml>");
    // Any return from openFile is a failure. Only the message of the exception is checked.
    try {
      import::openFile(folder / "corta.kml");
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GpsTest, BadFilesEndInAClearMessage) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(const std::string&)> write;
    std::string reason;
  };
  // Each case writes a broken file. The expected text starts with "Cannot read file" and the path,
  // followed by the reason.
  const Case cases[] = {
      {"a GPX without points", "vuoto.gpx",
       [](const std::string& p) {
         hardening::putBytes(p, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" "
                                "xmlns=\"http://www.topografix.com/GPX/1/1\"><metadata><name>x</name></metadata>"
                                "<trk><name>spento</name><trkseg/></trk></gpx>\n");
       },
       "It holds no points"},
      {"a truncated GPX", "troncato.gpx",
       [](const std::string& p) {
         const std::string text = kTwoTracks;
         // The text is cut just before the second track point, leaving unclosed elements for the
         // XML parser.
         hardening::putBytes(p, text.substr(0, text.find("<trkpt lat=\"45.001\"")));
       },
       "It is not a GPX file, or it is damaged (GDAL: XML parsing of GPX file failed : no element found at line"},
      {"text under .gpx", "testo.gpx", [](const std::string& p) { hardening::putBytes(p, "Punto;Lat\n1;45\n"); },
       "It is not a GPX file, or it is damaged"},
      {"text under .geojson", "testo.geojson", [](const std::string& p) { hardening::putBytes(p, "Punto;Lat\n"); },
       "It is not a GeoJSON file, or it is damaged"},
      {"a Shapefile without its .dbf", "punti.shp",
       [](const std::string& p) {
         writeShapefile(p, 4326, {{9, 45}});
         // The .dbf path is the .shp path with its last three characters swapped.
         std::filesystem::remove(p.substr(0, p.size() - 3) + "dbf");
       },
       "Its attribute table \"punti.dbf\" is missing: a Shapefile is its .shp, .shx and .dbf files together"},
      {"a Shapefile in capitals without its .SHX", "PUNTI.SHP",
       [](const std::string& p) {
         // Stripping the 9 characters of "PUNTI.SHP" leaves the folder prefix. The files are
         // written in lower case, then .shp, .dbf and .prj are renamed to capitals and the .shx is
         // deleted, so the message must name the missing index in capitals.
         const std::string stem = p.substr(0, p.size() - 9);
         writeShapefile(stem + "punti.shp", 4326, {{9, 45}});
         for (const char* part : {"SHP", "DBF", "PRJ"}) {
           std::string lower = part;
           // This turns capital letters into lower case only, which holds because the three parts
           // are all capital letters.
           for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
           std::filesystem::rename(stem + "punti." + lower, stem + "PUNTI." + part);
         }
         std::filesystem::remove(stem + "punti.shx");
       },
       "Its index \"PUNTI.SHX\" is missing: a Shapefile is its .shp, .shx and .dbf files together"},
      {"metres without a coordinate system", "senza prj.shp",
       [](const std::string& p) { writeShapefile(p, 0, {{500000, 5000000}}); },
       "Its coordinates are not degrees of latitude and longitude, and it has no coordinate system to convert "
       "them with (for a Shapefile, its .prj file)"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.file;
    c.write(path);
    const std::string expected = "Cannot read file \"" + path + "\". " + c.reason;
    // openFile runs in a child process. The message must appear on its standard output with
    // nothing on standard error. Only a prefix is compared, because GDAL's own text, such as a
    // line number, follows it.
    const hardening::Outcome outcome = hardening::inChild([&] { import::openFile(path); });
    EXPECT_EQ(outcome.out.substr(0, expected.size()), expected) << outcome.out;
    EXPECT_EQ(outcome.err, "");
  }
  const std::string gpx = folder / "giro.gpx";
  hardening::putBytes(gpx, kTwoTracks);
  // A sheet choice on a GPS file is refused with its own message instead of being ignored.
  EXPECT_EQ(hardening::errorOf([&] { import::openFile(gpx, import::SheetChoice::fromText("2")); }),
            "Cannot read file \"" + gpx + "\". It is a GPS or GIS file, which has no sheets to choose from");
}

}  // namespace
