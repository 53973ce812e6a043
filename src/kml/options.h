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
};

}  // namespace kml
