#include "cli/messages.h"

#include <cstdlib>
#include <string_view>

namespace cli {

namespace {

bool english(text::Language language) { return language == text::Language::English; }

}  // namespace

text::Language localeLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* variable : {lcAll, lcMessages, lang}) {
    if (variable == nullptr || *variable == '\0') continue;
    const std::string_view value(variable);
    const bool italian = value == "it" || value.rfind("it_", 0) == 0 || value.rfind("it.", 0) == 0 ||
                         value.rfind("it@", 0) == 0;
    return italian ? text::Language::Italian : text::Language::English;
  }
  return text::Language::English;
}

text::Language localeLanguage() {
  return localeLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string writtenText(const std::string& output, text::Language language) {
  return (english(language) ? "written " : "scritto ") + output;
}

std::string skippedLinesText(int lines, text::Language language) {
  if (english(language)) return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " before the header skipped";
  return lines == 1 ? "saltata 1 riga prima dell'intestazione"
                    : "saltate " + std::to_string(lines) + " righe prima dell'intestazione";
}

std::string outOfMemoryText(text::Language language) {
  return english(language) ? "Out of memory." : "Memoria esaurita.";
}

std::string strictText(long long bad, long long rows, text::Language language) {
  if (english(language)) {
    return std::to_string(bad) + " of " + std::to_string(rows) + (bad == 1 ? " rows has" : " rows have") +
           " coordinates that cannot be placed: nothing written (--strict).";
  }
  return std::to_string(bad) + (bad == 1 ? " riga su " : " righe su ") + std::to_string(rows) +
         (bad == 1 ? " ha" : " hanno") + " coordinate che non si possono collocare: non è scritto nulla (--strict).";
}

std::string tryText(text::Language language) { return english(language) ? "Try " : "Prova "; }

std::string orText(text::Language language) { return english(language) ? " or " : " o "; }

std::string withoutCrsText(text::Language language) { return english(language) ? "without --crs" : "senza --crs"; }

}  // namespace cli
