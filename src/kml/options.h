#pragma once

#include <string>

#include "kml/colours.h"

namespace kml {

enum class Mode { SinglePoints, JoinedPoints };
enum class Cutting { Off, On };
enum class NumberFormat { Point, Comma };
enum class AltitudeSource { GroundLevel, Column };
enum class DescriptionSource { None, Column };
enum class ColourSource { OneColour, Column };
// Rows whose coordinates cannot be placed: written as their cells stand, as
// always, or left out of the document.
enum class InvalidRows { Write, Skip };

// Everything a KML run reads from the window's option controls, taken once
// when the run starts so that a change during the run cannot mix two modes.
struct Options {
  Mode mode = Mode::SinglePoints;
  Cutting cutting = Cutting::Off;
  NumberFormat numberFormat = NumberFormat::Comma;
  AltitudeSource altitudeSource = AltitudeSource::GroundLevel;
  DescriptionSource descriptionSource = DescriptionSource::None;
  ColourSource colourSource = ColourSource::OneColour;
  std::string oneColour = std::string(kDefaultColour);
  std::string layerName = "Punti";
  // The reference system of the coordinate cells, as PROJ reads it
  // ("EPSG:6707"); empty for "WGS84, gradi decimali", whose plain decimal
  // cells are copied as they stand.
  std::string referenceSystem;
  InvalidRows invalidRows = InvalidRows::Write;
};

}  // namespace kml
