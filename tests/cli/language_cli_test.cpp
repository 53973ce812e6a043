// The command line's messages in both languages, and the texts it adds to
// documents in the language chosen.
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli_test_support.h"

namespace cli_test {
namespace {

using text::Language;

// localeLanguage takes the values of LC_ALL, LC_MESSAGES and LANG in that order. The first one
// that is neither null nor empty decides. The language code must be the whole part before any '_',
// '.' or '@'. That is why "italiano" and "iten_IT" fall back to English while "it_CH" and
// "it@euro" are Italian.
TEST(CliLanguage, DefaultComesFromTheLocale) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
  };
  // Worked examples: C in LC_ALL outranks an Italian LANG and gives English. Empty LC_ALL and
  // LC_MESSAGES are skipped, so "it_IT" in LANG decides. A French locale falls back to English.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "it_IT.UTF-8", Language::Italian},
      {nullptr, nullptr, "it", Language::Italian},
      {nullptr, nullptr, "it_CH", Language::Italian},
      {nullptr, nullptr, "en_GB.UTF-8", Language::English},
      {nullptr, nullptr, "C", Language::English},
      {nullptr, nullptr, "italiano", Language::English},
      {"C", nullptr, "it_IT.UTF-8", Language::English},  // LC_ALL first
      {nullptr, "it_IT", "en_US", Language::Italian},    // then LC_MESSAGES
      {"", "", "it_IT", Language::Italian},              // empty is not set
      {nullptr, nullptr, "it_IT@euro", Language::Italian},
      {nullptr, nullptr, "it.UTF-8", Language::Italian},
      {nullptr, nullptr, "en", Language::English},
      {nullptr, nullptr, "fr_FR.UTF-8", Language::English},  // not built in
      {nullptr, nullptr, "C.UTF-8", Language::English},
      {nullptr, nullptr, "POSIX", Language::English},
      {nullptr, nullptr, "iten_IT", Language::English},
  };
  for (const Case& c : cases) {
    // A null variable shows as "-" in the trace, so every case has a distinct label.
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + "/" + (c.lcMessages ? c.lcMessages : "-") + "/" +
                 (c.lang ? c.lang : "-"));
    EXPECT_EQ(cli::localeLanguage(c.lcAll, c.lcMessages, c.lang), c.expected);
  }
  // Every built-in language is the default of a locale of its code.
  for (const Language language : Language::all()) {
    // For each built-in language, its bare code, the code with a territory and charset, and the
    // code with a modifier must all map back to that language.
    const std::string code(language.code());
    SCOPED_TRACE(code);
    for (const std::string& locale : {code, code + "_XX.UTF-8", code + "@modifier"}) {
      EXPECT_EQ(cli::localeLanguage(nullptr, nullptr, locale.c_str()), language) << locale;
    }
  }
}

// The fixture gives these tests the temporary folder, file() and run().
class CliLanguageTest : public CliTest {};

