#include "cli/arguments.h"

#include <map>
#include <string_view>

#include "datetime/time_text.h"
#include "datetime/time_zone.h"
#include "import/import_file.h"
#include "kml/colours.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "cli/messages.h"
#include "table/integer.h"
#include "text/error.h"
#include "text/utf8.h"

namespace cli {

namespace {

bool isColour(std::string_view word) { return kml::findColour(word) != nullptr; }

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

int lineNumber(const std::string& option, const std::string& text) {
  if (std::optional<int> number = table::parseCount(text)) return *number;
  throw UsageError(option + " needs a line number from 1, got '" + text + "'");
}

// Two tables written to one KML file would leave only the later one: the
// same table given twice, or tables of one name from two folders.
void checkOutputsDiffer(const Arguments& arguments) {
  if (arguments.tables.size() < 2) return;
  std::map<std::string, const std::string*> written;
  for (const std::string& table : arguments.tables) {
    const std::string output = outputOf(arguments, table);
    const auto [at, added] = written.emplace(output, &table);
    if (!added) {
      throw UsageError("'" + *at->second + "' and '" + table + "' would both be written to '" + output +
                       "': give each TABLE once, or convert them apart");
    }
  }
}

// The time options, checked together once every option is read.
void setTimeOptions(Arguments& result, const std::optional<std::string>& zone, bool monthFirst,
                    const std::optional<std::string>& gap) {
  if (result.timeColumn && (result.dateColumn || result.clockColumn)) {
    throw UsageError("--time names one column of dates and times, --date and --clock name two: give one or the other");
  }
  if (result.clockColumn && !result.dateColumn) {
    throw UsageError("--clock needs --date: a time of day goes with its date");
  }
  if (result.findTimes && (result.timeColumn || result.dateColumn)) {
    throw UsageError("--timestamps finds the time columns by their headers: leave it out when --time or --date names them");
  }
  const bool times = result.timeColumn || result.dateColumn || result.findTimes;
  if (!times) {
    const char* option = zone ? "--timezone" : monthFirst ? "--month-first" : gap ? "--cut-gap" : nullptr;
    if (option != nullptr) {
      throw UsageError(std::string(option) + " needs the rows' times: give --time, --date or --timestamps");
    }
    return;
  }
  if (result.options.mode == kml::Mode::Polygons) {
    throw UsageError("polygons have no times: leave out --time, --date and --timestamps, or use --joined");
  }
  result.options.timeSource = result.clockColumn ? kml::TimeSource::DateAndClock : kml::TimeSource::Column;
  if (monthFirst) result.options.dayOrder = datetime::DayOrder::MonthFirst;
  if (zone) {
    try {
      result.options.timeZone = datetime::TimeZone::named(*zone).name();
    } catch (const text::Error& e) {
      throw UsageError("--timezone: " + std::string(e.what()));
    }
  }
  if (gap) {
    if (result.options.mode != kml::Mode::JoinedPoints) throw UsageError("--cut-gap needs --joined: only paths can be cut");
    const std::optional<std::int64_t> seconds = datetime::readDuration(*gap);
    if (!seconds) {
      throw UsageError("--cut-gap needs a span of time such as 10min, 90s, 2h or 1h30min, got '" + *gap + "'");
    }
    result.options.cutGapSeconds = *seconds;
  }
}

// --size WxH, each side 16 to 8,000 pixels.
void previewSize(Arguments& result, const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  int width = 0, height = 0;
  try {
    std::size_t used = 0;
    if (x != std::string::npos) {
      width = std::stoi(text.substr(0, x), &used);
      if (used != x) width = 0;
      height = std::stoi(text.substr(x + 1), &used);
      if (used != text.size() - x - 1) height = 0;
    }
  } catch (const std::exception&) {
    width = height = 0;
  }
  if (width < 16 || height < 16 || width > 8000 || height > 8000) {
    throw UsageError("--size takes WIDTHxHEIGHT in pixels, each from 16 to 8000, such as 1024x768; got '" + text + "'");
  }
  result.previewWidth = width;
  result.previewHeight = height;
}

void checkPreview(const Arguments& result) {
  if (!result.preview) {
    if (result.background || result.backgroundLayer) {
      throw UsageError("--background is for the picture of --preview: give --preview FILE.png");
    }
    return;
  }
  if (result.tables.size() > 1) throw UsageError("--preview draws one TABLE, got " + std::to_string(result.tables.size()));
  if (result.output || result.outputDir) throw UsageError("--preview writes a picture, not KML: leave out -o and --output-dir");
  if (result.backgroundLayer && (!result.background || *result.background == "osm")) {
    throw UsageError("--background-layer names the layer of a WMS service given with --background URL");
  }
  if (result.background && *result.background != "osm" && !result.backgroundLayer &&
      result.background->find("{z}") == std::string::npos) {
    throw UsageError("--background takes osm, an XYZ template with {z}/{x}/{y}, or a WMS address with "
                     "--background-layer NAME");
  }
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

text::Language requestedLanguage(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    std::string code;
    if (args[i] == "--language" && i + 1 < args.size()) code = args[i + 1];
    if (args[i].rfind("--language=", 0) == 0) code = args[i].substr(11);
    if (code == "it") return text::Language::Italian;
    if (code == "en") return text::Language::English;
  }
  return localeLanguage();
}

Arguments parseArguments(const std::vector<std::string>& args) {
  Arguments result;
  std::vector<std::string> positional;
  bool cut = false;
  bool optionsEnded = false;
  bool extendedColours = false;
  std::optional<std::string> altitudeMode;
  bool extrude = false;
  bool polygons = false;
  bool lengths = false;
  std::optional<std::string> zone;
  bool monthFirst = false;
  std::optional<std::string> gap;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (std::size_t eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value", "l'opzione " + name + " vuole un valore");
      return args[++i];
    };
    auto flag = [&] {
      if (inlineValue) throw UsageError("option " + name + " takes no value", "l'opzione " + name + " non vuole valori");
    };

    if (name == "-o" || name == "--output") {
      result.output = value();
    } else if (name == "--output-dir") {
      result.outputDir = value();
      if (result.outputDir->empty()) throw UsageError("--output-dir needs a folder");
    } else if (name == "--sheet") {
      result.sheet = value();
      if (result.sheet->empty()) throw UsageError("--sheet needs a sheet's name or number");
    } else if (name == "--header-line") {
      result.headerLine = lineNumber(name, value());
    } else if (name == "--layer") {
      // Bytes on POSIX, perhaps in another encoding: the document needs characters.
      result.layer = text::validUtf8(value());
    } else if (name == "--lat" || name == "--north") {
      result.latitude = value();
      result.latitudeOption = name;
    } else if (name == "--lon" || name == "--east") {
      result.longitude = value();
      result.longitudeOption = name;
    } else if (name == "--crs") {
      result.options.referenceSystem = value();
      if (result.options.referenceSystem.find_first_not_of(" \t") == std::string::npos) {
        throw UsageError("option --crs needs a reference system, such as EPSG:6707");
      }
    } else if (name == "--skip-invalid") {
      flag();
      result.options.invalidRows = kml::InvalidRows::Skip;
    } else if (name == "--strict") {
      flag();
      result.strict = true;
    } else if (name == "--alt") {
      result.altitude = value();
    } else if (name == "--desc") {
      result.description = value();
    } else if (name == "--no-desc") {
      flag();
      result.noDescription = true;
    } else if (name == "--color") {
      std::string word = value();
      if (!isColour(word)) {
        throw UsageError("unknown colour '" + word + "': use " + colourList());
      }
      result.options.oneColour = word;
    } else if (name == "--color-column") {
      result.colourColumn = value();
    } else if (name == "--no-color-column") {
      flag();
      result.noColourColumn = true;
    } else if (name == "--extended-colors") {
      flag();
      extendedColours = true;
    } else if (name == "--color-by") {
      result.categoryColumn = value();
    } else if (name == "--balloon") {
      flag();
      result.options.balloon = kml::Balloon::AllColumns;
    } else if (name == "--folders") {
      result.folderColumn = value();
    } else if (name == "--altitude-mode") {
      altitudeMode = value();
      if (*altitudeMode != "absolute" && *altitudeMode != "relative") {
        throw UsageError("unknown altitude mode '" + *altitudeMode + "': use absolute or relative");
      }
    } else if (name == "--extrude") {
      flag();
      extrude = true;
    } else if (name == "--regions") {
      flag();
      result.options.regions = kml::Regions::On;
    } else if (name == "--time") {
      result.timeColumn = value();
    } else if (name == "--date") {
      result.dateColumn = value();
    } else if (name == "--clock") {
      result.clockColumn = value();
    } else if (name == "--timestamps") {
      flag();
      result.findTimes = true;
    } else if (name == "--month-first") {
      flag();
      monthFirst = true;
    } else if (name == "--timezone") {
      zone = value();
    } else if (name == "--cut-gap") {
      gap = value();
    } else if (name == "--polygons") {
      flag();
      polygons = true;
    } else if (name == "--lengths") {
      flag();
      lengths = true;
    } else if (name == "--joined") {
      flag();
      result.options.mode = kml::Mode::JoinedPoints;
    } else if (name == "--cut") {
      flag();
      cut = true;
    } else if (name == "--decimal-point" || name == "--decimal-comma") {
      flag();
      const kml::NumberFormat format = name == "--decimal-point" ? kml::NumberFormat::Point : kml::NumberFormat::Comma;
      if (result.numberFormat && *result.numberFormat != format) {
        throw UsageError("--decimal-point and --decimal-comma are two number formats: give one",
                         "--decimal-point e --decimal-comma sono due formati dei numeri: danne uno");
      }
      result.numberFormat = format;
      result.options.numberFormat = format;
    } else if (name == "--preview") {
      result.preview = value();
    } else if (name == "--background") {
      result.background = value();
    } else if (name == "--background-layer") {
      result.backgroundLayer = value();
    } else if (name == "--size") {
      previewSize(result, value());
    } else if (name == "--wrap-longitudes") {
      flag();
      result.options.wrapLongitudes = kml::WrapLongitudes::On;
    } else if (name == "--language") {
      const std::string code = value();
      if (code != "it" && code != "en") throw UsageError("unknown language '" + code + "': use it or en",
                                                         "lingua sconosciuta '" + code + "': usa it o en");
      result.language = code == "it" ? text::Language::Italian : text::Language::English;
      result.options.language = *result.language;
    } else if (name == "-q" || name == "--quiet") {
      flag();
      result.quiet = true;
    } else if (name == "-h" || name == "--help") {
      flag();
      result.help = true;
    } else if (name == "--version") {
      flag();
      result.version = true;
    } else {
      throw UsageError("unknown option '" + name + "': see pintara-kml --help for the accepted options",
                       "opzione sconosciuta '" + name + "': pintara-kml --help elenca le opzioni accettate");
    }
  }

