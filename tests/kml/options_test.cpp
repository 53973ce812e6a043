// The options beyond the default ones: a golden document of a small table
// for each, checked by the schema and read back by GDAL's two KML readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kml/kml_reading.h"
#include "kml/kml_test_support.h"
#include "kml/run.h"
#include "table/progress.h"
#include "table/table.h"
#include "text/utf8.h"

namespace {

using kml::AltitudeSource;
using kml::ColourSource;
using kml::Mode;

// name is both the golden file name and the name of the copy written to a temporary folder.
struct Document {
  std::string name;
  table::Table table;
  kml::Options options;
  kml::RoleSelection roles;
};

// Seven columns. Cells use a comma as the decimal point.
const std::vector<std::string> kHeaders = {"Numero", "Lat", "Lon", "Quota", "Nome", "Colore", "Tipo"};

// Altitude from "Quota", names from "Nome", colour from "Colore". Folder and category are set only
// when given.
kml::RoleSelection roles(std::optional<std::string> folder = std::nullopt,
                         std::optional<std::string> category = std::nullopt) {
  kml::RoleSelection selection{"Lat", "Lon", "Quota", "Nome", "Colore"};
  selection.folder = std::move(folder);
  selection.category = std::move(category);
  return selection;
}

// The base for every golden set: placemark names come from the description column.
kml::Options withNames() {
  kml::Options options;
  options.descriptionSource = kml::DescriptionSource::Column;
  return options;
}

// Six rows: two kinds of point interleaved, numbers that jump after row 2.
table::Table survey() {
  return kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1", "101,5", "P1", "rosso", "Pozzo & <sorgente>"},
                                        {"2", "45,2", "12,2", "102", "P2", "blu", "Pozzo & <sorgente>"},
                                        {"3", "45,3", "12,3", "103", "P3", "blu", "Città 中"},
                                        {"7", "45,7", "12,7", "107", "P7", "giallo", "Città 中"},
                                        {"8", "45,8", "12,8", "108", "P8", "giallo", ""},
                                        {"9", "45,9", "12,9", "109", "P9", "verde", "Pozzo & <sorgente>"}});
}

