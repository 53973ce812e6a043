/*
 * Checks map::makeScene, which reads table rows under kml::Options and a role selection and
 * returns a Scene: parallel vectors of longitudes, latitudes, colours and source rows, plus paths
 * as index ranges, problems, hints, an optional stop, a legend and a report. The main check
 * compares a scene with the KML document kml::buildDocument writes from the same input; drawnBy
 * parses that document back into placemarks with coordinates and resolved screen colours. Other
 * tests cover cuts, folders, unplaced and blank rows, the columns sceneColumns lists for a
 * TableSnapshot, which option changes sameScene notices, cancellation, rows read from a file, and
 * cuts at the edges of the 4096-row batches.
 */
#include "map/scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "geo/reference_system.h"
#include "kml/kml_test_support.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "table/table_snapshot.h"
#include "text/error.h"

namespace {

using kml_test::makeTable;
using kml_test::selectRoles;

map::Scene sceneOf(const table::Table& t, const kml::Options& options, const kml::RoleSelection& roles) {
  table::TableRows rows(t);
  geo::ReferenceSystem system;
  return map::makeScene(rows, options, roles, system);
}

// from_chars leaves value at 0 when nothing parses and stops at the first character that cannot go
// on a number; the result is not checked, so bad text reads as 0.
double number(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// What a KML document draws, read back from its lines: each placemark's
// coordinates and the screen colour its style gives it.
struct Drawn {
  std::string name;
  // Stays 0 until a styleUrl line inside the placemark sets it.
  map::Rgb colour = 0;
  std::vector<std::pair<double, double>> coordinates;  // longitude, latitude
};

// Reads one tag per line, in the exact forms the document writes. Style ids collect icon and line
// colours; each StyleMap's normal key names a style; a placemark's styleUrl names a style map,
// which is followed to that style. The line after the styleUrl picks the line colour for a
// LineString and the icon colour otherwise, and rgbOfKml turns it into a screen colour.
std::vector<Drawn> drawnBy(const std::string& document) {
  const std::vector<std::string> lines = kml_test::linesOf(document);
  // Cuts a known opening and closing by length only; it does not check that they are there.
  auto between = [](const std::string& line, std::string_view open, std::string_view close) {
    return line.substr(open.size(), line.size() - open.size() - close.size());
  };
  std::map<std::string, std::pair<std::string, std::string>> styles;  // id: icon, line colour
  std::map<std::string, std::string> normalStyle;                      // style map id: its normal style
  std::vector<Drawn> drawn;
  std::string style;
  std::string map;
  bool inCoordinates = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("<Style id=\"")) style = between(line, "<Style id=\"", "\">");
    if (line.starts_with("<StyleMap id=\"")) map = between(line, "<StyleMap id=\"", "\">");
    // The styleUrl on the line after the normal key names the style that the map uses normally.
    if (line == "<key>normal</key>") normalStyle[map] = between(lines[i + 1], "<styleUrl>#", "</styleUrl>");
    if (line.starts_with("<color>")) styles[style].first = between(line, "<color>", "</color>");
    // "<LineStyle> <color>" is 19 characters and the variant without the space is 18; the next 8
    // characters are the colour.
    if (line.starts_with("<LineStyle> <color>")) styles[style].second = line.substr(19, 8);
    if (line.starts_with("<LineStyle><color>")) styles[style].second = line.substr(18, 8);
    if (line == "<Placemark>") drawn.emplace_back();
    // Lines before the first Placemark only fill the style tables.
    if (drawn.empty()) continue;
    if (line.starts_with("<name>")) drawn.back().name = between(line, "<name>", "</name>");
    if (line.starts_with("<styleUrl>#") && !drawn.empty()) {
      const auto& colours = styles[normalStyle[between(line, "<styleUrl>#", "</styleUrl>")]];
      const bool path = lines[i + 1] == "<LineString>";
      drawn.back().colour = map::rgbOfKml(path ? colours.second : colours.first);
    }
    // A coordinate reads "longitude,latitude" with an optional third field. When there is no
    // second comma, find returns npos, and the oversized length makes substr take the rest of the
    // text.
    auto addCoordinates = [&](const std::string& text) {
      const std::size_t comma = text.find(',');
      drawn.back().coordinates.emplace_back(number(text.substr(0, comma)),
                                            number(text.substr(comma + 1, text.find(',', comma + 1) - comma - 1)));
    };
    // Coordinates sit either on the tag's own line, when text follows the 13-character tag, or one
    // per line until the closing tag.
    if (line.starts_with("<coordinates>") && line.size() > 13) {
      addCoordinates(between(line, "<coordinates>", "</coordinates>"));
    }
    // Closing is checked before adding and opening after, so neither tag line is parsed as a
    // coordinate.
    if (line == "</coordinates>") inCoordinates = false;
    if (inCoordinates) addCoordinates(line);
    if (line == "<coordinates>") inCoordinates = true;
  }
  // A legend's placemarks draw nothing.
  std::erase_if(drawn, [](const Drawn& d) { return d.coordinates.empty() && d.name.rfind("Percorso_", 0) != 0; });
  return drawn;
}

