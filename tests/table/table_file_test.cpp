/*
 * Tests saving and opening table files. writeTableFile saves TAB-separated lines with CR LF ends;
 * it quotes only where a one-column file would otherwise read back differently, and writes
 * Windows-1252 unless that would lose or change a text. readTableFile guesses the encoding, the
 * delimiter and the header line, or takes them from a ReadChoice, and reports rows, line numbers
 * and unclosed quotes; FileRows streams the same file row by row. expectOpens checks every case
 * through both readers, from disk and from bytes, so the two cannot drift apart. Each test works
 * in its own temporary directory.
 */
#include "table/table_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/error_of.h"
#include "support/file_bytes.h"
#include "table/commands.h"
#include "table/progress.h"
#include "table/row_source.h"
#include "table/table_reader.h"
#include "geo/reason.h"
#include "text/error.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using table::Delimiter;
using table::Table;
using Texts = std::vector<std::string>;

// The bytes a saved file starts with when it is written in UTF-8. The tests expect them exactly
// when some text needs UTF-8, and a file opened with them is read as UTF-8.
const std::string kMark = "\xEF\xBB\xBF";

using table_test::errorOf;

// Records what a save or an open reports: maximum stays −1 until it is set, and each value is kept
// in call order.
struct RecordingProgress : table::Progress {
  void setMaximum(int maximum) override { this->maximum = maximum; }
  void setValue(int value) override { values.push_back(value); }
  int maximum = -1;
  std::vector<int> values;
};

Texts headersOf(const Table& t) {
  Texts headers;
  for (int c = 0; c < t.columnCount(); ++c) headers.push_back(t.header(c));
  return headers;
}

// The rows as texts, cells joined by "|".
Texts rowsOf(const Table& t) {
  Texts rows;
  for (int r = 0; r < t.rowCount(); ++r) {
    std::string row;
    for (int c = 0; c < t.columnCount(); ++c) row += (c ? "|" : "") + std::string(t.cell(c, r));
    rows.push_back(row);
  }
  return rows;
}

// The same, read row by row as the command line reads a file.
Texts headersOf(const table::RowSource& source) {
  Texts headers;
  for (int c = 0; c < source.columnCount(); ++c) headers.push_back(source.header(c));
  return headers;
}

// Reading stops when a load from first finds no row, which happens one step past the last row.
Texts rowsOf(table::RowSource& source) {
  Texts rows;
  // Two rows a load, the second loaded again as the first of the next.
  for (int first = 0;; ++first) {
    const int loaded = source.load(first, 2);
    if (loaded == 0) break;
    std::string row;
    for (int c = 0; c < source.columnCount(); ++c) row += (c ? "|" : "") + std::string(source.cell(c, first));
    rows.push_back(row);
  }
  return rows;
}

Table makeTable(const Texts& headers, const std::vector<Texts>& rows) {
  Table t;
  // Rows shorter than the header list leave their remaining cells empty.
  table::pulisciTabella(t, static_cast<int>(rows.size()), static_cast<int>(headers.size()));
  for (std::size_t c = 0; c < headers.size(); ++c) t.setHeader(static_cast<int>(c), headers[c]);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      t.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    }
  }
  return t;
}

// UTF-8 to UTF-16 bytes, as other programs write them.
std::string utf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  // Writes one 16-bit unit as two bytes, the high byte first only when bigEndian.
  auto unit = [&](char16_t u) {
    char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  // Every result starts with the byte-order unit, so a reader can tell the byte order.
  unit(0xFEFF);
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte; the input is taken to be valid UTF-8.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The lead byte keeps 7 − length bits: 0x7F >> 2 is 0x1F, five bits, for a two-byte character,
    // and 0x7F >> 4 is 0x07, three bits, for a four-byte one.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += length;
    if (code >= 0x10000) {
      // A code past the 16-bit range is split into a surrogate pair: 0x1D11E less 0x10000 is
      // 0xD11E, whose high ten bits give 0xD834 and whose low ten bits give 0xDD1E.
      unit(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      unit(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(code));
    }
  }
  return out;
}

class TableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // A random suffix gives each test its own directory, so runs at the same time do not share
    // files.
    dir_ = fs::temp_directory_path() / ("pintara-table-file-" + std::to_string(seed()));
    fs::create_directories(dir_);
  }
  // Removes the directory and every file written into it.
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Returns the full path, so a case can pass write straight to a reader.
  std::string write(const std::string& name, const std::string& bytes) const {
    putBytes(path(name), bytes);
    return path(name);
  }

  static std::string read(const std::string& file) { return fileBytes(file); }

  fs::path dir_;
};

