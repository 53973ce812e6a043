#pragma once

#include <string_view>

#include "text/language.h"

namespace geo {

// Why a coordinate cell, or the point two cells make, cannot be placed.
enum class Reason {
  None,
  Empty,
  NotANumber,
  NotFinite,
  CommaInPointFormat,  // a decimal comma while the number format says point
  PointInCommaFormat,  // a decimal point in metres while the format says comma
  MinutesOutOfRange,
  SecondsOutOfRange,
  SignAndLetterDisagree,
  LongitudeLetterOnLatitude,
  LatitudeLetterOnLongitude,
  LatitudeOutOfRange,
  LongitudeOutOfRange,
  OutsideProjection,  // beyond what the system's projection can represent
  OutsideArea,        // transformed, but far outside the system's area of use
  NoTransformation,   // PROJ has no transformation for this place
  OutsideGrid,        // outside the correction grid, or on a cell without data
  MissingGrid,        // a correction grid the transformation needs is not installed
  TransformFailed,    // any other failure PROJ reports for the point
};

// The reason in plain words, lower case and without a full stop, to follow
// the cell it is about: `Lat "45,2x": not a number`.
std::string_view reasonText(Reason reason, text::Language language);

}  // namespace geo
