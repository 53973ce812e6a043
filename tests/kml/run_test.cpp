/*
 * Drives whole runs from a table or a file to a document. kml::Run is built over a row source,
 * Options and a RoleSelection; check() and write() to a ByteSink follow, and report() is read
 * afterwards. buildDocument turns a table straight into the document text. The helpers pull
 * coordinates back out of the written lines so the cases can compare placemarks and paths. The
 * cases cover progress steps, line counts, how each bad coordinate is reported and then written or
 * skipped, path cuts by point number, batch edges, a bounded problem list, hints, longitude
 * wrapping, streaming under a memory limit, KMZ and the summary text.
 */
#include "kml/run.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kml_test_support.h"
#include "support/sanitizer.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "text/text_file.h"

namespace {

class RecordingProgress : public table::Progress {
 public:
  // Each call is kept as text in call order, so a case compares the whole sequence at once.
  void setMaximum(int maximum) override { calls.push_back("maximum " + std::to_string(maximum)); }
  void setValue(int value) override { calls.push_back("value " + std::to_string(value)); }
  std::vector<std::string> calls;
};

// count rows numbered 1 to count, all at the same decimal-comma point, so that only the number
// column varies.
table::Table rowsNumbered(int count) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < count; ++r) rows.push_back({std::to_string(r + 1), "45,1", "12,1"});
  return kml_test::makeTable({"N", "Lat", "Lon"}, rows);
}

// The maximum is the last row index, -1 for no rows. Value 0 comes first, then each fiftieth row,
// then the last row again even when it was just reported: 51 rows give 0, 50, 50, and one row
// gives 0 twice. Both modes step alike.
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
      // Cutting is on, so the number column is read in either mode.
      options.cutting = kml::Cutting::On;
      RecordingProgress progress;
      kml::buildDocument(t, options, kml_test::selectRoles("Lat", "Lon"), &progress);
      EXPECT_EQ(progress.calls, c.calls);
    }
  }
}

// The point number P7 at row 61 cannot be read as an integer. The error comes before the first
// progress call, so nothing is recorded although 61 rows precede it.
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

// With no progress given the run still completes: 261 lines for three rows, the fixed 207 plus 18
// per placemark.
TEST(RunTest, RunsWithoutAProgress) {
  const table::Table t = rowsNumbered(3);
  EXPECT_EQ(kml_test::linesOf(kml::buildDocument(t, kml::Options{}, kml_test::selectRoles("Lat", "Lon"))).size(),
            4 + 192 + 8 + 3 * 18 + 3u);
}

// Rows without columns are blank rows: no placemark, no problem.
TEST(RunTest, RowsButNoColumnsAreBlankRows) {
  // setRowCount alone gives two rows and no columns.
  table::Table t;
  t.setRowCount(2);
  const auto lines = kml_test::linesOf(kml::buildDocument(t, kml::Options{}, {}));
  EXPECT_EQ(lines.size(), 4 + 192 + 8 + 3u);
  table::TableRows rows(t);
  kml::Run run(rows, kml::Options{}, {});
  // Blank rows are neither checked rows nor problems; they are only counted.
  EXPECT_EQ(run.checkCoordinates().rows(), 0);
  EXPECT_EQ(run.report().blankRows(), 2);
  EXPECT_TRUE(run.report().empty());
}

// A single-points document is 207 lines plus 18 per placemark, 19 when the altitude comes from a
// column. A joined one is 4 + 204 + 8 + 9 + 3 lines plus one per point.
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

// The coordinates of each placemark ("lon,lat,0"), or of each path (its
// coordinate lines), in document order.
std::vector<std::string> pointCoordinates(const std::string& document) {
  // A placemark's line holds both tags: taking 13 characters off the front and 14 off the back
  // leaves the text between, so <coordinates>9,45,0</coordinates> yields 9,45,0. A bare opening
  // tag is no longer than 13 characters and is left to pathCoordinates.
  std::vector<std::string> points;
  for (const std::string& line : kml_test::linesOf(document)) {
    if (line.starts_with("<coordinates>") && line.size() > 13) {
      points.push_back(line.substr(13, line.size() - 13 - 14));
    }
  }
  return points;
}

