<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="it">
<context>
    <name>Appunti</name>
    <message>
        <source>Negli appunti non c&apos;è testo da incollare</source>
        <translation>The clipboard holds no text to paste</translation>
    </message>
    <message>
        <source>Seleziona la cella in cui incollare</source>
        <translation>Select the cell to paste into</translation>
    </message>
    <message>
        <source>Selezione troppo grande da copiare: al massimo 256 MB di testo</source>
        <translation>Selection too large to copy: 256 MB of text at most</translation>
    </message>
    <message>
        <source>Modifica troppo grande per poterla annullare: al massimo 512 MB alla volta</source>
        <translation>Change too large to be undone: 512 MB at a time at most</translation>
    </message>
</context>
<context>
    <name>DialoghiMappa</name>
    <message>
        <source>Salva immagine</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Larghezza (pixel):</source>
        <translation>Width (pixels):</translation>
    </message>
    <message>
        <source>Altezza (pixel):</source>
        <translation>Height (pixels):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Altro servizio</source>
        <translation>Other service</translation>
    </message>
    <message>
        <source>Indirizzo (XYZ con {z}/{x}/{y}, o WMS GetMap):</source>
        <translation>Address (XYZ with {z}/{x}/{y}, or WMS GetMap):</translation>
    </message>
    <message>
        <source>Strato WMS:</source>
        <translation>WMS layer:</translation>
    </message>
    <message>
        <source>Attribuzione:</source>
        <translation>Attribution:</translation>
    </message>
    <message>
        <source>Serve un modello con {z}, {x} e {y}, o un indirizzo WMS con il suo strato</source>
        <translation>A template with {z}, {x} and {y} is needed, or a WMS address with its layer</translation>
    </message>
</context>
<context>
    <name>ElaborazioneKML</name>
    <message>
        <source>Dati elaborati: %1</source>
        <translation>Data processed: %1</translation>
    </message>
</context>
<context>
    <name>Mappa</name>
    <message>
        <source>Mappa</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Mostra tutto</source>
        <translation>Fit all</translation>
    </message>
    <message>
        <source>Salva immagine...</source>
        <translation>Save image...</translation>
    </message>
    <message>
        <source>Tutti i punti in vista (Home)</source>
        <translation>Every point in sight (Home)</translation>
    </message>
    <message>
        <source>  (calcolo in corso…)</source>
        <translation>  (drawing…)</translation>
    </message>
    <message>
        <source>Righe non disegnate: %1 su %2</source>
        <translation>Rows not drawn: %1 of %2</translation>
    </message>
    <message>
        <source>Riga %1: </source>
        <translation>Row %1: </translation>
    </message>
    <message>
        <source>… e altre %1 righe</source>
        <translation>… and %1 more rows</translation>
    </message>
    <message>
        <source>Riga %1</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>mappa.png</source>
        <translation>map.png</translation>
    </message>
    <message>
        <source>Calcolo della mappa…</source>
        <translation>Drawing the map…</translation>
    </message>
    <message>
        <source>Nessuna riga da disegnare</source>
        <translation>No rows to draw</translation>
    </message>
    <message>
        <source>Elabora Dati si fermerebbe alla riga %1: %2</source>
        <translation>Process would stop at row %1: %2</translation>
    </message>
    <message>
        <source>Nessuno sfondo</source>
        <translation>No background</translation>
    </message>
    <message>
        <source>OpenStreetMap</source>
        <translation>OpenStreetMap</translation>
    </message>
    <message>
        <source>Altro servizio...</source>
        <translation>Other service...</translation>
    </message>
    <message>
        <source>Sfondo non disponibile: %1</source>
        <translation>Background not available: %1</translation>
    </message>
    <message>
        <source>Attesa dello sfondo…</source>
        <translation>Waiting for the background…</translation>
    </message>
    <message>
        <source>Dal %1 al %2 (UTC)</source>
        <translation>From %1 to %2 (UTC)</translation>
    </message>
    <message>
        <source>Dal %1 al %2</source>
        <translation>From %1 to %2</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Le immagini SVG non sono disponibili in questa versione: salva come PNG</source>
        <translation>SVG images are not available in this build: save as PNG</translation>
    </message>
