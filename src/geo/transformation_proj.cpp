#include "geo/transformation.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "text/ascii.h"
#include "text/error.h"
#include "text/nesting.h"

namespace geo {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kAreaMargin = 10;  // degrees around a system's area of use
// No system holds a coordinate this far out, in any unit (the earth is
// 40,000 km round): such a point is refused before PROJ, some of whose
// iterations take ever longer as numbers grow.
constexpr double kMaxCoordinate = 1e8;
constexpr int kMaxDefinitionNesting = 256;

bool beyondAnySystem(const Point& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) &&
         (std::fabs(point.x) > kMaxCoordinate || std::fabs(point.y) > kMaxCoordinate);
}

struct PjDeleter {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using Pj = std::unique_ptr<PJ, PjDeleter>;

struct ContextDeleter {
  void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};
using Context = std::unique_ptr<PJ_CONTEXT, ContextDeleter>;

// Blanks and line breaks, which a definition pasted from elsewhere brings.
std::string_view trim(std::string_view text) { return text::trimmed(text, " \t\n\r"); }

text::Message noTransformation(std::string_view source, std::string_view target) {
  return text::msg("geo", "Nessuna trasformazione da \"%1\" a \"%2\" disponibile senza rete")
      .arg(trim(source))
      .arg(trim(target));
}


// A bare name: not "AUTH:CODE" or a URN, a PROJ string, WKT or PROJJSON.
bool isBareName(std::string_view definition) {
  return definition.find_first_of(":[{") == std::string_view::npos && !definition.starts_with('+');
}

// The geographic or projected system a definition places points in: the
// horizontal part of a compound system, the base of a bound one.
Pj horizontalOf(PJ_CONTEXT* context, const PJ* crs) {
  switch (proj_get_type(crs)) {
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
    case PJ_TYPE_GEOGRAPHIC_3D_CRS:
    case PJ_TYPE_PROJECTED_CRS:
      return Pj(proj_clone(context, crs));
    case PJ_TYPE_COMPOUND_CRS: {
      const Pj horizontal(proj_crs_get_sub_crs(context, crs, 0));
      return horizontal ? horizontalOf(context, horizontal.get()) : Pj();
    }
    case PJ_TYPE_BOUND_CRS: {
      const Pj base(proj_get_source_crs(context, crs));
      return base ? horizontalOf(context, base.get()) : Pj();
    }
    default:
      return Pj();
  }
}

Reason reasonOf(int error) {
  switch (error) {
    case PROJ_ERR_COORD_TRANSFM_INVALID_COORD:
    case PROJ_ERR_COORD_TRANSFM_OUTSIDE_PROJECTION_DOMAIN:
      return Reason::OutsideProjection;
    case PROJ_ERR_COORD_TRANSFM_NO_OPERATION:
      return Reason::NoTransformation;
    case PROJ_ERR_COORD_TRANSFM_OUTSIDE_GRID:
    case PROJ_ERR_COORD_TRANSFM_GRID_AT_NODATA:
      return Reason::OutsideGrid;
    case PROJ_ERR_INVALID_OP_FILE_NOT_FOUND_OR_INVALID:
      return Reason::MissingGrid;
    default:
      return Reason::TransformFailed;
  }
}

}  // namespace

struct Transformation::Impl {
  Context context;
  Pj operation;  // axis order normalised: east (or longitude) first
  SystemKind sourceKind = SystemKind::Geographic;
  SystemKind targetKind = SystemKind::Geographic;
  std::string sourceName;
  double accuracy = -1;
  std::string lastMessage;   // PROJ's last error message, for the user's error
  std::vector<Point> input;  // the batch as given, to ask again for a failed point
  struct Area {
    double west, south, east, north;  // degrees; west > east across 180°
  };
  std::optional<Area> area;  // where the source's projection is meant for, when PROJ knows

  static void log(void* data, int level, const char* message) {
    if (level <= PJ_LOG_ERROR && message != nullptr) static_cast<Impl*>(data)->lastMessage = message;
  }

  struct System {
    Pj crs;
    Pj horizontal;
    SystemKind kind;
  };

