/*
 * Runs the command line and returns its exit status: 0 when written, 1 for a failure or a table
 * left unwritten, 2 for a usage error. It parses the arguments, then answers --help or --version,
 * writes a --preview image, or converts tables to KML. A single table is converted on the calling
 * thread, with an optional terminal percentage. Several tables go to convertEach, where threads
 * share one counter so each table is taken once, and one mutex keeps each table's standard-error
 * text whole. Exceptions become one-line messages: through failureText on the threaded path, and
 * through matching catch blocks on the single-table path.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/convert.h"
#include "cli/messages.h"
#include "cli/preview.h"
#include "table/progress.h"
#include "table/table_reader.h"
#include "text/error.h"
#include "text/file_system.h"
#include "version.h"

namespace {

// Every message, progress included, goes to standard error through this helper, so standard output
// stays free for help, version and KML written to "-".
void say(const std::string& text) { text::writeStandardError(text); }

// A percentage on one terminal line, redrawn a few times a second at most.
class TerminalProgress : public table::Progress {
 public:
  explicit TerminalProgress(std::string what) : what_(std::move(what)) {}
  ~TerminalProgress() override {
    // Carriage return plus the ANSI clear-to-end-of-line sequence wipes the percentage, so later
    // messages start on a clean line; nothing is written when no value was ever set.
    if (shown_) say("\r\033[K");
  }
  void setMaximum(int maximum) override { maximum_ = maximum; }
  void setValue(int value) override {
    auto now = std::chrono::steady_clock::now();
    // The first call always draws, since shown_ is still false; after that, calls within 200 ms of
    // the last drawn one are dropped, so a fast reader does not flood the terminal.
    if (shown_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    shown_ = true;
    // Computed in long long so value times 100 cannot overflow int: value 50 of maximum 200 gives
    // 25; with no maximum set (0) it shows 100.
    int percent = maximum_ > 0 ? static_cast<int>(100LL * value / maximum_) : 100;
    char line[64];
    std::snprintf(line, sizeof line, " %3d%%", percent);
    say("\rpintara-kml: " + what_ + line);
  }

 private:
  const std::string what_;
  int maximum_ = 0;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

// What a conversion has to tell beside its output; empty when nothing.
std::string noteOf(const cli::Outcome& outcome, text::Language language) {
  // Parts are joined by "; " in a fixed order: skipped preamble lines, unclosed quotes, then the
  // mended-text note; each is added only when non-empty, so 2 skipped lines alone give just that
  // text with no separator.
  const int lines = outcome.preambleLines;
  std::string note = lines > 0 ? cli::skippedLinesText(lines, language) : std::string();
  const std::string quotes = table::unclosedQuotesText(outcome.unclosedQuotes, language);
  if (!quotes.empty()) note += (note.empty() ? "" : "; ") + quotes;
  if (!outcome.mended.empty()) note += (note.empty() ? "" : "; ") + outcome.mended;
  return note;
}

// The failure being handled, as one line. Only inside a catch block.
std::string failureText(text::Language language) {
  try {
    // Rethrows the exception being handled so the catches below can sort it; with no exception
    // active this would call std::terminate.
    throw;
  } catch (const cli::UsageError& e) {
    return e.text(language);
  } catch (const text::Error& e) {
    return text::errorBoxText(e.text(language));
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, which bad_alloc derives from, so running out of memory gets
    // its own message instead of the generic one.
    return cli::outOfMemoryText(language);
  } catch (const std::exception& e) {
    return text::errorText(e, language);
  }
}

// Several tables, each its own conversion, as many at a time as the machine
// has cores; each tells its end on one line, then what it found in the
// coordinates. A failure is the file's own: the others go on.
int convertEach(const cli::Arguments& arguments) {
  // main has already filled the language from --language or the locale before calling this, so the
  // dereference relies on that order.
  const text::Language language = *arguments.language;
  const std::size_t count = arguments.tables.size();
  // Each next++ hands out a distinct index, so every table is converted exactly once, whatever the
  // number of threads.
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex terminal;
  auto work = [&] {
    for (std::size_t i; (i = next++) < count;) {
      const std::string& table = arguments.tables[i];
      std::string text;
      bool quietDone = false;
      try {
        // Null progress: with several tables converting at once, no percentage line is drawn.
        const cli::Outcome outcome = cli::convert(arguments, table, nullptr);
        const std::string note = noteOf(outcome, language);
        if (outcome.written) {
          quietDone = arguments.quiet;
          text = "pintara-kml: " + table + ": " + cli::writtenText(outcome.output, language) +
                 (note.empty() ? "" : "; " + note) + "\n";
        } else {
          // A conversion that returned without writing (with --strict, a row with a problem)
          // counts as a failure for the exit status, yet its report is still printed below.
          failed = true;
        }
        text += cli::reportText(table, outcome, language);
      } catch (...) {
        // Replaces whatever was collected for this table; the failure stays this table's own, and
        // the loop goes on to the next index.
        text = "pintara-kml: " + table + ": " + failureText(language) + "\n";
        failed = true;
      }
      // Drops only the first line, the "written" line; it is always there when quietDone is set,
      // and the coordinate report after it still goes out under --quiet.
      if (quietDone) text = text.substr(text.find('\n') + 1);
      // Held only around the write, so the conversions themselves run in parallel.
      const std::lock_guard<std::mutex> lock(terminal);
      say(text);
    }
  };
  // hardware_concurrency may return 0 when unknown, hence the floor of 1.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> helpers;
  // The calling thread works too, so helpers number min(tables, cores) - 1: 3 tables on 8 cores
  // start 2 helpers; one table starts none.
  for (std::size_t k = 1; k < std::min<std::size_t>(count, cores); ++k) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads, the same work
    }
  }
  // Helpers are joined only after the calling thread runs out of tables, and before the locals the
  // lambda captures by reference go away.
  work();
  for (std::thread& helper : helpers) helper.join();
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Ctrl+C or a kill during a run leaves no partial file behind.
  text::removeTemporaryFilesOnInterrupt();
  std::vector<std::string> args = text::commandLineArguments(argc, argv);
  cli::Arguments arguments;
  try {
    // Parsing and the reference-system check share this catch, so a --crs that PROJ rejects is
    // reported once, before any table is read, with status 2.
    arguments = cli::parseArguments(args);
    // Skipped for --help and --version, so those work whatever --crs says.
    if (!arguments.help && !arguments.version) cli::checkReferenceSystem(arguments);
  } catch (const cli::UsageError& e) {
    // The parsed arguments may be incomplete here, so the language comes from the raw arguments
    // instead.
    say("pintara-kml: " + e.text(cli::requestedLanguage(args)) + "\n");
    return 2;
  }
  if (!arguments.language) {
    // Both copies are set: arguments.language for the command line's messages, options.language
    // for the names the conversion writes into documents.
    arguments.language = cli::localeLanguage();
    arguments.options.language = *arguments.language;
  }
  const text::Language language = *arguments.language;
  if (arguments.help || arguments.version) {
    try {
      text::writeStandardOutputText(arguments.help ? cli::usage(language)
                                                   : std::string("pintara-kml ") + PINTARA_VERSION + "\n");
      return 0;
    } catch (const text::Error& e) {
      say(text::errorBoxText(e.text(language)) + "\n");
      return 1;
    }
  }

  if (arguments.preview) {
    try {
      // Only the first table is drawn; a returned text (an unavailable background) is a note, not
      // a failure, so the status stays 0.
      say(cli::writePreview(arguments, arguments.tables.front()));
      return 0;
    } catch (const cli::UsageError& e) {
      say("pintara-kml: " + e.text(language) + "\n");
      return 2;
    } catch (...) {
      say(failureText(language) + "\n");
      return 1;
    }
  }
  if (arguments.tables.size() > 1) return convertEach(arguments);

  // Drawn only to a terminal and not under --quiet, so redirected standard error gets no
  // carriage-return lines.
  const bool showProgress = !arguments.quiet && text::standardErrorIsTerminal();
  const std::string& table = arguments.tables.front();
  cli::Outcome outcome;
  try {
    // Built inside the try so its destructor clears the percentage line before any catch message
    // or the note below is written; it is passed to convert only when showProgress is set.
    TerminalProgress progress(std::string(language.translate("cli", "conversione")));
    outcome = cli::convert(arguments, table, showProgress ? &progress : nullptr);
  } catch (const cli::UsageError& e) {
    say("pintara-kml: " + e.text(language) + "\n");
    return 2;
  } catch (const text::Error& e) {
    say(text::errorBoxText(e.text(language)) + "\n");
    return 1;
  } catch (const std::bad_alloc&) {
    say(cli::outOfMemoryText(language) + "\n");
    return 1;
  } catch (const std::exception& e) {
    // Nothing the program knows of, yet still a message, never a crash.
    say("pintara-kml: " + text::errorText(e, language) + "\n");
    return 1;
  }
  // After the progress line is gone.
  const std::string note = noteOf(outcome, language);
  // --quiet suppresses the note but never the report on the next line.
  if (!note.empty() && !arguments.quiet) say("pintara-kml: " + table + ": " + note + "\n");
  say(cli::reportText(table, outcome, language));
  return outcome.written ? 0 : 1;
}
