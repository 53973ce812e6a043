/*
 * Builds the on-screen preview of a KML run. makeScene reads the rows in batches and converts each
 * row's coordinates through the reference system. It keeps each placed row as a point, with a
 * screen colour taken from the same style line the run writes, with its name, and with the path
 * that joined points put it in. Paths break where the run would break them, at a folder change or
 * at the first-column cut. A first-column text that is no integer becomes the scene's stop instead
 * of an exception, and every point then takes the first path's colour. sameScene and sceneColumns
 * tell which options and columns a scene depends on.
 */
#include "kml/preview.h"

#include <algorithm>

#include "geo/reference_system.h"
#include "kml/frame.h"
#include "kml/plan.h"
#include "kml/row_values.h"
#include "table/integer.h"
#include "table/row_source.h"

namespace kml {

namespace {

// Each load asks for one row more than the batch, so the batch's last row can look ahead to the
// next row's folder and cut text.
constexpr int kBatchRows = 4096;

// Any other character gives -1, which makes rgbOfKml return 0.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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

  // On a miss the line is converted once through styleColours, and a line with no colours keeps 0
  // for both; the 16 slots are overwritten in turn, so more than 16 distinct lines cost a new
  // conversion whenever an evicted one returns.
  const Entry& find(std::string_view styleReference) {
    for (const Entry& entry : entries_) {
      if (entry.data == styleReference.data() && entry.size == styleReference.size()) return entry;
    }
    Entry entry{styleReference.data(), styleReference.size(), 0, 0};
    if (const std::optional<StyleColours> colours = styleColours(styleReference)) {
      entry.icon = rgbOfKml(colours->icon);
      entry.line = rgbOfKml(colours->line);
    }
    next_ = (next_ + 1) % entries_.size();
    entries_[next_] = entry;
    return entries_[next_];
  }

