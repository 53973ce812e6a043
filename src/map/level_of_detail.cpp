/*
 * Builds two indexes so that a frame's drawing cost follows the screen rather than the data.
 * PointTree gives each point a 42-bit code by interleaving its x and y cells on a 2^21 grid. It
 * radix-sorts the codes along with the point indices, copies the coordinates into that order, and
 * splits the sorted range two code bits per level into quadtree nodes kept in one vector, each
 * node's children side by side. clusters, anyInside and nearest then walk the nodes with an
 * explicit stack, pruning by each node's tight box. PathLevels thins each path once per grid
 * level, and vertices picks the coarsest level whose cells fit a pixel.
 */
#include "map/level_of_detail.h"

#include <algorithm>
#include <limits>

namespace map {

namespace {

// Cells per axis of the finest grid: 2^21, so that two coordinates
// interleave into 42 bits.
constexpr int kBits = 21;
// 2^21 is 2097152 cells per axis. A coordinate at the box's maximum maps to exactly kCells, and
// Grid::cell clamps it into the last cell.
constexpr std::uint32_t kCells = std::uint32_t{1} << kBits;
// Points a leaf holds before it is split.
constexpr std::uint32_t kLeafPoints = 16;

// Callers pass spans of equal length; an empty set gives a default Box.
Box boundsOf(std::span<const double> x, std::span<const double> y) {
  if (x.empty()) return {};
  Box box{x[0], y[0], x[0], y[0]};
  for (std::size_t i = 1; i < x.size(); ++i) {
    box.minX = std::min(box.minX, x[i]);
    box.maxX = std::max(box.maxX, x[i]);
    box.minY = std::min(box.minY, y[i]);
    box.maxY = std::max(box.maxY, y[i]);
  }
  return box;
}

// A coordinate's cell on the finest grid.
class Grid {
 public:
  // An extent of zero gets scale 0, so every point on that axis (say, points all on one vertical
  // line) lands in cell 0 instead of dividing by zero.
  explicit Grid(const Box& bounds)
      : minX_(bounds.minX),
        minY_(bounds.minY),
        scaleX_(bounds.width() > 0 ? kCells / bounds.width() : 0),
        scaleY_(bounds.height() > 0 ? kCells / bounds.height() : 0) {}

  std::uint32_t cellX(double x) const { return cell((x - minX_) * scaleX_); }
  std::uint32_t cellY(double y) const { return cell((y - minY_) * scaleY_); }

 private:
  // The negated test sends negatives and NaN to cell 0. Example: width 10 gives a scale of
  // 209715.2, so x = minX + 2.5 is cell 524288, and x = maxX gives 2097152, clamped to 2097151.
  static std::uint32_t cell(double at) {
    if (!(at > 0)) return 0;
    return at >= kCells - 1 ? kCells - 1 : static_cast<std::uint32_t>(at);
  }

  double minX_;
  double minY_;
  double scaleX_;
  double scaleY_;
};

// The bits of v at every other place, from bit 0 up.
std::uint64_t spread(std::uint32_t v) {
  // Each step splits every bit group in two and moves its upper half up, so bit i of v ends at bit
  // 2i: v = 0b11 becomes 0b101 and v = 0b10 becomes 0b100.
  std::uint64_t x = v;
  x = (x | x << 16) & 0x0000FFFF0000FFFFull;
  x = (x | x << 8) & 0x00FF00FF00FF00FFull;
  x = (x | x << 4) & 0x0F0F0F0F0F0F0F0Full;
  x = (x | x << 2) & 0x3333333333333333ull;
  x = (x | x << 1) & 0x5555555555555555ull;
  return x;
}

// Sorts the codes and carries the indices along: three passes of 14 bits
// over the 42 bits of a code.
void radixSort(std::vector<std::uint64_t>& codes, std::vector<std::uint32_t>& indices) {
  constexpr int kDigit = 14;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigit;
  std::vector<std::uint64_t> codesOut(codes.size());
  std::vector<std::uint32_t> indicesOut(indices.size());
  std::vector<std::size_t> counts(kBuckets);
  // Least significant digit first. Each pass is a stable counting sort, so the order set by the
  // lower digits survives the later passes, and for equal codes so does the original index order.
  for (int shift = 0; shift < 2 * kBits; shift += kDigit) {
    std::fill(counts.begin(), counts.end(), 0);
    for (std::uint64_t code : codes) ++counts[code >> shift & (kBuckets - 1)];
    // Turns the counts into each bucket's first output slot: counts {2, 0, 3} become {0, 2, 2}.
    std::size_t total = 0;
    for (std::size_t& count : counts) {
      const std::size_t here = count;
      count = total;
      total += here;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const std::size_t at = counts[codes[i] >> shift & (kBuckets - 1)]++;
      codesOut[at] = codes[i];
      indicesOut[at] = indices[i];
    }
    // Swapping makes this pass's output the next pass's input; after the third pass the sorted
    // data sits in codes and indices.
    codes.swap(codesOut);
    indices.swap(indicesOut);
  }
}

Box unite(const Box& a, const Box& b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

}  // namespace

// Only the first min(x.size(), y.size()) points are used. With no points, nodes_ stays empty, and
// every query checks for that first.
PointTree::PointTree(std::span<const double> x, std::span<const double> y) {
  const std::size_t count = std::min(x.size(), y.size());
  if (count == 0) return;
  x = x.first(count);
  y = y.first(count);
  bounds_ = boundsOf(x, y);
  const Grid grid(bounds_);
  std::vector<std::uint64_t> codes(count);
  order_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // x's cell takes the even bits and y's the odd bits, so sorting the codes lays the points out
    // in Z order and the points of every quadtree cell form one contiguous run.
    codes[i] = spread(grid.cellX(x[i])) | spread(grid.cellY(y[i])) << 1;
    order_[i] = static_cast<std::uint32_t>(i);
  }
  radixSort(codes, order_);
  x_.resize(count);
  y_.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    // order_[k] maps position k back to the caller's index; x_ and y_ follow the same order, so a
    // node's points are read consecutively.
    x_[k] = x[order_[k]];
    y_[k] = y[order_[k]];
  }
  nodes_.push_back(Node{{}, 0, static_cast<std::uint32_t>(count), 0, 0, 0});
  build(0, codes, 0);
}

