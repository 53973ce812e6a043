// One KML run over a table and options taken from the input. The document
// must be well-formed XML with the texts in it (a coordinate as its cell
// holds it without the blanks around it, or converted when the cell is in
// another notation of degrees), have the line count the frame, placemarks
// and paths add up to (less the rows left out and the blank rows), stream
// to the same bytes in batches, report every row that cannot be placed, and
// fail only where the path cut, passing over blank rows, meets a text that
// is no integer.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "fuzz_input.h"
#include "xml_nodes.h"
#include "geo/coordinate_text.h"
#include "kml/frame.h"
#include "kml/options.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "reference.h"
#include "table/commands.h"
#include "table/integer.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/codec.h"
#include "text/error.h"
#include "text/line_list.h"
#include "text/text_file.h"
#include "text/utf8.h"

namespace {

using xml_nodes::child;
using xml_nodes::children;
using xml_nodes::content;

// Texts that reach the interesting branches more often than chance would.
const std::string_view kWords[] = {
    "verde",  "rosso", "blu",    "giallo", "arancione",       "viola",        "Verde",
    "45,123", "9.5",   "-0",     "$FF",    "2147483647",      "-2147483648",  "&amp;",
    "<b>",    "]]>",   "a\r\nb", "\r",     "\n",              "\xEF\xBF\xBE", "\xEF\xBF\xBF",
    "\x01",   "\t",    "\"q\"",  "é",      "\xF0\x9D\x84\x9E", "",            "  7 ",
    "45°27'12,3\"N", "9 11 W", "N 45.5", "-45 S", "95", " 45,1 ", "12,5",
    "\xC2\xA0" "45.1\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x87" "9,5", "\xE3\x80\x80", " ",
};

class Input : public FuzzInput {
 public:
  using FuzzInput::FuzzInput;

  // Cells hold Unicode text: bytes that are not UTF-8 are taken as
  // Windows-1252, as a file without a mark would be.
  std::string text() {
    const unsigned kind = byte();
    if (kind >= 224) return std::string(kWords[(kind - 224) % std::size(kWords)]);
    const std::string raw = bytes(kind % 24);
    return text::isValidUtf8(raw) ? raw : text::decodeWindows1252(raw);
  }

