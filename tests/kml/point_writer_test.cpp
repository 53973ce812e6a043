/*
 * Tests writePoint, which writes the placemark of one table row, by comparing its lines with lines
 * written out by hand. The helper puts a row into a table of five columns (latitude, longitude,
 * altitude, description and colour), gives them roles 0 to 4 and writes row 0 into a LineList.
 * Cases vary the number format and the altitude, description and colour sources. They check single
 * lines by index and the line count, which in these cases changes only with the altitude source.
 */
#include "kml/point_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kml/row_values.h"
#include "kml_test_support.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/line_list.h"

namespace {

using kml::AltitudeSource;
using kml::DescriptionSource;
using kml::NumberFormat;

// Columns: latitude, longitude, altitude, description, colour.
std::vector<std::string> placemark(const kml::Options& options,
                                   const std::vector<std::string>& row) {
  // A row with fewer cells leaves the later columns empty, as the empty-row cases expect.
  const table::Table t = kml_test::makeTable({"Lat", "Lon", "Quota", "Descr", "Colore"}, {row});
  const table::TableRows rows(t);
  const kml::RowValues values(rows, options, kml::ColumnRoles{0, 1, 2, 3, 4});
  text::LineList out;
  kml::writePoint(out, options, values, 0);
  return kml_test::linesOf(out);
}

TEST(PointWriterTest, WorkedExampleWithSchemaOrder) {
  // Under the default number format "45,25" becomes 45.25, both in LookAt and in the coordinates,
  // where longitude comes first. Without a description source the name is empty, and at ground
  // level the altitude is 0.
  kml::Options options;
  options.oneColour = "rosso";
  const std::vector<std::string> expected = {
      "<Placemark>",
      "<name></name>",
      "<LookAt>",
      "<longitude>12.5</longitude>",
      "<latitude>45.25</latitude>",
      "<altitude>0</altitude>",
      "<heading>0</heading>",
      "<tilt>0</tilt>",
      "<range>500</range>",
      "<gx:altitudeMode>relativeToSeaFloor</gx:altitudeMode>",
      "</LookAt>",
      "<styleUrl>#msn_wht-Rosso</styleUrl>",
      "<Point>",
      "<gx:drawOrder>1</gx:drawOrder>",
      "<extrude>0</extrude>",
      "<coordinates>12.5,45.25,0</coordinates>",
      "</Point>",
      "</Placemark>",
  };
  EXPECT_EQ(placemark(options, {"45,25", "12,5"}), expected);
}

TEST(PointWriterTest, AltitudeFromColumnAddsTheAbsoluteModeLine) {
  kml::Options options;
  options.altitudeSource = AltitudeSource::Column;
  options.descriptionSource = DescriptionSource::Column;
  options.oneColour = "blu";
  // Taking the altitude from the column adds the absolute altitudeMode line just before the
  // coordinates, 19 lines in all. "101,5" becomes 101.5 in both LookAt and the coordinates, while
  // the description "Pozzo 3,5" keeps its comma in the name.
  const std::vector<std::string> expected = {
      "<Placemark>",
      "<name>Pozzo 3,5</name>",
      "<LookAt>",
      "<longitude>12.5</longitude>",
      "<latitude>45.25</latitude>",
      "<altitude>101.5</altitude>",
      "<heading>0</heading>",
      "<tilt>0</tilt>",
      "<range>500</range>",
      "<gx:altitudeMode>relativeToSeaFloor</gx:altitudeMode>",
      "</LookAt>",
      "<styleUrl>#msn_wht-Blu</styleUrl>",
      "<Point>",
      "<gx:drawOrder>1</gx:drawOrder>",
      "<extrude>0</extrude>",
      "<altitudeMode>absolute</altitudeMode>",
      "<coordinates>12.5,45.25,101.5</coordinates>",
      "</Point>",
      "</Placemark>",
  };
  EXPECT_EQ(placemark(options, {"45,25", "12,5", "101,5", "Pozzo 3,5"}), expected);
}

TEST(PointWriterTest, ValuesGoInAsTheCasesSay) {
  struct Case {
    const char* name;
    NumberFormat format;
    AltitudeSource altitude;
    DescriptionSource description;
    kml::ColourSource colour;
    std::vector<std::string> row;              // lat, lon, altitude, description, colour
    std::map<std::size_t, std::string> lines;  // index from 0 -> expected line
  };
  using kml::ColourSource;
  // Indexes follow the 18-line layout: 1 is the name, 3 to 5 are longitude, latitude and altitude
  // in LookAt, 11 is the style and 15 the coordinates. With the altitude taken from the column, 15
  // is the altitudeMode line and the coordinates move to 16. An empty colour cell gives Viola, and
  // a description or altitude cell is ignored unless its source option selects the column.
  const Case cases[] = {
      {"empty row at ground level",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::None,
       ColourSource::OneColour,
       {},
       {{3, "<longitude></longitude>"},
        {4, "<latitude></latitude>"},
        {5, "<altitude>0</altitude>"},
        {15, "<coordinates>,,0</coordinates>"}}},
      {"empty altitude from column",
       NumberFormat::Comma,
       AltitudeSource::Column,
       DescriptionSource::None,
       ColourSource::OneColour,
       {"45", "12", ""},
       {{5, "<altitude></altitude>"},
        {15, "<altitudeMode>absolute</altitudeMode>"},
        {16, "<coordinates>12,45,</coordinates>"}}},
      {"empty description",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::Column,
       ColourSource::OneColour,
       {"45", "12", "", ""},
       {{1, "<name></name>"}}},
      {"description keeps its comma, comma format",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::Column,
       ColourSource::OneColour,
       {"45", "12", "", "Well 3,5"},
       {{1, "<name>Well 3,5</name>"}}},
      {"description keeps its comma, point format",
       NumberFormat::Point,
       AltitudeSource::GroundLevel,
       DescriptionSource::Column,
       ColourSource::OneColour,
       {"45", "12", "", "Well 3,5"},
       {{1, "<name>Well 3,5</name>"}}},
      {"description escaped",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::Column,
       ColourSource::OneColour,
       {"45", "12", "", "A & B <C>"},
       {{1, "<name>A &amp; B &lt;C&gt;</name>"}}},
      {"description not read without the option",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::None,
       ColourSource::OneColour,
       {"45", "12", "", "Pozzo"},
       {{1, "<name></name>"}}},
      {"point format keeps the comma",
       NumberFormat::Point,
       AltitudeSource::GroundLevel,
       DescriptionSource::None,
       ColourSource::OneColour,
       {"45", "12,5"},
       {{3, "<longitude>12,5</longitude>"}, {15, "<coordinates>12,5,45,0</coordinates>"}}},
      {"altitude not read at ground level",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::None,
       ColourSource::OneColour,
       {"45", "12", "300"},
       {{5, "<altitude>0</altitude>"}, {15, "<coordinates>12,45,0</coordinates>"}}},
      {"empty colour cell",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::None,
       ColourSource::Column,
       {"45", "12", "", "", ""},
       {{11, "<styleUrl>#msn_wht-Viola</styleUrl>"}}},
      {"colour cell verde",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       DescriptionSource::None,
       ColourSource::Column,
       {"45", "12", "", "", "verde"},
       {{11, "<styleUrl>#m_ylw-Verde</styleUrl>"}}},
      {"coordinates escaped",
       NumberFormat::Comma,
       AltitudeSource::Column,
       DescriptionSource::None,
       ColourSource::OneColour,
       {"4<5", "1&2", "3>"},
       {{3, "<longitude>1&amp;2</longitude>"},
        {4, "<latitude>4&lt;5</latitude>"},
        {5, "<altitude>3&gt;</altitude>"},
        {16, "<coordinates>1&amp;2,4&lt;5,3&gt;</coordinates>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kml::Options options;
    options.numberFormat = c.format;
    options.altitudeSource = c.altitude;
    options.descriptionSource = c.description;
    options.colourSource = c.colour;
    const std::vector<std::string> lines = placemark(options, c.row);
    // The count is checked with ASSERT, so that the indexed reads below stay inside the vector.
    ASSERT_EQ(lines.size(), (c.altitude == AltitudeSource::Column ? 19u : 18u));
    for (const auto& [index, expected] : c.lines)
      EXPECT_EQ(lines[index], expected) << "line " << index;
  }
}

TEST(PointWriterTest, EighteenLinesAtGroundLevelNineteenFromColumn) {
  // All four pairs of altitude and description sources, with every cell filled, show that the
  // description source does not change the line count.
  for (AltitudeSource source : {AltitudeSource::GroundLevel, AltitudeSource::Column}) {
    for (DescriptionSource description : {DescriptionSource::None, DescriptionSource::Column}) {
      kml::Options options;
      options.altitudeSource = source;
      options.descriptionSource = description;
      EXPECT_EQ(placemark(options, {"45", "12", "1", "d"}).size(), source == AltitudeSource::Column ? 19u : 18u);
    }
  }
}

}  // namespace
