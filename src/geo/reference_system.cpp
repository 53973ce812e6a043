/*
 * Builds a run's reference system from a definition. An empty definition means decimal WGS84
 * degrees with no transformation. Anything else creates a PROJ transformation to WGS84 and takes
 * its kind, and its grid too when the system is an offered one. Each query falls back to a neutral
 * answer when there is no transformation.
 */
#include "geo/reference_system.h"

#include <algorithm>

namespace geo {

ReferenceSystem::ReferenceSystem() = default;

ReferenceSystem::ReferenceSystem(std::string_view definition)
    : definition_(definitionFromTyped(definition)) {
  if (definition_.empty()) return;
  transformation_ = std::make_unique<Transformation>(definition_, kWgs84Definition);
  kind_ = transformation_->sourceKind();
  if (const OfferedSystem* offered = findOffered(definition_)) grid_ = offered->grid;
}

std::string ReferenceSystem::name(text::Language language) const {
  if (const OfferedSystem* offered = findOffered(definition_)) {
    return std::string(offered->name(language));
  }
  return transformation_ ? transformation_->sourceName() : definition_;
}

double ReferenceSystem::accuracy() const {
  return transformation_ ? transformation_->accuracy() : 0.0;
}

void ReferenceSystem::toWgs84(std::span<Point> points, std::span<Reason> outcomes) {
  if (transformation_) {
    transformation_->apply(points, outcomes);
  } else {
    // With no transformation, points stay as they are and are marked placed, writing only as many
    // outcomes as both spans hold.
    std::fill_n(outcomes.begin(), std::min(points.size(), outcomes.size()), Reason::None);
  }
}

OperationInfo ReferenceSystem::operationAt(Point point) {
  return transformation_ ? transformation_->operationAt(point) : OperationInfo{};
}

}  // namespace geo
