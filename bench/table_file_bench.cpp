/*
 * Benchmarks of opening, saving and editing tables. A generated survey file of a million rows is
 * written to the temporary folder, then opened, saved with plain or accented names, compared as a
 * TAB file against a comma file, and probed the way the window previews it. Row deletion and a
 * table of two billion rows are timed on tables made in memory. Every file is removed after its
 * run. Memory comes either from the allocator's counters or from bench's peak.
 */
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench.h"
#include "table/commands.h"
#include "table/table.h"
#include "table/table_file.h"
#include "table/table_reader.h"
#include "text/text_file.h"

namespace {

constexpr int kRows = 1'000'000;

// The process id in the name keeps benchmark processes that run at the same time from overwriting
// each other's files.
std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          ("pintara-bench-" + std::to_string(getpid()) + "-" + name))
      .string();
}

// A survey-like file: eight columns, about 60 bytes a row; with accents, every
// name holds one, so saving has to encode.
std::size_t writeSurveyFile(const std::string& path, bool accents = false) {
  std::string text = "Punto\tLat\tLon\tQuota\tColore\tNome\tData\tNota\r\n";
  // Reserving about 64 bytes a row keeps the string from growing again and again while the million
  // rows are appended.
  text.reserve(64u * kRows);
  char line[128];
  for (long long r = 0; r < kRows; ++r) {
    // Row 1 gives "2, 45,007919, 9,104729, 101,1, verde, P 1, 2024-02-02, rilievo", separated by
    // TABs. The products are computed in long long because they exceed int.
    int n = std::snprintf(line, sizeof line,
                          "%lld\t45,%06lld\t9,%06lld\t%lld,%lld\tverde\t%s %lld\t2024-%02lld-%02lld\trilievo\r\n",
                          r + 1, r * 7919 % 1000000, r * 104729 % 1000000, 100 + r % 900, r % 10, accents ? "Città" : "P", r % 997,
                          1 + r % 12, 1 + r % 28);
    text.append(line, static_cast<std::size_t>(n));
  }
  std::ofstream(path, std::ios::binary) << text;
  // The returned length is that of the text written in one piece, which is the file's size in
  // bytes.
  return text.size();
}

// Bytes the allocator has handed out and not had back: what the table holds.
double heapInUseMb() {
  // This uses glibc's counters: uordblks counts bytes in ordinary chunks in use, and hblkhd counts
  // those in chunks mapped on their own.
  struct mallinfo2 info = mallinfo2();
  return bench::megabytes(static_cast<long long>(info.uordblks + info.hblkhd));
}

}  // namespace

PINTARA_BENCH(table_file_open_1m_rows) {
  std::string path = tempPath("open.txt");
  std::size_t fileBytes = writeSurveyFile(path);
  // The heap is measured just before opening, so the difference afterwards is what the open left
  // allocated, mostly the table.
  double heapBefore = heapInUseMb();
  bench::Stopwatch clock;
  table::OpenedTable opened = table::readTableFile(path);
  double seconds = clock.seconds();
  double tableMb = heapInUseMb() - heapBefore;
  std::filesystem::remove(path);
  std::printf("   %d rows x %d columns, file %.1f MB: opened in %.2f s; table %.1f MB (%.2f x the file), peak %.1f MB\n",
              opened.rows, opened.columns, bench::megabytes(static_cast<long long>(fileBytes)), seconds,
              tableMb, tableMb / bench::megabytes(static_cast<long long>(fileBytes)),
              bench::megabytes(bench::peakMemory()));
}

void saveSurvey(bool accents) {
  std::string in = tempPath("in.txt");
  std::string out = tempPath("out.txt");
  writeSurveyFile(in, accents);
  // The input is read and removed before the clock starts, so only writeTableFile is timed.
  table::OpenedTable opened = table::readTableFile(in);
  std::filesystem::remove(in);
  // The peak from reading is kept so that the report can show whether saving raised it.
  long long peakBefore = bench::peakMemory();
  bench::Stopwatch clock;
  table::writeTableFile(out, opened.table);
  double seconds = clock.seconds();
  auto bytes = static_cast<long long>(std::filesystem::file_size(out));
  std::filesystem::remove(out);
  std::printf("   %d rows, file %.1f MB: saved in %.2f s, peak %.1f MB (%.1f MB before saving)\n",
              opened.rows, bench::megabytes(bytes), seconds, bench::megabytes(bench::peakMemory()),
              bench::megabytes(peakBefore));
}

PINTARA_BENCH(table_file_save_1m_rows) { saveSurvey(false); }

PINTARA_BENCH(table_file_save_1m_rows_windows1252) { saveSurvey(true); }

PINTARA_BENCH(table_delete_first_of_1m_rows) {
  table::Table t;
  // The counters give the size as text, a million rows by eight columns, and newTable makes the
  // table from them.
  table::Counters counters{"1000000", "8"};
  table::newTable(t, counters);
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < kRows; ++r) t.setCell(c, r, "x");
  }
  bench::Stopwatch clock;
  // The report gives the mean of the ten deletions.
  for (int i = 0; i < 10; ++i) table::deleteRow(t, counters, 0);
  std::printf("   10 deletions of row 0 from %d rows x 8 columns: %.4f s each\n", kRows, clock.seconds() / 10);
}

