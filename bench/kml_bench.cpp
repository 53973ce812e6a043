/*
 * Builds survey-like tables in memory and times the KML run over them as a window would start it:
 * rows checked, then written through a background sink to a temporary file. Along with wall and
 * CPU time, it reports throughput and the memory taken by the table and by the run. A second
 * benchmark times the escaping applied to each table text against a plain copy, with medians of
 * interleaved rounds.
 */
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "bench.h"
#include "kml/row_values.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/line_list.h"

namespace {

using bench::cpuSeconds;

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
    // Ten numbers are skipped every 1000 rows: row 999 gets 1000 and row 1000 gets 1011.
    const int number = r + (r / 1000) * 10;
    t.setCell(0, r, std::to_string(number + 1));
    std::snprintf(text, sizeof text, "45,%06d", static_cast<int>((r * 7919LL) % 1000000));
    t.setCell(1, r, text);
    std::snprintf(text, sizeof text, "12,%06d", static_cast<int>((r * 104729LL) % 1000000));
    t.setCell(2, r, text);
  }
  return t;
}

// The run as the window makes it: the table's rows streamed to a new file
// through a writing thread.
void run(int rows, kml::Mode mode) {
  const table::Table t = generate(rows);
  // Peak memory once the table is built, so that subtracting it from the final peak leaves the
  // run's own share.
  const long long tableBytes = bench::peakMemory();

  kml::Options options;
  options.mode = mode;
  options.cutting = kml::Cutting::On;
  const kml::RoleSelection roles{"Latitudine", "Longitudine", std::nullopt, std::nullopt, std::nullopt};

  std::string dir = (std::filesystem::temp_directory_path() / "pintara-kml-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::exit(1);
  const std::string file = dir + "/out.kml";

  const double cpuStart = cpuSeconds();
  bench::Stopwatch clock;
  {
    table::TableRows source(t);
    kml::Run run(source, options, roles);
    run.check();
    text::FileSink sink(file);
    text::BackgroundSink background(sink);
    run.write(background);
  }
  const double seconds = clock.seconds();
  const double cpu = cpuSeconds() - cpuStart;
  const long long document = static_cast<long long>(std::filesystem::file_size(file));
  std::filesystem::remove_all(dir);

  // The run's share is the rise above the table: a 300 MB peak after a 200 MB table leaves 100 MB.
  const long long peak = bench::peakMemory();
  std::printf(
      "   %8d rows %-7s document %7.1f MB | %.3f s (cpu %.3f s)  %5.2f M rows/s | peak %.1f MB, "
      "table %.1f MB, run %.1f MB\n",
      rows, mode == kml::Mode::SinglePoints ? "single" : "joined", bench::megabytes(document), seconds, cpu,
      rows / seconds / 1e6, bench::megabytes(peak), bench::megabytes(tableBytes),
      bench::megabytes(peak - tableBytes));
}

}  // namespace

// Each size is a benchmark of its own, so each one's peak is measured in a fresh child.
PINTARA_BENCH(kml_single_points_10k) { run(10'000, kml::Mode::SinglePoints); }
PINTARA_BENCH(kml_single_points_100k) { run(100'000, kml::Mode::SinglePoints); }
PINTARA_BENCH(kml_single_points_1m) { run(1'000'000, kml::Mode::SinglePoints); }
PINTARA_BENCH(kml_joined_points_10k) { run(10'000, kml::Mode::JoinedPoints); }
PINTARA_BENCH(kml_joined_points_100k) { run(100'000, kml::Mode::JoinedPoints); }
PINTARA_BENCH(kml_joined_points_1m) { run(1'000'000, kml::Mode::JoinedPoints); }

// The escaping every table text goes through on its way into a document,
// against the plain copy of the same texts (the least a writer can do):
// 1,000,000 each of coordinates with a decimal comma, ASCII names, Italian
// names with accented letters and Czech ones. Medians of interleaved runs,
// CPU time.
PINTARA_BENCH(kml_text_escape_1m) {
  constexpr int kTexts = 1'000'000;
  constexpr int kRounds = 7;
  const char* const kinds[] = {"coordinates", "ASCII names", "Italian names", "Czech names"};
  std::vector<std::vector<std::string>> texts(std::size(kinds));
  for (int i = 0; i < kTexts; ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "45,%06d", static_cast<int>((i * 7919LL) % 1000000));
    texts[0].emplace_back(number);
    texts[1].push_back("Pozzo " + std::to_string(i));
    texts[2].push_back("Citt\xC3\xA0 di Forl\xC3\xAC " + std::to_string(i));
    texts[3].push_back("Hn\xC4\x9Bvo\xC5\xA1ick\xC3\xBD h\xC3\xA1j " + std::to_string(i));
  }
  // The middle of the seven rounds; with an even count it would take the upper of the two middle
  // values.
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  std::printf("   %d texts of each kind, medians of %d interleaved runs (cpu):\n", kTexts, kRounds);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::vector<double> copied, escaped;
    std::size_t bytes = 0;
    for (int round = 0; round < kRounds; ++round) {
      // Copy, then escape, in every round, so that machine load falls on both alike.
      for (const bool escape : {false, true}) {
        text::LineList out;
        // Reserved before the clock starts, so the buffer's growth stays out of the measured loop.
        out.reserve(std::size_t{64} << 20);
        const double start = cpuSeconds();
        for (const std::string& t : texts[k]) {
          if (escape) {
            kml::appendText(out, t, kml::Commas::ToPoints);
          } else {
            out.append(t);
          }
        }
        (escape ? escaped : copied).push_back(cpuSeconds() - start);
        // Overwritten on each pass, so it holds the size of the last escaped output.
        bytes = out.text().size();
      }
    }
    std::printf("   %-14s copied %.4f s, escaped %.4f s (%.2f x), %.1f MB\n", kinds[k], median(copied),
                median(escaped), median(escaped) / median(copied), bench::megabytes(static_cast<long long>(bytes)));
  }
}
