/*
 * Turns the command-line words into an Arguments. parseArguments reads the words once, setting
 * fields for most options and local flags for the ones whose effect depends on others; after the
 * loop it checks the combinations in a fixed order and derives the kml options (mode, cutting,
 * time, colour, altitude and description sources). requestedLanguage scans the same words on its
 * own for --language and falls back to localeLanguage. outputOf and defaultOutput name the KML or
 * KMZ file each table goes to, and checkOutputsDiffer uses outputOf so no two tables share one.
 * Every refusal is a UsageError built from a text::msg or a function of the language.
 */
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

// Whatever parseCount returns nothing for, such as "--header-line abc", becomes a usage error
// naming both the option and the text.
int lineNumber(const std::string& option, const std::string& text) {
  if (std::optional<int> number = table::parseCount(text)) return *number;
  throw UsageError(text::msg("cli", "%1 vuole un numero di riga da 1 in su, non '%2'").arg(option).arg(text));
}

// Two tables written to one KML file would leave only the later one: the
// same table given twice, or tables of one name from two folders.
void checkOutputsDiffer(const Arguments& arguments) {
  // A single table cannot clash with itself.
  if (arguments.tables.size() < 2) return;
  // Maps each output path to the first table writing there, so the message can name both tables.
  std::map<std::string, const std::string*> written;
  for (const std::string& table : arguments.tables) {
    const std::string output = outputOf(arguments, table);
    // emplace keeps the existing entry for a repeated key. For example, with --output-dir out,
    // a/rilievo.csv and b/rilievo.csv both give out/rilievo.kml, so added is false on the second.
    // The same happens for a.csv and a.txt in one folder.
    const auto [at, added] = written.emplace(output, &table);
    if (!added) {
      throw UsageError(
          text::msg("cli", "'%1' e '%2' sarebbero scritte entrambe in '%3': dai ogni TABELLA una volta sola, o convertile a parte")
              .arg(*at->second)
              .arg(table)
              .arg(output));
    }
  }
}

// The time options, checked together once every option is read.
void setTimeOptions(Arguments& result, const std::optional<std::string>& zone, bool monthFirst,
                    const std::optional<std::string>& gap) {
  if (result.timeColumn && (result.dateColumn || result.clockColumn)) {
    throw UsageError(
        text::msg("cli", "--time nomina una colonna di date e ore, --date e --clock ne nominano due: dai l'una o le altre"));
  }
  if (result.clockColumn && !result.dateColumn) {
    throw UsageError(text::msg("cli", "--clock vuole --date: un'ora del giorno va con la sua data"));
  }
  // --clock without --date was refused above, so checking timeColumn and dateColumn covers every
  // named time column.
  if (result.findTimes && (result.timeColumn || result.dateColumn)) {
    throw UsageError(text::msg(
        "cli", "--timestamps trova le colonne dei tempi dalle intestazioni: toglilo quando --time o --date le nominano"));
  }
  const bool times = result.timeColumn || result.dateColumn || result.findTimes;
  if (!times) {
    // Only the first of the three options in this order is named. With --timezone and --cut-gap
    // but no times, the message names --timezone.
    const char* option = zone ? "--timezone" : monthFirst ? "--month-first" : gap ? "--cut-gap" : nullptr;
    if (option != nullptr) {
      throw UsageError(text::msg("cli", "%1 vuole i tempi delle righe: dai --time, --date o --timestamps").arg(option));
    }
    return;
  }
  // The mode is final here because parseArguments applies --polygons before calling this.
  if (result.options.mode == kml::Mode::Polygons) {
    throw UsageError(text::msg("cli", "i poligoni non hanno tempi: togli --time, --date e --timestamps, o usa --joined"));
  }
  // By the check above, clockColumn implies dateColumn. --time and --timestamps both read from a
  // single column.
  result.options.timeSource = result.clockColumn ? kml::TimeSource::DateAndClock : kml::TimeSource::Column;
  if (monthFirst) result.options.dayOrder = datetime::DayOrder::MonthFirst;
  if (zone) {
    try {
      // Stores the name the zone object reports. named throws text::Error for a zone it cannot
      // find.
      result.options.timeZone = datetime::TimeZone::named(*zone).name();
    } catch (const text::Error& e) {
      // The error is captured by value, so the message can later be rendered in whichever language
      // it is shown in.
      throw UsageError([e](text::Language language) { return "--timezone: " + e.text(language); });
    }
  }
  if (gap) {
    // Polygons were refused above, so this only lets --joined through.
    if (result.options.mode != kml::Mode::JoinedPoints) {
      throw UsageError(text::msg("cli", "--cut-gap vuole --joined: si staccano solo i percorsi"));
    }
    const std::optional<std::int64_t> seconds = datetime::readDuration(*gap);
    if (!seconds) {
      throw UsageError(
          text::msg("cli", "--cut-gap vuole un intervallo di tempo come 10min, 90s, 2h o 1h30min, non '%1'").arg(*gap));
    }
    result.options.cutGapSeconds = *seconds;
  }
}