// Recursive. codes must be the sorted codes, index-aligned with x_, y_ and order_.
void PointTree::build(std::uint32_t node, std::span<const std::uint64_t> codes, int depth) {
  const std::uint32_t first = nodes_[node].first;
  const std::uint32_t count = nodes_[node].count;
  // A node at depth kBits has used all 42 bits: its points share one finest cell and cannot be
  // split further.
  if (count <= kLeafPoints || depth == kBits) {
    Box box{x_[first], y_[first], x_[first], y_[first]};
    std::uint32_t smallest = order_[first];
    for (std::uint32_t k = first + 1; k < first + count; ++k) {
      box = unite(box, {x_[k], y_[k], x_[k], y_[k]});
      smallest = std::min(smallest, order_[k]);
    }
    nodes_[node].box = box;
    nodes_[node].smallest = smallest;
    return;
  }
  // The codes share every bit above this depth's two; they split the range
  // into up to four quadrants, in order.
  const int shift = 2 * (kBits - 1 - depth);
  // bounds[q] is the offset within the node's range where quadrant q begins; bounds[4] is the
  // range's end.
  std::uint32_t bounds[5] = {0, 0, 0, 0, count};
  for (std::uint64_t quadrant = 1; quadrant < 4; ++quadrant) {
    // Within the node's run the codes are sorted and share their higher bits, so the two-bit digit
    // at shift never decreases and partition_point finds each quadrant's start by binary search.
    // At depth 0, shift is 40.
    const auto at = std::partition_point(codes.begin() + first, codes.begin() + first + count,
                                         [&](std::uint64_t code) { return (code >> shift & 3) < quadrant; });
    bounds[quadrant] = static_cast<std::uint32_t>(at - (codes.begin() + first));
  }
  // All children are appended before any recursion, so they stay adjacent, and the grandchildren
  // come after them. An empty quadrant gets no node.
  const auto children = static_cast<std::uint32_t>(nodes_.size());
  std::uint32_t made = 0;
  for (int q = 0; q < 4; ++q) {
    if (bounds[q + 1] == bounds[q]) continue;
    nodes_.push_back(Node{{}, first + bounds[q], bounds[q + 1] - bounds[q], 0, 0, 0});
    ++made;
  }
  nodes_[node].children = children;
  nodes_[node].childCount = made;
  // nodes_ is indexed afresh after each call rather than held by reference, because push_back in
  // the recursion may reallocate it.
  for (std::uint32_t c = children; c < children + made; ++c) build(c, codes, depth + 1);
  // A parent's box is the union of its children's boxes, and its smallest is their minimum, so
  // both are known only once every child is built. made is at least 1 because count is positive.
  Box box = nodes_[children].box;
  std::uint32_t smallest = nodes_[children].smallest;
  for (std::uint32_t c = children + 1; c < children + made; ++c) {
    box = unite(box, nodes_[c].box);
    smallest = std::min(smallest, nodes_[c].smallest);
  }
  nodes_[node].box = box;
  nodes_[node].smallest = smallest;
}

// Depth first. A node that meets the window and whose box fits within one pixel comes out whole,
// as one cluster of its smallest index and count, without visiting its points.
void PointTree::clusters(const Box& window, double cellWidth, double cellHeight, std::vector<Cluster>& out) const {
  if (nodes_.empty()) return;
  std::vector<std::uint32_t> stack = {0};
  while (!stack.empty()) {
    const Node& node = nodes_[stack.back()];
    stack.pop_back();
    if (!node.box.intersects(window)) continue;
    if (node.box.width() <= cellWidth && node.box.height() <= cellHeight) {
      out.push_back({node.smallest, node.count});
    } else if (node.childCount == 0) {
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        if (window.contains(x_[k], y_[k])) out.push_back({order_[k], 1});
      }
    } else {
      // Pushed last to first, so that the first child comes out first.
      for (std::uint32_t c = node.children + node.childCount; c-- > node.children;) stack.push_back(c);
    }
  }
}

