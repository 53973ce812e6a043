/*
 * Builds the balloon's field names and the KML that shows them. balloonFieldNames turns headers
 * and measure names into distinct readable names, and balloonStyleLine makes a BalloonStyle table
 * that refers to each name as $[name]. The writeExtendedData functions then emit each placemark's
 * Data elements from the openings RowValues holds: the column values first, then the path's
 * measures.
 */
#include "kml/balloon.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "kml/line_internal.h"
#include "kml/plan.h"
#include "kml/row_values.h"
#include "table/row_source.h"
#include "text/ascii.h"
#include "text/line_list.h"
#include "text/utf8.h"

namespace kml {

namespace {

// The placemark's own entries in a Google Earth balloon and the fields the
// GDAL KML readers give every feature.
constexpr std::string_view kReserved[] = {
    "name",  "description", "address",      "snippet",    "id",      "gedirections", "timestamp", "begin",
    "end",   "altitudemode", "tessellate",  "extrude",    "visibility", "draworder", "icon",
};

// Validates the UTF-8 first, then drops control bytes and noncharacters and replaces the
// characters that would break a $[...] reference.
std::string readable(std::string_view raw) {
  // Two headers whose bytes differ only where they are not UTF-8 are one
  // name in the document, and must be told apart here.
  const std::string header = text::validUtf8(raw);
  std::string name;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const auto byte = static_cast<unsigned char>(header[i]);
    if (byte == '\t' || byte == '\r' || byte == '\n') {
      name += ' ';
    } else if (byte < 0x20) {
      // left out, as XML cannot hold it
    } else if (text::isNoncharacterAt(header, i)) {
      // Together with the loop's own step, this passes over the byte at i and the two after it.
      i += 2;  // likewise
    } else if (byte == '[') {
      name += '(';
    } else if (byte == ']') {
      name += ')';
    } else if (byte == '/') {
      name += '-';
    } else {
      name += static_cast<char>(byte);
    }
  }
  return name;
}

std::string html(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '&') {
      result += "&amp;";
    } else if (c == '<') {
      result += "&lt;";
    } else if (c == '>') {
      result += "&gt;";
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

std::vector<std::string> balloonFieldNames(const table::RowSource& rows, const std::vector<std::string>& extra,
                                           text::Language language) {
  std::unordered_set<std::string> taken;
  // Reserved words start out taken, so a header "Name" becomes "Name (2)".
  for (std::string_view word : kReserved) taken.emplace(word);
  // The number each name tries next: the ones below it are taken for good,
  // so thousands of columns of one header take a try each rather than one
  // for each column before them.
  std::unordered_map<std::string, int> nextNumber;
  std::vector<std::string> names;
  const int columns = rows.columnCount();
  for (int column = 0; column < columns + static_cast<int>(extra.size()); ++column) {
    std::string name =
        column < columns ? readable(rows.header(column)) : extra[static_cast<std::size_t>(column - columns)];
    // An empty header passes this test too, since all_of holds over no characters. The N in
    // "Colonna N" also counts the extra names after the columns.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; })) {
      name = text::msg("kml", "Colonna %1").arg(column + 1).text(language);
    }
    std::string unique = name;
    if (!taken.insert(text::asciiLowered(unique)).second) {
      // The counter is keyed by the lowered name, so names differing only in case share it:
      // headers "A", "a", "A" become "A", "a (2)", "A (3)". A try that meets a name already taken,
      // such as a header literally "a (2)", moves on to the next number.
      int& n = nextNumber.try_emplace(text::asciiLowered(name), 2).first->second;
      do {
        unique = name + " (" + std::to_string(n++) + ")";
      } while (!taken.insert(text::asciiLowered(unique)).second);
    }
    names.push_back(std::move(unique));
  }
  return names;
}

std::string balloonStyleLine(const std::vector<std::string>& fieldNames) {
  std::string page = "<h3>$[name]</h3><table>";
  for (const std::string& name : fieldNames) {
    // The label is HTML-escaped, and the $[name] entity shows the field's value in the balloon.
    page += "<tr><td><b>" + html(name) + "</b></td><td>$[" + name + "]</td></tr>";
  }
  page += "</table>";
  text::LineList out;
  out.append("<BalloonStyle><text>");
  // The whole page is written as element text through appendText, with commas kept.
  appendText(out, page, Commas::Keep);
  out.append("</text></BalloonStyle>");
  return out.text();
}

namespace {

std::size_t columnCount(const RowValues& values) {
  // dataOpenings lists the columns' openings followed by the measures', so the difference is the
  // column count.
  return values.dataOpenings().size() - values.measureFieldCount();
}

void writeMeasureData(text::LineList& out, const RowValues& values, const std::vector<std::string>& measures) {
  const std::vector<std::string>& openings = values.dataOpenings();
  for (std::size_t k = columnCount(values); k < openings.size(); ++k) {
    out.append(openings[k]);
    const std::size_t measure = k - columnCount(values);
    // A measure beyond the end of measures still gets its element, with an empty value.
    if (measure < measures.size()) appendText(out, measures[measure], Commas::Keep);
    out.append("</value></Data>");
    out.endLine();
  }
}

}  // namespace

void writeColumnData(text::LineList& out, const RowValues& values, int row) {
  const std::vector<std::string>& openings = values.dataOpenings();
  for (std::size_t k = 0; k < columnCount(values); ++k) {
    out.append(openings[k]);
    appendText(out, values.cell(static_cast<int>(k), row), Commas::Keep);
    out.append("</value></Data>");
    out.endLine();
  }
}

void writeExtendedData(text::LineList& out, const RowValues& values, int row,
                       const std::vector<std::string>& measures) {
  line(out, "<ExtendedData>");
  writeColumnData(out, values, row);
  writeMeasureData(out, values, measures);
  line(out, "</ExtendedData>");
}

void writeExtendedData(text::LineList& out, std::string_view columnData, const RowValues& values,
                       const std::vector<std::string>& measures) {
  line(out, "<ExtendedData>");
  // columnData already holds complete Data lines as writeColumnData wrote them, line ends
  // included.
  out.append(columnData);
  writeMeasureData(out, values, measures);
  line(out, "</ExtendedData>");
}

}  // namespace kml
