#pragma once

#include <string_view>

#include "text/language.h"

namespace geo {

// Why a coordinate cell, or the point two cells make, cannot be placed;
// and the last three, what else is wrong with what a row or a path writes
// (the row still written, placed).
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
  TimeUnreadable,     // the time cell is no date or time: the point is written without one
  TooFewVertices,     // a polygon of fewer than three distinct vertices, written as a line
  RingCrossesItself,  // a polygon whose ring crosses itself, written as it is
};

// The reason in plain words, lower case and without a full stop, to follow
// the cell it is about: `Lat "45,2x": not a number`.
std::string_view reasonText(Reason reason, text::Language language);

}  // namespace geo