// Each bare opening tag starts a new path even when the closing tag follows at once, so a path
// with no points comes back as an empty vector.
std::vector<std::vector<std::string>> pathCoordinates(const std::string& document) {
  std::vector<std::vector<std::string>> paths;
  bool inside = false;
  for (const std::string& line : kml_test::linesOf(document)) {
    if (line == "<coordinates>") {
      paths.emplace_back();
      inside = true;
    } else if (line == "</coordinates>") {
      inside = false;
    } else if (inside) {
      paths.back().push_back(line);
    }
  }
  return paths;
}

struct Written {
  std::string document;
  kml::Report report;
};

// Checks before writing, as the file cases below do as well, then keeps the document and the
// report that the write leaves.
Written runOver(const table::Table& t, const kml::Options& options) {
  table::TableRows rows(t);
  kml::Run run(rows, options, kml_test::selectRoles("Lat", "Lon"));
  run.check();
  text::StringSink sink;
  run.write(sink);
  return {sink.bytes(), run.report()};
}

kml::Options withFormat(kml::NumberFormat format) {
  kml::Options options;
  options.numberFormat = format;
  return options;
}

// With the default system a plain decimal cell is copied as it always was,
// blanks and a separator the format does not expect included (the check
// reports it, it changes no byte); a cell in another notation becomes
// degrees with 8 decimals.
TEST(RunCoordinatesTest, TheDefaultSystemCopiesPlainDecimalsAndConvertsOtherNotations) {
  // Plain decimals are copied with their commas turned to points and their signs and decimals
  // kept. Blanks at either end, ASCII or wider spaces, are left out, but a no-break space inside
  // makes the cell no number, and it is copied whole. In the point format a comma is copied as it
  // stands and counted as one problem. Other notations become 8 decimals, with W or S negative,
  // unless either cell of the row is bad; then both cells are copied.
  struct Case {
    const char* name;
    kml::NumberFormat format;
    const char* latitude;
    const char* longitude;
    const char* coordinates;
    int problems;
  };
  using kml::NumberFormat;
  const Case cases[] = {
      {"plain, comma format", NumberFormat::Comma, "45,1", "9,25", "9.25,45.1,0", 0},
      {"plain points in the comma format", NumberFormat::Comma, "45.1", "9.25", "9.25,45.1,0", 0},
      {"plain, point format", NumberFormat::Point, "45.1", "9.25", "9.25,45.1,0", 0},
      {"signs and many decimals", NumberFormat::Point, "+45.123456789012", "-0.5", "-0.5,+45.123456789012,0", 0},
      {"blanks around, left out", NumberFormat::Comma, " 45,1", "9,25\t", "9.25,45.1,0", 0},
      {"no-break spaces around, left out", NumberFormat::Point, "\xC2\xA0" "45.1\xC2\xA0", "\xE2\x80\xAF" "9.25",
       "9.25,45.1,0", 0},
      {"a figure space and an ideographic one", NumberFormat::Point, "\xE2\x80\x87" "45.1", "9.25\xE3\x80\x80",
       "9.25,45.1,0", 0},
      {"a no-break space inside is no number", NumberFormat::Point, "45.\xC2\xA0" "1", "9.25",
       "9.25,45.\xC2\xA0" "1,0", 1},
      {"a comma where the format says point", NumberFormat::Point, "45,1", "9.25", "9.25,45,1,0", 1},
      {"degrees, minutes, seconds", NumberFormat::Comma, "45°27'12,3\"N", "9°11'W",
       "-9.18333333,45.45341667,0", 0},
      {"hemisphere letter on a decimal", NumberFormat::Point, "45.5 S", "9.25", "9.25,-45.50000000,0", 0},
      {"one cell bad: both copied", NumberFormat::Comma, "45°27'N", "abc", "abc,45°27'N,0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Written w = runOver(kml_test::makeTable({"N", "Lat", "Lon"}, {{"1", c.latitude, c.longitude}}),
                              withFormat(c.format));
    // One row, so exactly one placemark's coordinates, longitude first.
    EXPECT_EQ(pointCoordinates(w.document), std::vector<std::string>{c.coordinates});
    EXPECT_EQ(w.report.problemCount(), c.problems);
  }
}

