#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datetime/instant.h"
#include "geo/hints.h"
#include "geo/row_check.h"
#include "kml/options.h"
#include "kml/report.h"
#include "kml/roles.h"
#include "map/legend.h"

namespace geo {
class ReferenceSystem;
}

namespace table {
class RowSource;
}

// The map's own part without Qt: what it draws (the scene of the next run)
// and how it draws it fast (level_of_detail.h). The run's rules it follows
// (reading, converting, cutting, colouring, reporting) stay with the run in
// kml/, so that the map shows what the run writes.
namespace map {

// A colour on the screen, 0xRRGGBB.
using Rgb = std::uint32_t;

// A colour as the document writes it, "aabbggrr", on the screen; the
// alpha is left out. 0 for a text that is not eight hexadecimal digits.
Rgb rgbOfKml(std::string_view aabbggrr);

// What the next run would draw, in WGS84 degrees, for the window's map:
// the rows that can be placed as markers or path vertices in the colours
// the document gives them, the paths cut where the run cuts them (with
// polygons, their rings), the rows that cannot be placed with the reasons
// why, and the range of the rows' times. Blank rows are neither.
struct Scene {
  struct Path {
    std::size_t first = 0;  // its placed points: first .. end - 1
    std::size_t end = 0;
    Rgb colour = 0;
    int number = 0;  // the document names it Percorso_<number>
    // A polygon's ring, closed from its last point back to the first: in
    // Mode::Polygons, a path of at least three distinct points.
    bool ring = false;
  };
  // The earliest and the latest time of the rows, when the run reads times
  // and some row has one.
  struct TimeRange {
    datetime::Instant first;
    datetime::Instant last;
  };
  struct Problem {
    int row = 0;
    std::array<geo::Problem, 2> problems{};
    int count = 0;
  };
  // What stops a run before any output: a path cut at a first-column text
  // that is no integer. The scene then has no paths.
  struct Stop {
    int row = 0;
    std::string message;  // the run's error text, in the options' language
  };

  kml::Mode mode = kml::Mode::SinglePoints;
  kml::ColumnRoles roles;  // the columns the run reads
  int rowCount = 0;
  // The placed rows, in row order.
  std::vector<double> longitudes;
  std::vector<double> latitudes;
  std::vector<int> rows;
  std::vector<Rgb> colours;  // the marker's, or the colour of the point's path
  std::vector<Path> paths;
  std::vector<Problem> problems;  // in row order
  std::vector<geo::Hint> hints;   // what the whole table's values suggest
  // The run's report of the same rows, whose texts the map shows
  // (kml::problemText).
  kml::Report report;
  std::optional<Stop> stop;
  std::optional<TimeRange> times;
  bool cancelled = false;  // left unfinished: a newer scene is wanted

  std::size_t size() const { return rows.size(); }
  // The placed point of a row, or nullopt when the row is not placed.
  std::optional<std::size_t> pointOfRow(int row) const;
  // The name the document gives a placed point's placemark: the
  // description of a single point, when there is one, cut short at
  // kNameBytes; empty otherwise.
  std::string_view name(std::size_t point) const;

  // What the map writes beside a placed point: its name, or without names
  // the first column's text (the point number), cut as names are.
  std::string_view label(std::size_t point) const;

  static constexpr std::size_t kNameBytes = 80;
  std::string nameTexts;
  std::vector<std::uint32_t> nameEnds;  // per placed point; empty without names
  std::string labelTexts;               // the first column's, when there are no names
  std::vector<std::uint32_t> labelEnds;

  // The colours drawn and what each stands for.
  std::vector<LegendEntry> legend;
};

// ---------------------------------------------------------------------------
// Where the scene meets the run's options. The reference system and the
// colour rules of the run are read through these functions only, so that
// options the run gains are followed here in one place.

// The reference system the run reads the coordinate cells in, as PROJ reads
// it; empty for the default ("WGS84, gradi decimali").
std::string sceneReferenceSystem(const kml::Options& options);

// The columns of the table the scene reads, for a copy of the table made to
// build it on another thread: the coordinates, the first column for the
// cut, and the colour, name and time columns when the options use them.
std::vector<int> sceneColumns(const kml::Options& options, const kml::ColumnRoles& roles);

// Whether two sets of options draw the same scene (the layer name, for one,
// does not change it).
bool sameScene(const kml::Options& a, const kml::Options& b);

// ---------------------------------------------------------------------------

// The scene of a run over `rows` with these options, the rows read and
// their coordinates converted by `system` as the run reads and converts
// them, and its paths cut by the run's rule. With `cancel` set part-way,
// returns what it has with `cancelled` set.
Scene makeScene(table::RowSource& rows, const kml::Options& options, const kml::RoleSelection& selection,
                geo::ReferenceSystem& system, const std::atomic<bool>* cancel = nullptr);

}  // namespace map
