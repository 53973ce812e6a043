/*
 * Tests ImportPreview, which reads a delimited text file again on each show call. It uses the
 * ImportChoice it is given, whose ReadChoice holds a header line, a delimiter and a decoding, or
 * guesses them when the choice is empty. The preview then exposes the headers, numbered lines,
 * skipped lines and an error message. shown renders it as the preview window does. open builds the
 * table from the same choice, and its preamble count matches the lines skipped. A choice that
 * cannot be read leaves only the error, with the headers and lines emptied, while the choice
 * itself is kept.
 */
#include "import/import_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "import_test_support.h"

namespace {

using import::ImportChoice;
using import::ImportPreview;
using import_test::Texts;

// A survey exported with a line of title: ';' between fields, a comma in
// the decimals and in a header.
const std::string kTitled = "Rilievo del 2024\r\nNome;Quota;Lat,Lon\r\nCitt\xC3\xA0;12,5;45,9\r\nRocca;13;46,1\r\n";

// The sample as the preview window shows it: the headers, then each line
// numbered, a line skipped before the header as "(line text)", a row's
// fields under the headers between '|'.
Texts shown(const ImportPreview& preview) {
  std::string headers;
  for (const std::string& header : preview.headers()) headers += (headers.empty() ? "" : "|") + header;
  Texts lines{headers};
  for (const ImportPreview::Line& line : preview.lines()) {
    std::string text;
    // A skipped line shows all its fields, but a row is cut at the number of headers, so with the
    // first line as the only header each row shows just its first field.
    for (std::size_t f = 0; f < line.fields.size() && (line.skipped || f < preview.headers().size()); ++f) {
      text += (f > 0 ? "|" : "") + line.fields[f];
    }
    lines.push_back(std::to_string(line.number) + ": " + (line.skipped ? "(" + text + ")" : text));
  }
  return lines;
}

std::string joined(const Texts& texts) {
  std::string text;
  for (const std::string& t : texts) text += (text.empty() ? "" : "|") + t;
  return text;
}

TEST(ImportPreviewTest, ShowsTheLinesAsTheyWillSplitAndNoMore) {
  hardening::TempFolder folder;
  std::string bytes = "Comune di Roma\r\nEstrazione del 2024-05-06\r\nNome,Lat,Lon,Nota\r\n";
  for (int k = 1; k <= 25; ++k) {
    bytes += "\"P" + std::to_string(k) + ", pozzo\",45." + std::to_string(k) + ",9.1,\"riga\r\ndue\"\r\n";
  }
  hardening::putBytes(folder / "lungo.csv", bytes);
  ImportPreview preview(folder / "lungo.csv");
  EXPECT_FALSE(preview.isBook());
  preview.show({});
  EXPECT_EQ(preview.error(), "");
  EXPECT_EQ(preview.headerLine(), 3);
  EXPECT_EQ(preview.skippedLines(), 2);
  EXPECT_EQ(preview.delimiter(), table::Delimiter::Comma);
  EXPECT_EQ(preview.decoding(), text::Decoding::Utf8);
  Texts expected{"Nome|Lat|Lon|Nota", "1: (Comune di Roma)", "2: (Estrazione del 2024-05-06)"};
  for (int k = 1; k <= ImportPreview::kRows; ++k) {
    // Each row over two lines of the file, numbered by its first.
    expected.push_back(std::to_string(2 + 2 * k) + ": P" + std::to_string(k) + ", pozzo|45." + std::to_string(k) +
                       "|9.1|riga\ndue");
  }
  EXPECT_EQ(shown(preview), expected);
}

// Each choice reads the file again as it says, and the open then gives the
// rows shown, the lines before the header left out.
TEST(ImportPreviewTest, EachChoiceReadsTheFileAgainAndOpensAsShown) {
  hardening::TempFolder folder;
  hardening::putBytes(folder / "rilievo.txt", kTitled);
  struct Case {
    const char* name;
    ImportChoice choice;
    Texts shown;
  };
  // Builds a choice with a header line counted from 1, a delimiter and a decoding.
  auto read = [](int headerLine, std::optional<table::Delimiter> delimiter, text::Decoding decoding) {
    return ImportChoice{table::ReadChoice{headerLine, delimiter, decoding}, 0};
  };
  const Case cases[] = {
      {"as guessed", {}, {"Nome|Quota|Lat,Lon", "1: (Rilievo del 2024)", "3: Città|12,5|45,9", "4: Rocca|13|46,1"}},
      {"commas", read(2, table::Delimiter::Comma, text::Decoding::Utf8),
       {"Nome;Quota;Lat|Lon", "1: (Rilievo del 2024)", "3: Città;12|5;45", "4: Rocca;13;46|1"}},
      {"the first line", read(1, table::Delimiter::Semicolon, text::Decoding::Utf8),
       {"Rilievo del 2024", "2: Nome", "3: Città", "4: Rocca"}},
      {"the third line", read(3, table::Delimiter::Semicolon, text::Decoding::Utf8),
       {"Città|12,5|45,9", "1: (Rilievo del 2024)", "2: (Nome;Quota;Lat,Lon)", "4: Rocca|13|46,1"}},
      {"Windows-1252", read(2, table::Delimiter::Semicolon, text::Decoding::Windows1252),
       {"Nome|Quota|Lat,Lon", "1: (Rilievo del 2024)", "3: CittÃ\u00A0|12,5|45,9", "4: Rocca|13|46,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportPreview preview(folder / "rilievo.txt");
    preview.show(c.choice);
    EXPECT_EQ(preview.error(), "");
    EXPECT_EQ(shown(preview), c.shown);
    table::OpenedTable opened = preview.open(nullptr);
    EXPECT_EQ(joined(import_test::headersOf(opened.table)), c.shown[0]);
    Texts rows;
    // The rows expected from open are the shown lines not in parentheses, taken after their
    // number.
    for (std::size_t k = 1; k < c.shown.size(); ++k) {
      const std::string& line = c.shown[k];
      if (line.find(": (") == std::string::npos) rows.push_back(line.substr(line.find(": ") + 2));
    }
    EXPECT_EQ(import_test::rowsOf(opened.table), rows);
    EXPECT_EQ(opened.preambleLines, preview.skippedLines());
  }
}

TEST(ImportPreviewTest, AChoiceThatCannotBeReadSaysWhyAndShowsNothing) {
  hardening::TempFolder folder;
  std::string latin = kTitled;
  // The "à" becomes a single byte, which the guess reads as Windows-1252 and which forcing UTF-8
  // then cannot decode.
  latin.replace(latin.find("\xC3\xA0"), 2, "\xE0");
  hardening::putBytes(folder / "latino.txt", latin);
  ImportPreview preview(folder / "latino.txt");
  preview.show({});
  EXPECT_EQ(preview.decoding(), text::Decoding::Windows1252);
  preview.show({table::ReadChoice{2, table::Delimiter::Semicolon, text::Decoding::Utf8}, 0});
  EXPECT_EQ(preview.error(), "No mapping for the Unicode character exists in the target multi-byte code page");
  EXPECT_TRUE(preview.headers().empty());
  EXPECT_TRUE(preview.lines().empty());
  preview.show({table::ReadChoice{40, table::Delimiter::Semicolon, text::Decoding::Windows1252}, 0});
  EXPECT_EQ(preview.error(), "List index out of bounds (0)");
  EXPECT_EQ(preview.error(text::Language::Italian), "List index out of bounds (0)");
  // The choice shown last is kept as given, to mend it from there.
  EXPECT_EQ(preview.choice().read.headerLine, 40);
  // A readable choice clears the error and shows the rows again.
  preview.show({table::ReadChoice{2, table::Delimiter::Semicolon, text::Decoding::Windows1252}, 0});
  EXPECT_EQ(preview.error(), "");
  EXPECT_EQ(shown(preview).back(), "4: Rocca|13|46,1");
}

}  // namespace