// Each reason a cell can have, one row each, reported with its row, its
// number as the grid shows it, the column's header and the text as it
// stands; every row is still written, as its cells stand.
TEST(RunCoordinatesTest, ReportsEachBadRowAndWritesItAsItStands) {
  using geo::Cell;
  using geo::Reason;
  // One row for each reason, between a good first row and a good last row.
  struct Bad {
    const char* latitude;
    const char* longitude;
    Cell cell;
    Reason reason;
    const char* text;
  };
  const Bad bad[] = {
      {"", "9", Cell::First, Reason::Empty, ""},
      {"45,2x", "9", Cell::First, Reason::NotANumber, "45,2x"},
      {"45", "inf", Cell::Second, Reason::NotFinite, "inf"},
      {"45 60", "9", Cell::First, Reason::MinutesOutOfRange, "45 60"},
      {"45 27 61", "9", Cell::First, Reason::SecondsOutOfRange, "45 27 61"},
      {"-45 N", "9", Cell::First, Reason::SignAndLetterDisagree, "-45 N"},
      {"45 E", "9", Cell::First, Reason::LongitudeLetterOnLatitude, "45 E"},
      {"45", "9 N", Cell::Second, Reason::LatitudeLetterOnLongitude, "9 N"},
      {"95", "9", Cell::First, Reason::LatitudeOutOfRange, "95"},
      {"45", "-180,5", Cell::Second, Reason::LongitudeOutOfRange, "-180,5"},
  };
  std::vector<std::vector<std::string>> rows = {{"1", "45", "9"}};
  for (const Bad& b : bad) rows.push_back({"1", b.latitude, b.longitude});
  rows.push_back({"1", "44", "8"});
  const Written w = runOver(kml_test::makeTable({"N", "Lat", "Lon"}, rows), kml::Options{});

  ASSERT_EQ(w.report.problems().size(), std::size(bad));
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(i);
    const kml::RowProblem& p = w.report.problems()[i];
    // row counts data rows from 0, so the first bad row, after the good one, is 1; line adds 1 for
    // the header, giving 2.
    EXPECT_EQ(p.row, static_cast<int>(i) + 1);
    EXPECT_EQ(p.line, static_cast<int>(i) + 2);
    EXPECT_EQ(p.cell, bad[i].cell);
    EXPECT_EQ(p.reason, bad[i].reason);
    EXPECT_EQ(p.text, bad[i].text);
    // Cell::First is the latitude, column 1 here, and Second is the longitude, column 2.
    EXPECT_EQ(w.report.column(p), bad[i].cell == Cell::First ? 1 : 2);
    EXPECT_EQ(w.report.columnText(p), bad[i].cell == Cell::First ? "Lat" : "Lon");
  }
  // All 12 rows are counted and, with these options, all 12 are written, bad ones included.
  EXPECT_EQ(w.report.rows(), static_cast<long long>(rows.size()));
  EXPECT_EQ(w.report.rowsWithProblems(), static_cast<long long>(std::size(bad)));
  EXPECT_EQ(w.report.rowsWritten(), static_cast<long long>(rows.size()));
  const auto points = pointCoordinates(w.document);
  ASSERT_EQ(points.size(), rows.size());
  // points[2] is the second bad row, 45,2x, copied with its comma turned to a point; points[5]
  // keeps its inner blanks.
  EXPECT_EQ(points[2], "9,45.2x,0") << "copied, commas to points as always";
  EXPECT_EQ(points[5], "9,45 27 61,0");
}