</context>
<context>
    <name>PannelloOpzioni</name>
    <message>
        <source>verde</source>
        <translation>green</translation>
    </message>
    <message>
        <source>rosso</source>
        <translation>red</translation>
    </message>
    <message>
        <source>blu</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>giallo</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>arancione</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>viola</source>
        <translation>violet</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Tabella delimitata da tabulatura (*.txt)</source>
        <translation>Tab-delimited table (*.txt)</translation>
    </message>
    <message>
        <source>Punti di Google Earth (*.kml)</source>
        <translation>Google Earth points (*.kml)</translation>
    </message>
    <message>
        <source>Archivio KMZ di Google Earth (*.kmz)</source>
        <translation>Google Earth KMZ archive (*.kmz)</translation>
    </message>
    <message>
        <source>Immagine PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Testo (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Disegno SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Tabella delimitata da virgole (*.csv *.txt)</source>
        <translation>Comma-delimited table (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Fogli di calcolo (%1)</source>
        <translation>Spreadsheets (%1)</translation>
    </message>
    <message>
        <source>File GPS/GIS (%1)</source>
        <translation>GPS/GIS files (%1)</translation>
    </message>
    <message>
        <source>Tutti i file (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Non salvare</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tutti i file supportati (%1)</source>
        <translation>All supported files (%1)</translation>
    </message>
    <message>
        <source>Scrivi comunque</source>
        <translation>Write anyway</translation>
    </message>
    <message>
        <source>Salta le righe non valide</source>
        <translation>Skip the invalid rows</translation>
    </message>
</context>
<context>
    <name>RapportoCoordinate</name>
    <message>
        <source>Rapporto delle coordinate</source>
        <translation>Coordinates report</translation>
    </message>
    <message>
        <source>Salva elenco...</source>
        <translation>Save list...</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Riga</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Colonna</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Testo</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Problema</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>, non elencati.</source>
        <translation>, not listed.</translation>
    </message>
</context>
<context>
    <name>SezioneCoordinate</name>
    <message>
        <source>Sistema di riferimento</source>
        <translation>Reference system</translation>
    </message>
    <message>
        <source>salta le righe non valide</source>
        <translation>skip invalid rows</translation>
    </message>
    <message>
        <source>Codice EPSG (per esempio 6707) o definizione accettata da PROJ:</source>
        <translation>EPSG code (for example 6707) or a definition PROJ accepts:</translation>
    </message>
</context>
<context>
    <name>Stato</name>
    <message>
        <source>Saltata 1 riga prima dell&apos;intestazione</source>
        <translation>1 line before the header skipped</translation>
    </message>
    <message>
        <source>Saltate %1 righe prima dell&apos;intestazione</source>
        <translation>%1 lines before the header skipped</translation>
    </message>
    <message>
        <source>intestazione dalla riga %1, senza colonne di latitudine o longitudine</source>
        <translation>header taken from line %1, without latitude or longitude columns</translation>
    </message>
    <message>
        <source>la riga %1 ne nomina una</source>
        <translation>line %1 names one</translation>
    </message>
</context>
<context>
    <name>StrumentiMappa</name>
    <message>
        <source>Vai alla riga...</source>
        <translation>Go to row...</translation>
    </message>
    <message>
        <source>Distanza</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Etichette</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Centra la mappa su una riga e la seleziona</source>
        <translation>Centres the map on a row and selects it</translation>
    </message>
    <message>
        <source>Clic su due o più punti della mappa; Esc per finire</source>
        <translation>Click two or more places on the map; Esc ends</translation>
    </message>
    <message>
        <source>Vai alla riga</source>
        <translation>Go to row</translation>
    </message>
    <message>
        <source>Numero della riga (1-%1):</source>
        <translation>Row number (1-%1):</translation>
    </message>
    <message>
        <source>Nessuna riga %1: le righe vanno da 1 a %2</source>
        <translation>No row %1: the rows go from 1 to %2</translation>
    </message>
    <message>
        <source>La riga %1 non è sulla mappa: le sue coordinate non possono essere posizionate</source>
        <translation>Row %1 is not on the map: its coordinates cannot be placed</translation>
    </message>
    <message>
        <source>Distanza: non disponibile in questa versione (senza PROJ)</source>
        <translation>Distance: not available in this build (without PROJ)</translation>
    </message>
    <message>
        <source>Distanza: clic su due o più punti della mappa (Esc per finire)</source>
        <translation>Distance: click two or more places on the map (Esc ends)</translation>
    </message>
    <message>
        <source>Distanza: %1 (%2 punti; Esc per finire)</source>
        <translation>Distance: %1 (%2 points; Esc ends)</translation>
    </message>
</context>
<context>
    <name>TImportazione</name>
    <message>
        <source>Importazione</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Separatore</source>
        <translation>Delimiter</translation>
    </message>
    <message>
        <source>Riga d&apos;intestazione</source>
        <translation>Header line</translation>
    </message>
    <message>
        <source>Codifica</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>Foglio</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tabulatura</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Punto e virgola</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Virgola</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Spazi</source>
        <translation>Blanks</translation>
    </message>
    <message>
        <source>%1 colonne</source>
        <translation>%1 columns</translation>
    </message>
    <message>
        <source>nessuna colonna</source>
        <translation>no columns</translation>
    </message>
    <message>
        <source>non si legge: %2</source>
        <translation>cannot be read: %2</translation>
    </message>
</context>
<context>
    <name>TInformazioni</name>
    <message>
        <source>Informazioni</source>
        <translation>About</translation>
    </message>
    <message>
        <source>versione %1</source>
        <translation>version %1</translation>
    </message>
    <message>
        <source>prodotto da Orvanti</source>
        <translation>made by Orvanti</translation>
    </message>
    <message>
        <source>autore: il gruppo Pintara</source>
        <translation>author: the Pintara team</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TMenuGEN</name>
    <message>
        <source>Nuovi dati</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Apri dati</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Salva dati</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>N.righe</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>N.colonne</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Punti Singoli</source>
        <translation>Single points</translation>
    </message>
    <message>
        <source>Punti Uniti</source>
        <translation>Joined points</translation>
    </message>
    <message>
        <source>Stacca Tracciati</source>
        <translation>Cut paths</translation>
    </message>
    <message>
        <source>Elabora Dati</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Video Guide</source>
        <translation>Video guide</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Formato dei numeri</source>
        <translation>Number format</translation>
    </message>
    <message>
        <source>Numero con punto</source>
        <translation>Decimal point</translation>
    </message>
    <message>
        <source>Numero con virgola</source>
        <translation>Decimal comma</translation>
    </message>
    <message>
        <source>Nome del layer</source>
        <translation>Layer name</translation>
    </message>
    <message>
        <source>Latitudine</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitudine</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Quote a livello del terreno</source>
        <translation>Heights at ground level</translation>
    </message>
    <message>
        <source>Quote da colonna</source>
        <translation>Heights from column</translation>
    </message>
    <message>
        <source>Nessuna descrizione</source>
        <translation>No description</translation>
    </message>
    <message>
        <source>Descrizione da colonna</source>
        <translation>Description from column</translation>
    </message>
    <message>
        <source>Colore unico</source>
        <translation>One colour</translation>
    </message>
    <message>
        <source>Colore da colonna</source>
        <translation>Colour from column</translation>
    </message>
    <message>
        <source>Altre opzioni KML</source>
        <translation>More KML options</translation>
    </message>
    <message>
        <source>Tutte le colonne nel fumetto</source>
        <translation>All columns in the balloon</translation>
    </message>
    <message>
        <source>Cartelle per colonna</source>
        <translation>Folders by column</translation>
    </message>
    <message>
        <source>Colori per categoria</source>
        <translation>Colours by category</translation>
    </message>
    <message>
        <source>Altri colori nella colonna colore</source>
        <translation>More colour words and codes</translation>
    </message>
    <message>
        <source>Quota da colonna:</source>
        <translation>Height from column:</translation>
    </message>
    <message>
        <source>assoluta</source>
        <translation>absolute</translation>
    </message>
    <message>
        <source>relativa al terreno</source>
        <translation>relative to the ground</translation>
    </message>
    <message>
        <source>estrusi</source>
        <translation>extruded</translation>
    </message>
    <message>
        <source>Suddividi per zone</source>
        <translation>Split into regions</translation>
    </message>
    <message>
        <source>Per rilievi di oltre 20.000 punti: Google Earth carica solo le zone in vista. Solo Punti Singoli (i percorsi non si suddividono); scrive un file KMZ.</source>
        <translation>For surveys of over 20,000 points: Google Earth loads only the regions in view. Single points only (paths are not split); writes a KMZ file.</translation>
    </message>
    <message>
        <source>Nuovi dati (%1)</source>
        <translation>New (%1)</translation>
    </message>
    <message>
        <source>Apri dati (%1)
Clic destro: file aperti di recente</source>
        <translation>Open (%1)
Right click: recent files</translation>
    </message>
    <message>
        <source>Salva dati (%1)</source>
        <translation>Save (%1)</translation>
    </message>
    <message>
        <source>Elabora Dati (%1)</source>
        <translation>Process (%1)</translation>
    </message>
    <message>
        <source>Video Guide (%1)</source>
        <translation>Video guide (%1)</translation>
    </message>
    <message>
        <source>Un colore per ogni valore della colonna, al posto del colore scelto a sinistra; la legenda mostra quale</source>
        <translation>A colour for each value of the column, instead of the colour chosen on the left; the legend shows which</translation>
    </message>
    <message>
        <source>Con &quot;Colore da colonna&quot;: anche green, red, white, black, ..., #RRGGBB e aabbggrr</source>
        <translation>With &quot;Colour from column&quot;: also green, red, white, black, ..., #RRGGBB and aabbggrr</translation>
    </message>
    <message>
        <source>Una linea dal terreno a ogni punto</source>
        <translation>A line from the ground to each point</translation>
    </message>
    <message>
        <source>Nessun file recente</source>
        <translation>No recent files</translation>
    </message>
    <message>
        <source>Nord (Y)</source>
        <translation>Northing (Y)</translation>
    </message>
    <message>
        <source>Est (X)</source>
        <translation>Easting (X)</translation>
    </message>
    <message>
        <source>Aggiungi Riga</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>Elimina Riga</source>
        <translation>Delete row</translation>
    </message>
    <message>
        <source>Aggiungi Colonna</source>
        <translation>Add column</translation>
    </message>
    <message>
        <source>Orvanti - Crea file per Google Earth</source>
        <translation>Orvanti - Create files for Google Earth</translation>
    </message>
    <message>
        <source>Seleziona la riga da eliminare</source>
        <translation>Select the row to delete</translation>
    </message>
    <message>
        <source>Devi selezionare un file</source>
        <translation>You must select a file</translation>
    </message>
    <message>
        <source>Devi indicare il nome di un file</source>
        <translation>You must give a file name</translation>
    </message>
    <message>
        <source>Salvare le modifiche a %1?</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>Poligoni</source>
        <translation>Polygons</translation>
    </message>
    <message>
        <source>Data/ora da colonna</source>
        <translation>Date/time from column</translation>
    </message>
    <message>
        <source>Ora in un&apos;altra colonna:</source>
        <translation>Time in another column:</translation>
    </message>
    <message>
        <source>Mese prima del giorno (USA)</source>
        <translation>Month before day (US)</translation>
    </message>
    <message>
        <source>Fuso orario:</source>
        <translation>Time zone:</translation>
    </message>
    <message>
        <source>Stacca dopo una pausa di:</source>
        <translation>Cut paths after a pause of:</translation>
    </message>
    <message>
        <source>Lunghezza dei percorsi</source>
        <translation>Path lengths</translation>
    </message>
    <message>
        <source>longitudini da 0 a 360 (oltre 180 scritte meno 360)</source>
        <translation>longitudes from 0 to 360 (above 180 written minus 360)</translation>
    </message>
    <message>
        <source>Apri un file (Ctrl+O) o trascinalo qui</source>
        <translation>Open a file (Ctrl+O) or drop it here</translation>
    </message>
    <message>
        <source>Nessun browser ha aperto la guida. La guida è in:</source>
        <translation>No browser opened the guide. The guide is at:</translation>
    </message>
    <message>
        <source>Stacco: serve un intervallo di tempo come 10min, 90s, 2h o 1h30min, non &apos;%1&apos;</source>
        <translation>Stacco: give a span of time such as 10min, 90s, 2h or 1h30min, not &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>%1 vuole un numero di riga da 1 in su, non &apos;%2&apos;</source>
        <translation>%1 needs a line number from 1, got &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; e &apos;%2&apos; sarebbero scritte entrambe in &apos;%3&apos;: dai ogni TABELLA una volta sola, o convertile a parte</source>
        <translation>&apos;%1&apos; and &apos;%2&apos; would both be written to &apos;%3&apos;: give each TABLE once, or convert them apart</translation>
    </message>
    <message>
        <source>--time nomina una colonna di date e ore, --date e --clock ne nominano due: dai l&apos;una o le altre</source>
        <translation>--time names one column of dates and times, --date and --clock name two: give one or the other</translation>
    </message>
    <message>
        <source>--clock vuole --date: un&apos;ora del giorno va con la sua data</source>
        <translation>--clock needs --date: a time of day goes with its date</translation>
    </message>
    <message>
        <source>--timestamps trova le colonne dei tempi dalle intestazioni: toglilo quando --time o --date le nominano</source>
        <translation>--timestamps finds the time columns by their headers: leave it out when --time or --date names them</translation>
    </message>
    <message>
        <source>%1 vuole i tempi delle righe: dai --time, --date o --timestamps</source>
        <translation>%1 needs the rows&apos; times: give --time, --date or --timestamps</translation>
    </message>
    <message>
        <source>i poligoni non hanno tempi: togli --time, --date e --timestamps, o usa --joined</source>
        <translation>polygons have no times: leave out --time, --date and --timestamps, or use --joined</translation>
    </message>
    <message>
        <source>--cut-gap vuole --joined: si staccano solo i percorsi</source>
        <translation>--cut-gap needs --joined: only paths can be cut</translation>
    </message>
    <message>
        <source>--cut-gap vuole un intervallo di tempo come 10min, 90s, 2h o 1h30min, non &apos;%1&apos;</source>
        <translation>--cut-gap needs a span of time such as 10min, 90s, 2h or 1h30min, got &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--size vuole LARGHEZZAxALTEZZA in pixel, ciascuna da 16 a 8000, come 1024x768; non &apos;%1&apos;</source>
        <translation>--size takes WIDTHxHEIGHT in pixels, each from 16 to 8000, such as 1024x768; got &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--background è per l&apos;immagine di --preview: dai --preview FILE.png</source>
        <translation>--background is for the picture of --preview: give --preview FILE.png</translation>
    </message>
    <message>
        <source>--preview disegna una sola TABELLA, ne sono date %1</source>
        <translation>--preview draws one TABLE, got %1</translation>
    </message>
    <message>
        <source>--preview scrive un&apos;immagine, non KML: togli -o e --output-dir</source>
        <translation>--preview writes a picture, not KML: leave out -o and --output-dir</translation>
    </message>
    <message>
        <source>--background-layer nomina lo strato di un servizio WMS dato con --background URL</source>
        <translation>--background-layer names the layer of a WMS service given with --background URL</translation>
    </message>
    <message>
        <source>--background vuole osm, un modello XYZ con {z}/{x}/{y}, o un indirizzo WMS con --background-layer NOME</source>
        <translation>--background takes osm, an XYZ template with {z}/{x}/{y}, or a WMS address with --background-layer NAME</translation>
    </message>
    <message>
        <source>l&apos;opzione %1 vuole un valore</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>l&apos;opzione %1 non vuole valori</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <source>--output-dir vuole una cartella</source>
        <translation>--output-dir needs a folder</translation>
    </message>
    <message>
        <source>--sheet vuole il nome o il numero di un foglio</source>
        <translation>--sheet needs a sheet&apos;s name or number</translation>
    </message>
    <message>
        <source>l&apos;opzione --crs vuole un sistema di riferimento, come EPSG:6707</source>
        <translation>option --crs needs a reference system, such as EPSG:6707</translation>
    </message>
    <message>
        <source>colore sconosciuto &apos;%1&apos;: usa %2 o %3</source>
        <translation>unknown colour &apos;%1&apos;: use %2 or %3</translation>
    </message>
    <message>
        <source>modo di quota sconosciuto &apos;%1&apos;: usa absolute o relative</source>
        <translation>unknown altitude mode &apos;%1&apos;: use absolute or relative</translation>
    </message>
    <message>
        <source>--decimal-point e --decimal-comma sono due formati dei numeri: danne uno</source>
        <translation>--decimal-point and --decimal-comma are two number formats: give one</translation>
    </message>
    <message>
        <source>lingua sconosciuta &apos;%1&apos;: usa %2 o %3</source>
        <translation>unknown language &apos;%1&apos;: use %2 or %3</translation>
    </message>
    <message>
        <source>opzione sconosciuta &apos;%1&apos;: pintara-kml --help elenca le opzioni accettate</source>
        <translation>unknown option &apos;%1&apos;: see pintara-kml --help for the accepted options</translation>
    </message>
    <message>
        <source>nessuna TABELLA data: pintara-kml [OPZIONI] TABELLA...</source>
        <translation>no TABLE given: pintara-kml [OPTIONS] TABLE...</translation>
    </message>
    <message>
        <source>-o e --output-dir non vanno insieme</source>
        <translation>-o and --output-dir cannot go together</translation>
    </message>
    <message>
        <source>-o nomina l&apos;uscita di una sola TABELLA, ne sono date %1: toglilo, o usa --output-dir</source>
        <translation>-o names the output of one TABLE only, got %1: leave it out, or use --output-dir</translation>
    </message>
    <message>
        <source>--joined e --polygons sono due modi di disegnare i punti: danne uno</source>
        <translation>--joined and --polygons are two ways to draw the points: give one</translation>
    </message>
    <message>
        <source>--cut vuole --joined o --polygons: si staccano solo i percorsi</source>
        <translation>--cut needs --joined or --polygons: only paths can be cut</translation>
    </message>
    <message>
        <source>--lengths vuole --joined: misura i percorsi (i poligoni dicono il loro perimetro)</source>
        <translation>--lengths needs --joined: it measures paths (polygons tell their perimeter)</translation>
    </message>
    <message>
        <source>--strict e --skip-invalid si escludono: l&apos;uno rifiuta le righe che --skip-invalid tralascia</source>
        <translation>--strict and --skip-invalid exclude each other: one refuses the rows --skip-invalid leaves out</translation>
    </message>
    <message>
        <source>--desc e --no-desc si escludono: danne uno</source>
        <translation>--desc and --no-desc exclude each other: give one</translation>
    </message>
    <message>
        <source>--color-column e --no-color-column si escludono: danne uno</source>
        <translation>--color-column and --no-color-column exclude each other: give one</translation>
    </message>
    <message>
        <source>--color-column e --color-by sono due modi di colorare i punti: danne uno</source>
        <translation>--color-column and --color-by are two ways to colour the points: give one</translation>
    </message>
    <message>
        <source>--extended-colors vuole --color-column: legge quella colonna</source>
        <translation>--extended-colors needs --color-column: it reads that column</translation>
    </message>
    <message>
        <source>%1 vuole --alt: i punti a livello del terreno non hanno quota</source>
        <translation>%1 needs --alt: points at ground level have no height</translation>
    </message>
    <message>
        <source>--regions è per i punti singoli: i percorsi non si suddividono in zone (togli %1)</source>
        <translation>--regions is for single points: paths are not split into regions (leave out %1)</translation>
    </message>
    <message>
        <source>--regions scrive un archivio KMZ: dai un nome di uscita che finisca in .kmz</source>
        <translation>--regions writes a KMZ archive: give an output name ending in .kmz</translation>
    </message>
    <message>
        <source>nessuna</source>
        <comment>no headers</comment>
        <translation>none</translation>
    </message>
    <message>
        <source>(1 colonna)</source>
        <translation>(1 column)</translation>
    </message>
    <message>
        <source>(%1 colonne)</source>
        <translation>(%1 columns)</translation>
    </message>
    <message>
        <source>, presa dalla riga %1 come intestazione</source>
        <translation>, taken from line %1 as the header</translation>
    </message>
    <message>
        <source>; la riga %1 nomina una latitudine o una longitudine: --header-line %1 la prende come intestazione</source>
        <translation>; line %1 names a latitude or longitude: --header-line %1 takes it as the header</translation>
    </message>
    <message>
        <source>le intestazioni sono %1</source>
        <translation>the headers are %1</translation>
    </message>
    <message>
        <source> (del suo primo foglio); i fogli della cartella sono %1: scegline uno con --sheet</source>
        <translation> (of its first sheet); the book&apos;s sheets are %1: choose one with --sheet</translation>
    </message>
    <message>
        <source>%1: nessuna colonna ha per intestazione &apos;%2&apos;</source>
        <translation>%1: no column is headed &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 (o %2) non è dato e nessuna colonna ha per intestazione %3</source>
        <translation>%1 (or %2) not given and no column is headed %3</translation>
    </message>
    <message>
        <source>%1 non è dato e nessuna colonna ha per intestazione %2</source>
        <translation>%1 not given and no column is headed %2</translation>
    </message>
    <message>
        <source>--timestamps: nessuna colonna ha per intestazione %1</source>
        <translation>--timestamps: no column is headed %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere &quot;%1&quot; sopra la tabella da cui è fatto: nomina un altro file con -o o --output-dir</source>
        <translation>Cannot write &quot;%1&quot; over the table it is made from: name another file with -o or --output-dir</translation>
    </message>
    <message>
        <source>Impossibile scrivere &quot;%1&quot; sopra &quot;%2&quot;, un&apos;altra TABELLA di questa conversione: convertila a parte, o nomina un&apos;altra cartella con --output-dir</source>
        <translation>Cannot write &quot;%1&quot; over &quot;%2&quot;, another TABLE of this run: convert it apart, or name another folder with --output-dir</translation>
    </message>
    <message>
        <source>--wrap-longitudes è per le longitudini in gradi, e --crs %1 è un sistema proiettato: togline uno</source>
        <translation>--wrap-longitudes is for longitudes in degrees, and --crs %1 is a projected system: leave one out</translation>
    </message>
    <message>
        <source>Impossibile leggere il file &quot;%1&quot;. È una tabella di testo, che non ha fogli tra cui scegliere</source>
        <translation>Cannot read file &quot;%1&quot;. It is a text table, which has no sheets to choose from</translation>
    </message>
    <message>
        <source>Impossibile leggere il file &quot;%1&quot;. È un foglio di calcolo, le cui intestazioni sono la prima riga del foglio che contiene qualcosa: --header-line è per le tabelle di testo</source>
        <translation>Cannot read file &quot;%1&quot;. It is a spreadsheet, whose headers are the first row of the sheet that holds anything: --header-line is for text tables</translation>
    </message>
    <message>
        <source>Impossibile leggere il file &quot;%1&quot;. È un file GPS o GIS, le cui colonne le nomina Pintara: --header-line è per le tabelle di testo</source>
        <translation>Cannot read file &quot;%1&quot;. It is a GPS or GIS file, whose columns Pintara names: --header-line is for text tables</translation>
    </message>
    <message>
        <source>conversione</source>
        <translation>converting</translation>
    </message>
    <message>
        <source>scritto %1</source>
        <translation>written %1</translation>
    </message>
    <message>
        <source>saltata 1 riga prima dell&apos;intestazione</source>
        <translation>1 line before the header skipped</translation>
    </message>
    <message>
        <source>saltate %1 righe prima dell&apos;intestazione</source>
        <translation>%1 lines before the header skipped</translation>
    </message>
    <message>
        <source>Memoria esaurita.</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>%1 riga su %2 ha coordinate che non si possono collocare: non è scritto nulla (--strict).</source>
        <translation>%1 of %2 rows has coordinates that cannot be placed: nothing written (--strict).</translation>
    </message>
    <message>
        <source>%1 righe su %2 hanno coordinate che non si possono collocare: non è scritto nulla (--strict).</source>
        <translation>%1 of %2 rows have coordinates that cannot be placed: nothing written (--strict).</translation>
    </message>
    <message>
        <source>Prova </source>
        <translation>Try </translation>
    </message>
    <message>
        <source> o </source>
        <comment>between the last two of a list</comment>
        <translation> or </translation>
    </message>
    <message>
        <source>senza --crs</source>
        <translation>without --crs</translation>
    </message>
    <message>
        <source>lo sfondo non è disponibile: %1</source>
        <translation>the background is not available: %1</translation>
    </message>
    <message>
        <source>Le immagini (--preview) non sono disponibili in questa versione: è senza Qt</source>
        <translation>Pictures (--preview) are not available in this build: it has no Qt</translation>
    </message>
    <message>
        <source>dove scrivere; &quot;-&quot; per lo standard output; una sola TABELLA; un nome che finisce in &quot;.kmz&quot; scrive un archivio KMZ (predefinito: TABELLA con l&apos;estensione sostituita da &quot;.kml&quot;, o &quot;.kmz&quot;)</source>
        <translation>where to write; &quot;-&quot; for standard output; one TABLE only; a name ending in &quot;.kmz&quot; writes a KMZ archive (default: TABLE with its extension replaced by &quot;.kml&quot;, or &quot;.kmz&quot;)</translation>
    </message>
    <message>
        <source>ogni KML in DIR invece che accanto alla sua TABELLA</source>
        <translation>each KML into DIR instead of next to its TABLE</translation>
    </message>
    <message>
        <source>il foglio di una cartella di lavoro, per nome o per numero da 1 (predefinito: il primo)</source>
        <translation>a spreadsheet&apos;s sheet, by name or by number from 1 (default: the first)</translation>
    </message>
    <message>
        <source>la riga di una tabella di testo che porta le intestazioni (predefinito: la prima, o l&apos;intestazione trovata dopo righe di titolo, il cui numero è detto sullo standard error)</source>
        <translation>the line of a text table that holds the headers (default: the first, or the header found after lines of title, whose number is told on standard error)</translation>
    </message>
    <message>
        <source>nome del layer (predefinito: il nome del file della TABELLA senza estensione)</source>
        <translation>layer name (default: TABLE&apos;s file name without extension)</translation>
    </message>
    <message>
        <source>colonna della latitudine, per testo esatto dell&apos;intestazione</source>
        <translation>latitude column, by exact header text</translation>
    </message>
    <message>
        <source>colonna della longitudine, per testo esatto dell&apos;intestazione (predefinito: la prima colonna intestata %1, senza badare a maiuscole e spazi intorno)</source>
        <translation>longitude column, by exact header text (default: the first column headed %1, ignoring case and surrounding blanks)</translation>
    </message>
    <message>
        <source>il sistema di riferimento delle coordinate: EPSG:NNNN o qualunque definizione accettata da PROJ (predefinito: WGS84 in gradi decimali, copiate così come sono). In un sistema proiettato --lat e --lon nominano le colonne Nord (Y) ed Est (X) (predefinito: intestate %2, in quest&apos;ordine di preferenza) e ogni punto è convertito in WGS84</source>
        <translation>the coordinates&apos; reference system: EPSG:NNNN or any definition PROJ accepts (default: WGS84 in decimal degrees, copied as they stand). In a projected system --lat and --lon name the Nord (Y) and Est (X) columns (default: headed %2, in this order of preference) and every point is converted to WGS84</translation>
    </message>
    <message>
        <source>lo stesso di --lat</source>
        <translation>the same as --lat</translation>
    </message>
    <message>
        <source>lo stesso di --lon</source>
        <translation>the same as --lon</translation>
    </message>
    <message>
        <source>quote da questa colonna (predefinito: a livello del terreno)</source>
        <translation>altitudes from this column (default: ground level)</translation>
    </message>
    <message>
        <source>nomi dei segnaposto da questa colonna (predefinito: la prima colonna intestata %3, se c&apos;è)</source>
        <translation>placemark names from this column (default: the first column headed %3, if any)</translation>
    </message>
    <message>
        <source>nessun nome, nemmeno da una colonna trovata dalla sua intestazione</source>
        <translation>no names, even from a column found by its header</translation>
    </message>
    <message>
        <source>il colore unico (predefinito %4): %5</source>
        <translation>the one colour (default %4): %5</translation>
    </message>
    <message>
        <source>colori da questa colonna (predefinito: la prima colonna intestata %6, quando le celle piene delle sue prime 1000 righe sono tutte parole di colore)</source>
        <translation>colours from this column (default: the first column headed %6, when its first 1000 rows&apos; filled cells are all colour words)</translation>
    </message>
    <message>
        <source>il colore unico, anche con una colonna dei colori trovata</source>
        <translation>the one colour, even with a colour column found</translation>
    </message>
    <message>
        <source>con --color-column: anche parole di colore inglesi, #RRGGBB e aabbggrr di KML</source>
        <translation>with --color-column: also English colour words, #RRGGBB and KML&apos;s aabbggrr</translation>
    </message>
    <message>
        <source>un colore per ogni valore di questa colonna, mostrato in una cartella &quot;Legenda&quot;</source>
        <translation>a colour for each value of this column, shown in a &quot;Legend&quot; folder</translation>
    </message>
    <message>
        <source>ogni colonna nel fumetto di ogni segnaposto</source>
        <translation>every column in each placemark&apos;s balloon</translation>
    </message>
    <message>
        <source>una cartella per ogni valore di questa colonna</source>
        <translation>one folder for each value of this column</translation>
    </message>
    <message>
        <source>con --alt: absolute (predefinito) o relative (altezze sul terreno)</source>
        <translation>with --alt: absolute (default) or relative (heights above the ground)</translation>
    </message>
    <message>
        <source>con --alt: una linea dal terreno a ogni punto</source>
        <translation>with --alt: a line from the ground to each point</translation>
    </message>
    <message>
        <source>riquadri che Google Earth carica man mano che entrano in vista, per rilievi grandi; scrive un KMZ, solo punti singoli</source>
        <translation>tiles that Google Earth loads as they come into view, for large surveys; writes a KMZ, single points only</translation>
    </message>
    <message>
        <source>data e ora di ogni riga da questa colonna: un riferimento temporale su ogni punto, e un gx:Track per ogni percorso le cui righe ne hanno tutte uno</source>
        <translation>each row&apos;s date and time from this column: a time stamp on each point, and a gx:Track for each path whose rows all have one</translation>
    </message>
    <message>
        <source>lo stesso da una colonna di date ...</source>
        <translation>the same from a column of dates ...</translation>
    </message>
    <message>
        <source>... e, con --date, una colonna di ore del giorno</source>
        <translation>... and, with --date, a column of times of day</translation>
    </message>
    <message>
        <source>lo stesso dalle colonne trovate dalle intestazioni: %7, o una colonna di date e una di ore (data o date, ora o time)</source>
        <translation>the same from the columns found by their headers: %7, or a date and a time column (data or date, ora or time)</translation>
    </message>
    <message>
        <source>Accettati: 2024-05-06T10:15:30Z (qualunque ISO 8601, con o senza fuso e frazioni; un fuso si può scrivere UTC o GMT), 2024-05-06 10:15:30, 06/05/2024 10:15[:30] (giorno prima), 06.05.2024, una data sola</source>
        <translation>Accepted: 2024-05-06T10:15:30Z (any ISO 8601, with or without zone and fractions; a zone may be written UTC or GMT), 2024-05-06 10:15:30, 06/05/2024 10:15[:30] (day first), 06.05.2024, a date alone</translation>
    </message>
    <message>
        <source>con i tempi: 05/06/2024 è il 6 maggio (predefinito: 5 giugno)</source>
        <translation>with times: 05/06/2024 is May 6 (default: 5 June)</translation>
    </message>
    <message>
        <source>con i tempi: il fuso dei tempi scritti senza, come Europe/Rome, UTC o +01:00 (predefinito: quello del sistema); i tempi sono scritti in UTC</source>
        <translation>with times: the zone of times written without one, such as Europe/Rome, UTC or +01:00 (default: the system&apos;s); times are written in UTC</translation>
    </message>
    <message>
        <source>punti uniti (percorsi) invece di punti singoli</source>
        <translation>joined points (paths) instead of single points</translation>
    </message>
    <message>
        <source>ogni percorso chiuso in un poligono, pieno, con la sua area e il suo perimetro nella descrizione</source>
        <translation>each path closed into a polygon, filled, with its area and perimeter in its description</translation>
    </message>
    <message>
        <source>con --joined o --polygons: stacca i percorsi dove i numeri della prima colonna non crescono di 1</source>
        <translation>with --joined or --polygons: cut paths where the first column&apos;s numbers do not rise by 1</translation>
    </message>
    <message>
        <source>con --joined e i tempi: stacca i percorsi anche dove due righe sono più distanti nel tempo (10min, 90s, 2h, 1h30min)</source>
        <translation>with --joined and times: also cut paths where two rows are further apart in time (10min, 90s, 2h, 1h30min)</translation>
    </message>
    <message>
        <source>con --joined: la lunghezza di ogni percorso nella sua descrizione, e con i tempi la sua durata e velocità media</source>
        <translation>with --joined: each path&apos;s length in its description, and with times its duration and mean speed</translation>
    </message>
    <message>
        <source>i numeri usano il punto decimale</source>
        <translation>numbers use a decimal point</translation>
    </message>
    <message>
        <source>longitudini della convenzione 0..360: quelle oltre 180 scritte meno 360</source>
        <translation>longitudes of the 0..360 convention: those past 180 written less 360</translation>
    </message>
    <message>
        <source>tralascia le righe le cui coordinate non si possono collocare (predefinito: scriverle così come sono nelle celle)</source>
        <translation>leave out the rows whose coordinates cannot be placed (default: write them as their cells stand)</translation>
    </message>
    <message>
        <source>una riga le cui coordinate non si possono collocare è un fallimento: non è scritto nulla, stato di uscita 1</source>
        <translation>a row whose coordinates cannot be placed is a failure: nothing is written, exit status 1</translation>
    </message>
    <message>
        <source>la lingua dei messaggi e dei nomi che la conversione aggiunge ai documenti (la legenda, il valore vuoto, una colonna senza intestazione, le misure); predefinito: quella del locale, la lingua del suo codice (italiano per it_*), altrimenti inglese</source>
        <translation>the language of the messages and of the names the run adds to documents (the legend, the empty value, a column without a header, the measures); default: the locale&apos;s, the language of its code (Italian for it_*), else English</translation>
    </message>
    <message>
        <source>un&apos;immagine della mappa della conversione invece del KML, con il suo world file (FILE.pgw) accanto</source>
        <translation>a picture of the map of the run instead of the KML, with its world file (FILE.pgw) beside it</translation>
    </message>
    <message>
        <source>con --preview: le tessere di OpenStreetMap, o un modello XYZ (https://.../{z}/{x}/{y}.png), sotto i punti (predefinito: nessuno; solo allora si usa la rete)</source>
        <translation>with --preview: OpenStreetMap&apos;s tiles, or an XYZ template (https://.../{z}/{x}/{y}.png), under the points (default: none; only then is the network used)</translation>
    </message>
    <message>
        <source>l&apos;URL è un indirizzo GetMap WMS, di questo strato</source>
        <translation>the URL is a WMS GetMap endpoint, of this layer</translation>
    </message>
    <message>
        <source>la dimensione dell&apos;immagine in pixel (predefinito 1024x768)</source>
        <translation>the picture&apos;s size in pixels (default 1024x768)</translation>
    </message>
    <message>
        <source>niente avanzamento e niente note sullo standard error, solo i fallimenti e le righe che non si possono collocare</source>
        <translation>no progress and no notes on standard error, only failures and the rows that cannot be placed</translation>
    </message>
    <message>
        <source>questo testo</source>
        <translation>this text</translation>
    </message>
    <message>
        <source>la versione</source>
        <translation>the version</translation>
    </message>
    <message>
        <source>Uso: pintara-kml [OPZIONI] TABELLA...</source>
        <translation>Usage: pintara-kml [OPTIONS] TABLE...</translation>
    </message>
    <message>
        <source>Converte tabelle di punti rilevati in file KML, uno per ogni TABELLA: tabelle di testo delimitate da tabulazioni, punti e virgola o virgole, fogli di calcolo (%1) e file GPS o GIS (%2).</source>
        <translation>Converts tables of surveyed points into KML files, one for each TABLE: text tables delimited by tabs, semicolons or commas, spreadsheets (%1) and GPS or GIS files (%2).</translation>
    </message>
    <message>
        <source>Più TABELLE si convertono insieme sui core della macchina, ciascuna detta su una riga dello standard error quando finisce.</source>
        <translation>Several TABLEs are converted at once on the machine&apos;s cores, each told on one line of standard error as it ends.</translation>
    </message>
    <message>
        <source>--folders e --regions leggono prima tutta la tabella in memoria; tutto il resto la legge riga per riga.</source>
        <translation>--folders and --regions read the whole table into memory first; everything else reads it row by row.</translation>
    </message>
    <message>
        <source>Le righe le cui coordinate non si possono collocare sono elencate sullo standard error, le prime 20 una per riga, con il testo della prima colonna che nomina la riga (rilievo.txt:12: (106) Lat &quot;45,2x&quot;: non è un numero), poi quante altre e un riepilogo, con quello che i valori suggeriscono (colonne scambiate, un altro sistema di riferimento, longitudini di 0..360) e le opzioni che ne seguono; così pure i tempi che non si possono leggere e i poligoni che si intersecano o hanno meno di tre vertici distinti.</source>
        <translation>Rows whose coordinates cannot be placed are listed on standard error, the first 20 one a line, with the first column&apos;s text that names the row (rilievo.txt:12: (106) Lat &quot;45,2x&quot;: not a number), then how many more and a summary, with what the values suggest (swapped columns, another reference system, longitudes of 0..360) and the options that follow; so are times that cannot be read and polygons that cross themselves or have fewer than three distinct vertices.</translation>
    </message>
    <message>
        <source>Esempi:</source>
        <translation>Example:</translation>
    </message>
    <message>
        <source>Le opzioni che nominano colonne valgono per ogni TABELLA; con più TABELLE, una a cui manca una tale colonna è un fallimento di quel file.</source>
        <translation>Options that name columns apply to every TABLE; with several TABLEs, one that lacks such a column is that file&apos;s failure.</translation>
    </message>
    <message>
        <source>Stato di uscita: 0 scritto, 1 una conversione è fallita (o, con --strict, una riga ha un problema), 2 errore d&apos;uso.</source>
        <translation>Exit status: 0 written, 1 a conversion failed (or, with --strict, a row has a problem), 2 usage error.</translation>
    </message>
    <message>
        <source>i numeri usano la virgola decimale (predefinito: come la scrivono le coordinate delle prime 1000 righe; la virgola decimale quando non ne hanno, o li hanno entrambi)</source>
        <translation>numbers use a decimal comma (default: as the first 1000 rows&apos; coordinates write them; a decimal comma when they hold none, or both)</translation>
    </message>
    <message>
        <source>: usa invece -o - per scrivere sullo standard output</source>
        <translation>: write to standard output with -o - instead</translation>
    </message>
</context>
<context>
    <name>datetime</name>
    <message>
        <source>Fuso orario sconosciuto &quot;%1&quot;: indica un nome del database dei fusi orari come Europe/Rome, UTC, o uno scarto come +01:00</source>
        <translation>Unknown time zone &quot;%1&quot;: give a name of the time-zone database such as Europe/Rome, UTC, or an offset such as +01:00</translation>
    </message>
    <message>
        <source>Il fuso orario &quot;%1&quot; richiede un database dei fusi orari, che questa versione non legge: indica UTC o uno scarto come +01:00</source>
        <translation>The time zone &quot;%1&quot; needs a time-zone database, which this build does not read: give UTC or an offset such as +01:00</translation>
    </message>
</context>
<context>
    <name>geo</name>
    <message>
        <source>cella vuota</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>non è un numero</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>non è un numero finito</source>
        <translation>not a finite number</translation>
    </message>
    <message>
        <source>virgola decimale, ma il formato dei numeri è &quot;Numero con punto&quot;</source>
        <translation>decimal comma, but the number format is point</translation>
    </message>
    <message>
        <source>punto decimale, ma il formato dei numeri è &quot;Numero con virgola&quot;</source>
        <translation>decimal point, but the number format is comma</translation>
    </message>
    <message>
        <source>minuti pari o superiori a 60</source>
        <translation>minutes of 60 or more</translation>
    </message>
    <message>
        <source>secondi pari o superiori a 60</source>
        <translation>seconds of 60 or more</translation>
    </message>
    <message>
        <source>il segno e la lettera dell&apos;emisfero non concordano</source>
        <translation>the sign and the hemisphere letter disagree</translation>
    </message>
    <message>
        <source>lettera di longitudine (E, W, O) in una latitudine</source>
        <translation>a longitude letter (E, W, O) on a latitude</translation>
    </message>
    <message>
        <source>lettera di latitudine (N, S) in una longitudine</source>
        <translation>a latitude letter (N, S) on a longitude</translation>
    </message>
    <message>
        <source>latitudine fuori da -90..90</source>
        <translation>latitude outside -90..90</translation>
    </message>
    <message>
        <source>longitudine fuori da -180..180</source>
        <translation>longitude outside -180..180</translation>
    </message>
    <message>
        <source>fuori dall&apos;area che il sistema di riferimento può rappresentare</source>
        <translation>outside what the reference system can represent</translation>
    </message>
    <message>
        <source>lontano dall&apos;area d&apos;uso del sistema di riferimento</source>
        <translation>far outside the reference system&apos;s area of use</translation>
    </message>
    <message>
        <source>nessuna trasformazione verso WGS84 per questo luogo</source>
        <translation>no transformation to WGS84 for this place</translation>
    </message>
    <message>
        <source>fuori dal grigliato di correzione</source>
        <translation>outside the correction grid</translation>
    </message>
    <message>
        <source>manca un grigliato di correzione necessario alla trasformazione</source>
        <translation>a correction grid the transformation needs is missing</translation>
    </message>
    <message>
        <source>PROJ non riesce a trasformare il punto</source>
        <translation>PROJ cannot transform the point</translation>
    </message>
    <message>
        <source>data/ora non leggibile</source>
        <translation>date/time not readable</translation>
    </message>
    <message>
        <source>meno di tre vertici distinti: scritto come linea</source>
        <translation>fewer than three distinct vertices: written as a line</translation>
    </message>
    <message>
        <source>il poligono si interseca</source>
        <translation>the polygon crosses itself</translation>
    </message>
    <message>
        <source>WGS84, gradi decimali</source>
        <translation>WGS84, decimal degrees</translation>
    </message>
    <message>
        <source>Monte Mario / Gauss-Boaga fuso Ovest</source>
        <translation>Monte Mario / Gauss-Boaga West zone</translation>
    </message>
    <message>
        <source>Monte Mario / Gauss-Boaga fuso Est</source>
        <translation>Monte Mario / Gauss-Boaga East zone</translation>
    </message>
    <message>
        <source>RDN2008, coordinate geografiche</source>
        <translation>RDN2008, geographic coordinates</translation>
    </message>
    <message>
        <source>Altro (codice EPSG)...</source>
        <translation>Other (EPSG code)...</translation>
    </message>
    <message>
        <source>%1 o %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>un sistema UTM (per esempio RDN2008 / UTM %1, secondo il fuso)</source>
        <translation>a UTM system (for example RDN2008 / UTM %1, by zone)</translation>
    </message>
    <message>
        <source>un sistema proiettato (UTM o Gauss-Boaga)</source>
        <translation>a projected system (UTM or Gauss-Boaga)</translation>
    </message>
    <message>
        <source>1 riga ha la latitudine fuori da -90..90 e scambiata sarebbe valida</source>
        <translation>1 row has a latitude outside -90..90 and would be in range swapped</translation>
    </message>
    <message>
        <source>%1 righe hanno la latitudine fuori da -90..90 e scambiate sarebbero valide</source>
        <translation>%1 rows have a latitude outside -90..90 and would be in range swapped</translation>
    </message>
    <message>
        <source>un&apos;altra riga va bene in entrambi i sensi</source>
        <translation>1 other row fits either way</translation>
    </message>
    <message>
        <source>altre %1 righe vanno bene in entrambi i sensi</source>
        <translation>%1 other rows fit either way</translation>
    </message>
    <message>
        <source>1 riga va bene solo così com&apos;è</source>
        <translation>1 row fits only as it is</translation>
    </message>
    <message>
        <source>%1 righe vanno bene solo così come sono</source>
        <translation>%1 rows fit only as they are</translation>
    </message>
    <message>
        <source>Le colonne di latitudine e longitudine sembrano scambiate: %1.</source>
        <translation>The latitude and longitude columns look swapped: %1.</translation>
    </message>
    <message>
        <source>Latitudine e longitudine sembrano scambiate in alcune righe: %1.</source>
        <translation>Latitude and longitude look swapped in some rows: %1.</translation>
    </message>
    <message>
        <source>Le latitudini hanno valori da longitudine italiana e le longitudini da latitudine italiana: le colonne di latitudine e longitudine sono probabilmente scambiate.</source>
        <translation>The latitudes look like Italian longitudes and the longitudes like Italian latitudes: the latitude and longitude columns are probably swapped.</translation>
    </message>
    <message>
        <source>I valori sembrano metri, non gradi: il sistema di riferimento è probabilmente %1.</source>
        <translation>The values look like metres, not degrees: the reference system is probably %1.</translation>
    </message>
    <message>
        <source>I valori sembrano gradi, non metri: il sistema di riferimento è probabilmente &quot;WGS84, gradi decimali&quot;.</source>
        <translation>The values look like degrees, not metres: the reference system is probably &quot;WGS84, decimal degrees&quot;.</translation>
    </message>
    <message>
        <source>I valori di Nord sembrano Est e viceversa: le colonne Nord ed Est sono probabilmente scambiate.</source>
        <translation>The North values look like eastings and the East values like northings: the North and East columns are probably swapped.</translation>
    </message>
    <message>
        <source>I valori sembrano di un altro sistema di riferimento: probabilmente %1.</source>
        <translation>The values look like another reference system&apos;s: probably %1.</translation>
    </message>
    <message>
        <source>1 riga ha la longitudine tra 180 e 360, come nella convenzione 0..360: scritta come longitudine - 360 sarebbe valida.</source>
        <translation>1 row has a longitude between 180 and 360, as in the 0..360 convention: written as longitude - 360 it would be in range.</translation>
    </message>
    <message>
        <source>%1 righe hanno la longitudine tra 180 e 360, come nella convenzione 0..360: scritte come longitudine - 360 sarebbero valide.</source>
        <translation>%1 rows have a longitude between 180 and 360, as in the 0..360 convention: written as longitude - 360 they would be in range.</translation>
    </message>
    <message>
        <source>Nessuna trasformazione da &quot;%1&quot; a &quot;%2&quot; disponibile senza rete</source>
        <translation>No transformation from &quot;%1&quot; to &quot;%2&quot; is available offline</translation>
    </message>
    <message>
        <source>Definizione del sistema di riferimento vuota</source>
        <translation>Empty reference system definition</translation>
    </message>
    <message>
        <source>Definizione del sistema di riferimento annidata su %1 livelli: se ne leggono al massimo %2</source>
        <translation>Reference system definition nested %1 levels deep: at most %2 are read</translation>
    </message>
    <message>
        <source>Sistema di riferimento sconosciuto &quot;%1&quot;</source>
        <translation>Unknown reference system &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Sistema di riferimento &quot;%1&quot; rifiutato da PROJ: %2</source>
        <translation>Reference system &quot;%1&quot; refused by PROJ: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un sistema di riferimento</source>
        <translation>&quot;%1&quot; is not a reference system</translation>
    </message>
    <message>
        <source>Sistema di riferimento sconosciuto &quot;%1&quot; (il nome più vicino che PROJ conosce è &quot;%2&quot;)</source>
        <translation>Unknown reference system &quot;%1&quot; (the nearest name PROJ knows is &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>Il sistema di riferimento &quot;%1&quot; (%2) non è né geografico né proiettato</source>
        <translation>Reference system &quot;%1&quot; (%2) is neither geographic nor projected</translation>
    </message>
    <message>
        <source>PROJ non è partito</source>
        <translation>PROJ could not start</translation>
    </message>
    <message>
        <source>Nessuna trasformazione da &quot;%1&quot; a &quot;%2&quot; disponibile senza rete: il grigliato %3 non è installato</source>
        <translation>No transformation from &quot;%1&quot; to &quot;%2&quot; is available offline: the grid %3 is not installed</translation>
    </message>
    <message>
        <source>Sistema di riferimento &quot;%1&quot;: i sistemi di riferimento diversi da WGS84 richiedono PROJ, che questa versione non comprende</source>
        <translation>Reference system &quot;%1&quot;: reference systems other than WGS84 need PROJ, which this build does not include</translation>
    </message>
</context>
<context>
    <name>import</name>
    <message>
        <source>1 cella non era in UTF-8 ed è stata letta come Windows-1252</source>
        <translation>1 cell was not UTF-8 and was read as Windows-1252</translation>
    </message>
    <message>
        <source>%1 celle non erano in UTF-8 e sono state lette come Windows-1252</source>
        <translation>%1 cells were not UTF-8 and were read as Windows-1252</translation>
    </message>
    <message>
        <source>1 cella conteneva byte non UTF-8, ciascuno mostrato come &quot;%1&quot;</source>
        <translation>1 cell held bytes that are not UTF-8, each shown as &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 celle contenevano byte non UTF-8, ciascuno mostrato come &quot;%2&quot;</source>
        <translation>%1 cells held bytes that are not UTF-8, each shown as &quot;%2&quot;</translation>
    </message>
    <message>
        <source>È danneggiato%1</source>
        <translation>It is damaged%1</translation>
    </message>
    <message>
        <source>Non contiene punti</source>
        <translation>It holds no points</translation>
    </message>
    <message>
        <source>Non è un file regolare</source>
        <translation>It is not a regular file</translation>
    </message>
    <message>
        <source>file GPX</source>
        <translation>GPX file</translation>
    </message>
    <message>
        <source>Shapefile</source>
        <translation>Shapefile</translation>
    </message>
    <message>
        <source>file KML</source>
        <translation>KML file</translation>
    </message>
    <message>
        <source>file KMZ</source>
        <translation>KMZ file</translation>
    </message>
    <message>
        <source>file GeoJSON</source>
        <translation>GeoJSON file</translation>
    </message>
    <message>
        <source>1 istante (when)</source>
        <translation>1 time (when)</translation>
    </message>
    <message>
        <source>%1 istanti (when)</source>
        <translation>%1 times (when)</translation>
    </message>
    <message>
        <source>La traccia %1 (gx:Track) ha %2 per %3 punti (gx:coord): ogni punto richiede il suo istante</source>
        <translation>Its track %1 (gx:Track) has %2 for %3 points (gx:coord): each point needs its time</translation>
    </message>
    <message>
        <source>Non è un %1, o è danneggiato%2</source>
        <translation>It is not a %1, or it is damaged%2</translation>
    </message>
    <message>
        <source>Le sue coordinate non si possono convertire in latitudine e longitudine%1</source>
        <translation>Its coordinates cannot be converted to latitude and longitude%1</translation>
    </message>
    <message>
        <source>Le sue coordinate non sono gradi di latitudine e longitudine, e non ha un sistema di coordinate con cui convertirle (per uno Shapefile, il suo file .prj)</source>
        <translation>Its coordinates are not degrees of latitude and longitude, and it has no coordinate system to convert them with (for a Shapefile, its .prj file)</translation>
    </message>
    <message>
        <source>Alcune sue coordinate non si possono convertire in latitudine e longitudine%1</source>
        <translation>Some of its coordinates cannot be converted to latitude and longitude%1</translation>
    </message>
    <message>
        <source>un file KMZ</source>
        <translation>a KMZ file</translation>
    </message>
    <message>
        <source>Occupa %1, che il suo lettore carica per intero: se ne leggono al massimo %2</source>
        <translation>It holds %1, which its reader loads whole: at most %2 are read</translation>
    </message>
    <message>
        <source>Non è un file KMZ, o è danneggiato: la sua parte &quot;%1&quot; non si può leggere</source>
        <translation>It is not a KMZ file, or it is damaged: its part &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>Contiene più di %1 segnaposto: se ne leggono al massimo %1</source>
        <translation>It holds more than %1 placemarks: at most %1 are read</translation>
    </message>
    <message>
        <source>Memoria insufficiente per leggere i suoi %1 segnaposto in %2 di KML</source>
        <translation>Not enough memory to read its %1 placemarks in %2 of KML</translation>
    </message>
    <message>
        <source>Il suo indice &quot;%1&quot;</source>
        <translation>Its index &quot;%1&quot;</translation>
    </message>
    <message>
        <source>La sua tabella degli attributi &quot;%1&quot;</source>
        <translation>Its attribute table &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 manca: uno Shapefile è i suoi file .shp, .shx e .dbf insieme</source>
        <translation>%1 is missing: a Shapefile is its .shp, .shx and .dbf files together</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 record</translation>
    </message>
    <message>
        <source>%1 record</source>
        <translation>%1 records</translation>
    </message>
    <message>
        <source>1 forma</source>
        <translation>1 shape</translation>
    </message>
    <message>
        <source>%1 forme</source>
        <translation>%1 shapes</translation>
    </message>
    <message>
        <source>La sua tabella degli attributi &quot;%1&quot; ha %2 per %3: uno Shapefile ha un record per ogni forma</source>
        <translation>Its attribute table &quot;%1&quot; has %2 for its %3: a Shapefile holds one record for each shape</translation>
    </message>
    <message>
        <source>Il suo file del sistema di coordinate &quot;%1&quot;</source>
        <translation>coordinate system file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 occupa %2: se ne leggono al massimo %3</source>
        <translation>Its %1 holds %2: at most %3 are read</translation>
    </message>
    <message>
        <source>Non è un file GPX, o è danneggiato%1</source>
        <translation>It is not a GPX file, or it is damaged%1</translation>
    </message>
    <message>
        <source>Così si leggono solo fogli di calcolo (%1) e file GPS o GIS (%2)</source>
        <translation>Only spreadsheets (%1) and GPS or GIS files (%2) are read this way</translation>
    </message>
    <message>
        <source>foglio %1</source>
        <translation>sheet %1</translation>
    </message>
    <message>
        <source>foglio di nome &quot;%1&quot; né il foglio %1</source>
        <translation>sheet named &quot;%1&quot; and no sheet %1</translation>
    </message>
    <message>
        <source>foglio di nome &quot;%1&quot;</source>
        <translation>sheet named &quot;%1&quot;</translation>
    </message>
    <message>
        <source>È un file GPS o GIS, che non ha fogli da scegliere</source>
        <translation>It is a GPS or GIS file, which has no sheets to choose from</translation>
    </message>
    <message>
        <source>Impossibile leggere il file &quot;%1&quot;. %2</source>
        <translation>Cannot read file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Impossibile leggere il foglio &quot;%1&quot; del file &quot;%2&quot;. %3</source>
        <translation>Cannot read sheet &quot;%1&quot; of file &quot;%2&quot;. %3</translation>
    </message>
    <message>
        <source>Troppe righe: una tabella ne contiene al massimo %1</source>
        <translation>Too many rows: a table holds at most %1</translation>
    </message>
    <message>
        <source>Non è %1, o è danneggiato: la sua directory zip non si può leggere</source>
        <translation>It is not %1, or it is damaged: its zip directory cannot be read</translation>
    </message>
    <message>
        <source>La sua directory zip elenca %1 file: se ne leggono al massimo %2</source>
        <translation>Its zip directory lists %1 files: at most %2 are read</translation>
    </message>
    <message>
        <source>La sua parte &quot;%1&quot; si espande da %2 a %3, più di %4 volte la sua dimensione compressa: è rifiutata prima di espandere alcunché</source>
        <translation>Its part &quot;%1&quot; unpacks from %2 to %3, more than %4 times its packed size: it is refused before anything is unpacked</translation>
    </message>
    <message>
        <source>La sua parte &quot;%1&quot; occupa %2, che il suo lettore carica per intero: se ne leggono al massimo %3</source>
        <translation>Its part &quot;%1&quot; holds %2, which its reader loads whole: at most %3 are read</translation>
    </message>
    <message>
        <source>Ciò che se ne leggerebbe si espande a %1: da un file se ne leggono al massimo %2</source>
        <translation>What would be read of it unpacks to %1: at most %2 are read from one file</translation>
    </message>
    <message>
        <source>%1 ha %2 livelli di annidamento: se ne leggono al massimo %3</source>
        <translation>Its %1 nests %2 levels deep: at most %3 are read</translation>
    </message>
    <message>
        <source>Il suo XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Il suo JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>La sua parte &quot;%1&quot;</source>
        <translation>part &quot;%1&quot;</translation>
    </message>
    <message>
        <source>È protetto da una password: salvalo senza nel programma del foglio di calcolo, poi aprilo</source>
        <translation>It is protected by a password: save it without one in the spreadsheet program, then open it</translation>
    </message>
    <message>
        <source>Non è un foglio di calcolo %1 ma un tipo di file più vecchio, come una cartella .xls con un&apos;altra estensione</source>
        <translation>It is not an %1 spreadsheet but an older kind of file, such as an .xls workbook with another extension</translation>
    </message>
    <message>
        <source>un foglio di calcolo %1</source>
        <translation>an %1 spreadsheet</translation>
    </message>
    <message>
        <source>Non è un foglio di calcolo %1, o è danneggiato%2</source>
        <translation>It is not an %1 spreadsheet, or it is damaged%2</translation>
    </message>
    <message>
        <source>%1 e %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Non ha il %1; i suoi fogli sono %2</source>
        <translation>It has no %1; its sheets are %2</translation>
    </message>
    <message>
        <source>Ha %1 fogli di nome &quot;%2&quot; (fogli %3): scegline uno per numero</source>
        <translation>It has %1 sheets named &quot;%2&quot; (sheets %3): choose one by its number</translation>
    </message>
    <message>
        <source>È il foglio %1 del libro, i cui fogli %2 hanno lo stesso nome. %3</source>
        <translation>It is sheet %1 of the book, whose sheets %2 have the same name. %3</translation>
    </message>
    <message>
        <source>È il foglio %1 del libro, il cui foglio %2 ha lo stesso nome. %3</source>
        <translation>It is sheet %1 of the book, whose sheet %2 has the same name. %3</translation>
    </message>
    <message>
        <source>Troppe righe (%1): un foglio ne contiene al massimo %2</source>
        <translation>Too many rows (%1): a sheet holds at most %2</translation>
    </message>
    <message>
        <source>Troppe colonne (%1): GDAL legge al massimo %2 colonne di un foglio .xlsx</source>
        <translation>Too many columns (%1): GDAL reads at most %2 columns of an .xlsx sheet</translation>
    </message>
    <message>
        <source>Memoria insufficiente per aprire un foglio di %1 righe e %2 colonne</source>
        <translation>Not enough memory to open a sheet of %1 rows and %2 columns</translation>
    </message>
    <message>
        <source>GDAL legge ogni foglio di un libro .ods per aprirne uno, e il suo foglio %1 &quot;%2&quot; non si può leggere: %3</source>
        <translation>GDAL reads every sheet of an .ods book to open one, and its sheet %1 &quot;%2&quot; cannot be read: %3</translation>
    </message>
    <message>
        <source>Memoria insufficiente per aprirlo: GDAL legge ogni foglio di un libro .ods per aprirne uno, e i suoi %1 fogli insieme sono troppo grandi</source>
        <translation>Not enough memory to open it: GDAL reads every sheet of an .ods book to open one, and its %1 sheets together are too big</translation>
    </message>
    <message>
        <source>La sua parte del libro non si trova, quindi non si può misurare prima di leggerlo</source>
        <translation>Its part of the book cannot be found, so it cannot be measured before it is read</translation>
    </message>
    <message>
        <source>GDAL ha smesso di leggere il libro prima di esso%1</source>
        <translation>GDAL stopped reading the book before it%1</translation>
    </message>
    <message>
        <source>GDAL elenca i fogli del libro in altro modo%1</source>
        <translation>GDAL lists the book&apos;s sheets otherwise%1</translation>
    </message>
    <message>
        <source>Non ha alcun foglio con qualcosa dentro%1</source>
        <translation>It has no sheet with anything in it%1</translation>
    </message>
    <message>
        <source>Troppe righe (%1)</source>
        <translation>Too many rows (%1)</translation>
    </message>
    <message>
        <source>Il foglio è vuoto%1</source>
        <translation>The sheet is empty%1</translation>
    </message>
    <message>
        <source>GDAL ne ha letto solo %1 righe su %2%3</source>
        <translation>GDAL read only %1 of its %2 rows%3</translation>
    </message>
    <message>
        <source>GDAL non è riuscito a leggerlo fino in fondo%1</source>
        <translation>GDAL could not read it to its end%1</translation>
    </message>
    <message>
        <source>Questa versione di Pintara non legge fogli di calcolo né file GPS: è stata costruita senza GDAL</source>
        <translation>This build of Pintara cannot read spreadsheets or GPS files: it was built without GDAL</translation>
    </message>
    <message>
        <source>non si legge: %1</source>
        <translation>cannot be read: %1</translation>
    </message>
    <message>
        <source>nessuna colonna</source>
        <translation>no columns</translation>
    </message>
    <message>
        <source>%1 colonne</source>
        <translation>%1 columns</translation>
    </message>
</context>
<context>
    <name>kml</name>
    <message>
        <source>%1 righe su %2 non possono essere posizionate.</source>
        <translation>%1 of %2 rows cannot be placed.</translation>
    </message>
    <message>
        <source>1 riga su 1 non può essere posizionata.</source>
        <translation>1 of 1 row cannot be placed.</translation>
    </message>
    <message>
        <source>1 riga su %1 non può essere posizionata.</source>
        <translation>1 of %1 rows cannot be placed.</translation>
    </message>
    <message>
        <source>Colonna %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>.</source>
        <comment>separatore delle migliaia</comment>
        <translation>,</translation>
    </message>
    <message>
        <source>,</source>
        <comment>separatore decimale</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Perimetro (m)</source>
        <translation>Perimeter (m)</translation>
    </message>
    <message>
        <source>Lunghezza (m)</source>
        <translation>Length (m)</translation>
    </message>
    <message>
        <source>Durata (s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>Velocità media (km/h)</source>
        <translation>Mean speed (km/h)</translation>
    </message>
    <message>
        <source>Area: %1 m² (%2 ha); perimetro: %3 m</source>
        <translation>Area: %1 m² (%2 ha); perimeter: %3 m</translation>
    </message>
    <message>
        <source>Area e perimetro non disponibili: questa versione è senza PROJ</source>
        <translation>Area and perimeter not available: this build has no PROJ</translation>
    </message>
    <message>
        <source>Lunghezza: %1</source>
        <translation>Length: %1</translation>
    </message>
    <message>
        <source>Lunghezza non disponibile: questa versione è senza PROJ</source>
        <translation>Length not available: this build has no PROJ</translation>
    </message>
    <message>
        <source>durata: %1</source>
        <translation>duration: %1</translation>
    </message>
    <message>
        <source>velocità media: %1 km/h</source>
        <translation>mean speed: %1 km/h</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>(vuoto)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Senza posizione</source>
        <translation>No position</translation>
    </message>
    <message>
        <source>Riga %1</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>riga %1</source>
        <comment>di un file di testo</comment>
        <translation>line %1</translation>
    </message>
    <message>
        <source>riga %1</source>
        <comment>di un foglio</comment>
        <translation>row %1</translation>
    </message>
    <message>
        <source>waypoint %1</source>
        <translation>waypoint %1</translation>
    </message>
    <message>
        <source>punto %1 della rotta %2</source>
        <translation>point %1 of route %2</translation>
    </message>
    <message>
        <source>punto %1 del segmento %2 del tracciato %3</source>
        <translation>point %1 of segment %2 of track %3</translation>
    </message>
    <message>
        <source>punto %1 del tracciato %2</source>
        <translation>point %1 of track %2</translation>
    </message>
    <message>
        <source>1 riga scritta</source>
        <translation>1 row written</translation>
    </message>
    <message>
        <source>%1 righe scritte</source>
        <translation>%1 rows written</translation>
    </message>
    <message>
        <source>1 riga con coordinate che non si possono collocare saltata.</source>
        <translation>1 row with coordinates that cannot be placed left out.</translation>
    </message>
    <message>
        <source>%1 righe con coordinate che non si possono collocare saltate.</source>
        <translation>%1 rows with coordinates that cannot be placed left out.</translation>
    </message>
    <message>
        <source>di cui 1 con coordinate che non si possono collocare (scritta così com&apos;è).</source>
        <translation>1 of them with coordinates that cannot be placed (written as it stands).</translation>
    </message>
    <message>
        <source>di cui %1 con coordinate che non si possono collocare (scritte così come sono).</source>
        <translation>%1 of them with coordinates that cannot be placed (written as they stand).</translation>
    </message>
    <message>
        <source>1 riga con data/ora non leggibile, scritta senza.</source>
        <translation>1 row with a date/time that cannot be read, written without it.</translation>
    </message>
    <message>
        <source>%1 righe con data/ora non leggibile, scritte senza.</source>
        <translation>%1 rows with a date/time that cannot be read, written without it.</translation>
    </message>
    <message>
        <source>1 poligono</source>
        <translation>1 polygon</translation>
    </message>
    <message>
        <source>%1 poligoni</source>
        <translation>%1 polygons</translation>
    </message>
    <message>
        <source>1 percorso</source>
        <translation>1 path</translation>
    </message>
    <message>
        <source>%1 percorsi</source>
        <translation>%1 paths</translation>
    </message>
    <message>
        <source>1 punto</source>
        <translation>1 point</translation>
    </message>
    <message>
        <source>%1 punti</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>1 riga saltata</source>
        <translation>1 row left out</translation>
    </message>
    <message>
        <source>%1 righe saltate</source>
        <translation>%1 rows left out</translation>
    </message>
    <message>
        <source>e un altro problema</source>
        <translation>and 1 more problem</translation>
    </message>
    <message>
        <source>e altri %1 problemi</source>
        <translation>and %1 more problems</translation>
    </message>
    <message>
        <source>Il KMZ non è disponibile in questa versione: scrivi un file .kml</source>
        <translation>KMZ is not available in this build: write a .kml file</translation>
    </message>
    <message>
        <source>Le regioni sono per i punti singoli: i percorsi non si dividono in regioni</source>
        <translation>Regions are for single points: paths are not split into regions</translation>
    </message>
    <message>
        <source>Le regioni si scrivono in un archivio KMZ: dai al file un nome che finisce in .kmz</source>
        <translation>Regions are written as a KMZ archive: give the file a name ending in .kmz</translation>
    </message>
</context>
<context>
    <name>map</name>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>… e altre %1</source>
        <translation>… and %1 more</translation>
    </message>
</context>
<context>
    <name>table</name>
    <message>
        <source>e</source>
        <comment>prima dell&apos;ultimo numero di riga</comment>
        <translation>and</translation>
    </message>
    <message>
        <source>un&apos;altra</source>
        <translation>1 more</translation>
    </message>
    <message>
        <source>altre %1</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>virgolette non chiuse alla riga %1: il campo finisce con la riga</source>
        <translation>quote not closed on line %1: its field ends with the line</translation>
    </message>
    <message>
        <source>virgolette non chiuse alle righe %1: ogni campo finisce con la sua riga</source>
        <translation>quotes not closed on lines %1: each field ends with its line</translation>
    </message>
    <message>
        <source>Troppe colonne (%1): una tabella ne contiene al massimo %2</source>
        <translation>Too many columns (%1): a table holds at most %2</translation>
    </message>
    <message>
        <source>Memoria insufficiente per un blocco di righe di %1 MB</source>
        <translation>Not enough memory for a batch of rows of %1 MB</translation>
    </message>
    <message>
        <source>Troppe righe (%1): una tabella ne contiene al massimo %2</source>
        <translation>Too many rows (%1): a table holds at most %2</translation>
    </message>
    <message>
        <source>Memoria insufficiente per salvare una tabella di %1 righe e %2 colonne</source>
        <translation>Not enough memory to save a table of %1 rows and %2 columns</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Row index, %1, out of bounds</source>
        <translation>Row index, %1, out of bounds</translation>
    </message>
    <message>
        <source>Column index, %1, out of bounds</source>
        <translation>Column index, %1, out of bounds</translation>
    </message>
    <message>
        <source>List index out of bounds (0)</source>
        <translation>List index out of bounds (0)</translation>
    </message>
</context>
<context>
    <name>text</name>
    <message>
        <source>È un dispositivo o una pipe, non un file%1</source>
        <translation>It is a device or a pipe, not a file%1</translation>
    </message>
    <message>
        <source>Impossibile scrivere &quot;%1&quot; sopra la tabella da cui è fatto: scegli un altro nome</source>
        <translation>Cannot write &quot;%1&quot; over the table it is made from: choose another name</translation>
    </message>
    <message>
        <source>Impossibile scrivere una tabella di testo sopra &quot;%1&quot;, il file da cui la tabella è stata letta: scegli un altro nome</source>
        <translation>Cannot write a text table over &quot;%1&quot;, the file the table was read from: choose another name</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Cannot create file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>No mapping for the Unicode character exists in the target multi-byte code page</source>
        <translation>No mapping for the Unicode character exists in the target multi-byte code page</translation>
    </message>
</context>
<context>
    <name>zip</name>
    <message>
        <source>Memoria insufficiente per comprimere l&apos;archivio</source>
        <translation>Not enough memory to compress the archive</translation>
    </message>
</context>
</TS>