// Each entry copies and changes an earlier option set, so the documents differ by one or two
// options. The order matters: GdalReadsTheBalloonFieldsAsAttributesOfEveryPoint uses element 0.
std::vector<Document> goldenDocuments() {
  std::vector<Document> documents;

  // Headers repeated, empty, the readers' own and with characters that need
  // escaping or that a balloon cannot name; values to escape.
  kml::Options balloon = withNames();
  balloon.balloon = kml::Balloon::AllColumns;
  // The second row has only three cells, so the balloon must cope with missing cells.
  documents.push_back(
      {"balloon_single_points.kml",
       kml_test::makeTable({"Numero", "Lat", "Lon", "Quota", "quota", "", "Nome & <tipo> \"q\"", "name", "a/b[c]"},
                           {{"1", "45,1", "12,1", "10", "11", "x", "A & B <c> \"d\"", "Pozzo 1", "Località 中"},
                            {"2", "45,2", "12,2"}}),
       balloon,
       {"Lat", "Lon", "Quota", "Nome & <tipo> \"q\"", "Colore"}});
  // The paths version of the balloon set uses survey() instead, since joined points need several
  // rows.
  kml::Options balloonPaths = balloon;
  balloonPaths.mode = Mode::JoinedPoints;
  balloonPaths.cutting = kml::Cutting::On;
  documents.push_back({"balloon_joined_points_cut.kml", survey(), balloonPaths, roles()});

  kml::Options folders = withNames();
  folders.folders = kml::Folders::ByColumn;
  documents.push_back({"folders_single_points.kml", survey(), folders, roles("Tipo")});
  kml::Options folderPaths = folders;
  folderPaths.mode = Mode::JoinedPoints;
  folderPaths.cutting = kml::Cutting::On;
  folderPaths.colourSource = ColourSource::Column;
  documents.push_back({"folders_joined_points_cut.kml", survey(), folderPaths, roles("Tipo")});
  kml::Options foldersBalloon = folders;
  foldersBalloon.balloon = kml::Balloon::AllColumns;
  documents.push_back({"folders_balloon.kml", survey(), foldersBalloon, roles("Tipo")});

  kml::Options words = withNames();
  words.colourSource = ColourSource::Column;
  words.colourWords = kml::ColourWords::Extended;
  // Every row ends a path, so that each path shows a row's colour.
  auto colours = [] {
    return kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1", "", "Red", "Red"},
                                     {"3", "45,2", "12,2", "", "#00FF7f", "#00FF7f"},
                                     {"5", "45,3", "12,3", "", "7f0000ff", "7f0000ff"},
                                     {"7", "45,4", "12,4", "", "white twice", "white"},
                                     {"9", "45,5", "12,5", "", "white twice", " White "},
                                     {"11", "45,6", "12,6", "", "verde", "verde"},
                                     {"13", "45,7", "12,7", "", "no colour", "nessuno"},
                                     {"15", "45,8", "12,8", "", "empty", ""}});
  };
  // colours() is called once per document, so each Document holds its own table.
  documents.push_back({"colour_words_single_points.kml", colours(), words, roles()});
  kml::Options wordPaths = words;
  wordPaths.mode = Mode::JoinedPoints;
  wordPaths.cutting = kml::Cutting::On;
  documents.push_back({"colour_words_joined_points_cut.kml", colours(), wordPaths, roles()});

  kml::Options categories = withNames();
  categories.colourSource = ColourSource::Category;
  // Category colours without folders give the legend folder. The next set takes folders and
  // categories from the same column.
  documents.push_back({"colour_by_category_legend.kml", survey(), categories, roles(std::nullopt, "Tipo")});
  kml::Options categoryFolders = categories;
  categoryFolders.folders = kml::Folders::ByColumn;
  documents.push_back({"colour_by_category_folders.kml", survey(), categoryFolders, roles("Tipo", "Tipo")});

  // Heights relative to the ground and extruded, with the altitude read from Quota. Later sets
  // derive the paths, then absolute heights without cutting.
  kml::Options heights = withNames();
  heights.altitudeSource = AltitudeSource::Column;
  heights.altitudeMode = kml::AltitudeMode::RelativeToGround;
  heights.extrusion = kml::Extrusion::On;
  documents.push_back({"altitude_relative_extruded_points.kml", survey(), heights, roles()});
  kml::Options heightPaths = heights;
  heightPaths.mode = Mode::JoinedPoints;
  heightPaths.cutting = kml::Cutting::On;
  documents.push_back({"altitude_relative_extruded_paths.kml", survey(), heightPaths, roles()});
  kml::Options absoluteExtruded = heightPaths;
  absoluteExtruded.altitudeMode = kml::AltitudeMode::Absolute;
  absoluteExtruded.cutting = kml::Cutting::Off;
  documents.push_back({"altitude_absolute_extruded_paths.kml", survey(), absoluteExtruded, roles()});
  return documents;
}

// The document is built from the Document's table, options and roles.
std::string build(const Document& d) { return kml::buildDocument(d.table, d.options, d.roles); }

// In English, one for each text the run adds: a nameless column's field,
// the empty value's folder, the legend.
std::vector<Document> englishDocuments() {
  std::vector<Document> documents;
  for (Document& d : goldenDocuments()) {
    if (d.name == "balloon_single_points.kml" || d.name == "folders_single_points.kml" ||
        d.name == "colour_by_category_legend.kml") {
      d.name.insert(d.name.size() - 4, "_en");
      d.options.language = text::Language::English;
      documents.push_back(std::move(d));
    }
  }
  return documents;
}

// Each document is compared with its golden file and also written to a temporary folder. The
// schema check runs last, over all three files.
TEST(OptionsTest, EnglishGoldenDocumentsMatchByteForByte) {
  const std::vector<Document> documents = englishDocuments();
  ASSERT_EQ(documents.size(), 3u);
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    kml_test::expectMatchesGolden(d.name, build(d));
    files.push_back(dir.write(d.name, build(d)));
  }
  kml_test::expectSchemaValid(files);
}

