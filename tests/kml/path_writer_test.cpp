/*
 * Tests the joined-points path writer by building whole documents from small tables and comparing
 * the lines inside the folder with paths written out by hand. Helpers make a table whose row r
 * sits at 12.r, 45.r, cut the fixed head and tail off a document, and spell out the placemark
 * lines of each expected path. The cases cover where a path is cut between rows whose first column
 * holds integers, which first-column texts stop the run with an error, and the cut test called on
 * its own. They also check the style a path takes after a cut and how each coordinate line is
 * formed.
 */
#include "kml/path_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kml/frame.h"
#include "kml/row_values.h"
#include "kml/run.h"
#include "kml_test_support.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/error.h"
#include "text/line_list.h"

namespace {

using Paths = std::vector<std::vector<int>>;  // the rows of each path, in order

// Point number format writes the ".r" texts from numbered into the coordinates as they stand,
// which is what expectedBody spells out.
kml::Options joined(kml::Cutting cutting) {
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.cutting = cutting;
  options.numberFormat = kml::NumberFormat::Point;
  return options;
}

// Row r holds the first-column text numbers[r] and the point 12.r, 45.r.
table::Table numbered(const std::vector<std::string>& numbers) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    rows.push_back({numbers[r], "45." + std::to_string(r), "12." + std::to_string(r)});
  }
  return kml_test::makeTable({"N", "Lat", "Lon"}, rows);
}

// The lines between the folder head and "</Folder>".
std::vector<std::string> body(const std::string& document, kml::Mode mode) {
  const std::vector<std::string> lines = kml_test::linesOf(document);
  // Head, style catalogue (a line style more per colour with paths), folder head.
  const std::size_t first = 4 + (mode == kml::Mode::JoinedPoints ? 204 : 192) + 8;
  return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end() - 3};
}

std::vector<std::string> expectedBody(
    const Paths& paths, const std::string& style = "<styleUrl>#m_ylw-Verde</styleUrl>") {
  // Each path becomes a placemark named Percorso_ followed by its number counted from 1, with the
  // given style and one coordinate line per row. Longitude comes first and altitude is 0, so row 2
  // gives "12.2,45.2,0".
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < paths.size(); ++p) {
    lines.insert(lines.end(),
                 {"<Placemark>", "<name>Percorso_" + std::to_string(p + 1) + "</name>", style,
                  "<LineString>", "<tessellate>1</tessellate>", "<coordinates>"});
    for (int r : paths[p]) {
      lines.push_back("12." + std::to_string(r) + ",45." + std::to_string(r) + ",0");
    }
    lines.insert(lines.end(), {"</coordinates>", "</LineString>", "</Placemark>"});
  }
  return lines;
}

