#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/translation_table.h"

// Marks a text for the translation files where it is not translated on the
// spot (a table of texts); the same as Qt's, which lupdate reads.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace text {

// The language the interface speaks: the window's captions and messages,
// and the texts the core writes for people to read (the reasons a
// coordinate cannot be placed, the hints, the report, the errors, the texts
// a run adds to a document). Italian is the source: every text of the core
// is written in Italian in the code, marked for lupdate, and another
// language is the file translations/pintara_CODE.ts, built in. A front end
// chooses the language; the core's texts come out in it.
class Language {
 public:
  static const Language Italian;
  static const Language English;

  // Italian first, then the built-in translations by code.
  static std::vector<Language> all();
  // The language of a code ("it", "en"), if built in.
  static std::optional<Language> ofCode(std::string_view code);

  std::string_view code() const { return table_->code; }

  // A text of the core in this language: the source itself when the
  // language has no translation of it. Context and comment as marked:
  //   language.translate("kml", "Legenda")
  std::string_view translate(const char* context, const char* source, const char* comment = nullptr) const;

  friend bool operator==(const Language&, const Language&) = default;

 private:
  constexpr explicit Language(const detail::TranslationTable* table) : table_(table) {}
  const detail::TranslationTable* table_;
};

inline constexpr Language Language::Italian{&detail::kItalianTable};
inline constexpr Language Language::English{&detail::kTable_en};

// A text of the core with its values, translated when it is shown: errors
// carry one from where they are thrown to the front end that shows them.
//   text::msg("kml", "Riga %1").arg(line)
// lupdate reads msg(context, source[, comment]) as it reads translate().
class Message {
 public:
  Message(const char* context, const char* source, const char* comment = nullptr)
      : context_(context), source_(source), comment_(comment) {}

  // The value of the next %N, N from 1.
  Message& arg(std::string_view value) &;
  Message&& arg(std::string_view value) &&;
  Message& arg(long long value) & { return arg(std::to_string(value)); }
  Message&& arg(long long value) && { return std::move(arg(std::to_string(value))); }
  // A value that is itself a text of ours, shown in the same language:
  //   msg("import", "Impossibile leggere il file \"%1\". %2").arg(path).arg(reason)
  Message& arg(const Message& value) &;
  Message&& arg(const Message& value) &&;

  std::string text(Language language) const;

 private:
  const char* context_;
  const char* source_;
  const char* comment_;
  struct Value {
    std::string text;
    std::shared_ptr<const Message> message;  // when set, rendered in the message's language
  };
  std::vector<Value> values_;
};

inline Message msg(const char* context, const char* source, const char* comment = nullptr) {
  return Message(context, source, comment);
}

// A text that is not ours (a library's words, a list of numbers), the same
// in every language, where a message is wanted.
inline Message plain(std::string_view text) { return Message("", "%1").arg(text); }

// pattern with %1..%9 replaced by values[0..8] in one pass (a value that
// holds "%2" stays as it is); a %N without a value is left.
std::string withValues(std::string_view pattern, const std::vector<std::string>& values);

}  // namespace text
