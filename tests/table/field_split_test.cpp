/*
 * Tests how one line of a table file is cut into fields for each delimiter, and how a header line
 * picks the delimiter. Each split case is checked twice: splitFields must give the fields, and
 * isBlankLine must be true exactly when no field comes out. Separated files are cut only at their
 * delimiter, with blanks trimmed; whitespace files are cut at any run of blanks; quotes work in
 * both kinds. FieldSplitter is the streaming form and hands out views into the line.
 */
#include "table/field_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using table::Delimiter;
using Fields = std::vector<std::string>;

// One split case: the line, the delimiter it is read with, and the fields expected, with no fields
// for a line that counts as blank.
struct Case {
  const char* name;
  std::string line;
  Delimiter delimiter;
  Fields fields;
};

void expectSplits(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table::splitFields(c.line, c.delimiter), c.fields);
    // "\t\t" gives three empty fields and so is not blank, while a line of blanks gives no field
    // and is.
    EXPECT_EQ(table::isBlankLine(c.line, c.delimiter), c.fields.empty());
  }
}

// The split of a separated file: the delimiter alone cuts, blanks around a
// field go, everything else stays.
TEST(FieldSplitTest, TabAndSemicolonFilesAreCutAtTheDelimiterOnly) {
  // Blanks here include control characters, such as the one after B, and the TAB in a semicolon
  // file. n delimiters give n + 1 fields. A combining mark after a delimiter or a blank stays in
  // its field, unlike in whitespace files.
  expectSplits({
      {"three fields", "A\tB\tC", Delimiter::Tab, {"A", "B", "C"}},
      {"blank inside a field stays", "Punto 7\t45,1\t9,2", Delimiter::Tab, {"Punto 7", "45,1", "9,2"}},
      {"two TABs give an empty field", "A\t\tC", Delimiter::Tab, {"A", "", "C"}},
      {"TABs at both ends give empty fields", "\tA\t", Delimiter::Tab, {"", "A", ""}},
      {"TABs only", "\t\t", Delimiter::Tab, {"", "", ""}},
      {"blanks around fields go", "  A \t B\x01\t C", Delimiter::Tab, {"A", "B", "C"}},
      {"semicolon inside a TAB field", "a;b\tc", Delimiter::Tab, {"a;b", "c"}},
      {"two semicolons", "A;;C", Delimiter::Semicolon, {"A", "", "C"}},
      {"leading semicolon", ";A", Delimiter::Semicolon, {"", "A"}},
      {"trailing semicolon", "A;", Delimiter::Semicolon, {"A", ""}},
      {"trailing semicolon and blank", "A; ", Delimiter::Semicolon, {"A", ""}},
      {"blanks around a semicolon", "A ; B", Delimiter::Semicolon, {"A", "B"}},
      {"TAB is a blank in a semicolon file", "\tA\t;\tB c\t", Delimiter::Semicolon, {"A", "B c"}},
      {"semicolon only", ";", Delimiter::Semicolon, {"", ""}},
      {"empty line", "", Delimiter::Tab, {}},
      {"blanks only", "  \x01 ", Delimiter::Tab, {}},
      {"blanks and TABs in a semicolon file", " \t ", Delimiter::Semicolon, {}},
      {"combining mark after a TAB stays", "a\t\xCC\x81" "b", Delimiter::Tab, {"a", "\xCC\x81" "b"}},
      {"combining mark after a blank stays", "a; \xCC\x81" "b", Delimiter::Semicolon, {"a", "\xCC\x81" "b"}},
      {"non-ASCII texts", "Località\t€ 5\t中", Delimiter::Tab, {"Località", "€ 5", "中"}},
  });
}

