// Small or odd files that once cost the readers gigabytes, minutes or for
// ever: each is refused, or read, within its bound before GDAL, libkml or
// PROJ are given it. The children that read them show the peak memory, and
// a limit on their processor time turns a reader that never ends into a
// failure instead of a hung test.

#include "import/import_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "book_writer.h"
#include "hardening/hardening_support.h"
#include "import_test_support.h"
#include "support/sanitizer.h"
#include "table/table.h"
#include "text/error.h"

namespace {

using hardening::TempFolder;
using import::SheetChoice;
using import_test::OdsBook;
using import_test::Texts;
using import_test::XlsxBook;
using import_test::ZipWriter;
using X = XlsxBook;
using O = OdsBook;

// Peaks come in KiB, so kMiB is 1024 of them and 64 * kMiB is 64 MiB.
constexpr long kMiB = 1024;  // in KiB, as peaks are given

// Runs action in a child with at most two minutes of processor time; it
// prints what action returns, or the message of the error it throws.
hardening::Outcome bounded(const std::function<std::string()>& action) {
  // The CPU limit is set inside the child, so the test process itself keeps no limit; a reader
  // that spins until the limit is stopped by SIGXCPU, and its status is then not 0. Only
  // text::Error is caught, so any other exception ends the child abnormally. The text goes
  // straight to descriptor 1, and a short write makes the child exit 1.
  return test_support::runForked([&] {
    // Soft and hard limits are both 120 seconds, so the child cannot raise its own limit.
    const rlimit cpu{120, 120};
    ::setrlimit(RLIMIT_CPU, &cpu);
    std::string said;
    try {
      said = action();
    } catch (const text::Error& e) {
      said = e.what();
    }
    return ::write(1, said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1;
  });
}

// Each row ends in a newline, the last included, so the output can be split back into rows on
// '\n'.
std::string joined(const Texts& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Writes the low size bytes of value, least significant first, as zip fields are stored:
// little(20, 2) gives bytes 0x14 then 0x00.
std::string little(std::uint64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// A zip whose directory declares entries of these names and sizes; their
// data is not there, since nothing but the directory may be read.
std::string declaredZip(const std::vector<std::pair<std::string, std::pair<std::uint32_t, std::uint32_t>>>& entries) {
  // Only the directory and its end record are written, with no local headers or data, so any
  // attempt to unpack would fail; the sizes alone must be enough to refuse the file.
  std::string directory;
  for (const auto& [name, sizes] : entries) {
    // Each record follows the zip central directory layout. sizes.first and sizes.second land in
    // the packed and unpacked size fields: {40u << 20, 3u << 30} declares 40 MiB packed and 3072
    // MiB unpacked, which the refusal below reports.
    directory += little(0x02014b50, 4) + little(20, 2) + little(20, 2) + little(0, 2) + little(8, 2) + little(0, 4) +
                 little(0, 4) + little(sizes.first, 4) + little(sizes.second, 4) + little(name.size(), 2) +
                 little(0, 2) + little(0, 2) + little(0, 2) + little(0, 2) + little(0, 4) + little(0, 4) + name;
  }
  // The end record repeats the entry count twice, gives the directory's byte size, and gives
  // offset 0, since the directory starts the file.
  return directory + little(0x06054b50, 4) + little(0, 4) + little(entries.size(), 2) + little(entries.size(), 2) +
         little(directory.size(), 4) + little(0, 4) + little(0, 2);
}

const char kKmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>";
// One point per placemark, one placemark per line. Its byte length, sizeof kPlacemark - 1, sizes a
// file against a memory limit further down.
const char kPlacemark[] = "<Placemark><Point><coordinates>9.1,45.1</coordinates></Point></Placemark>\n";
const char kKmlTail[] = "</Document></kml>\n";

// Nests inside within times copies of open and close: repeated("[", "]", 2, "0") is "[[0]]".
std::string repeated(const std::string& open, const std::string& close, int times, const std::string& inside) {
  std::string text;
  for (int i = 0; i < times; ++i) text += open;
  text += inside;
  for (int i = 0; i < times; ++i) text += close;
  return text;
}

std::string deepGeoJsonCrs() {
  // The crs name is a JSON string holding escaped JSON nested 4000 objects deep. That depth only
  // appears once the string is parsed as PROJJSON, and the expected refusal reports 4000, the
  // inner depth, rather than the outer file's.
  const std::string definition = repeated("{\\\"a\\\":", "}", 4000, "1");
  return "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"" + definition +
         "\"}},\"features\":[{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"Point\","
         "\"coordinates\":[9,45]}}]}";
}

// resize_file grows the file past head without writing the rest, so a 300 MiB file takes little
// disk space; the reader has to refuse it by size.
void sparseFile(const std::string& path, const std::string& head, std::uintmax_t size) {
  hardening::putBytes(path, head);
  std::filesystem::resize_file(path, size);
}

// One refused file: name labels the trace, write creates file under the temporary folder, and
// reason is the expected text after the quoted path.
struct Refusal {
  const char* name;
  const char* file;
  std::function<void(const std::string&)> write;
  std::string reason;  // after Cannot read file "<path>".; the start of it when ending is given
  // When set, only the start (reason) and this end are compared; the packed size printed between
  // them is left unchecked.
  std::string ending = {};
};

TEST(ImportLimitsTest, RefusedBeforeTheReadersStart) {
  // The shared end of the message for any part that unpacks to more than 100 times its packed
  // size.
  const std::string ratio = ", more than 100 times its packed size: it is refused before anything is unpacked";
  const Refusal refusals[] = {
      {"PROJJSON nested 4000 deep in a GeoJSON crs", "crs.geojson",
       [](const std::string& p) { hardening::putBytes(p, deepGeoJsonCrs()); },
       "Its JSON nests 4000 levels deep: at most 256 are read"},
      {"GeoJSON coordinates nested 300 deep", "annidato.geojson",
       [](const std::string& p) {
         // Depth 304: the 300 coordinate arrays plus the root object, the features array, the
         // feature and the geometry object.
         hardening::putBytes(p, "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},"
                                "\"geometry\":{\"type\":\"Point\",\"coordinates\":" +
                                    repeated("[", "]", 300, "0") + "}}]}");
       },
       "Its JSON nests 304 levels deep: at most 256 are read"},
      {"KML folders nested 300 deep", "cartelle.kml",
       [](const std::string& p) {
         // Depth 305: kml and Document, 300 folders, then Placemark, Point and coordinates.
         hardening::putBytes(p, kKmlHead + repeated("<Folder>", "</Folder>", 300, kPlacemark) + kKmlTail);
       },
       "Its XML nests 305 levels deep: at most 256 are read"},
      {"GPX extensions nested 300 deep", "annidato.gpx",
       [](const std::string& p) {
         // Depth 303: gpx, wpt and extensions, plus the 300 nested elements.
         hardening::putBytes(p, "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"x\" "
                                "xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"45\" lon=\"9\"><extensions>" +
                                    repeated("<a>", "</a>", 300, "") + "</extensions></wpt></gpx>");
       },
       "Its XML nests 303 levels deep: at most 256 are read"},
      {"a KMZ whose doc.kml is 64 MiB of blanks around one placemark", "spazi.kmz",
       [](const std::string& p) {
         // 64 MiB of spaces pack to a tiny fraction of that, so the ratio check refuses the part
         // before any KML parser sees the blanks.
         ZipWriter zip(p);
         zip.begin("doc.kml");
         zip.write(std::string(kKmlHead) + kPlacemark);
         const std::string blanks(1 << 20, ' ');
         for (int i = 0; i < 64; ++i) zip.write(blanks);
         zip.write(kKmlTail);
         zip.end();
       },
       "Its part \"doc.kml\" unpacks from 0.", " to 64.0 MiB" + ratio},
      {"a KMZ declaring 3 GiB of KML", "dichiarato.kmz",
       [](const std::string& p) { hardening::putBytes(p, declaredZip({{"doc.kml", {40u << 20, 3u << 30}}})); },
       "Its part \"doc.kml\" holds 3072.0 MiB, which its reader loads whole: at most 256.0 MiB are read"},
      {"a KML of 300 MiB (sparse)", "grande.kml",
       [](const std::string& p) { sparseFile(p, kKmlHead, std::uintmax_t{300} << 20); },
       "It holds 300.0 MiB, which its reader loads whole: at most 256.0 MiB are read"},
      {"a KML of 1048577 placemarks", "segnaposti.kml",
       [](const std::string& p) {
         // 1024 blocks of 1024 placemarks make 1048576, the most allowed; the one written after
         // them puts the file over by exactly one.
         std::ofstream out(p, std::ios::binary);
         out << kKmlHead;
         std::string block;
         for (int i = 0; i < 1024; ++i) block += kPlacemark;
         for (int i = 0; i < 1024; ++i) out << block;
         out << kPlacemark << kKmlTail;
       },
       "It holds more than 1048576 placemarks: at most 1048576 are read"},
      {"a KMZ listing 70000 files", "molti.kmz",
       [](const std::string& p) {
         // No directory entries follow; the refusal must come from the declared count of 70000
         // alone, as the message reports it against 65535.
         hardening::putBytes(p, little(0x06064b50, 4) + little(44, 8) + little(45, 2) + little(45, 2) + little(0, 8) +
                                    little(70000, 8) + little(70000, 8) + little(0, 8) + little(0, 8) + little(0x07064b50, 4) +
                                    little(0, 4) + little(0, 8) + little(1, 4) + little(0x06054b50, 4) + little(0, 4) +
                                    little(0xFFFFFFFF, 4) + little(0xFFFFFFFF, 8) + little(0, 2));
       },
       "Its zip directory lists 70000 files: at most 65535 are read"},
      {"a KMZ whose directory is not one", "rotto.kmz",
       [](const std::string& p) {
         // A record of 10 bytes packed and 10 unpacked is well within every size limit, so only
         // the damaged bytes can cause the refusal.
         std::string bytes = declaredZip({{"doc.kml", {10, 10}}});
         // Overwriting the first byte of the directory record leaves the end record intact, but it
         // now points at bytes that do not read as a directory.
         bytes[0] = 'Q';
         hardening::putBytes(p, bytes);
       },
       "It is not a KMZ file, or it is damaged: its zip directory cannot be read"},
      {"an .xlsx declaring 2250 MiB of sheets", "fogli.xlsx",
       [](const std::string& p) {
         std::vector<std::pair<std::string, std::pair<std::uint32_t, std::uint32_t>>> sheets;
         // Nine sheets declaring 250 MiB each add up to 9 × 250 = 2250 MiB, past the 2048 MiB read
         // from one file, although each sheet alone is smaller.
         for (int i = 1; i <= 9; ++i) sheets.push_back({"xl/worksheets/sheet" + std::to_string(i) + ".xml", {5u << 20, 250u << 20}});
         hardening::putBytes(p, declaredZip(sheets));
       },
       "What would be read of it unpacks to 2250.0 MiB: at most 2048.0 MiB are read from one file"},
      {"an .xlsx whose shared strings pack a hundredfold", "stringhe.xlsx",
       [](const std::string& p) {
         XlsxBook book;
         std::string rows = X::row(1, {book.text("Punto")});
         // The million calls fill the shared strings part with repeats of one text, which packs
         // more than a hundredfold; the sheet itself uses only the first string.
         for (int i = 0; i < 1000000; ++i) book.text("Caposaldo");
         book.addSheet("Rilievo", rows);
         book.write(p);
       },
       "Its part \"xl/sharedStrings.xml\" unpacks from 0.", ratio},
      {"an .xlsx sheet nested 300 deep", "annidato.xlsx",
       [](const std::string& p) {
         XlsxBook book;
         // The expected depth of 305 is the 300 <r> levels plus the five elements around them in
         // the sheet part.
         book.addSheet("Rilievo", X::row(1, {"<c t=\"inlineStr\"><is>" + repeated("<r>", "</r>", 300, "") + "</is></c>"}));
         book.write(p);
       },
       "Its part \"xl/worksheets/sheet1.xml\" nests 305 levels deep: at most 256 are read"},
      {"an .ods nested 300 deep", "annidato.ods",
       [](const std::string& p) {
         OdsBook book;
         // The expected depth of 307 is the 300 spans plus the seven elements around them in
         // content.xml.
         book.addSheet("Rilievo", O::row({"<table:table-cell office:value-type=\"string\"><text:p>" +
                                          repeated("<text:span>", "</text:span>", 300, "x") + "</text:p></table:table-cell>"}));
         book.write(p);
       },
       "Its part \"content.xml\" nests 307 levels deep: at most 256 are read"},
      {"a Shapefile of 100 shapes and 10 records", "cento.shp",
       [](const std::string& p) {
         // Writes 100 shapes, then a 10-shape Shapefile beside it whose .dbf is copied over the
         // first one's, so shapes and records no longer match.
         const std::string stem = p.substr(0, p.size() - 4);
         std::vector<std::pair<double, double>> points(100, {9, 45});
         import_test::writeShapefile(p, 4326, points);
         import_test::writeShapefile(stem + "_dieci.shp", 4326, {points.begin(), points.begin() + 10});
         std::filesystem::copy_file(stem + "_dieci.dbf", stem + ".dbf", std::filesystem::copy_options::overwrite_existing);
       },
       "Its attribute table \"cento.dbf\" has 10 records for its 100 shapes: a Shapefile holds one record for each shape"},
      {"a Shapefile whose .prj nests 300 deep", "prj.shp",
       [](const std::string& p) {
         import_test::writeShapefile(p, 4326, {{9, 45}});
         // Replaces the .prj next to the .shp with 300 nested GEOGCS[ around one quoted string.
         hardening::putBytes(p.substr(0, p.size() - 3) + "prj", repeated("GEOGCS[", "]", 300, "\"x\""));
       },
       "Its coordinate system file \"prj.prj\" nests 300 levels deep: at most 256 are read"},
      {"a Shapefile whose .prj is 2 MiB (sparse)", "grande.shp",
       [](const std::string& p) {
         import_test::writeShapefile(p, 4326, {{9, 45}});
         // Only the first bytes of the .prj are written; its 2 MiB size alone is over the 1 MiB
         // read for a coordinate system file.
         sparseFile(p.substr(0, p.size() - 3) + "prj", "GEOGCS[", std::uintmax_t{2} << 20);
       },
       "Its coordinate system file \"grande.prj\" holds 2.0 MiB: at most 1.0 MiB are read"},
  };
  TempFolder folder;
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const std::string path = folder / r.file;
    r.write(path);
    // The child starts with the memory of this process, and the sanitizers'.
    const long before = bounded([] { return std::string(); }).peakKiB;
    // A status other than 0 means the CPU limit stopped the child or the write failed. When
    // openFile refuses, the child prints the caught message and still exits 0.
    const hardening::Outcome outcome = bounded([&] {
      import::openFile(path);
      return std::string("read");
    });
    const std::string expected = "Cannot read file \"" + path + "\". " + r.reason;
    if (r.ending.empty()) {
      EXPECT_EQ(outcome.out, expected);
    } else {
      EXPECT_EQ(outcome.out.substr(0, expected.size()), expected) << outcome.out;
      EXPECT_TRUE(outcome.out.ends_with(r.ending)) << outcome.out;
    }
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0) << "the child ran out of time or failed";
    // The files declare hundreds of MiB or more, so a refusal that came only after unpacking or
    // loading would grow the child far past this 64 MiB allowance.
    EXPECT_LT(outcome.peakKiB - before, 64 * kMiB);
  }
}

// from_chars leaves value unchanged when the text does not start with a number, so a bad field
// yields NaN and EXPECT_NEAR fails instead of comparing 0.
double numberIn(std::string_view text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A 200-byte GeoJSON once kept GDAL's transformation busy for ever. Points
// beyond what any system holds keep the file's numbers, which the run then
// reports as out of range; the others are converted as always.
TEST(ImportLimitsTest, CoordinatesBeyondAnySystemAreNotGivenToProj) {
  TempFolder folder;
  const auto geoJson = [](const char* code, const std::vector<std::string>& points) {
    std::string text = "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":"
                       "\"urn:ogc:def:crs:EPSG::" + std::string(code) + "\"}},\"features\":[";
    for (std::size_t i = 0; i < points.size(); ++i) {
      text += (i ? "," : "") + std::string("{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"Point\","
                                           "\"coordinates\":[") + points[i] + "]}}";
    }
    return text + "]}";
  };
  const std::string mercator = folder / "mercatore.geojson";
  // In EPSG:3857 metres, 1e20, 1e17 and a northing of -1e9 are outside the system and stay as
  // written; only 1000000,5000000 is converted.
  hardening::putBytes(mercator, geoJson("3857", {"1e20,0", "1e17,5", "1000000,5000000", "0,-1e9"}));
  const std::string etrs = folder / "etrs89.geojson";
  // In EPSG:4258 degrees, latitude 95 and longitude 400 are out of range and stay; 9,45 is
  // converted as usual.
  hardening::putBytes(etrs, geoJson("4258", {"9,95", "9,45", "400,45"}));

  // Read inside bounded, so a transformation that never returns ends at the CPU limit instead of
  // hanging the test.
  const hardening::Outcome outcome = bounded([&] { return joined(import_test::rowsOf(import::openFile(mercator).table)); });
  ASSERT_EQ(outcome.status, 0) << "the child ran out of time or failed";
  // Splits the child's output into rows at each newline; joined ended every row with one, so no
  // text is left over.
  const std::vector<std::string> rows = [&] {
    std::vector<std::string> lines;
    std::string line;
    for (char c : outcome.out) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }();
  ASSERT_EQ(rows.size(), 4u) << outcome.out;
  // Columns are point number, a second field that is 1 here, latitude, longitude. GeoJSON gives
  // longitude first, so "1e20,0" shows latitude 0 and longitude 100000000000000000000, written out
  // in full.
  EXPECT_EQ(rows[0], "1|1|0|100000000000000000000");
  EXPECT_EQ(rows[1], "2|1|5|100000000000000000");
  EXPECT_EQ(rows[3], "4|1|-1000000000|0");
  const std::string converted = rows[2];
  ASSERT_EQ(converted.substr(0, 4), "3|1|");
  const std::size_t bar = converted.find('|', 4);
  // 1000000,5000000 in Web Mercator comes out near latitude 40.916 and longitude 8.983.
  EXPECT_NEAR(numberIn(std::string_view(converted).substr(4, bar - 4)), 40.91627447, 1e-6);
  EXPECT_NEAR(numberIn(std::string_view(converted).substr(bar + 1)), 8.983152841, 1e-6);

  // Degrees: a latitude past the pole and a longitude past a turn stay.
  const Texts degrees = import_test::rowsOf(import::openFile(etrs).table);
  ASSERT_EQ(degrees.size(), 3u);
  EXPECT_EQ(degrees[0], "1|1|95|9");
  EXPECT_EQ(degrees[1].substr(0, 7), "2|1|45|");
  EXPECT_EQ(degrees[2], "3|1|45|400");

  // pintara-kml reports such a row with its reason, and ends at once.
  const hardening::Outcome run = test_support::runProgram(PINTARA_KML_CLI, {"--decimal-point", "-o", folder / "m.kml", mercator});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find(mercator + ": point 1 of track 1: Lon \"100000000000000000000\": longitude outside -180..180"),
            std::string::npos)
      << run.err;
}

// A sheet is measured and read by its place in the book: two sheets of one
// name once had the guard measure one and GDAL load the other.
TEST(ImportLimitsTest, SheetsOfTheSameNameEachReadAsItself) {
  TempFolder folder;
  const std::string xlsx = folder / "doppio.xlsx";
  {
    XlsxBook book;
    const std::string header = book.text("Quota");
    const std::string small = X::row(1, {book.text("Punto")}) + X::row(2, {X::number("7")});
    // Two sheets named "Dati": the first is left empty here and written by hand below, the second
    // holds one header and one number.
    book.addSheet("Dati", "");
    book.addSheet("Dati", small);
    ZipWriter zip(xlsx);
    book.writeFrame(zip);
    // Sheet 1 is streamed into the zip: a header row, then 150 × 10000 = 1500000 rows of 1.5, so
    // 1500001 rows in all, past the 1048576 a sheet may hold.
    zip.begin("xl/worksheets/sheet1.xml");
    zip.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet "
              "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
              X::row(1, {header}));
    std::string rows;
    for (int r = 0; r < 10000; ++r) rows += "<row><c><v>1.5</v></c></row>";
    for (int k = 0; k < 150; ++k) zip.write(rows);
    zip.write("</sheetData></worksheet>");
    zip.end();
    // Sheet 2 is written whole with the same rows addSheet was given, so it reads as "Punto" and
    // 7.
    zip.add("xl/worksheets/sheet2.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet "
            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + small +
                "</sheetData></worksheet>");
  }
  const std::string ods = folder / "doppio.ods";
  {
    OdsBook book;
    book.addSheet("Dati", O::row({O::text("Quota")}) + O::row({O::number("1.5", "1,5")}));
    book.addSheet("Dati", O::row({O::text("Punto")}) + O::row({O::number("7", "7")}));
    book.write(ods);
  }
  // GDAL reads every sheet of an .ods to open one: a first sheet of a row
  // repeated a million times is passed over...
  const std::string odsLong = folder / "lungo.ods";
  {
    OdsBook book;
    // After the header comes one row repeated 1048574 times, so sheet 1 holds 1048575 rows before
    // sheet 2 is reached.
    book.addSheet("Dati", O::row({O::text("Quota")}) + O::row({O::number("1.5", "1,5")}, 1048574));
    book.addSheet("Dati", O::row({O::text("Punto")}) + O::row({O::number("7", "7")}));
    book.write(odsLong);
  }
  // ...but one of more cells than GDAL keeps stops it before the second.
  const std::string odsStopped = folder / "fermo.ods";
  {
    OdsBook book;
    std::string rows = O::row({O::text("Quota")});
    const std::string cells = "<table:table-cell table:number-columns-repeated=\"50\" "
                              "office:value-type=\"float\" office:value=\"1\"/>";
    // 200 rows, each repeated 100 times and each of 50 repeated cells, make 200 × 100 × 50 =
    // 1000000 cells; the error below shows GDAL gives up before sheet 2.
    for (int k = 0; k < 200; ++k) rows += O::row({cells}, 100);
    book.addSheet("Dati", rows);
    book.addSheet("Dati", O::row({O::text("Punto")}) + O::row({O::number("7", "7")}));
    book.write(odsStopped);
  }
  const long before = bounded([] { return std::string(); }).peakKiB;
  for (const std::string& path : {xlsx, ods, odsLong}) {
    SCOPED_TRACE(path);
    const hardening::Outcome second = bounded([&] {
      // Sheet 2 is chosen by number, so the large sheet 1 of the same name must be neither read
      // nor measured in its place; the output holds only sheet 2's header and value.
      const table::OpenedTable opened = import::openFile(path, SheetChoice::numbered(2));
      return joined(import_test::headersOf(opened.table)) + joined(import_test::rowsOf(opened.table));
    });
    EXPECT_EQ(second.out, "Punto\n7\n");
    EXPECT_EQ(second.status, 0);
    if (!kAddressSanitizer) {
      // The memory bound is checked only in builds without AddressSanitizer.
      EXPECT_LT(second.peakKiB - before, 400 * kMiB);
    }
    // Both a name and text that finds a name are ambiguous when the name is duplicated; the
    // message lists the sheet numbers to choose from.
    EXPECT_EQ(hardening::errorOf([&] { import::openFile(path, SheetChoice::named("Dati")); }),
              "Cannot read file \"" + path + "\". It has 2 sheets named \"Dati\" (sheets 1 and 2): choose one by its number");
    EXPECT_EQ(hardening::errorOf([&] { import::openFile(path, SheetChoice::fromText("Dati")); }),
              "Cannot read file \"" + path + "\". It has 2 sheets named \"Dati\" (sheets 1 and 2): choose one by its number");
  }
  // Sheet 2 cannot be reached because GDAL stops on sheet 1; the message names both sheets and
  // ends with GDAL's own words in parentheses.
  EXPECT_EQ(hardening::errorOf([&] { import::openFile(odsStopped, SheetChoice::numbered(2)); }),
            "Cannot read sheet \"Dati\" of file \"" + odsStopped +
                "\". It is sheet 2 of the book, whose sheet 1 has the same name. GDAL stopped reading the book before "
                "it (GDAL: Too much accumulated memory for row/cell repetition. Parsing stopped)");
  // The text "1" matches no sheet name, so it falls to sheet 1, the large one. Reading it inside
  // bounded keeps its refusal for too many rows from costing the test process.
  EXPECT_EQ(bounded([&] {
              import::openFile(xlsx, SheetChoice::fromText("1"));
              return std::string("read");
            }).out,
            "Cannot read sheet \"Dati\" of file \"" + xlsx +
                "\". It is sheet 1 of the book, whose sheet 2 has the same name. Too many rows (1500001): a sheet holds "
                "at most 1048576");
}

// GDAL's LIBKML driver leaks its archive object for a KMZ holding no KML it
// can parse. Read here in the test's own process, which LeakSanitizer checks
// as it ends in the sanitizer runs: the leak is suppressed there by name
// (tests/lsan.supp), and only that one.
TEST(ImportLimitsTest, AKmzWithoutReadableKmlEndsInAMessage) {
  TempFolder folder;
  const std::string path = folder / "non kml.kmz";
  // A zip holding a doc.kml that is not XML, so the KMZ has no KML the driver can parse.
  ZipWriter(path).add("doc.kml", "questo non è KML");
  // Only the start is compared; what follows is GDAL's own text.
  const std::string expected = "Cannot read file \"" + path + "\". It is not a KMZ file, or it is damaged (GDAL: ";
  const std::string message = hardening::errorOf([&] { import::openFile(path); });
  EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
}

// What libkml would take for a KML is weighed against the memory the
// process may use (here an address-space limit a little above what the
// child has), before libkml is given it.
TEST(ImportLimitsTest, KmlWithinTheMemoryTheProcessMayUse) {
  // The test applies an address-space limit, which AddressSanitizer's reservations would exceed.
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than such a limit allows";
  TempFolder folder;
  const std::string path = folder / "molti.kml";
  const hardening::Outcome outcome = bounded([&] {
    // The first field of /proc/self/statm is the process's total size in pages; the limit is that
    // size in bytes plus 256 MiB.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    const std::uint64_t limit = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + (std::uint64_t{256} << 20);
    // Each placemark weighs 1.5 KiB and 5 times its bytes: enough of them
    // to pass half the limit.
    const std::uint64_t placemarks = limit / 2 / (1536 + 5 * (sizeof kPlacemark - 1)) + 1000;
    // Past 1048576 placemarks the count check would refuse the file first, and the memory check
    // could not be reached.
    if (placemarks > 1048576) return std::string("too much memory in use to try");
    {
      std::ofstream out(path, std::ios::binary);
      out << kKmlHead;
      for (std::uint64_t i = 0; i < placemarks; ++i) out << kPlacemark;
      out << kKmlTail;
    }
    // The limit is set only after the file is written, so it constrains the reading alone.
    const rlimit space{limit, limit};
    ::setrlimit(RLIMIT_AS, &space);
    import::openFile(path);
    return std::string("read");
  });
  if (outcome.out == "too much memory in use to try") GTEST_SKIP() << outcome.out;
  // The start and the end are checked; the MiB figure between them depends on the file's size and
  // the limit.
  const std::string expected = "Cannot read file \"" + path + "\". Not enough memory to read its ";
  EXPECT_EQ(outcome.out.substr(0, expected.size()), expected) << outcome.out;
  EXPECT_TRUE(outcome.out.ends_with(" MiB of KML")) << outcome.out;
}

}  // namespace
