#pragma once

#include <cpl_vsi.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Spreadsheets written by the tests themselves, part by part, with the XML
// that Excel and LibreOffice write, so that every odd corner can be shown;
// and the other files of other programs the tests need.
namespace import_test {

// A zip written through GDAL; parts are compressed as an office program does.
class ZipWriter {
 public:
  explicit ZipWriter(std::string path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  void add(const std::string& name, std::string_view bytes);
  // A part written in pieces, for sheets too large to hold.
  void begin(const std::string& name);
  void write(std::string_view bytes);
  void end();

 private:
  std::string path_;
  VSILFILE* zip_;
  VSILFILE* part_ = nullptr;
};

std::string escapeXml(std::string_view text);

// An .xlsx book. Texts go to the shared string table, as Excel writes them;
// numbers are the digits of the <v> element.
class XlsxBook {
 public:
  std::string text(std::string_view text);
  static std::string inlineText(std::string_view text);
  static std::string number(std::string_view digits);
  static std::string date(std::string_view serial);      // shown as yyyy-mm-dd
  static std::string dateTime(std::string_view serial);  // yyyy-mm-dd hh:mm:ss
  static std::string time(std::string_view serial);      // hh:mm:ss
  static std::string boolean(bool value);
  static std::string empty();  // a styled cell without a value
  static std::string at(std::string_view reference, std::string cell);  // with an r attribute
  static std::string row(int number, const std::vector<std::string>& cells);

  void addSheet(std::string name, std::string rows);
  void write(const std::string& path) const;
  // The parts before the sheets, for a writer that streams a sheet itself.
  void writeFrame(ZipWriter& zip) const;

 private:
  std::vector<std::string> strings_;
  std::vector<std::pair<std::string, std::string>> sheets_;
};

// An .ods book: content.xml with a table per sheet, as LibreOffice writes it.
class OdsBook {
 public:
  static std::string text(std::string_view text, int repeat = 1);
  static std::string number(std::string_view value, std::string_view shown);
  static std::string date(std::string_view iso, std::string_view shown);
  static std::string time(std::string_view duration, std::string_view shown);
  static std::string boolean(bool value, std::string_view shown);
  static std::string empty(int repeat = 1);
  static std::string row(const std::vector<std::string>& cells, int repeat = 1);

  void addSheet(std::string name, std::string rows);
  void write(const std::string& path, bool encrypted = false) const;

 private:
  std::vector<std::pair<std::string, std::string>> sheets_;
};

// An OLE compound file, as Excel saves a workbook with a password (the
// encrypted package and its key data as two streams) and as an old .xls is.
std::string compoundFile(const std::vector<std::string>& streams);

// A point Shapefile in the given coordinate system (EPSG code; 0 for none),
// written through GDAL, with a text, a number and a date column. Throws
// std::runtime_error when GDAL cannot write it.
void writeShapefile(const std::string& path, int epsg, const std::vector<std::pair<double, double>>& points);

// A point Shapefile with a text column for each field name, the names and
// texts written as their bytes stand (GDAL recodes nothing), one point per
// row of texts; no .cpg beside it and a language driver byte of 0 in its
// .dbf, so that a test says what it likes of the encoding. Throws
// std::runtime_error when GDAL cannot write it.
void writeRawTextShapefile(const std::string& path, const std::vector<std::string>& fieldNames,
                           const std::vector<std::vector<std::string>>& rows);

// Sets the language driver byte of a .dbf's header.
void setLanguageDriver(const std::string& dbf, unsigned char id);

}  // namespace import_test
