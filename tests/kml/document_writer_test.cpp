/*
 * Builds KML documents from small tables with kml::buildDocument and kml::DocumentWriter, then
 * checks their bytes. A fixed set is compared against golden files, and every one of the 64 option
 * combinations must pass the schema validator. Cell and layer texts that are no numbers must still
 * give well-formed XML, with CRLF line ends and no byte order mark. Each case is a Document
 * bundling a golden-file name with the table, options and role selection handed to the builder.
 * The size and streaming tests drive DocumentWriter by hand in the order begin, row for each
 * index, end, and compare the result with a one-shot build.
 */
#include "kml/document_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kml/run.h"
#include "kml_test_support.h"
#include "table/line_list.h"
#include "table/table.h"
#include "table/text_file.h"

namespace {

using kml::AltitudeSource;
using kml::ColourSource;
using kml::Cutting;
using kml::DescriptionSource;
using kml::Mode;
using kml::NumberFormat;

struct Document {
  std::string name;
  table::Table table;
  kml::Options options;
  kml::RoleSelection roles;
};

const std::vector<std::string> kHeaders = {"Numero", "Latitudine",  "Longitudine",
                                           "Quota",  "Descrizione", "Colore"};
// Numero has a header but no role; the five names follow selectRoles's order of latitude,
// longitude, altitude, description and colour.
const kml::RoleSelection kAllRoles = {"Latitudine", "Longitudine", "Quota", "Descrizione",
                                      "Colore"};

// Positional helper filling kml::Options in its member order; the colour and layer defaults serve
// the golden cases that do not name them.
kml::Options options(Mode mode, Cutting cutting, NumberFormat format, AltitudeSource altitude,
                     DescriptionSource description, ColourSource colour,
                     std::string oneColour = "verde", std::string layer = "Punti") {
  return {
      mode, cutting, format, altitude, description, colour, std::move(oneColour), std::move(layer)};
}

// The documents kept as golden files: the worked examples, both frames and
// each place of a style choice.
std::vector<Document> goldenDocuments() {
  std::vector<Document> documents;
  // A single point with comma decimals, ground-level altitude and one colour named in the options.
  documents.push_back(
      {"point_worked_example.kml", kml_test::makeTable(kHeaders, {{"1", "45,25", "12,5"}}),
       options(Mode::SinglePoints, Cutting::Off, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::OneColour, "rosso"),
       kAllRoles});
  // Four points whose numbers skip from 2 to 5, joined with Cutting::On, so the golden file fixes
  // how the path is written for that gap.
  documents.push_back(
      {"path_worked_example.kml",
       kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1"},
                                      {"2", "45,2", "12,2"},
                                      {"5", "45,5", "12,5"},
                                      {"6", "45,6", "12,6"}}),
       options(Mode::JoinedPoints, Cutting::On, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::OneColour, "blu"),
       kAllRoles});
  // Empty tables give just the frame; the first uses default Options and the second joined-points
  // mode, so each frame has its own golden file.
  documents.push_back(
      {"frame_single_points.kml", kml_test::makeTable(kHeaders, {}), kml::Options{}, kAllRoles});
  documents.push_back(
      {"frame_joined_points.kml", kml_test::makeTable(kHeaders, {}),
       options(Mode::JoinedPoints, Cutting::Off, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::OneColour),
       kAllRoles});
  // Each row's description names its colour cell, so a golden-file difference shows which colour
  // word, empty cell or capitalised spelling gave which style.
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
  // Three different colours in one uncut path, with empty altitude and description cells.
  documents.push_back(
      {"style_first_path_colour_column.kml",
       kml_test::makeTable(kHeaders, {{"1", "45,1", "12,1", "", "", "giallo"},
                                      {"2", "45,2", "12,2", "", "", "rosso"},
                                      {"3", "45,3", "12,3", "", "", "blu"}}),
       options(Mode::JoinedPoints, Cutting::Off, NumberFormat::Comma, AltitudeSource::GroundLevel,
               DescriptionSource::None, ColourSource::Column),
       kAllRoles});
  // Colour column with Cutting::On; numbers skip between 2 and 5 and between 6 and 9, and the last
  // row has an empty colour cell.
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
  // Colour words and layer names are picked by n modulo their counts, so they rotate through the
  // combinations; for example n = 7 takes words[1], "rosso", and layers[1], the empty layer name.
  const char* const words[] = {"verde", "rosso", "blu", "giallo", "arancione", "viola"};
  const char* const layers[] = {"Punti", "", "Rilievo & <prova> Località"};
  std::vector<Document> documents;
  int n = 0;
  // Six two-way choices give 2^6 = 64 documents, options_0.kml to options_63.kml, numbered in this
  // nesting order.
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints})
    for (Cutting cutting : {Cutting::Off, Cutting::On})
      for (NumberFormat format : {NumberFormat::Point, NumberFormat::Comma})
        for (AltitudeSource altitude : {AltitudeSource::GroundLevel, AltitudeSource::Column})
          for (DescriptionSource description : {DescriptionSource::None, DescriptionSource::Column})
            for (ColourSource colour : {ColourSource::OneColour, ColourSource::Column}) {
              // The decimal separator follows the chosen NumberFormat, so every coordinate and
              // altitude is a number in that format.
              const std::string d = format == NumberFormat::Comma ? "," : ".";
              // The rows carry negative coordinates, a zero altitude, whole-number coordinates,
              // XML special characters, non-ASCII text, an empty description, an empty and a
              // capitalised colour, control bytes, and the point number 8 twice.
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

// One-shot build returning the whole text; the streaming test compares its pieces against this.
std::string build(const Document& d) {
  return kml::buildDocument(d.table, d.options, d.roles).text();
}

// SCOPED_TRACE names the document in each failure, since one test loops over all golden files.
TEST(DocumentTest, GoldenDocumentsMatchByteForByte) {
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    kml_test::expectMatchesGolden(d.name, build(d));
  }
}

