#pragma once

#include "geo/catalogue.h"
#include "text/language.h"

class QWidget;

// The main window in a language: the captions the language switch sets,
// the icons' tooltips with their shortcuts, and the language icon's caption
// kept inside the command bar. The map, the sections and the status follow
// through the window itself.
void scriviDidascalie(QWidget& finestra, text::Language lingua);

// The headings of the latitude and longitude lists, which read Nord and Est
// while a projected reference system is chosen.
void scriviIntestazioniRuoli(QWidget& finestra, text::Language lingua, geo::SystemKind tipo);
