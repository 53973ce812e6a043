#include "geo/ring.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace geo {

namespace {

struct Vertex {
  double x;  // longitude, continuous from the first vertex on
  double y;
};

double turn(const Vertex& a, const Vertex& b, const Vertex& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int sign(double value) { return (value > 0) - (value < 0); }

// c on the segment a-b, given that the three are in line.
bool within(const Vertex& a, const Vertex& b, const Vertex& c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

bool segmentsMeet(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const int abc = sign(turn(a, b, c));
  const int abd = sign(turn(a, b, d));
  const int cda = sign(turn(c, d, a));
  const int cdb = sign(turn(c, d, b));
  if (abc * abd < 0 && cda * cdb < 0) return true;
  return (abc == 0 && within(a, b, c)) || (abd == 0 && within(a, b, d)) || (cda == 0 && within(c, d, a)) ||
         (cdb == 0 && within(c, d, b));
}

// An edge's range along one axis.
struct Span {
  double low;
  double high;
  std::size_t edge;
};

// The edges' ranges, by their low ends.
std::vector<Span> spansAlong(const std::vector<Vertex>& ring, double Vertex::*axis) {
  const std::size_t count = ring.size();
  std::vector<Span> spans(count);
  for (std::size_t e = 0; e < count; ++e) {
    const double a = ring[e].*axis;
    const double b = ring[(e + 1) % count].*axis;
    spans[e] = {std::min(a, b), std::max(a, b), e};
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
  return spans;
}

// How many pairs of ranges overlap: each range meets those before it that
// have not ended where it begins.
double overlappingPairs(const std::vector<Span>& spans) {
  std::vector<double> highs(spans.size());
  for (std::size_t k = 0; k < spans.size(); ++k) highs[k] = spans[k].high;
  std::sort(highs.begin(), highs.end());
  double pairs = 0;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const auto ended = std::lower_bound(highs.begin(), highs.end(), spans[k].low) - highs.begin();
    pairs += static_cast<double>(k) - static_cast<double>(ended);
  }
  return pairs;
}

}  // namespace

std::size_t distinctPointCount(std::span<const double> latitudes, std::span<const double> longitudes) {
  std::vector<std::pair<double, double>> points;
  const std::size_t n = std::min(latitudes.size(), longitudes.size());
  points.reserve(n);
  for (std::size_t k = 0; k < n; ++k) points.emplace_back(latitudes[k], longitudes[k]);
  std::sort(points.begin(), points.end());
  return static_cast<std::size_t>(std::unique(points.begin(), points.end()) - points.begin());
}

bool ringCrossesItself(std::span<const double> latitudes, std::span<const double> longitudes) {
  const std::size_t n = std::min(latitudes.size(), longitudes.size());
  if (n < 4) return false;  // three vertices make no crossing
  // Whole turns added to the longitudes, so that no edge is longer than
  // half the globe; the ring must come back to its first turn.
  auto step = [&](std::size_t from, std::size_t to) {
    const double change = longitudes[to] - longitudes[from];
    return change > 180 ? -360.0 : change < -180 ? 360.0 : 0.0;
  };
  std::vector<Vertex> ring;
  ring.reserve(n);
  double shift = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) shift += step(k - 1, k);
    const Vertex v{longitudes[k] + shift, latitudes[k]};
    if (ring.empty() || v.x != ring.back().x || v.y != ring.back().y) ring.push_back(v);
  }
  if (shift + step(n - 1, 0) != 0) return false;  // around a pole
  if (ring.size() > 1 && ring.back().x == ring.front().x && ring.back().y == ring.front().y) ring.pop_back();
  const std::size_t count = ring.size();
  if (count < 4) return false;

  // Edge e runs from vertex e to vertex e + 1 (the last back to the first);
  // a sweep tests only edges whose ranges overlap along its axis. Along
  // x, a ring drawn north and back (a road walked both ways) overlaps
  // everywhere, so the sweep takes the axis where fewer pairs overlap.
  const std::vector<Span> alongX = spansAlong(ring, &Vertex::x);
  const std::vector<Span> alongY = spansAlong(ring, &Vertex::y);
  const std::vector<Span>& spans = overlappingPairs(alongX) <= overlappingPairs(alongY) ? alongX : alongY;
  std::vector<Span> active;
  for (const Span& span : spans) {
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Span& f) { return f.high < span.low; }),
                 active.end());
    const std::size_t e = span.edge;
    for (const Span& other : active) {
      const std::size_t f = other.edge;
      if ((e + 1) % count == f || (f + 1) % count == e) continue;  // neighbours share a vertex
      if (segmentsMeet(ring[e], ring[(e + 1) % count], ring[f], ring[(f + 1) % count])) return true;
    }
    active.push_back(span);
  }
  return false;
}

}  // namespace geo
