/*
 * Tests how the character set of a DBF attribute table is chosen and what happens to text that is
 * not UTF-8. A .cpg spelling or a language-driver byte maps to an encoding name for iconv.
 * dbfEncoding prefers the .cpg and falls back to the byte, and it picks a mending mode when
 * neither names an encoding. TextMender mends and counts the non-UTF-8 texts, then reports the
 * count through OpenedTable as a message in English or Italian. The last test stores where each
 * row came from as compact runs and looks the places up again.
 */
#include "import/dbf_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "import/row_places.h"
#include "import/text_mender.h"
#include "table/table_file.h"

namespace {

using import::Mending;

// The spellings of a .cpg that programs write, and what iconv (through
// GDAL) is asked to decode.
TEST(DbfEncodingTest, EverySpellingOfACodePageInUse) {
  struct Case {
    const char* cpg;
    std::optional<std::string> encoding;
  };
  // Spellings are matched without regard to case. A leading byte-order mark and a trailing line
  // end are ignored, and prefixes such as "ANSI", "windows" and "CP" are accepted. Generic names
  // that fix no code page, the empty text, unknown numbers and a too-long text all give nullopt.
  const Case cases[] = {
      {"ANSI 1250", "CP1250"},
      {"ANSI 1252", "CP1252"},
      {"ANSI_1251", "CP1251"},
      {"1250", "CP1250"},
      {"1252", "CP1252"},
      {"1252\r\n", "CP1252"},
      {"\xEF\xBB\xBF" "1252", "CP1252"},
      {"CP1250", "CP1250"},
      {"cp1252", "CP1252"},
      {"windows-1250", "CP1250"},
      {"Windows-1252", "CP1252"},
      {"WINDOWS1257", "CP1257"},
      {"UTF-8", "UTF-8"},
      {"UTF8", "UTF-8"},
      {"utf-8\n", "UTF-8"},
      {"65001", "UTF-8"},
      {"ISO-8859-2", "ISO-8859-2"},
      {"ISO 8859-15", "ISO-8859-15"},
      {"iso8859_1", "ISO-8859-1"},
      {"88591", "ISO-8859-1"},
      {"88592", "ISO-8859-2"},
      {"8859-15", "ISO-8859-15"},
      {"28592", "ISO-8859-2"},
      {"LATIN1", "ISO-8859-1"},
      {"850", "CP850"},
      {"OEM 850", "CP850"},
      {"437", "CP437"},
      {"866", "CP866"},
      {"10000", "MACINTOSH"},
      {"Big5", "BIG5"},
      {"GBK", "GBK"},
      {"Shift_JIS", "SHIFT_JIS"},
      {"EUC-KR", "EUC-KR"},
      {"KOI8-R", "KOI8-R"},
      {"OEM", std::nullopt},
      {"SYSTEM", std::nullopt},
      {"ANSI", std::nullopt},
      {"", std::nullopt},
      {"1249", std::nullopt},
      {"88590", std::nullopt},
      {"ISO-8859-12", std::nullopt},
      {"12345678901", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cpg);
    EXPECT_EQ(import::codePageEncoding(c.cpg), c.encoding);
  }
}

TEST(DbfEncodingTest, TheLanguageDriverByteWhenTheCpgSaysNothing) {
  // Only the byte values listed here are pinned. Bytes 0x00 and 0xFF name no encoding.
  EXPECT_EQ(import::languageDriverEncoding(0xC8), "CP1250");
  EXPECT_EQ(import::languageDriverEncoding(0x57), "CP1252");
  EXPECT_EQ(import::languageDriverEncoding(0x03), "CP1252");
  EXPECT_EQ(import::languageDriverEncoding(0x02), "CP850");
  EXPECT_EQ(import::languageDriverEncoding(0xC9), "CP1251");
  EXPECT_EQ(import::languageDriverEncoding(0x00), std::nullopt);
  EXPECT_EQ(import::languageDriverEncoding(0xFF), std::nullopt);

  struct Case {
    const char* name;
    std::optional<std::string> cpg;
    unsigned char driver;
    std::string encoding;
    Mending mending;
  };
  // The order is the .cpg first and the byte second. When neither names an encoding, the name is
  // empty and the mending depends on the .cpg. A missing or blank .cpg means nothing was said, so
  // text is read as Windows-1252. A .cpg that was present but unreadable makes bad bytes be
  // replaced instead. A declared UTF-8 also replaces bad bytes.
  const Case cases[] = {
      {"the .cpg first", "ANSI 1250", 0x57, "CP1250", Mending::Replacement},
      {"a .cpg it cannot read, then the byte", "OEM", 0xC8, "CP1250", Mending::Replacement},
      {"no .cpg, the byte", std::nullopt, 0xC8, "CP1250", Mending::Replacement},
      {"nothing said: Windows-1252 after", std::nullopt, 0, "", Mending::Windows1252},
      {"an empty .cpg says nothing", "\r\n", 0, "", Mending::Windows1252},
      {"a name nobody knows: bad bytes replaced", "OEM", 0, "", Mending::Replacement},
      {"UTF-8 said: bad bytes replaced", "UTF-8", 0, "UTF-8", Mending::Replacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The optional string_view points into c.cpg, which outlives the call.
    const import::DbfEncoding found =
        import::dbfEncoding(c.cpg ? std::optional<std::string_view>(*c.cpg) : std::nullopt, c.driver);
    EXPECT_EQ(found.name, c.encoding);
    EXPECT_EQ(found.mending, c.mending);
  }
}

TEST(TextMenderTest, OnlyTextsThatAreNotUtf8AreMendedAndCounted) {
  import::TextMender windows(Mending::Windows1252);
  // Valid UTF-8 passes unchanged and is not counted, and neither is the empty text. The second
  // text holds two bad bytes but counts once, because mended() counts texts, not bytes.
  EXPECT_EQ(windows("Citt\xC3\xA0"), "Citt\xC3\xA0");
  EXPECT_EQ(windows("Citt\xE0 \x80"), "Citt\xC3\xA0 \xE2\x82\xAC");
  EXPECT_EQ(windows(""), "");
  EXPECT_EQ(windows.mended(), 1);

  import::TextMender replace(Mending::Replacement);
  // In Replacement mode each invalid byte becomes the same three-byte sequence. The same happens
  // to a multibyte sequence cut short at the end of the text, as in "a\xC3".
  EXPECT_EQ(replace("Hn\xECvo\x9Aick\xFD"), "Hn\xEF\xBF\xBDvo\xEF\xBF\xBDick\xEF\xBF\xBD");
  EXPECT_EQ(replace("a\xC3"), "a\xEF\xBF\xBD");
  EXPECT_EQ(replace.mended(), 2);

  // A table that was never told of any mending gives the empty text, so no message is shown.
  table::OpenedTable opened;
  EXPECT_EQ(import::mendedText(opened, text::Language::English), "");
  windows.tell(opened);
  // The count decides the grammar: one cell takes the singular here, and two cells take the plural
  // below.
  EXPECT_EQ(import::mendedText(opened, text::Language::English), "1 cell was not UTF-8 and was read as Windows-1252");
  EXPECT_EQ(import::mendedText(opened, text::Language::Italian),
            "1 cella non era in UTF-8 ed è stata letta come Windows-1252");
  // After the second tell the message speaks only of the replacement count, so the latest tell
  // replaces the earlier one.
  replace.tell(opened);
  EXPECT_EQ(import::mendedText(opened, text::Language::English),
            "2 cells held bytes that are not UTF-8, each shown as \"\xEF\xBF\xBD\"");
  EXPECT_EQ(import::mendedText(opened, text::Language::Italian),
            "2 celle contenevano byte non UTF-8, ciascuno mostrato come \"\xEF\xBF\xBD\"");
}

// A million points in a few runs, each row's place found again.
TEST(RowPlacesTest, RunsGiveEachRowItsPlace) {
  using Kind = kml::RowPlace::Kind;
  import::RowPlaceRuns places;
  // Rows are added in order. Waypoint 3 is skipped, so the numbers jump. The result is rows 0–2
  // for waypoints, rows 3–1002 for track points 1–1000 of segment 1, row 1003 for segment 2, and
  // rows 1004–1006 for route points 7, 8 and 9 from the count of 3.
  places.add({Kind::Waypoint, 1, 0, 0});
  places.add({Kind::Waypoint, 2, 0, 0});
  places.add({Kind::Waypoint, 4, 0, 0});  // waypoint 3 had no position
  for (int p = 1; p <= 1000; ++p) places.add({Kind::TrackPoint, p, 2, 1});
  places.add({Kind::TrackPoint, 1, 2, 2});
  places.add({Kind::RoutePoint, 7, 1, 0}, 3);
  struct Case {
    int row;
    kml::RowPlace place;
    const char* english;
    const char* italian;
  };
  // Row 1006 is the third of the three route rows, so its number is 7 + 2 = 9. Row 1007 was never
  // added and falls back to a Line numbered row + 1 = 1008.
  const Case cases[] = {
      {0, {Kind::Waypoint, 1, 0, 0}, "waypoint 1", "waypoint 1"},
      {2, {Kind::Waypoint, 4, 0, 0}, "waypoint 4", "waypoint 4"},
      {3, {Kind::TrackPoint, 1, 2, 1}, "point 1 of segment 1 of track 2", "punto 1 del segmento 1 del tracciato 2"},
      {1002, {Kind::TrackPoint, 1000, 2, 1}, "point 1000 of segment 1 of track 2",
       "punto 1000 del segmento 1 del tracciato 2"},
      {1003, {Kind::TrackPoint, 1, 2, 2}, "point 1 of segment 2 of track 2", "punto 1 del segmento 2 del tracciato 2"},
      {1006, {Kind::RoutePoint, 9, 1, 0}, "point 9 of route 1", "punto 9 della rotta 1"},
      {1007, {Kind::Line, 1008, 0, 0}, "line 1008", "riga 1008"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const kml::RowPlace place = places.place(c.row);
    EXPECT_EQ(place.kind, c.place.kind);
    EXPECT_EQ(place.number, c.place.number);
    EXPECT_EQ(place.track, c.place.track);
    EXPECT_EQ(place.segment, c.place.segment);
    EXPECT_EQ(kml::placeText(place, text::Language::English), c.english);
    EXPECT_EQ(kml::placeText(place, text::Language::Italian), c.italian);
  }
  // A segment of 0 leaves the segment out of the text in both languages.
  EXPECT_EQ(kml::placeText({Kind::TrackPoint, 12, 2, 0}, text::Language::Italian), "punto 12 del tracciato 2");
  EXPECT_EQ(kml::placeText({Kind::TrackPoint, 12, 2, 0}, text::Language::English), "point 12 of track 2");
  EXPECT_EQ(kml::placeText({Kind::SheetRow, 9, 0, 0}, text::Language::English), "row 9");
}

}  // namespace
