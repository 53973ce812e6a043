// Placeholder until the KML engine lands.
#include "kml/run.h"

#include "table/error.h"

namespace kml {

ColumnRoles resolveRoles(const table::Table&, const RoleSelection&) { return {}; }

table::LineList buildDocument(const table::Table&, const Options&, const RoleSelection&,
                              table::Progress*) {
  throw table::Error("KML run not built yet");
}

}  // namespace kml
