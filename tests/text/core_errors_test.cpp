#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datetime/time_zone.h"
#include "geo/reference_system.h"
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
      {"a missing file", [] { text::InputFile("nessuna-cartella/rilievo.txt"); }, "nessuna-cartella/rilievo.txt",
       "Impossibile aprire il file"},
      // With PROJ the system is unknown; without it, PROJ is missing.
      {"a reference system", [] { geo::ReferenceSystem("EPSG:999999"); }, "EPSG:999999", "Sistema di riferimento"},
      {"a time zone", [] { datetime::TimeZone::named("Europa/Roma"); }, "Europa/Roma", "uno scarto come +01:00"},
      {"not an integer", [] { throw table::notAnInteger("P7"); }, "P7", "non è un valore intero valido"},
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

}  // namespace
