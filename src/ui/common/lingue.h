#pragma once

#include <QString>
#include <array>

#include "text/language.h"

// A language of the interface. Italian is the source language of every
// text; another language is a file translations/pintara_CODE.ts (built into
// the program) and an entry in kLingue.
struct Lingua {
  const char* codice;    // "en": pintara_en.qm and Qt's qtbase_en.qm
  const char* versione;  // the switch's caption that leads to it, in the language itself

  // The core's messages (the report, the hints, the errors, the documents'
  // added texts) come from the same translation file.
  text::Language nucleo() const { return text::Language::ofCode(codice).value_or(text::Language::Italian); }
};

// In the order the language switch goes through them; the first is the
// first start's.
inline constexpr std::array<Lingua, 2> kLingue{{
    {"it", "Versione italiana"},
    {"en", "English version"},
}};

// The language of that code; the first for a code not in the list.
const Lingua& linguaDelCodice(const QString& codice);
// The one the switch leads to from a language.
const Lingua& linguaSeguente(const Lingua& lingua);

// Installs the translations of a language, ours and Qt's own (the file
// dialogs, the message boxes' buttons, the text fields' menus), in place of
// the ones before; every widget gets a LanguageChange event before it
// returns. The language stays until the next call.
void installaLingua(const Lingua& lingua);
const Lingua& linguaInstallata();
