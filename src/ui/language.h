#pragma once

#include <array>

// One caption of the main window and its texts in both languages.
struct Caption {
  const char* control;  // the control's object name
  const char* italian;
  const char* english;
};

// The texts the language switch sets, in the order it sets them, either
// way. The pop-up menu, the messages and the colour words are not among
// them: they stay Italian.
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

// The import preview's title and captions.
inline constexpr Caption kImportazioneTitolo{"Importazione", "Importazione", "Import"};
inline constexpr std::array<Caption, 6> kImportazioneCaptions{{
    {"Separatore_LAB", "Separatore", "Delimiter"},
    {"RigaIntestazione_LAB", "Riga d'intestazione", "Header line"},
    {"Codifica_LAB", "Codifica", "Encoding"},
    {"Foglio_LAB", "Foglio", "Sheet"},
    {"OK_BTN", "OK", "OK"},
    {"Annulla_BTN", "Annulla", "Cancel"},
}};

// The preview's delimiters, in the order of table::Delimiter.
inline constexpr std::array<Caption, 4> kSeparatori{{
    {"Tab", "Tabulatura", "Tab"},
    {"Semicolon", "Punto e virgola", "Semicolon"},
    {"Comma", "Virgola", "Comma"},
    {"Whitespace", "Spazi", "Blanks"},
}};

// What the window's status and the preview say of the lines skipped before
// the header; "%1" stands for their number.
inline constexpr Caption kRigaSaltata{"Stato_LAB", "Saltata 1 riga prima dell'intestazione",
                                      "1 line before the header skipped"};
inline constexpr Caption kRigheSaltate{"Stato_LAB", "Saltate %1 righe prima dell'intestazione",
                                       "%1 lines before the header skipped"};

inline const char* captionText(const Caption& caption, bool english) {
  return english ? caption.english : caption.italian;
}
