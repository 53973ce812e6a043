/*
 * Replays the run's own reading of a table to build what the map draws. makeScene resolves the
 * column roles, reads the rows once for a Plan when the options need one, then walks the batches
 * the run converts. A non-blank row may open a path: the first one, or one after a folder change,
 * a cut or a time gap. A placed row appends its coordinates, row, colour and label to the Scene's
 * parallel vectors, and an unplaced one adds a Problem. Afterwards it settles the row count, hints
 * and legend, collapses everything into one colour on a stop, and marks polygon rings.
 */
#include "map/scene.h"

#include <algorithm>

#include "geo/reference_system.h"
#include "geo/ring.h"
#include "kml/colour_words.h"
#include "kml/coordinate_batches.h"
#include "kml/frame.h"
#include "kml/path_writer.h"
#include "kml/plan.h"
#include "kml/row_times.h"
#include "kml/row_values.h"
#include "table/integer.h"
#include "table/row_source.h"
#include "text/utf8.h"

namespace map {

namespace {

// The screen colours of the style lines met so far. The lines the run
// hands out are few and live as long as the run, so their address tells
// them apart; a handful of entries serve the six catalogue colours.
class ColourCache {
 public:
  Rgb icon(std::string_view styleReference) { return find(styleReference).icon; }
  Rgb line(std::string_view styleReference) { return find(styleReference).line; }

 private:
  struct Entry {
    const char* data = nullptr;
    std::size_t size = 0;
    Rgb icon = 0;
    Rgb line = 0;
  };

  // Entries match by the view's address and length, not by its text. A miss asks kml::styleColours
  // once, keeping 0 for both colours when it gives none, and overwrites the slots in turn.
  const Entry& find(std::string_view styleReference) {
    for (const Entry& entry : entries_) {
      if (entry.data == styleReference.data() && entry.size == styleReference.size()) return entry;
    }
    Entry entry{styleReference.data(), styleReference.size(), 0, 0};
    if (const std::optional<kml::StyleColours> colours = kml::styleColours(styleReference)) {
      entry.icon = rgbOfKml(colours->icon);
      entry.line = rgbOfKml(colours->line);
    }
    // next_ moves before the write, so the first entry goes to slot 1. The returned reference
    // stays valid until a later miss overwrites that slot.
    next_ = (next_ + 1) % entries_.size();
    entries_[next_] = entry;
    return entries_[next_];
  }

