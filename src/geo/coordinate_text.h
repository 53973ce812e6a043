#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "geo/reason.h"

namespace geo {

enum class Axis { Latitude, Longitude };

// The decimal separator the table's numbers use (the run's number format).
enum class DecimalSeparator { Point, Comma };

// How a cell wrote its degrees.
enum class Notation {
  Decimal,                // a plain decimal number and nothing else: its text can be kept
  DecimalPadded,          // the same with blanks around it (text::blankAt): kept without them
  DecimalMarked,          // decimal degrees with a degree sign, a hemisphere letter or "−"
  DegreesMinutes,         // 45°27.205'N
  DegreesMinutesSeconds,  // 45°27'12,3"N
};

// A cell read as a number. value holds the number whenever the text is a
// finite number, also when it is out of range (the whole-run hints need it);
// NaN otherwise.
struct Reading {
  double value = std::numeric_limits<double>::quiet_NaN();
  Reason reason = Reason::None;
  Notation notation = Notation::Decimal;

  bool ok() const { return reason == Reason::None; }
};

// Degrees as a cell may hold them: plain decimal degrees with the table's
// separator (with the comma format a point is taken too, as the run's comma
// normalisation leaves it right); degrees and decimal minutes; degrees,
// minutes and decimal seconds. Components are separated by blanks, ":" or
// the marks ° º ˚, ' ′ ’, " ″ ” ''; a sign ("+", "-", "−") or a hemisphere
// letter (N S for latitudes, E W O for longitudes, either case) stands
// before or after. Blanks of every kind (text::blankAt) around the text
// and between its parts do not count. Outside the plain form either separator is taken.
// Never throws, whatever the text.
Reading parseDegrees(std::string_view text, Axis axis, DecimalSeparator separator) noexcept;

// Nord or Est in a projected system: a decimal number with the table's
// separator and nothing else but blanks around it. The other separator is
// refused, not guessed: in Italian usage "500.123" may be thousands.
Reading parseMetres(std::string_view text, DecimalSeparator separator) noexcept;

// Degrees written for the document: fixed, exactly 8 decimals, a point,
// never "-0.00000000"; independent of any locale. Fits the small-string
// buffer of std::string for every valid coordinate.
std::string formatDegrees(double degrees);

// The same into the caller's buffer, without allocating: two a row in a
// run of millions. The text is a view of the buffer. Room for the fixed
// form of any double: 309 digits and 8 decimals.
using DegreesBuffer = std::array<char, 400>;
std::string_view formatDegrees(double degrees, DegreesBuffer& buffer);

}  // namespace geo