  std::array<Entry, 16> entries_{};
  std::size_t next_ = 0;
};

// The run's colour choice, through the style line it writes: a single
// point shows its icon's colour, a path its line's.
Rgb pointColour(const RowValues& values, ColourCache& cache, int row) {
  return cache.icon(values.styleReference(StylePlace::Point, row));
}

Rgb pathColour(const RowValues& values, ColourCache& cache, StylePlace place, int row) {
  return cache.line(values.styleReference(place, row));
}

geo::DecimalSeparator separatorOf(const Options& options) {
  return options.numberFormat == NumberFormat::Point ? geo::DecimalSeparator::Point : geo::DecimalSeparator::Comma;
}

// The longest start of a text that fits in `bytes` without cutting a
// character in two.
std::string_view cutAtCharacter(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back until text[end]
  // starts one: a two-byte character at bytes 3 and 4 with a limit of 4 keeps the first 3 bytes.
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

// The eight digits form one number aabbggrr; the result puts red in bits 16 to 23, green in 8 to
// 15 and blue in 0 to 7 and drops alpha, so "ff0000ff" gives 0xFF0000; any other length or a
// non-hex digit gives 0.
Rgb rgbOfKml(std::string_view aabbggrr) {
  if (aabbggrr.size() != 8) return 0;
  std::uint32_t value = 0;
  for (char c : aabbggrr) {
    const int digit = hexDigit(c);
    if (digit < 0) return 0;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

std::optional<std::size_t> Scene::pointOfRow(int row) const {
  // rows ascends because points are added in row order, so a binary search finds the point; a row
  // that was not placed gives nothing.
  const auto at = std::lower_bound(rows.begin(), rows.end(), row);
  if (at == rows.end() || *at != row) return std::nullopt;
  return static_cast<std::size_t>(at - rows.begin());
}

std::string_view Scene::name(std::size_t point) const {
  if (point >= nameEnds.size()) return {};
  // nameEnds holds each name's end in nameTexts: with "Roma" and "Pisa", nameTexts is "RomaPisa"
  // and nameEnds {4, 8}, so point 1 spans 4 to 8; a point past the names, as in a scene without
  // names, gives the empty text.
  const std::uint32_t begin = point == 0 ? 0 : nameEnds[point - 1];
  return std::string_view(nameTexts).substr(begin, nameEnds[point] - begin);
}

std::string sceneReferenceSystem(const Options& options) { return options.referenceSystem; }

std::vector<int> sceneColumns(const Options& options, const ColumnRoles& roles) {
  // Column 0, the cut column, is always read; sorting and removing duplicates lists a column that
  // serves two roles once.
  std::vector<int> columns = {0, roles.latitude, roles.longitude};
  if (options.colourSource == ColourSource::Column) columns.push_back(roles.colour);
  if (options.colourSource == ColourSource::Category) columns.push_back(roles.category);
  if (options.folders == Folders::ByColumn) columns.push_back(roles.folder);
  if (options.mode == Mode::SinglePoints && options.descriptionSource == DescriptionSource::Column) {
    columns.push_back(roles.description);
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

bool sameScene(const Options& a, const Options& b) {
  // Only these fields are compared; altitude, balloon, extrusion, times and measures make no
  // difference.
  return a.mode == b.mode && a.cutting == b.cutting && a.numberFormat == b.numberFormat &&
         a.descriptionSource == b.descriptionSource && a.colourSource == b.colourSource &&
         a.oneColour == b.oneColour && a.colourWords == b.colourWords && a.folders == b.folders &&
         sceneReferenceSystem(a) == sceneReferenceSystem(b);
}

Scene makeScene(table::RowSource& rows, const Options& options, const RoleSelection& selection,
                geo::ReferenceSystem& system, const std::atomic<bool>* cancel) {
  Scene scene;
  scene.mode = options.mode;
  // A source that cannot tell its row count gives 0 here, replaced after the loop by the rows
  // counted.
  scene.rowCount = rows.rowCount().value_or(0);
  rows.rewind();
  const ColumnRoles roles = resolveRoles(rows, selection);
  scene.roles = roles;
  // The colours beyond the six and those of categories, as the run finds
  // them in a first pass.
  Plan plan;
  if (planReadsRows(options)) {
    plan = Plan::make(rows, options, roles);
    // Plan::make leaves the source at its end, hence the second rewind.
    rows.rewind();
  }
  const RowValues values(rows, options, roles, &plan);
  geo::CoordinateConverter converter(system, separatorOf(options));
  ColourCache colours;
  const bool joined = options.mode == Mode::JoinedPoints;
  const bool cutting = joined && options.cutting == Cutting::On;
  // A path does not cross folders: a change of the folder's value ends it.
  const bool folders = joined && options.folders == Folders::ByColumn;
  const bool names = !joined && options.descriptionSource == DescriptionSource::Column;

  std::vector<geo::CellTexts> cells;
  std::vector<geo::RowCoordinates> coordinates;
  int loaded = rows.load(0, kBatchRows + 1);
  // Joined points start with path number 1, coloured as the run colours its first path, by row 0.
  if (joined) scene.paths.push_back({0, 0, pathColour(values, colours, StylePlace::FirstPath, 0), 1});

  int counted = 0;
  for (int first = 0; loaded > 0;) {
    // Cancellation is checked once per batch, and the partial scene is returned marked cancelled.
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      scene.cancelled = true;
      return scene;
    }
    const int end = first + std::min(loaded, kBatchRows);
    cells.clear();
    for (int r = first; r < end; ++r) cells.push_back({values.latitude(r), values.longitude(r)});
    coordinates.resize(cells.size());
    converter.convert(cells, coordinates);

    for (int r = first; r < end; ++r) {
      const geo::RowCoordinates& point = coordinates[static_cast<std::size_t>(r - first)];
      // An unplaced row becomes a problem entry rather than a point, yet the folder and cut tests
      // below still run for it.
      if (point.placed()) {
        scene.longitudes.push_back(point.longitude);
        scene.latitudes.push_back(point.latitude);
        scene.rows.push_back(r);
        if (joined) {
          // In joined mode a point takes its path's colour, and the path's end grows to the point
          // count.
          scene.colours.push_back(scene.paths.back().colour);
          scene.paths.back().end = scene.size();
        } else {
          scene.colours.push_back(pointColour(values, colours, r));
        }
        if (names) {
          scene.nameTexts.append(cutAtCharacter(values.description(r), Scene::kNameBytes));
          scene.nameEnds.push_back(static_cast<std::uint32_t>(scene.nameTexts.size()));
        }
      } else {
        scene.problems.push_back({r, point.problems, point.problemCount});
      }

      // A change of folder value starts a new path coloured by the new folder's first row;
      // continue skips the cut test for this pair.
      if (folders && r + 1 < first + loaded && values.folder(r + 1) != values.folder(r)) {
        const std::size_t at = scene.size();
        scene.paths.push_back({at, at, pathColour(values, colours, StylePlace::FirstPath, r + 1),
                               scene.paths.back().number + 1});
        continue;
      }
      // The cut as the run makes it: the next row's text converted first,
      // the first text that is no integer stopping the run.
      if (cutting && !scene.stop && r + 1 < first + loaded) {
        const std::optional<std::int32_t> next = table::parseInteger(values.cutText(r + 1));
        const std::optional<std::int32_t> current = table::parseInteger(values.cutText(r));
        if (!next || !current) {
          // When both texts fail the next row is blamed, as PathCut blames the current row; after
          // the first stop no further cut is made.
          const int bad = next ? r : r + 1;
          scene.stop = Scene::Stop{bad, table::notAnInteger(values.cutText(bad)).what()};
        } else if (std::int64_t{*next} - *current != 1) {
          const std::size_t at = scene.size();
          // The new path takes the colour of row r, the row that ends the old path, as the run's
          // PathAfterCut does.
          scene.paths.push_back(
              {at, at, pathColour(values, colours, StylePlace::PathAfterCut, r), scene.paths.back().number + 1});
        }
      }
    }
    counted = end;
    first = end;
    loaded = rows.load(first, kBatchRows + 1);
  }
  if (!rows.rowCount()) scene.rowCount = counted;
  scene.hints = converter.hints().hints();

  // The run stops at that row, so the preview drops its paths and shows every point in the first
  // path's colour.
  if (scene.stop) {
    const Rgb colour = scene.paths.front().colour;
    scene.paths.clear();
    std::fill(scene.colours.begin(), scene.colours.end(), colour);
  }
  return scene;
}

}  // namespace kml
