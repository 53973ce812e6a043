#pragma once

#include <array>

#include "ui/common/caption.h"

// The texts the language switch sets, in the order it sets them, either
// way. The pop-up menu, the messages and the colour words are not among
// them: they stay Italian.
inline constexpr std::array<Caption, 34> kEnglishCaptions{{
    {"Nuovi_Dati_LAB", "Nuovi dati", "New"},
    {"Apri_Dati_LAB", "Apri dati", "Open"},
    {"Salva_Dati_LAB", "Salva dati", "Save"},
    {"Numero_righe_LAB", "N.righe", "N.row"},
    {"Numero_colonne_LAB", "N.colonne", "N.col"},
    {"Punti_Singoli_CHK", "Punti Singoli", "Single Points"},
    {"Punti_Uniti_CHK", "Punti Uniti", "Joined Points"},
    {"StaccaTracciati_CHK", "Stacca Tracciati", "Paths cut"},
    {"ElaboraDati_LAB", "Elabora Dati", "Process"},
    {"VideoGuide_LAB", "Video Guide", "Video Guide"},
    {"Informazioni_LAB", "Informazioni", "Information"},
    {"FormatoNumeri_LAB", "Formato dei numeri", "Numbers format"},
    {"NumeroConPunto_CHK", "Numero con punto", "Number with point"},
    {"NumeroConVirgola_CHK", "Numero con virgola", "Numbers with comma"},
    {"NomeLayer_LAB", "Nome del layer", "Layer name"},
    {"Latitudine_LAB", "Latitudine", "Latitude"},
    {"Longitudine_LAB", "Longitudine", "Longitude"},
    {"QuoteAlivelloTerreno_CHK", "Quote a livello del terreno", "Quotas at ground level"},
    {"QuoteDaColonna_CHK", "Quote da colonna", "Quotas by column"},
    {"DescrizioneNessuna_CHK", "Nessuna descrizione", "No description"},
    {"DescrizioneDaColonna_CHK", "Descrizione da colonna", "Description by column"},
    {"ColoreUnico_CHK", "Colore unico", "One color"},
    {"ColoreColonna_CHK", "Colore da colonna", "Color by column"},
    {"OpzioniKML_LAB", "Altre opzioni KML", "More KML options"},
    {"Fumetto_CHK", "Tutte le colonne nel fumetto", "All columns in the balloon"},
    {"Cartelle_CHK", "Cartelle per colonna", "Folders by column"},
    {"ColoriCategoria_CHK", "Colori per categoria", "Colors by category"},
    {"ColoriEstesi_CHK", "Altri colori nella colonna colore", "More colors in the color column"},
    {"QuotaColonna_LAB", "Quota da colonna:", "Quotas by column:"},
    {"QuotaAssoluta_CHK", "assoluta", "absolute"},
    {"QuotaRelativa_CHK", "relativa al terreno", "relative to the ground"},
    {"Estrusi_CHK", "estrusi", "extruded"},
    {"SuddividiZone_CHK", "Suddividi per zone", "Split into regions"},
    {"SuddividiZone_LAB",
     "Per rilievi di oltre 20.000 punti: Google Earth carica solo le zone in vista. Solo Punti Singoli (i percorsi "
     "non si suddividono); scrive un file KMZ.",
     "For surveys of over 20,000 points: Google Earth loads only the regions in view. Single Points only (paths "
     "are not split); writes a KMZ file."},
}};

// The language icon's caption names the other language.
inline constexpr Caption kLinguaCaption{"Lingua_LAB", "English version", "Versione italiana"};

// The tooltips of the icons that have a shortcut; "%1" stands for it.
inline constexpr std::array<Caption, 5> kTooltips{{
    {"Nuovi_Dati_IMG", "Nuovi dati (%1)", "New (%1)"},
    {"Apri_Dati_IMG", "Apri dati (%1)\nClic destro: file aperti di recente", "Open (%1)\nRight click: recent files"},
    {"Salva_Dati_IMG", "Salva dati (%1)", "Save (%1)"},
    {"ElaboraDati_IMG", "Elabora Dati (%1)", "Process (%1)"},
    {"VideoGuide_IMG", "Video Guide (%1)", "Video Guide (%1)"},
}};

// The one item of the recent files' menu while there are none.
inline constexpr Caption kNessunRecente{"NessunRecente_MEN", "Nessun file recente", "No recent files"};

// The headings of the latitude and longitude drop-downs while a projected
// reference system is chosen.
inline constexpr Caption kNordCaption{"Latitudine_LAB", "Nord (Y)", "North (Y)"};
inline constexpr Caption kEstCaption{"Longitudine_LAB", "Est (X)", "East (X)"};
