/*
 * Writes one row's placemark in single-points mode as KML lines, in a fixed element order: name, a
 * LookAt over the point, an optional time stamp, the style reference, an optional balloon, then
 * the Point with its coordinates. Number texts pass through appendText or textLine with the row
 * values' Commas setting. The name keeps its text as written.
 */
#include "kml/point_writer.h"

#include <string_view>

#include "kml/balloon.h"
#include "kml/line_internal.h"
#include "kml/row_values.h"
#include "text/line_list.h"

namespace kml {

void writePoint(text::LineList& out, const Options& options, const RowValues& values, int row) {
  // Takes the row's coordinate cells as they stand, with no converted position.
  writePoint(out, options, values, row, {values.longitude(row), values.latitude(row)});
}

void writePoint(text::LineList& out, const Options& options, const RowValues& values, int row,
                const CoordinateTexts& coordinates, const datetime::Instant& time) {
  const Commas numbers = values.numbers();
  const std::string_view longitude = coordinates.longitude;
  const std::string_view latitude = coordinates.latitude;
  const bool altitudeColumn = options.altitudeSource == AltitudeSource::Column;
  // Without an altitude column the altitude text is never read, and 0 is written in its place
  // below.
  const std::string_view altitude = altitudeColumn ? values.altitude(row) : std::string_view();

  line(out, "<Placemark>");
  if (options.descriptionSource == DescriptionSource::Column) {
    // Commas::Keep: the description is a name, not a number, so it keeps its commas.
    textLine(out, "<name>", values.description(row), Commas::Keep, "</name>");
  } else {
    line(out, "<name></name>");
  }
  line(out, "<LookAt>");
  textLine(out, "<longitude>", longitude, numbers, "</longitude>");
  textLine(out, "<latitude>", latitude, numbers, "</latitude>");
  if (altitudeColumn) {
    textLine(out, "<altitude>", altitude, numbers, "</altitude>");
  } else {
    line(out, "<altitude>0</altitude>");
  }
  // The view is the same for every point: heading and tilt 0, range 500, whatever the point's own
  // height.
  line(out, "<heading>0</heading>");
  line(out, "<tilt>0</tilt>");
  line(out, "<range>500</range>");
  line(out, "<gx:altitudeMode>relativeToSeaFloor</gx:altitudeMode>");
  line(out, "</LookAt>");
  // An unknown time writes no TimeStamp element at all.
  if (time.known()) {
    // whenText fills this stack buffer of kWhenRoom bytes, and its result is appended.
    char when[datetime::kWhenRoom];
    out.append("<TimeStamp><when>").append(datetime::whenText(time, when)).append("</when></TimeStamp>");
    out.endLine();
  }
  line(out, values.styleReference(StylePlace::Point, row));
  if (options.balloon == Balloon::AllColumns) writeExtendedData(out, values, row);
  line(out, "<Point>");
  // The schema wants geometry extensions such as gx:drawOrder before extrude.
  line(out, "<gx:drawOrder>1</gx:drawOrder>");
  // Heights and their line to the ground only where heights come from a column.
  const bool extruded = altitudeColumn && options.extrusion == Extrusion::On;
  line(out, extruded ? "<extrude>1</extrude>" : "<extrude>0</extrude>");
  // Without an altitude column the altitude mode line is left out.
  if (altitudeColumn) {
    line(out, options.altitudeMode == AltitudeMode::RelativeToGround ? "<altitudeMode>relativeToGround</altitudeMode>"
                                                                     : "<altitudeMode>absolute</altitudeMode>");
  }
  out.append("<coordinates>");
  appendText(out, longitude, numbers);
  out.append(",");
  appendText(out, latitude, numbers);
  if (altitudeColumn) {
    out.append(",");
    appendText(out, altitude, numbers);
    out.append("</coordinates>");
  } else {
    // Without an altitude column the point lies at height 0.
    out.append(",0</coordinates>");
  }
  out.endLine();
  line(out, "</Point>");
  line(out, "</Placemark>");
}

}  // namespace kml
