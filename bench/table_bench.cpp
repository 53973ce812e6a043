/*
 * Two table benchmarks. One fills a million rows of eight columns with number text and reports the
 * time and memory. The other sizes a table at 100 million rows by 50 columns and writes one cell,
 * showing what an almost empty huge table costs.
 */
#include <cstdio>
#include <string>

#include "bench.h"
#include "table/table.h"

PINTARA_BENCH(table_fill_1m_rows_8_columns) {
  long long before = bench::peakMemory();
  bench::Stopwatch clock;
  table::Table t;
  for (int c = 0; c < 8; ++c) t.appendColumn();
  const int rows = 1'000'000;
  t.setRowCount(rows);
  std::string text;
  std::size_t textBytes = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 8; ++c) {
      // Each cell gets a distinct number, r * 8 + c. The highest is 7,999,999, which fits in an
      // int.
      text = std::to_string(r * 8 + c);
      textBytes += text.size();
      t.setCell(c, r, text);
    }
  }
  double seconds = clock.seconds();
  std::printf("   %d rows x 8 columns, %.1f MB of text: filled in %.2f s, table %.1f MB (peak %.1f MB)\n",
              rows, bench::megabytes(static_cast<long long>(textBytes)), seconds,
              bench::megabytes(bench::peakMemory() - before), bench::megabytes(bench::peakMemory()));
}

PINTARA_BENCH(table_100m_empty_rows_50_columns) {
  bench::Stopwatch clock;
  table::Table t;
  for (int c = 0; c < 50; ++c) t.appendColumn();
  t.setRowCount(100'000'000);
  t.setCell(49, 99'999'999, "last");
  std::printf("   100,000,000 rows x 50 columns, one cell written: %.4f s, peak %.1f MB\n",
              clock.seconds(), bench::megabytes(bench::peakMemory()));
}
