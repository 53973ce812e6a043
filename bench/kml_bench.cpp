#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench.h"
#include "kml/run.h"
#include "table/line_list.h"
#include "table/table.h"
#include "table/text_file.h"

namespace {

// User plus system time of this process: the machine is shared, so wall time
// alone says little about the code.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Survey-like rows: a point number, latitude and longitude with a decimal
// comma (the default number format), numbers jumping every 1000 rows.
table::Table generate(int rows) {
  table::Table t;
  for (int c = 0; c < 3; ++c) t.appendColumn();
  t.setHeader(0, "Numero");
  t.setHeader(1, "Latitudine");
  t.setHeader(2, "Longitudine");
  t.setRowCount(rows);
  char text[32];
  for (int r = 0; r < rows; ++r) {
    const int number = r + (r / 1000) * 10;
    t.setCell(0, r, std::to_string(number + 1));
    std::snprintf(text, sizeof text, "45,%06d", static_cast<int>((r * 7919LL) % 1000000));
    t.setCell(1, r, text);
    std::snprintf(text, sizeof text, "12,%06d", static_cast<int>((r * 104729LL) % 1000000));
    t.setCell(2, r, text);
  }
  return t;
}

void run(int rows, kml::Mode mode) {
  const table::Table t = generate(rows);
  const long long tableBytes = bench::peakMemory();

  kml::Options options;
  options.mode = mode;
  options.cutting = kml::Cutting::On;
  const kml::RoleSelection roles{"Latitudine", "Longitudine", std::nullopt, std::nullopt,
                                 std::nullopt};

  const double cpuStart = cpuSeconds();
  bench::Stopwatch buildClock;
  const table::LineList lines = kml::buildDocument(t, options, roles);
  const double buildSeconds = buildClock.seconds();
  const double buildCpu = cpuSeconds() - cpuStart;

  std::string dir = (std::filesystem::temp_directory_path() / "pintara-kml-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::exit(1);
  const std::string file = dir + "/out.kml";
  bench::Stopwatch writeClock;
  table::writeLines(file, lines, table::Encoding::Utf8);
  const double writeSeconds = writeClock.seconds();
  const double writeCpu = cpuSeconds() - cpuStart - buildCpu;
  std::filesystem::remove_all(dir);

  const double total = buildSeconds + writeSeconds;
  const long long document = static_cast<long long>(lines.text().size());
  const long long peak = bench::peakMemory();
  std::printf(
      "   %8d rows %-7s document %7.1f MB | build %.3f s  write %.3f s  total %.3f s  %5.2f M "
      "rows/s\n"
      "   %8s cpu   build %.3f s  write %.3f s  total %.3f s\n"
      "   %8s peak %7.1f MB (table %.1f MB) | peak/document %.2f  (peak - table)/document %.2f\n",
      rows, mode == kml::Mode::SinglePoints ? "single" : "joined", bench::megabytes(document),
      buildSeconds, writeSeconds, total, rows / total / 1e6, "", buildCpu, writeCpu,
      buildCpu + writeCpu, "", bench::megabytes(peak), bench::megabytes(tableBytes),
      static_cast<double>(peak) / static_cast<double>(document),
      static_cast<double>(peak - tableBytes) / static_cast<double>(document));
}

}  // namespace

PINTARA_BENCH(kml_single_points_10k) { run(10'000, kml::Mode::SinglePoints); }
PINTARA_BENCH(kml_single_points_100k) { run(100'000, kml::Mode::SinglePoints); }
PINTARA_BENCH(kml_single_points_1m) { run(1'000'000, kml::Mode::SinglePoints); }
PINTARA_BENCH(kml_joined_points_10k) { run(10'000, kml::Mode::JoinedPoints); }
PINTARA_BENCH(kml_joined_points_100k) { run(100'000, kml::Mode::JoinedPoints); }
PINTARA_BENCH(kml_joined_points_1m) { run(1'000'000, kml::Mode::JoinedPoints); }
