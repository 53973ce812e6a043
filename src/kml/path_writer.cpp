#include "kml/path_writer.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "kml/byte_counter.h"
#include "kml/line_internal.h"
#include "kml/row_values.h"
#include "table/integer.h"
#include "table/line_list.h"

namespace kml {

PathWriter::PathWriter(const Options& options, const RowValues& values, int rowCount)
    : values_(values),
      altitudeColumn_(options.altitudeSource == AltitudeSource::Column),
      cutting_(options.cutting == Cutting::On),
      rowCount_(rowCount) {}

template <class Out>
void PathWriter::openFirst(Out& out) {
  open(out, StylePlace::FirstPath, 0);
}

template <class Out>
void PathWriter::row(Out& out, int row) {
  const Commas numbers = values_.numbers();
  appendText(out, values_.longitude(row), numbers);
  out.append(",");
  appendText(out, values_.latitude(row), numbers);
  if (altitudeColumn_) {
    out.append(",");
    appendText(out, values_.altitude(row), numbers);
  } else {
    out.append(",0");
  }
  out.endLine();

  if (cutting_ && row < rowCount_ - 1 && cutAfter<Out>(row)) {
    close(out);
    // The new path takes the colour of the row that ended the old one.
    open(out, StylePlace::PathAfterCut, row);
  }
}

template <class Out>
void PathWriter::closeLast(Out& out) {
  close(out);
}

template <class Out>
void PathWriter::open(Out& out, StylePlace place, int styleRow) {
  ++counter_;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, counter_).ptr;
  line(out, "<Placemark>");
  out.append("<name>Percorso_")
      .append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  out.append("</name>");
  out.endLine();
  line(out, values_.styleReference(place, styleRow));
  line(out, "<LineString>");
  line(out, "<tessellate>1</tessellate>");
  line(out, "<coordinates>");
}

template <class Out>
void PathWriter::close(Out& out) {
  line(out, "</coordinates>");
  line(out, "</LineString>");
  line(out, "</Placemark>");
}

template <class Out>
bool PathWriter::cutAfter(int row) const {
  // The true difference: 2147483647 followed by -2147483648 is a jump, not a step.
  if constexpr (std::is_same_v<Out, ByteCounter>) {
    const auto next = table::parseInteger(values_.cutText(row + 1));
    const auto current = table::parseInteger(values_.cutText(row));
    if (!next || !current) return false;
    return std::int64_t{*next} - std::int64_t{*current} != 1;
  } else {
    // The next row's text is converted first, so its error is the one reported.
    const std::int64_t next = table::toInteger(values_.cutText(row + 1));
    const std::int64_t current = table::toInteger(values_.cutText(row));
    return next - current != 1;
  }
}

template void PathWriter::openFirst(table::LineList&);
template void PathWriter::openFirst(ByteCounter&);
template void PathWriter::row(table::LineList&, int);
template void PathWriter::row(ByteCounter&, int);
template void PathWriter::closeLast(table::LineList&);
template void PathWriter::closeLast(ByteCounter&);

}  // namespace kml
