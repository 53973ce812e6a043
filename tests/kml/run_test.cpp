#include "kml/run.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kml_test_support.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/error.h"

namespace {

class RecordingProgress : public table::Progress {
 public:
  void setMaximum(int maximum) override { calls.push_back("maximum " + std::to_string(maximum)); }
  void setValue(int value) override { calls.push_back("value " + std::to_string(value)); }
  std::vector<std::string> calls;
};

table::Table rowsNumbered(int count) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < count; ++r) rows.push_back({std::to_string(r + 1), "45,1", "12,1"});
  return kml_test::makeTable({"N", "Lat", "Lon"}, rows);
}

TEST(RunTest, ProgressStepsAfterRowZeroAndEveryFiftiethRow) {
  struct Case {
    int rows;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, {"maximum -1", "value -1"}},
      {1, {"maximum 0", "value 0", "value 0"}},
      {51, {"maximum 50", "value 0", "value 50", "value 50"}},
      {120, {"maximum 119", "value 0", "value 50", "value 100", "value 119"}},
  };
  for (kml::Mode mode : {kml::Mode::SinglePoints, kml::Mode::JoinedPoints}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.rows) + " rows");
      const table::Table t = rowsNumbered(c.rows);
      kml::Options options;
      options.mode = mode;
      options.cutting = kml::Cutting::On;
      RecordingProgress progress;
      kml::buildDocument(t, options, kml_test::selectRoles("Lat", "Lon"), &progress);
      EXPECT_EQ(progress.calls, c.calls);
    }
  }
}

TEST(RunTest, ConversionErrorStopsTheRunBeforeAnyProgress) {
  table::Table t = rowsNumbered(120);
  t.setCell(0, 61, "P7");
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.cutting = kml::Cutting::On;
  RecordingProgress progress;
  try {
    kml::buildDocument(t, options, kml_test::selectRoles("Lat", "Lon"), &progress);
    ADD_FAILURE() << "no error";
  } catch (const text::Error& e) {
    EXPECT_STREQ(e.what(), "'P7' is not a valid integer value");
  }
  EXPECT_TRUE(progress.calls.empty());
}

TEST(RunTest, RunsWithoutAProgress) {
  const table::Table t = rowsNumbered(3);
  EXPECT_EQ(kml_test::linesOf(kml::buildDocument(t, kml::Options{}, kml_test::selectRoles("Lat", "Lon"))).size(),
            4 + 192 + 8 + 3 * 18 + 3u);
}

TEST(RunTest, RowsButNoColumnsGiveEmptyValues) {
  table::Table t;
  t.setRowCount(2);
  const auto lines = kml_test::linesOf(kml::buildDocument(t, kml::Options{}, {}));
  ASSERT_EQ(lines.size(), 4 + 192 + 8 + 2 * 18 + 3u);
  EXPECT_EQ(lines[204 + 3], "<longitude></longitude>");
  EXPECT_EQ(lines[204 + 15], "<coordinates>,,0</coordinates>");
}

TEST(RunTest, LineCountsOfWholeDocuments) {
  struct Case {
    const char* name;
    kml::Mode mode;
    kml::AltitudeSource altitude;
    int rows;
    std::size_t lines;
  };
  using kml::AltitudeSource;
  using kml::Mode;
  const Case cases[] = {
      {"single, empty", Mode::SinglePoints, AltitudeSource::GroundLevel, 0, 4 + 192 + 8 + 3},
      {"single, ground", Mode::SinglePoints, AltitudeSource::GroundLevel, 5,
       4 + 192 + 8 + 5 * 18 + 3},
      {"single, column", Mode::SinglePoints, AltitudeSource::Column, 5, 4 + 192 + 8 + 5 * 19 + 3},
      {"joined, empty", Mode::JoinedPoints, AltitudeSource::GroundLevel, 0, 4 + 204 + 8 + 9 + 3},
      {"joined, one path", Mode::JoinedPoints, AltitudeSource::Column, 5, 4 + 204 + 8 + 9 + 5 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kml::Options options;
    options.mode = c.mode;
    options.altitudeSource = c.altitude;
    EXPECT_EQ(kml_test::linesOf(kml::buildDocument(rowsNumbered(c.rows), options, kml_test::selectRoles("Lat", "Lon")))
                  .size(),
              c.lines);
  }
}

// An address-space limit in a forked child: POSIX only (Windows has no
// fork, and the streaming it checks is the same code there).
#ifndef _WIN32
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Counts what it is given and keeps nothing.
class CountingSink : public text::ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes.size(); }
  std::size_t bytes_ = 0;
};

TEST(RunTest, ADocumentLargerThanTheMemoryLimitStreamsThrough) {
  // The address sanitizer reserves terabytes of address space, which an
  // address-space limit would refuse.
  if (kAddressSanitizer) GTEST_SKIP() << "needs an address-space limit";
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const rlimit limit{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &limit);
    table::Table t;  // two million empty rows cost nothing, their document about 700 MB
    t.appendColumn();
    t.setRowCount(2'000'000);
    std::string message = "no error";
    try {
      table::TableRows rows(t);
      kml::Run run(rows, kml::Options{}, kml::RoleSelection{});
      CountingSink sink;
      run.write(sink);
      if (sink.bytes_ < (600u << 20)) message = "only " + std::to_string(sink.bytes_) + " bytes";
    } catch (const text::Error& e) {
      message = e.what();
    } catch (const std::exception& e) {
      message = std::string("other failure: ") + e.what();
    }
    [[maybe_unused]] const ssize_t written = write(channel[1], message.data(), message.size());
    _exit(0);
  }
  close(channel[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(message, "no error");
}
#endif

TEST(RunTest, KmzSaysWhetherThisBuildWritesIt) {
  const table::Table t = rowsNumbered(3);
  table::TableRows rows(t);
  kml::Run run(rows, kml::Options{}, kml_test::selectRoles("Lat", "Lon"));
  text::StringSink sink;
#if PINTARA_WITH_ZIP
  EXPECT_TRUE(kml::kmzAvailable());
  run.write(sink, nullptr, kml::Container::Kmz);
  EXPECT_EQ(sink.bytes().substr(0, 4), std::string("PK\x03\x04", 4));
#else
  EXPECT_FALSE(kml::kmzAvailable());
  try {
    run.write(sink, nullptr, kml::Container::Kmz);
    ADD_FAILURE() << "no error";
  } catch (const text::Error& e) {
    EXPECT_STREQ(e.what(), "KMZ is not available in this build: write a .kml file");
  }
  EXPECT_TRUE(sink.bytes().empty());
#endif
}

}  // namespace