// One table of what each language says: the report's lines, the summary
// of a strict run, the hint and the options it suggests, the lines skipped
// before a header, usage errors, and the errors of a run.
TEST_F(CliLanguageTest, SaysTheSameThingsInEitherLanguage) {
  const fs::path swapped = file("r.txt",
                                "Punto\tLat\tLon\r\n1\t45,1\t9,1\r\n2\t45,2x\t9,2\r\n3\t9,3\t45,3\r\n"
                                "4\t9,4\t45,4\r\n5\t9,5\t45,5\r\n");
  // A title line and a blank line come before the header, which is why the message counts 2
  // skipped lines.
  const fs::path titled = file("t.txt", "Rilievo\r\n\r\nPunto\tLat\tLon\r\n1\t45,1\t9,1\r\n");
  const std::string r = utf8Of(swapped);
  const std::string t = utf8Of(titled);
  const std::string out = utf8Of(dir_ / "out.kml");
  // r.kml sits in the same folder as r.txt. It is the output named in the message when r.txt is
  // given twice with no -o.
  const std::string rKml = utf8Of(dir_ / "r.kml");
  // Headers A and B name no coordinate, so the run stops once the table is read.
  const std::string n = utf8Of(file("n.txt", "A\tB\r\n1\t2\r\n"));
  // The latitude headers that are searched for, quoted in the "no coordinates" message in both
  // languages.
  const std::string latitudes = "lat, latitude, latitudine, nord, north, y, n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    // Each text must appear somewhere in standard error, followed by a newline. Other lines may
    // appear as well, and the order is not checked.
    std::vector<std::string> italian;  // each a line standard error holds
    std::vector<std::string> english;
  };
  // Status 0 means the document was written, 1 a failed run (--strict, or writing over the table),
  // and 2 a usage error.
  const Case cases[] = {
      {"report",
       {"-o", out, r},
       0,
       {r + ":3: (2) Lat \"45,2x\": non è un numero",
        r + ": 5 righe scritte, di cui 1 con coordinate che non si possono collocare (scritta così com'è).",
        r + ": Le latitudini hanno valori da longitudine italiana e le longitudini da latitudine italiana: le "
            "colonne di latitudine e longitudine sono probabilmente scambiate. Prova --lat Lon --lon Lat."},
       {r + ":3: (2) Lat \"45,2x\": not a number",
        r + ": 5 rows written, 1 of them with coordinates that cannot be placed (written as it stands).",
        r + ": The latitudes look like Italian longitudes and the longitudes like Italian latitudes: the latitude "
            "and longitude columns are probably swapped. Try --lat Lon --lon Lat."}},
      {"strict",
       {"--strict", "-o", out, r},
       1,
       {r + ": 1 riga su 5 ha coordinate che non si possono collocare: non è scritto nulla (--strict)."},
       {r + ": 1 of 5 rows has coordinates that cannot be placed: nothing written (--strict)."}},
      {"lines before the header", {"-o", out, t}, 0,
       {"pintara-kml: " + t + ": saltate 2 righe prima dell'intestazione"},
       {"pintara-kml: " + t + ": 2 lines before the header skipped"}},
      {"unknown option", {"--bogus", r}, 2,
       {"pintara-kml: opzione sconosciuta '--bogus': pintara-kml --help elenca le opzioni accettate"},
       {"pintara-kml: unknown option '--bogus': see pintara-kml --help for the accepted options"}},
      {"no value", {r, "--lat"}, 2, {"pintara-kml: l'opzione --lat vuole un valore"},
       {"pintara-kml: option --lat needs a value"}},
      {"no table", {"-q"}, 2, {"pintara-kml: nessuna TABELLA data: pintara-kml [OPZIONI] TABELLA..."},
       {"pintara-kml: no TABLE given: pintara-kml [OPTIONS] TABLE..."}},
      {"two of a kind", {"--decimal-point", "--decimal-comma", r}, 2,
       {"pintara-kml: --decimal-point e --decimal-comma sono due formati dei numeri: danne uno"},
       {"pintara-kml: --decimal-point and --decimal-comma are two number formats: give one"}},
      {"needs another", {"--extrude", r}, 2,
       {"pintara-kml: --extrude vuole --alt: i punti a livello del terreno non hanno quota"},
       {"pintara-kml: --extrude needs --alt: points at ground level have no height"}},
      {"needs its date", {"--clock", "Ora", r}, 2,
       {"pintara-kml: --clock vuole --date: un'ora del giorno va con la sua data"},
       {"pintara-kml: --clock needs --date: a time of day goes with its date"}},
      {"a value", {"--size", "10x10", r}, 2,
       {"pintara-kml: --size vuole LARGHEZZAxALTEZZA in pixel, ciascuna da 16 a 8000, come 1024x768; non '10x10'"},
       {"pintara-kml: --size takes WIDTHxHEIGHT in pixels, each from 16 to 8000, such as 1024x768; got '10x10'"}},
      {"only paths", {"--timestamps", "--cut-gap", "10min", r}, 2,
       {"pintara-kml: --cut-gap vuole --joined: si staccano solo i percorsi"},
       {"pintara-kml: --cut-gap needs --joined: only paths can be cut"}},
      // The codes of every built-in language.
      {"unknown language", {"--language", "xx", r}, 2, {"pintara-kml: lingua sconosciuta 'xx': usa it o en"},
       {"pintara-kml: unknown language 'xx': use it or en"}},
      {"one output for two", {r, r}, 2,
       {"pintara-kml: '" + r + "' e '" + r + "' sarebbero scritte entrambe in '" + rKml +
        "': dai ogni TABELLA una volta sola, o convertile a parte"},
       {"pintara-kml: '" + r + "' and '" + r + "' would both be written to '" + rKml +
        "': give each TABLE once, or convert them apart"}},
      // Found once the table is read, with its headers.
      {"no such column", {"--alt", "Quota", "-o", out, r}, 2,
       {"pintara-kml: --alt: nessuna colonna ha per intestazione 'Quota'; le intestazioni sono 'Punto', 'Lat', 'Lon'"},
       {"pintara-kml: --alt: no column is headed 'Quota'; the headers are 'Punto', 'Lat', 'Lon'"}},
      {"no coordinates", {"-o", out, n}, 2,
       {"pintara-kml: --lat non è dato e nessuna colonna ha per intestazione " + latitudes +
        "; le intestazioni sono 'A', 'B', presa dalla riga 1 come intestazione"},
       {"pintara-kml: --lat not given and no column is headed " + latitudes +
        "; the headers are 'A', 'B', taken from line 1 as the header"}},
      {"over its table", {"-o", r, r}, 1,
       {"Impossibile scrivere \"" + r + "\" sopra la tabella da cui è fatto: nomina un altro file con -o o --output-dir."},
       {"Cannot write \"" + r + "\" over the table it is made from: name another file with -o or --output-dir."}},
  };
  // Each case runs once in each language, with --language placed before the case's own arguments.
  for (const Case& c : cases) {
    for (const Language language : {Language::Italian, Language::English}) {
      const bool it = language == Language::Italian;
      SCOPED_TRACE(std::string(c.name) + (it ? " in Italian" : " in English"));
      std::vector<std::string> args{"--language", it ? "it" : "en"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const Result result = run(args);
      EXPECT_EQ(result.status, c.status) << result.err;
      for (const std::string& line : it ? c.italian : c.english) {
        // Appending "\n" to the search text means each expected text must end a line of standard
        // error.
        EXPECT_NE(result.err.find(line + "\n"), std::string::npos) << line << "\nin:\n" << result.err;
      }
    }
  }
}

