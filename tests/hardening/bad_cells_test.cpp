// Coordinate cells no surveyor meant to write: each gives a value or a
// reported problem of its row, never a crash, a hang or an escaping
// failure; the report's memory stays bounded however many rows are bad.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "hardening_support.h"
#include "support/sanitizer.h"
#include "kml/run.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/utf8.h"

namespace {

using namespace std::string_literals;

// Odd texts, long ones among them: megabytes of digits, of marks, of
// blanks; numbers beyond a double; every mark and letter out of place.
std::vector<std::string> oddTexts() {
  std::vector<std::string> texts = {
      "", " ", "-", "+", ".", ",", "-.", "°", "'", "\"", "''", ":", "::", "N", "S E", "o", "45°°", "45''''",
      "45 27 12 9", "45:27:12:9", "-45 S", "−45", "−−45", "+-45", "45.5.5", "45,5,5", "1e308", "1E5",
      "0x1F", "inf", "-Infinity", "NaN", "nan(123)", "∞", "９", "٤٥", "45\xC2\xA0" "27", "\xE2\x80\xAF",
      "99999999999999999999999999999999", "0." + std::string(400, '0') + "1",
      std::string(400, '9') + ",5", "-" + std::string(400, '9'), "45°" + std::string(300, '5') + "'",
      std::string(1 << 20, '7'),                                // a megabyte of digits
      "4" + std::string(1 << 20, '0') + ",5",                   // beyond any double
      std::string(1 << 20, ' ') + "45",                         // a megabyte of blanks, then a number
      std::string(100000, '\'') ,                               // marks only
      "45 " + std::string(1 << 20, ' ') + "27",                 // a megabyte between the parts
      "N" + std::string(1 << 19, 'N'),                          // letters only
      std::string(1 << 18, '-') + "45",                         // signs
  };
  std::mt19937 random(20261212);
  const char* const pieces[] = {"0", "1", "4", "5", "9", ".", ",", "-", "+", " ", "°", "'", "\"", ":", "N",
                                 "S", "E", "W", "O", "n", "e", "′", "″", "−", "º", "\xC2\xA0"};
  for (int i = 0; i < 300; ++i) {
    std::string text;
    for (auto n = random() % 16; n > 0; --n) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  return texts;
}

// Every odd text in both cells against a sane one, in the default system,
// a geographic and a projected one, single points and paths, written and
// skipped: every row is placed or reported, the report's texts stay short,
// and nothing takes long.
TEST(BadCells, EachOddCellGivesAValueOrAProblem) {
  const std::vector<std::string> texts = oddTexts();
  table::Table t;
  for (int c = 0; c < 3; ++c) t.appendColumn();
  t.setHeader(1, "Lat");
  t.setHeader(2, "Lon");
  t.setRowCount(static_cast<int>(2 * texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int r = static_cast<int>(2 * i);
    t.setCell(0, r, std::to_string(r + 1));
    t.setCell(1, r, texts[i]);
    t.setCell(2, r, "9");
    t.setCell(0, r + 1, std::to_string(r + 2));
    t.setCell(1, r + 1, "4800000");
    t.setCell(2, r + 1, texts[i]);
  }
  const char* systems[] = {"", "EPSG:6706", "EPSG:6707"};
  for (const char* system : systems) {
    for (kml::InvalidRows invalid : {kml::InvalidRows::Write, kml::InvalidRows::Skip}) {
      SCOPED_TRACE(std::string(system) + (invalid == kml::InvalidRows::Skip ? " skipping" : " writing"));
      kml::Options options;
      options.referenceSystem = system;
      options.invalidRows = invalid;
      options.mode = invalid == kml::InvalidRows::Skip ? kml::Mode::JoinedPoints : kml::Mode::SinglePoints;
      options.cutting = kml::Cutting::On;
      const auto start = std::chrono::steady_clock::now();
      table::TableRows rows(t);
      std::unique_ptr<kml::Run> run;
      const std::string failure = hardening::errorOf([&] {
        run = std::make_unique<kml::Run>(rows, options, kml::RoleSelection{"Lat", "Lon", {}, {}, {}});
        run->check();
        text::StringSink sink;
        run->write(sink);
        EXPECT_TRUE(text::isValidUtf8(sink.bytes()));
      });
#if !PINTARA_HAS_PROJ
      if (*system != '\0') {
        EXPECT_NE(failure.find("need PROJ"), std::string::npos) << failure;
        continue;
      }
#endif
      ASSERT_EQ(failure, "no error");
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
      const kml::Report& report = run->report();
      EXPECT_EQ(report.rows(), t.rowCount());
      EXPECT_GT(report.rowsWithProblems(), static_cast<long long>(texts.size()) / 2);
      for (const kml::RowProblem& problem : report.problems()) {
        EXPECT_NE(problem.reason, geo::Reason::None);
        EXPECT_LE(problem.text.size(), 64u + 4 + 3);
        EXPECT_TRUE(text::isValidUtf8(problem.text));
      }
    }
  }
}

// A million rows that cannot be placed: the command line lists twenty,
// counts the rest and keeps its memory of a few batches.
TEST(BadCells, AMillionBadRowsKeepTheMemoryBounded) {
  hardening::TempFolder folder;
  std::string text = "N\tLat\tLon\r\n";
  text.reserve(12'000'000);
  for (int i = 0; i < 1'000'000; ++i) text += std::to_string(i + 1) + "\tx\t\r\n";
  hardening::putBytes(folder / "bad.txt", text);
  const hardening::Outcome outcome =
      hardening::runProgram(PINTARA_KML_CLI, {"-q", "-o", folder / "bad.kml", folder / "bad.txt"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  std::size_t lines = 0;
  for (char c : outcome.err) lines += c == '\n';
  EXPECT_EQ(lines, 22u) << outcome.err.substr(0, 2000);
  EXPECT_NE(outcome.err.find(": ... and 1999980 more problems\n"), std::string::npos);
  EXPECT_NE(outcome.err.find(": 1000000 rows written, 1000000 of them with coordinates that cannot be placed"),
            std::string::npos);
  // Under AddressSanitizer freed memory waits in quarantine: no peak to tell.
  if (!kAddressSanitizer) {
    EXPECT_LT(outcome.peakKiB, 64 * 1024) << "peak " << outcome.peakKiB << " KiB";
  }
}

}  // namespace
