#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/field_split.h"

namespace table {

// Where a table file's header is, when the user has not said: after its
// title lines, among the first lines after them.

// A title line, as loggers and scientific exports open their files with: it
// begins with '#' (after any blanks) and names no latitude or longitude
// (namesCoordinate) in any of its fields, whatever delimiters it holds. A
// header such as "#;Lat;Lon", whose first column is the point number, is
// no title line.
bool isTitleLine(std::string_view line);

// How many first lines, after the title lines, guessHeaderLine looks at.
inline constexpr std::size_t kHeaderSearchLines = 22;

// The line of the header among the first lines of a file after its title
// lines, counted from 0. The lines are read as records: a quoted field of a
// comma-separated record may run over line breaks (RecordJoiner).
//
// The first record is the header when it holds TAB, ';' or ',' outside
// quotes. Otherwise the header is the first of the next records, beginning
// within the next 20 lines, that splits at one of them into three fields or
// more while the record after it splits into as many, unless most of its
// fields read as numbers: a line of data is never the header. The lines
// before it are a preamble. But a first line of several words stays the
// header, the file being a table of blank-separated words as it always was,
// when no line down to the record after that one has more words than it,
// the candidate names no latitude or longitude, and either the candidate
// and the record after it have as many words as the first line (shorter
// lines above them are rows with empty cells) or the candidate's commas are
// decimal commas ("P1 45,1 9,2").
std::size_t guessHeaderLine(const std::vector<std::string>& firstLines);

// Whether the record holds TAB, ';' or ',' outside quotes.
bool holdsADelimiter(std::string_view record);

// Whether a field of the record, split at the delimiter it asks for, names
// a latitude or longitude (namesCoordinate), a '#' in front of the first
// not counting.
bool namesACoordinate(std::string_view record);

// Whether a text reads as a number: a sign, digits with a decimal point or
// comma, an exponent, blanks around it.
bool readsAsNumber(std::string_view text);

}  // namespace table
