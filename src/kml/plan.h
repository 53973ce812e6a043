#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kml/colour_words.h"
#include "kml/options.h"
#include "kml/roles.h"

namespace table {
class RowSource;
}

namespace kml {

enum class StylePlace;

// What a document must know before its first placemark, which only a pass
// over the rows can tell: the colours beyond the six that its styles must
// define, the categories with their colours, and the folders with their
// rows. Also the balloon's field names, which the headers tell. Empty for
// the default options, which need none of it.
class Plan {
 public:
  Plan() = default;

  // Reads every row once, from the first, when the options need it; the
  // source is left at its end.
  static Plan make(table::RowSource& rows, const Options& options, const ColumnRoles& roles);

  // One distinct field name per column, in column order (Balloon::AllColumns).
  const std::vector<std::string>& fieldNames() const { return fieldNames_; }

  // The colours beyond the catalogue, in order of first use.
  const std::vector<KmlColour>& extraColours() const { return extraColours_; }

  // The style reference line for a colour cell read with the extended words:
  // the catalogue's for the six, one of the extra styles for another colour,
  // and the default words' fallback for a text that names no colour.
  std::string_view namedStyle(std::string_view cell, StylePlace place) const;

  // The distinct values of the category column in order of first appearance;
  // the style reference line of each (a value must be one of them).
  const std::vector<std::string>& categories() const { return categories_; }
  text::Language language() const { return language_; }
  std::string_view categoryStyle(std::string_view value) const;
  std::string_view categoryStyleAt(std::size_t category) const;

  // The distinct values of the folder column in order of first appearance,
  // and the rows of each in row order. Blank rows are in no folder, and
  // their values are no colour or category.
  std::size_t folderCount() const { return folders_.size(); }
  const std::string& folderValue(std::size_t folder) const { return folders_[folder]; }
  std::span<const int> folderRows(std::size_t folder) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using TextIndex = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

  void useColour(KmlColour colour);

  text::Language language_ = text::Language::Italian;
  std::vector<std::string> fieldNames_;
  std::vector<KmlColour> extraColours_;
  std::unordered_map<KmlColour, std::string> extraStyles_;  // colour to its reference line
  std::vector<std::string> categories_;
  TextIndex categoryIndex_;
  std::vector<std::string> folders_;
  std::vector<int> folderOrder_;  // the rows, folder after folder
  std::vector<std::size_t> folderStart_;
};

// What a folder or a legend entry is named for a value: the value, and
// "(vuoto)" for the empty text.
std::string_view shownValue(std::string_view value, text::Language language);

// The texts a run adds to a document, in its language.
struct DocumentWords {
  std::string_view legend;    // the legend's folder: "Legenda"
  std::string_view empty;     // the empty value's folder and category: "(vuoto)"
  std::string_view unplaced;  // the tiles of rows without a position: "Senza posizione"
};
DocumentWords documentWords(text::Language language);

// Whether the plan reads the rows: only for options beyond the defaults.
bool planReadsRows(const Options& options);

// Whether the document has a "Legenda" folder: with colours by category,
// unless the folders are by the same column and so show the colours
// themselves.
bool needsLegend(const Options& options, const ColumnRoles& roles);

// The style id of an extra colour's style map ("msn_c-aabbggrr") and of its
// normal and highlight styles.
std::string extraStyleMapId(KmlColour colour);

}  // namespace kml
