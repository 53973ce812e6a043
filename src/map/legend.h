#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kml/options.h"

namespace kml {
class Plan;
class RowValues;
}  // namespace kml

namespace map {

// The colours a scene draws and what each stands for, for the map's
// legend: the one colour, each colour the colour column gives (named by the
// first cell that gives it), or each category's. Found as the scene is
// made, one comparison a point, so that a million points pay nothing.
struct LegendEntry {
  std::uint32_t colour = 0;  // 0xRRGGBB
  std::string label;         // the colour word, the cell text or the category, as the table has it
};

class LegendBuilder {
 public:
  LegendBuilder(const kml::Options& options, const kml::Plan& plan);
  // A point or path of this colour, from this row.
  void note(std::uint32_t colour, const kml::RowValues& values, int row) {
    if (colour == last_ && !entries_.empty()) return;
    last_ = colour;
    noteNew(colour, values, row);
  }
  std::vector<LegendEntry> take() { return std::move(entries_); }

  // A legend longer than this is cut there: its colours no longer tell
  // the values apart at a glance.
  static constexpr std::size_t kMostEntries = 64;

 private:
  void noteNew(std::uint32_t colour, const kml::RowValues& values, int row);

  kml::ColourSource source_;
  std::string oneColour_;
  text::Language language_;  // of "(vuoto)", an empty cell's name
  std::vector<LegendEntry> entries_;
  std::uint32_t last_ = 0;
};

}  // namespace map