  System createSystem(std::string_view given) {
    const std::string_view definition = trim(given);
    if (definition.empty()) throw text::Error(text::msg("geo", "Definizione del sistema di riferimento vuota"));
    // PROJ's parsers recurse over WKT and PROJJSON, at a cost that grows
    // with the square of the depth.
    const int depth = text::bracketDepth(definition);
    if (depth > kMaxDefinitionNesting) {
      throw text::Error(
          text::msg("geo", "Definizione del sistema di riferimento annidata su %1 livelli: se ne leggono al massimo %2")
              .arg(depth)
              .arg(kMaxDefinitionNesting));
    }
    std::string text(definition);
    // A PROJ string names a system only with +type=crs; users leave it out.
    if (text.starts_with('+') && text.find("type=crs") == std::string::npos) text += " +type=crs";

    lastMessage.clear();
    Pj crs(proj_create(context.get(), text.c_str()));
    if (!crs) {
      if (lastMessage.empty() || lastMessage.find("not found") != std::string::npos) {
        throw text::Error(text::msg("geo", "Sistema di riferimento sconosciuto \"%1\"").arg(definition));
      }
      // PROJ's own words, in English.
      throw text::Error(
          text::msg("geo", "Sistema di riferimento \"%1\" rifiutato da PROJ: %2").arg(definition).arg(lastMessage));
    }
    if (!proj_is_crs(crs.get())) {
      throw text::Error(text::msg("geo", "\"%1\" non è un sistema di riferimento").arg(definition));
    }
    const char* name = proj_get_name(crs.get());
    const std::string_view found = name ? name : "";
    // PROJ takes a loose match for a bare name ("foo" is Amersfoort): a
    // typing mistake must not pass for a system.
    if (isBareName(definition) && !text::equalsIgnoringAsciiCase(found, definition)) {
      throw text::Error(
          text::msg("geo", "Sistema di riferimento sconosciuto \"%1\" (il nome più vicino che PROJ conosce è \"%2\")")
              .arg(definition)
              .arg(found));
    }
    Pj horizontal = horizontalOf(context.get(), crs.get());
    if (!horizontal) {
      throw text::Error(
          text::msg("geo", "Il sistema di riferimento \"%1\" (%2) non è né geografico né proiettato")
              .arg(definition)
              .arg(found));
    }
    const SystemKind kind = proj_get_type(horizontal.get()) == PJ_TYPE_PROJECTED_CRS
                                ? SystemKind::Projected
                                : SystemKind::Geographic;
    return {std::move(crs), std::move(horizontal), kind};
  }

  // The grids a single operation needs that are not on this machine.
  std::string missingGrids() const {
    std::string names;
    const int count = proj_coordoperation_get_grid_used_count(context.get(), operation.get());
    for (int i = 0; i < count; ++i) {
      const char* name = nullptr;
      int available = 1;
      // "@name" marks a grid the definition allows to be missing.
      if (proj_coordoperation_get_grid_used(context.get(), operation.get(), i, &name, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, &available) &&
          !available && !(name && name[0] == '@')) {
        if (!names.empty()) names += ", ";
        names += name ? name : "?";
      }
    }
    return names;
  }

  // Why PROJ gave no point: asked again alone, which sets its error number.
  Reason askAgain(Point point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return Reason::NotFinite;
    proj_errno_reset(operation.get());
    proj_trans(operation.get(), PJ_FWD, proj_coord(point.x, point.y, 0, 0));
    const int error = proj_errno(operation.get());
    proj_errno_reset(operation.get());
    return reasonOf(error);
  }

  // PROJ answers some points far outside a projection with a place on the
  // other side of the world (Nord 1e8 in UTM 32N lands at 171°W): a result
  // far outside the area the projection is meant for is refused. The
  // margin leaves room for the common use of a zone beyond its edges.
  Reason check(const Point& point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return Reason::TransformFailed;
    if (targetKind == SystemKind::Projected) return Reason::None;
    if (std::fabs(point.x) > 180 || std::fabs(point.y) > 90) return Reason::OutsideProjection;
    if (!area) return Reason::None;
    if (point.y < area->south - kAreaMargin || point.y > area->north + kAreaMargin) {
      return Reason::OutsideArea;
    }
    const double west = area->west - kAreaMargin, east = area->east + kAreaMargin;
    const bool inside = area->west <= area->east ? point.x >= west && point.x <= east
                                                 : point.x >= west || point.x <= east;
    return inside || east - west >= 360 ? Reason::None : Reason::OutsideArea;
  }
};

