#include "kml/path_writer.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "kml/balloon.h"
#include "kml/line_internal.h"
#include "kml/row_values.h"
#include "table/integer.h"
#include "text/line_list.h"

namespace kml {

PathWriter::PathWriter(const Options& options, const RowValues& values)
    : values_(values),
      altitudeColumn_(options.altitudeSource == AltitudeSource::Column),
      cutting_(options.cutting == Cutting::On),
      balloon_(options.balloon == Balloon::AllColumns),
      extruded_(altitudeColumn_ && options.extrusion == Extrusion::On) {
  // A path without an altitude mode lies on the ground, as with the default
  // options; extruding needs heights above it.
  if (altitudeColumn_ && options.altitudeMode == AltitudeMode::RelativeToGround) {
    altitudeModeLine_ = "<altitudeMode>relativeToGround</altitudeMode>";
  } else if (extruded_) {
    altitudeModeLine_ = "<altitudeMode>absolute</altitudeMode>";
  }
}

void PathWriter::openFirst(text::LineList& out) { open(out, StylePlace::FirstPath, 0, 0); }

void PathWriter::openAt(text::LineList& out, int row) { open(out, StylePlace::FirstPath, row, row); }

void PathWriter::row(text::LineList& out, int row, bool hasNext) {
  this->row(out, row, hasNext, {values_.longitude(row), values_.latitude(row)});
}

void PathWriter::row(text::LineList& out, int row, bool hasNext, const CoordinateTexts& coordinates) {
  const Commas numbers = values_.numbers();
  appendText(out, coordinates.longitude, numbers);
  out.append(",");
  appendText(out, coordinates.latitude, numbers);
  if (altitudeColumn_) {
    out.append(",");
    appendText(out, values_.altitude(row), numbers);
  } else {
    out.append(",0");
  }
  out.endLine();
  cutTest(out, row, hasNext);
}

void PathWriter::skippedRow(text::LineList& out, int row, bool hasNext) { cutTest(out, row, hasNext); }

void PathWriter::cutTest(text::LineList& out, int row, bool hasNext) {
  if (cutting_ && hasNext && cutAfter(values_, row)) {
    close(out);
    // The new path takes the colour of the row that ended the old one.
    open(out, StylePlace::PathAfterCut, row, row + 1);
  }
}

void PathWriter::closeLast(text::LineList& out) { close(out); }

void PathWriter::open(text::LineList& out, StylePlace place, int styleRow, int firstRow) {
  ++counter_;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, counter_).ptr;
  line(out, "<Placemark>");
  out.append("<name>Percorso_").append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  out.append("</name>");
  out.endLine();
  line(out, values_.styleReference(place, styleRow));
  if (balloon_) writeExtendedData(out, values_, firstRow);
  line(out, "<LineString>");
  if (extruded_) line(out, "<extrude>1</extrude>");
  line(out, "<tessellate>1</tessellate>");
  if (!altitudeModeLine_.empty()) line(out, altitudeModeLine_);
  line(out, "<coordinates>");
}

void PathWriter::close(text::LineList& out) {
  line(out, "</coordinates>");
  line(out, "</LineString>");
  line(out, "</Placemark>");
}

Cut testCut(const RowValues& values, int row) {
  const std::optional<std::int32_t> next = table::parseInteger(values.cutText(row + 1));
  if (!next) return {false, row + 1};
  const std::optional<std::int32_t> current = table::parseInteger(values.cutText(row));
  if (!current) return {false, row};
  // The true difference, so that 2147483647 followed by -2147483648 is a
  // jump, not a step.
  return {std::int64_t{*next} - *current != 1, std::nullopt};
}

bool cutAfter(const RowValues& values, int row) {
  const Cut cut = testCut(values, row);
  if (cut.stop) throw table::notAnInteger(values.cutText(*cut.stop));
  return cut.after;
}

}  // namespace kml