// Both cells are reported, latitude first, yet the row counts only once among rows with problems.
TEST(RunCoordinatesTest, ARowWithBothCellsBadReportsBoth) {
  const Written w = runOver(kml_test::makeTable({"N", "Lat", "Lon"}, {{"1", "x", ""}}), kml::Options{});
  ASSERT_EQ(w.report.problemCount(), 2);
  EXPECT_EQ(w.report.rowsWithProblems(), 1);
  EXPECT_EQ(w.report.problems()[0].reason, geo::Reason::NotANumber);
  EXPECT_EQ(w.report.problems()[1].reason, geo::Reason::Empty);
}

// Rows with problems are left out instead of written.
kml::Options skipping(kml::Mode mode, kml::Cutting cutting) {
  kml::Options options;
  options.mode = mode;
  options.cutting = cutting;
  options.invalidRows = kml::InvalidRows::Skip;
  return options;
}

// Rows 2 and 4 are left out of the document but are still counted as rows with problems.
TEST(RunCoordinatesTest, SkippingLeavesTheBadPlacemarksOut) {
  const table::Table t = kml_test::makeTable(
      {"N", "Lat", "Lon"}, {{"1", "45", "9"}, {"2", "x", "9"}, {"3", "46", "10"}, {"4", "46", ""}});
  const Written w = runOver(t, skipping(kml::Mode::SinglePoints, kml::Cutting::Off));
  EXPECT_EQ(pointCoordinates(w.document), (std::vector<std::string>{"9,45,0", "10,46,0"}));
  EXPECT_EQ(w.report.rowsWritten(), 2);
  EXPECT_EQ(w.report.rowsWithProblems(), 2);
}

// A skipped row leaves its coordinate line out of its path and nothing
// else: the cut tests still run between consecutive table rows, so a path
// is not cut where a row is skipped, a skipped row still ends a path when
// the next number jumps, and a path whose rows are all skipped stays, empty,
// so that the paths keep the names they have when nothing is skipped.
TEST(RunCoordinatesTest, SkippingInsidePathsAndAtACut) {
  using Paths = std::vector<std::vector<std::string>>;
  // Each jump in the number ends a path whether or not the rows around it are written: 1, 5, 9
  // makes three paths even when the middle one loses its only row.
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    Paths paths;
  };
  const Case cases[] = {
      {"inside a path: no cut there",
       {{"1", "45", "9"}, {"2", "x", "9"}, {"3", "46", "10"}},
       {{"9,45,0", "10,46,0"}}},
      {"the last row of a path",
       {{"1", "45", "9"}, {"2", "x", "9"}, {"7", "46", "10"}},
       {{"9,45,0"}, {"10,46,0"}}},
      {"the first row after a cut",
       {{"1", "45", "9"}, {"5", "x", "9"}, {"6", "46", "10"}},
       {{"9,45,0"}, {"10,46,0"}}},
      {"a path of skipped rows only",
       {{"1", "45", "9"}, {"5", "x", "9"}, {"9", "46", "10"}},
       {{"9,45,0"}, {}, {"10,46,0"}}},
      {"every row", {{"1", "", ""}, {"2", "", ""}}, {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Written w = runOver(kml_test::makeTable({"N", "Lat", "Lon"}, c.rows),
                              skipping(kml::Mode::JoinedPoints, kml::Cutting::On));
    EXPECT_EQ(pathCoordinates(w.document), c.paths);
  }
  // The cut still reads a skipped row's number: a bad one stops the run.
  const table::Table badNumber =
      kml_test::makeTable({"N", "Lat", "Lon"}, {{"1", "45", "9"}, {"P2", "", ""}, {"3", "46", "10"}});
  // Even when the row is skipped, its number is read for the cut, so P2 throws text::Error.
  EXPECT_THROW(runOver(badNumber, skipping(kml::Mode::JoinedPoints, kml::Cutting::On)), text::Error);
}

// Batches of 4096 rows: rows with problems on both sides of a batch's
// edge, skipped or not, read from a file or from the table, give the same
// document and report as each row alone would.
TEST(RunCoordinatesTest, BatchEdgesChangeNothing) {
  // A row is bad where r % 997 is 5, ten rows from 5 to 8978, and at 4094 to 4097, which lie on
  // both sides of row index 4096: 14 in all. Every third longitude is in degrees with a mark, and
  // the numbers skip one every hundred rows.
  std::string file = "N\tLat\tLon\r\n";
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < 9000; ++r) {
    const bool bad = r % 997 == 5 || (r >= 4094 && r <= 4097);
    const std::string latitude = bad ? "?" : "45," + std::to_string(r);
    const std::string longitude = r % 3 == 0 ? "9°" + std::to_string(r % 60) + "'E" : "9," + std::to_string(r);
    rows.push_back({std::to_string(r + 1 + r / 100), latitude, longitude});
    // The same rows as a tab-separated file with CRLF line ends, header first.
    file += rows.back()[0] + "\t" + latitude + "\t" + longitude + "\r\n";
  }
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon"}, rows);
  for (kml::InvalidRows invalid : {kml::InvalidRows::Write, kml::InvalidRows::Skip}) {
    kml::Options options;
    options.mode = kml::Mode::JoinedPoints;
    options.cutting = kml::Cutting::On;
    options.invalidRows = invalid;
    const Written fromTable = runOver(t, options);

    // Read from the file, the document must equal the table's byte for byte.
    table::FileRows fromFile(text::InMemory{file});
    kml::Run run(fromFile, options, kml_test::selectRoles("Lat", "Lon"));
    run.check();
    text::StringSink sink;
    run.write(sink);
    EXPECT_EQ(sink.bytes(), fromTable.document);
    EXPECT_EQ(run.report().problemCount(), fromTable.report.problemCount());
    EXPECT_EQ(run.report().problemCount(), 14);
    ASSERT_EQ(run.report().problems().size(), 14u);
    // In row order, 5, 1002, 1999, 2996 and 3993 come before 4094, so it is the sixth problem. Its
    // line is 4094 + 1 for 0-based rows + 1 for the header.
    EXPECT_EQ(run.report().problems()[5].row, 4094);
    EXPECT_EQ(run.report().problems()[5].line, 4096) << "the header is line 1";

    const auto paths = pathCoordinates(fromTable.document);
    std::size_t lines = 0;
    for (const auto& path : paths) lines += path.size();
    // Skipping leaves out exactly the 14 bad rows' coordinate lines, while writing keeps all 9000.
    EXPECT_EQ(lines, invalid == kml::InvalidRows::Skip ? 9000u - 14 : 9000u);
    // Row 0's longitude 9°0'E is converted to 8 decimals, while its plain latitude 45,0 is only
    // copied, with a point.
    EXPECT_EQ(paths[0][0], "9.00000000,45.0,0") << "9° with a mark, converted";
  }
}