// --size WxH, each side 16 to 8,000 pixels.
void previewSize(Arguments& result, const std::string& text) {
  // The first x or X splits the text. "16x9x9" gives width 16, then stoi reads only the 9 of
  // "9x9", used is 1 rather than 3, and height becomes 0.
  const std::size_t x = text.find_first_of("xX");
  int width = 0, height = 0;
  try {
    std::size_t used = 0;
    if (x != std::string::npos) {
      // stoi stops at the first non-digit, so comparing used with the length refuses trailing
      // text. "1024x768" uses 4 of 4 and 3 of 3; "100pxx50" leaves width 0.
      width = std::stoi(text.substr(0, x), &used);
      if (used != x) width = 0;
      height = std::stoi(text.substr(x + 1), &used);
      if (used != text.size() - x - 1) height = 0;
    }
  } catch (const std::exception&) {
    width = height = 0;
  }
  // Without any x, both sides stay 0 and are refused here.
  if (width < 16 || height < 16 || width > 8000 || height > 8000) {
    throw UsageError(
        text::msg("cli", "--size vuole LARGHEZZAxALTEZZA in pixel, ciascuna da 16 a 8000, come 1024x768; non '%1'")
            .arg(text));
  }
  result.previewWidth = width;
  result.previewHeight = height;
}

void checkPreview(const Arguments& result) {
  if (!result.preview) {
    if (result.background || result.backgroundLayer) {
      throw UsageError(text::msg("cli", "--background è per l'immagine di --preview: dai --preview FILE.png"));
    }
    return;
  }
  if (result.tables.size() > 1) {
    throw UsageError(text::msg("cli", "--preview disegna una sola TABELLA, ne sono date %1")
                         .arg(static_cast<long long>(result.tables.size())));
  }
  if (result.output || result.outputDir) {
    throw UsageError(text::msg("cli", "--preview scrive un'immagine, non KML: togli -o e --output-dir"));
  }
  // A layer only makes sense for a WMS address, so it is refused without --background or with osm.
  if (result.backgroundLayer && (!result.background || *result.background == "osm")) {
    throw UsageError(text::msg("cli", "--background-layer nomina lo strato di un servizio WMS dato con --background URL"));
  }
  // Any background other than osm must be an XYZ template, recognised by "{z}" alone, or come with
  // a layer.
  if (result.background && *result.background != "osm" && !result.backgroundLayer &&
      result.background->find("{z}") == std::string::npos) {
    throw UsageError(text::msg(
        "cli", "--background vuole osm, un modello XYZ con {z}/{x}/{y}, o un indirizzo WMS con --background-layer NOME"));
  }
}

}  // namespace

// Stops at "--", after which words are tables. Both "--language X" and "--language=X" count, and
// the first code that ofCode knows wins. Unknown codes are passed over here; parseArguments
// refuses them.
text::Language requestedLanguage(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    std::string code;
    if (args[i] == "--language" && i + 1 < args.size()) code = args[i + 1];
    if (args[i].rfind("--language=", 0) == 0) code = args[i].substr(11);
    if (const std::optional<text::Language> language = text::Language::ofCode(code)) return *language;
  }
  return localeLanguage();
}

