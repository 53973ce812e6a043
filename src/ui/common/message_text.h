#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "table/table_reader.h"

// The title of the information box, derived from the program file: its name
// without folder, cut at the first '.', lower case after the first character.
std::string applicationTitle(std::string_view programPath);

// What the window says of the lines skipped before a table's header: "Saltate
// 2 righe prima dell'intestazione"; empty for none.
QString skippedLinesText(int lines);

// What an open found that the window's status tells: the lines skipped
// before the header, the cells that were not UTF-8 and how they were read
// (as the command line says them beside its output), the quotes closed by
// none, and, for a text table with no column named as a latitude or
// longitude, the line taken as the header and the first line below it that
// names one.
struct OpenNotes {
  int skippedLines = 0;
  int mendedCells = 0;
  bool mendedAsWindows1252 = false;
  table::UnclosedQuotes unclosedQuotes;
  std::int64_t headerLine = 0;  // 0: no need to say it
  std::optional<std::int64_t> namingLine;
};

// The notes as one text in the installed language, "; " between them; empty
// for none.
QString openNotesText(const OpenNotes& notes);
