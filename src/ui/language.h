#pragma once

#include <array>

// One caption of the main window and its texts in both languages.
struct Caption {
  const char* control;  // the control's object name
  const char* italian;
  const char* english;
};

// The texts the language switch sets, in the order it sets them. The
// language icon's own caption, the pop-up menu and the colour words are
// not among them: they stay Italian.
inline constexpr std::array<Caption, 23> kEnglishCaptions{{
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
}};

// The headings of the latitude and longitude drop-downs while a projected
// reference system is chosen.
inline constexpr Caption kNordCaption{"Latitudine_LAB", "Nord (Y)", "North (Y)"};
inline constexpr Caption kEstCaption{"Longitudine_LAB", "Est (X)", "East (X)"};
