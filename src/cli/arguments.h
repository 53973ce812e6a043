#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kml/options.h"
#include "text/file_system.h"
#include "text/language.h"

namespace cli {

// What the command line asked for, before the table is read. Column roles
// are header texts; empty optionals mean "not given".
struct Arguments {
  std::vector<std::string> tables;    // in the order given
  // Each table's file as the system knows it when the command line is read,
  // so that an output is compared with every table without looking at each
  // again: nothing for a table not there.
  std::vector<std::optional<text::FileIdentity>> tableFiles;
  std::optional<std::string> output;  // "-" is standard output; one table only
  std::optional<std::string> outputDir;
  std::optional<std::string> sheet;   // a spreadsheet's sheet, by name or number
  int headerLine = 0;                 // a text table's header line; 0: guessed
  std::optional<std::string> layer;
  // Latitude and longitude, or Nord and Est in a projected system; the
  // option names as given, for messages.
  std::optional<std::string> latitude;
  std::optional<std::string> longitude;
  std::string latitudeOption = "--lat";
  std::string longitudeOption = "--lon";
  std::optional<std::string> altitude;
  std::optional<std::string> description;
  std::optional<std::string> colourColumn;
  // A description or colour column is found by its header unless a column
  // is named or these say none.
  bool noDescription = false;
  bool noColourColumn = false;
  // The number format given; without it each table's cells choose.
  std::optional<kml::NumberFormat> numberFormat;
  std::optional<std::string> folderColumn;
  std::optional<std::string> categoryColumn;
  // Times: one column, or a date and a time-of-day column, by their
  // headers; or found by their headers (--timestamps).
  std::optional<std::string> timeColumn;
  std::optional<std::string> dateColumn;
  std::optional<std::string> clockColumn;
  bool findTimes = false;
  // The language of the messages and of the texts the run adds to the
  // documents (--language); the locale's when not given (localeLanguage).
  std::optional<text::Language> language;
  kml::Options options;  // layer name filled in later; the reference system as given
  // --preview: a picture of the run instead of its KML, over a background
  // ("osm", an XYZ template, or a WMS endpoint with --background-layer).
  std::optional<std::string> preview;
  std::optional<std::string> background;
  std::optional<std::string> backgroundLayer;
  int previewWidth = 1024;
  int previewHeight = 768;
  bool strict = false;   // any row with a problem fails the run
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// A command line that cannot be run; the message fits on one line and names
// what is accepted. Shown in the language of the run; what() is its English.
class UsageError : public std::runtime_error {
 public:
  using Compose = std::function<std::string(text::Language)>;

  explicit UsageError(const text::Message& message)
      : UsageError(Compose([message](text::Language language) { return message.text(language); })) {}
  // A message made of pieces, each said in the language asked for.
  explicit UsageError(Compose compose)
      : std::runtime_error(compose(text::Language::English)),
        compose_(std::make_shared<const Compose>(std::move(compose))) {}

  std::string text(text::Language language) const { return (*compose_)(language); }

 private:
  std::shared_ptr<const Compose> compose_;  // shared: an exception's copy must not throw
};

// The language a command line asks for with --language, else the locale's;
// read before the rest, so that a usage error speaks it.
text::Language requestedLanguage(const std::vector<std::string>& args);

// Throws UsageError.
Arguments parseArguments(const std::vector<std::string>& args);

// The text of --help.
std::string usage(text::Language language);

// Where the KML goes when --output is not given: the table's name with its
// extension replaced by ".kml", or by ".kmz" with --regions.
std::string defaultOutput(const std::string& tablePath, bool archive = false);

// Where the KML of one of the tables goes: --output, or the default output,
// moved into --output-dir when it is given.
std::string outputOf(const Arguments& arguments, const std::string& tablePath);

}  // namespace cli