// A survey as it comes: colours in words the run knows and one it does
// not, an empty colour, point numbers that jump, a cell that is no number.
table::Table survey() {
  // The fourth row's latitude "45,4x" is no number, so in every case it is the one unplaced row,
  // table index 3.
  return makeTable({"Punto", "Lat", "Lon", "Nome", "Colore"},
                   {{"1", "45,43612", "10,98564", "Caposaldo", "rosso"},
                    {"2", "45,43640", "10,98602", "Picchetto", "verde"},
                    {"3", "45,43671", "10,98647", "Picchetto", "fucsia"},
                    {"4", "45,4x", "10,98695", "Spigolo", "giallo"},
                    {"5", "45,43722", "10,98741", "Picchetto", ""},
                    {"20", "45,43590", "10,98700", "Albero", "arancione"},
                    {"21", "45,43615", "10,98748", "Albero", "blu"},
                    {"22", "45,43641", "10,98790", "Lampione", "viola"},
                    {"40", "45,43662", "10,98838", "Albero", "arancione"}});
}

// Every row the scene places is where the document puts it and in the
// colour the document's style gives it; every other row is a problem.
TEST(PreviewTest, TheSceneDrawsWhatTheDocumentHolds) {
  struct Case {
    const char* name;
    kml::Mode mode;
    kml::Cutting cutting;
    kml::ColourSource colourSource;
    const char* oneColour;
    kml::ColourWords words = kml::ColourWords::Italian;
  };
  using enum kml::ColourSource;
  // The cases cross both modes, cutting and each colour source, two with the extended colour
  // words; oneColour is set even where the source ignores it.
  const Case cases[] = {
      {"single points, one colour", kml::Mode::SinglePoints, kml::Cutting::Off, OneColour, "giallo"},
      {"single points, colour column", kml::Mode::SinglePoints, kml::Cutting::Off, Column, "verde"},
      {"one path, colour column", kml::Mode::JoinedPoints, kml::Cutting::Off, Column, "verde"},
      {"cut paths, colour column", kml::Mode::JoinedPoints, kml::Cutting::On, Column, "verde"},
      {"cut paths, one colour", kml::Mode::JoinedPoints, kml::Cutting::On, OneColour, "viola"},
      {"single points, more colour words", kml::Mode::SinglePoints, kml::Cutting::Off, Column, "verde",
       kml::ColourWords::Extended},
      {"cut paths, more colour words", kml::Mode::JoinedPoints, kml::Cutting::On, Column, "verde",
       kml::ColourWords::Extended},
      {"single points, a colour for each name", kml::Mode::SinglePoints, kml::Cutting::Off, Category, "verde"},
      {"cut paths, a colour for each name", kml::Mode::JoinedPoints, kml::Cutting::On, Category, "verde"},
  };
  const table::Table t = survey();
  kml::RoleSelection roles = selectRoles("Lat", "Lon", "", "Nome", "Colore");
  roles.category = "Nome";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kml::Options options;
    options.mode = c.mode;
    options.cutting = c.cutting;
    options.colourSource = c.colourSource;
    options.oneColour = c.oneColour;
    options.colourWords = c.words;
    const std::vector<Drawn> drawn = drawnBy(kml::buildDocument(t, options, roles));
    const map::Scene scene = sceneOf(t, options, roles);

    ASSERT_EQ(scene.problems.size(), 1u);
    EXPECT_EQ(scene.problems[0].row, 3);
    // One of the nine rows is unplaced, so the scene holds eight points.
    ASSERT_EQ(scene.size(), 8u);
    if (c.mode == kml::Mode::SinglePoints) {
      // The document draws every row, the unplaced one too, so placemark index equals table row,
      // and scene.rows[p] finds the placemark for point p.
      ASSERT_EQ(drawn.size(), 9u);
      for (std::size_t p = 0; p < scene.size(); ++p) {
        const Drawn& placemark = drawn[static_cast<std::size_t>(scene.rows[p])];
        EXPECT_DOUBLE_EQ(scene.longitudes[p], placemark.coordinates.at(0).first);
        EXPECT_DOUBLE_EQ(scene.latitudes[p], placemark.coordinates.at(0).second);
        EXPECT_EQ(scene.colours[p], placemark.colour) << "row " << scene.rows[p];
      }
      continue;
    }
    // Paths and path placemarks pair up in order, each placemark named "Percorso_" with the path's
    // number.
    ASSERT_EQ(scene.paths.size(), drawn.size());
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      const map::Scene::Path& path = scene.paths[k];
      EXPECT_EQ("Percorso_" + std::to_string(path.number), drawn[k].name);
      EXPECT_EQ(path.colour, drawn[k].colour);
      // The document also holds the row that cannot be placed, as it stands.
      std::vector<std::pair<double, double>> placed;
      for (const auto& coordinate : drawn[k].coordinates) {
        // The unplaced row reads back at latitude 45.4, and no placed row of this survey has
        // exactly that latitude, so dropping it leaves only the placed vertices.
        if (coordinate.second != 45.4) placed.push_back(coordinate);
      }
      ASSERT_EQ(path.end - path.first, placed.size());
      for (std::size_t p = path.first; p < path.end; ++p) {
        EXPECT_DOUBLE_EQ(scene.longitudes[p], placed[p - path.first].first);
        EXPECT_DOUBLE_EQ(scene.latitudes[p], placed[p - path.first].second);
        EXPECT_EQ(scene.colours[p], path.colour);
      }
    }
  }
}