PINTARA_BENCH(table_new_2g_rows_100_columns) {
  table::Table t;
  table::Counters counters{"2000000000", "100"};
  bench::Stopwatch clock;
  table::newTable(t, counters);
  table::addRow(t, counters);
  // This deletes a row in the middle of the two billion, after one row has been added at the end.
  table::deleteRow(t, counters, 1'000'000'000);
  double seconds = clock.seconds();
  std::printf("   new table of %d rows x %d columns, add row, delete row: %.4f s, peak %.1f MB\n",
              t.rowCount(), t.columnCount(), seconds, bench::megabytes(bench::peakMemory()));
}

// The same table as a comma-separated file and as a TAB file, opened in
// turn; medians of interleaved runs.
PINTARA_BENCH(table_file_open_comma_against_tab) {
  const std::string tab = tempPath("open-tab.txt");
  const std::string comma = tempPath("open-comma.csv");
  {
    std::string tabText = "Punto\tLat\tLon\tQuota\tColore\tNome\tData\tNota\r\n";
    std::string commaText = "Punto,Lat,Lon,Quota,Colore,Nome,Data,Nota\r\n";
    char line[128];
    for (long long r = 0; r < kRows; ++r) {
      // This file uses decimal points so that turning TABs into commas below makes no separator
      // out of a decimal mark.
      const int n = std::snprintf(line, sizeof line, "%lld\t45.%06lld\t9.%06lld\t%lld.%lld\tverde\tP %lld\t2024-%02lld-%02lld\trilievo\r\n",
                                  r + 1, r * 7919 % 1000000, r * 104729 % 1000000, 100 + r % 900, r % 10, r % 997,
                                  1 + r % 12, 1 + r % 28);
      tabText.append(line, static_cast<std::size_t>(n));
      // The line buffer is changed in place only after its TAB form has been appended, so one
      // formatting gives both files.
      for (int k = 0; k < n; ++k) {
        if (line[k] == '\t') line[k] = ',';
      }
      commaText.append(line, static_cast<std::size_t>(n));
    }
    std::ofstream(tab, std::ios::binary) << tabText;
    std::ofstream(comma, std::ios::binary) << commaText;
  }
  std::vector<double> tabSeconds, commaSeconds;
  // The TAB and comma opens alternate across seven runs, so a slow spell falls on both.
  for (int run = 0; run < 7; ++run) {
    for (const std::string* path : {&tab, &comma}) {
      bench::Stopwatch clock;
      const table::OpenedTable opened = table::readTableFile(*path);
      (path == &tab ? tabSeconds : commaSeconds).push_back(clock.seconds());
      // A wrong row or column count stops the benchmark, so a broken read is never reported as a
      // fast one.
      if (opened.rows != kRows || opened.columns != 8) std::exit(1);
    }
  }
  std::filesystem::remove(tab);
  std::filesystem::remove(comma);
  // The lambda takes a copy, sorts it and returns the element at size / 2: the fourth of seven.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("   %d rows x 8 columns, medians of 7 interleaved opens: TAB %.3f s, comma %.3f s (%.2f x)\n", kRows,
              median(tabSeconds), median(commaSeconds), median(commaSeconds) / median(tabSeconds));
}

// What the window adds to an open: the look at the header that decides
// whether the import preview is shown, and the preview itself (the header,
// 20 rows and the encoding, which reads an ASCII file to its end once);
// against the open alone. Medians of interleaved runs.
PINTARA_BENCH(table_file_preview_and_probe) {
  const std::string tab = tempPath("probe-tab.txt");
  const std::string comma = tempPath("probe-comma.csv");
  {
    writeSurveyFile(tab);
    std::ifstream in(tab, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Decimal commas become points before the TABs become commas; in the other order, every
    // decimal comma would read as a separator.
    std::replace(text.begin(), text.end(), ',', '.');
    std::replace(text.begin(), text.end(), '\t', ',');
    std::ofstream(comma, std::ios::binary) << text;
  }
  std::vector<double> direct, probed, preview, commaOpen;
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (int run = 0; run < 7; ++run) {
    {
      bench::Stopwatch clock;
      const table::OpenedTable opened = table::readTableFile(tab);
      direct.push_back(clock.seconds());
      if (opened.rows != kRows) std::exit(1);
    }
    {
      bench::Stopwatch clock;
      // The reader is built first and then passed to the open, so this run costs the window's look
      // at the header plus the open.
      table::TableReader reader(tab);
      const table::OpenedTable opened = table::readTableFile(reader, tab);
      probed.push_back(clock.seconds());
      if (opened.rows != kRows) std::exit(1);
    }
    {
      bench::Stopwatch clock;
      table::TableReader reader(comma);
      // The loop reads at most 20 rows; k grows only when next() gives a row, so a shorter file
      // ends it early.
      for (int k = 0; k < 20 && reader.next();) ++k;
      // The comma file holds only ASCII, so its decoding must come out as UTF-8; anything else
      // stops the benchmark.
      if (reader.decoding() != text::Decoding::Utf8) std::exit(1);
      preview.push_back(clock.seconds());
    }
    {
      bench::Stopwatch clock;
      const table::OpenedTable opened = table::readTableFile(comma);
      commaOpen.push_back(clock.seconds());
      if (opened.rows != kRows) std::exit(1);
    }
  }
  std::filesystem::remove(tab);
  std::filesystem::remove(comma);
  std::printf("   %d rows x 8 columns, medians of 7: TAB opened %.3f s, with the window's look at the header first "
              "%.3f s (%.3f x); comma file previewed %.3f s, opened %.3f s\n",
              kRows, median(direct), median(probed), median(probed) / median(direct), median(preview),
              median(commaOpen));
}
