// Times and polygons against their references in the same process: a
// million single points with their time stamps against the plain run (per
// output byte), ten thousand polygons of a hundred vertices with their
// areas against the same table written as paths. Medians of interleaved
// runs, so that the load of a shared machine falls on both alike.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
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

constexpr int kRounds = 5;

struct Variant {
  const char* name;
  kml::Options options;
  std::vector<double> seconds;
  std::vector<double> cpu;
  long long bytes = 0;
};

void runOnce(const table::Table& t, const kml::RoleSelection& roles, Variant& v, const std::string& file) {
  const double cpuStart = bench::cpuSeconds();
  bench::Stopwatch clock;
  {
    table::TableRows rows(t);
    kml::Run run(rows, v.options, roles);
    run.check();
    text::FileSink sink(file);
    text::BackgroundSink background(sink);
    run.write(background);
  }
  v.seconds.push_back(clock.seconds());
  v.cpu.push_back(bench::cpuSeconds() - cpuStart);
  v.bytes = static_cast<long long>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

void runInterleaved(const table::Table& t, const kml::RoleSelection& roles, std::vector<Variant>& variants) {
  std::string dir = (std::filesystem::temp_directory_path() / "pintara-time-area-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::exit(1);
  for (int round = 0; round < kRounds; ++round) {
    for (Variant& v : variants) runOnce(t, roles, v, dir + "/out.kml");
  }
  std::filesystem::remove_all(dir);
  for (const Variant& v : variants) {
    std::printf("   %-34s %8.1f MB  %6.3f s (cpu %6.3f s)  %6.1f MB/s\n", v.name, bench::megabytes(v.bytes),
                median(v.seconds), median(v.cpu), bench::megabytes(v.bytes) / median(v.seconds));
  }
}

double perByte(const Variant& v) { return median(v.seconds) / static_cast<double>(v.bytes); }

}  // namespace

// A million surveyed points, each with a local date and time (day first,
// as Italian tables write them) read in Europe/Rome, a second apart.
PINTARA_BENCH(kml_times_1m) {
  constexpr int kRows = 1'000'000;
  table::Table t;
  const char* const headers[] = {"Numero", "Lat", "Lon", "Nome", "Data"};
  for (int c = 0; c < 5; ++c) {
    t.appendColumn();
    t.setHeader(c, headers[c]);
  }
  t.setRowCount(kRows);
  char text[40];
  for (int r = 0; r < kRows; ++r) {
    t.setCell(0, r, std::to_string(r + 1));
    std::snprintf(text, sizeof text, "45,%06d", static_cast<int>((r * 7919LL) % 1000000));
    t.setCell(1, r, text);
    std::snprintf(text, sizeof text, "10,%06d", static_cast<int>((r * 104729LL) % 1000000));
    t.setCell(2, r, text);
    t.setCell(3, r, "P" + std::to_string(r + 1));
    // A point a second, as a logger takes them: some twelve days.
    const int day = 1 + r / 86400;
    std::snprintf(text, sizeof text, "%02d/05/2024 %02d:%02d:%02d", day, r / 3600 % 24, r / 60 % 60, r % 60);
    t.setCell(4, r, text);
  }
  kml::RoleSelection roles{"Lat", "Lon", std::nullopt, "Nome", std::nullopt};
  roles.time = "Data";
  kml::Options plain;
  plain.descriptionSource = kml::DescriptionSource::Column;
  kml::Options timed = plain;
  timed.timeSource = kml::TimeSource::Column;
  timed.timeZone = "Europe/Rome";
  std::vector<Variant> variants = {{"single points", plain, {}, {}}, {"single points with times", timed, {}, {}}};
  std::printf("   %d points, medians of %d interleaved runs:\n", kRows, kRounds);
  runInterleaved(t, roles, variants);
  std::printf("   times: %.2f x the plain run's time per output byte (target at most 1.2), %.2f x its time\n",
              perByte(variants[1]) / perByte(variants[0]), median(variants[1].seconds) / median(variants[0].seconds));
}

// Ten thousand parcels, each a ring of a hundred vertices some 50 m
// across, their numbers jumping from one to the next.
PINTARA_BENCH(kml_polygons_10k) {
  constexpr int kPolygons = 10'000;
  constexpr int kVertices = 100;
  table::Table t;
  const char* const headers[] = {"Numero", "Lat", "Lon"};
  for (int c = 0; c < 3; ++c) {
    t.appendColumn();
    t.setHeader(c, headers[c]);
  }
  t.setRowCount(kPolygons * kVertices);
  char text[32];
  for (int p = 0; p < kPolygons; ++p) {
    const double latitude = 44.0 + (p / 100) * 0.001;
    const double longitude = 10.0 + (p % 100) * 0.001;
    for (int v = 0; v < kVertices; ++v) {
      const int r = p * kVertices + v;
      const double angle = 2 * 3.141592653589793 * v / kVertices;
      t.setCell(0, r, std::to_string(p * (kVertices + 10) + v));
      std::snprintf(text, sizeof text, "%.7f", latitude + 0.0002 * std::sin(angle));
      t.setCell(1, r, text);
      std::snprintf(text, sizeof text, "%.7f", longitude + 0.0003 * std::cos(angle));
      t.setCell(2, r, text);
    }
  }
  const kml::RoleSelection roles{"Lat", "Lon", std::nullopt, std::nullopt, std::nullopt};
  kml::Options paths;
  paths.mode = kml::Mode::JoinedPoints;
  paths.cutting = kml::Cutting::On;
  paths.numberFormat = kml::NumberFormat::Point;
  kml::Options polygons = paths;
  polygons.mode = kml::Mode::Polygons;
  std::vector<Variant> variants = {{"paths", paths, {}, {}}, {"polygons with their areas", polygons, {}, {}}};
  std::printf("   %d polygons of %d vertices, medians of %d interleaved runs:\n", kPolygons, kVertices, kRounds);
  runInterleaved(t, roles, variants);
  std::printf("   polygons: %.2f x the paths' time (target at most 1.5), %.2f x per output byte\n",
              median(variants[1].seconds) / median(variants[0].seconds), perByte(variants[1]) / perByte(variants[0]));
}
