#include <unistd.h>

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
#include "version.h"

namespace {

// A percentage on one terminal line, redrawn a few times a second at most.
class TerminalProgress : public table::Progress {
 public:
  explicit TerminalProgress(const char* what) : what_(what) {}
  ~TerminalProgress() override {
    if (shown_) std::fputs("\r\033[K", stderr);
  }
  void setMaximum(int maximum) override { maximum_ = maximum; }
  void setValue(int value) override {
    auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    shown_ = true;
    int percent = maximum_ > 0 ? static_cast<int>(100LL * value / maximum_) : 100;
    std::fprintf(stderr, "\rpintara-kml: %s %3d%%", what_, percent);
    std::fflush(stderr);
  }

 private:
  const char* what_;
  int maximum_ = 0;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  cli::Arguments arguments;
  try {
    arguments = cli::parseArguments(args);
  } catch (const cli::UsageError& e) {
    std::fprintf(stderr, "pintara-kml: %s\n", e.what());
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

  bool showProgress = !arguments.quiet && isatty(STDERR_FILENO);
  cli::Outcome outcome;
  try {
    TerminalProgress progress("converting");
    outcome = cli::convert(arguments, showProgress ? &progress : nullptr);
  } catch (const cli::UsageError& e) {
    std::fprintf(stderr, "pintara-kml: %s\n", e.what());
    return 2;
  } catch (const text::Error& e) {
    std::fprintf(stderr, "%s\n", text::errorBoxText(e.what()).c_str());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fputs("Out of memory.\n", stderr);
    return 1;
  } catch (const std::exception& e) {
    // Nothing the program knows of, yet still a message, never a crash.
    std::fprintf(stderr, "pintara-kml: %s\n", e.what());
    return 1;
  }
  // After the progress line is gone.
  std::fputs(cli::reportText(arguments.table, outcome).c_str(), stderr);
  return outcome.written ? 0 : 1;
}