// Only the texts the run adds change with the language: the names the
// documents always had (styles, "Percorso_N", the description line) stay.
TEST(OptionsTest, TheLanguageChangesOnlyTheAddedTexts) {
  // Builds each golden set in English, turns the three added English texts back into Italian and
  // expects the Italian document exactly. Any other text that changed with the language would make
  // the two differ.
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    kml::Options english = d.options;
    english.language = text::Language::English;
    std::string text = kml::buildDocument(d.table, english, d.roles);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<name>Legend</name>", "<name>Legenda</name>"},
                                   {"<name>(empty)</name>", "<name>(vuoto)</name>"},
                                   {"Column 6", "Colonna 6"}}) {
      // Moving past the inserted text after each replacement keeps the search from matching inside
      // what was just written.
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
      }
    }
    EXPECT_EQ(text, build(d));
  }
}

TEST(OptionsTest, GoldenDocumentsMatchByteForByte) {
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    kml_test::expectMatchesGolden(d.name, build(d));
  }
}

TEST(OptionsTest, GoldenDocumentsAreSchemaValid) {
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (const Document& d : goldenDocuments()) files.push_back(dir.write(d.name, build(d)));
  kml_test::expectSchemaValid(files);
}

// altitudeSource stays at its default here. For both modes, setting relative-to-ground and
// extrusion must leave the document identical to the plain one.
TEST(OptionsTest, HeightsOptionsLeaveGroundLevelAsItWas) {
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints}) {
    kml::Options plain;
    plain.mode = mode;
    kml::Options heights = plain;
    heights.altitudeMode = kml::AltitudeMode::RelativeToGround;
    heights.extrusion = kml::Extrusion::On;
    EXPECT_EQ(kml::buildDocument(survey(), heights, roles()), kml::buildDocument(survey(), plain, roles()));
  }
}

// Field names as the LIBKML reader makes them: every character but a letter,
// a digit or "_" becomes "_".
std::string libkmlField(const std::string& name) {
  std::string field;
  for (char c : name) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    field += kept ? c : '_';
  }
  return field;
}

// The names list shows how headers are turned into balloon fields. The repeated "quota" and "name"
// gain " (2)", the empty sixth header becomes "Colonna 6", and "a/b[c]" becomes "a-b(c)". Each
// field name is compared in LIBKML's form.
TEST(OptionsTest, GdalReadsTheBalloonFieldsAsAttributesOfEveryPoint) {
  const std::vector<Document> documents = goldenDocuments();
  const Document& d = documents[0];
  kml_test::TempDir dir;
  const auto file = dir.write(d.name, build(d));
  std::string why;
  const auto layers = kml_reading::ogrLayers(file, "LIBKML", why);
  if (!layers) GTEST_SKIP() << why;
  ASSERT_EQ(layers->size(), 1u);
  const kml_reading::OgrLayer& layer = layers->front();
  const std::vector<std::string> names = {"Numero", "Lat",  "Lon", "Quota", "quota (2)", "Colonna 6",
                                          "Nome & <tipo> \"q\"", "name (2)", "a-b(c)"};
  for (const std::string& name : names) {
    EXPECT_NE(std::find(layer.fieldNames.begin(), layer.fieldNames.end(), libkmlField(name)), layer.fieldNames.end())
        << name;
  }
  ASSERT_EQ(layer.features.size(), 2u);
  const auto& fields = layer.features[0].fields;
  // "Name" holds the placemark name, taken from the description column. The altitude is 0 because
  // no altitude source is set.
  EXPECT_EQ(fields.at("Name"), "A & B <c> \"d\"");
  EXPECT_EQ(fields.at("Quota"), "10");
  EXPECT_EQ(fields.at(libkmlField("quota (2)")), "11");
  EXPECT_EQ(fields.at(libkmlField("name (2)")), "Pozzo 1");
  EXPECT_EQ(fields.at(libkmlField("a-b(c)")), "Località 中");
  EXPECT_EQ(layer.features[0].geometry, "POINT Z (12.1 45.1 0)");
  EXPECT_EQ(layer.features[1].fields.at("Numero"), "2");
}

