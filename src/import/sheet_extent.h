#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace import {

// How far a sheet reaches, counting only cells that hold a value; rows and
// columns counted from 1 as the spreadsheet numbers them, 0 when empty.
struct SheetExtent {
  std::int64_t firstRow = 0;  // the first row holding a value
  std::int64_t rows = 0;      // the last row holding a value
  std::int64_t columns = 0;   // the last column holding a value
  std::int64_t cells = 0;     // cells holding a value
};

// Measures sheets from their XML as it streams past, in pieces cut
// anywhere, without building anything. GDAL loads a whole sheet into memory
// before it gives the first row, so a sheet too big for it, such as a few
// kilobytes of .ods that repeat a row millions of times, must be refused
// before GDAL sees it.
//
// .xlsx: one sheet's own part (xl/worksheets/sheetN.xml); rows and cells
// are placed by their r attributes ("B7") when they have them, else follow
// the one before; a cell holds a value when it has a <v> with text or an
// inline string.
//
// .ods: content.xml, which holds every sheet, each measured on its own.
// Rows and cells repeat as their number-rows-repeated and
// number-columns-repeated say; a cell holds a value when it has a value
// type. Tables inside cells are not sheets.
//
// Counts saturate instead of overflowing.
class SheetScanner {
 public:
  enum class Format { Xlsx, Ods };
  struct Sheet {
    std::string name;
    SheetExtent extent;
  };

  explicit SheetScanner(Format format);

  void feed(std::string_view bytes);
  // The .xlsx sheet.
  const SheetExtent& extent() const { return extent_; }
  // The .ods sheets in the book's order, those ended so far.
  const std::vector<Sheet>& sheets() const { return sheets_; }
  // How deep the elements nest, at the deepest so far.
  int depth() const { return deepest_; }

 private:
  void scan(std::string_view text);
  void text(std::string_view text);
  void tag(std::string_view tag);
  void xlsxTag(std::string_view name, std::string_view tag, bool end, bool empty);
  void odsTag(std::string_view name, std::string_view tag, bool end, bool empty);
  void endXlsxCell();
  void endOdsRow();

  Format format_;
  std::string pending_;  // the unfinished markup at the end of the last piece
  std::string joined_;   // that markup and the next piece
  SheetExtent extent_;   // of the sheet being read
  std::vector<Sheet> sheets_;

  // Where the scan is; the cell and row being read.
  std::int64_t row_ = 0;
  std::int64_t column_ = 0;
  bool rowHasValue_ = false;
  bool inCell_ = false;
  bool inValue_ = false;  // inside an .xlsx <v>, whose text makes the value
  bool cellHasValue_ = false;
  int tableDepth_ = 0;  // .ods tables nest in cells; only the outer one counts
  std::int64_t rowRepeat_ = 1;
  std::int64_t rowCells_ = 0;
  std::int64_t rowLastColumn_ = 0;
  int depth_ = 0;
  int deepest_ = 0;
};

// XML text with its entity and character references replaced, for names
// read from attributes ("Tre &amp; pi&#249;" is "Tre & più").
std::string decodeXmlText(std::string_view text);

}  // namespace import