TEST(FieldSplitTest, QuotedFieldsInSeparatedFiles) {
  // A quote opens a field only at its start, blanks before it allowed. Inside the quotes a doubled
  // quote is one quote, and the delimiter, TABs and blanks are kept. Text right after the closing
  // quote is joined to the field ("ab" then cd gives "abcd"), blanks there are dropped, and a
  // quote never closed takes the rest of the line.
  expectSplits({
      {"quotes keep the blank", "\"Punto 1\"\t45,1", Delimiter::Tab, {"Punto 1", "45,1"}},
      {"quotes keep the semicolon", "\"a;b\";c", Delimiter::Semicolon, {"a;b", "c"}},
      {"quotes keep the TAB", "\"a\tb\"\tc", Delimiter::Tab, {"a\tb", "c"}},
      {"doubled quotes", "\"say \"\"hi\"\"\"", Delimiter::Tab, {"say \"hi\""}},
      {"doubled quotes before a delimiter", "\"a\"\"\";b", Delimiter::Semicolon, {"a\"", "b"}},
      {"no closing quote runs to the end", "\"abc\tdef", Delimiter::Tab, {"abc\tdef"}},
      {"no closing quote after doubled quotes", "\"a\"\"b;c", Delimiter::Semicolon, {"a\"b;c"}},
      {"text after the closing quote stays", "\"ab\"cd\te", Delimiter::Tab, {"abcd", "e"}},
      {"blank after the closing quote goes", "\"ab\" \te", Delimiter::Tab, {"ab", "e"}},
      {"blanks inside quotes stay", " \" a \" ;b", Delimiter::Semicolon, {" a ", "b"}},
      {"empty quotes", "\"\"\t\"\"", Delimiter::Tab, {"", ""}},
      {"quote inside a field is ordinary", "a\"b\tc", Delimiter::Tab, {"a\"b", "c"}},
  });
}

// A file that names no delimiter is split at any run of blanks, stepping over
// whole characters.
TEST(FieldSplitTest, WhitespaceFilesSplitAtRunsOfBlanks) {
  // Any run of blanks or control characters is one split. A combining mark right after a blank, or
  // right after an opening quote, is dropped with it, while one inside a word stays. Text right
  // after a closing quote starts a new field here, instead of being joined as in separated files.
  // A four-byte character is stepped over whole, and a broken sequence stays in its field.
  expectSplits({
      {"TABs and blanks", "A\t \tB  C", Delimiter::Whitespace, {"A", "B", "C"}},
      {"blanks at both ends", " \tA\t", Delimiter::Whitespace, {"A"}},
      {"blank inside a value splits it", "Punto 1\t45,1", Delimiter::Whitespace, {"Punto", "1", "45,1"}},
      {"semicolon is ordinary", "a;b c", Delimiter::Whitespace, {"a;b", "c"}},
      {"control characters are blanks", "a\x01" "b\x1F" "c", Delimiter::Whitespace, {"a", "b", "c"}},
      {"quoted field keeps blanks", "\"Punto 1\"\t45,1", Delimiter::Whitespace, {"Punto 1", "45,1"}},
      {"doubled quotes", "\"say \"\"hi\"\"\"", Delimiter::Whitespace, {"say \"hi\""}},
      {"no closing quote", "\"abc", Delimiter::Whitespace, {"abc"}},
      {"no closing quote keeps blanks", "\"a b ", Delimiter::Whitespace, {"a b "}},
      {"text right after the closing quote is a new field", "\"ab\"cd", Delimiter::Whitespace, {"ab", "cd"}},
      {"empty quotes", "\"\" x", Delimiter::Whitespace, {"", "x"}},
      {"empty line", "", Delimiter::Whitespace, {}},
      {"blank only", " ", Delimiter::Whitespace, {}},
      {"mark after a blank goes with it", "a \xCC\x81" "b", Delimiter::Whitespace, {"a", "b"}},
      {"marks after blanks at the start", " \xCC\x81\xCC\x82x", Delimiter::Whitespace, {"x"}},
      {"mark line is blank", "\t\xCC\x81", Delimiter::Whitespace, {}},
      {"mark inside a word stays", "e\xCC\x81 x", Delimiter::Whitespace, {"e\xCC\x81", "x"}},
      {"mark after the opening quote goes with it", "\"\xCC\x81" "ab\"", Delimiter::Whitespace, {"ab"}},
      {"character outside the BMP is one character", "\xF0\x9D\x84\x9E \xF0\x9D\x84\x9E",
       Delimiter::Whitespace, {"\xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E"}},
      {"mark beyond the BMP after a blank", "a \xF3\xA0\x84\x80" "b", Delimiter::Whitespace, {"a", "b"}},
      {"broken UTF-8 moves on", "\xC3 \xE2\x82", Delimiter::Whitespace, {"\xC3", "\xE2\x82"}},
  });
}

