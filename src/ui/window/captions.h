/*
 * Compile-time tables that pair a control's object name with its Italian source text.
 * QT_TRANSLATE_NOOP only marks the text for extraction under the "TMenuGEN" context, so the arrays
 * hold the untranslated strings and the text is translated when it is looked up for a language.
 * The control names are the object names set on the widgets, such as "Nuovi_Dati_LAB" and
 * "Punti_Singoli_CHK" in the command bar, "NessunRecente_MEN" in the recent files' menu and
 * "Tabella_TXT" for the grid; that shared name is how each text finds its control. Each array's
 * size must match its entries: adding a caption to kDidascalie means raising 42, since a longer
 * initializer list does not compile.
 */
#pragma once

#include <array>

#include "ui/common/caption.h"

// The window's captions, set again at every change of language; the
// English and every other language are in translations/.
inline constexpr std::array<Caption, 42> kDidascalie{{
    {"Nuovi_Dati_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Nuovi dati")},
    {"Apri_Dati_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Apri dati")},
    {"Salva_Dati_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Salva dati")},
    {"Numero_righe_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "N.righe")},
    {"Numero_colonne_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "N.colonne")},
    {"Punti_Singoli_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Punti Singoli")},
    {"Punti_Uniti_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Punti Uniti")},
    {"StaccaTracciati_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Stacca Tracciati")},
    {"ElaboraDati_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Elabora Dati")},
    {"VideoGuide_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Video Guide")},
    {"Informazioni_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Informazioni")},
    {"FormatoNumeri_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Formato dei numeri")},
    {"NumeroConPunto_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Numero con punto")},
    {"NumeroConVirgola_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Numero con virgola")},
    {"NomeLayer_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Nome del layer")},
    {"Latitudine_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Latitudine")},
    {"Longitudine_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Longitudine")},
    {"QuoteAlivelloTerreno_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Quote a livello del terreno")},
    {"QuoteDaColonna_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Quote da colonna")},
    {"DescrizioneNessuna_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Nessuna descrizione")},
    {"DescrizioneDaColonna_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Descrizione da colonna")},
    {"ColoreUnico_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Colore unico")},
    {"ColoreColonna_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Colore da colonna")},
    {"OpzioniKML_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Altre opzioni KML")},
    {"Fumetto_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Tutte le colonne nel fumetto")},
    {"Cartelle_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Cartelle per colonna")},
    {"ColoriCategoria_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Colori per categoria")},
    {"ColoriEstesi_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Altri colori nella colonna colore")},
    {"QuotaColonna_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Quota da colonna:")},
    {"QuotaAssoluta_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "assoluta")},
    {"QuotaRelativa_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "relativa al terreno")},
    {"Estrusi_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "estrusi")},
    {"Poligoni_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Poligoni")},
    {"DataOra_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Data/ora da colonna")},
    {"Ora_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Ora in un'altra colonna:")},
    {"MeseGiorno_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Mese prima del giorno (USA)")},
    {"FusoOrario_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Fuso orario:")},
    {"StaccoTempo_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Stacca dopo una pausa di:")},
    {"Lunghezze_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Lunghezza dei percorsi")},
    {"Longitudini360_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "longitudini da 0 a 360 (oltre 180 scritte meno 360)")},
    {"SuddividiZone_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Suddividi per zone")},
    {"SuddividiZone_LAB",
     QT_TRANSLATE_NOOP("TMenuGEN",
                       "Per rilievi di oltre 20.000 punti: Google Earth carica solo le zone in vista. Solo Punti "
                       "Singoli (i percorsi non si suddividono); scrive un file KMZ.")},
}};

// The tooltips of the icons; "%1" stands for the shortcut.
inline constexpr std::array<Caption, 5> kTooltips{{
    {"Nuovi_Dati_IMG", QT_TRANSLATE_NOOP("TMenuGEN", "Nuovi dati (%1)")},
    {"Apri_Dati_IMG", QT_TRANSLATE_NOOP("TMenuGEN", "Apri dati (%1)\nClic destro: file aperti di recente")},
    {"Salva_Dati_IMG", QT_TRANSLATE_NOOP("TMenuGEN", "Salva dati (%1)")},
    {"ElaboraDati_IMG", QT_TRANSLATE_NOOP("TMenuGEN", "Elabora Dati (%1)")},
    {"VideoGuide_IMG", QT_TRANSLATE_NOOP("TMenuGEN", "Video Guide (%1)")},
}};

// The tooltips of the further options.
inline constexpr std::array<Caption, 3> kSuggerimenti{{
    {"ColoriCategoria_CHK",
     QT_TRANSLATE_NOOP("TMenuGEN",
                       "Un colore per ogni valore della colonna, al posto del colore scelto a sinistra; la legenda "
                       "mostra quale")},
    {"ColoriEstesi_CHK",
     QT_TRANSLATE_NOOP("TMenuGEN", "Con \"Colore da colonna\": anche green, red, white, black, ..., #RRGGBB e aabbggrr")},
    {"Estrusi_CHK", QT_TRANSLATE_NOOP("TMenuGEN", "Una linea dal terreno a ogni punto")},
}};

// The one item of the recent files' menu while there are none.
inline constexpr Caption kNessunRecente{"NessunRecente_MEN", QT_TRANSLATE_NOOP("TMenuGEN", "Nessun file recente")};

// The headings of the latitude and longitude drop-downs while a projected
// reference system is chosen.
inline constexpr Caption kNordCaption{"Latitudine_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Nord (Y)")};
// "Latitudine_LAB" and "Longitudine_LAB" also appear in kDidascalie, so these two and the ordinary
// headings write the same two labels, and the text shown is whichever was set last.
inline constexpr Caption kEstCaption{"Longitudine_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Est (X)")};

// What the empty grid shows until a table is opened or typed into.
inline constexpr Caption kInvito{"Tabella_TXT", QT_TRANSLATE_NOOP("TMenuGEN", "Apri un file (Ctrl+O) o trascinalo qui")};

// Said when no browser opens the guide; the guide's file follows.
inline constexpr Caption kGuidaDove{"VideoGuide_IMG", QT_TRANSLATE_NOOP("TMenuGEN", "Nessun browser ha aperto la guida. La guida è in:")};
