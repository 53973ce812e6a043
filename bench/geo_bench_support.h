#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench.h"
#include "geo/coordinate_text.h"
#include "geo/reference_system.h"
#include "geo/row_check.h"
#include "kml/options.h"
#include "kml/roles.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"

namespace geo_bench {

using bench::cpuSeconds;

// A survey-like table: a point number and two coordinate columns whose
// texts the caller makes, with a decimal comma.
template <class Text>
table::Table generate(int rows, const char* first, const char* second, Text text) {
  table::Table t;
  for (int c = 0; c < 3; ++c) t.appendColumn();
  t.setHeader(0, "Numero");
  t.setHeader(1, first);
  t.setHeader(2, second);
  t.setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    t.setCell(0, r, std::to_string(r + 1));
    t.setCell(1, r, text(r, 0));
    t.setCell(2, r, text(r, 1));
  }
  return t;
}

// Decimal degrees as the KML benchmark writes them: "45,123456", "12,654321".
inline table::Table decimalDegrees(int rows) {
  return generate(rows, "Latitudine", "Longitudine", [](int r, int column) {
    char text[32];
    if (column == 0) {
      std::snprintf(text, sizeof text, "45,%06d", static_cast<int>((r * 7919LL) % 1000000));
    } else {
      std::snprintf(text, sizeof text, "12,%06d", static_cast<int>((r * 104729LL) % 1000000));
    }
    return std::string(text);
  });
}

// The machine is shared: each time is the least of a few repetitions.
constexpr int kRepetitions = 5;

// The CPU seconds of today's run (single points, comma format) of a table:
// the document built and written to a file.
inline double plainRun(const table::Table& t) {
  kml::Options options;
  const kml::RoleSelection roles{std::string(t.header(1)), std::string(t.header(2)), std::nullopt,
                                 std::nullopt, std::nullopt};
  std::string dir = (std::filesystem::temp_directory_path() / "pintara-geo-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::exit(1);
  double best = 1e300;
  std::size_t bytes = 0;
  for (int i = 0; i < kRepetitions; ++i) {
    const double start = cpuSeconds();
    table::TableRows rows(t);
    kml::Run run(rows, options, roles);
    text::FileSink sink(dir + "/out.kml");
    run.write(sink);
    best = std::min(best, cpuSeconds() - start);
    bytes = std::filesystem::file_size(dir + "/out.kml");
  }
  std::filesystem::remove_all(dir);
  std::printf("   plain run, %zu MB document: %.3f s cpu\n", bytes >> 20, best);
  return best;
}

// The check and conversion of a run over columns 1 and 2, in the batches
// the run would use, and the writing of the degrees it converted; returns
// the CPU seconds and counts the placed rows.
inline double checkRun(const table::Table& t, geo::ReferenceSystem& system, int& placed) {
  constexpr int kBatch = 4096;
  std::vector<geo::CellTexts> cells(kBatch);
  std::vector<geo::RowCoordinates> out(kBatch);
  double best = 1e300;
  std::size_t written = 0, hints = 0;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    geo::CoordinateConverter converter(system, geo::DecimalSeparator::Comma);
    written = 0;
    placed = 0;
    const double start = cpuSeconds();
    for (int first = 0; first < t.rowCount(); first += kBatch) {
      const int n = std::min(kBatch, t.rowCount() - first);
      for (int i = 0; i < n; ++i) cells[i] = {t.cell(1, first + i), t.cell(2, first + i)};
      converter.convert(std::span(cells.data(), n), std::span(out.data(), n));
      for (int i = 0; i < n; ++i) {
        if (!out[i].placed()) continue;
        ++placed;
        if (out[i].latitudeOutput == geo::Output::Degrees) {
          written += geo::formatDegrees(out[i].latitude).size();
        }
        if (out[i].longitudeOutput == geo::Output::Degrees) {
          written += geo::formatDegrees(out[i].longitude).size();
        }
      }
    }
    best = std::min(best, cpuSeconds() - start);
    hints = converter.hints().hints().size();
  }
  std::printf("   check%s: %d of %d rows placed, %zu bytes of degrees written, %.3f s cpu, %zu hints\n",
              system.isDefault() ? "" : " and conversion", placed, t.rowCount(), written, best,
              hints);
  return best;
}

}  // namespace geo_bench
