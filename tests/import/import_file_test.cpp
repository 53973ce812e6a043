/*
 * Checks the import entry points by their results alone. fileKindOf sorts a path into spreadsheet,
 * GPS/GIS or other by its extension, and SheetChoice turns a number, a name or free text into a
 * 0-based index into a book's sheet names, along with a description of what was asked for.
 * openFile and sheetNames refuse any other kind of file with one message that lists the accepted
 * extensions. Each test is table-driven under SCOPED_TRACE, so a failing case names itself. Builds
 * without GDAL get their own check: every readable kind is refused with a message saying the build
 * cannot read it.
 */
#include "import/import_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardening/hardening_support.h"

namespace {

using import::FileKind;
using import::SheetChoice;
using hardening::errorOf;

// The cases expect only the extension of the last path component to count, compared without regard
// to case. "rilievo.xlsx.txt" is Other, a folder named "cartella.xlsx" does not make its file a
// spreadsheet, a bare "xlsx" with no dot has no extension, and an empty path is Other.
TEST(ImportFileTest, KindByExtensionInAnyCase) {
  struct Case {
    const char* path;
    FileKind kind;
  };
  const Case cases[] = {
      {"rilievo.xlsx", FileKind::Spreadsheet},
      {"C:\\Rilievi\\Foglio.XLSX", FileKind::Spreadsheet},
      {"a.b/rilievo.ods", FileKind::Spreadsheet},
      {"vecchio.Xls", FileKind::Spreadsheet},
      {"giro.gpx", FileKind::GpsGis},
      {"punti.geojson", FileKind::GpsGis},
      {"punti.JSON", FileKind::GpsGis},
      {"particelle.shp", FileKind::GpsGis},
      {"percorso.kml", FileKind::GpsGis},
      {"percorso.kmz", FileKind::GpsGis},
      {"rilievo.txt", FileKind::Other},
      {"rilievo.csv", FileKind::Other},
      {"xlsx", FileKind::Other},
      {"cartella.xlsx/LEGGIMI", FileKind::Other},
      {"rilievo.xlsx.txt", FileKind::Other},
      {"", FileKind::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(import::fileKindOf(c.path), c.kind);
  }
  // Other is what is left when no list matches, so it lists no extensions of its own.
  EXPECT_TRUE(import::extensionsOf(FileKind::Other).empty());
}

// numbered takes a 1-based number while pick returns a 0-based index, so numbered(3) picks index
// 2, "Appunti". Zero and numbers past the count pick nothing. Names match exactly, case included.
// fromText tries a name first and only then a plain decimal number: "2" finds the sheet named "2"
// at index 1 before sheet 2, "3" finds no name and falls to index 2, and "+3" is only a name.
TEST(ImportFileTest, SheetChosenByNameByNumberOrByEither) {
  // The second sheet is named "2", so that a name and a number can point at different sheets.
  const std::vector<std::string> names{"Rilievo", "2", "Appunti"};
  struct Case {
    const char* name;
    SheetChoice choice;
    std::optional<std::size_t> index;
    const char* described;
  };
  // describe reports what was asked for, not what was found; text that could also be a number
  // mentions both readings, as in "sheet named \"9\" and no sheet 9".
  const Case cases[] = {
      {"default", SheetChoice(), 0, "sheet 1"},
      {"number", SheetChoice::numbered(3), 2, "sheet 3"},
      {"number past the end", SheetChoice::numbered(4), std::nullopt, "sheet 4"},
      {"number zero", SheetChoice::numbered(0), std::nullopt, "sheet 0"},
      {"name", SheetChoice::named("Appunti"), 2, "sheet named \"Appunti\""},
      {"names are exact", SheetChoice::named("appunti"), std::nullopt, "sheet named \"appunti\""},
      {"a name that looks like a number is only a name", SheetChoice::named("3"), std::nullopt, "sheet named \"3\""},
      {"text: a name first", SheetChoice::fromText("2"), 1, "sheet named \"2\" and no sheet 2"},
      {"text: else a number", SheetChoice::fromText("3"), 2, "sheet named \"3\" and no sheet 3"},
      {"text: a name", SheetChoice::fromText("Rilievo"), 0, "sheet named \"Rilievo\""},
      {"text: neither", SheetChoice::fromText("9"), std::nullopt, "sheet named \"9\" and no sheet 9"},
      {"text: no sign or blanks in a number", SheetChoice::fromText("+3"), std::nullopt, "sheet named \"+3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.choice.pick(names), c.index);
    EXPECT_EQ(c.choice.describe(), c.described);
  }
}

// The path is never created, so the refusal depends on the extension alone; openFile and
// sheetNames give the same message.
TEST(ImportFileTest, OtherFilesAreNotReadHere) {
  const std::string expected =
      "Cannot read file \"rilievo.txt\". Only spreadsheets (.xlsx, .ods, .xls) and GPS or GIS files "
      "(.gpx, .geojson, .json, .shp, .kml, .kmz) are read this way";
  EXPECT_EQ(errorOf([] { import::openFile("rilievo.txt"); }), expected);
  EXPECT_EQ(errorOf([] { import::sheetNames("rilievo.txt"); }), expected);
}

#ifndef PINTARA_WITH_GDAL
// With GDAL left out, canReadOtherFormats is false. Every readable kind, with or without a sheet
// choice and through sheetNames too, then gets the build message instead of the extension list;
// the files do not exist, so nothing else can be checked first.
TEST(ImportFileTest, WithoutGdalEveryFileSaysThisBuildCannotReadIt) {
  EXPECT_FALSE(import::canReadOtherFormats());
  for (const char* path : {"rilievo.xlsx", "giro.gpx", "punti.shp"}) {
    SCOPED_TRACE(path);
    const std::string expected = std::string("Cannot read file \"") + path +
                                 "\". This build of Pintara cannot read spreadsheets or GPS files: it was built without GDAL";
    EXPECT_EQ(errorOf([&] { import::openFile(path); }), expected);
    EXPECT_EQ(errorOf([&] { import::openFile(path, SheetChoice::numbered(2)); }), expected);
    EXPECT_EQ(errorOf([&] { import::sheetNames(path); }), expected);
  }
}
#endif

}  // namespace
