#pragma once

#include <cstddef>

namespace text::detail {

// One translated text of the core, as the translation file holds it.
struct TranslationEntry {
  const char* context;  // the core's folder: "geo", "kml", "cli"...
  const char* source;   // the Italian text
  const char* comment;  // what tells apart two equal sources ("" for none)
  const char* translation;
};

struct TranslationTable {
  const char* code;  // "en"
  const TranslationEntry* entries;
  std::size_t size;
};

// Made at build time from translations/pintara_*.ts, in the order of their codes.
extern const TranslationTable* const kTranslationTables[];
extern const std::size_t kTranslationTableCount;
// The source language's, which has no entries.
extern const TranslationTable kItalianTable;
// English is the language of last resort (the command line outside an
// Italian locale, the errors' what()), so it must be built in.
extern const TranslationTable kTable_en;

}  // namespace text::detail
