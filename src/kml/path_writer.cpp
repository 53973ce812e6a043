/*
 * Writes the paths of joined points and polygons. The run hands each row to row() or skippedRow(),
 * and rowStarts decides what that row does: it opens the path asked for by startAt(), continues
 * the open path, or closes it and opens the next after a first-column cut or a time gap. As a
 * plain line string each vertex becomes a coordinate line at once. When holdsWholePaths is true,
 * every open, row and close goes instead to one WholePath, which writes the path when it ends.
 * PathCut keeps only the last row's integer, so rows before it need not be held.
 */
#include "kml/path_writer.h"

#include <cstdint>
#include <string_view>

#include "kml/balloon.h"
#include "kml/line_internal.h"
#include "kml/measures.h"
#include "kml/row_times.h"
#include "kml/row_values.h"
#include "kml/whole_path.h"
#include "table/integer.h"
#include "text/line_list.h"

namespace kml {

// Polygons, paths whose measures are written, and joined points that read times are held whole;
// only plain joined points without times are streamed.
bool holdsWholePaths(const Options& options) {
  return options.mode == Mode::Polygons || writesMeasures(options) ||
         (options.mode == Mode::JoinedPoints && readsTimes(options));
}

// Single points, polygons and runs with no time source get 0 here, whatever cutGapSeconds holds.
std::int64_t cutGap(const Options& options) {
  return drawsPaths(options) && readsTimes(options) ? options.cutGapSeconds : 0;
}

PathWriter::PathWriter(const Options& options, const RowValues& values)
    : values_(values),
      altitudeColumn_(options.altitudeSource == AltitudeSource::Column),
      cutting_(options.cutting == Cutting::On),
      balloon_(options.balloon == Balloon::AllColumns),
      extruded_(pathLook(options).extruded),
      altitudeModeLine_(pathLook(options).altitudeModeLine),
      gapSeconds_(cutGap(options)),
      whole_(holdsWholePaths(options) ? std::make_unique<WholePath>(options, values) : nullptr) {}

PathWriter::~PathWriter() = default;

void PathWriter::startAt(int row) {
  waiting_ = row;
  // With the last row forgotten, the next row's cut test has nothing to compare with, so no cut
  // falls at a path's start.
  cut_.restart();
}

void PathWriter::row(text::LineList& out, int row) {
  this->row(out, row, {values_.longitude(row), values_.latitude(row)});
}

void PathWriter::row(text::LineList& out, int row, const CoordinateTexts& coordinates, const PathVertex& vertex) {
  rowStarts(out, row, vertex.time);
  if (whole_) {
    // A held path takes the vertex and writes nothing yet.
    whole_->add(row, coordinates, vertex);
    return;
  }
  const Commas numbers = values_.numbers();
  appendText(out, coordinates.longitude, numbers);
  out.append(",");
  appendText(out, coordinates.latitude, numbers);
  if (altitudeColumn_) {
    out.append(",");
    appendText(out, values_.altitude(row), numbers);
  } else {
    // Without an altitude column each vertex lies at height 0.
    out.append(",0");
  }
  out.endLine();
}

void PathWriter::skippedRow(text::LineList& out, int row, datetime::Instant time) { rowStarts(out, row, time); }

// The path asked for opens at its first row; a later row may cut it.
void PathWriter::rowStarts(text::LineList& out, int row, datetime::Instant time) {
  if (waiting_) {
    waiting_.reset();
    // The first row's test only records it as the last row, and its result is ignored; it still
    // throws for a text that is no integer.
    if (cutting_) cut_.before(values_, row);
    open(out, StylePlace::FirstPath, row, row);
  } else {
    // The numbers first: a text that is no integer stops the run either way.
    const bool numbers = cutting_ && cut_.before(values_, row);
    if (numbers || (gapSeconds_ > 0 && timeGapBetween(lastTime_, time, gapSeconds_))) {
      closeOpen(out);
      // The new path takes the colour of the row that ended the old one.
      open(out, StylePlace::PathAfterCut, lastRow_, row);
    }
  }
  // These are set after the tests, so the time gap is measured from the previous row's time.
  lastRow_ = row;
  lastTime_ = time;
}

void PathWriter::close(text::LineList& out) {
  if (waiting_) {
    // A path asked for that no row came to is still opened, with the colour of the row startAt
    // received, and closed empty, so that it keeps its number.
    open(out, StylePlace::FirstPath, *waiting_, *waiting_);
    waiting_.reset();
  }
  closeOpen(out);
}

void PathWriter::open(text::LineList& out, StylePlace place, int styleRow, int firstRow) {
  // counter_ is raised before use, so the first path is number 1.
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

void PathWriter::closeOpen(text::LineList& out) {
  if (whole_) {
    whole_->finish(out, problems_);
    return;
  }
  line(out, "</coordinates>");
  line(out, "</LineString>");
  line(out, "</Placemark>");
}

Cut PathCut::test(const RowValues& values, int row) {
  const std::string_view text = values.cutText(row);
  const std::optional<std::int32_t> value = table::parseInteger(text);
  Cut cut;
  // With 7 then 8 no cut falls; with 7 then 9, or 8 then 8, a cut falls before the second row; the
  // first row after restart() is only recorded.
  if (last_) {
    // A current text that is no integer stops at this row, even when the last row's text was also
    // none, so the error names the later row.
    if (!value) {
      cut.stop = row;
      cut.stopText = text;
    } else if (!last_->value) {
      cut.stop = last_->row;
      cut.stopText = last_->text;
    } else {
      // The true difference, so that 2147483647 followed by -2147483648 is
      // a jump, not a step.
      cut.before = std::int64_t{*value} - *last_->value != 1;
    }
  }
  // The text is copied only when it is no integer, the one case in which it can be reported later.
  last_ = Last{row, value, value ? std::string() : std::string(text)};
  return cut;
}

bool PathCut::before(const RowValues& values, int row) {
  const Cut cut = test(values, row);
  // before() turns the stop into the thrown error, so callers of row() receive it as text::Error.
  if (cut.stop) throw table::notAnInteger(cut.stopText);
  return cut.before;
}

}  // namespace kml