Transformation::Transformation(std::string_view source, std::string_view target)
    : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  impl.context.reset(proj_context_create());
  if (!impl.context) throw text::Error(text::msg("geo", "PROJ non è partito"));
  proj_log_func(impl.context.get(), &impl, &Impl::log);
  proj_context_set_enable_network(impl.context.get(), 0);

  Impl::System from = impl.createSystem(source);
  Impl::System to = impl.createSystem(target);
  impl.sourceKind = from.kind;
  impl.targetKind = to.kind;
  const char* name = proj_get_name(from.crs.get());
  impl.sourceName = name ? name : "";

  impl.lastMessage.clear();
  const Pj operation(proj_create_crs_to_crs_from_pj(impl.context.get(), from.crs.get(),
                                                    to.crs.get(), nullptr, nullptr));
  if (!operation) {
    throw text::Error(noTransformation(source, target));
  }
  impl.operation.reset(proj_normalize_for_visualization(impl.context.get(), operation.get()));
  if (!impl.operation) {
    throw text::Error(noTransformation(source, target));
  }
  impl.accuracy = proj_coordoperation_get_accuracy(impl.context.get(), impl.operation.get());

  // PROJ keeps the one operation a definition spells out even when its grid
  // is missing; it would then fail on every point.
  const std::string missing = impl.missingGrids();
  if (!missing.empty()) {
    throw text::Error(text::msg("geo", "Nessuna trasformazione da \"%1\" a \"%2\" disponibile senza rete: il grigliato "
                                       "%3 non è installato")
                          .arg(trim(source))
            .arg(trim(target))
            .arg(missing));
  }

  // The projection's own area (UTM zone 34N: 18°E to 24°E, 0° to 84°N), not
  // the system's: EPSG gives some systems an area narrower than their use
  // (ETRS89 / UTM 34N only Finland and Norway).
  if (from.kind == SystemKind::Projected) {
    const Pj projection(proj_crs_get_coordoperation(impl.context.get(), from.horizontal.get()));
    double west = 0, south = 0, east = 0, north = 0;
    if (projection &&
        proj_get_area_of_use(impl.context.get(), projection.get(), &west, &south, &east, &north,
                             nullptr) &&
        west > -1000) {  // PROJ gives -1000 for an unknown bound
      impl.area = Impl::Area{west, south, east, north};
    }
  }
}

Transformation::~Transformation() = default;
Transformation::Transformation(Transformation&&) noexcept = default;
Transformation& Transformation::operator=(Transformation&&) noexcept = default;

SystemKind Transformation::sourceKind() const { return impl_->sourceKind; }
SystemKind Transformation::targetKind() const { return impl_->targetKind; }
const std::string& Transformation::sourceName() const { return impl_->sourceName; }
double Transformation::accuracy() const { return impl_->accuracy; }

bool Transformation::networkEnabled() const {
  return proj_context_is_network_enabled(impl_->context.get()) != 0;
}

void Transformation::apply(std::span<Point> points, std::span<Reason> outcomes) {
  Impl& impl = *impl_;
  const std::size_t count = std::min(points.size(), outcomes.size());
  if (count == 0) return;
  impl.input.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    if (beyondAnySystem(points[i])) points[i] = {kNaN, kNaN};
  }
  proj_errno_reset(impl.operation.get());
  proj_trans_generic(impl.operation.get(), PJ_FWD, &points[0].x, sizeof(Point), count,
                     &points[0].y, sizeof(Point), count, nullptr, 0, 0, nullptr, 0, 0);
  proj_errno_reset(impl.operation.get());
  // Failures are rare: only they are asked again, one by one, for a reason.
  for (std::size_t i = 0; i < count; ++i) {
    if (beyondAnySystem(impl.input[i])) {
      outcomes[i] = Reason::OutsideProjection;
      points[i] = {kNaN, kNaN};
      continue;
    }
    Reason reason = impl.check(points[i]);
    if (reason == Reason::TransformFailed) reason = impl.askAgain(impl.input[i]);
    outcomes[i] = reason;
    if (reason != Reason::None) points[i] = {kNaN, kNaN};
  }
}

OperationInfo Transformation::operationAt(Point point) {
  Impl& impl = *impl_;
  if (beyondAnySystem(point)) return {};
  proj_errno_reset(impl.operation.get());
  const PJ_COORD result =
      proj_trans(impl.operation.get(), PJ_FWD, proj_coord(point.x, point.y, 0, 0));
  const int error = proj_errno(impl.operation.get());
  proj_errno_reset(impl.operation.get());
  if (error != 0 || !std::isfinite(result.xy.x)) return {};
  const Pj used(proj_trans_get_last_used_operation(impl.operation.get()));
  if (!used) return {};
  const char* name = proj_get_name(used.get());
  return {name ? name : "", proj_coordoperation_get_accuracy(impl.context.get(), used.get())};
}

}  // namespace geo