TEST_F(TableFileTest, SavesAHeaderLineAndOneLinePerRow) {
  struct Case {
    const char* name;
    Table table;
    std::string bytes;
  };
  // Every line ends with CR LF, the last one included. Cells are joined by TAB and written as
  // held, so with two columns or more, blanks and a lone quote are kept without quoting.
  const Case cases[] = {
      {"two columns", makeTable({"A", "B"}, {{"1", "2"}}), "A\tB\r\n1\t2\r\n"},
      {"no rows", makeTable({"A", "B"}, {}), "A\tB\r\n"},
      {"empty cells", makeTable({"A", "", "C"}, {{"", "x", ""}, {"", "", ""}}), "A\t\tC\r\n\tx\t\r\n\t\t\r\n"},
      {"texts as held", makeTable({" a ", "b"}, {{"Punto 1", "\"q"}}), " a \tb\r\nPunto 1\t\"q\r\n"},
      {"one column", makeTable({"Quota"}, {{"12"}, {"Punto 7"}}), "Quota\r\n12\r\nPunto 7\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table::writeTableFile(path("out.txt"), c.table);
    EXPECT_EQ(read(path("out.txt")), c.bytes);
  }
}

// With no TAB in its lines, a one-column file would read back as several
// columns, or lose its trailing empty rows; quotes keep such texts whole.
TEST_F(TableFileTest, OneColumnTablesQuoteTextsThatWouldNotReadBack) {
  struct Case {
    const char* name;
    Texts column;  // header first
    std::string bytes;
  };
  // Quotes are added around an empty text, a text with a blank or semicolon inside, a text with
  // blanks at its ends, or a text starting with a quote; a quote inside them is doubled. A quote
  // that is not in front, as in say "x", needs no quoting.
  const Case cases[] = {
      {"blank in the header", {"Nome punto", "Punto 7"}, "\"Nome punto\"\r\nPunto 7\r\n"},
      {"empty header and cell", {"", ""}, "\"\"\r\n\"\"\r\n"},
      {"semicolons", {"a;b", "c;d"}, "\"a;b\"\r\n\"c;d\"\r\n"},
      {"quotes", {"\"h\"", "say \"x\""}, "\"\"\"h\"\"\"\r\nsay \"x\"\r\n"},
      {"blanks at the ends", {"h", " x\t"}, "h\r\n\" x\t\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table saved = makeTable({c.column[0]}, {{c.column[1]}});
    table::writeTableFile(path("out.txt"), saved);
    EXPECT_EQ(read(path("out.txt")), c.bytes);
    // Read back, the quotes are gone and the texts match the table that was saved.
    table::OpenedTable opened = table::readTableFile(path("out.txt"));
    EXPECT_EQ(headersOf(opened.table), headersOf(saved));
    EXPECT_EQ(rowsOf(opened.table), rowsOf(saved));
  }
}

TEST_F(TableFileTest, ChoosesWindows1252OnlyWhenNothingIsLost) {
  struct Case {
    const char* name;
    Texts row;
    std::string bytes;
  };
  // With no mark, one byte is written per character when Windows-1252 holds every text, and bytes
  // it leaves undefined are written as they are. Otherwise the file gets the mark and UTF-8. That
  // also happens when the Windows-1252 bytes would themselves pass for UTF-8, unless another
  // text's bytes could not.
  const Case cases[] = {
      {"ASCII", {"a", "b"}, "N\tV\r\na\tb\r\n"},
      {"Western European", {"Località", "5 €"}, "N\tV\r\nLocalit\xE0\t5 \x80\r\n"},
      {"undefined bytes of the code page", {"\xC2\x81", "\xC2\x9D"}, "N\tV\r\n\x81\t\x9D\r\n"},
      {"Greek", {"Ω", "x"}, kMark + "N\tV\r\nΩ\tx\r\n"},
      {"outside the BMP", {"\xF0\x9D\x84\x9E", "x"}, kMark + "N\tV\r\n\xF0\x9D\x84\x9E\tx\r\n"},
      // Windows-1252 would give C3 A9, which reads back as é.
      {"code page bytes that pass for UTF-8", {"Ã©", "x"}, kMark + "N\tV\r\nÃ©\tx\r\n"},
      {"one text that cannot pass for UTF-8 is enough", {"Ã©", "é"}, "N\tV\r\n\xC3\xA9\t\xE9\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table saved = makeTable({"N", "V"}, {c.row});
    table::writeTableFile(path("out.txt"), saved);
    EXPECT_EQ(read(path("out.txt")), c.bytes);
    // Whichever encoding was chosen, the saved file must open to the same rows.
    EXPECT_EQ(rowsOf(table::readTableFile(path("out.txt")).table), rowsOf(saved));
  }
}

TEST_F(TableFileTest, ATableWithoutColumnsIsNotSaved) {
  Table t;
  t.setRowCount(7);
  RecordingProgress progress;
  // The error comes after the progress maximum is set to the row count, but before any row is
  // reported or any file is written.
  EXPECT_EQ(errorOf([&] { table::writeTableFile(path("new.txt"), t, &progress); }),
            "Column index, 0, out of bounds");
  EXPECT_FALSE(fs::exists(path("new.txt")));
  EXPECT_EQ(progress.maximum, 7);
  EXPECT_TRUE(progress.values.empty());

  std::string old = write("old.txt", "keep me\r\n");
  // An existing file of the same name is left as it was.
  EXPECT_EQ(errorOf([&] { table::writeTableFile(old, t); }), "Column index, 0, out of bounds");
  EXPECT_EQ(read(old), "keep me\r\n");
}

TEST_F(TableFileTest, ProgressStepsEvery50Rows) {
  Table t = makeTable({"A"}, {});
  t.setRowCount(120);
  RecordingProgress saving;
  table::writeTableFile(path("out.txt"), t, &saving);
  EXPECT_EQ(saving.maximum, 120);
  // While saving, values come at 0 and every 50 rows after, then the row count at the end.
  EXPECT_EQ(saving.values, (std::vector<int>{0, 50, 100, 120}));

  std::string text = "A\tB\r\n";
  for (int i = 0; i < 120; ++i) text += "1\t2\r\n";
  RecordingProgress opening;
  table::readTableFile(write("in.txt", text), &opening);
  EXPECT_EQ(opening.maximum, 120);
  // While opening, the values start at 1 instead, then step by 50 up to the count.
  EXPECT_EQ(opening.values, (std::vector<int>{1, 51, 101, 120}));

  RecordingProgress headerOnly;
  table::readTableFile(write("header.txt", "A\r\n"), &headerOnly);
  // A file holding only a header reports a maximum of 0 and a single 0.
  EXPECT_EQ(headerOnly.maximum, 0);
  EXPECT_EQ(headerOnly.values, (std::vector<int>{0}));
}

// One file to open: its bytes, the headers and joined rows expected, and what the reader should
// report. The defaults are a TAB file with no lines before its header and nothing named.
struct FileCase {
  const char* name;
  std::string bytes;
  Texts headers;
  Texts rows;
  Delimiter delimiter = Delimiter::Tab;
  int preamble = 0;
  table::ReadChoice choice = {};
};

void expectOpens(const std::string& file, const FileCase& c) {
  table::OpenedTable opened = table::readTableFile(file, nullptr, c.choice);
  EXPECT_EQ(headersOf(opened.table), c.headers);
  EXPECT_EQ(rowsOf(opened.table), c.rows);
  // Both counts reported must match the table held.
  EXPECT_EQ(opened.columns, static_cast<int>(c.headers.size()));
  EXPECT_EQ(opened.rows, static_cast<int>(c.rows.size()));
  EXPECT_EQ(opened.table.rowCount(), opened.rows);
  EXPECT_EQ(opened.delimiter, c.delimiter);
  EXPECT_EQ(opened.preambleLines, c.preamble);

  // The command line's reading, from the file and from its bytes, cannot
  // drift from the open's.
  table::FileRows fromFile(file, nullptr, c.choice);
  EXPECT_EQ(headersOf(fromFile), c.headers);
  EXPECT_EQ(rowsOf(fromFile), c.rows);
  // A rewind must start again from the first row and give the same rows.
  fromFile.rewind();
  EXPECT_EQ(rowsOf(fromFile), c.rows) << "after a rewind";
  // Reading from bytes held in memory, with no file, must give the same result.
  table::FileRows fromBytes(text::InMemory{c.bytes}, c.choice);
  EXPECT_EQ(headersOf(fromBytes), c.headers);
  EXPECT_EQ(rowsOf(fromBytes), c.rows);
}

TEST_F(TableFileTest, OpensFilesOfOtherPrograms) {
  // The same text, including a character outside 16 bits, is written in each encoding below.
  const std::string text = "Nome\tLat\r\nLocalità\t45,1\r\n𝄞 Ω\t9,2\r\n";
  const Texts headers = {"Nome", "Lat"};
  const Texts rows = {"Località|45,1", "𝄞 Ω|9,2"};
  // The Windows-1252 case spells its text in that code page's bytes. The CR case has no line end
  // after its final row, which is still read.
  const FileCase cases[] = {
      {"UTF-8 without mark", text, headers, rows},
      {"UTF-8 with mark", kMark + text, headers, rows},
      {"UTF-16 little-endian", utf16(text, false), headers, rows},
      {"UTF-16 big-endian", utf16(text, true), headers, rows},
      {"Windows-1252", "Nome\tLat\r\nLocalit\xE0\t45,1\r\nPi\xF9\x80\t9,2\r\n", headers,
       {"Località|45,1", "Più€|9,2"}},
      {"LF line ends", "Nome\tLat\nP1\t45,1\nP2\t9,2\n", headers, {"P1|45,1", "P2|9,2"}},
      {"CR line ends", "Nome\tLat\rP1\t45,1\rP2\t9,2", headers, {"P1|45,1", "P2|9,2"}},
      {"trailing TABs for empty last cells", "A\tB\tC\r\n1\t\t\r\n2\t3\t\r\n", {"A", "B", "C"},
       {"1||", "2|3|"}},
      {"spreadsheet quoting", "Nome\tNota\r\n\"Punto 7\"\t\"dice \"\"ciao\"\"\"\r\n\"a\tb\"\tx\r\n",
       {"Nome", "Nota"}, {"Punto 7|dice \"ciao\"", "a\tb|x"}},
      {"semicolon CSV", "Lat;Lon;Quota\r\n45,1;9,2;120\r\n\"4;5\";;7\r\n", {"Lat", "Lon", "Quota"},
       {"45,1|9,2|120", "4;5||7"}, Delimiter::Semicolon},
      {"whitespace columns", "Nome  Lat Lon\nP1 45.1\t9.2\n\"P 2\" 45.2 9.3\n", {"Nome", "Lat", "Lon"},
       {"P1|45.1|9.2", "P 2|45.2|9.3"}, Delimiter::Whitespace},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpens(write("in.txt", c.bytes), c);
  }
}

TEST_F(TableFileTest, LinesThatDoNotMatchTheHeader) {
  // A line with fewer fields has the rest left empty, and extra fields are dropped. A blank line
  // between rows is an empty row, but blank lines at the end are not. " \t" still counts as a row,
  // because its TAB gives it two empty fields. With an empty header there are no columns, so the
  // line "x" leaves one empty row.
  const FileCase cases[] = {
      {"blank inside a value", "Nome\tLat\tLon\r\nPunto 7\t45,1\t9,2\r\n", {"Nome", "Lat", "Lon"},
       {"Punto 7|45,1|9,2"}},
      {"empty cell in the middle", "A\tB\tC\r\n1\t\t3\r\n", {"A", "B", "C"}, {"1||3"}},
      {"short line leaves the rest empty", "A\tB\tC\r\n1\r\n2\t3\r\n", {"A", "B", "C"}, {"1||", "2|3|"}},
      {"extra fields are ignored", "A\tB\r\n1\t2\t3\t4\r\n", {"A", "B"}, {"1|2"}},
      {"blank line between rows is an empty row", "A\tB\r\n1\t2\r\n\r\n  \r\n3\t4\r\n", {"A", "B"},
       {"1|2", "|", "|", "3|4"}},
      {"blank lines at the end are not rows", "A\tB\r\n1\t2\r\n \t\r\n\r\n  \r\n", {"A", "B"},
       {"1|2", "|"}},
      {"blank lines only", "A\tB\r\n\r\n \r\n", {"A", "B"}, {}},
      {"header only", "A\tB\r\n", {"A", "B"}, {}},
      {"header of TABs", "\t\t\r\nx\r\n", {"", "", ""}, {"x||"}},
      {"empty header line", "\r\nx\r\n", {}, {""}, Delimiter::Whitespace},
      {"one-field header", "Quota\r\n12;5\r\n", {"Quota"}, {"12"}, Delimiter::Semicolon},
      {"semicolon header with a blank", "Nome punto;Lat;Lon\r\nP 1;45,1;9,2\r\n", {"Nome punto", "Lat", "Lon"},
       {"P 1|45,1|9,2"}, Delimiter::Semicolon},
      {"whitespace line with fewer words", "Nome Lat Lon\nP1 45.1\n", {"Nome", "Lat", "Lon"},
       {"P1|45.1|"}, Delimiter::Whitespace},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpens(write("in.txt", c.bytes), c);
  }
}

// Comma-separated files as other programs write them: strict fields with
// RFC 4180 quotes, a quoted field running over line breaks.
TEST_F(TableFileTest, CommaSeparatedFiles) {
  // n commas give n + 1 fields, and a quoted field keeps its line breaks, read back as LF. A TAB
  // or a semicolon in the header wins over commas.
  const FileCase cases[] = {
      {"the commonest CSV", "name,lat,lon\r\nColosseo,41.8902,12.4922\r\n", {"name", "lat", "lon"},
       {"Colosseo|41.8902|12.4922"}, Delimiter::Comma},
      {"quoted commas and quotes", "Nome,Nota\n\"Rossi, Mario\",\"dice \"\"ciao\"\"\"\n", {"Nome", "Nota"},
       {"Rossi, Mario|dice \"ciao\""}, Delimiter::Comma},
      {"n commas give n + 1 fields, blanks dropped", "A,B,C\n 1 ,, 3 \n,,\n", {"A", "B", "C"}, {"1||3", "||"},
       Delimiter::Comma},
      {"a quoted field over line breaks", "Nome,Nota,Lat\r\n\"Pozzo\",\"riga uno\r\n\r\nriga tre\",45.1\r\nP2,x,45.2\r\n",
       {"Nome", "Nota", "Lat"}, {"Pozzo|riga uno\n\nriga tre|45.1", "P2|x|45.2"}, Delimiter::Comma},
      {"a quote never closed ends with its line", "A,B\n1,\"x\n2,3\n", {"A", "B"}, {"1|x", "2|3"}, Delimiter::Comma},
      {"a quoted header over two lines", "Lat,\"Nome\npunto\"\n45,P1\n", {"Lat", "Nome\npunto"}, {"45|P1"},
       Delimiter::Comma},
      {"a header with a blank and a comma", "Nome punto,Lat\nP 1,45.1\n", {"Nome punto", "Lat"}, {"P 1|45.1"},
       Delimiter::Comma},
      {"TAB wins over commas", "Nome\tLat,Lon\nP1\t45,1\n", {"Nome", "Lat,Lon"}, {"P1|45,1"}},
      {"semicolon wins over commas", "Lat;Lon\n45,1;9,2\n", {"Lat", "Lon"}, {"45,1|9,2"}, Delimiter::Semicolon},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpens(write("in.csv", c.bytes), c);
  }

  // Each row knows the line of the file it begins on.
  table::FileRows rows(text::InMemory{"A,B\n1,\"x\ny\"\n\n2,3\n"});
  ASSERT_EQ(rows.load(0, 3), 3);
  EXPECT_EQ(rows.lineNumber(0), 2);
  EXPECT_EQ(rows.lineNumber(1), 4);  // a blank line
  EXPECT_EQ(rows.lineNumber(2), 5);
}

// Lines before the header: skipped when the guess finds the header, and the
// files the guess must leave alone read as they always did.
TEST_F(TableFileTest, LinesBeforeTheHeader) {
  // The last number in a case is the count of lines skipped before the header. A later line is
  // taken as the header only when the line after it splits into as many fields. With no line after
  // it, or with a line of two fields under three, the first line stays the header. Quoted
  // semicolons do not count toward a match.
  const FileCase cases[] = {
      {"one line", "Estrazione del 2024-05-06\r\nNome;Lat;Lon\r\nP1;45,1;9,2\r\n", {"Nome", "Lat", "Lon"},
       {"P1|45,1|9,2"}, Delimiter::Semicolon, 1},
      {"several lines and a blank one",
       "Comune di Roma\r\nEstrazione del 2024-05-06\r\n\r\nNome\tLat\tLon\r\nP1\t45.1\t9.2\r\n", {"Nome", "Lat", "Lon"},
       {"P1|45.1|9.2"}, Delimiter::Tab, 3},
      {"a comma file", "Punti\nname,lat,lon\nA,1,2\n", {"name", "lat", "lon"}, {"A|1|2"}, Delimiter::Comma, 1},
      {"one column as it always was", "Quota\r\n12;5\r\n", {"Quota"}, {"12"}, Delimiter::Semicolon},
      {"words over words are a table", "Nome Lat Lon\nP1 45,1 9,2\nP2 45,2 9,3\n", {"Nome", "Lat", "Lon"},
       {"P1|45,1|9,2", "P2|45,2|9,3"}, Delimiter::Whitespace},
      {"no line after the candidate", "Titolo\nA;B;C\n", {"Titolo"}, {"A"}, Delimiter::Semicolon},
      {"the next line splits otherwise", "Titolo\nA;B;C\n1;2\n", {"Titolo"}, {"A", "1"}, Delimiter::Semicolon},
      {"quoted delimiters do not count", "Nota\n\"a;b;c\"\n\"d;e;f\"\n", {"Nota"}, {"a;b;c", "d;e;f"},
       Delimiter::Semicolon},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpens(write("in.txt", c.bytes), c);
  }

  // The header line can be named instead of guessed.
  const std::string file = write("named.txt", "Titolo\nA;B;C\n1;2\n");
  // ReadChoice{2} names the second line as the header, counting from 1. So one line is skipped,
  // and the two-field row is padded to three.
  const table::OpenedTable opened = table::readTableFile(file, nullptr, table::ReadChoice{2});
  EXPECT_EQ(headersOf(opened.table), (Texts{"A", "B", "C"}));
  EXPECT_EQ(rowsOf(opened.table), (Texts{"1|2|"}));
  EXPECT_EQ(opened.preambleLines, 1);
  // A header line past the end of the file gives the same message as an empty file.
  EXPECT_EQ(errorOf([&] { table::readTableFile(file, nullptr, table::ReadChoice{9}); }),
            "List index out of bounds (0)");
}

// Every table the guess must read as the first version did, and the files
// it must find the header of; with the title lines loggers open with.
TEST_F(TableFileTest, TheHeaderGuessKeepsEveryOldTableAndFindsTitledHeaders) {
  // The expected preamble counts show which lines are skipped. None are skipped in the first
  // group, where short rows, a blank line or rows of TABs under a blank-separated header must not
  // move the header. One or two lines are skipped in the titled cases, # lines included. A # line
  // still becomes the header when its fields name coordinates, or when only # lines follow it.
  const FileCase cases[] = {
      // Read as they always were.
      {"blank-separated, decimal commas, a short first row", "Nome Lat Lon\nP1 45,1\nP2 45,2 9,3\nP3 45,3 9,4\n",
       {"Nome", "Lat", "Lon"}, {"P1|45,1|", "P2|45,2|9,3", "P3|45,3|9,4"}, Delimiter::Whitespace},
      {"blank-separated, a column short in every row", "Nome Lat Lon Quota\nP1 45,1 9,1\nP2 45,2 9,2\n",
       {"Nome", "Lat", "Lon", "Quota"}, {"P1|45,1|9,1|", "P2|45,2|9,2|"}, Delimiter::Whitespace},
      {"blank-separated, a blank line near the top", "Nome Lat Lon\n\nP1 45,1 9,2\nP2 45,2 9,3\n",
       {"Nome", "Lat", "Lon"}, {"||", "P1|45,1|9,2", "P2|45,2|9,3"}, Delimiter::Whitespace},
      {"blank-separated, rows of TABs", "Nome Lat Lon\nP1 45.1\nP2\t45.2\t9.3\nP3\t45.3\t9.4\n",
       {"Nome", "Lat", "Lon"}, {"P1|45.1|", "P2|45.2|9.3", "P3|45.3|9.4"}, Delimiter::Whitespace},
      {"one column over lines of numbers", "Quota\n1;2;3\n4;5;6\n7;8;9\n", {"Quota"}, {"1", "4", "7"},
       Delimiter::Semicolon},
      {"a title over lines of numbers", "Rilievo\n1;45,1;9,2\n2;45,2;9,3\n", {"Rilievo"}, {"1", "2"},
       Delimiter::Semicolon},
      // Headers after lines of another kind.
      {"a title of as many words over a header", "Rilievo di prova\nA;B;C\n1;2;3\n", {"A", "B", "C"}, {"1|2|3"},
       Delimiter::Semicolon, 1},
      {"a long title over a comma header naming coordinates",
       "Comune di Verona - Ufficio tecnico\nEstrazione del 2024-05-06\nPunto,Latitudine,Longitudine\n1,45.4,10.9\n",
       {"Punto", "Latitudine", "Longitudine"}, {"1|45.4|10.9"}, Delimiter::Comma, 2},
      {"a title over a TAB header naming coordinates", "Rilievo del 12 marzo\nNome\tLat\tLon\nP1\t45\t9\n",
       {"Nome", "Lat", "Lon"}, {"P1|45|9"}, Delimiter::Tab, 1},
      {"a quoted comma field over a line break",
       "Elenco chiese\nNome,Lat,Lon\n\"Chiesa\ndi San Marco\",45.1,9.2\n\"Duomo\",45.2,9.3\n", {"Nome", "Lat", "Lon"},
       {"Chiesa\ndi San Marco|45.1|9.2", "Duomo|45.2|9.3"}, Delimiter::Comma, 1},
      {"a quoted header over a line break is no preamble", "\"Punto\n(n.)\",Lat,Lon\n1,45.1,9.2\n",
       {"Punto\n(n.)", "Lat", "Lon"}, {"1|45.1|9.2"}, Delimiter::Comma},
      {"a semicolon inside quotes", "Punto,\"Lat; gradi\",Lon\n1,45,9\n", {"Punto", "Lat; gradi", "Lon"},
       {"1|45|9"}, Delimiter::Comma},
      {"a TAB inside quotes", "Punto,\"Lat\tgradi\",Lon\n1,45,9\n", {"Punto", "Lat\tgradi", "Lon"}, {"1|45|9"},
       Delimiter::Comma},
      // Title lines.
      {"# title lines holding commas",
       "#airframe_info, log_version=\"1.00\", build=7\n#units, s, deg, deg\nTempo,Lat,Lon\n0,45.1,9.2\n",
       {"Tempo", "Lat", "Lon"}, {"0|45.1|9.2"}, Delimiter::Comma, 2},
      {"# title lines, then today's rule", "# esportato\nRilievo\nNome;Lat;Lon\nP1;45;9\n", {"Nome", "Lat", "Lon"},
       {"P1|45|9"}, Delimiter::Semicolon, 2},
      {"a # header naming coordinates", "#;Lat;Lon\n1;45,1;9,2\n", {"#", "Lat", "Lon"}, {"1|45,1|9,2"},
       Delimiter::Semicolon},
      {"a # header of words", "# lat lon\n45 9\n", {"#", "lat", "lon"}, {"45|9|"}, Delimiter::Whitespace},
      {"a # header glued to its name", "#Lat,Lon\n45,9\n", {"#Lat", "Lon"}, {"45|9"}, Delimiter::Comma},
      {"# title over a # header", "# Logger 3\n#N;Lat;Lon\n1;45;9\n", {"#N", "Lat", "Lon"}, {"1|45|9"},
       Delimiter::Semicolon, 1},
      {"nothing but # lines", "#a,b\n#c,d\n", {"#a", "b"}, {"#c|d"}, Delimiter::Comma},
      {"a letter name of its own column names nothing", "#A;B;C;D;E\n1;2;3;4;5\nLat;Lon\n", {"1", "2", "3", "4", "5"},
       {"Lat|Lon|||"}, Delimiter::Semicolon, 1},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpens(write("in.txt", c.bytes), c);
  }
  // The examples' comma file, two lines of title.
  const std::string example = read(PINTARA_EXAMPLES "/rilievo.csv");
  const table::OpenedTable opened = table::readTableFile(write("rilievo.csv", example));
  EXPECT_EQ(opened.preambleLines, 2);
  EXPECT_EQ(opened.table.header(1), "Latitudine");
}

// A quote nothing closes within the bounds ends with its line: the rows
// after it are rows, and the reader says where it was.
TEST_F(TableFileTest, AQuoteNeverClosedEndsWithItsLine) {
  struct QuoteCase {
    const char* name;
    std::string bytes;
    Texts headers;
    int rows;
    std::vector<std::int64_t> lines;  // of the quotes left open
    std::int64_t count;
  };
  std::string longOpen = "A,B\n1,\"x\n";
  for (std::size_t k = 1; k < table::kQuotedRecordLines; ++k) longOpen += "y\n";
  // The last "y" line gets the closing quote, so the record spans exactly kQuotedRecordLines lines
  // and is accepted.
  std::string closedInTime = longOpen.substr(0, longOpen.size() - 2) + "y\"\n2,z\n";  // 1,000 lines
  std::string everyLineOpens = "A,B\n";
  for (int k = 0; k < 3000; ++k) everyLineOpens += "abc\",\"\n";  // each line opens a quote the next never closes
  // When a quote is refused, its field ends with its line and each following line is a row of its
  // own, which gives 1001 rows in the long case. Only the first ten open lines are listed, while
  // count holds all 3000.
  const QuoteCase cases[] = {
      {"in a row", "Punto,Lat,Lon,Nome\n0,45,9,\"aperta\n1,45.1,9.1,a\n2,45.2,9.2,b\n", {"Punto", "Lat", "Lon", "Nome"},
       3, {2}, 1},
      {"in the header", "Punto,Lat,Lon,\"Nome\n0,45,9,a\n1,45.1,9.1,b\n", {"Punto", "Lat", "Lon", "Nome"}, 2, {1}, 1},
      {"closed on the 1,000th line", closedInTime, {"A", "B"}, 2, {}, 0},
      {"not closed within 1,000 lines", longOpen + "y\"\n", {"A", "B"}, 1001, {2}, 1},
      {"not closed within 64 KB", "A,B\n1,\"" + std::string(70'000, 'x') + "\ny\"\n2,3\n", {"A", "B"}, 3, {2}, 1},
      {"every line", everyLineOpens, {"A", "B"}, 3000, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3000},
  };
  for (const QuoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const table::OpenedTable opened = table::readTableFile(write("in.csv", c.bytes));
    EXPECT_EQ(headersOf(opened.table), c.headers);
    EXPECT_EQ(opened.rows, c.rows);
    EXPECT_EQ(opened.unclosedQuotes.count, c.count);
    EXPECT_EQ(opened.unclosedQuotes.lines, c.lines);
    // The command line's reading, passes and all, says the same.
    table::FileRows rows(text::InMemory{c.bytes});
    EXPECT_EQ(static_cast<int>(rowsOf(rows).size()), c.rows);
    rows.rewind();
    EXPECT_EQ(static_cast<int>(rowsOf(rows).size()), c.rows);
    // The streaming reader counts the same unclosed quotes as readTableFile.
    EXPECT_EQ(rows.reader().unclosedQuotes().count, c.count);
  }
  const table::OpenedTable opened =
      table::readTableFile(write("in.csv", "Punto,Lat,Lon,Nome\n0,45,9,\"aperta\n1,45.1,9.1,a\n"));
  EXPECT_EQ(rowsOf(opened.table), (Texts{"0|45|9|aperta", "1|45.1|9.1|a"}));
  EXPECT_EQ(opened.lines.lineOf(1), 3);

  table::UnclosedQuotes quotes{1, {2}};
  // One line gives the singular text, and several lines are listed with "and" before the last.
  // When count is larger than the lines held, the rest are counted as others, so 14 with two lines
  // gives "altre 12". With nothing open the text is empty.
  EXPECT_EQ(table::unclosedQuotesText(quotes, text::Language::English),
            "quote not closed on line 2: its field ends with the line");
  EXPECT_EQ(table::unclosedQuotesText(quotes, text::Language::Italian),
            "virgolette non chiuse alla riga 2: il campo finisce con la riga");
  quotes = {3, {2, 5, 9}};
  EXPECT_EQ(table::unclosedQuotesText(quotes, text::Language::English),
            "quotes not closed on lines 2, 5 and 9: each field ends with its line");
  quotes = {14, {2, 5}};
  EXPECT_EQ(table::unclosedQuotesText(quotes, text::Language::Italian),
            "virgolette non chiuse alle righe 2, 5 e altre 12: ogni campo finisce con la sua riga");
  EXPECT_EQ(table::unclosedQuotesText({}, text::Language::English), "");
}

// Each row knows its line in the file: title lines, the preamble, quoted
// line breaks and blank lines counted, read whole or as it goes by.
TEST_F(TableFileTest, RowsKeepTheirLinesInTheFile) {
  const std::string bytes =
      "#log\nTitolo\nNome,Lat,Lon\nA,1,2\n\"B\nb\",3,4\n\n  \nC,5,6\n\"D\n\nd\",7,8\nE,9,10\n\n";
  const std::vector<std::int64_t> lines = {4, 5, 7, 8, 9, 10, 13};
  const table::OpenedTable opened = table::readTableFile(write("in.csv", bytes));
  ASSERT_EQ(opened.rows, static_cast<int>(lines.size()));
  table::FileRows streamed(text::InMemory{bytes});
  ASSERT_EQ(streamed.load(0, 10), opened.rows);
  // Given the file's lines, TableRows reports them; without them it counts from 1.
  const table::TableRows whole(opened.table, &opened.lines);
  for (int r = 0; r < opened.rows; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(opened.lines.lineOf(r), lines[static_cast<std::size_t>(r)]);
    EXPECT_EQ(whole.lineNumber(r), lines[static_cast<std::size_t>(r)]);
    EXPECT_EQ(streamed.lineNumber(r), lines[static_cast<std::size_t>(r)]);
    EXPECT_EQ(streamed.isBlankRow(r), r == 2 || r == 3);
    EXPECT_EQ(whole.isBlankRow(r), r == 2 || r == 3);
  }
  // A table made in the window counts its rows from 1.
  EXPECT_EQ(table::TableRows(opened.table).lineNumber(4), 5);
  EXPECT_EQ(table::RowLines().lineOf(7), 8);
}

// What the import preview lets the user name instead of the guesses: the
// header line, the delimiter and the encoding, each alone or together.
TEST_F(TableFileTest, HeaderLineDelimiterAndEncodingNamed) {
  using text::Decoding;
  const std::string titled = "Estrazione, 2024\nNome,Lat,Lon\nP1,\"45,1\",9.2\n";
  const FileCase cases[] = {
      {"a title with a comma is taken for the header", titled, {"Estrazione", "2024"}, {"Nome|Lat", "P1|45,1"},
       Delimiter::Comma},
      {"unless the header line is named", titled, {"Nome", "Lat", "Lon"}, {"P1|45,1|9.2"}, Delimiter::Comma, 1,
       {2}},
      {"a delimiter named for a one-column file", "Nome Lat Lon\nP 1 45\n", {"Nome Lat Lon"}, {"P 1 45"},
       Delimiter::Semicolon, 0, {0, Delimiter::Semicolon}},
      {"semicolons named in a comma file", "A,B;C\n1,2;3\n", {"A,B", "C"}, {"1,2|3"}, Delimiter::Semicolon, 0,
       {0, Delimiter::Semicolon}},
      {"commas named in a TAB file, quotes over lines", "A\tB,C\n\"x\ny\",2\n", {"A\tB", "C"}, {"x\ny|2"},
       Delimiter::Comma, 0, {0, Delimiter::Comma}},
      {"blanks named", "A;B C\n1;2 3\n", {"A;B", "C"}, {"1;2|3"}, Delimiter::Whitespace, 0,
       {0, Delimiter::Whitespace}},
      {"Windows-1252 named for UTF-8 bytes", "Citt\xC3\xA0\n1\n", {"Citt\u00C3\u00A0"}, {"1"},
       Delimiter::Semicolon, 0, {0, std::nullopt, Decoding::Windows1252}},
      {"UTF-16 LE without its mark", "A\0;\0B\0\n\0" "1\0;\0" "2\0"s, {"A", "B"}, {"1|2"}, Delimiter::Semicolon, 0,
       {0, std::nullopt, Decoding::Utf16Le}},
      {"all three", "Rilievo\r\nNota\r\nA|B\r\nP;1,5\r\n", {"P", "1,5"}, {}, Delimiter::Semicolon, 3,
       {4, Delimiter::Semicolon, Decoding::Windows1252}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectOpens(write("in.txt", c.bytes), c);
  }

  // The reader says what it reads in, guessed or named.
  table::TableReader guessed(write("latin.txt", "Citt\xE0;Lat\n"));
  // A byte that is not valid UTF-8 makes the guess Windows-1252.
  EXPECT_EQ(guessed.decoding(), Decoding::Windows1252);
  EXPECT_EQ(guessed.delimiter(), Delimiter::Semicolon);
  table::TableReader named(text::InMemory{"A;B\n"}, {0, Delimiter::Tab, Decoding::Windows1252});
  EXPECT_EQ(named.decoding(), Decoding::Windows1252);
  EXPECT_EQ(named.delimiter(), Delimiter::Tab);
  // Naming UTF-8 for the same bytes makes the constructor fail with the decoding message.
  EXPECT_EQ(errorOf([&] { table::TableReader reader(text::InMemory{"Citt\xE0\n"}, {0, std::nullopt, Decoding::Utf8}); }),
            "No mapping for the Unicode character exists in the target multi-byte code page");

  // A reader already past some rows still gives the whole table.
  const std::string file = write("rows.txt", "Intestazione\nA,B,C\n1,2,3\n4,5,6\n");
  table::TableReader reader(file);
  // One row is read before readTableFile takes the reader over; the table still holds both rows,
  // and the layer name comes from the file name.
  ASSERT_TRUE(reader.next());
  const table::OpenedTable opened = table::readTableFile(reader, file);
  EXPECT_EQ(rowsOf(opened.table), (Texts{"1|2|3", "4|5|6"}));
  EXPECT_EQ(opened.preambleLines, 1);
  EXPECT_EQ(opened.delimiter, Delimiter::Comma);
  EXPECT_EQ(opened.layerName, "rows");
}

TEST_F(TableFileTest, FilesThatCannotBeOpened) {
  // An empty file, and a file with only the mark, have no header line and give the same message as
  // naming a header past the end.
  EXPECT_EQ(errorOf([&] { table::readTableFile(write("empty.txt", "")); }), "List index out of bounds (0)");
  EXPECT_EQ(errorOf([&] { table::readTableFile(write("mark.txt", kMark)); }), "List index out of bounds (0)");
  EXPECT_EQ(errorOf([&] { table::FileRows rows(path("empty.txt")); }), "List index out of bounds (0)");
  EXPECT_EQ(errorOf([&] { table::FileRows rows(path("mark.txt")); }), "List index out of bounds (0)");
  // After the mark the bytes must be UTF-8, so a byte that is not is refused with the decoding
  // message.
  EXPECT_EQ(errorOf([&] { table::FileRows rows(write("bad.txt", kMark + "a\xFF")); }),
            "No mapping for the Unicode character exists in the target multi-byte code page");
  // rfind at position 0 finds a prefix, so only the start of the message, up to the reason that
  // follows it, is checked.
  EXPECT_EQ(errorOf([&] { table::readTableFile(path("missing.txt")); })
                .rfind("Cannot open file \"" + path("missing.txt") + "\". ", 0),
            0u);

  std::string wide;
  // A header with more fields than kMaxColumns is refused with the column-limit message.
  for (int c = 0; c <= table::kMaxColumns; ++c) wide += "c\t";
  EXPECT_EQ(errorOf([&] { table::readTableFile(write("wide.txt", wide + "\r\n")); }),
            "Too many columns (16385): a table holds at most 16384");
}

TEST_F(TableFileTest, TheLayerNameIsTheFileNameWithoutItsExtension) {
  // Both kinds of slash and a drive prefix end the directory part. Only the last extension is
  // removed, whatever its length, and a dot in a directory name is no extension. A name that is
  // only an extension leaves an empty layer name.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\rilievi\\Via Roma.txt", "Via Roma"},
      {"/home/geo/rilievo.txt", "rilievo"},
      {"punti.csv", "punti"},
      {"dati.text", "dati"},
      {"LEGGIMI", "LEGGIMI"},
      {"a.tx", "a"},
      {"archivio.2024.txt", "archivio.2024"},
      {"C:name.txt", "name"},
      {"cartella.v2/punti", "punti"},
      {"/tmp/.txt", ""},
      {"", ""},
  };
  for (const auto& [file, name] : cases) {
    SCOPED_TRACE(file);
    EXPECT_EQ(table::layerNameOf(file), name);
  }
  EXPECT_EQ(table::readTableFile(write("Via Roma.txt", "A\r\n")).layerName, "Via Roma");
}

// Any table with a column whose texts hold no line break or TAB, no blank at
// either end and no quote in front comes back the same, in either encoding.
std::string randomText(std::mt19937& random, bool beyondWindows1252) {
  // The pieces cover blanks, control characters, quotes, delimiters and non-ASCII texts that
  // Windows-1252 holds. kWide adds texts it does not hold, drawn about one time in four.
  static const Texts kPieces = {"a", "Z", "7", ",", ".", "-", ";", " ", "\x01", "\x1F", "\"",
                                "à", "é", "ß", "€", "Ã", "©", "\xC2\xA0"};
  static const Texts kWide = {"Ω", "中", "𝄞", "\xCC\x81", "\xE2\x80\xAF"};
  std::string text;
  int length = std::uniform_int_distribution<int>(0, 7)(random);
  for (int i = 0; i < length; ++i) {
    bool wide = beyondWindows1252 && random() % 4 == 0;
    const Texts& pieces = wide ? kWide : kPieces;
    text += pieces[random() % pieces.size()];
  }
  auto blank = [](char c) { return c >= 1 && c <= 32; };
  // A blank or a quote in front gets an "x" before it, and a blank at the end gets a "y" after it,
  // which keeps the text inside the rule stated above.
  if (!text.empty() && (blank(text.front()) || text.front() == '"')) text.insert(0, "x");
  if (!text.empty() && blank(text.back())) text += "y";
  return text;
}

TEST_F(TableFileTest, SavedTablesOpenAgainUnchanged) {
  // A fixed seed makes every run draw the same tables, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (bool beyondWindows1252 : {false, true}) {
    for (int round = 0; round < 150; ++round) {
      SCOPED_TRACE(std::string(beyondWindows1252 ? "UTF-8" : "Windows-1252") + " round " +
                   std::to_string(round));
      // One column in about a third of the rounds, so the one-column quoting is exercised often.
      int columns = random() % 3 == 0 ? 1 : 1 + static_cast<int>(random() % 5);
      int rows = static_cast<int>(random() % 12);
      Table saved;
      table::pulisciTabella(saved, rows, columns);
      for (int c = 0; c < columns; ++c) {
        saved.setHeader(c, randomText(random, beyondWindows1252));
        for (int r = 0; r < rows; ++r) saved.setCell(c, r, randomText(random, beyondWindows1252));
      }
      // One text that settles the encoding: é alone is no UTF-8, Ω no Windows-1252.
      saved.setHeader(0, saved.header(0) + (beyondWindows1252 ? "Ω" : "é"));

      table::writeTableFile(path("round.txt"), saved);
      std::string bytes = read(path("round.txt"));
      // The mark must appear in the UTF-8 rounds and only in those.
      EXPECT_EQ(bytes.rfind(kMark, 0) == 0, beyondWindows1252);

      table::OpenedTable opened = table::readTableFile(path("round.txt"));
      ASSERT_EQ(headersOf(opened.table), headersOf(saved));
      ASSERT_EQ(rowsOf(opened.table), rowsOf(saved));
      EXPECT_EQ(opened.rows, rows);
      EXPECT_EQ(opened.columns, columns);
    }
  }
}

}  // namespace