// The check before any output sees what the write sees, from a file read
// twice as well.
TEST(RunCoordinatesTest, CheckingFirstReportsWhatTheWriteReports) {
  const std::string file = "Lat\tLon\r\n45\t9\r\n\r\n95\tx\r\n46\t10\r\n";
  table::FileRows rows(text::InMemory{file});
  kml::Run run(rows, kml::Options{}, kml_test::selectRoles("Lat", "Lon"));
  run.check();
  // checkCoordinates reads the file once and write reads it again, and both must report the same.
  const kml::Report& first = run.checkCoordinates();
  EXPECT_EQ(first.rows(), 3) << "the blank line is a row of empty cells, no row of the report";
  EXPECT_EQ(first.blankRows(), 1);
  EXPECT_EQ(first.rowsWithProblems(), 1);
  ASSERT_EQ(first.problemCount(), 2);
  EXPECT_EQ(first.problems()[0].line, 4);
  text::StringSink sink;
  run.write(sink);
  EXPECT_EQ(run.report().problemCount(), 2);
  EXPECT_EQ(run.report().problems()[1].line, 4);
  EXPECT_EQ(run.report().rows(), 3);
}

// A million bad rows must not fill the memory: the first problems are kept
// in full, the rest counted; a long cell is kept cut short.
TEST(RunCoordinatesTest, KeepsTheFirstProblemsAndCountsTheRest) {
  // 3000 rows whose latitude is x and whose longitude is empty give two problems each, 6000 in
  // all.
  table::Table t = kml_test::makeTable({"Lat", "Lon"}, {});
  t.setRowCount(3000);
  for (int r = 0; r < 3000; ++r) t.setCell(0, r, "x");
  // Row 0's latitude is a 1 MiB text, which the kept problem must hold cut short.
  t.setCell(0, 0, std::string(1 << 20, 'x'));
  const Written w = runOver(t, kml::Options{});
  EXPECT_EQ(w.report.problemCount(), 6000);
  EXPECT_EQ(w.report.rowsWithProblems(), 3000);
  // Only kKeptProblems problems are kept, while the count still covers all 6000.
  EXPECT_EQ(w.report.problems().size(), kml::Report::kKeptProblems);
  EXPECT_LT(w.report.problems()[0].text.size(), 100u);
}

