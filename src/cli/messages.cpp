/*
 * Builds the command line's own messages in a chosen language, through text::msg with %n arguments
 * or a plain translation. When --language is absent, it picks that language from the locale's
 * environment variables.
 */
#include "cli/messages.h"

#include <cstdlib>
#include <string_view>

namespace cli {

// Only the first variable that is set and non-empty decides: a value whose code is not a built-in
// language gives English rather than falling through to the next variable.
text::Language localeLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* variable : {lcAll, lcMessages, lang}) {
    if (variable == nullptr || *variable == '\0') continue;
    const std::string_view value(variable);
    // language[_territory][.codeset][@modifier]
    const std::string_view code = value.substr(0, value.find_first_of("_.@"));
    return text::Language::ofCode(code).value_or(text::Language::English);
  }
  return text::Language::English;
}

text::Language localeLanguage() {
  return localeLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string writtenText(const std::string& output, text::Language language) {
  return text::msg("cli", "scritto %1").arg(output).text(language);
}

std::string skippedLinesText(int lines, text::Language language) {
  // Singular and plural are separate messages so each language can word both; any count other than
  // 1, including 0, takes the plural.
  if (lines == 1) return text::msg("cli", "saltata 1 riga prima dell'intestazione").text(language);
  return text::msg("cli", "saltate %1 righe prima dell'intestazione").arg(lines).text(language);
}

std::string outOfMemoryText(text::Language language) {
  return std::string(language.translate("cli", "Memoria esaurita."));
}

std::string strictText(long long bad, long long rows, text::Language language) {
  // bad == 1 picks the singular; in both, bad fills %1 and rows %2, so 3 bad rows of 120 put 3 in
  // %1 and 120 in %2.
  text::Message message =
      bad == 1 ? text::msg("cli", "%1 riga su %2 ha coordinate che non si possono collocare: non è scritto nulla "
                                  "(--strict).")
               : text::msg("cli", "%1 righe su %2 hanno coordinate che non si possono collocare: non è scritto nulla "
                                  "(--strict).");
  return message.arg(bad).arg(rows).text(language);
}

std::string tryText(text::Language language) { return std::string(language.translate("cli", "Prova ")); }

std::string orText(text::Language language) {
  // The third argument is the translation context, telling translators this word comes before a
  // list's last item.
  return std::string(language.translate("cli", " o ", "between the last two of a list"));
}

std::string withoutCrsText(text::Language language) { return std::string(language.translate("cli", "senza --crs")); }

SplitList splitList(const std::vector<std::string>& words) {
  SplitList list;
  // All words but the last, joined by ", ": {"a","b","c"} gives head "a, b" and last "c"; a single
  // word leaves head empty; no words leave both empty.
  for (std::size_t k = 0; k + 1 < words.size(); ++k) list.head += (k > 0 ? ", " : "") + words[k];
  if (!words.empty()) list.last = words.back();
  return list;
}

}  // namespace cli
