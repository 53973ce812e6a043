#include "cli/arguments.h"

#include <string_view>

#include "kml/colours.h"

namespace cli {

namespace {

bool isColour(std::string_view word) { return kml::findColour(word) != nullptr; }

// The colour words as the usage lists them: "verde, rosso, ... or viola".
std::string colourList() {
  std::string list;
  for (std::size_t k = 0; k < kml::kColours.size(); ++k) {
    if (k > 0) list += k + 1 == kml::kColours.size() ? " or " : ", ";
    list += kml::kColours[k].word;
  }
  return list;
}

}  // namespace

std::string usage() {
  return R"(Usage: pintara-kml [OPTIONS] TABLE
Converts a tab- or semicolon-delimited table of surveyed points into a KML file.

  -o, --output FILE      where to write; "-" for standard output
                         (default: TABLE with its extension replaced by ".kml")
  --layer NAME           layer name (default: TABLE's file name without extension)
  --lat HEADER           latitude column, by exact header text
  --lon HEADER           longitude column, by exact header text
                         (default: the first column headed lat, latitude or
                         latitudine / lon, lng, long, longitude or longitudine,
                         ignoring case and surrounding blanks)
  --crs SYSTEM           the coordinates' reference system: EPSG:NNNN or any
                         definition PROJ accepts (default: WGS84 in decimal
                         degrees, copied as they stand). In a projected system
                         --lat and --lon name the Nord (Y) and Est (X) columns
                         (default: headed nord, north, y or n / est, east, x
                         or e, in this order of preference) and every point
                         is converted to WGS84
  --north HEADER         the same as --lat
  --east HEADER          the same as --lon
  --alt HEADER           altitudes from this column (default: ground level)
  --desc HEADER          descriptions from this column (default: none)
  --color WORD           the one colour (default )" +
         std::string(kml::kDefaultColour) + "): " + colourList() + R"(
  --color-column HEADER  colours from this column
  --joined               joined points (paths) instead of single points
  --cut                  with --joined: cut paths where the first column's
                         numbers do not rise by 1
  --decimal-point        numbers use a decimal point (default: decimal comma)
  --skip-invalid         leave out the rows whose coordinates cannot be placed
                         (default: write them as their cells stand)
  --strict               a row whose coordinates cannot be placed is a
                         failure: nothing is written, exit status 1
  -q, --quiet            no progress on standard error
  -h, --help             this text
  --version              the version

Rows whose coordinates cannot be placed are listed on standard error, the
first 20 one a line (rilievo.txt:12: Lat "45,2x": not a number), then how
many more and a summary, with what the values suggest (swapped columns,
another reference system).

Example:
  pintara-kml --joined --cut --alt Quota --color rosso rilievo.txt
  pintara-kml --desc Nome --color-column Colore -o - punti.txt > punti.kml
  pintara-kml --crs EPSG:6707 --north Nord --east Est rilievo_utm.txt

Exit status: 0 written, 1 conversion failed (or, with --strict, a row has a
problem), 2 usage error.
)";
}

Arguments parseArguments(const std::vector<std::string>& args) {
  Arguments result;
  std::vector<std::string> positional;
  bool cut = false;
  bool optionsEnded = false;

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
      if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
      return args[++i];
    };
    auto flag = [&] {
      if (inlineValue) throw UsageError("option " + name + " takes no value");
    };

    if (name == "-o" || name == "--output") {
      result.output = value();
    } else if (name == "--layer") {
      result.layer = value();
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
    } else if (name == "--color") {
      std::string word = value();
      if (!isColour(word)) {
        throw UsageError("unknown colour '" + word + "': use " + colourList());
      }
      result.options.oneColour = word;
    } else if (name == "--color-column") {
      result.colourColumn = value();
    } else if (name == "--joined") {
      flag();
      result.options.mode = kml::Mode::JoinedPoints;
    } else if (name == "--cut") {
      flag();
      cut = true;
    } else if (name == "--decimal-point") {
      flag();
      result.options.numberFormat = kml::NumberFormat::Point;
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
      throw UsageError("unknown option '" + name + "': see pintara-kml --help for the accepted options");
    }
  }

  if (result.help || result.version) return result;
  if (positional.empty()) throw UsageError("no TABLE given: pintara-kml [OPTIONS] TABLE");
  if (positional.size() > 1) {
    throw UsageError("one TABLE only, got '" + positional[0] + "' and '" + positional[1] + "'");
  }
  result.table = positional[0];
  if (cut) {
    if (result.options.mode != kml::Mode::JoinedPoints) {
      throw UsageError("--cut needs --joined: only paths can be cut");
    }
    result.options.cutting = kml::Cutting::On;
  }
  if (result.strict && result.options.invalidRows == kml::InvalidRows::Skip) {
    throw UsageError("--strict and --skip-invalid exclude each other: one refuses the rows --skip-invalid leaves out");
  }
  if (result.altitude) result.options.altitudeSource = kml::AltitudeSource::Column;
  if (result.description) result.options.descriptionSource = kml::DescriptionSource::Column;
  if (result.colourColumn) result.options.colourSource = kml::ColourSource::Column;
  return result;
}

std::string defaultOutput(const std::string& tablePath) {
  std::size_t nameStart = tablePath.find_last_of('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = tablePath.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart || dot == nameStart) return tablePath + ".kml";
  return tablePath.substr(0, dot) + ".kml";
}

}  // namespace cli
