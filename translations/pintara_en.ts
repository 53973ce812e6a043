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
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>… e altre %1</source>
        <translation>… and %1 more</translation>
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
</context>
<context>
    <name>kml</name>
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
    <name>table</name>
    <message>
        <source>Troppe colonne (%1): una tabella ne contiene al massimo %2</source>
        <translation>Too many columns (%1): a table holds at most %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; non è un valore intero valido</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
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
        <source>Indice di riga, %1, fuori dai limiti</source>
        <translation>Row index, %1, out of bounds</translation>
    </message>
    <message>
        <source>Indice di colonna, %1, fuori dai limiti</source>
        <translation>Column index, %1, out of bounds</translation>
    </message>
    <message>
        <source>Memoria insufficiente per salvare una tabella di %1 righe e %2 colonne</source>
        <translation>Not enough memory to save a table of %1 rows and %2 columns</translation>
    </message>
    <message>
        <source>Indice di lista fuori dai limiti (0)</source>
        <translation>List index out of bounds (0)</translation>
    </message>
</context>
<context>
    <name>text</name>
    <message>
        <source>Impossibile aprire il file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Impossibile creare il file &quot;%1&quot;. %2</source>
        <translation>Cannot create file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Errore di scrittura</source>
        <translation>Stream write error</translation>
    </message>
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
        <source>Nessun mapping per il carattere Unicode nella tabella codici multibyte di destinazione</source>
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
