// The text of --help, made of the lists the program accepts.
#include "cli/arguments.h"

#include <string>
#include <string_view>
#include <vector>

#include "import/import_file.h"
#include "kml/colours.h"
#include "kml/roles.h"

namespace cli {

namespace {

// Words as the usage lists them: "a, b or c".
template <class Words>
std::string wordList(const Words& words) {
  std::string list;
  std::size_t k = 0;
  for (std::string_view word : words) {
    if (k > 0) list += k + 1 == std::size(words) ? " or " : ", ";
    list += word;
    ++k;
  }
  return list;
}

// A text cut at blanks into lines of the usage's width, each after the
// column where option texts start.
std::string wrapped(std::string_view text, std::size_t indent = 25, std::size_t column = 25) {
  const std::size_t kIndent = indent;
  constexpr std::size_t kWidth = 79;
  std::string out;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    if (column > kIndent && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(kIndent, ' ');
      column = kIndent;
    } else if (column > kIndent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  return out;
}

// A text that goes on after the 47 characters of a line of the usage's head.
std::string wrapNote(std::string_view text) { return wrapped(text, 0, 47); }

std::string extensionList(import::FileKind kind) {
  std::vector<std::string> dotted;
  for (const std::string& extension : import::extensionsOf(kind)) dotted.push_back("." + extension);
  std::string list;
  for (const std::string& extension : dotted) list += (list.empty() ? "" : ", ") + extension;
  return list;
}

std::string colourList() {
  std::vector<std::string_view> words;
  for (const kml::Colour& colour : kml::kColours) words.push_back(colour.word);
  return wordList(words);
}

}  // namespace

std::string usage() {
  return R"(Usage: pintara-kml [OPTIONS] TABLE...
Converts tables of surveyed points into KML files, one for each TABLE: text
tables delimited by tabs, semicolons or commas,)" +
         wrapNote("spreadsheets (" + extensionList(import::FileKind::Spreadsheet) + ") and GPS or GIS files (" +
                  extensionList(import::FileKind::GpsGis) + ").") +
         R"(
Several TABLEs are converted at once on the machine's cores, each told on
one line of standard error as it ends.

