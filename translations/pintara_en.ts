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
</context>
</TS>
