#pragma once

#include <string>
#include <vector>

#include "geo/catalogue.h"
#include "geo/hints.h"
#include "kml/options.h"
#include "kml/roles.h"

namespace table {
class RowSource;
}

namespace kml {

class Run;

// What the window tells before a run, from the same hints as the run's
// report: on open, the systems the table's values fit when they contradict
// the chosen one; before writing, the rows that cannot be placed.

// The rows the guesses on open read at most, whatever the table's size.
constexpr int kAdviceRows = 1000;

// The whole-table hints of the first rows that contradict the chosen
// reference system (degrees in a projected system, metres in a geographic
// one, another Italian grid), and the offered systems their values fit,
// likeliest first. Empty when the values agree with the system.
struct SystemAdvice {
  std::vector<geo::Hint> hints;
  std::vector<const geo::OfferedSystem*> candidates;

  bool empty() const { return candidates.empty(); }
};

// Reads rows 0 .. kAdviceRows - 1 of a source at its start (a table just
// opened, or one rewound) and no more, the coordinate columns of the
// selection in the options' number format and reference system. Throws
// text::Error when PROJ refuses a system the window does not offer.
SystemAdvice adviseSystem(table::RowSource& rows, const Options& options, const RoleSelection& selection);

// What the first rows' coordinate cells say of the number format: a
// decimal comma in any of them, or else a decimal point in any, or no
// separator at all (whole numbers, empty cells). A comma wins over points,
// since the comma format also reads points in degrees and keeps them.
enum class NumberFormatEvidence { Comma, Point, None };

// Reads the latitude and longitude (Nord and Est) cells of rows 0 ..
// kAdviceRows - 1 of a source at its start, and no more.
NumberFormatEvidence guessNumberFormat(table::RowSource& rows, const ColumnRoles& roles);
NumberFormatEvidence guessNumberFormat(table::RowSource& rows, const RoleSelection& selection);

// The format the evidence gives, `otherwise` (the remembered or default
// one) when there is none.
NumberFormat numberFormatOf(NumberFormatEvidence evidence, NumberFormat otherwise);

// Whether a column found by its header holds colours: at least one filled
// cell among rows 0 .. kAdviceRows - 1, and each filled one a colour word
// the options read (the six Italian words exactly, or with ColourWords::Extended
// every colour readColour() takes).
bool holdsColourWords(table::RowSource& rows, int column, ColourWords words);

// The hints' texts, one sentence after another; empty for no advice.
std::string adviceText(const SystemAdvice& advice, text::Language language);

// What "Elabora Dati" asks before the file dialog: the rows whose
// coordinates cannot be placed, of how many, and the whole-table hints.
struct WriteQuestion {
  long long unplaced = 0;
  long long rows = 0;
  std::vector<geo::Hint> hints;

  // Something to report; else the run is written without a question.
  bool asks() const { return unplaced > 0 || !hints.empty(); }
};

// Reads and converts every row once (Run::checkCoordinates), before any
// output; the run's write() then reads them again.
WriteQuestion questionBeforeWriting(Run& run);

// "3 righe su 120 non possono essere posizionate." and each hint, one a
// line; the hints alone when every row can be placed.
std::string questionText(const WriteQuestion& question, text::Language language);

}  // namespace kml
