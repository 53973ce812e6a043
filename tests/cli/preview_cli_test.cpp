/*
 * Runs the command-line program on a small tab-separated table of three points written with
 * decimal commas, and checks the --preview option: the PNG it writes, the world file beside it,
 * and its usage errors. SetUp gives each test its own temporary folder and TearDown removes it, so
 * the fixed file names never meet across tests. What a run must give depends on
 * PINTARA_HAS_PREVIEW: with it, a picture of the size asked for; without it, status 1 and no
 * picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/system.h"

namespace {

namespace fs = std::filesystem;

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = pathOf(test_support::newTempFolder("pintara-preview")); }
  void TearDown() override { test_support::removeTempFolder(utf8Of(dir_)); }
  test_support::ProgramRun run(const std::vector<std::string>& args) {
    return test_support::runProgram(PINTARA_KML_CLI, args);
  }
  // Writes the table afresh on each call and returns its path; the points span longitude 10.98 to
  // 10.995 and latitude 45.43 to 45.44, so their middle is 10.9875, 45.435.
  fs::path table() {
    const fs::path p = dir_ / "rilievo.txt";
    putBytes(utf8Of(p), "Punto\tLat\tLon\r\n1\t45,43\t10,98\r\n2\t45,44\t10,99\r\n3\t45,435\t10,995\r\n");
    return p;
  }
  fs::path dir_;
};

// The width and height a PNG's header gives.
// Unused where the build has no preview (no GUI).
[[maybe_unused]] std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& bytes) {
  // Fewer than 24 bytes, or no PNG signature, give {0, 0}, which matches no size a test expects;
  // otherwise width and height are the big-endian 32-bit values at offsets 16 and 20, in the IHDR
  // chunk.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto number = [&](std::size_t at) {
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) n = n << 8 | static_cast<unsigned char>(bytes[at + k]);
    return n;
  };
  return {number(16), number(20)};
}

// Returns the numbers in file order: pixel width, two rotation terms, pixel height (negative, as
// rows go down), then x and y of the upper-left pixel's centre; reading stops at the first text
// that is not a number.
[[maybe_unused]] std::vector<double> worldFile(const fs::path& path) {
  std::istringstream in(fileBytes(utf8Of(path)));
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

TEST_F(PreviewTest, WritesThePictureOfTheRunAndItsWorldFile) {
  const fs::path png = dir_ / "mappa.png";
  const test_support::ProgramRun r = run({"--preview", utf8Of(png), "--size", "640x480", utf8Of(table())});
#if PINTARA_HAS_PREVIEW
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pngSize(fileBytes(utf8Of(png))), (std::pair<std::uint32_t, std::uint32_t>{640, 480}));
  EXPECT_FALSE(fs::exists(dir_ / "rilievo.kml"));  // a picture instead of the KML
  // Degrees of the flat map: the points' middle in the picture's middle.
  const std::vector<double> world = worldFile(dir_ / "mappa.pgw");
  ASSERT_EQ(world.size(), 6u);
  EXPECT_GT(world[0], 0);
  EXPECT_LT(world[3], 0);
  // The middle of 640 pixels is pixel 319.5, so the upper-left x plus 319.5 pixel widths must land
  // within one pixel of 10.9875; down the 480 rows, 239.5 pixel heights must reach 45.435.
  EXPECT_NEAR(world[4] + world[0] * 319.5, 10.9875, world[0]);
  EXPECT_NEAR(world[5] + world[3] * 239.5, 45.435, -world[3]);
#else
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not available in this build"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(png));
#endif
}

#if PINTARA_HAS_PREVIEW
// A background that cannot be had: the picture all the same, in Web
// Mercator metres, the reason said, no wait.
TEST_F(PreviewTest, ABackgroundNotAvailableIsSaidAndThePictureWritten) {
  const fs::path png = dir_ / "sfondo.png";
  const test_support::ProgramRun r =
      run({"--preview", utf8Of(png), "--background", "http://127.0.0.1:1/{z}/{x}/{y}.png", utf8Of(table())});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("pintara-kml: the background is not available: "), std::string::npos) << r.err;
  // With no --size, the picture is 1024 by 768.
  EXPECT_EQ(pngSize(fileBytes(utf8Of(png))), (std::pair<std::uint32_t, std::uint32_t>{1024, 768}));
  const std::vector<double> world = worldFile(dir_ / "sfondo.pgw");
  ASSERT_EQ(world.size(), 6u);
  // Square pixels: the width equals the height with its sign turned.
  EXPECT_NEAR(world[0], -world[3], 1e-9);
  EXPECT_NEAR(world[4] + world[0] * 511.5, 1223122.9, world[0]);  // 10.9875° E
}
#endif

TEST_F(PreviewTest, UsageErrors) {
  const std::string t = utf8Of(table());
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--preview", "p.png", "--size", "10x10", t}, "--size takes WIDTHxHEIGHT"},
      {{"--preview", "p.png", "--size", "9000x100", t}, "--size takes WIDTHxHEIGHT"},
      {{"--preview", "p.png", "--size", "800", t}, "--size takes WIDTHxHEIGHT"},
      {{"--background", "osm", t}, "--background is for the picture of --preview"},
      {{"--preview", "p.png", "--background-layer", "orto", t}, "--background-layer names the layer"},
      {{"--preview", "p.png", "--background", "https://example.org/wms", t}, "--background takes osm"},
      {{"--preview", "p.png", "-o", "x.kml", t}, "--preview writes a picture, not KML"},
  };
  // Each bad combination must end with status 2 and its message on standard error; the size checks
  // refuse 10x10 and 9000x100 as well as a size with no height.
  for (const Case& c : cases) {
    const test_support::ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
