/*
 * Looks up the core's texts in the built-in translation tables and fills in their %N values. A
 * lookup finds the table's place in detail::kTranslationTables by pointer, then binary-searches
 * that table's entries, which Index sorts once by (context, source, comment). Message::text
 * renders nested messages in the same language before substituting them.
 */
#include "text/language.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace text {

namespace detail {
// No entries: Italian texts are the sources, so translate() returns them without a lookup.
const TranslationTable kItalianTable{"it", nullptr, 0};
}  // namespace detail

namespace {

using detail::TranslationEntry;
using detail::TranslationTable;

using Key = std::tuple<std::string_view, std::string_view, std::string_view>;

// Compared as a tuple of the three texts, by content; the sort and the search must both use this
// order.
Key keyOf(const TranslationEntry& entry) { return {entry.context, entry.source, entry.comment}; }

// Each table's entries sorted by their key, made once for all the tables.
class Index {
 public:
  Index() {
    for (std::size_t i = 0; i < detail::kTranslationTableCount; ++i) {
      const TranslationTable* table = detail::kTranslationTables[i];
      std::vector<const TranslationEntry*>& sorted = sorted_.emplace_back();
      for (std::size_t j = 0; j < table->size; ++j) sorted.push_back(&table->entries[j]);
      std::sort(sorted.begin(), sorted.end(),
                [](const TranslationEntry* a, const TranslationEntry* b) { return keyOf(*a) < keyOf(*b); });
    }
  }

  const TranslationEntry* find(const TranslationTable* table, const Key& key) const {
    const auto* const end = detail::kTranslationTables + detail::kTranslationTableCount;
    // A table not in the list, such as the Italian one, finds nothing.
    const auto* const at = std::find(detail::kTranslationTables, end, table);
    if (at == end) return nullptr;
    const std::vector<const TranslationEntry*>& sorted = sorted_[static_cast<std::size_t>(at - detail::kTranslationTables)];
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), key,
                                        [](const TranslationEntry* entry, const Key& k) { return keyOf(*entry) < k; });
    // lower_bound gives the first entry not below the key, so only an equal key is a hit.
    return found != sorted.end() && keyOf(**found) == key ? *found : nullptr;
  }

 private:
  std::vector<std::vector<const TranslationEntry*>> sorted_;
};

const Index& index() {
  // Built on first use, and only once even when threads race for it.
  static const Index made;
  return made;
}

}  // namespace

std::vector<Language> Language::all() {
  std::vector<Language> languages{Italian};
  for (std::size_t i = 0; i < detail::kTranslationTableCount; ++i) {
    languages.push_back(Language(detail::kTranslationTables[i]));
  }
  return languages;
}

std::optional<Language> Language::ofCode(std::string_view code) {
  // The first language with the code wins; codes compare exactly, so "EN" does not match "en".
  for (const Language language : all()) {
    if (language.code() == code) return language;
  }
  return std::nullopt;
}

std::string_view Language::translate(const char* context, const char* source, const char* comment) const {
  if (table_->size == 0) return source;
  // A null comment is searched as the empty text, since a string_view cannot be made from a null
  // pointer.
  const TranslationEntry* entry = index().find(table_, {context, source, comment ? comment : ""});
  return entry ? entry->translation : source;
}

Message& Message::arg(std::string_view value) & {
  values_.push_back({std::string(value), nullptr});
  return *this;
}

// Inside the function *this is an lvalue, so this calls the & overload and then moves the message
// out for further chaining.
Message&& Message::arg(std::string_view value) && { return std::move(arg(value)); }

Message& Message::arg(const Message& value) & {
  values_.push_back({std::string(), std::make_shared<const Message>(value)});
  return *this;
}

Message&& Message::arg(const Message& value) && { return std::move(arg(value)); }

std::string Message::text(Language language) const {
  std::vector<std::string> values;
  values.reserve(values_.size());
  for (const Value& value : values_) values.push_back(value.message ? value.message->text(language) : value.text);
  return withValues(language.translate(context_, source_, comment_), values);
}

std::string withValues(std::string_view pattern, const std::vector<std::string>& values) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Only one digit is read: "%10" is the first value followed by "0", and "%0" or "%%" is copied
    // unchanged. With values {"5"}, "Riga %1 di %2" becomes "Riga 5 di %2".
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        text += values[n];
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

}  // namespace text