  // First-column texts are mostly integers, so that paths get cut.
  std::string cutText(long long& previous) {
    switch (byte() % 4) {
      case 0:
        return text();
      case 1:
        return std::to_string(++previous);
      case 2:
        previous = static_cast<signed char>(byte());
        return std::to_string(previous);
      default:
        previous += 2;
        return std::to_string(previous);
    }
  }
};

bool holdsBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// What the document holds for a row's coordinates in the default system:
// nothing when the row is left out; both cells as they stand when either
// cannot be placed; otherwise each plain decimal cell without the blanks
// around it and any other notation as degrees with 8 decimals.
struct RowCoordinates {
  bool placed;
  std::string latitude;
  std::string longitude;
};

RowCoordinates expectedCoordinates(std::string_view latitude, std::string_view longitude, bool pointFormat,
                                   bool commas) {
  const auto separator = pointFormat ? geo::DecimalSeparator::Point : geo::DecimalSeparator::Comma;
  const geo::Reading lat = geo::parseDegrees(latitude, geo::Axis::Latitude, separator);
  const geo::Reading lon = geo::parseDegrees(longitude, geo::Axis::Longitude, separator);
  if (!lat.ok() || !lon.ok()) return {false, reference::asXmlReads(latitude, commas), reference::asXmlReads(longitude, commas)};
  auto shown = [&](std::string_view cell, const geo::Reading& reading) {
    const bool plain = reading.notation == geo::Notation::Decimal || reading.notation == geo::Notation::DecimalPadded;
    return plain ? reference::asXmlReads(reference::trimBlanks(cell), commas) : geo::formatDegrees(reading.value);
  };
  return {true, shown(latitude, lat), shown(longitude, lon)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);

  kml::Options options;
  const unsigned flags = input.byte();
  options.mode = flags & 1 ? kml::Mode::JoinedPoints : kml::Mode::SinglePoints;
  options.cutting = flags & 2 ? kml::Cutting::On : kml::Cutting::Off;
  options.numberFormat = flags & 4 ? kml::NumberFormat::Point : kml::NumberFormat::Comma;
  options.altitudeSource = flags & 8 ? kml::AltitudeSource::Column : kml::AltitudeSource::GroundLevel;
  options.descriptionSource = flags & 16 ? kml::DescriptionSource::Column : kml::DescriptionSource::None;
  options.colourSource = flags & 32 ? kml::ColourSource::Column : kml::ColourSource::OneColour;
  options.invalidRows = flags & 64 ? kml::InvalidRows::Skip : kml::InvalidRows::Write;
  options.oneColour = input.text();
  options.layerName = input.text();

  const int columns = static_cast<int>(input.byte() % 6);
  const int rows = static_cast<int>(input.byte() % 48);
  table::Table t;
  table::pulisciTabella(t, rows, columns);
  for (int c = 0; c < columns; ++c) t.setHeader(c, input.text());
  long long previous = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) t.setCell(c, r, c == 0 ? input.cutText(previous) : input.text());
  }

  kml::RoleSelection selection;
  for (std::optional<std::string>* role : {&selection.latitude, &selection.longitude, &selection.altitude,
                                           &selection.description, &selection.colour}) {
    const unsigned pick = input.byte() % 8;
    if (pick == 7) continue;  // nothing selected
    *role = pick == 6 ? input.text() : pick < static_cast<unsigned>(columns) ? t.header(static_cast<int>(pick)) : "X";
  }
  const kml::ColumnRoles roles = kml::resolveRoles(table::TableRows(t), selection);

  // Blank rows, every cell blanks or nothing, are nothing to the run.
  std::vector<int> filled;
  for (int r = 0; r < rows; ++r) {
    bool blank = true;
    for (int c = 0; c < columns; ++c) blank = blank && reference::trimBlanks(t.cell(c, r)).empty();
    if (!blank) filled.push_back(r);
  }

  // Where the run must stop: the cut converts the second row that is not
  // blank, the first, then each next one.
  const bool joined = options.mode == kml::Mode::JoinedPoints;
  const bool cutting = joined && options.cutting == kml::Cutting::On;
  std::optional<std::string> failure;
  int paths = 1;
  if (cutting) {
    for (std::size_t k = 0; k + 1 < filled.size() && !failure; ++k) {
      const auto next = table::parseInteger(t.cell(0, filled[k + 1]));
      const auto current = table::parseInteger(t.cell(0, filled[k]));
      if (!next) failure = reference::notAnIntegerMessage(t.cell(0, filled[k + 1]));
      else if (!current) failure = reference::notAnIntegerMessage(t.cell(0, filled[k]));
      else if (std::int64_t{*next} - *current != 1) ++paths;
    }
  }

  // The rows the check must report, and those left out.
  const bool commas = options.numberFormat == kml::NumberFormat::Comma;
  const bool skipping = options.invalidRows == kml::InvalidRows::Skip;
  std::vector<RowCoordinates> coordinates;  // of the rows that are not blank
  long long bad = 0;
  for (int r : filled) {
    coordinates.push_back(expectedCoordinates(t.cell(roles.latitude, r), t.cell(roles.longitude, r),
                                              options.numberFormat == kml::NumberFormat::Point, commas));
    bad += coordinates.back().placed ? 0 : 1;
  }
  const long long filledRows = static_cast<long long>(filled.size());
  const std::size_t written = static_cast<std::size_t>(filledRows - (skipping ? bad : 0));

  std::string document;
  try {
    table::TableRows source(t);
    kml::Run run(source, options, selection);
    run.check();
    text::StringSink sink;
    run.write(sink);
    document = sink.bytes();
    FUZZ_CHECK(run.report().rows() == filledRows && run.report().rowsWithProblems() == bad);
    FUZZ_CHECK(run.report().blankRows() == rows - filledRows);
    FUZZ_CHECK(document == kml::buildDocument(t, options, selection));
    FUZZ_CHECK(!failure);
  } catch (const text::Error& error) {
    // what() ends at a NUL that the cell may hold.
    FUZZ_CHECK(failure && failure->substr(0, failure->find('\0')) == error.what());
    return 0;
  }

  // Lines: head, catalogue, folder head, the rows' bodies, closing lines.
  const bool altitudeColumn = options.altitudeSource == kml::AltitudeSource::Column;
  std::size_t expectedLines = 4 + (joined ? 204 : 192) + 8 + 3;
  if (joined) {
    expectedLines += written + 9 * static_cast<std::size_t>(paths);
  } else {
    expectedLines += written * (altitudeColumn ? 19 : 18);
  }
  // A text holding a line break of its own adds lines.
  bool breaks = holdsBreak(options.layerName);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) breaks = breaks || holdsBreak(t.cell(c, r));
  }
  if (!breaks) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = document.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    FUZZ_CHECK(lines == expectedLines);
  }

  // Handed over to a writing thread, the same bytes.
  {
    table::TableRows source(t);
    kml::Run run(source, options, selection);
    text::StringSink target;
    text::BackgroundSink background(target);
    run.write(background);
    FUZZ_CHECK(target.bytes() == document);
  }

  // Read back as a text file, the document has the same lines.
  if (!breaks) {
    FUZZ_CHECK(text::decodeLines(document).text() == document);
  }

  // Well-formed, with each text as the table holds it.
  const std::string& text = document;
  xmlDoc* xml = xmlReadMemory(text.data(), static_cast<int>(text.size()), "run.kml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  FUZZ_CHECK(xml != nullptr);
  xmlNode* root = xmlDocGetRootElement(xml);
  FUZZ_CHECK(root && std::string_view(reinterpret_cast<const char*>(root->name)) == "kml");
  xmlNode* documentNode = child(root, "Document");
  FUZZ_CHECK(content(child(documentNode, "name")) == reference::asXmlReads(options.layerName, false) + ".kml");
  xmlNode* folder = child(documentNode, "Folder");
  FUZZ_CHECK(content(child(folder, "name")) == reference::asXmlReads(options.layerName, false));
  const auto placemarks = children(folder, "Placemark");
  if (joined) {
    FUZZ_CHECK(placemarks.size() == static_cast<std::size_t>(paths));
  } else {
    FUZZ_CHECK(placemarks.size() == written);
    std::size_t p = 0;
    for (std::size_t k = 0; k < filled.size(); ++k) {
      const int r = filled[k];
      const RowCoordinates& expected = coordinates[k];
      if (skipping && !expected.placed) continue;
      xmlNode* placemark = placemarks[p++];
      const bool named = options.descriptionSource == kml::DescriptionSource::Column;
      FUZZ_CHECK(content(child(placemark, "name")) ==
                 (named ? reference::asXmlReads(t.cell(roles.description, r), false) : std::string()));
      xmlNode* lookAt = child(placemark, "LookAt");
      FUZZ_CHECK(content(child(lookAt, "longitude")) == expected.longitude);
      FUZZ_CHECK(content(child(lookAt, "latitude")) == expected.latitude);
      // A height goes in without the blanks around it.
      FUZZ_CHECK(content(child(lookAt, "altitude")) ==
                 (altitudeColumn ? reference::asXmlReads(reference::trimBlanks(t.cell(roles.altitude, r)), commas) : "0"));
    }
  }
  xmlFreeDoc(xml);
  return 0;
}
