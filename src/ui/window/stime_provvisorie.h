#pragma once

#include <optional>
#include <string>

#include "kml/options.h"
#include "kml/report.h"
#include "table/table.h"
#include "text/language.h"

// Stand-ins kept in the window until the core has them: the number format
// the coordinate cells show (to become kml::guessNumberFormat) and the text
// of what a written run holds (to become kml::writtenSummary). Nothing else
// in the window reads cells for these.
namespace provvisorio {

// The first rows this guess reads, whatever the table's size.
constexpr int kRigheLette = 1000;

// The format the cells of the two columns show in the first rows: Comma
// when more of them hold a decimal comma than a decimal point, Point for the
// reverse, nullopt when neither shows (empty or whole numbers).
std::optional<kml::NumberFormat> formatoDeiNumeri(const table::Table& table, int latitude, int longitude);

// "Dati elaborati: 3 percorsi, 1.234 punti in rilievo.kml", with the rows
// left out counted; `paths` 0 for single points.
std::string testoScritto(const kml::Report& report, long long paths, const std::string& path,
                         text::Language language);

// The paths the run writes in joined-points mode: one, or one more at each
// cut of the first column's integers; 0 in single-points mode.
long long contaPercorsi(const table::Table& table, const kml::Options& options);

}  // namespace provvisorio
