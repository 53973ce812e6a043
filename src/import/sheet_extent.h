#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace import {

// How far a sheet reaches, counting only cells that hold a value; rows and
// columns counted from 1 as the spreadsheet numbers them, 0 when empty.
struct SheetExtent {
  std::int64_t firstRow = 0;  // the first row holding a value
  std::int64_t rows = 0;      // the last row holding a value
  std::int64_t columns = 0;   // the last column holding a value
  std::int64_t cells = 0;     // cells holding a value
};

// Measures one sheet from its XML as it streams past, in pieces cut
// anywhere, without building anything. GDAL loads a whole sheet into memory
// before it gives the first row, so a sheet too big for it, such as a few
// kilobytes of .ods that repeat a row millions of times, must be refused
// before GDAL sees it.
//
// .xlsx: the sheet's own part (xl/worksheets/sheetN.xml); rows and cells
// are placed by their r attributes ("B7") when they have them, else follow
// the one before; a cell holds a value when it has a <v> with text or an
// inline string.
//
// .ods: content.xml, which holds every sheet; only the table of the given
// name counts, and once it has ended done() is true and the rest need not
// be read. Rows and cells repeat as their number-rows-repeated and
// number-columns-repeated say; a cell holds a value when it has a value
// type. Counts saturate instead of overflowing.
class SheetScanner {
 public:
  enum class Format { Xlsx, Ods };

  explicit SheetScanner(Format format, std::string odsSheet = {});

  void feed(std::string_view bytes);
  bool done() const { return done_; }
  // Whether the .ods sheet of that name was met; always true for .xlsx.
  bool found() const { return format_ == Format::Xlsx || found_; }
  const SheetExtent& extent() const { return extent_; }

 private:
  void scan(std::string_view text);
  void text(std::string_view text);
  void tag(std::string_view tag);
  void xlsxTag(std::string_view name, std::string_view tag, bool end, bool empty);
  void odsTag(std::string_view name, std::string_view tag, bool end, bool empty);
  void endXlsxCell();
  void endOdsRow();

  Format format_;
  std::string odsSheet_;
  std::string pending_;  // the unfinished markup at the end of the last piece
  SheetExtent extent_;
  bool done_ = false;
  bool found_ = false;

  // Where the scan is; the cell and row being read.
  std::int64_t row_ = 0;
  std::int64_t column_ = 0;
  bool rowHasValue_ = false;
  bool inCell_ = false;
  bool inValue_ = false;  // inside an .xlsx <v>, whose text makes the value
  bool cellHasValue_ = false;
  int tableDepth_ = 0;  // .ods tables nest in cells; only the outer one counts
  bool inSheet_ = false;
  std::int64_t rowRepeat_ = 1;
  std::int64_t rowCells_ = 0;
  std::int64_t rowLastColumn_ = 0;
};

// XML text with its entity and character references replaced, for names
// read from attributes ("Tre &amp; pi&#249;" is "Tre & più").
std::string decodeXmlText(std::string_view text);

}  // namespace import
