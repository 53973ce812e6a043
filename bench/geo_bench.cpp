#include <cstdio>

#include "bench.h"
#include "geo/reference_system.h"
#include "geo_bench_support.h"

// The check of a run without problems, in the default system: both cells of
// every row read as degrees and fed to the hints, against today's run of
// the same table.
PINTARA_BENCH(geo_check_1m_decimal_degrees) {
  const table::Table t = geo_bench::decimalDegrees(1'000'000);
  const double plain = geo_bench::plainRun(t);
  geo::ReferenceSystem wgs84;
  int placed = 0;
  const double check = geo_bench::checkRun(t, wgs84, placed);
  std::printf("   the check adds %.1f %% to the plain run\n", 100 * check / plain);
  if (placed != t.rowCount()) std::exit(1);
}
