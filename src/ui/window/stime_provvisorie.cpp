/*
 * Guesses the decimal separator that the coordinate cells use, writes the one-line summary of a
 * finished run, and counts the paths a joined-points run draws. The three public functions share
 * no state and read the table only through rowCount, columnCount and cell. cifra and traCifre
 * serve the separator guess. migliaia and conteggio build the summary's counts with thousands
 * marked and the word in its singular or plural form.
 */
#include "ui/window/stime_provvisorie.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "table/integer.h"

namespace provvisorio {

namespace {

// Only the ASCII digits count, so a sign, a space or a letter next to the separator stops it from
// counting.
bool cifra(char c) { return c >= '0' && c <= '9'; }

// A separator between digits: "45,12" shows a comma, "45." or ",5" do not.
bool traCifre(std::string_view cell, char separator) {
  // The loop starts at 1 and stops one short of the end, so both neighbours always exist. Cells
  // shorter than three bytes never match, and an empty cell never enters the loop.
  for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
    if (cell[i] == separator && cifra(cell[i - 1]) && cifra(cell[i + 1])) return true;
  }
  return false;
}

// 1234567 as "1.234.567" in Italian, "1,234,567" in English.
std::string migliaia(long long n, text::Language language) {
  // The digits are grouped without the sign, which goes back on at the end, so a separator never
  // lands after the minus: -1234 becomes "1,234" and then "-1,234".
  std::string digits = std::to_string(n < 0 ? -n : n);
  const char separator = language == text::Language::Italian ? '.' : ',';
  // Separators are inserted from the right in steps of three, and i > 0 prevents a leading one.
  // For "1234567" (size 7), i=4 gives "1234,567", i=1 gives "1,234,567", and i=-2 ends the loop.
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<std::size_t>(i), 1, separator);
  }
  return n < 0 ? "-" + digits : digits;
}

std::string conteggio(long long n, const char* one, const char* many, text::Language language) {
  // Only exactly 1 takes the singular, so 0 reads "0 punti" or "0 points".
  return migliaia(n, language) + " " + (n == 1 ? one : many);
}

}  // namespace

std::optional<kml::NumberFormat> formatoDeiNumeri(const table::Table& table, int latitude, int longitude) {
  int virgole = 0;
  int punti = 0;
  // Each column reads at most kRigheLette rows, so a large table costs no more than a thousand-row
  // one.
  const int rows = std::min(table.rowCount(), kRigheLette);
  for (int column : {latitude, longitude}) {
    // A role left unset (negative) or an index past the last column is skipped, so one found
    // column can decide on its own.
    if (column < 0 || column >= table.columnCount()) continue;
    for (int r = 0; r < rows; ++r) {
      const std::string_view cell = table.cell(column, r);
      const bool virgola = traCifre(cell, ',');
      const bool punto = traCifre(cell, '.');
      // "1.234,5" is a comma number with its thousands marked.
      if (virgola) ++virgole;
      else if (punto) ++punti;
    }
  }
  // A tie gives no guess. This includes no votes at all, as in a column of whole numbers, and also
  // 3 commas against 3 points.
  if (virgole == punti) return std::nullopt;
  return virgole > punti ? kml::NumberFormat::Comma : kml::NumberFormat::Point;
}

std::string testoScritto(const kml::Report& report, long long paths, const std::string& path,
                         text::Language language) {
  const bool it = language == text::Language::Italian;
  // Both "/" and "\\" end a folder, so paths from either system give their bare file name. A name
  // with neither is kept whole.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string text = it ? "Dati elaborati: " : "Data processed: ";
  // The path count appears only when positive, so a single-points run names its points alone.
  if (paths > 0) text += (it ? conteggio(paths, "percorso", "percorsi", language)
                             : conteggio(paths, "path", "paths", language)) + ", ";
  const long long points = report.rowsWritten();
  text += it ? conteggio(points, "punto", "punti", language) : conteggio(points, "point", "points", language);
  text += " in " + file;
  // The rows of the table minus the points written: 10 rows with 7 written adds "; 3 rows left
  // out".
  const long long leftOut = report.rows() - points;
  if (leftOut > 0) {
    text += it ? "; " + conteggio(leftOut, "riga lasciata fuori", "righe lasciate fuori", language)
               : "; " + conteggio(leftOut, "row left out", "rows left out", language);
  }
  return text;
}

long long contaPercorsi(const table::Table& table, const kml::Options& options) {
  // Single points and an empty table draw no path. Any other run draws at least one.
  if (options.mode == kml::Mode::SinglePoints || table.rowCount() == 0) return 0;
  long long paths = 1;
  // Without cutting, or with no first column to read, the whole table is one path.
  if (options.cutting != kml::Cutting::On || table.columnCount() == 0) return paths;
  for (int r = 0; r + 1 < table.rowCount(); ++r) {
    // Adjacent rows compare the first column's integers. For 1, 2, 5, 6 only the step from 2 to 5
    // cuts, giving 2 paths. A pair with a cell that does not parse adds no cut.
    const std::optional<std::int32_t> current = table::parseInteger(table.cell(0, r));
    const std::optional<std::int32_t> next = table::parseInteger(table.cell(0, r + 1));
    // The difference is taken in 64 bits, so extreme 32-bit values cannot overflow. A step back or
    // a repeated number counts as a cut too.
    if (current && next && std::int64_t{*next} - *current != 1) ++paths;
  }
  return paths;
}

}  // namespace provvisorio
