#pragma once

#include <string>
#include <string_view>

#include "text/language.h"

// The title of the information box, derived from the program file: its name
// without folder, cut at the first '.', lower case after the first character.
std::string applicationTitle(std::string_view programPath);

// What the window says of the lines skipped before a table's header: "Saltate
// 2 righe prima dell'intestazione"; empty for none.
std::string skippedLinesText(int lines, text::Language language);