// Most latitudes beyond ±90 with longitudes within: the columns were
// probably swapped, and the report says so.
TEST(RunCoordinatesTest, ReportsTheHintOfSwappedColumns) {
  std::vector<std::vector<std::string>> rows;
  // Latitudes 120,0 to 120,9, all beyond 90, with a longitude of 45 that is in range.
  for (int r = 0; r < 10; ++r) rows.push_back({std::to_string(r + 1), "120," + std::to_string(r), "45"});
  const Written w = runOver(kml_test::makeTable({"N", "Lat", "Lon"}, rows), kml::Options{});
  ASSERT_EQ(w.report.hints().size(), 1u);
  EXPECT_EQ(w.report.hints()[0].kind, geo::HintKind::ColumnsSwapped);
  EXPECT_FALSE(w.report.empty());
  // Ten rows at 45,1 and 12,1 give an empty report: no problem and no hint.
  const Written fine = runOver(rowsNumbered(10), kml::Options{});
  EXPECT_TRUE(fine.report.empty());
}

// Longitudes of 0..360: reported with the hint as they stand, written less
// 360 with the option, in points and in paths; the longitudes within
// -180..180 and the latitudes keep their cells' texts.
TEST(RunCoordinatesTest, WrapsLongitudesPast180WhenAsked) {
  // 188,25, 360 and 181 lie past 180, while 165,5 is within the range.
  const table::Table t = kml_test::makeTable(
      {"N", "Lat", "Lon"}, {{"1", "45,1", "188,25"}, {"2", "-17,5", "165,5"}, {"3", "10", "360"}, {"4", "12", "181"}});
  // As read, those three are problems written as they stand, and one LongitudesTo360 hint covers
  // all three rows.
  const Written asRead = runOver(t, kml::Options{});
  EXPECT_EQ(pointCoordinates(asRead.document),
            (std::vector<std::string>{"188.25,45.1,0", "165.5,-17.5,0", "360,10,0", "181,12,0"}));
  EXPECT_EQ(asRead.report.rowsWithProblems(), 3);
  ASSERT_EQ(asRead.report.hints().size(), 1u);
  EXPECT_EQ(asRead.report.hints()[0].kind, geo::HintKind::LongitudesTo360);
  EXPECT_EQ(asRead.report.hints()[0].rows, 3);

  kml::Options wrap;
  wrap.wrapLongitudes = kml::WrapLongitudes::On;
  // With wrapping, 360 is taken off each longitude past 180 and the result is written with 8
  // decimals: 188.25 becomes -171.75, 360 becomes 0 and 181 becomes -179. 165,5 and every latitude
  // keep their texts, with commas turned to points.
  const std::vector<std::string> wrapped = {"-171.75000000,45.1,0", "165.5,-17.5,0", "0.00000000,10,0",
                                            "-179.00000000,12,0"};
  const Written points = runOver(t, wrap);
  EXPECT_EQ(pointCoordinates(points.document), wrapped);
  // Once wrapped, the rows are no longer problems and no hint is left.
  EXPECT_TRUE(points.report.empty());
  wrap.mode = kml::Mode::JoinedPoints;
  // A path holds the same coordinates in the same order.
  EXPECT_EQ(pathCoordinates(runOver(t, wrap).document), std::vector<std::vector<std::string>>{wrapped});
}