  -o, --output FILE      where to write; "-" for standard output; one TABLE only;
                         a name ending in ".kmz" writes a KMZ archive (default:
                         TABLE with its extension replaced by ".kml", or ".kmz")
  --output-dir DIR       each KML into DIR instead of next to its TABLE
  --sheet NAME|N         a spreadsheet's sheet, by name or by number from 1
                         (default: the first)
  --header-line N        the line of a text table that holds the headers
                         (default: the first, or the header found after lines
                         of title, whose number is told on standard error)
  --layer NAME           layer name (default: TABLE's file name without extension)
  --lat HEADER           latitude column, by exact header text
  --lon HEADER           longitude column, by exact header text
                         )" +
         wrapped("(default: the first column headed " + wordList(kml::roleNames(kml::Role::Latitude)) + " / " +
                 wordList(kml::roleNames(kml::Role::Longitude)) + ", ignoring case and surrounding blanks)") +
         R"(
  --crs SYSTEM           the coordinates' reference system: EPSG:NNNN or any
                         definition PROJ accepts (default: WGS84 in decimal
                         degrees, copied as they stand). In a projected system
                         --lat and --lon name the Nord (Y) and Est (X) columns
                         (default: headed )" +
         wrapped(wordList(kml::projectedRoleNames(kml::Role::Latitude)) + " / " +
                 wordList(kml::projectedRoleNames(kml::Role::Longitude)) +
                 ", in this order of preference) and every point is converted to WGS84") +
         R"(
  --north HEADER         the same as --lat
  --east HEADER          the same as --lon
  --alt HEADER           altitudes from this column (default: ground level)
  --desc HEADER          placemark names from this column
                         )" +
         wrapped("(default: the first column headed " + wordList(kml::roleNames(kml::Role::Description)) +
                 ", if any)") +
         R"(
  --no-desc              no names, even from a column found by its header
  --color WORD           )" +
         wrapped("the one colour (default " + std::string(kml::kDefaultColour) + "): " + colourList()) + R"(
  --color-column HEADER  colours from this column
                         )" +
         wrapped("(default: the first column headed " + wordList(kml::roleNames(kml::Role::Colour)) +
                 ", when its first 1000 rows' filled cells are all colour words)") +
         R"(
  --no-color-column      the one colour, even with a colour column found
  --extended-colors      with --color-column: also English colour words,
                         #RRGGBB and KML's aabbggrr
  --color-by HEADER      a colour for each value of this column, shown in a
                         "Legenda" folder
  --balloon              every column in each placemark's balloon
  --folders HEADER       one folder for each value of this column
  --altitude-mode MODE   with --alt: absolute (default) or relative (heights
                         above the ground)
  --extrude              with --alt: a line from the ground to each point
  --regions              tiles that Google Earth loads as they come into view,
                         for large surveys; writes a KMZ, single points only
  --time HEADER          each row's date and time from this column: a time
                         stamp on each point, and a gx:Track for each path
                         whose rows all have one
  --date HEADER          the same from a column of dates ...
  --clock HEADER         ... and, with --date, a column of times of day
  --timestamps           the same from the columns found by their headers:
                         )" +
         wrapped(wordList(kml::roleNames(kml::Role::Time)) +
                 ", or a date and a time column (data or date, ora or time)") +
         R"(
                         Accepted: 2024-05-06T10:15:30Z (any ISO 8601, with or
                         without zone and fractions; a zone may be written UTC
                         or GMT), 2024-05-06 10:15:30, 06/05/2024 10:15[:30]
                         (day first), 06.05.2024, a date alone
  --month-first          with times: 05/06/2024 is May 6 (default: 5 June)
  --timezone ZONE        with times: the zone of times written without one,
                         such as Europe/Rome, UTC or +01:00 (default: the
                         system's); times are written in UTC
  --joined               joined points (paths) instead of single points
  --polygons             each path closed into a polygon, filled, with its
                         area and perimeter in its description
  --cut                  with --joined or --polygons: cut paths where the first
                         column's numbers do not rise by 1
  --cut-gap DURATION     with --joined and times: also cut paths where two rows
                         are further apart in time (10min, 90s, 2h, 1h30min)
  --lengths              with --joined: each path's length in its description,
                         and with times its duration and mean speed
  --decimal-point        numbers use a decimal point
  --decimal-comma        numbers use a decimal comma (default: as the first
                         1000 rows' coordinates write them; a decimal comma
                         when they hold none, or both)
  --wrap-longitudes      longitudes of the 0..360 convention: those past 180
                         written less 360
  --skip-invalid         leave out the rows whose coordinates cannot be placed
                         (default: write them as their cells stand)
  --strict               a row whose coordinates cannot be placed is a
                         failure: nothing is written, exit status 1
  --language it|en       the language of the messages and of the names the
                         run adds to documents (the legend, the empty value,
                         a column without a header, the measures); default:
                         the locale's, Italian for it_*, else English
  --preview FILE.png     a picture of the map of the run instead of the KML,
                         with its world file (FILE.pgw) beside it
  --background osm|URL   with --preview: OpenStreetMap's tiles, or an XYZ
                         template (https://.../{z}/{x}/{y}.png), under the
                         points (default: none; only then is the network used)
  --background-layer NAME  the URL is a WMS GetMap endpoint, of this layer
  --size WxH             the picture's size in pixels (default 1024x768)
  -q, --quiet            no progress and no notes on standard error, only
                         failures and the rows that cannot be placed
  -h, --help             this text
  --version              the version

--folders and --regions read the whole table into memory first; everything
else reads it row by row.

Rows whose coordinates cannot be placed are listed on standard error, the
first 20 one a line, with the first column's text that names the row
(rilievo.txt:12: (106) Lat "45,2x": not a number), then how many more and a
summary, with what the values suggest (swapped columns, another reference
system, longitudes of 0..360) and the options that follow; so are times
that cannot be read and polygons that cross themselves or have fewer than
three distinct vertices.

Example:
  pintara-kml --joined --cut --alt Quota --color rosso rilievo.txt
  pintara-kml --desc Nome --color-column Colore -o - punti.txt > punti.kml
  pintara-kml --balloon --folders Tipo --color-by Tipo -o rilievo.kmz rilievo.txt
  pintara-kml --crs EPSG:6707 --north Nord --east Est rilievo_utm.txt
  pintara-kml --output-dir kml --sheet Rilievo rilievi/*.xlsx
  pintara-kml --joined --timestamps --cut-gap 10min --lengths tracce.csv
  pintara-kml --polygons --cut --balloon particelle.txt

Options that name columns apply to every TABLE; with several TABLEs, one
that lacks such a column is that file's failure.
Exit status: 0 written, 1 a conversion failed (or, with --strict, a row has a
problem), 2 usage error.
)";
}

}  // namespace cli