bool PointTree::anyInside(const Box& window) const {
  if (nodes_.empty()) return false;
  std::vector<std::uint32_t> stack = {0};
  while (!stack.empty()) {
    const Node& node = nodes_[stack.back()];
    stack.pop_back();
    if (!node.box.intersects(window)) continue;
    // Node boxes are tight around their points, so a box lying wholly inside the window means some
    // point is inside.
    if (window.contains(node.box.minX, node.box.minY) && window.contains(node.box.maxX, node.box.maxY)) return true;
    if (node.childCount == 0) {
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        if (window.contains(x_[k], y_[k])) return true;
      }
    } else {
      for (std::uint32_t c = node.children; c < node.children + node.childCount; ++c) stack.push_back(c);
    }
  }
  return false;
}

std::optional<std::uint32_t> PointTree::nearest(double x, double y, double rx, double ry) const {
  // A radius that is not positive, or is NaN, gives no ellipse and so no point.
  if (nodes_.empty() || !(rx > 0) || !(ry > 0)) return std::nullopt;
  std::optional<std::uint32_t> best;
  // Distances are in units of the radii, with 1 on the ellipse, so starting at 1 admits only
  // points inside or on it. Example: rx = 2, ry = 1 and an offset of (1, 0.5) give 0.25 + 0.25 =
  // 0.5.
  double bestDistance = 1;
  auto distance = [&](double dx, double dy) { return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry); };
  std::vector<std::uint32_t> stack = {0};
  while (!stack.empty()) {
    const Node& node = nodes_[stack.back()];
    stack.pop_back();
    // The offset from (x, y) to the nearest side of the box, 0 on an axis where the point lies
    // within it. No point of the node can be nearer than this, so the node is skipped when even
    // this exceeds the best so far.
    const double dx = std::max({node.box.minX - x, 0.0, x - node.box.maxX});
    const double dy = std::max({node.box.minY - y, 0.0, y - node.box.maxY});
    if (distance(dx, dy) > bestDistance) continue;
    if (node.childCount == 0) {
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        const double d = distance(x_[k] - x, y_[k] - y);
        // Equal distances go to the smaller original index, whatever order the nodes are visited
        // in.
        if (d < bestDistance || (d == bestDistance && (!best || order_[k] < *best))) {
          best = order_[k];
          bestDistance = d;
        }
      }
    } else {
      for (std::uint32_t c = node.children; c < node.children + node.childCount; ++c) stack.push_back(c);
    }
  }
  return best;
}

PathLevels::PathLevels(std::span<const double> x, std::span<const double> y, std::span<const Range> paths) {
  const std::size_t count = std::min(x.size(), y.size());
  bounds_ = boundsOf(x.first(count), y.first(count));
  const Grid grid(bounds_);
  std::vector<std::uint32_t> cellX(count);
  std::vector<std::uint32_t> cellY(count);
  for (std::size_t i = 0; i < count; ++i) {
    cellX[i] = grid.cellX(x[i]);
    cellY[i] = grid.cellY(y[i]);
  }
  // At level l a cell is given by the top l bits of each axis, a 2^l by 2^l grid over the bounds.
  // Level 0 has a single cell, so each path keeps only its first and last vertex.
  for (int level = 0; level <= kBits; ++level) {
    const int shift = kBits - level;
    std::vector<std::uint32_t> kept;
    for (const Range& path : paths) {
      const std::size_t end = std::min(path.end, count);
      // Empty ranges, and ranges that start past the points, add nothing.
      if (path.first >= end) continue;
      std::size_t last = path.first;
      kept.push_back(static_cast<std::uint32_t>(last));
      for (std::size_t i = path.first + 1; i < end; ++i) {
        // Each vertex is compared with the last vertex kept, not the previous one. So a run of
        // vertices within one cell keeps only its first, plus the path's final vertex.
        if (i + 1 == end || cellX[i] >> shift != cellX[last] >> shift || cellY[i] >> shift != cellY[last] >> shift) {
          kept.push_back(static_cast<std::uint32_t>(i));
          last = i;
        }
      }
    }
    // A level that keeps most vertices saves little over drawing them all.
    if (kept.size() * 2 > count) break;
    levels_.push_back(std::move(kept));
  }
}

// Level l's cells are the bounds divided by 2^l, and the loop returns the coarsest level whose
// cells are no larger than the pixel. Example: width 1000 and cellWidth 10 need 2^l ≥ 100, so
// level 7 (cells 7.8125 wide), provided it is stored and the height fits too.
const std::vector<std::uint32_t>* PathLevels::vertices(double cellWidth, double cellHeight) const {
  for (std::size_t level = 0; level < levels_.size(); ++level) {
    const double cells = static_cast<double>(std::uint64_t{1} << level);
    if (bounds_.width() / cells <= cellWidth && bounds_.height() / cells <= cellHeight) return &levels_[level];
  }
  // No stored level is fine enough, so the caller draws every vertex.
  return nullptr;
}

}  // namespace map
