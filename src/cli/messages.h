#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

namespace cli {

// The language of the command line's own messages when --language is not
// given, from the locale's variables as the C library orders them (LC_ALL,
// LC_MESSAGES, LANG; the first set and not empty): the built-in language
// whose code is the locale's language ("it" of "it_IT.UTF-8"), English when
// none is. Null for a variable not set.
text::Language localeLanguage(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
text::Language localeLanguage();

// The messages of the command line that are not the core's.
std::string writtenText(const std::string& output, text::Language language);
std::string skippedLinesText(int lines, text::Language language);
std::string outOfMemoryText(text::Language language);
std::string strictText(long long bad, long long rows, text::Language language);
// The beginning of the options a hint suggests, and the word between the
// last two of a list of them.
std::string tryText(text::Language language);
std::string orText(text::Language language);
std::string withoutCrsText(text::Language language);

// Words as the messages list them: "a, b or c".
template <class Words>
std::string wordList(const Words& words, text::Language language) {
  std::string list;
  std::size_t k = 0;
  for (std::string_view word : words) {
    if (k > 0) list += k + 1 == std::size(words) ? orText(language) : ", ";
    list += word;
    ++k;
  }
  return list;
}

// A list as a message gives it, "a, b" and its last word "c", for a message
// that says "%1 or %2" in its own language. At least two words.
struct SplitList {
  std::string head;
  std::string last;
};
SplitList splitList(const std::vector<std::string>& words);

}  // namespace cli