// A folder set is chosen when its name starts with "folders_single" or is one of the two other
// folder files. Each folder must come back as a layer named by its Tipo value, holding its points
// in row order.
TEST(OptionsTest, GdalReadsEachFolderAsALayerHoldingItsPoints) {
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Pozzo & <sorgente>", {"P1", "P2", "P9"}}, {"Città 中", {"P3", "P7"}}, {"(vuoto)", {"P8"}}};
  for (const Document& d : goldenDocuments()) {
    if (d.name.rfind("folders_single", 0) != 0 && d.name != "folders_balloon.kml" &&
        d.name != "colour_by_category_folders.kml") {
      continue;
    }
    SCOPED_TRACE(d.name);
    kml_test::TempDir dir;
    const auto file = dir.write(d.name, build(d));
    for (const char* driver : {"KML", "LIBKML"}) {
      SCOPED_TRACE(driver);
      std::string why;
      const auto layers = kml_reading::ogrLayers(file, driver, why);
      if (!layers) GTEST_SKIP() << why;
      std::map<std::string, std::vector<std::string>> found;
      for (const kml_reading::OgrLayer& layer : *layers) {
        for (const kml_reading::OgrFeature& feature : layer.features) {
          found[layer.name].push_back(feature.fields.at("Name"));
        }
      }
      EXPECT_EQ(found, expected);
    }
  }
}

// The expected count comes from the document's own tags. A count for one tag moves one character
// past each match, so every occurrence is counted.
TEST(OptionsTest, GdalFindsEveryPointAndPathOfEveryGoldenDocument) {
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    kml_test::TempDir dir;
    const auto file = dir.write(d.name, build(d));
    const std::string text = build(d);
    auto count = [&](std::string_view tag) {
      std::size_t n = 0;
      for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) ++n;
      return n;
    };
    for (const char* driver : {"KML", "LIBKML"}) {
      SCOPED_TRACE(driver);
      // The older reader passes over placemarks without a geometry, as in
      // the legend.
      const std::size_t placemarks =
          std::string_view(driver) == "KML" ? count("<Point>") + count("<LineString>") : count("<Placemark>");
      std::string why;
      const auto layers = kml_reading::ogrLayers(file, driver, why);
      if (!layers) GTEST_SKIP() << why;
      std::size_t features = 0;
      for (const kml_reading::OgrLayer& layer : *layers) features += layer.features.size();
      EXPECT_EQ(features, placemarks);
    }
  }
}

// Keeps each progress call as text, in call order, so a test can compare the whole sequence.
class RecordingProgress : public table::Progress {
 public:
  void setMaximum(int maximum) override { calls.push_back("maximum " + std::to_string(maximum)); }
  void setValue(int value) override { calls.push_back("value " + std::to_string(value)); }
  std::vector<std::string> calls;
};

// 120 rows in two folders. The maximum is the last row index, 119, and the values rise as rows are
// written (0, 50, 100, 119) rather than restarting for each folder.
TEST(OptionsTest, FoldersCountProgressByRowsWritten) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < 120; ++r) rows.push_back({std::to_string(r), "45", "12", "", "", "", r % 3 ? "a" : "b"});
  kml::Options options;
  options.folders = kml::Folders::ByColumn;
  RecordingProgress progress;
  kml::buildDocument(kml_test::makeTable(kHeaders, rows), options, roles("Tipo"), &progress);
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"maximum 119", "value 0", "value 50", "value 100", "value 119"}));
}

// Every option that writes a table text: names, heights, colour words or
// categories, the balloon, folders.
kml::Options everyTextOption(Mode mode, ColourSource colours, std::string layerName) {
  kml::Options options;
  options.mode = mode;
  options.layerName = std::move(layerName);
  options.altitudeSource = AltitudeSource::Column;
  options.descriptionSource = kml::DescriptionSource::Column;
  options.colourSource = colours;
  options.colourWords = kml::ColourWords::Extended;
  options.balloon = kml::Balloon::AllColumns;
  options.folders = kml::Folders::ByColumn;
  return options;
}

