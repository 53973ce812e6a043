#include "geo/transformation.h"

#include "text/error.h"

// The build without PROJ: no transformation can be made, so none of the
// members below is ever reached on an object.
namespace geo {

struct Transformation::Impl {};

Transformation::Transformation(std::string_view source, std::string_view) {
  throw text::Error(text::msg("geo",
                              "Sistema di riferimento \"%1\": i sistemi di riferimento diversi da WGS84 richiedono PROJ, "
                              "che questa versione non comprende")
                        .arg(source));
}

Transformation::~Transformation() = default;
Transformation::Transformation(Transformation&&) noexcept = default;
Transformation& Transformation::operator=(Transformation&&) noexcept = default;

SystemKind Transformation::sourceKind() const { return SystemKind::Geographic; }
SystemKind Transformation::targetKind() const { return SystemKind::Geographic; }
const std::string& Transformation::sourceName() const {
  static const std::string none;
  return none;
}
double Transformation::accuracy() const { return -1; }
bool Transformation::networkEnabled() const { return false; }
void Transformation::apply(std::span<Point>, std::span<Reason>) {}
OperationInfo Transformation::operationAt(Point) { return {}; }

}  // namespace geo
