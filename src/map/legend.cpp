#include "map/legend.h"

#include <algorithm>

#include "kml/frame.h"
#include "kml/plan.h"
#include "kml/row_values.h"
#include "map/scene.h"
#include "text/utf8.h"

namespace map {

namespace {

// A label is a cell's text: cut where a legend line ends.
constexpr std::size_t kLabelBytes = 40;

std::string shortLabel(std::string_view text) {
  return std::string(text.substr(0, text::utf8PrefixLength(text, kLabelBytes)));
}

}  // namespace

LegendBuilder::LegendBuilder(const kml::Options& options, const kml::Plan& plan)
    : source_(options.colourSource), oneColour_(options.oneColour), language_(options.language) {
  if (source_ != kml::ColourSource::Category) return;
  // Every category with its colour, in the order the document's legend
  // lists them, whether or not its rows can be placed.
  const std::vector<std::string>& categories = plan.categories();
  for (std::size_t k = 0; k < categories.size() && entries_.size() < kMostEntries; ++k) {
    const std::optional<kml::StyleColours> colours = kml::styleColours(plan.categoryStyleAt(k));
    entries_.push_back({colours ? rgbOfKml(colours->icon) : 0, shortLabel(kml::shownValue(categories[k], options.language))});
  }
}

void LegendBuilder::noteNew(std::uint32_t colour, const kml::RowValues& values, int row) {
  if (source_ == kml::ColourSource::Category || entries_.size() >= kMostEntries) return;
  if (std::any_of(entries_.begin(), entries_.end(), [&](const LegendEntry& e) { return e.colour == colour; })) return;
  const std::string_view label =
      source_ == kml::ColourSource::Column ? kml::shownValue(values.colour(row), language_) : std::string_view(oneColour_);
  entries_.push_back({colour, shortLabel(label)});
}

}  // namespace map
