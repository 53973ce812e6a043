#include <unistd.h>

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

// What a conversion has to tell beside its output; empty when nothing.
std::string noteOf(const cli::Converted& converted) {
  const int lines = converted.preambleLines;
  if (lines == 0) return "";
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " before the header skipped";
}

// The failure being handled, as one line. Only inside a catch block.
std::string failureText() {
  try {
    throw;
  } catch (const cli::UsageError& e) {
    return e.what();
  } catch (const text::Error& e) {
    return text::errorBoxText(e.what());
  } catch (const std::bad_alloc&) {
    return "Out of memory.";
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Several tables, each its own conversion, as many at a time as the machine
// has cores; each tells its end on one line. A failure is the file's own:
// the others go on.
int convertEach(const cli::Arguments& arguments) {
  const std::size_t count = arguments.tables.size();
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex terminal;
  auto work = [&] {
    for (std::size_t i; (i = next++) < count;) {
      const std::string& table = arguments.tables[i];
      std::string line;
      bool done = false;
      try {
        const cli::Converted converted = cli::convert(arguments, table, nullptr);
        const std::string note = noteOf(converted);
        line = "written " + converted.output + (note.empty() ? "" : "; " + note);
        done = true;
      } catch (...) {
        line = failureText();
        failed = true;
      }
      if (done && arguments.quiet) continue;
      const std::lock_guard<std::mutex> lock(terminal);
      std::fprintf(stderr, "pintara-kml: %s: %s\n", table.c_str(), line.c_str());
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> helpers;
  for (std::size_t k = 1; k < std::min<std::size_t>(count, cores); ++k) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads, the same work
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  return failed ? 1 : 0;
}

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

  if (arguments.tables.size() > 1) return convertEach(arguments);

  bool showProgress = !arguments.quiet && isatty(STDERR_FILENO);
  const std::string& table = arguments.tables.front();
  try {
    cli::Converted converted;
    {
      TerminalProgress progress("converting");
      converted = cli::convert(arguments, table, showProgress ? &progress : nullptr);
    }
    const std::string note = noteOf(converted);
    if (!note.empty() && !arguments.quiet) std::fprintf(stderr, "pintara-kml: %s: %s\n", table.c_str(), note.c_str());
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
  return 0;
}