// With folders a path ends where the folder's value changes, as the run ends it.
TEST(PreviewTest, PathsDoNotCrossFolders) {
  // Tipo runs A, A, B, A, A: a path ends each time the value changes, even when it returns to A,
  // giving rows {0, 1}, {2}, {3, 4}. The dot decimals call for the point number format.
  const table::Table t = makeTable({"Punto", "Lat", "Lon", "Tipo"}, {{"1", "45.1", "9.1", "A"},
                                                                     {"2", "45.2", "9.2", "A"},
                                                                     {"3", "45.3", "9.3", "B"},
                                                                     {"4", "45.4", "9.4", "A"},
                                                                     {"5", "45.5", "9.5", "A"}});
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.numberFormat = kml::NumberFormat::Point;
  options.folders = kml::Folders::ByColumn;
  kml::RoleSelection roles = selectRoles("Lat", "Lon");
  roles.folder = "Tipo";
  const map::Scene scene = sceneOf(t, options, roles);
  std::vector<std::vector<int>> paths;
  for (const map::Scene::Path& path : scene.paths) {
    paths.emplace_back();
    for (std::size_t p = path.first; p < path.end; ++p) paths.back().push_back(scene.rows[p]);
  }
  EXPECT_EQ(paths, (std::vector<std::vector<int>>{{0, 1}, {2}, {3, 4}}));
  // The document holds the same three lines, folder by folder.
  const std::vector<Drawn> drawn = drawnBy(kml::buildDocument(t, options, roles));
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].coordinates.size() + drawn[1].coordinates.size() + drawn[2].coordinates.size(), 5u);
}