TEST(PathWriterTest, CutsWhereTheNextIntegerIsNotOneMore) {
  struct Case {
    const char* name;
    std::vector<std::string> numbers;
    Paths paths;
  };
  // A cut falls before a row unless its integer is exactly one more than the previous row's, so
  // counting down or repeats give one-row paths, and INT_MAX followed by INT_MIN is cut, not
  // wrapped. A single row is never compared, so "P7" raises no error, and no rows still give one
  // empty path. Leading blanks, a plus sign and the "$" and "0x" hexadecimal prefixes are
  // accepted.
  const Case cases[] = {
      {"steps of one", {"1", "2", "3", "4"}, {{0, 1, 2, 3}}},
      {"counting down", {"5", "4", "3"}, {{0}, {1}, {2}}},
      {"repeated", {"7", "7"}, {{0}, {1}}},
      {"jump at the end", {"1", "2", "3", "10"}, {{0, 1, 2}, {3}}},
      {"one row is never tested", {"P7"}, {{0}}},
      {"no rows", {}, {{}}},
      {"leading blank and plus sign", {" 7", "+8"}, {{0, 1}}},
      {"hexadecimal", {"$A", "11", "0xC"}, {{0, 1, 2}}},
      {"no wrap-around", {"2147483647", "-2147483648"}, {{0}, {1}}},
      {"top of the range", {"2147483646", "2147483647"}, {{0, 1}}},
      {"bottom to top", {"-2147483648", "2147483647"}, {{0}, {1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = numbered(c.numbers);
    const auto document =
        kml::buildDocument(t, joined(kml::Cutting::On), kml_test::selectRoles("Lat", "Lon"));
    EXPECT_EQ(body(document, kml::Mode::JoinedPoints), expectedBody(c.paths));
  }
}

// With cutting off the first column is not converted, so texts that would be errors with cutting
// on, such as "x" or "", leave all five rows in one path.
TEST(PathWriterTest, WithoutCuttingOnePathHoldsEveryRowWhateverTheFirstColumn) {
  const table::Table t = numbered({"1", "x", "", "1", "3.0"});
  const auto document =
      kml::buildDocument(t, joined(kml::Cutting::Off), kml_test::selectRoles("Lat", "Lon"));
  EXPECT_EQ(body(document, kml::Mode::JoinedPoints), expectedBody({{0, 1, 2, 3, 4}}));
}

TEST(PathWriterTest, FirstColumnTextThatIsNotAnIntegerStopsTheRun) {
  struct Case {
    const char* name;
    std::vector<std::string> numbers;
    const char* message;
  };
  // Rows are converted in pairs, the later row first: in {"x", "2a"} the error names "2a" although
  // "x" comes earlier, and in {"1", "2", "3", "end"} the last row is still converted as the second
  // row of a pair. Trailing blanks, decimal points and empty text are refused, unlike leading
  // blanks.
  const Case cases[] = {
      {"trailing blank", {"7 ", "8"}, "'7 ' is not a valid integer value"},
      {"decimal point", {"3.0", "4"}, "'3.0' is not a valid integer value"},
      {"empty text", {"", "1"}, "'' is not a valid integer value"},
      {"next row converted first", {"x", "2a"}, "'2a' is not a valid integer value"},
      {"next row named before this one", {"1", "2a"}, "'2a' is not a valid integer value"},
      {"row order 1, 0, 2", {"1", "2", "P7"}, "'P7' is not a valid integer value"},
      {"last row still converted as the next one",
       {"1", "2", "3", "end"},
       "'end' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = numbered(c.numbers);
    // The error leaves buildDocument as a text::Error, so no document is returned and the
    // ADD_FAILURE line is reached only if nothing is thrown.
    try {
      kml::buildDocument(t, joined(kml::Cutting::On), kml_test::selectRoles("Lat", "Lon"));
      ADD_FAILURE() << "no error";
    } catch (const text::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The map asks the same rule without an exception: the row that would stop
// the run, the later row's text converted first.
TEST(PathWriterTest, TheCutTestNamesTheRowThatStopsTheRun) {
  struct Case {
    const char* name;
    std::vector<std::string> numbers;
    bool before;
    std::optional<int> stop;
  };
  const Case cases[] = {
      {"a step", {"1", "2"}, false, std::nullopt},
      {"a jump", {"1", "3"}, true, std::nullopt},
      {"no wrap-around", {"2147483647", "-2147483648"}, true, std::nullopt},
      {"this row's text", {"P7", "2"}, false, 0},
      {"the next row's text", {"1", "2a"}, false, 1},
      {"both, the next first", {"P7", "2a"}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = numbered(c.numbers);
    const table::TableRows rows(t);
    // Only first-column texts are read for the cut test here, so no latitude or longitude roles
    // are given.
    const kml::RowValues values(rows, joined(kml::Cutting::On), kml::ColumnRoles{});
    kml::PathCut test;
    // Row 0 has no previous row, so test(values, 0) does not report a cut before it.
    EXPECT_FALSE(test.test(values, 0).before);
    // For row 1 the test compares rows 0 and 1. On a jump, before is true. When a text is not an
    // integer, before stays false and stop names the row that would stop the run: row 1 whenever
    // its text fails, even if row 0 fails too. stopText holds that row's text.
    const kml::Cut cut = test.test(values, 1);
    EXPECT_EQ(cut.before, c.before);
    EXPECT_EQ(cut.stop, c.stop);
    if (c.stop) {
      EXPECT_EQ(cut.stopText, c.numbers[static_cast<std::size_t>(*c.stop)]);
    }
  }
}

TEST(PathWriterTest, PathAfterACutTakesTheColourOfTheRowThatEndedThePreviousOne) {
  // Row 1 ("rosso") ends the first path, because 2 is followed by a jump to 5. The second path,
  // whose own rows say "blu", is therefore styled Rosso, like the first.
  const table::Table t =
      kml_test::makeTable({"N", "Lat", "Lon", "Colore"}, {{"1", "45.0", "12.0", "rosso"},
                                                          {"2", "45.1", "12.1", "rosso"},
                                                          {"5", "45.2", "12.2", "blu"},
                                                          {"6", "45.3", "12.3", "blu"}});
  kml::Options options = joined(kml::Cutting::On);
  options.colourSource = kml::ColourSource::Column;
  const auto document =
      kml::buildDocument(t, options, kml_test::selectRoles("Lat", "Lon", "", "", "Colore"));
  EXPECT_EQ(body(document, kml::Mode::JoinedPoints),
            expectedBody({{0, 1}, {2, 3}}, "<styleUrl>#msn_wht-Rosso</styleUrl>"));
}

TEST(PathWriterTest, EmptyTableWithColourColumnIsOneEmptyGreenPath) {
  // With no rows there is still one empty path, and with no colour cell to read it keeps the Verde
  // style that expectedBody uses by default.
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon", "Colore"}, {});
  kml::Options options = joined(kml::Cutting::On);
  options.colourSource = kml::ColourSource::Column;
  const auto document =
      kml::buildDocument(t, options, kml_test::selectRoles("Lat", "Lon", "", "", "Colore"));
  EXPECT_EQ(body(document, kml::Mode::JoinedPoints), expectedBody({{}}));
}

TEST(PathWriterTest, CoordinateLinesFollowTheAltitudeSourceAndTheNumberFormat) {
  struct Case {
    const char* name;
    kml::NumberFormat format;
    kml::AltitudeSource altitude;
    std::vector<std::string> row;  // lat, lon, altitude
    const char* line;
  };
  using kml::AltitudeSource;
  using kml::NumberFormat;
  // Comma format turns "45,5" into 45.5, while Point format writes "45,5" as it stands, giving
  // "12,5,45,5,0". At ground level the altitude is 0, and in column mode an empty cell leaves the
  // third field empty. Cell texts are XML-escaped.
  const Case cases[] = {
      {"comma, ground level",
       NumberFormat::Comma,
       AltitudeSource::GroundLevel,
       {"45,5", "12,5", "7"},
       "12.5,45.5,0"},
      {"comma, column",
       NumberFormat::Comma,
       AltitudeSource::Column,
       {"45,5", "12,5", "7,5"},
       "12.5,45.5,7.5"},
      {"empty altitude",
       NumberFormat::Comma,
       AltitudeSource::Column,
       {"45,5", "12,5", ""},
       "12.5,45.5,"},
      {"point format",
       NumberFormat::Point,
       AltitudeSource::GroundLevel,
       {"45,5", "12,5"},
       "12,5,45,5,0"},
      {"empty row", NumberFormat::Comma, AltitudeSource::GroundLevel, {}, ",,0"},
      {"escaped",
       NumberFormat::Comma,
       AltitudeSource::Column,
       {"4<5", "1&2", "3>"},
       "1&amp;2,4&lt;5,3&gt;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> row = c.row;
    // "1" fills the first column N, ahead of latitude, longitude and altitude.
    row.insert(row.begin(), "1");
    const table::Table t = kml_test::makeTable({"N", "Lat", "Lon", "Quota"}, {row});
    kml::Options options = joined(kml::Cutting::On);
    options.numberFormat = c.format;
    options.altitudeSource = c.altitude;
    const std::vector<std::string> lines =
        body(kml::buildDocument(t, options, kml_test::selectRoles("Lat", "Lon", "Quota")),
             kml::Mode::JoinedPoints);
    // The ten lines are the six opening lines, one coordinate line and three closing lines, so
    // index 6 is the coordinate line.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], c.line);
  }
}

}  // namespace
