#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench.h"
#include "geo/catalogue.h"
#include "geo/reference_system.h"
#include "geo/transformation.h"
#include "geo_bench_support.h"

namespace {

// UTM 32N grid coordinates over northern Italy, Nord and Est with a
// decimal comma and millimetres, as a surveyor's table holds them.
table::Table utm32n(int rows) {
  return geo_bench::generate(rows, "Nord", "Est", [](int r, int column) {
    char text[32];
    if (column == 0) {
      const long long mm = 4'900'000'000LL + (r * 7919LL) % 300'000'000LL;
      std::snprintf(text, sizeof text, "%lld,%03lld", mm / 1000, mm % 1000);
    } else {
      const long long mm = 350'000'000LL + (r * 104729LL) % 400'000'000LL;
      std::snprintf(text, sizeof text, "%lld,%03lld", mm / 1000, mm % 1000);
    }
    return std::string(text);
  });
}

}  // namespace

// 1,000,000 UTM 32N points read, converted to WGS84 in batches and written
// as degrees, against today's run of a table of as many decimal degrees.
PINTARA_BENCH(geo_utm32n_1m_to_wgs84) {
  const double plain = geo_bench::plainRun(geo_bench::decimalDegrees(1'000'000));
  const table::Table t = utm32n(1'000'000);
  geo::ReferenceSystem system("EPSG:32632");
  int placed = 0;
  const double convert = geo_bench::checkRun(t, system, placed);
  std::printf("   a run in UTM 32N would take about %.2f x the plain run\n", (plain + convert) / plain);

  // PROJ alone: the points as numbers, one call.
  std::vector<geo::Point> points(1'000'000);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = {350'000 + static_cast<double>((i * 104729) % 400'000),
                 4'900'000 + static_cast<double>((i * 7919) % 300'000)};
  }
  std::vector<geo::Reason> outcomes(points.size());
  double best = 1e300;
  for (int i = 0; i < geo_bench::kRepetitions; ++i) {
    std::vector<geo::Point> copy = points;
    const double start = geo_bench::cpuSeconds();
    system.toWgs84(copy, outcomes);
    best = std::min(best, geo_bench::cpuSeconds() - start);
  }
  std::printf("   PROJ alone, 1,000,000 points in one call: %.3f s cpu\n", best);
  if (placed != t.rowCount()) std::exit(1);
}

// Which transformation PROJ picks for each offered system at a few Italian
// places, offline with proj-data only, and the accuracy it gives for it.
PINTARA_BENCH(geo_accuracy) {
  struct Place {
    const char* name;
    geo::Point wgs84;
  };
  const Place places[] = {
      {"Torino", {7.68, 45.07}},   {"Milano", {9.19, 45.46}},   {"Venezia", {12.33, 45.44}},
      {"Firenze", {11.25, 43.77}}, {"Roma", {12.50, 41.90}},    {"Napoli", {14.27, 40.85}},
      {"Bari", {16.87, 41.12}},    {"Lecce", {18.17, 40.35}},   {"Sassari", {8.56, 40.73}},
      {"Cagliari", {9.11, 39.22}}, {"Palermo", {13.36, 38.12}}, {"Catania", {15.09, 37.50}},
  };
  for (const geo::OfferedSystem& offered : geo::offeredSystems()) {
    if (offered.definition.empty()) continue;
    geo::ReferenceSystem system(offered.definition);
    geo::Transformation toSystem(geo::kWgs84Definition, offered.definition);
    std::printf("   %s (%s), accuracy %g m\n", std::string(offered.italian).c_str(),
                std::string(offered.definition).c_str(), system.accuracy());
    std::map<std::string, std::string> byOperation;
    for (const Place& place : places) {
      geo::Point p = place.wgs84;
      geo::Reason outcome = geo::Reason::None;
      toSystem.apply(std::span(&p, 1), std::span(&outcome, 1));
      const geo::OperationInfo used = system.operationAt(p);
      const std::string key =
          (used.name.empty() ? "(none)" : used.name) + ": " + std::to_string(used.accuracy) + " m";
      byOperation[key] += std::string(byOperation[key].empty() ? "" : ", ") + place.name;
    }
    for (const auto& [operation, names] : byOperation) {
      std::printf("      %s\n         %s\n", operation.c_str(), names.c_str());
    }
  }
}
