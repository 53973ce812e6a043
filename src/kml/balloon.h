#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace table {
class RowSource;
}

namespace text {
class LineList;
}

namespace kml {

class RowValues;

// One field name per column for the balloon, in column order, each distinct
// (ignoring case) and readable: the header, with the characters that XML
// cannot hold dropped (tab and line breaks become blanks) and "[", "]", "/"
// turned into "(", ")", "-" so that a balloon can refer to the field; an empty
// or blank header is "Colonna N" (N counted from 1); a name already taken, or
// one Google Earth and GDAL keep for themselves ("name", "description", ...),
// gets " (2)", " (3)", ... added.
// The measures' field names (`extra`) follow, made distinct in the same way.
std::vector<std::string> balloonFieldNames(const table::RowSource& rows, const std::vector<std::string>& extra = {});

// The style line that makes every style's balloon show the placemark's name
// over a table of field names and values, whether or not it has a
// description.
std::string balloonStyleLine(const std::vector<std::string>& fieldNames);

// The row's cells as they stand, one Data element per column under its field
// name, between "<ExtendedData>" and "</ExtendedData>" lines; then a path's
// measures (RowValues::measureFieldCount() of them: those missing empty).
void writeExtendedData(text::LineList& out, const RowValues& values, int row,
                       const std::vector<std::string>& measures = {});
// The same from the row's Data lines as writeColumnData wrote them while
// the row was loaded, for a path written after its first row is gone.
void writeExtendedData(text::LineList& out, std::string_view columnData, const RowValues& values,
                       const std::vector<std::string>& measures);
// The Data lines of the row's cells alone.
void writeColumnData(text::LineList& out, const RowValues& values, int row);

}  // namespace kml
