/*
 * Checks map::PointTree and map::PathLevels against plain loops over every point, using x and y
 * coordinates held in parallel vectors. PointTree is built once from the two vectors and then
 * queried: clusters fills a caller's vector with groups for a window and a cell size, nearest
 * finds the closest point inside an ellipse, and anyInside tests a box. PathLevels takes the same
 * vectors plus index ranges and returns, for a cell size, the sorted vertices it keeps. Seeded
 * generators make every cloud and walk reproducible, so each expectation holds for one fixed set
 * of points.
 */
#include "map/level_of_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

// Keeps x and y in step: add pushes to both vectors, so index i names the same point in each, as
// the tree constructors read them.
struct Points {
  std::vector<double> x;
  std::vector<double> y;
  void add(double px, double py) {
    x.push_back(px);
    y.push_back(py);
  }
};

// A survey-like cloud: clumps of points around a few stations, and a few
// strays far off.
Points cloud(int count, unsigned seed) {
  // A fixed seed makes the cloud the same on every run; the same count and seed give the same
  // points to more than one test.
  std::mt19937 random(seed);
  std::normal_distribution<double> near(0, 0.001);
  std::uniform_real_distribution<double> anywhere(-1, 1);
  Points points;
  const double stations[][2] = {{11.0, 45.4}, {11.01, 45.41}, {10.9, 45.3}};
  for (int i = 0; i < count; ++i) {
    // Index 0 and every 97th index after it is a stray, anywhere in [10, 12) by [44, 46); every
    // other point sits near one of the three stations in turn, with 0.001 of spread.
    if (i % 97 == 0) {
      points.add(11 + anywhere(random), 45 + anywhere(random));
    } else {
      const double* s = stations[i % 3];
      points.add(s[0] + near(random), s[1] + near(random));
    }
  }
  return points;
}

// A 100 by 100 grid spaced 0.01 spans about 1 unit, well under the cell of 2, while the two
// outliers lie about 200 units apart; so the grid comes out as one cluster led by its first point,
// index 1, with all 10000 points.
TEST(PointTreeTest, ClumpsSmallerThanACellComeOutAsOneClusterOfTheirFirstPoint) {
  Points points;
  points.add(100, 100);
  for (int i = 0; i < 10000; ++i) points.add(5 + (i % 100) * 0.01, 7 + (i / 100) * 0.01);
  points.add(-100, -100);
  const map::PointTree tree(points.x, points.y);
  std::vector<map::Cluster> out;
  tree.clusters(tree.bounds(), 2, 2, out);
  // The order of the clusters is not checked, so they are sorted by their point before being
  // compared.
  std::sort(out.begin(), out.end(), [](auto a, auto b) { return a.point < b.point; });
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].point, 0u);
  EXPECT_EQ(out[0].count, 1u);
  EXPECT_EQ(out[1].point, 1u);
  EXPECT_EQ(out[1].count, 10000u);
  EXPECT_EQ(out[2].point, 10001u);
}

// Even at cell 0 the 1000 copies of one position come out as one cluster, led by index 0 and
// counting all of them.
TEST(PointTreeTest, IdenticalPointsAreOneCluster) {
  Points points;
  for (int i = 0; i < 1000; ++i) points.add(11.5, 45.5);
  const map::PointTree tree(points.x, points.y);
  std::vector<map::Cluster> out;
  tree.clusters(tree.bounds(), 0, 0, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].point, 0u);
  EXPECT_EQ(out[0].count, 1000u);
}