  if (result.help || result.version) return result;
  if (positional.empty()) throw UsageError("no TABLE given: pintara-kml [OPTIONS] TABLE...",
                                           "nessuna TABELLA data: pintara-kml [OPZIONI] TABELLA...");
  result.tables = std::move(positional);
  for (const std::string& table : result.tables) result.tableFiles.push_back(text::fileIdentity(table));
  if (result.output && result.outputDir) {
    throw UsageError("-o and --output-dir cannot go together", "-o e --output-dir non vanno insieme");
  }
  if (result.output && result.tables.size() > 1) {
    throw UsageError("-o names the output of one TABLE only, got " + std::to_string(result.tables.size()) +
                         ": leave it out, or use --output-dir",
                     "-o nomina l'uscita di una sola TABELLA, ne sono date " + std::to_string(result.tables.size()) +
                         ": toglilo, o usa --output-dir");
  }
  checkOutputsDiffer(result);
  checkPreview(result);
  if (polygons) {
    if (result.options.mode == kml::Mode::JoinedPoints) {
      throw UsageError("--joined and --polygons are two ways to draw the points: give one",
                       "--joined e --polygons sono due modi di disegnare i punti: danne uno");
    }
    result.options.mode = kml::Mode::Polygons;
  }
  if (cut) {
    if (!kml::drawsPaths(result.options)) {
      throw UsageError("--cut needs --joined or --polygons: only paths can be cut",
                       "--cut vuole --joined o --polygons: si staccano solo i percorsi");
    }
    result.options.cutting = kml::Cutting::On;
  }
  if (lengths) {
    if (result.options.mode != kml::Mode::JoinedPoints) {
      throw UsageError("--lengths needs --joined: it measures paths (polygons tell their perimeter)",
                       "--lengths vuole --joined: misura i percorsi (i poligoni dicono il loro perimetro)");
    }
    result.options.pathMeasures = kml::PathMeasures::On;
  }
  setTimeOptions(result, zone, monthFirst, gap);
  if (result.strict && result.options.invalidRows == kml::InvalidRows::Skip) {
    throw UsageError("--strict and --skip-invalid exclude each other: one refuses the rows --skip-invalid leaves out",
                     "--strict e --skip-invalid si escludono: l'uno rifiuta le righe che --skip-invalid tralascia");
  }
  if (result.description && result.noDescription) {
    throw UsageError("--desc and --no-desc exclude each other: give one", "--desc e --no-desc si escludono: danne uno");
  }
  if (result.colourColumn && result.noColourColumn) {
    throw UsageError("--color-column and --no-color-column exclude each other: give one",
                     "--color-column e --no-color-column si escludono: danne uno");
  }
  if (result.altitude) result.options.altitudeSource = kml::AltitudeSource::Column;
  if (result.description) result.options.descriptionSource = kml::DescriptionSource::Column;
  if (result.colourColumn) result.options.colourSource = kml::ColourSource::Column;