// An address-space limit in a forked child: POSIX only (Windows has no
// fork, and the streaming it checks is the same code there).
#ifndef _WIN32

// Counts what it is given and keeps nothing.
class CountingSink : public text::ByteSink {
 public:
  // Adds up the sizes, so the test can tell how much was written without storing any of it.
  void write(std::string_view bytes) override { bytes_ += bytes.size(); }
  std::size_t bytes_ = 0;
};

// Rows of one cell "1" that cost nothing, however many.
class OnesRows : public table::RowSource {
 public:
  explicit OnesRows(int rows) : rows_(rows) {}
  int columnCount() const override { return 1; }
  const std::string& header(int) const override { return header_; }
  // Hands out rows from first up to count, none past the end: with 2,000,000 rows, a load of 4096
  // at 1,998,000 gives 2000, and a load past the end gives 0.
  int load(int first, int count) override { return std::clamp(rows_ - first, 0, count); }
  std::string_view cell(int, int) const override { return "1"; }
  // Nothing is consumed, so reading again needs no reset.
  void rewind() override {}
  std::optional<int> rowCount() const override { return rows_; }

 private:
  int rows_;
  std::string header_ = "A";
};

TEST(RunTest, ADocumentLargerThanTheMemoryLimitStreamsThrough) {
  // The address sanitizer reserves terabytes of address space, which an
  // address-space limit would refuse.
  if (kAddressSanitizer) GTEST_SKIP() << "needs an address-space limit";
  // The child reports its outcome through this pipe as text, and the parent compares it.
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // 256 MiB of address space, far below the size of the document.
    const rlimit limit{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &limit);
    OnesRows rows(2'000'000);  // two million rows cost nothing, their document about 700 MB
    std::string message = "no error";
    try {
      kml::Run run(rows, kml::Options{}, kml::RoleSelection{});
      CountingSink sink;
      run.write(sink);
      // At least 600 MiB must reach the sink, so the document passed through without being held in
      // memory.
      if (sink.bytes_ < (600u << 20)) message = "only " + std::to_string(sink.bytes_) + " bytes";
    } catch (const text::Error& e) {
      message = e.what();
    } catch (const std::exception& e) {
      message = std::string("other failure: ") + e.what();
    }
    [[maybe_unused]] const ssize_t written = write(channel[1], message.data(), message.size());
    // _exit ends the forked child at once, without the exit handlers and buffered output it shares
    // with the parent's copy.
    _exit(0);
  }
  // The parent closes its write end, or read would never see end of file after the child exits.
  close(channel[1]);
  std::string message;
  char buffer[256];
  // Reads until end of file, which comes when the child's end closes at exit.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The child must have exited normally with 0 and not have been killed under the limit.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(message, "no error");
}
#endif

// The branch depends on the build's zip flag; without it, a Kmz write throws.
TEST(RunTest, KmzSaysWhetherThisBuildWritesIt) {
  const table::Table t = rowsNumbered(3);
  table::TableRows rows(t);
  kml::Run run(rows, kml::Options{}, kml_test::selectRoles("Lat", "Lon"));
  text::StringSink sink;
#if PINTARA_WITH_ZIP
  EXPECT_TRUE(kml::kmzAvailable());
  // With zip, the output must open with the four bytes compared below.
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
  // The error comes before any byte reaches the sink.
  EXPECT_TRUE(sink.bytes().empty());
#endif
}

}  // namespace