// Headers and cells hold markup characters, quotes, "]]>", a tab, text that looks like an entity,
// and Cyrillic and CJK text. The test is run for both modes and both colour sources.
TEST(OptionsTest, TextsToEscapeStayWellFormedWithEveryOption) {
  const std::vector<std::string> headers = {"N & <1>", "Lat \"x\"", "Lon 'y'", "Квота", "名前", "]]>", "Tipo\t&amp;"};
  const std::vector<std::vector<std::string>> rows = {
      {"1", "45,1", "12,1", "1", "A & B", "#FF0000", "<Folder> & \"c\" 'd'"},
      {"2", "45,2", "12,2", "2", "<b>", "red", "\xEF\xBF\xBE\x01 Ω"},
      {"3", "45,3", "12,3", "3", "\"'", "", "]]> 東京"},
      {"4", "45,4", "12,4", "4", "é\tx", "Blu", ""},
  };
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints}) {
    for (ColourSource colours : {ColourSource::Column, ColourSource::Category}) {
      kml::Options options = everyTextOption(mode, colours, "<Layer> & \"q\"");
      options.altitudeMode = kml::AltitudeMode::RelativeToGround;
      options.extrusion = kml::Extrusion::On;
      kml::RoleSelection selection{"Lat \"x\"", "Lon 'y'", "Квота", "名前", "]]>"};
      selection.folder = "Tipo\t&amp;";
      selection.category = "N & <1>";
      const std::string document = kml::buildDocument(kml_test::makeTable(headers, rows), options, selection);
      std::string why;
      const auto root = kml_reading::parseXml(document, why);
      ASSERT_TRUE(root) << why;
      std::vector<std::string> dataNames;
      // Only the first headers.size() Data elements are kept, which are the first placemark's
      // fields.
      for (const kml_reading::Node* data : root->all("Data")) {
        if (dataNames.size() < headers.size()) dataNames.push_back(data->attributes.at("name"));
      }
      // "]]>" must come back as "))>", the tab as a space, and "&amp;" as literal text.
      EXPECT_EQ(dataNames, (std::vector<std::string>{"N & <1>", "Lat \"x\"", "Lon 'y'", "Квота", "名前", "))>",
                                                     "Tipo &amp;"}));
      std::vector<std::string> folders;
      for (const kml_reading::Node* folder : root->all("Folder")) folders.push_back(folder->childText("name"));
      std::vector<std::string> expected = {"<Layer> & \"q\"", "<Folder> & \"c\" 'd'", " Ω", "]]> 東京", "(vuoto)"};
      // With category colours, a "Legenda" folder follows the layer folder. The Tipo folders come
      // after it in the order of their first row.
      if (colours == ColourSource::Category) expected.insert(expected.begin() + 1, "Legenda");
      EXPECT_EQ(folders, expected);
      files.push_back(dir.write("testi_" + std::to_string(files.size()) + ".kml", document));
    }
  }
  kml_test::expectSchemaValid(files);
}

// Bytes that are not UTF-8 in every text the options write (headers, names,
// colour words, folder and category values, the layer name): each document
// is well-formed and valid, every balloon field keeps a name of its own,
// and GDAL finds every placemark.
TEST(OptionsTest, BytesThatAreNotUtf8StayWellFormedWithEveryOption) {
  // The headers end in stray or cut-off bytes. The last two headers differ only in their final
  // byte, so they must not merge into one field.
  const std::vector<std::string> headers = {"N\x80", "Lat\xFF", "Lon\xC3", "Quota\xE2\x82", "Nome\x81",
                                            "Colore\xED\xA0\x80", "Tipo\x80\x81", "Tipo\x80\x82"};
  const std::vector<std::vector<std::string>> rows = {
      {"1", "45,1", "12,1", "1", "Hn\xECvo\x9Aick\xFD h\xE1j", "rosso\x80", "Pozzo\xC3", "a\xC0\xAF"},
      {"2", "45,2", "12,2", "2", "\xF0\x9F\x98", "#FF00\xFF", "Pozzo\xC4", "\xED\xBF\xBF"},
      {"3", "45,3\x80", "12,3", "3", "\xC3\xA8\xFF", "", "", "\xF4\x90\x80\x80"},
      {"4", "45,4", "12,4", "4", "\x80\xBF", "Blu", "Pozzo\xC3", ""},
  };
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> placedOnly;  // the schema wants coordinates that are numbers
  // The three bits of n give every mix of mode (bit 1), colour source (bit 2) and invalid-row
  // handling (bit 4), eight documents in all.
  for (int n = 0; n < 8; ++n) {
    const Mode mode = n & 1 ? Mode::JoinedPoints : Mode::SinglePoints;
    const ColourSource colours = n & 2 ? ColourSource::Category : ColourSource::Column;
    const kml::InvalidRows invalid = n & 4 ? kml::InvalidRows::Skip : kml::InvalidRows::Write;
    {
      SCOPED_TRACE(n);
      kml::Options options = everyTextOption(mode, colours, "Rilievo \xE0 \xC3");
      options.invalidRows = invalid;
      kml::RoleSelection selection{headers[1], headers[2], headers[3], headers[4], headers[5]};
      selection.folder = headers[6];
      selection.category = headers[7];
      const std::string document = kml::buildDocument(kml_test::makeTable(headers, rows), options, selection);
      EXPECT_TRUE(text::isValidUtf8(document));
      std::string why;
      const auto root = kml_reading::parseXml(document, why);
      ASSERT_TRUE(root) << why;
      std::set<std::string> dataNames;
      std::size_t fields = 0;
      for (const kml_reading::Node* data : root->all("Data")) {
        if (fields++ < headers.size()) dataNames.insert(data->attributes.at("name"));
      }
      EXPECT_EQ(dataNames.size(), headers.size()) << "two headers became one field";
      // The first Folder is the layer. Each stray byte in "Rilievo \xE0 \xC3" must become one
      // replacement character.
      EXPECT_EQ(root->all("Folder").front()->childText("name"), "Rilievo \xEF\xBF\xBD \xEF\xBF\xBD");
      files.push_back(dir.write("byte_" + std::to_string(files.size()) + ".kml", document));
      // Row "3" has a latitude with a stray byte. Only documents that skip invalid rows go to the
      // schema check, as the comment on placedOnly says.
      if (invalid == kml::InvalidRows::Skip) placedOnly.push_back(files.back());

      const std::size_t placemarks = root->all("Placemark").size();
      const auto layers = kml_reading::ogrLayers(files.back(), "LIBKML", why);
      // A failed read here counts as a failure, not a skip, and the checks for this document stop.
      if (!layers) {
        ADD_FAILURE() << why;
        continue;
      }
      std::size_t read = 0;
      for (const kml_reading::OgrLayer& layer : *layers) read += layer.features.size();
      EXPECT_EQ(read, placemarks);
    }
  }
  kml_test::expectWellFormed(files);
  kml_test::expectSchemaValid(placedOnly);
}

