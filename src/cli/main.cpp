#include <chrono>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/convert.h"
#include "table/progress.h"
#include "text/error.h"
#include "text/file_system.h"
#include "version.h"

namespace {

void say(const std::string& text) { text::writeStandardError(text); }

// A percentage on one terminal line, redrawn a few times a second at most.
class TerminalProgress : public table::Progress {
 public:
  explicit TerminalProgress(const char* what) : what_(what) {}
  ~TerminalProgress() override {
    if (shown_) say("\r\033[K");
  }
  void setMaximum(int maximum) override { maximum_ = maximum; }
  void setValue(int value) override {
    auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    shown_ = true;
    int percent = maximum_ > 0 ? static_cast<int>(100LL * value / maximum_) : 100;
    char line[64];
    std::snprintf(line, sizeof line, "\rpintara-kml: %s %3d%%", what_, percent);
    say(line);
  }

 private:
  const char* what_;
  int maximum_ = 0;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = text::commandLineArguments(argc, argv);
  cli::Arguments arguments;
  try {
    arguments = cli::parseArguments(args);
  } catch (const cli::UsageError& e) {
    say(std::string("pintara-kml: ") + e.what() + "\n");
    return 2;
  }
  if (arguments.help) {
    std::fputs(cli::usage().c_str(), stdout);
    return 0;
  }
  if (arguments.version) {
    std::printf("pintara-kml %s\n", PINTARA_VERSION);
    return 0;
  }

  bool showProgress = !arguments.quiet && text::standardErrorIsTerminal();
  cli::Outcome outcome;
  try {
    TerminalProgress progress("converting");
    outcome = cli::convert(arguments, showProgress ? &progress : nullptr);
  } catch (const cli::UsageError& e) {
    say(std::string("pintara-kml: ") + e.what() + "\n");
    return 2;
  } catch (const text::Error& e) {
    say(text::errorBoxText(e.what()) + "\n");
    return 1;
  } catch (const std::bad_alloc&) {
    say("Out of memory.\n");
    return 1;
  } catch (const std::exception& e) {
    // Nothing the program knows of, yet still a message, never a crash.
    say(std::string("pintara-kml: ") + e.what() + "\n");
    return 1;
  }
  // After the progress line is gone.
  say(cli::reportText(arguments.table, outcome));
  return outcome.written ? 0 : 1;
}
