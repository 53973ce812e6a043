// The KML run with its coordinate check, as "Elabora Dati" and pintara-kml
// make it, on 1,000,000 points: the table in WGS84 decimal degrees, the
// same table without the check (today's writers copying the cells, as the
// run did before it checked), and the same points given in UTM 32N. Medians
// of interleaved runs, wall time and CPU time, each run writing a new file
// through the writing thread.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench.h"
#include "geo/transformation.h"
#include "kml/frame.h"
#include "kml/path_writer.h"
#include "kml/point_writer.h"
#include "kml/row_values.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/line_list.h"

namespace {

using bench::median;

// A million points make each timed run last long enough that the clock's resolution does not
// matter.
constexpr int kRows = 1'000'000;
// An odd count, so each median is one real run, the fourth of seven.
constexpr int kRounds = 7;

using bench::cpuSeconds;

// Points over northern Italy (6.5°E to 11.5°E, 44°N to 47°N) with six
// decimals and a decimal comma, as the KML benchmark writes them, and the
// same points in UTM 32N with millimetres.
struct Tables {
  table::Table wgs84;
  table::Table utm;
};

Tables generate() {
  std::vector<geo::Point> points(kRows);
  for (int r = 0; r < kRows; ++r) {
    points[static_cast<std::size_t>(r)] = {6.5 + static_cast<double>((r * 104729LL) % 5'000'000) / 1e6,
                                           44 + static_cast<double>((r * 7919LL) % 3'000'000) / 1e6};
  }
  // Both tables get the same three columns and row count; only the coordinate headers differ.
  auto shape = [](table::Table& t, const char* first, const char* second) {
    for (int c = 0; c < 3; ++c) t.appendColumn();
    t.setHeader(0, "Numero");
    t.setHeader(1, first);
    t.setHeader(2, second);
    t.setRowCount(kRows);
  };
  Tables tables;
  shape(tables.wgs84, "Latitudine", "Longitudine");
  shape(tables.utm, "Nord", "Est");
  char text[32];
  for (int r = 0; r < kRows; ++r) {
    const geo::Point& p = points[static_cast<std::size_t>(r)];
    tables.wgs84.setCell(0, r, std::to_string(r + 1));
    tables.utm.setCell(0, r, std::to_string(r + 1));
    // The integer part, then the fraction rounded to six digits: 44.007919 becomes "44,007919".
    std::snprintf(text, sizeof text, "%d,%06d", static_cast<int>(p.y), static_cast<int>((p.y - static_cast<int>(p.y)) * 1e6 + 0.5));
    tables.wgs84.setCell(1, r, text);
    std::snprintf(text, sizeof text, "%d,%06d", static_cast<int>(p.x), static_cast<int>((p.x - static_cast<int>(p.x)) * 1e6 + 0.5));
    tables.wgs84.setCell(2, r, text);
  }
  // apply overwrites the points in place, so it must come after the degree cells have been written
  // from them.
  geo::Transformation toUtm(geo::kWgs84Definition, "EPSG:32632");
  std::vector<geo::Reason> outcomes(points.size());
  toUtm.apply(points, outcomes);
  for (int r = 0; r < kRows; ++r) {
    const geo::Point& p = points[static_cast<std::size_t>(r)];
    // Metres rounded to whole millimetres, then split around the comma: 5000123.4567 m is
    // 5000123457 mm, written as "5000123,457".
    const auto mm = [](double metres) { return static_cast<long long>(metres * 1000 + 0.5); };
    std::snprintf(text, sizeof text, "%lld,%03lld", mm(p.y) / 1000, mm(p.y) % 1000);
    tables.utm.setCell(1, r, text);
    std::snprintf(text, sizeof text, "%lld,%03lld", mm(p.x) / 1000, mm(p.x) % 1000);
    tables.utm.setCell(2, r, text);
  }
  return tables;
}

// The run's loop without the coordinate check: the writers copying the
// cells, in the run's batches, as every run did before the check.
void writeUnchecked(const table::Table& t, const kml::Options& options, const kml::RoleSelection& selection,
                    text::ByteSink& sink) {
  // Roles and row values are resolved the same way the run resolves them, so the unchecked
  // document has the same bytes as the checked one.
  table::TableRows rows(t);
  const kml::ColumnRoles roles = kml::resolveRoles(rows, selection);
  const kml::RowValues values(rows, options, roles);
  text::LineList batch;
  // The 4 MiB threshold plus 1 MiB of room, so the point that carries the batch past 4 MiB still
  // fits without the buffer growing.
  batch.reserve((std::size_t{4} << 20) + (std::size_t{1} << 20));
  kml::writeFrameHead(batch, options);
  for (int r = 0; r < t.rowCount(); ++r) {
    kml::writePoint(batch, options, values, r);
    // Whatever a batch holds is handed to the sink once it reaches 4 MiB, and the batch then
    // starts empty again.
    if (batch.text().size() >= (std::size_t{4} << 20)) batch.moveTo(sink);
  }
  // The closing goes into the last, partly filled batch, which is moved and committed only after
  // it.
  kml::writeFrameClosing(batch);
  batch.moveTo(sink);
  sink.commit();
}

struct Timing {
  std::vector<double> wall;
  std::vector<double> cpu;
};

// The block ends both sinks' lifetimes before the clocks are read and the file is measured, so the
// time includes their destruction and the size is that of the finished file.
void timed(Timing& timing, const std::function<void(text::ByteSink&)>& run, const std::string& file,
           long long& bytes) {
  const double cpuStart = cpuSeconds();
  bench::Stopwatch clock;
  {
    text::FileSink sink(file);
    text::BackgroundSink background(sink);
    run(background);
  }
  timing.wall.push_back(clock.seconds());
  timing.cpu.push_back(cpuSeconds() - cpuStart);
  // Overwritten each round, so the size reported is the last round's.
  bytes = static_cast<long long>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

}  // namespace

PINTARA_BENCH(crs_run_1m) {
  const Tables tables = generate();
  // On Linux /dev/shm is memory-backed, so the disk's speed has less weight in the times.
  const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
  std::string dir = base + "/pintara-crs-bench-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) std::exit(1);

  // Latitude and longitude columns named; the three other roles are left unset.
  const kml::RoleSelection wgs84Roles{"Latitudine", "Longitudine", std::nullopt, std::nullopt, std::nullopt};
  const kml::RoleSelection utmRoles{"Nord", "Est", std::nullopt, std::nullopt, std::nullopt};
  kml::Options wgs84;
  kml::Options utm;
  // Only the UTM options name a reference system; the WGS84 run keeps the default.
  utm.referenceSystem = "EPSG:32632";

  Timing unchecked, checked, converted;
  long long uncheckedBytes = 0, checkedBytes = 0, convertedBytes = 0;
  long long placed = 0;
  // Each round runs all three in turn, so a slow patch of a shared machine falls on all of them
  // alike.
  for (int round = 0; round < kRounds; ++round) {
    timed(unchecked, [&](text::ByteSink& sink) { writeUnchecked(tables.wgs84, wgs84, wgs84Roles, sink); },
          dir + "/unchecked.kml", uncheckedBytes);
    timed(checked, [&](text::ByteSink& sink) {
            table::TableRows rows(tables.wgs84);
            kml::Run run(rows, wgs84, wgs84Roles);
            run.check();
            run.write(sink);
            // Valid degrees must leave the report empty; anything in it means the check rejected
            // good rows.
            if (!run.report().empty()) std::exit(1);
          }, dir + "/checked.kml", checkedBytes);
    timed(converted, [&](text::ByteSink& sink) {
            table::TableRows rows(tables.utm);
            kml::Run run(rows, utm, utmRoles);
            run.check();
            run.write(sink);
            // Rows without problems are the points placed; the comparison after the loop requires
            // all 1,000,000 of them.
            placed = run.report().rows() - run.report().rowsWithProblems();
          }, dir + "/converted.kml", convertedBytes);
  }
  std::filesystem::remove_all(dir);
  // Equal sizes show that the check left the document unchanged.
  if (checkedBytes != uncheckedBytes || placed != kRows) {
    std::printf("   the runs differ: %lld and %lld bytes, %lld points placed\n", checkedBytes, uncheckedBytes, placed);
    std::exit(1);
  }

  auto line = [](const char* name, const Timing& t, long long bytes) {
    std::printf("   %-34s %6.3f s (cpu %6.3f s)  %5.1f MB document\n", name, median(t.wall), median(t.cpu),
                bench::megabytes(bytes));
  };
  std::printf("   1,000,000 single points to a new file, medians of %d interleaved runs:\n", kRounds);
  line("WGS84 run without the check", unchecked, uncheckedBytes);
  line("WGS84 run (the check finds nothing)", checked, checkedBytes);
  line("UTM 32N run", converted, convertedBytes);
  // A median of 1.10 s checked against 1.00 s unchecked prints 10.0 %.
  std::printf("   the check adds %.1f %% to the run (cpu %.1f %%)\n",
              100 * (median(checked.wall) / median(unchecked.wall) - 1),
              100 * (median(checked.cpu) / median(unchecked.cpu) - 1));
  // A ratio: 2.40 s against 1.20 s prints 2.00 x.
  std::printf("   the UTM 32N run takes %.2f x the WGS84 run (cpu %.2f x)\n", median(converted.wall) / median(checked.wall),
              median(converted.cpu) / median(checked.cpu));
}