TEST(FieldSplitTest, TheHeaderLineChoosesTheDelimiter) {
  struct DelimiterCase {
    const char* name;
    std::string header;
    Delimiter delimiter;
  };
  // In these cases a TAB outside quotes chooses Tab even beside a semicolon; otherwise a semicolon
  // chooses Semicolon, and an unquoted comma chooses Comma. Delimiters inside quotes do not count,
  // including those after a doubled quote or a quote never closed. A single word, quoted or not,
  // gives Semicolon, so the file reads as one column. Words separated only by blanks give
  // Whitespace, as does an empty or blank line.
  const DelimiterCase cases[] = {
      {"TAB", "Nome\tLat\tLon", Delimiter::Tab},
      {"TAB wins over semicolon", "a;b\tc", Delimiter::Tab},
      {"TAB inside quotes does not count", "\"a\tb\"", Delimiter::Semicolon},
      {"TAB inside a quoted comma field", "Punto,\"Lat\tgradi\",Lon", Delimiter::Comma},
      {"semicolon inside a quoted comma field", "Punto,\"Lat; gradi\",Lon", Delimiter::Comma},
      {"a doubled quote stays inside", "\"a\"\";b\",c", Delimiter::Comma},
      {"after a blank and the delimiter", "Nome; \"x\ty\"", Delimiter::Semicolon},
      {"a quote never closed hides the rest", "Nome;\"x\ty", Delimiter::Semicolon},
      {"a quote inside a field opens nothing", "a \"b;c\"", Delimiter::Semicolon},
      {"text after the closing quote", "\"a\"x;b", Delimiter::Semicolon},
      {"a record over a line break", "\"Punto\n(n.)\",Lat,Lon", Delimiter::Comma},
      {"semicolon", "Lat;Lon;Quota", Delimiter::Semicolon},
      {"semicolon with a blank", "Nome punto;Lat;Lon", Delimiter::Semicolon},
      {"one word", "Quota", Delimiter::Semicolon},
      {"one quoted word with a blank", "\"Nome punto\"", Delimiter::Semicolon},
      {"several words", "Nome Lat Lon", Delimiter::Whitespace},
      {"empty", "", Delimiter::Whitespace},
      {"blanks only", "   ", Delimiter::Whitespace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table::chooseDelimiter(c.header), c.delimiter);
  }
}

TEST(FieldSplitTest, SplitterGivesViewsUntilUnquotingChangesAField) {
  std::string line = "abc\t\"d\"\"e\"\t\"fg\"";
  // The splitter reads the line in place, so line must stay alive while its fields are in use.
  table::FieldSplitter splitter(line, Delimiter::Tab);
  auto first = splitter.next();
  ASSERT_TRUE(first);
  // The unquoted first field is a view at the start of the line, not a copy.
  EXPECT_EQ(first->data(), line.data());
  auto second = splitter.next();
  ASSERT_TRUE(second);
  // The doubled quote has to be undone, so this field no longer matches the bytes of the line and
  // is compared by value.
  EXPECT_EQ(*second, "d\"e");
  auto third = splitter.next();
  ASSERT_TRUE(third);
  // A quoted field with nothing to undo is still a view, starting just after its opening quote.
  EXPECT_EQ(third->data(), line.data() + line.find("fg"));
  EXPECT_FALSE(splitter.next());
  // Past the end, next stays empty on every further call.
  EXPECT_FALSE(splitter.next());
}

}  // namespace
