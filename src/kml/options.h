#pragma once

#include <cstdint>
#include <string>

#include "datetime/time_text.h"
#include "kml/colours.h"

namespace kml {

// Polygons: the paths joined points make, each closed into a ring.
enum class Mode { SinglePoints, JoinedPoints, Polygons };
enum class Cutting { Off, On };
enum class NumberFormat { Point, Comma };
enum class AltitudeSource { GroundLevel, Column };
enum class DescriptionSource { None, Column };
// Category: each distinct value of the category column its own colour.
enum class ColourSource { OneColour, Column, Category };

// What the colour column's cells may name: the six Italian words, or also
// English words, "#RRGGBB" and KML's "aabbggrr".
enum class ColourWords { Italian, Extended };
// Every column of the row in the placemark's balloon.
enum class Balloon { Off, AllColumns };
// One folder per distinct value of the folder column.
enum class Folders { Off, ByColumn };
// How heights from a column are taken; ground level ignores both.
enum class AltitudeMode { Absolute, RelativeToGround };
enum class Extrusion { Off, On };
// Placemarks split into tiles that Google Earth loads as they come into
// view; written as a KMZ archive, single points only.
enum class Regions { Off, On };
// Where each row's time comes from: nowhere, one column (a date with or
// without its time), or a date column and a time-of-day column.
enum class TimeSource { None, Column, DateAndClock };
// Each path's geodesic length (and with times its duration and mean
// speed) in its description.
enum class PathMeasures { Off, On };
// Rows whose coordinates cannot be placed: written as their cells stand, as
// always, or left out of the document.
enum class InvalidRows { Write, Skip };
// Longitudes of the 0..360 convention: those in (180, 360] written less 360.
enum class WrapLongitudes { Off, On };

// Everything a KML run reads from the window's option controls, taken once
// when the run starts so that a change during the run cannot mix two modes.
// The default options write the plain document, byte for byte; every
// further option is off by default.
struct Options {
  Mode mode = Mode::SinglePoints;
  Cutting cutting = Cutting::Off;
  NumberFormat numberFormat = NumberFormat::Comma;
  AltitudeSource altitudeSource = AltitudeSource::GroundLevel;
  DescriptionSource descriptionSource = DescriptionSource::None;
  ColourSource colourSource = ColourSource::OneColour;
  std::string oneColour = std::string(kDefaultColour);
  std::string layerName = "Punti";
  ColourWords colourWords = ColourWords::Italian;
  Balloon balloon = Balloon::Off;
  Folders folders = Folders::Off;
  AltitudeMode altitudeMode = AltitudeMode::Absolute;
  Extrusion extrusion = Extrusion::Off;
  Regions regions = Regions::Off;
  // The reference system of the coordinate cells, as PROJ reads it
  // ("EPSG:6707"); empty for "WGS84, gradi decimali", whose plain decimal
  // cells are copied as they stand.
  std::string referenceSystem;
  InvalidRows invalidRows = InvalidRows::Write;
  WrapLongitudes wrapLongitudes = WrapLongitudes::Off;
  // Times: a time stamp on each single point, a gx:Track for each path
  // whose vertices all have one (not for polygons).
  TimeSource timeSource = TimeSource::None;
  datetime::DayOrder dayOrder = datetime::DayOrder::DayFirst;
  // The zone of times written without one: a name of the time-zone
  // database ("Europe/Rome"), "UTC" or an offset; empty for the system's.
  std::string timeZone;
  // Paths are also cut where the time between two rows is more than this
  // many seconds; 0 for no such cut.
  std::int64_t cutGapSeconds = 0;
  PathMeasures pathMeasures = PathMeasures::Off;
};

// Whether the rows write paths: joined points or polygons.
inline bool drawsPaths(const Options& options) { return options.mode != Mode::SinglePoints; }

// Whether the run reads each row's time: not for polygons, which have none.
inline bool readsTimes(const Options& options) {
  return options.timeSource != TimeSource::None && options.mode != Mode::Polygons;
}

// Whether the run reads rows out of their order, so that its source must
// hold every row (table::RowSource::holdsEveryRow()).
inline bool needsEveryRow(const Options& options) {
  return options.folders == Folders::ByColumn || options.regions == Regions::On;
}

}  // namespace kml