TEST(PreviewTest, ColoursAreTheCataloguesOnTheScreen) {
  // The icon colours, as a surveyor sees them; a word the run does not know
  // is violet for a point and green for a path, as in the document.
  const table::Table t = makeTable({"Lat", "Lon", "Colore"}, {{"45", "11", "rosso"},
                                                               {"45", "11", "verde"},
                                                               {"45", "11", "blu"},
                                                               {"45", "11", "giallo"},
                                                               {"45", "11", "arancione"},
                                                               {"45", "11", "viola"},
                                                               {"45", "11", "Rosso"}});
  kml::Options options;
  options.colourSource = kml::ColourSource::Column;
  const map::Scene points = sceneOf(t, options, selectRoles("Lat", "Lon", "", "", "Colore"));
  // Colours read as 0xRRGGBB. The capitalised "Rosso" gets the same violet as viola, so the match
  // with a colour word is case-sensitive.
  EXPECT_EQ(points.colours,
            (std::vector<map::Rgb>{0xFF0000, 0x55FF00, 0x0000FF, 0xFFFF00, 0xFF5500, 0x5500FF, 0x5500FF}));

  table::Table unknown = makeTable({"N", "Lat", "Lon", "Colore"}, {{"1", "45", "11", "Rosso"}});
  options.mode = kml::Mode::JoinedPoints;
  const map::Scene path = sceneOf(unknown, options, selectRoles("Lat", "Lon", "", "", "Colore"));
  ASSERT_EQ(path.paths.size(), 1u);
  // The same unknown word gives a path 0x00FF00.
  EXPECT_EQ(path.paths[0].colour, 0x00FF00u);
}

TEST(PreviewTest, PathsAreCutWhereThePointNumbersJump) {
  // Numbers run 1, 2, 7, 8, 9, 3: cuts fall after 2 and after 9. Row 3 (number 8) has no latitude,
  // so rows {0, 1, 2, 4, 5} become points 0–4 and the paths are points [0, 2), [2, 4) and [4, 5).
  // Path 0 takes row 0's rosso; path 1 takes blu from row 1, which ended path 0; path 2 takes
  // verde from row 4, which ended path 1, and is numbered 3 after its first row.
  const table::Table t = makeTable({"N", "Lat", "Lon", "Colore"}, {{"1", "45,1", "11,1", "rosso"},
                                                                    {"2", "45,2", "11,2", "blu"},
                                                                    {"7", "45,3", "11,3", "giallo"},
                                                                    {"8", "", "11,4", "verde"},
                                                                    {"9", "45,5", "11,5", "verde"},
                                                                    {"3", "45,6", "11,6", "viola"}});
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.cutting = kml::Cutting::On;
  options.colourSource = kml::ColourSource::Column;
  const map::Scene scene = sceneOf(t, options, selectRoles("Lat", "Lon", "", "", "Colore"));
  ASSERT_EQ(scene.paths.size(), 3u);
  // The unplaced row 8 is left out of its path but the path goes on; a path
  // takes the colour of the row that ended the one before.
  const std::vector<std::size_t> firsts = {scene.paths[0].first, scene.paths[1].first, scene.paths[2].first};
  const std::vector<std::size_t> ends = {scene.paths[0].end, scene.paths[1].end, scene.paths[2].end};
  EXPECT_EQ(firsts, (std::vector<std::size_t>{0, 2, 4}));
  EXPECT_EQ(ends, (std::vector<std::size_t>{2, 4, 5}));
  EXPECT_EQ(scene.paths[0].colour, 0xFF0000u);
  EXPECT_EQ(scene.paths[1].colour, 0x0000FFu);
  EXPECT_EQ(scene.paths[2].colour, 0x00FF00u);
  EXPECT_EQ(scene.paths[2].number, 3);
  EXPECT_EQ(scene.rows, (std::vector<int>{0, 1, 2, 4, 5}));
}

