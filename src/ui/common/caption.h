#pragma once

#include "text/language.h"

// A caption of a control and its texts in both languages.
struct Caption {
  const char* control;  // the control's object name
  const char* italian;
  const char* english;
};

inline const char* captionText(const Caption& caption, text::Language language) {
  return language == text::Language::English ? caption.english : caption.italian;
}