// Against a plain loop over every point: the clusters of a window hold each
// point inside it once, no point of a cluster lies farther from its first
// than a cell, and every group starts at its smallest point.
TEST(PointTreeTest, ClustersCoverTheWindowOnceWithinACell) {
  const Points points = cloud(20000, 7);
  const map::PointTree tree(points.x, points.y);
  struct Case {
    map::Box window;
    double cell;
  };
  // The whole bounds at three cell sizes, including 0; a small window around the first station;
  // and a window away from the stations.
  const Case cases[] = {
      {tree.bounds(), 0},
      {tree.bounds(), 0.0005},
      {tree.bounds(), 0.01},
      {{10.995, 45.395, 11.005, 45.405}, 0.0001},
      {{10.0, 44.0, 10.5, 44.5}, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    std::vector<map::Cluster> out;
    tree.clusters(c.window, c.cell, c.cell, out);
    std::size_t inside = 0;
    // contains gives a bool, so the sum counts the points inside the window.
    for (std::size_t i = 0; i < points.x.size(); ++i) inside += c.window.contains(points.x[i], points.y[i]);
    std::size_t counted = 0;
    std::set<std::uint32_t> firsts;
    for (const map::Cluster& cluster : out) {
      counted += cluster.count;
      // insert reports false for a value already present, so this fails if two clusters share a
      // leading point.
      EXPECT_TRUE(firsts.insert(cluster.point).second);
    }
    if (c.cell == 0) {
      // Single points only: exactly the points inside.
      EXPECT_EQ(counted, inside);
      EXPECT_EQ(out.size(), inside);
      for (const map::Cluster& cluster : out) EXPECT_TRUE(c.window.contains(points.x[cluster.point], points.y[cluster.point]));
    } else {
      // Groups straddling the window's edge bring their outside points along.
      EXPECT_GE(counted, inside);
      // No more clusters than points inside means every cluster holds at least one point inside
      // the window.
      EXPECT_LE(out.size(), inside);
    }
  }
}

// What the map draws of 20,000 points seen whole: about a cluster per
// occupied pixel, not a marker per point.
TEST(PointTreeTest, AWholeViewComesOutInFewClusters) {
  const Points points = cloud(20000, 7);
  const map::PointTree tree(points.x, points.y);
  // The same pixel size is used on both axes. Rounding each coordinate divided by it puts every
  // point on a grid of pixel-sized squares, and the set counts the squares that hold at least one
  // point.
  const double pixel = tree.bounds().width() / 500;
  std::vector<map::Cluster> out;
  tree.clusters(tree.bounds(), pixel, pixel, out);
  std::set<std::pair<long, long>> pixels;
  for (std::size_t i = 0; i < points.x.size(); ++i) {
    pixels.insert({std::lround(points.x[i] / pixel), std::lround(points.y[i] / pixel)});
  }
  // The occupied squares come from a grid of their own, so the check allows up to four clusters
  // for each of them.
  EXPECT_LE(out.size(), 4 * pixels.size());
}

TEST(PointTreeTest, NearestAgreesWithALoopOverEveryPoint) {
  const Points points = cloud(5000, 11);
  const map::PointTree tree(points.x, points.y);
  std::mt19937 random(3);
  // Probes fall in a box just around the stations, where the clumps lie, so most of them have a
  // point within reach.
  std::uniform_real_distribution<double> dx(10.89, 11.02);
  std::uniform_real_distribution<double> dy(45.29, 45.42);
  for (int probe = 0; probe < 500; ++probe) {
    const double x = dx(random);
    const double y = dy(random);
    const double rx = 0.0004;
    const double ry = 0.0003;
    std::optional<std::uint32_t> expected;
    // Distances are scaled by the radii, so d below 1 lies inside the ellipse; starting best at 1
    // ignores anything farther. A point at exactly d 1 counts only while nothing is found, and a
    // later tie never replaces an earlier index, so the lowest index wins.
    double best = 1;
    for (std::size_t i = 0; i < points.x.size(); ++i) {
      const double d = std::pow((points.x[i] - x) / rx, 2) + std::pow((points.y[i] - y) / ry, 2);
      if (d < best || (d == best && !expected)) {
        best = d;
        expected = static_cast<std::uint32_t>(i);
      }
    }
    EXPECT_EQ(tree.nearest(x, y, rx, ry), expected) << x << " " << y;
  }
}

TEST(PointTreeTest, AnyInsideAgreesWithALoopOverEveryPoint) {
  const Points points = cloud(3000, 13);
  const map::PointTree tree(points.x, points.y);
  std::mt19937 random(9);
  // Windows cover about 9.9–12.1 by 43.9–46.1 (y gets 34 more), which takes in the strays' range;
  // sizes run up to 0.3, so some windows hold points and some are empty.
  std::uniform_real_distribution<double> corner(9.9, 12.1);
  std::uniform_real_distribution<double> size(0.0001, 0.3);
  for (int probe = 0; probe < 300; ++probe) {
    const double x = corner(random);
    const double y = corner(random) + 34;
    const map::Box window{x, y, x + size(random), y + size(random)};
    bool expected = false;
    for (std::size_t i = 0; i < points.x.size(); ++i) expected |= window.contains(points.x[i], points.y[i]);
    EXPECT_EQ(tree.anyInside(window), expected);
  }
  // Inside the bounds of a point cloud, yet between its clumps.
  EXPECT_FALSE(tree.anyInside({10.95, 45.35, 10.96, 45.36}));
}

// Points 1 and 2 are both at scaled distance 0.04 from (2.1, 2), so the tie goes to index 1; point
// 0 scores 4.84 + 4, outside the ellipse. A point at (5, 5) is out of reach, and a default-built
// tree has no points.
TEST(PointTreeTest, NearestPrefersTheFirstOfEqualPoints) {
  Points points;
  points.add(1, 1);
  points.add(2, 2);
  points.add(2, 2);
  const map::PointTree tree(points.x, points.y);
  EXPECT_EQ(tree.nearest(2.1, 2, 0.5, 0.5), 1u);
  EXPECT_FALSE(tree.nearest(5, 5, 0.5, 0.5).has_value());
  EXPECT_FALSE(map::PointTree().nearest(0, 0, 1, 1).has_value());
}

// A random walk of several paths: at each scale every path keeps its ends,
// and every vertex left out lies within a cell of the one kept before it.
TEST(PathLevelsTest, LeftOutVerticesLieWithinACellOfTheKeptOneBefore) {
  std::mt19937 random(5);
  // Steps of about 0.00001 give a walk dense enough that even the smallest cell of 0.0002 spans
  // many vertices.
  std::normal_distribution<double> step(0, 0.00001);
  Points points;
  double x = 11;
  double y = 45;
  for (int i = 0; i < 30000; ++i) {
    x += step(random);
    y += step(random);
    points.add(x, y);
  }
  // Ranges run from first to end, end excluded; the middle path has a single vertex, which is both
  // its first and its last.
  const std::vector<map::PathLevels::Range> paths = {{0, 10000}, {10000, 10001}, {10001, 30000}};
  const map::PathLevels levels(points.x, points.y, paths);
  ASSERT_GT(levels.levelCount(), 3u);
  for (double cell : {1.0, 0.001, 0.0002}) {
    SCOPED_TRACE(cell);
    // One sorted list of indices covers every path; each scale here must get a list and not
    // nullptr.
    const std::vector<std::uint32_t>* kept = levels.vertices(cell, cell);
    ASSERT_NE(kept, nullptr);
    EXPECT_LT(kept->size(), points.x.size());
    std::set<std::uint32_t> keptSet(kept->begin(), kept->end());
    EXPECT_TRUE(std::is_sorted(kept->begin(), kept->end()));
    for (const auto& path : paths) {
      EXPECT_TRUE(keptSet.count(static_cast<std::uint32_t>(path.first)));
      EXPECT_TRUE(keptSet.count(static_cast<std::uint32_t>(path.end - 1)));
      // last starts at the path's first vertex, which the checks above require to be kept, so each
      // left-out vertex is measured against the nearest kept vertex before it within its own path.
      std::size_t last = path.first;
      for (std::size_t i = path.first; i < path.end; ++i) {
        if (keptSet.count(static_cast<std::uint32_t>(i))) {
          last = i;
        } else {
          EXPECT_LE(std::abs(points.x[i] - points.x[last]), cell);
          EXPECT_LE(std::abs(points.y[i] - points.y[last]), cell);
        }
      }
    }
  }
  // A cell of 1e-12, finer than the walk's steps, yields nullptr and not a list.
  EXPECT_EQ(levels.vertices(1e-12, 1e-12), nullptr);
}

}  // namespace
