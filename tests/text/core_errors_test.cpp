#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datetime/time_zone.h"
#include "geo/reference_system.h"
#include "table/commands.h"
#include "table/integer.h"
#include "text/error.h"
#include "text/file_system.h"

namespace {

// The core's errors as the front ends show them: the text in the language
// asked, English in what(), and the value they name in both.
TEST(CoreErrorsTest, AreToldInTheLanguageAskedWithTheirValue) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string value;   // named in every language
    std::string italian;  // a part of the Italian text
  };
  const Case cases[] = {
      {"too many columns", [] { throw table::tooManyColumns(20000); }, "20000", "Troppe colonne"},
      // With PROJ the system is unknown; without it, PROJ is missing.
      {"a reference system", [] { geo::ReferenceSystem("EPSG:999999"); }, "EPSG:999999", "Sistema di riferimento"},
      {"a time zone", [] { datetime::TimeZone::named("Europa/Roma"); }, "Europa/Roma", "uno scarto come +01:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.fail();
      ADD_FAILURE() << "no error";
    } catch (const text::Error& e) {
      const std::string italian = e.text(text::Language::Italian);
      const std::string english = e.text(text::Language::English);
      EXPECT_EQ(english, e.what());
      EXPECT_NE(italian, english);
      EXPECT_NE(italian.find(c.value), std::string::npos) << italian;
      EXPECT_NE(english.find(c.value), std::string::npos) << english;
      EXPECT_NE(italian.find(c.italian), std::string::npos) << italian;
      EXPECT_EQ(text::errorText(e, text::Language::Italian), italian);
    }
  }
}

// The program's words of old are the same in every language: users and their
// scripts know them.
TEST(CoreErrorsTest, TheOldWordsAreTheSameInEveryLanguage) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string text;  // the start of the text
  };
  const Case cases[] = {
      {"a missing file", [] { text::InputFile("nessuna-cartella/rilievo.txt"); },
       "Cannot open file \"nessuna-cartella/rilievo.txt\". "},
      {"not an integer", [] { throw table::notAnInteger("P7"); }, "'P7' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.fail();
      ADD_FAILURE() << "no error";
    } catch (const text::Error& e) {
      for (const text::Language language : text::Language::all()) {
        EXPECT_TRUE(e.text(language).starts_with(c.text)) << e.text(language);
      }
    }
  }
}

}  // namespace
