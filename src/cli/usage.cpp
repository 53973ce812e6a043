// The text of --help, made of the lists the program accepts.
#include "cli/arguments.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "import/import_file.h"
#include "kml/colours.h"
#include "kml/roles.h"

namespace cli {

namespace {

// Every option's text starts at this column; when the syntax is too long, the text follows two
// blanks after it, and wrapped lines return to this column.
constexpr std::size_t kTextColumn = 25;

// A text cut at blanks into lines of the usage's width, each after the
// indent, the first going on from column.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t column) {
  // Lines stay within 79 characters unless a single word is longer.
  constexpr std::size_t kWidth = 79;
  std::string out;
  while (!text.empty()) {
    // Greedy fill: words are taken one at a time at single blanks; a word that would pass the
    // width starts a new line indented to indent, otherwise it follows a blank.
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // The column > indent test never moves the first word of a line, so a word longer than the
    // width sits alone instead of looping. Example: indent 25, column 70 and a 12-character word
    // give 70 + 1 + 12 = 83 > 79, so the word moves to a new line and ends at column 37.
    if (column > indent && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (column > indent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    // After the last word find returned npos, so the whole rest is removed and the loop ends;
    // otherwise the word and its one blank go.
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  return out;
}

// Indent 0 from column 0: a plain paragraph whose wrapped lines start at the margin, ended by a
// newline.
std::string paragraph(std::string_view text) { return wrapped(text, 0, 0) + "\n"; }

// An option's line: its syntax, then its text from the text column (two
// blanks after a syntax that reaches it); no syntax goes on the option
// above.
std::string option(const std::string& syntax, std::string_view text) {
  // An empty syntax keeps this line of 25 blanks, so its text continues under the option above.
  std::string line = std::string(kTextColumn, ' ');
  if (!syntax.empty()) {
    line = "  " + syntax;
    // Padded to column 25 when at least two blanks fit; otherwise one blank is added and wrapped
    // adds the second, since the column is past the indent. "--lat HEADER" gives 14 characters,
    // padded with 11 blanks; "--background-layer NAME" gives 25, so its text starts at column 27.
    line += line.size() + 2 <= kTextColumn ? std::string(kTextColumn - line.size(), ' ') : std::string(" ");
  }
  // Passes the line's width as the starting column, so the first words of text are measured from
  // where the syntax ended.
  return line + wrapped(text, kTextColumn, line.size()) + "\n";
}

std::string extensionList(import::FileKind kind) {
  std::string list;
  // Each extension gets a leading "." and all are joined by ", "; a kind with no extensions gives
  // an empty string.
  for (const std::string& extension : import::extensionsOf(kind)) list += (list.empty() ? "." : ", .") + extension;
  return list;
}

template <class Words>
std::string headedList(const Words& latitude, const Words& longitude, text::Language language) {
  // The latitude and longitude header words, each as wordList lays them out, separated by " / ".
  return wordList(latitude, language) + " / " + wordList(longitude, language);
}

// One help entry: an empty syntax continues the text of the entry above, and a null syntax stands
// for the --language line, built by languageSyntax. QT_TRANSLATE_NOOP leaves each text unchanged
// and only marks it for translation tools; usage translates it at print time under the "cli"
// context.
struct Option {
  const char* syntax;
  const char* text;  // its values: %1, %2 as optionValues gives them
};

// The options in the order the help lists them.
const Option kOptions[] = {
    {"-o, --output FILE",
     QT_TRANSLATE_NOOP("cli", "dove scrivere; \"-\" per lo standard output; una sola TABELLA; un nome che finisce in "
                              "\".kmz\" scrive un archivio KMZ (predefinito: TABELLA con l'estensione sostituita da "
                              "\".kml\", o \".kmz\")")},
    {"--output-dir DIR", QT_TRANSLATE_NOOP("cli", "ogni KML in DIR invece che accanto alla sua TABELLA")},
    {"--sheet NAME|N",
     QT_TRANSLATE_NOOP("cli", "il foglio di una cartella di lavoro, per nome o per numero da 1 (predefinito: il primo)")},
    {"--header-line N",
     QT_TRANSLATE_NOOP("cli", "la riga di una tabella di testo che porta le intestazioni (predefinito: la prima, o "
                              "l'intestazione trovata dopo righe di titolo, il cui numero è detto sullo standard error)")},
    {"--layer NAME",
     QT_TRANSLATE_NOOP("cli", "nome del layer (predefinito: il nome del file della TABELLA senza estensione)")},
    {"--lat HEADER", QT_TRANSLATE_NOOP("cli", "colonna della latitudine, per testo esatto dell'intestazione")},
    {"--lon HEADER",
     QT_TRANSLATE_NOOP("cli", "colonna della longitudine, per testo esatto dell'intestazione (predefinito: la prima "
                              "colonna intestata %1, senza badare a maiuscole e spazi intorno)")},
    {"--crs SYSTEM",
     QT_TRANSLATE_NOOP("cli", "il sistema di riferimento delle coordinate: EPSG:NNNN o qualunque definizione accettata "
                              "da PROJ (predefinito: WGS84 in gradi decimali, copiate così come sono). In un sistema "
                              "proiettato --lat e --lon nominano le colonne Nord (Y) ed Est (X) (predefinito: intestate "
                              "%2, in quest'ordine di preferenza) e ogni punto è convertito in WGS84")},
    {"--north HEADER", QT_TRANSLATE_NOOP("cli", "lo stesso di --lat")},
    {"--east HEADER", QT_TRANSLATE_NOOP("cli", "lo stesso di --lon")},
    {"--alt HEADER", QT_TRANSLATE_NOOP("cli", "quote da questa colonna (predefinito: a livello del terreno)")},
    {"--desc HEADER",
     QT_TRANSLATE_NOOP("cli", "nomi dei segnaposto da questa colonna (predefinito: la prima colonna intestata %3, se "
                              "c'è)")},
    {"--no-desc", QT_TRANSLATE_NOOP("cli", "nessun nome, nemmeno da una colonna trovata dalla sua intestazione")},
    {"--color WORD", QT_TRANSLATE_NOOP("cli", "il colore unico (predefinito %4): %5")},
    {"--color-column HEADER",
     QT_TRANSLATE_NOOP("cli", "colori da questa colonna (predefinito: la prima colonna intestata %6, quando le celle "
                              "piene delle sue prime 1000 righe sono tutte parole di colore)")},
    {"--no-color-column", QT_TRANSLATE_NOOP("cli", "il colore unico, anche con una colonna dei colori trovata")},
    {"--extended-colors",
     QT_TRANSLATE_NOOP("cli", "con --color-column: anche parole di colore inglesi, #RRGGBB e aabbggrr di KML")},
    {"--color-by HEADER",
     QT_TRANSLATE_NOOP("cli", "un colore per ogni valore di questa colonna, mostrato in una cartella \"Legenda\"")},
    {"--balloon", QT_TRANSLATE_NOOP("cli", "ogni colonna nel fumetto di ogni segnaposto")},
    {"--folders HEADER", QT_TRANSLATE_NOOP("cli", "una cartella per ogni valore di questa colonna")},
    {"--altitude-mode MODE",
     QT_TRANSLATE_NOOP("cli", "con --alt: absolute (predefinito) o relative (altezze sul terreno)")},
    {"--extrude", QT_TRANSLATE_NOOP("cli", "con --alt: una linea dal terreno a ogni punto")},
    {"--regions",
     QT_TRANSLATE_NOOP("cli", "riquadri che Google Earth carica man mano che entrano in vista, per rilievi grandi; "
                              "scrive un KMZ, solo punti singoli")},
    {"--time HEADER",
     QT_TRANSLATE_NOOP("cli", "data e ora di ogni riga da questa colonna: un riferimento temporale su ogni punto, e un "
                              "gx:Track per ogni percorso le cui righe ne hanno tutte uno")},
    {"--date HEADER", QT_TRANSLATE_NOOP("cli", "lo stesso da una colonna di date ...")},
    {"--clock HEADER", QT_TRANSLATE_NOOP("cli", "... e, con --date, una colonna di ore del giorno")},
    {"--timestamps",
     QT_TRANSLATE_NOOP("cli", "lo stesso dalle colonne trovate dalle intestazioni: %7, o una colonna di date e una di "
                              "ore (data o date, ora o time)")},
    {"",
     QT_TRANSLATE_NOOP("cli", "Accettati: 2024-05-06T10:15:30Z (qualunque ISO 8601, con o senza fuso e frazioni; un "
                              "fuso si può scrivere UTC o GMT), 2024-05-06 10:15:30, 06/05/2024 10:15[:30] (giorno "
                              "prima), 06.05.2024, una data sola")},
    {"--month-first", QT_TRANSLATE_NOOP("cli", "con i tempi: 05/06/2024 è il 6 maggio (predefinito: 5 giugno)")},
    {"--timezone ZONE",
     QT_TRANSLATE_NOOP("cli", "con i tempi: il fuso dei tempi scritti senza, come Europe/Rome, UTC o +01:00 "
                              "(predefinito: quello del sistema); i tempi sono scritti in UTC")},
    {"--joined", QT_TRANSLATE_NOOP("cli", "punti uniti (percorsi) invece di punti singoli")},
    {"--polygons",
     QT_TRANSLATE_NOOP("cli", "ogni percorso chiuso in un poligono, pieno, con la sua area e il suo perimetro nella "
                              "descrizione")},
    {"--cut",
     QT_TRANSLATE_NOOP("cli", "con --joined o --polygons: stacca i percorsi dove i numeri della prima colonna non "
                              "crescono di 1")},
    {"--cut-gap DURATION",
     QT_TRANSLATE_NOOP("cli", "con --joined e i tempi: stacca i percorsi anche dove due righe sono più distanti nel "
                              "tempo (10min, 90s, 2h, 1h30min)")},
    {"--lengths",
     QT_TRANSLATE_NOOP("cli", "con --joined: la lunghezza di ogni percorso nella sua descrizione, e con i tempi la sua "
                              "durata e velocità media")},
    {"--decimal-point", QT_TRANSLATE_NOOP("cli", "i numeri usano il punto decimale")},
    {"--decimal-comma",
     QT_TRANSLATE_NOOP("cli", "i numeri usano la virgola decimale (predefinito: come la scrivono le coordinate delle "
                              "prime 1000 righe; la virgola decimale quando non ne hanno, o li hanno entrambi)")},
    {"--wrap-longitudes",
     QT_TRANSLATE_NOOP("cli", "longitudini della convenzione 0..360: quelle oltre 180 scritte meno 360")},
    {"--skip-invalid",
     QT_TRANSLATE_NOOP("cli", "tralascia le righe le cui coordinate non si possono collocare (predefinito: scriverle "
                              "così come sono nelle celle)")},
    {"--strict",
     QT_TRANSLATE_NOOP("cli", "una riga le cui coordinate non si possono collocare è un fallimento: non è scritto "
                              "nulla, stato di uscita 1")},
    {nullptr,  // --language, with the codes built in
     QT_TRANSLATE_NOOP("cli", "la lingua dei messaggi e dei nomi che la conversione aggiunge ai documenti (la "
                              "legenda, il valore vuoto, una colonna senza intestazione, le misure); predefinito: quella "
                              "del locale, la lingua del suo codice (italiano per it_*), altrimenti inglese")},
    {"--preview FILE.png",
     QT_TRANSLATE_NOOP("cli", "un'immagine della mappa della conversione invece del KML, con il suo world file "
                              "(FILE.pgw) accanto")},
    {"--background osm|URL",
     QT_TRANSLATE_NOOP("cli", "con --preview: le tessere di OpenStreetMap, o un modello XYZ "
                              "(https://.../{z}/{x}/{y}.png), sotto i punti (predefinito: nessuno; solo allora si usa "
                              "la rete)")},
    {"--background-layer NAME", QT_TRANSLATE_NOOP("cli", "l'URL è un indirizzo GetMap WMS, di questo strato")},
    {"--size WxH", QT_TRANSLATE_NOOP("cli", "la dimensione dell'immagine in pixel (predefinito 1024x768)")},
    {"-q, --quiet",
     QT_TRANSLATE_NOOP("cli", "niente avanzamento e niente note sullo standard error, solo i fallimenti e le righe che "
                              "non si possono collocare")},
    {"-h, --help", QT_TRANSLATE_NOOP("cli", "questo testo")},
    {"--version", QT_TRANSLATE_NOOP("cli", "la versione")},
};

// The lists the options' texts name, as %1 to %7.
std::vector<std::string> optionValues(text::Language language) {
  // Only the colour words of kml::kColours, in their order, make the %5 list.
  std::vector<std::string_view> colours;
  for (const kml::Colour& colour : kml::kColours) colours.push_back(colour.word);
  // The texts refer to these by position: %1 latitude/longitude headers, %2 projected north/east
  // headers, %3 description, %4 default colour, %5 colour words, %6 colour-column headers, %7 time
  // headers. Reordering this list without the placeholders in kOptions would put the wrong list
  // into an option's text.
  return {
      headedList(kml::roleNames(kml::Role::Latitude), kml::roleNames(kml::Role::Longitude), language),
      headedList(kml::projectedRoleNames(kml::Role::Latitude), kml::projectedRoleNames(kml::Role::Longitude),
                 language),
      wordList(kml::roleNames(kml::Role::Description), language),
      std::string(kml::kDefaultColour),
      wordList(colours, language),
      wordList(kml::roleNames(kml::Role::Colour), language),
      wordList(kml::roleNames(kml::Role::Time), language),
  };
}

std::string languageSyntax() {
  std::string codes;
  // Codes are joined by "|" in the order Language::all gives them: codes en and it would make
  // "--language en|it".
  for (const text::Language language : text::Language::all()) {
    codes += (codes.empty() ? "" : "|") + std::string(language.code());
  }
  return "--language " + codes;
}

}  // namespace

std::string usage(text::Language language) {
  // Every fixed text is translated under the "cli" context at call time, so the whole help follows
  // the language passed in.
  std::string help = std::string(language.translate("cli", "Uso: pintara-kml [OPZIONI] TABELLA...")) + "\n";
  // The two extension lists fill %1 (spreadsheets) and %2 (GPS or GIS files) of the description.
  help += paragraph(text::withValues(
      language.translate("cli", "Converte tabelle di punti rilevati in file KML, uno per ogni TABELLA: tabelle di testo "
                                "delimitate da tabulazioni, punti e virgola o virgole, fogli di calcolo (%1) e file GPS "
                                "o GIS (%2)."),
      {extensionList(import::FileKind::Spreadsheet), extensionList(import::FileKind::GpsGis)}));
  help += paragraph(language.translate("cli", "Più TABELLE si convertono insieme sui core della macchina, ciascuna detta "
                                              "su una riga dello standard error quando finisce."));
  help += "\n";
  // Computed once for all options, since any text may use any of %1 to %7.
  const std::vector<std::string> values = optionValues(language);
  for (const Option& entry : kOptions) {
    // The text is translated first and its placeholders filled afterwards, so every translation
    // keeps the %n markers and receives the same lists.
    help += option(entry.syntax ? entry.syntax : languageSyntax(),
                   text::withValues(language.translate("cli", entry.text), values));
  }
  help += "\n";
  help += paragraph(language.translate("cli", "--folders e --regions leggono prima tutta la tabella in memoria; tutto il "
                                              "resto la legge riga per riga."));
  help += "\n";
  help += paragraph(language.translate(
      "cli", "Le righe le cui coordinate non si possono collocare sono elencate sullo standard error, le prime 20 una per "
             "riga, con il testo della prima colonna che nomina la riga (rilievo.txt:12: (106) Lat \"45,2x\": non è un "
             "numero), poi quante altre e un riepilogo, con quello che i valori suggeriscono (colonne scambiate, un altro "
             "sistema di riferimento, longitudini di 0..360) e le opzioni che ne seguono; così pure i tempi che non si "
             "possono leggere e i poligoni che si intersecano o hanno meno di tre vertici distinti."));
  help += "\n";
  help += std::string(language.translate("cli", "Esempi:")) + "\n";
  // A raw literal written as laid out, neither translated nor wrapped; its final blank line
  // separates the examples from the closing paragraphs.
  help += R"(  pintara-kml --joined --cut --alt Quota --color rosso rilievo.txt
  pintara-kml --desc Nome --color-column Colore -o - punti.txt > punti.kml
  pintara-kml --balloon --folders Tipo --color-by Tipo -o rilievo.kmz rilievo.txt
  pintara-kml --crs EPSG:6707 --north Nord --east Est rilievo_utm.txt
  pintara-kml --output-dir kml --sheet Rilievo rilievi/*.xlsx
  pintara-kml --joined --timestamps --cut-gap 10min --lengths tracce.csv
  pintara-kml --polygons --cut --balloon particelle.txt

)";
  help += paragraph(language.translate("cli", "Le opzioni che nominano colonne valgono per ogni TABELLA; con più "
                                              "TABELLE, una a cui manca una tale colonna è un fallimento di quel file."));
  // These are the statuses main returns: 0 when written, 1 for a failed conversion or a --strict
  // problem row, 2 for a usage error.
  help += paragraph(language.translate("cli", "Stato di uscita: 0 scritto, 1 una conversione è fallita (o, con --strict, "
                                              "una riga ha un problema), 2 errore d'uso."));
  return help;
}

}  // namespace cli