// A cell that ends in half a character, before a batch ends and before the
// next begins, never joins the cell that follows it.
TEST(OptionsTest, CutCharactersAtTheEndOfABatchStayApart) {
  constexpr int kRows = 4100;
  std::vector<std::vector<std::string>> rows;
  // Even rows end with the first two bytes of a three-byte character, and odd rows begin with its
  // last byte. Joining two cells would therefore rebuild the whole character.
  for (int r = 0; r < kRows; ++r) {
    std::string name = "P" + std::to_string(r);
    if (r % 2 == 0) name += "\xE2\x82";  // the first two bytes of the euro sign
    if (r % 2 == 1) name = "\xAC" + name;  // and its last
    rows.push_back({std::to_string(r + 1), "45,1", "12,1", "", name, "", ""});
  }
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints}) {
    kml::Options options = withNames();
    options.mode = mode;
    options.balloon = kml::Balloon::AllColumns;
    const std::string document = kml::buildDocument(kml_test::makeTable(kHeaders, rows), options, roles());
    EXPECT_TRUE(text::isValidUtf8(document));
    EXPECT_EQ(document.find("\xE2\x82\xAC"), std::string::npos) << "a cut character was completed by the next cell";
    files.push_back(dir.write(std::string("cut_") + (mode == Mode::SinglePoints ? "points" : "paths") + ".kml", document));
    std::string why;
    const auto root = kml_reading::parseXml(document, why);
    ASSERT_TRUE(root) << why;
    if (mode == Mode::SinglePoints) {
      const auto placemarks = root->all("Placemark");
      ASSERT_EQ(placemarks.size(), static_cast<std::size_t>(kRows));
      // A cut ending gives one replacement character per byte, two here, and the lone leading byte
      // gives one.
      EXPECT_EQ(placemarks[4094]->childText("name"), "P4094\xEF\xBF\xBD\xEF\xBF\xBD");
      EXPECT_EQ(placemarks[4095]->childText("name"), "\xEF\xBF\xBDP4095");
      EXPECT_EQ(placemarks[4096]->childText("name"), "P4096\xEF\xBF\xBD\xEF\xBF\xBD");
    }
  }
  kml_test::expectWellFormed(files);
  kml_test::expectSchemaValid(files);
}

}  // namespace
