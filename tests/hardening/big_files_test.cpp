// Big files, generated at run time: each read ends in a sound table or a
// clear message, with memory in proportion to the file. Labelled "big" in
// ctest; the figures are printed, not checked against a clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hardening_support.h"
#include "support/sanitizer.h"
#include "table/table.h"
#include "table/table_file.h"
#include "text/error.h"
#include "zip/zip_test_support.h"

namespace {

const std::string kCli = PINTARA_KML_CLI;
constexpr long kMiB = 1024;  // in KiB

void report(const std::string& what, const hardening::Outcome& outcome, std::size_t fileBytes) {
  std::printf("  %s: peak memory %ld MiB for a file of %zu MiB\n", what.c_str(), outcome.peakKiB / kMiB,
              fileBytes >> 20);
}

void check(bool condition, const std::string& what) {
  if (!condition) throw text::Error("not as expected: " + what);
}

TEST(BigFiles, A200MegabyteSingleLine) {
  hardening::TempFolder folder;
  constexpr std::size_t kSize = 200u << 20;

  // One word: one column whose header is the whole line, no rows.
  hardening::putBytes(folder / "word.txt", std::string(kSize, 'x'));
  auto word = hardening::inChild([&] {
    table::OpenedTable opened = table::readTableFile(folder / "word.txt");
    check(opened.table.columnCount() == 1 && opened.table.rowCount() == 0, "one column, no rows");
    check(opened.table.header(0).size() == kSize, "the whole line as header");
  });
  EXPECT_EQ(word.out, "no error");
  report("one 200 MB word", word, kSize);
  if (!kAddressSanitizer) {
    EXPECT_LT(word.peakKiB / kMiB, 4 * 200 + 100);
  }

  // A hundred million columns: refused after the first 16385 fields, without
  // splitting the rest of the line.
  std::string fields;
  fields.reserve(kSize);
  while (fields.size() < kSize) fields += "a\t";
  hardening::putBytes(folder / "fields.txt", fields);
  fields.clear();
  fields.shrink_to_fit();
  auto wide = hardening::inChild([&] { table::readTableFile(folder / "fields.txt"); });
  EXPECT_EQ(wide.out, "Too many columns (16385): a table holds at most 16384");
  report("a 200 MB line of 100,000,000 fields", wide, kSize);
  if (!kAddressSanitizer) {
    EXPECT_LT(wide.peakKiB / kMiB, 3 * 200 + 100);
  }
}

TEST(BigFiles, TenMillionRows) {
  hardening::TempFolder folder;
  constexpr int kRows = 10'000'000;
  {
    std::string text = "N\tLat\tLon\r\n";
    text.reserve(std::size_t{kRows} * 32);
    for (int r = 0; r < kRows; ++r) {
      text += std::to_string(r);
      text += "\t45.";
      text += std::to_string(1000000 + r % 9000000);
      text += "\t9.";
      text += std::to_string(2000000 + r % 7000000);
      text += "\r\n";
    }
    hardening::putBytes(folder / "rilievo.txt", text);
  }
  const std::size_t size = hardening::fileBytes(folder / "rilievo.txt").size();

  auto read = hardening::inChild([&] {
    table::OpenedTable opened = table::readTableFile(folder / "rilievo.txt");
    const table::Table& t = opened.table;
    check(t.rowCount() == kRows && t.columnCount() == 3, "10,000,000 rows of 3 columns");
    check(t.cell(0, kRows - 1) == std::to_string(kRows - 1), "the last row's number");
    check(t.cell(1, 0) == "45.1000000" && t.cell(2, kRows - 1) == "9." + std::to_string(2000000 + (kRows - 1) % 7000000),
          "coordinates in place");
  });
  EXPECT_EQ(read.out, "no error");
  report("reading 10,000,000 rows", read, size);

  // pintara-kml streams its input and its output: a few batches of rows and
  // of text, neither the table nor the 4 GB document.
  auto convert = hardening::runProgram(
      "/bin/sh", {"-c", "exec \"$0\" -q -o - \"$1\" > /dev/null", kCli, folder / "rilievo.txt"});
  EXPECT_EQ(convert.status, 0) << convert.err;
  report("pintara-kml, 10,000,000 single points to standard output", convert, size);
  if (!kAddressSanitizer) {
    EXPECT_LT(convert.peakKiB, 128 * kMiB);
  }

#if PINTARA_WITH_ZIP
  // The same document as doc.kml of a KMZ: past 4 GiB, so the archive needs
  // its ZIP64 records; deflated as it goes, in the same memory.
  const std::string archive = folder / "rilievo.kmz";
  auto kmz = hardening::runProgram(kCli, {"-q", "-o", archive, folder / "rilievo.txt"});
  EXPECT_EQ(kmz.status, 0) << kmz.err;
  report("pintara-kml, 10,000,000 single points to a KMZ", kmz, size);
  if (!kAddressSanitizer) {
    EXPECT_LT(kmz.peakKiB, 128 * kMiB);
  }
  const zip_test::UnzipResult unzip = zip_test::unzipTest(archive);
  if (unzip.status == -1) GTEST_SKIP() << unzip.output;
  EXPECT_EQ(unzip.status, 0) << unzip.output;
#endif
}

}  // namespace
