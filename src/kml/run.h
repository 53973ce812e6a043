#pragma once

#include "kml/options.h"
#include "kml/roles.h"
#include "table/line_list.h"

namespace table {
class Progress;
class Table;
}  // namespace table

namespace kml {

// Builds the whole KML document of one run in memory: roles resolved, frame,
// one body per row, closing lines, in one buffer reserved once to its exact
// size. Texts from the table and the layer name are escaped for XML.
// Progress: maximum row count - 1, a step after row 0 and after every 50th
// row, then the maximum.
// Throws table::Error when the path cut meets a first-column text that is not
// an integer. A front end that writes as it goes uses kml::DocumentWriter.
table::LineList buildDocument(const table::Table& table, const Options& options,
                              const RoleSelection& selection, table::Progress* progress = nullptr);

}  // namespace kml