// Options given twice mostly keep the later value. The checks after the loop run in a fixed order,
// so for several faults only the first is reported.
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
    // A lone "-", an empty word, any word not starting with '-', and every word after "--" are
    // tables.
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
    // Only long options take "=value". "-o=x" keeps its whole text as the name and is refused as
    // unknown.
    if (arg.rfind("--", 0) == 0) {
      // The split is at the first '=', so "--desc=a=b" gives the value "a=b".
      if (std::size_t eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    // Without an inline value, the next word is consumed and i advances past it. That word is
    // taken even if it starts with '-', so "-o -q" writes to a file named -q.
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw UsageError(text::msg("cli", "l'opzione %1 vuole un valore").arg(name));
      return args[++i];
    };
    // A switch given as "--quiet=yes" is refused rather than ignoring the value.
    auto flag = [&] {
      if (inlineValue) throw UsageError(text::msg("cli", "l'opzione %1 non vuole valori").arg(name));
    };

    if (name == "-o" || name == "--output") {
      result.output = value();
    } else if (name == "--output-dir") {
      result.outputDir = value();
      // outputOf reads the last character of this folder, so the folder must not be empty.
      if (result.outputDir->empty()) throw UsageError(text::msg("cli", "--output-dir vuole una cartella"));
    } else if (name == "--sheet") {
      result.sheet = value();
      if (result.sheet->empty()) throw UsageError(text::msg("cli", "--sheet vuole il nome o il numero di un foglio"));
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
      // Empty text, or text of only spaces and TABs, names no system.
      if (result.options.referenceSystem.find_first_not_of(" \t") == std::string::npos) {
        throw UsageError(text::msg("cli", "l'opzione --crs vuole un sistema di riferimento, come EPSG:6707"));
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
        std::vector<std::string> words;
        for (const kml::Colour& colour : kml::kColours) words.emplace_back(colour.word);
        // splitList parts the colour words into a head and a last one for the "%2 or %3" of the
        // message.
        const SplitList colours = splitList(words);
        throw UsageError(text::msg("cli", "colore sconosciuto '%1': usa %2 o %3").arg(word).arg(colours.head).arg(colours.last));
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
        throw UsageError(text::msg("cli", "modo di quota sconosciuto '%1': usa absolute o relative").arg(*altitudeMode));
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
      // The same decimal option twice is accepted; only the two different formats together are
      // refused.
      if (result.numberFormat && *result.numberFormat != format) {
        throw UsageError(text::msg("cli", "--decimal-point e --decimal-comma sono due formati dei numeri: danne uno"));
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
      result.language = text::Language::ofCode(code);
      if (!result.language) {
        std::vector<std::string> codes;
        for (const text::Language language : text::Language::all()) codes.emplace_back(language.code());
        const SplitList known = splitList(codes);
        throw UsageError(text::msg("cli", "lingua sconosciuta '%1': usa %2 o %3").arg(code).arg(known.head).arg(known.last));
      }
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
      // Short options other than -o, -q and -h also end up here.
      throw UsageError(
          text::msg("cli", "opzione sconosciuta '%1': pintara-kml --help elenca le opzioni accettate").arg(name));
    }
  }

  // Help and version skip every later check, so "--help --strict --skip-invalid" still succeeds.
  if (result.help || result.version) return result;
  if (positional.empty()) {
    throw UsageError(text::msg("cli", "nessuna TABELLA data: pintara-kml [OPZIONI] TABELLA..."));
  }
  result.tables = std::move(positional);
  for (const std::string& table : result.tables) result.tableFiles.push_back(text::fileIdentity(table));
  if (result.output && result.outputDir) {
    throw UsageError(text::msg("cli", "-o e --output-dir non vanno insieme"));
  }
  if (result.output && result.tables.size() > 1) {
    throw UsageError(text::msg("cli", "-o nomina l'uscita di una sola TABELLA, ne sono date %1: toglilo, o usa --output-dir")
                         .arg(static_cast<long long>(result.tables.size())));
  }
  // Runs after the -o checks, since with -o there is a single table. regions was already set in
  // the loop, so the default extension here is .kmz when --regions was given.
  checkOutputsDiffer(result);
  checkPreview(result);
  // --polygons is applied only after the loop, so the clash with --joined is found whichever comes
  // first.
  if (polygons) {
    if (result.options.mode == kml::Mode::JoinedPoints) {
      throw UsageError(text::msg("cli", "--joined e --polygons sono due modi di disegnare i punti: danne uno"));
    }
    result.options.mode = kml::Mode::Polygons;
  }
  if (cut) {
    // drawsPaths is asked only once the mode is final.
    if (!kml::drawsPaths(result.options)) {
      throw UsageError(text::msg("cli", "--cut vuole --joined o --polygons: si staccano solo i percorsi"));
    }
    result.options.cutting = kml::Cutting::On;
  }
  if (lengths) {
    if (result.options.mode != kml::Mode::JoinedPoints) {
      throw UsageError(text::msg("cli", "--lengths vuole --joined: misura i percorsi (i poligoni dicono il loro perimetro)"));
    }
    result.options.pathMeasures = kml::PathMeasures::On;
  }
  // Must follow the mode changes above, because it refuses times with polygons and --cut-gap
  // without --joined.
  setTimeOptions(result, zone, monthFirst, gap);
  if (result.strict && result.options.invalidRows == kml::InvalidRows::Skip) {
    throw UsageError(
        text::msg("cli", "--strict e --skip-invalid si escludono: l'uno rifiuta le righe che --skip-invalid tralascia"));
  }
  if (result.description && result.noDescription) {
    throw UsageError(text::msg("cli", "--desc e --no-desc si escludono: danne uno"));
  }
  if (result.colourColumn && result.noColourColumn) {
    throw UsageError(text::msg("cli", "--color-column e --no-color-column si escludono: danne uno"));
  }
  if (result.altitude) result.options.altitudeSource = kml::AltitudeSource::Column;
  if (result.description) result.options.descriptionSource = kml::DescriptionSource::Column;
  if (result.colourColumn) result.options.colourSource = kml::ColourSource::Column;

  if (result.colourColumn && result.categoryColumn) {
    throw UsageError(text::msg("cli", "--color-column e --color-by sono due modi di colorare i punti: danne uno"));
  }
  if (extendedColours) {
    if (!result.colourColumn) {
      throw UsageError(text::msg("cli", "--extended-colors vuole --color-column: legge quella colonna"));
    }
    result.options.colourWords = kml::ColourWords::Extended;
  }
  // This cannot override a colour column, because that combination was refused above.
  if (result.categoryColumn) result.options.colourSource = kml::ColourSource::Category;
  if (result.folderColumn) result.options.folders = kml::Folders::ByColumn;
  if ((altitudeMode || extrude) && !result.altitude) {
    // When both options are given, the message names --extrude.
    const std::string option = extrude ? "--extrude" : "--altitude-mode";
    throw UsageError(text::msg("cli", "%1 vuole --alt: i punti a livello del terreno non hanno quota").arg(option));
  }
  // The comparison with an unset optional is false, so only an explicit "relative" changes the
  // mode; "absolute" keeps the default.
  if (altitudeMode == "relative") result.options.altitudeMode = kml::AltitudeMode::RelativeToGround;
  if (extrude) result.options.extrusion = kml::Extrusion::On;
  if (result.options.regions == kml::Regions::On) {
    if (kml::drawsPaths(result.options)) {
      const std::string paths = polygons ? "--polygons" : "--joined";
      throw UsageError(
          text::msg("cli", "--regions è per i punti singoli: i percorsi non si suddividono in zone (togli %1)").arg(paths));
    }
    // With --output-dir or no output option, defaultOutput already picks .kmz for regions, so only
    // a name given with -o is checked.
    if (result.output && kml::containerOf(*result.output) != kml::Container::Kmz) {
      throw UsageError(text::msg("cli", "--regions scrive un archivio KMZ: dai un nome di uscita che finisca in .kmz"));
    }
  }
  return result;
}

// -o names the file for its single table. Otherwise the default name beside the table is used, or
// only its file name when placed in --output-dir.
std::string outputOf(const Arguments& arguments, const std::string& tablePath) {
  if (arguments.output) return *arguments.output;
  const std::string beside = defaultOutput(tablePath, arguments.options.regions == kml::Regions::On);
  if (!arguments.outputDir) return beside;
  // The last '/' or '\\' ends the folder part, so both kinds of path work.
  const std::size_t slash = beside.find_last_of("/\\");
  std::string folder = *arguments.outputDir;
  // The folder's own separator: a Windows folder written with '\\' gets one.
  if (folder.back() != '/' && folder.back() != '\\') {
    // A backslash is used only if the folder holds one and no '/'. "C:\\out" gives
    // "C:\\out\\rilievo.kml", and "out" gives "out/rilievo.kml".
    folder += folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? '\\' : '/';
  }
  return folder + beside.substr(slash == std::string::npos ? 0 : slash + 1);
}

// Replaces the extension after the last dot of the file name. "data/rilievo.csv" gives
// "data/rilievo.kml".
std::string defaultOutput(const std::string& tablePath, bool archive) {
  const char* extension = archive ? ".kmz" : ".kml";
  std::size_t nameStart = tablePath.find_last_of("/\\");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = tablePath.find_last_of('.');
  // A dot in a folder name, as in "a.b/file", or a leading dot, as in ".rilievo", marks no
  // extension, so the extension is appended to the whole path.
  if (dot == std::string::npos || dot < nameStart || dot == nameStart) return tablePath + extension;
  return tablePath.substr(0, dot) + extension;
}

}  // namespace cli
