#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_file.h"
#include "text/language.h"

namespace table {
class Progress;
}

// Tables from other programs: spreadsheets and GPS or GIS files, read through
// GDAL into the same fresh table a text file gives.
namespace import {

enum class FileKind {
  Other,        // not read here: a text table
  Spreadsheet,  // .xlsx, .ods, .xls
  GpsGis,       // .gpx, .geojson, .json, .shp, .kml, .kmz
};

// By the extension alone, in any case: "Rilievo.XLSX" is a spreadsheet.
FileKind fileKindOf(std::string_view path);

// The extensions of a kind, lower case and without the dot, for the filters
// of the open dialog; none for Other.
const std::vector<std::string>& extensionsOf(FileKind kind);

// False when this build has no GDAL: openFile and sheetNames then throw
// Error("Cannot read file "<path>". This build of Pintara cannot read
// spreadsheets or GPS files: it was built without GDAL").
bool canReadOtherFormats();

// Which sheet of a book to open.
class SheetChoice {
 public:
  SheetChoice() = default;  // the first

  static SheetChoice named(std::string name);
  // Counted from 1, in the order sheetNames lists them.
  static SheetChoice numbered(int number);
  // As the command line takes it: the sheet so named, or else, when the text
  // is a number N, the N-th sheet.
  static SheetChoice fromText(std::string text);

  bool isFirst() const { return by_ == By::Number && number_ == 1; }

  // The index of the chosen sheet among the book's sheet names; none when
  // the book has no such sheet.
  std::optional<std::size_t> pick(const std::vector<std::string>& names) const;

  // What was asked for, as "It has no <...>" ends: sheet 3, sheet named
  // "Rilievo"; describe() in English.
  text::Message description() const;
  std::string describe() const;

 private:
  enum class By { Number, Name, NameOrNumber };
  By by_ = By::Number;
  int number_ = 1;
  std::string name_;
};

// The sheets of a spreadsheet that can be opened, in the book's order: as
// GDAL lists them, without the empty sheets of an .ods or those at the end
// of an .xlsx. No names for a GPS or GIS file, which opens as one table.
// Throws Error as openFile does when the file cannot be read.
std::vector<std::string> sheetNames(const std::string& path);

// A sheet of a book as a list of the book's sheets shows it.
struct SheetSummary {
  std::string name;
  std::vector<std::string> headers;  // its first headers, as opening the sheet gives them
  int columns = 0;                   // all of them
  std::optional<text::Message> error;  // why it cannot be opened; then no headers
};

// Every sheet of a book (those sheetNames lists), each with at most
// `headers` of its headers, for a refusal that must name them and for the
// import preview. Each sheet is measured as an open measures it, and read
// only when it passes; a sheet that cannot be read says why in its error.
// Throws Error as sheetNames does when the book cannot be read.
std::vector<SheetSummary> sheetSummaries(const std::string& path, int headers = 5);

// The sheets as a message lists them: "Appunti" ('Nota'), "Rilievo"
// ('Punto', 'Lat', 'Lon', 'Quota', 'Nome', … 7 columns), "Vuoto" (cannot
// be read: …); texts cut at 200 bytes each.
std::string sheetsText(const std::vector<SheetSummary>& sheets, text::Language language = text::Language::English);

// Reads a spreadsheet's sheet, or a whole GPS or GIS file, into a fresh table;
// the layer name comes from the file name (table::layerNameOf).
//
// A sheet: its first row holding anything gives the headers (an empty header
// cell an empty header), every later row a row, empty rows in the middle
// kept, empty rows at the end dropped. Each cell is the text the spreadsheet
// shows, independent of language: numbers in their shortest exact decimal
// form with a point ("0.1", "42", "0.0000001"; beyond 1e21 or under 1e-15
// with an exponent), dates "2024-05-06", date and time
// "2024-05-06T10:30:00", times "10:30:00", true and false as the sheet
// shows them ("TRUE"/"FALSE" from .xlsx). A column mixing numbers and texts
// keeps GDAL's text for its numbers.
//
// A GIS file: one row per point and per vertex of a line or polygon ring,
// columns Punto, Tracciato, Lat, Lon, Quota (only when some geometry has
// heights), then the attributes of the features. Tracciato numbers the
// lines in file order; Punto numbers the vertices of a line from 1, so that
// "Stacca Tracciati", which cuts where the first column does not go up by
// one, redraws each line. A line is a part of a multi-line, a polygon ring
// (its first vertex again at its end); the point features of a layer that
// follow one another count as one line. Attributes that no feature of a KML
// file has are left out. Coordinates in WGS84 degrees, converted from the
// file's coordinate system when it has another; a file without one must be
// in degrees. A Shapefile's texts are decoded as its .cpg, or else its
// .dbf's language driver, says (dbf_encoding.h).
//
// A GPX file: one row per waypoint, route point and track point, in that
// order, columns Punto (the point's number in its route or track segment, a
// waypoint's among the waypoints), Tracciato (the route's or track's number
// in the file; empty for a waypoint), Lat, Lon, Quota (when a point has a
// height), Tipo ("waypoint", "route", "track"), Segmento (when a track has
// several segments), then the fields a point has ("time" as the file writes
// it) and the leaves of the points' extensions (gpx_points.h).
//
// Every text that is not UTF-8 is mended (text_mender.h) and counted in
// mendedCells; places tells where each row lies in the file.
//
// Throws Error("Cannot read file "<path>". <reason>") or
// Error("Cannot read sheet "<name>" of file "<path>". <reason>"), GDAL's own
// messages quoted in the reason; Error("Cannot open file "<path>". <system
// message>") when the file cannot be opened at all. Progress for a sheet:
// maximum the rows GDAL read, steps on rows 1, 51, 101, ..., then the
// maximum; for a GPS file the same over its features, when GDAL can count
// them beforehand.
table::OpenedTable openFile(const std::string& path, const SheetChoice& sheet = {},
                            table::Progress* progress = nullptr);

}  // namespace import
