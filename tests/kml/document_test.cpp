/*
 * Builds KML documents from small in-memory tables and checks them against stored golden files,
 * the KML schema, XML well-formedness and byte rules such as a leading XML declaration and CRLF
 * after every line. Each Document pairs a file name with its table, options and role selection,
 * and build() turns it into bytes through kml::buildDocument. Other tests drive kml::Run directly:
 * a Run is made over a row source, check() reports a bad number before any output, and write()
 * sends the bytes to a sink. The remaining tests cover path cuts at the run's batch boundaries, a
 * table against its own file, a sink that fails mid-run, and repeated builds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kml/run.h"
#include "kml_test_support.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "text/line_list.h"
#include "text/text_file.h"

namespace {

using kml::AltitudeSource;
using kml::ColourSource;
using kml::Cutting;
using kml::DescriptionSource;
using kml::Mode;
using kml::NumberFormat;

// One document to build. Its name is both the golden file it is matched against and the file
// written to the temporary folder for the schema and well-formedness checks.
struct Document {
  std::string name;
  table::Table table;
  kml::Options options;
  kml::RoleSelection roles;
};

const std::vector<std::string> kHeaders = {"Numero", "Latitudine",  "Longitudine",
                                           "Quota",  "Descrizione", "Colore"};
// Every role gets a column: latitude, longitude, altitude, description and colour. That leaves the
// first column, Numero, for the cut.
const kml::RoleSelection kAllRoles = {"Latitudine", "Longitudine", "Quota", "Descrizione",
                                      "Colore"};

// Sets the six choices the documents vary. The single colour defaults to verde and the layer name
// to Punti, and every other field keeps its Options default.
kml::Options options(Mode mode, Cutting cutting, NumberFormat format, AltitudeSource altitude,
                     DescriptionSource description, ColourSource colour,
                     std::string oneColour = "verde", std::string layer = "Punti") {
  kml::Options o;
  o.mode = mode;
  o.cutting = cutting;
  o.numberFormat = format;
  o.altitudeSource = altitude;
  o.descriptionSource = description;
  o.colourSource = colour;
  o.oneColour = std::move(oneColour);
  o.layerName = std::move(layer);
  return o;
}

// The documents kept as golden files: the worked examples, both frames and
// each place of a style choice.
std::vector<Document> goldenDocuments() {
  std::vector<Document> documents;
  // One point with comma decimals, 45,25 and 12,5, in a single red colour and at ground level.
  documents.push_back(
      {"point_worked_example.kml", kml_test::makeTable(kHeaders, {{"1", "45,25", "12,5"}}),
       options(Mode::SinglePoints, Cutting::Off, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::OneColour, "rosso"),
       kAllRoles});
  // Numbers 1, 2, 5, 6 with the cut on: the jump from 2 to 5 ends the first path, giving two paths
  // of two vertices each.
  documents.push_back(
      {"path_worked_example.kml",
       kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1"},
                                      {"2", "45,2", "12,2"},
                                      {"5", "45,5", "12,5"},
                                      {"6", "45,6", "12,6"}}),
       options(Mode::JoinedPoints, Cutting::On, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::OneColour, "blu"),
       kAllRoles});
  // An empty table with default options gives the bare frame of a single-points document; the next
  // entry gives the frame of a joined one.
  documents.push_back(
      {"frame_single_points.kml", kml_test::makeTable(kHeaders, {}), kml::Options{}, kAllRoles});
  documents.push_back(
      {"frame_joined_points.kml", kml_test::makeTable(kHeaders, {}),
       options(Mode::JoinedPoints, Cutting::Off, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::OneColour),
       kAllRoles});
  // Colour taken from the column, one row per case: six colour words, an empty cell and a
  // capitalised word, with the description naming each case.
  documents.push_back(
      {"style_point_colour_column.kml",
       kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1", "10", "verde", "verde"},
                                      {"2", "45,2", "12,2", "20", "giallo", "giallo"},
                                      {"3", "45,3", "12,3", "30", "arancione", "arancione"},
                                      {"4", "45,4", "12,4", "40", "rosso", "rosso"},
                                      {"5", "45,5", "12,5", "50", "blu", "blu"},
                                      {"6", "45,6", "12,6", "60", "viola", "viola"},
                                      {"7", "45,7", "12,7", "70", "empty colour", ""},
                                      {"8", "45,8", "12,8", "80", "capital Verde", "Verde"}}),
       options(Mode::SinglePoints, Cutting::Off, NumberFormat::Comma, AltitudeSource::Column,
               DescriptionSource::Column, ColourSource::Column),
       kAllRoles});
  // Three rows joined without a cut make one path, each row with its own colour, to fix which
  // colour a path takes from the column.
  documents.push_back(
      {"style_first_path_colour_column.kml",
       kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1", "", "", "giallo"},
                                      {"2", "45,2", "12,2", "", "", "rosso"},
                                      {"3", "45,3", "12,3", "", "", "blu"}}),
       options(Mode::JoinedPoints, Cutting::Off, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::Column),
       kAllRoles});
  // Numbers 1, 2, 5, 6, 9: the jumps after 2 and after 6 give three paths, red, blue, and one
  // whose only row has no colour, with altitudes from the column.
  documents.push_back(
      {"style_path_after_cut_colour_column.kml",
       kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1", "101", "", "rosso"},
                                      {"2", "45,2", "12,2", "102", "", "rosso"},
                                      {"5", "45,5", "12,5", "105", "", "blu"},
                                      {"6", "45,6", "12,6", "106", "", "blu"},
                                      {"9", "45,9", "12,9", "109", "", ""}}),
       options(Mode::JoinedPoints, Cutting::On, NumberFormat::Comma, AltitudeSource::Column,
               DescriptionSource::None, ColourSource::Column),
       kAllRoles});
  return documents;
}

// Every combination of the options, on numbers written in the chosen format.
std::vector<Document> everyOption() {
  // Six nested loops of two choices each give 64 documents. n % 6 and n % 3 rotate the single
  // colour and the layer name, which include an empty name and one with markup characters and
  // non-ASCII letters, so each shows up under many combinations.
  const char* const words[] = {"verde", "rosso", "blu", "giallo", "arancione", "viola"};
  const char* const layers[] = {"Punti", "", "Rilievo & <prova> Località"};
  std::vector<Document> documents;
  int n = 0;
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints})
    for (Cutting cutting : {Cutting::Off, Cutting::On})
      for (NumberFormat format : {NumberFormat::Point, NumberFormat::Comma})
        for (AltitudeSource altitude : {AltitudeSource::GroundLevel, AltitudeSource::Column})
          for (DescriptionSource description : {DescriptionSource::None, DescriptionSource::Column})
            for (ColourSource colour : {ColourSource::OneColour, ColourSource::Column}) {
              // The decimal separator follows the chosen format, so the coordinates are numbers
              // either way: 45,1 with Comma and 45.1 with Point.
              const std::string d = format == NumberFormat::Comma ? "," : ".";
              // Rows with negative and whole coordinates, a negative decimal altitude,
              // descriptions that need XML escaping, non-ASCII text, control bytes, and an empty
              // and a capitalised colour. The numbers jump from 3 to 7 and repeat 8.
              std::vector<std::vector<std::string>> rows = {
                  {"1", "45" + d + "1", "12" + d + "1", "101" + d + "5", "Pozzo 1", "rosso"},
                  {"2", "-45" + d + "2", "-12" + d + "2", "0", "A & B", ""},
                  {"3", "45", "12", "-3" + d + "25", "<tag>", "Verde"},
                  {"7", "0" + d + "5", "179" + d + "9", "7", "Località Ω 東京", "viola"},
                  {"8", "45" + d + "8", "12" + d + "8", "8", "", "blu"},
                  {"8", "45" + d + "9", "12" + d + "9", "9", "ctrl\x01\x1F", "giallo"},
              };
              documents.push_back({"options_" + std::to_string(n) + ".kml",
                                   kml_test::makeTable(kHeaders, rows),
                                   options(mode, cutting, format, altitude, description, colour,
                                           words[n % 6], layers[n % 3]),
                                   kAllRoles});
              ++n;
            }
  return documents;
}

std::string build(const Document& d) { return kml::buildDocument(d.table, d.options, d.roles); }

TEST(DocumentTest, GoldenDocumentsMatchByteForByte) {
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    // Compares the bytes with the stored golden file of the same name.
    kml_test::expectMatchesGolden(d.name, build(d));
  }
}

TEST(DocumentTest, GoldenDocumentsAreSchemaValid) {
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  // The documents are first written to files, then validated together in one call.
  for (const Document& d : goldenDocuments()) files.push_back(dir.write(d.name, build(d)));
  kml_test::expectSchemaValid(files);
}

TEST(DocumentTest, EveryOptionGivesASchemaValidDocument) {
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (const Document& d : everyOption()) files.push_back(dir.write(d.name, build(d)));
  kml_test::expectSchemaValid(files);
}

TEST(DocumentTest, TextsThatAreNoNumbersStillGiveWellFormedDocuments) {
  // Texts sit where numbers belong: XML markup and entities, CDATA delimiters, control bytes and
  // other raw bytes, non-Latin scripts and an emoji, a row with no cells and a row of empty cells.
  // Only the last row has readable coordinates, and it carries markup in altitude, description and
  // colour.
  const std::vector<std::vector<std::string>> rows = {
      {"1", "A & B", "<12>", "&amp;", "<![CDATA[", "]]>"},
      {"2", "\x01\x02\x08\x0B\x0C\x0E\x1F", "x\xEF\xBF\xBEy\xEF\xBF\xBF", "\t", "\"'", "rosso"},
      {"3", "Широта", "경도", "高度", "Località ñ €", "😀"},
      {},
      {"5", "", "", "", "", ""},
      {"6", "45,1", "12,1", "]]>", "</name>", "<Placemark>"},
  };
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  int n = 0;
  // Four documents, both modes crossed with both altitude sources, with the cut off and
  // description and colour from the columns. The layer name adds markup, a control byte and other
  // raw bytes.
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints}) {
    for (AltitudeSource altitude : {AltitudeSource::GroundLevel, AltitudeSource::Column}) {
      const Document d{
          "text_" + std::to_string(n++) + ".kml", kml_test::makeTable(kHeaders, rows),
          options(mode, Cutting::Off, NumberFormat::Comma, altitude, DescriptionSource::Column,
                  ColourSource::Column, "verde", "<Layer> & \x01 \xEF\xBF\xBF"),
          kAllRoles};
      files.push_back(dir.write(d.name, build(d)));
    }
  }
  // These documents must be well-formed XML only; schema validity is not checked here.
  kml_test::expectWellFormed(files);
}

TEST(DocumentTest, NoByteOrderMarkAndCrLfAfterEveryLine) {
  std::vector<Document> documents = goldenDocuments();
  for (Document& d : everyOption()) documents.push_back(std::move(d));
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    const std::string text = build(d);
    ASSERT_GE(text.size(), 2u);
    // rfind starting at position 0 can only match at the start, so the document must begin with
    // the XML declaration and no byte order mark may come before it.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Each CR must be followed by LF, and each LF preceded by CR, so no line ends in a lone CR or
    // LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at byte " << i;
      } else if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at byte " << i;
      }
    }
  }
}

// Paths cut on both sides of the run's batch boundaries (every 4096 rows),
// checked against the rows themselves: each row's coordinates once, in
// order, and a new path exactly where the numbers jump.
TEST(DocumentTest, PathsCutAcrossBatchBoundaries) {
  // At each of these rows the number steps by 10 instead of 1, which starts a new path there. 4095
  // to 4097, 8191 and 8192 sit on both sides of the boundaries at 4096 and 8192. Row 1 makes the
  // first path one row long, and 8999 makes the last row a path of its own.
  constexpr int kRows = 9000;
  const std::vector<int> jumps = {1, 4095, 4096, 4097, 8191, 8192, 8999};
  std::vector<std::vector<std::string>> rows;
  int number = 0;
  for (int r = 0; r < kRows; ++r) {
    // Row 0 gets 1, row 1 gets 11 after a jump, row 2 gets 12, and so on.
    number += std::find(jumps.begin(), jumps.end(), r) != jumps.end() ? 10 : 1;
    // Each row's latitude and longitude carry its index, so every coordinate line can be traced
    // back to its row.
    rows.push_back({std::to_string(number), "45." + std::to_string(r), "9." + std::to_string(r)});
  }
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon"}, rows);
  kml::Options options;
  options.mode = Mode::JoinedPoints;
  options.cutting = Cutting::On;
  options.numberFormat = NumberFormat::Point;
  const std::string document = kml::buildDocument(t, options, kml_test::selectRoles("Lat", "Lon"));

  std::vector<std::string> coordinates;
  std::vector<std::size_t> pathStarts;  // index of the first coordinate of each path
  // Each path opens with a <coordinates> line. Lines starting with 9 are taken as coordinates,
  // since every longitude here starts with it.
  for (const std::string& line : kml_test::linesOf(document)) {
    if (line == "<coordinates>") pathStarts.push_back(coordinates.size());
    if (!line.empty() && line[0] == '9') coordinates.push_back(line);
  }
  ASSERT_EQ(coordinates.size(), static_cast<std::size_t>(kRows));
  for (int r = 0; r < kRows; ++r) {
    // Longitude first, then latitude, then a ground-level altitude of 0.
    ASSERT_EQ(coordinates[static_cast<std::size_t>(r)],
              "9." + std::to_string(r) + ",45." + std::to_string(r) + ",0");
  }
  // The first path starts at coordinate 0 and each jump row starts another, giving eight paths.
  std::vector<std::size_t> expected = {0};
  for (int jump : jumps) expected.push_back(static_cast<std::size_t>(jump));
  EXPECT_EQ(pathStarts, expected);
}

// The same document whether the rows come from the table or are read from a
// file as they go by.
TEST(DocumentTest, ATableAndItsFileGiveTheSameDocument) {
  // The same rows as tab-separated text with CRLF line ends, header first.
  std::string file = "N\tLat\tLon\tQuota\tNome\tColore\r\n";
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < 10000; ++r) {
    // r / 3 * 2 + r % 3 gives 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, and so on: steps of one, with every
    // third step a repeat.
    rows.push_back({std::to_string(r / 3 * 2 + r % 3), "45," + std::to_string(r), "9," + std::to_string(r),
                    std::to_string(r % 500), "P" + std::to_string(r), r % 7 == 0 ? "rosso" : "blu"});
    // Joins the cells with tabs, with none before the first cell.
    for (std::size_t c = 0; c < rows.back().size(); ++c) file += (c ? "\t" : "") + rows.back()[c];
    file += "\r\n";
  }
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon", "Quota", "Nome", "Colore"}, rows);
  const kml::RoleSelection roles{"Lat", "Lon", "Quota", "Nome", "Colore"};
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints}) {
    SCOPED_TRACE(mode == Mode::SinglePoints ? "single points" : "joined points");
    const kml::Options o = options(mode, mode == Mode::JoinedPoints ? Cutting::On : Cutting::Off, NumberFormat::Comma,
                                   AltitudeSource::Column, DescriptionSource::Column, ColourSource::Column);
    // FileRows reads the rows from the in-memory text as the run goes, where TableRows hands over
    // rows already held in a table.
    table::FileRows source(text::InMemory{file});
    kml::Run run(source, o, roles);
    run.check();
    text::StringSink sink;
    run.write(sink);
    EXPECT_EQ(sink.bytes(), kml::buildDocument(t, o, roles));
  }
}

// A sink that takes a few batches and then fails, as a full disk does.
class FailingSink : public text::ByteSink {
 public:
  void write(std::string_view bytes) override {
    if (++writes_ > 2) throw text::Error("Stream write error");
    written_ += bytes.size();
  }
  void commit() override { committed_ = true; }
  bool committed_ = false;
  std::size_t written_ = 0;

 private:
  int writes_ = 0;
};

TEST(DocumentTest, AFailingSinkStopsTheRunUncommitted) {
  // 40,000 rows, so the run makes more than two writes and the third one fails.
  std::vector<std::vector<std::string>> rows(40000, {"1", "45,1", "12,1"});
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon"}, rows);
  table::TableRows source(t);
  // The run uses default options, and write is called without check first.
  kml::Run run(source, kml::Options{}, kml_test::selectRoles("Lat", "Lon"));
  FailingSink sink;
  try {
    run.write(sink);
    FAIL() << "no error";
  } catch (const text::Error& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
  // The error left write before the sink was committed, after some bytes had already gone out.
  EXPECT_FALSE(sink.committed_);
  EXPECT_GT(sink.written_, 0u);
}

// The check finds the text the write would stop at, before any output.
TEST(DocumentTest, TheCheckStopsAtTheFirstTextTheWriteWouldMeet) {
  struct Case {
    const char* name;
    std::vector<std::string> numbers;
    const char* message;  // nullptr: no error
  };
  // The expected messages show the order in which numbers are read. With x, y, z the error names
  // y, so row 1 is converted before row 0, and a table of one row never converts its number.
  const Case cases[] = {
      {"row 1 before row 0", {"x", "y", "z"}, "'y' is not a valid integer value"},
      {"row 0 after a good row 1", {"x", "2", "z"}, "'x' is not a valid integer value"},
      {"a later row", {"1", "2", "3", "q", "5"}, "'q' is not a valid integer value"},
      {"the last row", {"1", "2", "3", "last"}, "'last' is not a valid integer value"},
      {"one row is never converted", {"x"}, nullptr},
      {"all good", {"1", "2", "9"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> rows;
    // Latitude and longitude are valid on every row, so only the N column can fail.
    for (const std::string& n : c.numbers) rows.push_back({n, "45", "9"});
    const table::Table t = kml_test::makeTable({"N", "Lat", "Lon"}, rows);
    table::TableRows source(t);
    kml::Options o;
    o.mode = Mode::JoinedPoints;
    o.cutting = Cutting::On;
    kml::Run run(source, o, kml_test::selectRoles("Lat", "Lon"));
    if (c.message == nullptr) {
      EXPECT_NO_THROW(run.check());
    } else {
      try {
        run.check();
        ADD_FAILURE() << "no error";
      } catch (const text::Error& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

// Two builds of the same document must give the same bytes, so no state may carry over from one
// build to the next.
TEST(DocumentTest, BuildingTwiceGivesTheSameDocument) {
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(build(d), build(d));
  }
}

}  // namespace
