// The map's drawing of a million points, timed as the window meets it: the
// scene and its structures built once for the table (off the window's
// thread in the window), then frames of 1000 x 700 pixels: the whole survey
// in sight, panning, zoomed in; single points and paths.
// Prints each time against the target of 200 ms a frame. Then 100,000
// points panned over a background of tiles already fetched (from a tile
// server on 127.0.0.1 started here), frame by frame against the same pan
// without tiles, target 16 ms.
// Usage: map_draw [ROWS]
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <ctime>
#include <string>
#include <vector>

#include "geo/reference_system.h"
#include "table/row_source.h"
#include "table/table.h"
#include "table/table_snapshot.h"
#include "ui/map/mappa_disegno.h"
#include "ui/map/tessere.h"
#ifdef PINTARA_WITH_NETWORK
#include "ui/map/tile_server.h"
#endif

namespace {

// report compares each case's worst processor time with this target, not its median.
constexpr double kTargetMilliseconds = 200;

// The processor time of this thread: on a machine shared with builds the
// wall clock also counts the time others took.
double cpuMilliseconds() {
  timespec now{};
  // CLOCK_THREAD_CPUTIME_ID counts only the calling thread, so work done on other threads is not
  // included.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A long survey: stations along a winding road, points scattered around
// each, the colour changing every 5000 rows, the point numbers jumping
// every 2000 rows (a path cut there).
table::Table survey(int rows) {
  table::Table t;
  const char* headers[] = {"Punto", "Lat", "Lon", "Colore"};
  for (int c = 0; c < 4; ++c) {
    t.appendColumn();
    t.setHeader(c, headers[c]);
  }
  t.setRowCount(rows);
  // The fixed seed 1 makes every run draw the same points.
  std::mt19937 random(1);
  // The scatter has a standard deviation of 0.0006 degrees around each station on the road.
  std::normal_distribution<double> spread(0, 0.0006);
  const char* colours[] = {"verde", "rosso", "blu", "giallo", "arancione", "viola"};
  char text[32];
  for (int r = 0; r < rows; ++r) {
    // s runs from 0 to just under 1 along the table, so the road drifts 0.08 degrees in latitude
    // and 0.12 in longitude over the whole survey.
    const double s = static_cast<double>(r) / rows;
    const double lat = 45.40 + 0.08 * s + 0.01 * std::sin(s * 25) + spread(random);
    const double lon = 10.95 + 0.12 * s + 0.015 * std::cos(s * 17) + spread(random);
    // The numbers jump by 11 every 2000 rows: row 1999 gives 2000, and row 2000 gives 2011.
    t.setCell(0, r, std::to_string(r + 1 + (r / 2000) * 10));
    std::snprintf(text, sizeof text, "%.7f", lat);
    t.setCell(1, r, text);
    std::snprintf(text, sizeof text, "%.7f", lon);
    t.setCell(2, r, text);
    // The colour changes every 5000 rows and cycles through the six names.
    t.setCell(3, r, colours[(r / 5000) % 6]);
  }
  return t;
}

struct Times {
  double median;
  double worst;
  double cpuMedian;
  double cpuWorst;
};

// frame is called with the frame index, count times. Each frame is timed on both the wall clock
// and the thread's processor clock.
template <class Frame>
Times frames(int count, Frame frame) {
  std::vector<double> times;
  std::vector<double> cpu;
  for (int i = 0; i < count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMilliseconds();
    frame(i);
    cpu.push_back(cpuMilliseconds() - cpuStart);
    times.push_back(millisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  // The median is the element at size / 2 of the sorted times: index 5 of 11, or index 30 of 60.
  // The two lists are sorted separately, so the wall median and the processor median can come from
  // different frames.
  return {times[times.size() / 2], times.back(), cpu[cpu.size() / 2], cpu.back()};
}

// last is the account of the final frame drawn. The verdict depends only on the worst processor
// time.
void report(const char* what, Times times, const Resoconto& last) {
  std::printf("  %-28s wall median %6.1f worst %6.1f ms, processor median %6.1f worst %6.1f ms"
              " (%zu clusters, %zu vertices, %zu labels) %s\n",
              what, times.median, times.worst, times.cpuMedian, times.cpuWorst, last.gruppi, last.vertici, last.etichette,
              times.cpuWorst < kTargetMilliseconds ? "under 200 ms" : "OVER 200 ms");
}

#ifdef PINTARA_WITH_NETWORK
// 100,000 single points panned over cached tiles, each frame with the
// background and then without it, so that both meet the same machine.
void overTiles() {
  constexpr int kRows = 100000;
  constexpr double kTarget = 16;
  std::printf("single points over a background of tiles, %d rows, target %.0f ms a frame\n", kRows, kTarget);
  const table::Table table = survey(kRows);
  kml::Options options;
  options.numberFormat = kml::NumberFormat::Point;
  options.colourSource = kml::ColourSource::Column;
  kml::RoleSelection roles{"Lat", "Lon", std::nullopt, std::nullopt, "Colore"};
  geo::ReferenceSystem system;
  table::TableRows rows(table);
  const std::shared_ptr<Disegno> disegno = faiDisegno(rows, options, roles, system);

  TileServer server;
  // If the local tile server cannot start, this part is skipped and the rest of the benchmark is
  // unaffected.
  if (!server.start()) {
    std::printf("  no tile server on 127.0.0.1: skipped\n");
    return;
  }
  QTemporaryDir cache;
  Tessere tessere;
  // The tile cache is limited to 200 << 20 bytes, that is 200 MiB, in a temporary folder that
  // QTemporaryDir removes.
  tessere.setCache(cache.path(), 200 << 20);
  tessere.setSfondo(Sfondo::servizio((server.base() + QStringLiteral("/{z}/{x}/{y}.png")).toStdString(), "", "© Prova"));
  QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
  std::vector<map::Cluster> gruppi;
  // The view is fitted to the points' bounds, then zoomed four times about (500, 350), the centre
  // of the 1000 x 700 image.
  Vista start = Vista::adatta(disegno->punti.bounds(), image.size());
  start.zoom(QPointF(500, 350), 4);  // some 25,000 points in sight
  start.mercatore = true;
  Aspetto withTiles{-1, text::Language::Italian};
  withTiles.sfondo = &tessere;
  Aspetto without{-1, text::Language::Italian};
  // The pan once, each frame's tiles fetched before the next.
  Vista moving = start;
  // This untimed pan walks the same 60 views. After each frame, events are processed up to 500
  // times, 10 ms each, while tiles are still pending, so the timed pan finds them cached.
  for (int i = 0; i < 60; ++i) {
    moving.sposta(QPointF(5, 3));
    disegnaMappa(image, disegno.get(), moving, withTiles, gruppi);
    for (int wait = 0; wait < 500 && tessere.inAttesa(); ++wait) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  std::printf("  %lld tiles fetched over loopback\n", static_cast<long long>(server.paths.size()));
  std::vector<double> tiled, bare, tiledCpu, bareCpu;
  Resoconto last;
  // The view is reset to the start so that the timed pan covers exactly the views fetched above.
  moving = start;
  for (int i = 0; i < 60; ++i) {
    moving.sposta(QPointF(5, 3));
    // Each view is drawn first with tiles and then without, one after the other, so both draws
    // meet the same load on the machine.
    auto begin = std::chrono::steady_clock::now();
    double cpu = cpuMilliseconds();
    last = disegnaMappa(image, disegno.get(), moving, withTiles, gruppi);
    tiledCpu.push_back(cpuMilliseconds() - cpu);
    tiled.push_back(millisecondsSince(begin));
    begin = std::chrono::steady_clock::now();
    cpu = cpuMilliseconds();
    disegnaMappa(image, disegno.get(), moving, without, gruppi);
    bareCpu.push_back(cpuMilliseconds() - cpu);
    bare.push_back(millisecondsSince(begin));
  }
  for (auto* times : {&tiled, &bare, &tiledCpu, &bareCpu}) std::sort(times->begin(), times->end());
  // With 60 frames, m is 30. Unlike report, the verdict here uses the median processor time with
  // tiles, not the worst.
  const std::size_t m = tiled.size() / 2;
  std::printf("  panning over tiles, 5 px a frame (%zu clusters): wall median %6.1f worst %6.1f ms, processor median"
              " %6.1f ms;\n  the same without tiles: wall median %6.1f ms, processor median %6.1f ms; %s\n",
              last.gruppi, tiled[m], tiled.back(), tiledCpu[m], bare[m], bareCpu[m],
              tiledCpu[m] < kTarget ? "under 16 ms" : "OVER 16 ms");
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
  // The offscreen platform is set before QApplication is built, so no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // An optional first argument sets the row count; atoi gives 0 for text that is not a number.
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;

  std::printf("map_draw: %d rows, frames of 1000 x 700, target %.0f ms a frame\n", rows, kTargetMilliseconds);
  const table::Table table = survey(rows);
  const int columns[] = {0, 1, 2, 3};
  auto start = std::chrono::steady_clock::now();
  // Only the copy of the four columns is timed here; it is the form in which the window hands the
  // table to its thread.
  table::TableSnapshot copy(table, columns);
  std::printf("  copy of the 4 columns for the thread          %7.1f ms\n", millisecondsSince(start));

  for (kml::Mode mode : {kml::Mode::SinglePoints, kml::Mode::JoinedPoints}) {
    const bool single = mode == kml::Mode::SinglePoints;
    std::printf("%s\n", single ? "single points, colours from the column" : "paths cut where the numbers jump");
    kml::Options options;
    options.mode = mode;
    options.cutting = kml::Cutting::On;
    options.numberFormat = kml::NumberFormat::Point;
    options.colourSource = kml::ColourSource::Column;
    kml::RoleSelection roles{"Lat", "Lon", std::nullopt, std::nullopt, "Colore"};
    geo::ReferenceSystem system;
    // Each mode builds its scene from a new object copied from the snapshot, outside the timed
    // span.
    table::TableSnapshot rowsCopy = copy;
    start = std::chrono::steady_clock::now();
    map::Scene scene = map::makeScene(rowsCopy, options, roles, system);
    std::printf("  scene (read, check, colour %zu points)      %7.1f ms\n", scene.size(), millisecondsSince(start));
    start = std::chrono::steady_clock::now();
    auto disegno = std::make_shared<Disegno>();
    // The tree is timed here but printed after the path levels, so the lines appear in building
    // order.
    disegno->punti = map::PointTree(scene.longitudes, scene.latitudes);
    const double tree = millisecondsSince(start);
    // Path levels are built only for joined points. Each path contributes its range from first to
    // end.
    if (!single) {
      std::vector<map::PathLevels::Range> ranges;
      for (const map::Scene::Path& path : scene.paths) ranges.push_back({path.first, path.end});
      start = std::chrono::steady_clock::now();
      disegno->percorsi = map::PathLevels(scene.longitudes, scene.latitudes, ranges);
      std::printf("  path levels (%zu paths, %zu levels)        %7.1f ms\n", scene.paths.size(),
                  disegno->percorsi.levelCount(), millisecondsSince(start));
    }
    // The scene is moved only after the tree and the path levels have been built from its
    // coordinate vectors and its paths have been read; after the move they must not be touched.
    disegno->scena = std::move(scene);
    std::printf("  point tree                                    %7.1f ms\n", tree);

    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    std::vector<map::Cluster> gruppi;
    Resoconto last;
    const Vista whole = Vista::adatta(disegno->punti.bounds(), image.size());
    Aspetto aspetto{rows / 2, text::Language::Italian};

    // The same whole view is drawn 11 times, so the times show the repeated cost of one frame.
    report("whole survey in sight", frames(11, [&](int) { last = disegnaMappa(image, disegno.get(), whole, aspetto, gruppi); }),
           last);
    // The same without labels, for what the labels cost.
    Aspetto bare = aspetto;
    bare.etichette = false;
    Resoconto withoutLabels;
    report("  the same without labels",
           frames(11, [&](int) { withoutLabels = disegnaMappa(image, disegno.get(), whole, bare, gruppi); }),
           withoutLabels);
    Vista moving = whole;
    // moving keeps its shift between frames, so each of the 60 frames is 5 px right and 3 px down
    // of the last.
    report("panning, 5 px a frame", frames(60, [&](int) {
             moving.sposta(QPointF(5, 3));
             last = disegnaMappa(image, disegno.get(), moving, aspetto, gruppi);
           }),
           last);
    Vista near = whole;
    // This zoom of 16 about the image centre leaves far fewer points in sight than the whole view.
    near.zoom(QPointF(500, 350), 16);
    report("zoomed in 16 times", frames(11, [&](int) { last = disegnaMappa(image, disegno.get(), near, aspetto, gruppi); }),
           last);
    Vista zooming = whole;
    report("zooming in, a notch a frame", frames(40, [&](int) {
             // The zoom factors compound: 1.19 to the 40th power is about 1050 by the last frame,
             // about the point (620, 300).
             zooming.zoom(QPointF(620, 300), 1.19);
             last = disegnaMappa(image, disegno.get(), zooming, aspetto, gruppi);
           }),
           last);
  }
#ifdef PINTARA_WITH_NETWORK
  // The pan over tiles exists only in builds with networking.
  overTiles();
#endif
  return 0;
}
