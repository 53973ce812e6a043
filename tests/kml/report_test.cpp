/*
 * Tests the report on rows whose coordinates cannot be placed. It checks the problem text for a
 * cell or a point in both languages, the column named for a problem, how a cell's text is
 * shortened for display, the summary for each InvalidRows mode, and the count of further problems.
 */
#include "kml/report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using geo::Cell;
using text::Language;
using geo::Reason;

geo::RowCoordinates withProblems(std::initializer_list<geo::Problem> problems) {
  geo::RowCoordinates row;
  // Each problem goes into the next slot of the fixed problems array, and problemCount rises with
  // it.
  for (const geo::Problem& p : problems) row.problems[static_cast<std::size_t>(row.problemCount++)] = p;
  return row;
}

TEST(ReportTest, SaysWhatIsWrongWithACellOrAPoint) {
  // The first two values are the column indexes of the two coordinates, and the next two are their
  // names as used in the messages.
  kml::Report report({3, 4, "Nord", "Est"}, kml::InvalidRows::Write);
  report.addRow(0, 2, {"45,2x", "9"}, withProblems({{Cell::First, Reason::NotANumber}}));
  report.addRow(1, 3, {"100000000", "500000"}, withProblems({{Cell::Point, Reason::OutsideArea}}));
  report.addRow(2, 4, {"1", ""}, withProblems({{Cell::Second, Reason::Empty}}));
  ASSERT_EQ(report.problems().size(), 3u);
  const auto& p = report.problems();
  EXPECT_EQ(kml::problemText(report, p[0], Language::English), "Nord \"45,2x\": not a number");
  EXPECT_EQ(kml::problemText(report, p[0], Language::Italian), "Nord \"45,2x\": non è un numero");
  // A Point problem names both columns and both texts, and its column is the first one, 3. A
  // problem in the Second cell gives 4.
  EXPECT_EQ(kml::problemText(report, p[1], Language::English),
            "Nord \"100000000\", Est \"500000\": far outside the reference system's area of use");
  EXPECT_EQ(kml::problemText(report, p[2], Language::English), "Est \"\": empty");
  EXPECT_EQ(report.columnText(p[1]), "Nord, Est");
  EXPECT_EQ(kml::cellsText(p[1]), "100000000; 500000");
  EXPECT_EQ(report.column(p[1]), 3);
  EXPECT_EQ(report.column(p[2]), 4);
}

TEST(ReportTest, ShowsLongAndOddTextsOnOneShortLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const std::string sixtyFour(64, '7');
  // Texts longer than 64 bytes are cut and end with "…". The cut does not split a character, so
  // "°", whose two bytes reach past byte 64, is kept whole. Tab, 0x01 and 0x7F each become U+FFFD.
  const Case cases[] = {
      {"short", "45,2x", "45,2x"},
      {"exactly 64 bytes", sixtyFour, sixtyFour},
      {"longer", sixtyFour + "8", sixtyFour + "…"},
      {"a character across the edge", std::string(63, '7') + "°N", std::string(63, '7') + "°…"},
      {"controls", "a\tb\x01\x7F", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kml::shownText(c.text), c.shown);
  }
}

TEST(ReportTest, SummariesInBothLanguages) {
  struct Case {
    kml::InvalidRows invalid;
    int good;
    int bad;
    const char* english;
    const char* italian;
  };
  using kml::InvalidRows;
  // With Write, every row counts as written and the bad ones are counted among them, 117 + 3 =
  // 120. With Skip, only good rows count and the bad ones are reported as left out. A count of 1
  // takes the singular forms.
  const Case cases[] = {
      {InvalidRows::Write, 3, 0, "3 rows written.", "3 righe scritte."},
      {InvalidRows::Write, 1, 0, "1 row written.", "1 riga scritta."},
      {InvalidRows::Write, 117, 3,
       "120 rows written, 3 of them with coordinates that cannot be placed (written as they stand).",
       "120 righe scritte, di cui 3 con coordinate che non si possono collocare (scritte così come sono)."},
      {InvalidRows::Write, 0, 1,
       "1 row written, 1 of them with coordinates that cannot be placed (written as it stands).",
       "1 riga scritta, di cui 1 con coordinate che non si possono collocare (scritta così com'è)."},
      {InvalidRows::Skip, 117, 3, "117 rows written; 3 rows with coordinates that cannot be placed left out.",
       "117 righe scritte; 3 righe con coordinate che non si possono collocare saltate."},
      {InvalidRows::Skip, 0, 1, "0 rows written; 1 row with coordinates that cannot be placed left out.",
       "0 righe scritte; 1 riga con coordinate che non si possono collocare saltata."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    kml::Report report({0, 1, "Lat", "Lon"}, c.invalid);
    for (int i = 0; i < c.good; ++i) report.addRow(i, i + 2, {"45", "9"}, geo::RowCoordinates{});
    for (int i = 0; i < c.bad; ++i) {
      report.addRow(i, i + 2, {"x", "9"}, withProblems({{Cell::First, Reason::NotANumber}}));
    }
    EXPECT_EQ(kml::summaryText(report, Language::English), c.english);
    EXPECT_EQ(kml::summaryText(report, Language::Italian), c.italian);
  }
  // Singular and plural wording follows the count, and in Italian a count of 1 is spelled out as a
  // word.
  EXPECT_EQ(kml::moreProblemsText(37, Language::English), "and 37 more problems");
  EXPECT_EQ(kml::moreProblemsText(1, Language::English), "and 1 more problem");
  EXPECT_EQ(kml::moreProblemsText(37, Language::Italian), "e altri 37 problemi");
  EXPECT_EQ(kml::moreProblemsText(1, Language::Italian), "e un altro problema");
}

}  // namespace
