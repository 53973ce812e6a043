/*
 * Checks how cell text reaches the KML document and which style a colour word picks. appendText
 * escapes markup, drops characters the document may not hold and replaces bytes that are not
 * UTF-8. In the comma mode it also turns commas into points. appendAttribute is held only to
 * producing valid UTF-8. generalColourStyle and pointColourStyle map colour words to style
 * references. RowValues ties these mappings to Options and a row, and hands out the raw texts of
 * the cells in each role's column.
 */
#include "kml/row_values.h"

#include <gtest/gtest.h>

#include <string>

#include "kml/colours.h"
#include "kml_test_support.h"
#include "table/row_source.h"
#include "table/table.h"
#include "text/line_list.h"
#include "text/utf8.h"

namespace {

using kml::Commas;

// Each call starts from an empty LineList, so the result is exactly what appendText adds for this
// one text.
std::string written(std::string_view text, Commas commas) {
  text::LineList out;
  kml::appendText(out, text, commas);
  return out.text();
}

// Only &, < and > are escaped, quotes pass through, and an existing entity is escaped again.
// Control bytes other than tab, line feed and carriage return vanish, as do U+FFFE and U+FFFF,
// while U+FFFD and other three-byte characters stay. Commas change only with Commas::ToPoints.
TEST(AppendTextTest, EscapesMarkupDropsForbiddenCharactersAndNormalisesNumbers) {
  struct Case {
    const char* name;
    std::string text;
    Commas commas;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", "Pozzo 3", Commas::Keep, "Pozzo 3"},
      {"empty", "", Commas::Keep, ""},
      {"ampersand", "A & B", Commas::Keep, "A &amp; B"},
      {"angle brackets", "<b>x</b>", Commas::Keep, "&lt;b&gt;x&lt;/b&gt;"},
      {"an escape stays literal", "&amp;", Commas::Keep, "&amp;amp;"},
      {"quotes need nothing", "\"a\" 'b'", Commas::Keep, "\"a\" 'b'"},
      {"comma kept in a description", "Well 3,5", Commas::Keep, "Well 3,5"},
      {"comma of a number", "12,5", Commas::ToPoints, "12.5"},
      {"comma and ampersand", "1,5&2", Commas::ToPoints, "1.5&amp;2"},
      {"controls dropped",
       std::string("a\x01"
                   "b\x08"
                   "c\x0B"
                   "d\x0C"
                   "e\x0E"
                   "f\x1F"
                   "g"),
       Commas::Keep, "abcdefg"},
      {"NUL dropped", std::string("a\0b", 3), Commas::Keep, "ab"},
      {"tab, line feed and carriage return allowed", "a\tb", Commas::Keep, "a\tb"},
      {"U+FFFE and U+FFFF dropped",
       "a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF"
       "c",
       Commas::Keep, "abc"},
      {"U+FFFD kept", "a\xEF\xBF\xBD", Commas::Keep, "a\xEF\xBF\xBD"},
      {"other EF characters kept", "\xEF\xBC\x8C", Commas::ToPoints, "\xEF\xBC\x8C"},
      {"EF at the end, half a character", "a\xEF\xBF", Commas::Keep, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"non-Latin text", "Località 東京 Ω", Commas::Keep, "Località 東京 Ω"},
      {"long text crosses the buffer", std::string(700, '&') + "<", Commas::Keep,
       [] {
         // 700 ampersands become 700 five-byte escapes, 3500 bytes, before the escaped < at the
         // end.
         std::string s;
         for (int i = 0; i < 700; ++i) s += "&amp;";
         return s + "&lt;";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written(c.text, c.commas), c.expected);
  }
}

// Whatever bytes a cell holds, the document gets UTF-8: each byte that
// starts no character is U+FFFD, the characters around it kept.
TEST(AppendTextTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // Each byte that starts no valid character becomes one replacement character, whether it is part
  // of an overlong form, a surrogate, a value past U+10FFFF or one of the bytes F5 to FF; so a
  // three-byte surrogate gives three. A character cut short, at the end or before ASCII or <,
  // gives one per byte present. Valid characters beside a bad byte are kept, and a noncharacter is
  // still dropped.
  const Case cases[] = {
      {"lone continuation byte", "a\x80" "b", "a" + r + "b"},
      {"continuation bytes in a row", "\x80\xBF\x9A", r + r + r},
      {"Windows-1250 text", "Hn\xECvo\x9Aick\xFD", "Hn" + r + "vo" + r + "ick" + r},
      {"overlong slash", "\xC0\xAF", r + r},
      {"overlong two-byte form of A", "\xC1\x81", r + r},
      {"overlong three-byte form", "\xE0\x80\xAF", r + r + r},
      {"overlong four-byte form", "\xF0\x80\x80\xAF", r + r + r + r},
      {"high surrogate", "\xED\xA0\x80", r + r + r},
      {"low surrogate", "x\xED\xBF\xBFy", "x" + r + r + r + "y"},
      {"surrogate pair in CESU-8", "\xED\xA0\xBD\xED\xB8\x80", r + r + r + r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"bytes F5 to FF", "\xF5\xF8\xFC\xFE\xFF", r + r + r + r + r},
      {"two-byte form cut at the end", "Citt\xC3", "Citt" + r},
      {"three-byte form cut at the end", "\xE2\x82", r + r},
      {"four-byte form cut at the end", "\xF0\x9F\x98", r + r + r},
      {"cut before an ASCII byte", "\xC3" "a", r + "a"},
      {"cut before markup", "\xE2\x82<", r + r + "&lt;"},
      {"valid characters around a bad byte", "\xC3\xA8\xFF\xE2\x82\xAC", "\xC3\xA8" + r + "\xE2\x82\xAC"},
      {"a noncharacter still left out beside a bad byte", "\xEF\xBF\xBE\x80", r},
      {"the replacement character itself kept", r, r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // None of these texts holds a comma, so both modes must give the same bytes, and every output
    // must be valid UTF-8.
    for (Commas commas : {Commas::Keep, Commas::ToPoints}) {
      const std::string out = written(c.text, commas);
      EXPECT_EQ(out, c.expected);
      EXPECT_TRUE(text::isValidUtf8(out));
    }
    // For attributes only validity is checked, not the exact bytes.
    text::LineList attribute;
    kml::appendAttribute(attribute, c.text);
    EXPECT_TRUE(text::isValidUtf8(attribute.text()));
  }
}

// ToPoints replaces every comma, not only a decimal one: 1.234,5 becomes 1.234.5 and ,,, becomes
// ..., while Keep returns the text unchanged, blanks included.
TEST(AppendTextTest, TheCommaFormatTurnsEveryCommaIntoAPoint) {
  const std::pair<std::string, std::string> cases[] = {
      {"12,5", "12.5"}, {"1.234,5", "1.234.5"}, {"", ""}, {",,,", "..."}, {"a,b,c", "a.b.c"}, {"à,è", "à.è"},
      {" -12, 5 ", " -12. 5 "},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(written(text, Commas::ToPoints), expected);
    EXPECT_EQ(written(text, Commas::Keep), text);
  }
}

// Both mappings know only the six exact lower-case words. A capital, a trailing blank, an empty
// word or a foreign one falls back, to the Verde style in the general mapping and to the Viola
// style in the point one. An unknown word never appears in the result, as "a & b" shows.
TEST(StyleChoiceTest, TheTwoMappingsDifferOnlyForUnknownWords) {
  struct Case {
    std::string word;
    const char* general;
    const char* point;
  };
  const Case cases[] = {
      {"viola", "<styleUrl>#msn_wht-Viola</styleUrl>", "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"giallo", "<styleUrl>#msn_wht-Giallo</styleUrl>", "<styleUrl>#msn_wht-Giallo</styleUrl>"},
      {"arancione", "<styleUrl>#msn_wht-Arancione</styleUrl>",
       "<styleUrl>#msn_wht-Arancione</styleUrl>"},
      {"rosso", "<styleUrl>#msn_wht-Rosso</styleUrl>", "<styleUrl>#msn_wht-Rosso</styleUrl>"},
      {"blu", "<styleUrl>#msn_wht-Blu</styleUrl>", "<styleUrl>#msn_wht-Blu</styleUrl>"},
      {"verde", "<styleUrl>#m_ylw-Verde</styleUrl>", "<styleUrl>#m_ylw-Verde</styleUrl>"},
      {"", "<styleUrl>#m_ylw-Verde</styleUrl>", "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"Verde", "<styleUrl>#m_ylw-Verde</styleUrl>", "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"Rosso", "<styleUrl>#m_ylw-Verde</styleUrl>", "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"rosso ", "<styleUrl>#m_ylw-Verde</styleUrl>", "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"red", "<styleUrl>#m_ylw-Verde</styleUrl>", "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"a & b", "<styleUrl>#m_ylw-Verde</styleUrl>", "<styleUrl>#msn_wht-Viola</styleUrl>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.word + "'");
    EXPECT_EQ(kml::generalColourStyle(c.word), c.general);
    EXPECT_EQ(kml::pointColourStyle(c.word), c.point);
  }
}

// OneColour uses Options::oneColour whatever the row, while Column reads the row's colour cell.
// Point takes the point mapping, FirstPath and PathAfterCut the general one, so an empty or
// capitalised cell gives Viola on a point and Verde on a path. Row 9 lies past the five rows and
// reads as an empty cell.
TEST(StyleChoiceTest, PlaceAndColourSourcePickTheMappingAndTheWord) {
  const table::Table t =
      kml_test::makeTable({"Colore"}, {{"rosso"}, {""}, {"Verde"}, {"viola"}, {"blu"}});
  struct Case {
    const char* name;
    kml::ColourSource source;
    std::string oneColour;
    kml::StylePlace place;
    int row;
    const char* expected;
  };
  using kml::ColourSource;
  using kml::StylePlace;
  const Case cases[] = {
      {"one colour, point", ColourSource::OneColour, "blu", StylePlace::Point, 0,
       "<styleUrl>#msn_wht-Blu</styleUrl>"},
      {"one colour, first path", ColourSource::OneColour, "giallo", StylePlace::FirstPath, 0,
       "<styleUrl>#msn_wht-Giallo</styleUrl>"},
      {"one colour, after a cut", ColourSource::OneColour, "verde", StylePlace::PathAfterCut, 3,
       "<styleUrl>#m_ylw-Verde</styleUrl>"},
      {"column, point, empty cell", ColourSource::Column, "verde", StylePlace::Point, 1,
       "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"column, point, capital", ColourSource::Column, "verde", StylePlace::Point, 2,
       "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"column, first path, empty cell", ColourSource::Column, "rosso", StylePlace::FirstPath, 1,
       "<styleUrl>#m_ylw-Verde</styleUrl>"},
      {"column, after a cut, capital", ColourSource::Column, "rosso", StylePlace::PathAfterCut, 2,
       "<styleUrl>#m_ylw-Verde</styleUrl>"},
      {"column, after a cut, viola", ColourSource::Column, "rosso", StylePlace::PathAfterCut, 3,
       "<styleUrl>#msn_wht-Viola</styleUrl>"},
      {"column, row beyond the table", ColourSource::Column, "rosso", StylePlace::Point, 9,
       "<styleUrl>#msn_wht-Viola</styleUrl>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kml::Options options;
    options.colourSource = c.source;
    options.oneColour = c.oneColour;
    const table::TableRows rows(t);
    // Every role is at column 0, so the colour cell is the Colore column.
    const kml::RowValues values(rows, options, kml::ColumnRoles{0, 0, 0, 0, 0});
    EXPECT_EQ(values.styleReference(c.place, c.row), c.expected);
  }
}

// Role texts come back exactly as their cells stand, decimal commas included, and cutText gives
// the first column's text. A row outside the table, before or after, reads as empty instead of
// failing.
TEST(RowValuesTest, RoleTextsFollowTheMapAndReadEmptyOutsideTheTable) {
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon", "Q", "D", "C"},
                                             {{"1", "45,1", "12,1", "100", "Pozzo", "blu"}});
  const table::TableRows rows(t);
  // Roles at columns 1 to 5, leaving column 0 to cutText.
  const kml::RowValues values(rows, kml::Options{}, kml::ColumnRoles{1, 2, 3, 4, 5});
  EXPECT_EQ(values.latitude(0), "45,1");
  EXPECT_EQ(values.longitude(0), "12,1");
  EXPECT_EQ(values.altitude(0), "100");
  EXPECT_EQ(values.description(0), "Pozzo");
  EXPECT_EQ(values.colour(0), "blu");
  EXPECT_EQ(values.cutText(0), "1");
  EXPECT_EQ(values.latitude(1), "");
  EXPECT_EQ(values.latitude(-1), "");

  // Two rows but no columns and roles left at their defaults: every text still reads empty.
  const table::Table noColumns = kml_test::makeTable({}, {{}, {}});
  const table::TableRows noRows(noColumns);
  const kml::RowValues none(noRows, kml::Options{}, kml::ColumnRoles{});
  EXPECT_EQ(none.longitude(1), "");
  EXPECT_EQ(none.cutText(0), "");
}

}  // namespace
