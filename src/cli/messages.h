#pragma once

#include <string>

#include "text/language.h"

namespace cli {

// The language of the command line's own messages when --language is not
// given, from the locale's variables as the C library orders them (LC_ALL,
// LC_MESSAGES, LANG; the first set and not empty): Italian for "it" and
// "it_*", English otherwise. Null for a variable not set.
text::Language localeLanguage(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
text::Language localeLanguage();

// The messages of the command line that are not the core's: each in both
// languages, side by side.
std::string writtenText(const std::string& output, text::Language language);
std::string skippedLinesText(int lines, text::Language language);
std::string outOfMemoryText(text::Language language);
std::string strictText(long long bad, long long rows, text::Language language);
// The beginning of the options a hint suggests, and the word between the
// last two of a list of them.
std::string tryText(text::Language language);
std::string orText(text::Language language);
std::string withoutCrsText(text::Language language);

}  // namespace cli