  if (result.colourColumn && result.categoryColumn) {
    throw UsageError("--color-column and --color-by are two ways to colour the points: give one",
                     "--color-column e --color-by sono due modi di colorare i punti: danne uno");
  }
  if (extendedColours) {
    if (!result.colourColumn) {
      throw UsageError("--extended-colors needs --color-column: it reads that column",
                       "--extended-colors vuole --color-column: legge quella colonna");
    }
    result.options.colourWords = kml::ColourWords::Extended;
  }
  if (result.categoryColumn) result.options.colourSource = kml::ColourSource::Category;
  if (result.folderColumn) result.options.folders = kml::Folders::ByColumn;
  if ((altitudeMode || extrude) && !result.altitude) {
    const std::string option = extrude ? "--extrude" : "--altitude-mode";
    throw UsageError(option + " needs --alt: points at ground level have no height",
                     option + " vuole --alt: i punti a livello del terreno non hanno quota");
  }
  if (altitudeMode == "relative") result.options.altitudeMode = kml::AltitudeMode::RelativeToGround;
  if (extrude) result.options.extrusion = kml::Extrusion::On;
  if (result.options.regions == kml::Regions::On) {
    if (kml::drawsPaths(result.options)) {
      const std::string paths = polygons ? "--polygons" : "--joined";
      throw UsageError("--regions is for single points: paths are not split into regions (leave out " + paths + ")",
                       "--regions è per i punti singoli: i percorsi non si suddividono in zone (togli " + paths + ")");
    }
    if (result.output && kml::containerOf(*result.output) != kml::Container::Kmz) {
      throw UsageError("--regions writes a KMZ archive: give an output name ending in .kmz",
                       "--regions scrive un archivio KMZ: dai un nome di uscita che finisca in .kmz");
    }
  }
  return result;
}

std::string outputOf(const Arguments& arguments, const std::string& tablePath) {
  if (arguments.output) return *arguments.output;
  const std::string beside = defaultOutput(tablePath, arguments.options.regions == kml::Regions::On);
  if (!arguments.outputDir) return beside;
  const std::size_t slash = beside.find_last_of("/\\");
  std::string folder = *arguments.outputDir;
  // The folder's own separator: a Windows folder written with '\\' gets one.
  if (folder.back() != '/' && folder.back() != '\\') {
    folder += folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? '\\' : '/';
  }
  return folder + beside.substr(slash == std::string::npos ? 0 : slash + 1);
}

std::string defaultOutput(const std::string& tablePath, bool archive) {
  const char* extension = archive ? ".kmz" : ".kml";
  std::size_t nameStart = tablePath.find_last_of("/\\");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = tablePath.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart || dot == nameStart) return tablePath + extension;
  return tablePath.substr(0, dot) + extension;
}

}  // namespace cli