// The scene says what would stop the run, with the run's own words, and
// draws no path then.
TEST(PreviewTest, AFirstColumnTextThatIsNoIntegerStopsThePaths) {
  struct Case {
    const char* name;
    std::vector<std::string> numbers;
    int row;
  };
  // Each case gives the row the stop names: with A and B both first, the stop names row 1, not 0.
  const Case cases[] = {
      {"in the middle", {"1", "2", "P7", "4"}, 2},
      {"the first two, the next converted first", {"A", "B", "3"}, 1},
      {"the first only", {"A", "2", "3"}, 0},
      {"the last row", {"1", "2", "x"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& n : c.numbers) rows.push_back({n, "45", "11"});
    const table::Table t = makeTable({"N", "Lat", "Lon"}, rows);
    kml::Options options;
    options.mode = kml::Mode::JoinedPoints;
    options.cutting = kml::Cutting::On;
    const kml::RoleSelection roles = selectRoles("Lat", "Lon");
    // The run's message in options.language is compared with the scene's; if buildDocument does
    // not throw, the message stays empty.
    std::string message;
    try {
      kml::buildDocument(t, options, roles);
    } catch (const text::Error& e) {
      message = e.text(options.language);
    }
    const map::Scene scene = sceneOf(t, options, roles);
    ASSERT_TRUE(scene.stop.has_value());
    EXPECT_EQ(scene.stop->row, c.row);
    EXPECT_EQ(scene.stop->message, message);
    EXPECT_TRUE(scene.paths.empty());
    // Every row is still placed as a point when the stop drops the paths.
    EXPECT_EQ(scene.size(), c.numbers.size());
  }
  // Without the cut the same table draws its path.
  const table::Table t = makeTable({"N", "Lat", "Lon"}, {{"A", "45", "11"}, {"B", "46", "11"}});
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  const map::Scene scene = sceneOf(t, options, selectRoles("Lat", "Lon"));
  EXPECT_FALSE(scene.stop.has_value());
  EXPECT_EQ(scene.paths.size(), 1u);
}

TEST(PreviewTest, RowsThatCannotBePlacedAreListedWithTheirReasons) {
  // Row 1 gives two reasons, one for each cell: a comma in point format and text that is no
  // number. Row 2's latitude of 95 is out of range. Row 3's degrees and minutes read as 45.5,
  // 11.25 and become point 1.
  const table::Table t = makeTable({"Lat", "Lon"}, {{"45.5", "11.25"},
                                                     {"45,5", "abc"},
                                                     {"95", "11"},
                                                     {"45°30'N", "11°15'E"}});
  kml::Options options;
  options.numberFormat = kml::NumberFormat::Point;
  const map::Scene scene = sceneOf(t, options, selectRoles("Lat", "Lon"));
  EXPECT_EQ(scene.rows, (std::vector<int>{0, 3}));
  EXPECT_DOUBLE_EQ(scene.latitudes[1], 45.5);
  EXPECT_DOUBLE_EQ(scene.longitudes[1], 11.25);
  ASSERT_EQ(scene.problems.size(), 2u);
  EXPECT_EQ(scene.problems[0].row, 1);
  ASSERT_EQ(scene.problems[0].count, 2);
  EXPECT_EQ(scene.problems[0].problems[0].reason, geo::Reason::CommaInPointFormat);
  EXPECT_EQ(scene.problems[0].problems[1].reason, geo::Reason::NotANumber);
  EXPECT_EQ(scene.problems[1].row, 2);
  EXPECT_EQ(scene.problems[1].problems[0].reason, geo::Reason::LatitudeOutOfRange);
  // pointOfRow maps a table row to its point index, and is empty for a row that is not placed.
  EXPECT_EQ(scene.pointOfRow(3), 1u);
  EXPECT_FALSE(scene.pointOfRow(1).has_value());
}

// Latitude and longitude taken the wrong way round are placed where they
// say, and the scene carries the hint that tells the user so.
TEST(PreviewTest, ASwappedTableIsPlacedAsItSaysAndHinted) {
  std::vector<std::vector<std::string>> rows;
  // Row r reads latitude 10.9r and longitude 45.4r, so r = 0 gives 10.90 and 45.40: values of the
  // other column for a place in Italy.
  for (int r = 0; r < 10; ++r) rows.push_back({"10,9" + std::to_string(r), "45,4" + std::to_string(r)});
  const table::Table t = makeTable({"Lat", "Lon"}, rows);
  const map::Scene scene = sceneOf(t, kml::Options{}, selectRoles("Lat", "Lon"));
  ASSERT_EQ(scene.size(), 10u);
  EXPECT_NEAR(scene.latitudes[0], 10.9, 1e-12);
  ASSERT_EQ(scene.hints.size(), 1u);
  EXPECT_EQ(scene.hints[0].kind, geo::HintKind::ColumnsSwappedInItaly);
}

TEST(PreviewTest, SinglePointsCarryTheirNamesCutAtACharacter) {
  // 79 a's, then è (two bytes in UTF-8), then bbb; the expected name ends at the last a and keeps
  // no part of è.
  const std::string longName = std::string(79, 'a') + "è" + "bbb";
  const table::Table t = makeTable({"Lat", "Lon", "Nome"}, {{"45", "11", "Caposaldo"},
                                                             {"", "11", "Lost"},
                                                             {"46", "11", longName}});
  kml::Options options;
  options.descriptionSource = kml::DescriptionSource::Column;
  const map::Scene scene = sceneOf(t, options, selectRoles("Lat", "Lon", "", "Nome"));
  // The row with no latitude is not placed, so point 1 is the long name's row.
  ASSERT_EQ(scene.size(), 2u);
  EXPECT_EQ(scene.name(0), "Caposaldo");
  EXPECT_EQ(scene.name(1), std::string(79, 'a'));

  options.descriptionSource = kml::DescriptionSource::None;
  EXPECT_EQ(sceneOf(t, options, selectRoles("Lat", "Lon", "", "Nome")).name(0), "");
  options.descriptionSource = kml::DescriptionSource::Column;
  options.mode = kml::Mode::JoinedPoints;
  // Joined points carry no names even with a description column.
  EXPECT_EQ(sceneOf(t, options, selectRoles("Lat", "Lon", "", "Nome")).name(0), "");
}

// A copy of the columns the scene reads draws the same scene as the table.
TEST(PreviewTest, TheSceneColumnsAreAllItReads) {
  const table::Table t = survey();
  const kml::RoleSelection roles = selectRoles("Lat", "Lon", "", "Nome", "Colore");
  for (kml::Mode mode : {kml::Mode::SinglePoints, kml::Mode::JoinedPoints}) {
    kml::Options options;
    options.mode = mode;
    options.cutting = kml::Cutting::On;
    options.colourSource = kml::ColourSource::Column;
    options.descriptionSource = kml::DescriptionSource::Column;
    // sceneColumns lists the columns these options read, with cutting on and description from a
    // column, so the point-number and name columns are needed too; the snapshot holds only those.
    const std::vector<int> columns = map::sceneColumns(options, kml::resolveRoles(table::TableRows(t), roles));
    table::TableSnapshot copy(t, columns);
    geo::ReferenceSystem system;
    const map::Scene fromCopy = map::makeScene(copy, options, roles, system);
    const map::Scene fromTable = sceneOf(t, options, roles);
    EXPECT_EQ(fromCopy.rows, fromTable.rows);
    EXPECT_EQ(fromCopy.colours, fromTable.colours);
    EXPECT_EQ(fromCopy.nameTexts, fromTable.nameTexts);
    EXPECT_EQ(fromCopy.paths.size(), fromTable.paths.size());
  }
}

// Blank rows are neither points nor problems, the cut and the folders pass
// over them; a copy of a few columns knows them by every column.
TEST(PreviewTest, BlankRowsAreNeitherPointsNorProblems) {
  const std::vector<std::string> headers = {"N", "Lat", "Lon", "Tipo", "Nota"};
  const std::vector<std::vector<std::string>> filled = {
      {"1", "45.1", "9.1", "a"}, {"2", "45.2", "9.2", "a"}, {"3", "x", "9.3", "b"},
      {"7", "45.7", "9.7", "b"}, {"8", "45.8", "9.8", "b"}};
  const std::vector<std::string> blank = {" ", "", "\xC2\xA0"};
  // The filled rows land at indices 1, 3, 5, 8 and 9, and the other six rows are blank. Index 5
  // holds the row whose latitude is x, so it is the one problem, and the points are rows 1, 3, 8
  // and 9.
  const std::vector<std::vector<std::string>> spaced = {
      {},        filled[0], blank, filled[1], {}, filled[2], blank, {}, filled[3], filled[4], {}};
  // A row whose only text is in a column no copy holds is not blank.
  std::vector<std::vector<std::string>> noted = spaced;
  // The inserted row at index 4 has text only in Nota, which no scene column covers; the old index
  // 4 moves to 5.
  noted.insert(noted.begin() + 4, {"", "", "", "", "nota"});
  kml::RoleSelection roles = selectRoles("Lat", "Lon", "", "", "");
  roles.folder = "Tipo";
  struct Case {
    const char* name;
    kml::Mode mode;
    kml::Cutting cutting;
    kml::Folders folders;
  };
  const Case cases[] = {
      {"single points", kml::Mode::SinglePoints, kml::Cutting::Off, kml::Folders::Off},
      {"cut paths", kml::Mode::JoinedPoints, kml::Cutting::On, kml::Folders::Off},
      {"paths in folders", kml::Mode::JoinedPoints, kml::Cutting::Off, kml::Folders::ByColumn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kml::Options options;
    options.mode = c.mode;
    options.cutting = c.cutting;
    options.folders = c.folders;
    // The same rows with no blanks between them give the scene the spaced table must match in
    // positions and path bounds.
    const map::Scene expected = sceneOf(makeTable(headers, filled), options, roles);
    const map::Scene got = sceneOf(makeTable(headers, spaced), options, roles);
    EXPECT_EQ(got.longitudes, expected.longitudes);
    EXPECT_EQ(got.latitudes, expected.latitudes);
    EXPECT_EQ(got.rows, (std::vector<int>{1, 3, 8, 9}));
    ASSERT_EQ(got.problems.size(), 1u);
    EXPECT_EQ(got.problems[0].row, 5);
    // The report counts the five filled rows apart from the six blank ones.
    EXPECT_EQ(got.report.rows(), 5);
    EXPECT_EQ(got.report.blankRows(), 6);
    EXPECT_FALSE(got.stop);
    ASSERT_EQ(got.paths.size(), expected.paths.size());
    for (std::size_t k = 0; k < got.paths.size(); ++k) {
      EXPECT_EQ(got.paths[k].first, expected.paths[k].first);
      EXPECT_EQ(got.paths[k].end, expected.paths[k].end);
    }

    const table::Table withNote = makeTable(headers, noted);
    const std::vector<int> columns = map::sceneColumns(options, kml::resolveRoles(table::TableRows(withNote), roles));
    table::TableSnapshot copy(withNote, columns);
    EXPECT_FALSE(copy.isBlankRow(4));
    EXPECT_TRUE(copy.isBlankRow(5));
    geo::ReferenceSystem system;
    const map::Scene fromCopy = map::makeScene(copy, options, roles, system);
    // The snapshot lacks Nota, so only isBlankRow tells it that row 4 is not blank; that row then
    // counts beside the x row as a problem, while the blank count stays 6.
    EXPECT_EQ(fromCopy.problems.size(), 2u) << "the noted row is a problem, with nothing to place";
    EXPECT_EQ(fromCopy.report.blankRows(), 6);
  }
}

TEST(PreviewTest, SameSceneIgnoresWhatDoesNotChangeTheDrawing) {
  kml::Options a;
  kml::Options b;
  b.layerName = "Altro";
  b.altitudeSource = kml::AltitudeSource::Column;
  // Layer name and altitude source leave the scene alone; each later check resets b to a so only
  // one option differs.
  EXPECT_TRUE(map::sameScene(a, b));
  b.oneColour = "rosso";
  EXPECT_FALSE(map::sameScene(a, b));
  b = a;
  b.numberFormat = kml::NumberFormat::Point;
  EXPECT_FALSE(map::sameScene(a, b));
  b = a;
  b.cutting = kml::Cutting::On;
  EXPECT_FALSE(map::sameScene(a, b));
  b = a;
  b.wrapLongitudes = kml::WrapLongitudes::On;  // points move half the world
  EXPECT_FALSE(map::sameScene(a, b));
}

TEST(PreviewTest, ACancelledSceneSaysSo) {
  std::vector<std::vector<std::string>> rows(10000, {"45", "11"});
  const table::Table t = makeTable({"Lat", "Lon"}, rows);
  // The flag is set before the call, so the build can stop early; the scene marks itself cancelled
  // and holds fewer than all rows.
  std::atomic<bool> cancel{true};
  table::TableRows source(t);
  geo::ReferenceSystem system;
  const map::Scene scene = map::makeScene(source, kml::Options{}, selectRoles("Lat", "Lon"), system, &cancel);
  EXPECT_TRUE(scene.cancelled);
  EXPECT_LT(scene.size(), 10000u);
}

TEST(PreviewTest, RowsReadFromAFileAreCounted) {
  // The header line is not counted: rowCount is 3, and the row with x is not placed, leaving 2
  // points.
  table::FileRows rows(text::InMemory{"Lat;Lon\n45;11\n46;12\nx;12\n"});
  geo::ReferenceSystem system;
  const map::Scene scene = map::makeScene(rows, kml::Options{}, selectRoles("Lat", "Lon"), system);
  EXPECT_EQ(scene.rowCount, 3);
  EXPECT_EQ(scene.size(), 2u);
}

// The rows come in batches of 4096, the next converted beside the one being
// read: paths cut and rows unplaced on both sides of the batches' edges are
// where the run puts them.
TEST(PreviewTest, CutsAndProblemsAtTheEdgesOfTheBatches) {
  constexpr int kRows = 9000;
  // Rows 4095 and 4096 sit on either side of the first batch edge and 8191 and 8192 on either side
  // of the second. After each row in cutAfter the number jumps by 10 instead of 1, which cuts the
  // path.
  const std::set<int> cutAfter = {0, 4094, 4095, 4096, 8191, 8192, 8998};
  const std::set<int> unplaced = {4095, 4096, 8192, 8193};
  std::vector<std::vector<std::string>> rows;
  for (int r = 0, number = 1; r < kRows; ++r) {
    // Latitudes read 45. followed by the row index, so rows keep their own positions; unplaced
    // rows get x.
    rows.push_back({std::to_string(number), unplaced.count(r) ? "x" : "45." + std::to_string(r), "11.5"});
    number += cutAfter.count(r) ? 10 : 1;
  }
  const table::Table t = makeTable({"N", "Lat", "Lon"}, rows);
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.cutting = kml::Cutting::On;
  options.numberFormat = kml::NumberFormat::Point;
  const kml::RoleSelection roles = selectRoles("Lat", "Lon");
  const map::Scene scene = sceneOf(t, options, roles);
  const std::vector<Drawn> drawn = drawnBy(kml::buildDocument(t, options, roles));

  // A new path starts after each cut row except the last row. Cuts after 4094, 4095 and 4096 with
  // 4095 and 4096 unplaced leave two empty paths, and the cut after 8192 leaves one more, so three
  // of the eight paths are empty, as in the document.
  std::vector<std::vector<int>> expected(1);
  for (int r = 0; r < kRows; ++r) {
    if (!unplaced.count(r)) expected.back().push_back(r);
    if (cutAfter.count(r) && r + 1 < kRows) expected.emplace_back();
  }
  ASSERT_EQ(scene.paths.size(), expected.size());
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    const map::Scene::Path& path = scene.paths[k];
    EXPECT_EQ(std::vector<int>(scene.rows.begin() + static_cast<std::ptrdiff_t>(path.first),
                               scene.rows.begin() + static_cast<std::ptrdiff_t>(path.end)),
              expected[k]);
    EXPECT_EQ("Percorso_" + std::to_string(path.number), drawn[k].name);
  }
  std::vector<int> problemRows;
  for (const map::Scene::Problem& problem : scene.problems) problemRows.push_back(problem.row);
  // The set iterates in ascending order, the order the problems come in.
  EXPECT_EQ(problemRows, std::vector<int>(unplaced.begin(), unplaced.end()));
  EXPECT_EQ(scene.report.rows(), kRows);
  EXPECT_EQ(scene.report.rowsWithProblems(), 4);
}

}  // namespace