// The words the run adds to the document follow --language; the rest is the
// same in either.
// A language the command line does not know is said in the locale's, here
// the C locale's English; the language asked for speaks even when the
// option after it is wrong.
TEST_F(CliLanguageTest, UsageErrorsSpeakTheLanguageAskedFor) {
  Result r = run({"--language", "fr", "x.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "pintara-kml: unknown language 'fr': use it or en\n");
  // The joined --language=it spelling is accepted as well as the separated form.
  r = run({"--language=it", "--bogus", "x.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "pintara-kml: opzione sconosciuta '--bogus': pintara-kml --help elenca le opzioni accettate\n");
}

// The help in either language lists the same options, the same way.
TEST_F(CliLanguageTest, HelpSpeaksTheLanguage) {
  const Result it = run({"--language", "it", "--help"});
  const Result en = run({"--language", "en", "--help"});
  ASSERT_EQ(it.status, 0);
  ASSERT_EQ(en.status, 0);
  // Calling rfind with a start position of 0 only matches at the very start of the help, so these
  // lines check that the help begins with its usage line.
  EXPECT_EQ(it.out.rfind("Uso: pintara-kml [OPZIONI] TABELLA...\n", 0), 0u) << it.out;
  EXPECT_EQ(en.out.rfind("Usage: pintara-kml [OPTIONS] TABLE...\n", 0), 0u) << en.out;
  EXPECT_NE(it.out.find("--lat HEADER           colonna della latitudine"), std::string::npos) << it.out;
  EXPECT_NE(en.out.find("--lat HEADER           latitude column"), std::string::npos) << en.out;
  // Each option's line starts the same in both.
  auto options = [](const std::string& help) {
    // For each option line, the text is taken from "\n  -" up to the next double space, which is
    // searched for from at + 3, past the newline and the indent. For example, "\n  --lat HEADER
    // colonna..." gives "\n  --lat HEADER". This keeps the option and its value name and drops the
    // translated description.
    std::string starts;
    for (std::size_t at = help.find("\n  -"); at != std::string::npos; at = help.find("\n  -", at + 1)) {
      starts += help.substr(at, help.find("  ", at + 3) - at);
    }
    return starts;
  };
  // The two help texts must list identical option starts. So the option names and their value
  // names, such as HEADER, are the same in both languages.
  EXPECT_EQ(options(it.out), options(en.out));
  // The --language option itself must appear, listing its two codes.
  EXPECT_NE(options(en.out).find("--language it|en"), std::string::npos);
}

TEST_F(CliLanguageTest, AddedTextsFollowTheLanguage) {
  // Row 2 has an empty Tipo cell, so the category legend gets an entry for the empty value as well
  // as one for "pozzo".
  const fs::path table = file("c.txt", "Lat\tLon\tTipo\r\n45,1\t9,1\tpozzo\r\n45,2\t9,2\t\r\n");
  kml::Options options;
  options.colourSource = kml::ColourSource::Category;
  kml::RoleSelection selection;
  selection.latitude = "Lat";
  selection.longitude = "Lon";
  selection.category = "Tipo";
  for (const Language language : {Language::Italian, Language::English}) {
    const bool it = language == Language::Italian;
    SCOPED_TRACE(it ? "Italian" : "English");
    // Turning off the colour column and the names leaves the category colours as the only added
    // texts, and those are what the language changes.
    const Result r = run({"--language", it ? "it" : "en", "--no-color-column", "--no-desc", "--color-by", "Tipo", "-q",
                          "-o", "-", utf8Of(table)});
    ASSERT_EQ(r.status, 0) << r.err;
    // The expected document is built in the language of this iteration, so the only difference
    // between the two runs is the language.
    options.language = language;
    EXPECT_EQ(r.out, coreDocument(table, options, selection));
    // The legend's title and the name of its empty category are the two texts that each language
    // must contain.
    EXPECT_NE(r.out.find(it ? "<name>Legenda</name>" : "<name>Legend</name>"), std::string::npos);
    EXPECT_NE(r.out.find(it ? "<name>(vuoto)</name>" : "<name>(empty)</name>"), std::string::npos);
  }
}

}  // namespace
}  // namespace cli_test
