// The options beyond the default ones on 1,000,000 points of eight
// columns, each against its reference in the same process: the balloon
// against the plain run per output byte, the KMZ against the KML of the same
// run, the regionated KMZ against the plain KMZ. Medians of interleaved runs,
// so that the load of a shared machine falls on all of them alike.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"

namespace {

using bench::median;

// Each round gives every variant one wall time and one processor time, so each median is taken
// over five values.
constexpr int kRows = 1'000'000;
constexpr int kRounds = 5;

using bench::cpuSeconds;

// A survey: point numbers, positions spread over a few kilometres with a
// decimal comma, heights, names, codes, kinds and notes.
table::Table generate(int rows) {
  // The roles in runOnce pick columns by these header texts, so renaming a header here also means
  // changing the role selection.
  const char* const headers[] = {"Numero", "Latitudine", "Longitudine", "Quota", "Nome", "Codice", "Tipo", "Note"};
  const char* const kinds[] = {"Picchetto", "Albero", "Pozzetto", "Caposaldo", "Lampione", "Spigolo"};
  table::Table t;
  for (int c = 0; c < 8; ++c) {
    t.appendColumn();
    t.setHeader(c, headers[c]);
  }
  t.setRowCount(rows);
  char text[32];
  for (int r = 0; r < rows; ++r) {
    // The point number jumps by 11 after every thousand rows: row 999 gives 1000, and row 1000
    // gives 1000 + 1 + 10 = 1011.
    t.setCell(0, r, std::to_string(r + 1 + r / 1000 * 10));
    // The product is computed in long long because 999999 * 7919 is about 7.9e9, which would
    // overflow int. Row 2 gives 15838, printed as "45,015838".
    std::snprintf(text, sizeof text, "45,%06d", static_cast<int>((r * 7919LL) % 1000000));
    t.setCell(1, r, text);
    // The longitude follows the same scheme with another multiplier. Row 1 gives "10,104729".
    std::snprintf(text, sizeof text, "10,%06d", static_cast<int>((r * 104729LL) % 1000000));
    t.setCell(2, r, text);
    // The height runs from 200 to 236 with one decimal after a comma. Row 40 gives 200 + 3 and 0,
    // so "203,0".
    std::snprintf(text, sizeof text, "%d,%d", 200 + r % 37, r % 10);
    t.setCell(3, r, text);
    t.setCell(4, r, "P" + std::to_string(r + 1));
    t.setCell(5, r, "C" + std::to_string(r % 500));
    t.setCell(6, r, kinds[r % 6]);
    // Only rows divisible by 3 get a note; the other two rows in three stay empty.
    t.setCell(7, r, r % 3 ? "" : "rilevato con GNSS");
  }
  return t;
}

// Each variant pairs one option set with its container and collects one wall time and one
// processor time per round. bytes is overwritten on every run, so it holds the size of the last
// file written.
struct Variant {
  const char* name;
  kml::Options options;
  kml::Container container;
  std::vector<double> seconds;
  std::vector<double> cpu;
  long long bytes = 0;
};

void runOnce(const table::Table& t, Variant& v, const std::string& file) {
  const kml::RoleSelection roles{"Latitudine", "Longitudine", "Quota", "Nome", std::nullopt};
  const double cpuStart = cpuSeconds();
  bench::Stopwatch clock;
  {
    // The run and both sinks live only inside this block, so they are destroyed before the clocks
    // are read.
    table::TableRows rows(t);
    kml::Run run(rows, v.options, roles);
    run.check();
    text::FileSink sink(file);
    text::BackgroundSink background(sink);
    run.write(background, nullptr, v.container);
  }
  // The clocks are read after the block above, so the time includes whatever the run and the sinks
  // do on destruction.
  v.seconds.push_back(clock.seconds());
  v.cpu.push_back(cpuSeconds() - cpuStart);
  // The size is read before the file is removed, and the same path is used again by the next
  // variant.
  v.bytes = static_cast<long long>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

}  // namespace

PINTARA_BENCH(kml_options_1m) {
  const table::Table t = generate(kRows);
  // mkdtemp replaces the trailing XXXXXX in place, which needs the writable buffer from data(). On
  // failure the benchmark stops with status 1.
  std::string dir = (std::filesystem::temp_directory_path() / "pintara-kml-options-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::exit(1);

  kml::Options plain;
  plain.descriptionSource = kml::DescriptionSource::Column;
  plain.altitudeSource = kml::AltitudeSource::Column;
  // Each derived option set copies plain and changes one field, so it differs from its reference
  // by that single option.
  kml::Options balloon = plain;
  balloon.balloon = kml::Balloon::AllColumns;
  kml::Options regions = plain;
  regions.regions = kml::Regions::On;
  // The order matters: the comparisons below take their references by index 0 to 3.
  std::vector<Variant> variants = {
      {"KML", plain, kml::Container::Kml, {}, {}},
      {"KML --balloon (8 columns)", balloon, kml::Container::Kml, {}, {}},
      {"KMZ", plain, kml::Container::Kmz, {}, {}},
      {"KMZ --regions", regions, kml::Container::Kmz, {}, {}},
  };
  for (int round = 0; round < kRounds; ++round) {
    // Every round runs all four variants in turn, so slow spells on the machine fall on each of
    // them. The extension follows the container.
    for (Variant& v : variants) runOnce(t, v, dir + (v.container == kml::Container::Kmz ? "/out.kmz" : "/out.kml"));
  }
  std::filesystem::remove_all(dir);

  std::printf("   %d points, medians of %d interleaved runs:\n", kRows, kRounds);
  for (const Variant& v : variants) {
    std::printf("   %-26s %8.1f MB  %6.3f s (cpu %6.3f s)  %6.1f MB/s\n", v.name, bench::megabytes(v.bytes),
                median(v.seconds), median(v.cpu), bench::megabytes(v.bytes) / median(v.seconds));
  }
  const Variant& kml = variants[0];
  const Variant& withBalloon = variants[1];
  const Variant& kmz = variants[2];
  const Variant& tiled = variants[3];
  // This is the ratio of seconds per output byte. For example, a balloon run of 4 s for 400 MB
  // against a plain run of 1 s for 200 MB gives 0.01 / 0.005 = 2.00.
  const double perByte = (median(withBalloon.seconds) / static_cast<double>(withBalloon.bytes)) /
                         (median(kml.seconds) / static_cast<double>(kml.bytes));
  std::printf("   balloon: %.2f x the plain run's time per output byte (target at most 2)\n", perByte);
  // A KML file of 300 MB against a KMZ of 25 MB gives 12.0.
  const double smaller = static_cast<double>(kml.bytes) / static_cast<double>(kmz.bytes);
  std::printf("   KMZ: %.1f x smaller than the KML (target at least 10), %.2f x its time (target at most 2.5)\n",
              smaller, median(kmz.seconds) / median(kml.seconds));
  std::printf("   regions: %.2f x the plain KMZ's time (target at most 3)\n",
              median(tiled.seconds) / median(kmz.seconds));
}

// One row of 16,382 columns with --balloon, every column headed "a" (each
// field renamed "a (2)", "a (3)", ...), against the same run with headers
// that are all different.
PINTARA_BENCH(balloon_repeated_headers) {
  constexpr int kColumns = 16'382;
  // Only the first two cells get values, used as latitude and longitude; the other 16,380 cells
  // stay empty and exist only as balloon fields.
  auto oneRow = [](bool repeated) {
    table::Table t;
    for (int c = 0; c < kColumns; ++c) {
      t.appendColumn();
      // With repeated set, every header is "a"; otherwise the headers are "a1" to "a16382", so the
      // roles "a1" and "a2" name the first two columns.
      t.setHeader(c, repeated ? std::string("a") : "a" + std::to_string(c + 1));
    }
    t.setRowCount(1);
    t.setCell(0, 0, "45,1");
    t.setCell(1, 0, "9,1");
    return t;
  };
  const table::Table tables[] = {oneRow(false), oneRow(true)};
  std::vector<double> cpu[2];
  kml::Options options;
  options.balloon = kml::Balloon::AllColumns;
  const kml::RoleSelection roles{"a1", "a2", std::nullopt, std::nullopt, std::nullopt};
  kml::RoleSelection repeatedRoles = roles;
  // With all headers equal to "a", the roles can only name the header "a"; which column that
  // resolves to is up to kml.
  repeatedRoles.latitude = "a";
  repeatedRoles.longitude = "a";
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      // Only processor time is measured for this comparison; the document is built in memory, and
      // no file is written.
      const double start = cpuSeconds();
      const std::string document = kml::buildDocument(tables[k], options, k == 0 ? roles : repeatedRoles);
      cpu[k].push_back(cpuSeconds() - start);
      // An empty document stops the benchmark with status 1, so a failed build is never reported
      // as a fast one.
      if (document.empty()) std::exit(1);
    }
  }
  std::printf("   %d columns, medians of %d interleaved runs: different headers %.3f s, all \"a\" %.3f s cpu\n",
              kColumns, kRounds, median(cpu[0]), median(cpu[1]));
  std::printf("   repeated headers: %.2f x the time of different ones (target at most 2)\n",
              median(cpu[1]) / median(cpu[0]));
}