  std::array<Entry, 16> entries_{};
  std::size_t next_ = 0;
};

// The run's colour choice, through the style line it writes: a single
// point shows its icon's colour, a path its line's.
Rgb pointColour(const kml::RowValues& values, ColourCache& cache, int row) {
  return cache.icon(values.styleReference(kml::StylePlace::Point, row));
}

Rgb pathColour(const kml::RowValues& values, ColourCache& cache, kml::StylePlace place, int row) {
  return cache.line(values.styleReference(place, row));
}

bool earlier(const datetime::Instant& a, const datetime::Instant& b) { return datetime::secondsBetween(a, b) > 0; }

// Unknown times are skipped. The first known time opens the range at both ends, and later ones
// only widen it.
void widen(std::optional<Scene::TimeRange>& range, const datetime::Instant& time) {
  if (!time.known()) return;
  if (!range) {
    range = Scene::TimeRange{time, time};
  } else if (earlier(time, range->first)) {
    range->first = time;
  } else if (earlier(range->last, time)) {
    range->last = time;
  }
}

}  // namespace

// The value keeps the text's byte order, alpha in the top byte and red in the low one; the shifts
// swap red and blue and drop alpha. Example: "ff0000ff" gives 0xFF0000FF and so 0xFF0000.
Rgb rgbOfKml(std::string_view aabbggrr) {
  const std::optional<kml::KmlColour> value = kml::kmlColour(aabbggrr);
  if (!value) return 0;
  return (*value & 0xFF) << 16 | (*value & 0xFF00) | (*value >> 16 & 0xFF);
}

std::optional<std::size_t> Scene::pointOfRow(int row) const {
  // rows is in increasing row order, so a binary search finds a row's point.
  const auto at = std::lower_bound(rows.begin(), rows.end(), row);
  if (at == rows.end() || *at != row) return std::nullopt;
  return static_cast<std::size_t>(at - rows.begin());
}

std::string_view Scene::name(std::size_t point) const {
  if (point >= nameEnds.size()) return {};
  // nameEnds holds each name's end offset in nameTexts, and a point's name runs from the previous
  // end. Example: names "ab" and "cde" give "abcde" with ends {2, 5}, and point 1 is substr(2, 3).
  const std::uint32_t begin = point == 0 ? 0 : nameEnds[point - 1];
  return std::string_view(nameTexts).substr(begin, nameEnds[point] - begin);
}

std::string_view Scene::label(std::size_t point) const {
  // Recorded names take precedence over the first column's text.
  if (!nameEnds.empty()) return name(point);
  if (point >= labelEnds.size()) return {};
  const std::uint32_t begin = point == 0 ? 0 : labelEnds[point - 1];
  return std::string_view(labelTexts).substr(begin, labelEnds[point] - begin);
}

std::string sceneReferenceSystem(const kml::Options& options) { return options.referenceSystem; }

std::vector<int> sceneColumns(const kml::Options& options, const kml::ColumnRoles& roles) {
  // Column 0 is always read, for the cut and the labels. Sorting then unique drops a column that
  // serves two roles and leaves the columns in increasing order.
  std::vector<int> columns = {0, roles.latitude, roles.longitude};
  if (options.colourSource == kml::ColourSource::Column) columns.push_back(roles.colour);
  if (options.colourSource == kml::ColourSource::Category) columns.push_back(roles.category);
  if (options.folders == kml::Folders::ByColumn) columns.push_back(roles.folder);
  if (options.mode == kml::Mode::SinglePoints && options.descriptionSource == kml::DescriptionSource::Column) {
    columns.push_back(roles.description);
  }
  if (kml::readsTimes(options)) {
    columns.push_back(roles.time);
    if (options.timeSource == kml::TimeSource::DateAndClock) columns.push_back(roles.clock);
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

bool sameScene(const kml::Options& a, const kml::Options& b) {
  // Only options that change what is read, placed, cut, coloured or timed are compared. The
  // reference system goes through sceneReferenceSystem, like every other reader of it.
  return a.mode == b.mode && a.cutting == b.cutting && a.numberFormat == b.numberFormat &&
         a.descriptionSource == b.descriptionSource && a.colourSource == b.colourSource &&
         a.oneColour == b.oneColour && a.colourWords == b.colourWords && a.folders == b.folders &&
         a.wrapLongitudes == b.wrapLongitudes && sceneReferenceSystem(a) == sceneReferenceSystem(b) &&
         a.timeSource == b.timeSource && a.dayOrder == b.dayOrder && a.timeZone == b.timeZone &&
         a.cutGapSeconds == b.cutGapSeconds;
}

Scene makeScene(table::RowSource& rows, const kml::Options& options, const kml::RoleSelection& selection,
                geo::ReferenceSystem& system, const std::atomic<bool>* cancel) {
  Scene scene;
  scene.mode = options.mode;
  // An unknown row count starts at 0 and is replaced after the walk by the number of rows actually
  // read.
  scene.rowCount = rows.rowCount().value_or(0);
  // The source is rewound before the roles are resolved and again after the plan's own pass, so
  // the main walk starts at the first row.
  rows.rewind();
  const kml::ColumnRoles roles = kml::resolveRoles(rows, selection);
  scene.roles = roles;
  scene.report = kml::Report(rows, roles, options);
  // The colours beyond the six and those of categories, as the run finds
  // them in a first pass.
  kml::Plan plan;
  if (kml::planReadsRows(options)) {
    plan = kml::Plan::make(rows, options, roles);
    rows.rewind();
  }
  // values keeps the plan's address, so the plan must be complete before values is built; both
  // live until the function returns.
  const kml::RowValues values(rows, options, roles, &plan);
  ColourCache colours;
  LegendBuilder legend(options, plan);
  const bool joined = kml::drawsPaths(options);
  const bool cutting = joined && options.cutting == kml::Cutting::On;
  // A time gap cuts only when paths are drawn and times are read; 0 turns it off.
  const std::int64_t gap = joined && kml::readsTimes(options) ? options.cutGapSeconds : 0;
  // A path does not cross folders: a change of the folder's value ends it.
  const bool folders = joined && options.folders == kml::Folders::ByColumn;
  // Names come only with single points; otherwise each point is labelled with its first-column
  // text.
  const bool names = !joined && options.descriptionSource == kml::DescriptionSource::Column;
  int pathStyleRow = 0;  // the row whose colour the last path takes
  // A path starts empty at the current point count and is widened as its points arrive. Numbers
  // run 1, 2, 3 in the order paths open.
  auto newPath = [&](kml::StylePlace place, int styleRow) {
    const std::size_t at = scene.size();
    const int number = scene.paths.empty() ? 1 : scene.paths.back().number + 1;
    scene.paths.push_back({at, at, pathColour(values, colours, place, styleRow), number});
    pathStyleRow = styleRow;
  };

  // The rows read and converted as the run reads and converts them. A path
  // starts at its first row that is not blank; blank rows are passed over,
  // by the cut too.
  kml::CoordinateBatches coordinates(system, options, rows, values, scene.report);
  kml::RowsInOrder batches(rows, coordinates);
  kml::PathCut cut;
  bool pathWaiting = joined;
  int lastRow = 0;
  datetime::Instant lastTime;
  std::string lastFolder;
  int counted = 0;
  // Path starts and cuts are decided for every non-blank row, placed or not, before the placed
  // test. So a row that cannot be placed can still open or end a path.
  while (batches.next()) {
    // Checked once per batch. On cancel the partial scene returns at once, without the closing
    // steps below.
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      scene.cancelled = true;
      return scene;
    }
    for (int r = batches.first(); r < batches.end(); ++r) {
      const geo::RowCoordinates& point = batches.coordinates(r);
      if (point.blank) continue;
      const datetime::Instant time = batches.time(r);
      widen(scene.times, time);
      if (pathWaiting) {
        pathWaiting = false;
        newPath(kml::StylePlace::FirstPath, r);
        // The cut is shown the path's opening row as well, and its result is not used.
        if (cutting) cut.test(values, r);
      } else if (folders && values.folder(r) != lastFolder) {
        newPath(kml::StylePlace::FirstPath, r);
        // A folder change starts the cut afresh, so the cut's state does not carry across folders.
        cut.restart();
        if (cutting) cut.test(values, r);
      } else {
        bool cutHere = false;
        // Once a stop is recorded no further test is made, so the first stop is the one kept.
        if (cutting && !scene.stop) {
          const kml::Cut at = cut.test(values, r);
          if (at.stop) scene.stop = Scene::Stop{*at.stop, table::notAnInteger(at.stopText).text(options.language)};
          cutHere = at.before;
        }
        // A time gap is checked only when the cut has not already cut here.
        if (!cutHere && gap > 0) cutHere = kml::timeGapBetween(lastTime, time, gap);
        // A path opened by a cut takes its style from lastRow, the row before the cut.
        if (cutHere) newPath(kml::StylePlace::PathAfterCut, lastRow);
      }
      lastRow = r;
      lastTime = time;
      if (folders) lastFolder = values.folder(r);

      if (point.placed()) {
        scene.longitudes.push_back(point.longitude);
        scene.latitudes.push_back(point.latitude);
        scene.rows.push_back(r);
        if (joined) {
          // A path's points share its colour, and the legend names that colour after pathStyleRow,
          // the row that gave it.
          scene.colours.push_back(scene.paths.back().colour);
          scene.paths.back().end = scene.size();
          legend.note(scene.paths.back().colour, values, pathStyleRow);
        } else {
          scene.colours.push_back(pointColour(values, colours, r));
          legend.note(scene.colours.back(), values, r);
        }
        if (names) {
          const std::string_view name = values.description(r);
          // The name is cut to at most kNameBytes without splitting a UTF-8 character, and its end
          // offset is recorded, so nameEnds keeps one entry per placed point.
          scene.nameTexts.append(name.substr(0, text::utf8PrefixLength(name, Scene::kNameBytes)));
          scene.nameEnds.push_back(static_cast<std::uint32_t>(scene.nameTexts.size()));
        } else {
          const std::string_view number = values.cutText(r);
          scene.labelTexts.append(number.substr(0, text::utf8PrefixLength(number, Scene::kNameBytes)));
          scene.labelEnds.push_back(static_cast<std::uint32_t>(scene.labelTexts.size()));
        }
      } else {
        scene.problems.push_back({r, point.problems, point.problemCount});
      }
    }
    // The last batch's end is the number of rows read, used as the row count when the source gives
    // none.
    counted = batches.end();
  }
  // A table without a row to place still has its one path, as the document.
  if (pathWaiting) newPath(kml::StylePlace::FirstPath, 0);
  coordinates.finish();
  if (!rows.rowCount()) scene.rowCount = counted;
  // The hints are taken only after every row has gone through the report.
  scene.hints = scene.report.hints();
  scene.legend = legend.take();

  // A stop leaves no paths: every point takes the first path's colour, and the legend keeps only
  // that colour unless colours come from categories. A stop is set only while a path is open, so
  // paths.front() exists.
  if (scene.stop) {
    const Rgb colour = scene.paths.front().colour;
    scene.paths.clear();
    std::fill(scene.colours.begin(), scene.colours.end(), colour);
    if (options.colourSource != kml::ColourSource::Category) {
      std::erase_if(scene.legend, [&](const LegendEntry& entry) { return entry.colour != colour; });
    }
  }
  // A path with fewer than three distinct points keeps ring false.
  if (options.mode == kml::Mode::Polygons) {
    for (Scene::Path& path : scene.paths) {
      const std::size_t count = path.end - path.first;
      path.ring = geo::distinctPointCount(std::span(scene.latitudes).subspan(path.first, count),
                                          std::span(scene.longitudes).subspan(path.first, count)) >= 3;
    }
  }
  return scene;
}

}  // namespace map