namespace {

// A problem row carries its first-column text, the point's number by which
// "Riga 3" is matched to the survey; not when that column is a coordinate.
TEST(RunCoordinatesTest, ProblemsNameTheirRowByItsFirstColumn) {
  // The time is taken from the Ora column, so a bad time is a problem too, with Subject::Time.
  kml::Options withTimes;
  withTimes.timeSource = kml::TimeSource::Column;
  // Row 1's latitude is no number, row 2's is empty and row 3's time ieri is not a time. Row 0
  // gives no problem, and neither does row 2's empty time.
  const table::Table named = kml_test::makeTable(
      {"Punto", "Lat", "Lon", "Ora"},
      {{"105", "45", "9", "2024-05-06 10:00"}, {"106", "x", "9", "2024-05-06 10:01"}, {"", "", "9", ""},
       {"P 7\t\u00E8", "45", "9", "ieri"}});
  table::TableRows rows(named);
  kml::RoleSelection selection = kml_test::selectRoles("Lat", "Lon");
  selection.time = "Ora";
  kml::Run run(rows, withTimes, selection);
  text::StringSink sink;
  run.write(sink);
  const auto& problems = run.report().problems();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].name, "106");
  EXPECT_EQ(kml::placeText(problems[0], text::Language::Italian), "Riga 2 (106)");
  EXPECT_EQ(kml::placeText(problems[0], text::Language::English), "Row 2 (106)");
  EXPECT_EQ(problems[1].name, "");
  EXPECT_EQ(kml::lineText(problems[1]), "3");
  EXPECT_EQ(problems[2].subject, kml::Subject::Time);
  // The tab in the name is shown as a replacement character, and the è is kept.
  EXPECT_EQ(kml::lineText(problems[2]), "4 (P 7\xEF\xBF\xBD\u00E8)") << "shown as the report shows any text";

  // Here column 0 is the latitude itself, so no name is attached.
  const Written first = runOver(kml_test::makeTable({"Lat", "Lon"}, {{"x", "9"}}), kml::Options{});
  ASSERT_EQ(first.report.problems().size(), 1u);
  EXPECT_EQ(kml::placeText(first.report.problems()[0], text::Language::Italian), "Riga 1")
      << "the first column is the latitude: no name";
}

// What the message after a written run says it wrote.
TEST(RunTest, TheWrittenSummaryCountsPointsPathsAndRowsLeftOut) {
  std::vector<std::vector<std::string>> cells;
  // Rows 1..999 and 1005..1245: two paths; rows 400, 800 and 1200 cannot be placed.
  for (int r = 1; r <= 1240; ++r) {
    // The numbers run from 1 to 999 and then jump to 1005, giving two paths. The latitude x at
    // rows 400, 800 and 1200 makes three rows that cannot be placed.
    cells.push_back({std::to_string(r < 1000 ? r : r + 5), r % 400 == 0 ? "x" : "45", "9"});
  }
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon"}, cells);
  struct Case {
    const char* name;
    kml::Options options;
    const char* italian;
    const char* english;
  };
  kml::Options polygons;
  polygons.mode = kml::Mode::Polygons;
  polygons.cutting = kml::Cutting::On;
  // Italian groups thousands with a point and English with a comma. Skipping leaves 1237 points,
  // while polygons, written with their bad rows, count all 1240.
  const Case cases[] = {
      {"points", kml::Options{}, "1.240 punti", "1,240 points"},
      {"points, rows left out", skipping(kml::Mode::SinglePoints, kml::Cutting::Off),
       "1.237 punti; 3 righe saltate", "1,237 points; 3 rows left out"},
      {"paths", skipping(kml::Mode::JoinedPoints, kml::Cutting::On), "2 percorsi, 1.237 punti; 3 righe saltate",
       "2 paths, 1,237 points; 3 rows left out"},
      {"polygons", polygons, "2 poligoni, 1.240 punti", "2 polygons, 1,240 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Written w = runOver(t, c.options);
    EXPECT_EQ(kml::writtenSummary(w.report, text::Language::Italian), c.italian);
    EXPECT_EQ(kml::writtenSummary(w.report, text::Language::English), c.english);
  }
  // One point in one path gives the singular forms.
  const Written one = runOver(kml_test::makeTable({"N", "Lat", "Lon"}, {{"1", "45", "9"}}),
                              skipping(kml::Mode::JoinedPoints, kml::Cutting::Off));
  EXPECT_EQ(kml::writtenSummary(one.report, text::Language::Italian), "1 percorso, 1 punto");
  EXPECT_EQ(kml::writtenSummary(one.report, text::Language::English), "1 path, 1 point");
}

}  // namespace
