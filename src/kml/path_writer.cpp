#include "kml/path_writer.h"

#include <cstdint>
#include <string_view>

#include "kml/balloon.h"
#include "kml/line_internal.h"
#include "kml/measures.h"
#include "kml/row_values.h"
#include "kml/whole_path.h"
#include "table/integer.h"
#include "text/line_list.h"

namespace kml {

bool holdsWholePaths(const Options& options) {
  return options.mode == Mode::Polygons || writesMeasures(options) ||
         (options.mode == Mode::JoinedPoints && readsTimes(options));
}

PathWriter::PathWriter(const Options& options, const RowValues& values)
    : values_(values),
      altitudeColumn_(options.altitudeSource == AltitudeSource::Column),
      cutting_(options.cutting == Cutting::On),
      balloon_(options.balloon == Balloon::AllColumns),
      extruded_(pathLook(options).extruded),
      altitudeModeLine_(pathLook(options).altitudeModeLine),
      whole_(holdsWholePaths(options) ? std::make_unique<WholePath>(options, values) : nullptr) {}

PathWriter::~PathWriter() = default;

void PathWriter::openFirst(text::LineList& out) { open(out, StylePlace::FirstPath, 0, 0); }

void PathWriter::openAt(text::LineList& out, int row) { open(out, StylePlace::FirstPath, row, row); }

void PathWriter::row(text::LineList& out, int row, bool hasNext) {
  this->row(out, row, hasNext, {values_.longitude(row), values_.latitude(row)});
}

void PathWriter::row(text::LineList& out, int row, bool hasNext, const CoordinateTexts& coordinates,
                     const PathVertex& vertex) {
  if (whole_) {
    whole_->add(row, coordinates, vertex);
  } else {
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
  }
  cutTest(out, row, hasNext, vertex.gapAfter);
}

void PathWriter::skippedRow(text::LineList& out, int row, bool hasNext, bool gapAfter) {
  cutTest(out, row, hasNext, gapAfter);
}

void PathWriter::cutTest(text::LineList& out, int row, bool hasNext, bool gapAfter) {
  if (!hasNext) return;
  // The numbers first: a text that is no integer stops the run either way.
  const bool numbers = cutting_ && cutAfter(values_, row);
  if (numbers || gapAfter) {
    close(out);
    // The new path takes the colour of the row that ended the old one.
    open(out, StylePlace::PathAfterCut, row, row + 1);
  }
}

void PathWriter::closeLast(text::LineList& out) { close(out); }

void PathWriter::open(text::LineList& out, StylePlace place, int styleRow, int firstRow) {
  ++counter_;
  if (whole_) {
    whole_->start(counter_, values_.styleReference(place, styleRow), firstRow);
    return;
  }
  writePathHead(out, counter_, {}, values_.styleReference(place, styleRow));
  if (balloon_) writeExtendedData(out, values_, firstRow);
  line(out, "<LineString>");
  if (extruded_) line(out, "<extrude>1</extrude>");
  line(out, "<tessellate>1</tessellate>");
  if (!altitudeModeLine_.empty()) line(out, altitudeModeLine_);
  line(out, "<coordinates>");
}

void PathWriter::close(text::LineList& out) {
  if (whole_) {
    whole_->finish(out, problems_);
    return;
  }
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
