/*
 * Tests placeholder filling, the built-in languages' codes and lookup, translation keyed by
 * context and source, and the languages of Error and Message texts. The last test walks
 * text::detail's translation tables directly, checking that each translation keeps the %N places
 * of its source.
 */
#include "text/language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/error.h"

namespace {

// Only %1 to %9 with a value are filled: %0, %a, a bare % and %3 with a single value stay as
// written. A value is not scanned again, so "%2" given for %1 is kept.
TEST(WithValuesTest, ReplacesEachPlaceOnceInOnePass) {
  struct Case {
    std::string pattern;
    std::vector<std::string> values;
    std::string expected;
  };
  const Case cases[] = {
      {"Riga %1", {"12"}, "Riga 12"},
      {"%2 prima di %1", {"a", "b"}, "b prima di a"},
      {"%1 e %1", {"x"}, "x e x"},
      {"%1", {"%2"}, "%2"},  // a value is not read again
      {"%3 senza valore", {"a"}, "%3 senza valore"},
      {"100%", {}, "100%"},
      {"%0 e %a", {"x"}, "%0 e %a"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::withValues(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(LanguageTest, CodesOfTheBuiltInLanguages) {
  EXPECT_EQ(text::Language::Italian.code(), "it");
  EXPECT_EQ(text::Language::English.code(), "en");
  EXPECT_EQ(text::Language::ofCode("en"), text::Language::English);
  EXPECT_EQ(text::Language::ofCode("it"), text::Language::Italian);
  // An unknown code gives a value that tests false.
  EXPECT_FALSE(text::Language::ofCode("xx"));
  EXPECT_EQ(text::Language::all().front(), text::Language::Italian);
}

TEST(LanguageTest, ASourceWithoutTranslationIsItself) {
  // With no entry for the context and source, the source comes back unchanged.
  EXPECT_EQ(text::Language::English.translate("geo", "testo che nessuno traduce"), "testo che nessuno traduce");
  EXPECT_EQ(text::Language::Italian.translate("geo", "cella vuota"), "cella vuota");
  EXPECT_EQ(text::Language::English.translate("geo", "cella vuota"), "empty");
  // The context is part of the key.
  EXPECT_EQ(text::Language::English.translate("kml", "cella vuota"), "cella vuota");
}

TEST(ErrorTest, AMessageIsShownInTheLanguageAskedAndEnglishInWhat) {
  // what() gives the English text, while text() can give the Italian source.
  const text::Error error(text::msg("geo", "cella vuota"));
  EXPECT_STREQ(error.what(), "empty");
  EXPECT_EQ(error.text(text::Language::Italian), "cella vuota");
  EXPECT_EQ(text::errorText(error, text::Language::Italian), "cella vuota");
  // An Error from a plain string has the same text in every language.
  const text::Error plain("PROJ: no such file");
  EXPECT_EQ(plain.text(text::Language::Italian), "PROJ: no such file");
  const std::runtime_error other("other");
  EXPECT_EQ(text::errorText(other, text::Language::Italian), "other");
}

// A value that is a message of ours is shown in the same language as the
// message that holds it; a plain text is the same in both.
TEST(MessageTest, AMessageAsAValueSpeaksTheSameLanguage) {
  const text::Message reason = text::msg("import", "Non contiene punti");
  // Each arg fills the next place, %1 then %2, and a Message value is translated into the language
  // asked of the outer one.
  const text::Message message = text::msg("import", "Impossibile leggere il file \"%1\". %2").arg("a.gpx").arg(reason);
  EXPECT_EQ(message.text(text::Language::Italian), "Impossibile leggere il file \"a.gpx\". Non contiene punti");
  EXPECT_EQ(message.text(text::Language::English), "Cannot read file \"a.gpx\". It holds no points");
  // A text::plain value goes in as it is: its "%1" is not filled.
  const text::Message plain = text::msg("import", "Impossibile leggere il file \"%1\". %2").arg("a.gpx").arg(text::plain("%1 GDAL"));
  EXPECT_EQ(plain.text(text::Language::Italian), "Impossibile leggere il file \"a.gpx\". %1 GDAL");
}

// A translation must use the values its source uses, each of them: a %N
// lost or added shows a wrong number or a bare "%2" to the user.
std::set<std::string> places(std::string_view text) {
  // Collects each '%' followed by a digit 1 to 9 as a two-character string. "%1 e %1" gives
  // {"%1"}, "100%" gives nothing, and "%12" counts as "%1".
  std::set<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(std::string(text.substr(i, 2)));
  }
  return found;
}

TEST(LanguageTest, EveryTranslationKeepsTheValuesOfItsSource) {
  for (std::size_t t = 0; t < text::detail::kTranslationTableCount; ++t) {
    // Each table has a code, a size and an array of entries, each with a context, a source and a
    // translation.
    const text::detail::TranslationTable& table = *text::detail::kTranslationTables[t];
    for (std::size_t i = 0; i < table.size; ++i) {
      const text::detail::TranslationEntry& entry = table.entries[i];
      EXPECT_EQ(places(entry.source), places(entry.translation))
          << table.code << ": " << entry.context << " \"" << entry.source << "\" -> \"" << entry.translation << "\"";
    }
  }
}

}  // namespace
