#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace map {

// A rectangle of the plane: its least and greatest x and y.
struct Box {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;

  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
  bool intersects(const Box& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  bool contains(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

// Points that one cell of the screen shows as one: the first of them (the
// smallest index) and how many they are.
struct Cluster {
  std::uint32_t point;
  std::uint32_t count;
};

// The points of a map in a quadtree, built once for a set of points, so that
// a frame costs what the screen can show rather than the number of points:
// the points that fall within a pixel come out as one cluster.
class PointTree {
 public:
  PointTree() = default;
  // x east, y north, one entry per point; at most 2^32 - 1 points.
  PointTree(std::span<const double> x, std::span<const double> y);

  std::size_t size() const { return order_.size(); }
  // The smallest box around every point; all zero without points.
  const Box& bounds() const { return bounds_; }

  // Appends the points inside `window`, grouped so that each group lies
  // within a box no wider than cellWidth and no taller than cellHeight (the
  // pixel); a group never spans more than it may, but points of one pixel
  // may come in more than one group.
  void clusters(const Box& window, double cellWidth, double cellHeight, std::vector<Cluster>& out) const;

  // Whether any point lies inside the window.
  bool anyInside(const Box& window) const;

  // The point nearest to (x, y) among those inside the ellipse of radii rx
  // and ry around it, distances measured in those radii; of equally near
  // points the smallest index; nullopt when none is inside.
  std::optional<std::uint32_t> nearest(double x, double y, double rx, double ry) const;

 private:
  struct Node {
    Box box;
    std::uint32_t first = 0;  // its points in order_: first .. first + count - 1
    std::uint32_t count = 0;
    std::uint32_t children = 0;  // the index of its first child, the others following
    std::uint32_t childCount = 0;  // 0 for a leaf
    std::uint32_t smallest = 0;  // its smallest point index
  };

  void build(std::uint32_t node, std::span<const std::uint64_t> codes, int depth);

  Box bounds_;
  std::vector<std::uint32_t> order_;  // the point indices, in quadtree order
  std::vector<double> x_;             // the coordinates, in the same order
  std::vector<double> y_;
  std::vector<Node> nodes_;
};

// Paths simplified once per scale, so that a frame draws about one vertex a
// pixel: at a level, a vertex is left out when it falls in the same cell of
// the level's grid as the vertex kept before it. Each path keeps its first
// and last vertex.
class PathLevels {
 public:
  struct Range {
    std::size_t first;  // the path's points: first .. end - 1
    std::size_t end;
  };

  PathLevels() = default;
  // The points of every path, x east and y north; the paths as ranges of
  // them, in order and not overlapping.
  PathLevels(std::span<const double> x, std::span<const double> y, std::span<const Range> paths);

  // The vertices to draw when a pixel is cellWidth by cellHeight, as point
  // indices in path order, the coarsest level whose cells fit in a pixel;
  // nullptr when that is every vertex.
  const std::vector<std::uint32_t>* vertices(double cellWidth, double cellHeight) const;

  std::size_t levelCount() const { return levels_.size(); }

 private:
  Box bounds_;
  std::vector<std::vector<std::uint32_t>> levels_;  // level l: cells of bounds / 2^l
};

}  // namespace map
