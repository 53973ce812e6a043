// A 100,000-row .xlsx opened by import::openFile against GDAL's own ogr2ogr
// converting the same sheet to CSV, both measured in this run.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench.h"
#include "book_writer.h"
#include "import/import_file.h"

namespace {

// A hundred thousand rows, each with eight cells, make roughly 30 MB of sheet XML.
constexpr int kRows = 100'000;
// An odd count, so the median below is one of the runs.
constexpr int kRuns = 7;

// The process id in the name keeps benchmarks running side by side from writing to the same files.
std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / ("pintara-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

// A survey as Excel saves it: eight columns of numbers, dates and texts, the
// texts in the shared string table, about 30 MB of sheet XML.
void writeSurveyBook(const std::string& path) {
  using X = import_test::XlsxBook;
  X book;
  std::string rows;
  std::vector<std::string> cells;
  for (const char* header : {"Punto", "Nome", "Lat", "Lon", "Quota", "Data", "Colore", "Nota"}) {
    cells.push_back(book.text(header));
  }
  // The headers take row 1, so the data rows are numbered from 2, hence r + 2 in each cell
  // reference.
  rows += X::row(1, cells);
  const std::string colours[] = {book.text("verde"), book.text("rosso")};
  // Zero-padded to six digits so that leading zeros of the fraction are kept: 7919 becomes
  // "007919", giving 45.007919.
  auto sixDigits = [](long long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06lld", value);
    return std::string(text);
  };
  for (long long r = 0; r < kRows; ++r) {
    const std::string n = std::to_string(r + 2);
    cells = {X::at("A" + n, X::number(std::to_string(r + 1))),
             X::at("B" + n, book.text("Picchetto " + std::to_string(r + 1))),
             X::at("C" + n, X::number("45." + sixDigits(r * 7919 % 1000000))),
             X::at("D" + n, X::number("9." + sixDigits(r * 104729 % 1000000))),
             X::at("E" + n, X::number(std::to_string(100 + r % 900) + "." + std::to_string(r % 10))),
             X::at("F" + n, X::date(std::to_string(45000 + r % 1000))),
             X::at("G" + n, colours[r % 2]),
             X::at("H" + n, X::inlineText("rilievo " + std::to_string(r % 97)))};
    rows += X::row(static_cast<int>(r + 2), cells);
  }
  book.addSheet("Rilievo", std::move(rows));
  book.write(path);
}

struct Run {
  double seconds;
  // Taken from the child's ru_maxrss, which on Linux is in kilobytes.
  long peakKiB;
};

// A fresh process each time, so that both pay for starting GDAL.
Run timed(const std::function<void()>& child) {
  // The clock starts before fork, so each time includes creating the process and, for the GDAL
  // programs, exec and startup.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  // wait4 returns the finished child's own resource usage, which is where the peak memory comes
  // from.
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("   a run failed\n");
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

// With an even count this takes the upper of the two middle values, not their mean.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

PINTARA_BENCH(import_xlsx_100k_rows_against_ogr2ogr) {
  // Without ogr2ogr the benchmark returns and passes with just this message.
  if (std::system("ogr2ogr --version > /dev/null 2>&1") != 0) {
    std::printf("   ogr2ogr is not installed: install gdal-bin\n");
    return;
  }
  const std::string book = tempPath("rilievo.xlsx");
  const std::string csv = tempPath("rilievo.csv");
  writeSurveyBook(book);
  std::vector<double> ours;
  std::vector<double> theirs;
  long ourPeak = 0;
  long theirPeak = 0;
  int rows = 0;
  for (int run = 0; run < kRuns; ++run) {
    const Run a = timed([&] {
      const table::OpenedTable opened = import::openFile(book);
      // A wrong row or column count makes the child exit with 1, which timed reports as a failure.
      if (opened.rows != kRows || opened.columns != 8) _exit(1);
    });
    rows = kRows;
    // Removed before each conversion, so every run writes a new file instead of finding the last
    // run's output.
    std::filesystem::remove(csv);
    const Run b = timed([&] {
      // The same reading of the sheet: its first row as the headers.
      execlp("ogr2ogr", "ogr2ogr", "--config", "OGR_XLSX_HEADERS", "FORCE", "-f", "CSV", csv.c_str(), book.c_str(),
             static_cast<char*>(nullptr));
      // Reached only when execlp fails; 127 is the code a shell uses for a command it cannot run,
      // and timed treats it as a failure.
      _exit(127);
    });
    ours.push_back(a.seconds);
    theirs.push_back(b.seconds);
    // Each peak is the highest across all runs, not a median.
    ourPeak = std::max(ourPeak, a.peakKiB);
    theirPeak = std::max(theirPeak, b.peakKiB);
  }
  // A GDAL program started with nothing to convert gives the share of ogr2ogr's time that is only
  // startup; its output goes to /dev/null in the child.
  const Run start = timed([] {
    std::freopen("/dev/null", "w", stdout);
    execlp("ogrinfo", "ogrinfo", "--version", static_cast<char*>(nullptr));
    _exit(127);
  });
  std::filesystem::remove(book);
  std::filesystem::remove(csv);
  std::printf("   %d rows x 8 columns, medians of %d interleaved runs, each in a fresh process:\n", rows, kRuns);
  std::printf("   import::openFile   %.3f s, peak %.1f MB\n", median(ours), ourPeak / 1024.0);
  std::printf("   ogr2ogr -f CSV     %.3f s, peak %.1f MB (of which starting a GDAL program: %.3f s)\n",
              median(theirs), theirPeak / 1024.0, start.seconds);
  // Our median over theirs: 0.65 s against 0.50 s prints 1.30.
  std::printf("   ratio %.2f (target at most 1.3)\n", median(ours) / median(theirs));
}