TEST(DocumentTest, GoldenDocumentsAreSchemaValid) {
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  // All files are written first, so the validator runs once over the whole set.
  for (const Document& d : goldenDocuments()) files.push_back(dir.write(d.name, build(d)));
  kml_test::expectSchemaValid(files);
}

TEST(DocumentTest, EveryOptionGivesASchemaValidDocument) {
  kml_test::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (const Document& d : everyOption()) files.push_back(dir.write(d.name, build(d)));
  kml_test::expectSchemaValid(files);
}

// Coordinate, altitude, description and colour cells hold markup, CDATA delimiters, entity text,
// control bytes, other scripts and empty cells; the empty row {} leaves every cell of its row
// unset.
TEST(DocumentTest, TextsThatAreNoNumbersStillGiveWellFormedDocuments) {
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
  // Two modes by two altitude sources give text_0.kml to text_3.kml; description and colour both
  // come from columns, so every cell reaches the output, and only well-formedness is checked.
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
  kml_test::expectWellFormed(files);
}

TEST(DocumentTest, NoByteOrderMarkAndCrLfAfterEveryLine) {
  std::vector<Document> documents = goldenDocuments();
  for (Document& d : everyOption()) documents.push_back(std::move(d));
  kml_test::TempDir dir;
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    const table::LineList lines = kml::buildDocument(d.table, d.options, d.roles);
    const std::string& text = lines.text();
    ASSERT_GE(text.size(), 2u);
    // Requiring the text to start with the XML declaration rules out a byte order mark or anything
    // else before it.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Every LF must follow a CR and every CR must precede an LF, so counting LFs counts CRLF
    // pairs; matching lines.size() shows that each line, the last included, ends with exactly one
    // CRLF.
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at byte " << i;
      } else if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at byte " << i;
        ++breaks;
      }
    }
    EXPECT_EQ(breaks, lines.size());

    const auto file = dir.path() / d.name;
    // Writing through writeLines as Utf8 and reading back in binary must give the same bytes, so
    // the file writer adds no byte order mark and converts no line ends.
    table::writeLines(file.string(), lines, table::Encoding::Utf8);
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(written, text);
  }
}

TEST(DocumentTest, DocumentSizeIsExact) {
  std::vector<Document> documents = goldenDocuments();
  for (Document& d : everyOption()) documents.push_back(std::move(d));
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    table::LineList lines;
    // documentSize is asked before begin, so the prediction must come from the table, options and
    // roles alone, before any line is written.
    kml::DocumentWriter writer(d.table, d.options, kml::resolveRoles(d.table, d.roles), lines);
    const std::size_t predicted = writer.documentSize();
    writer.begin();
    for (int r = 0; r < writer.rowCount(); ++r) writer.row(r);
    writer.end();
    EXPECT_EQ(predicted, lines.text().size());
  }
}

TEST(DocumentTest, StreamingInBatchesGivesTheSameBytes) {
  std::vector<Document> documents = goldenDocuments();
  for (Document& d : everyOption()) documents.push_back(std::move(d));
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    table::LineList lines;
    std::string streamed;
    kml::DocumentWriter writer(d.table, d.options, kml::resolveRoles(d.table, d.roles), lines);
    // The head is taken on its own, and lines is cleared after each batch, so lines.text() holds
    // only the newest batch when it is compared with rowsSize.
    writer.begin();
    streamed += lines.text();
    lines.clear();
    // Batches of two rows over the half-open range [first, last): six rows give [0,2), [2,4),
    // [4,6), and a five-row table ends with [4,5).
    for (int first = 0; first < writer.rowCount(); first += 2) {
      const int last = std::min(first + 2, writer.rowCount());
      const std::size_t predicted = writer.rowsSize(first, last);
      for (int r = first; r < last; ++r) writer.row(r);
      EXPECT_EQ(lines.text().size(), predicted) << "rows " << first << " to " << last - 1;
      streamed += lines.text();
      lines.clear();
    }
    writer.end();
    streamed += lines.text();
    // The joined pieces must equal the one-shot build, so writing in batches changes no byte.
    EXPECT_EQ(streamed, build(d));
  }
}

TEST(DocumentTest, BuildingTwiceGivesTheSameDocument) {
  for (const Document& d : goldenDocuments()) {
    SCOPED_TRACE(d.name);
    // Two builds from the same inputs must agree, catching output that varies between calls.
    EXPECT_EQ(build(d), build(d));
  }
}

}  // namespace
