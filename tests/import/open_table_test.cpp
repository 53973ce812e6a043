/*
 * Tests import::openTable. It opens a path as an OpenRequest asks (streamed or whole, a header
 * line, a sheet, an optional preview callback) and returns an OpenedFile, or nothing when the
 * preview declines. runRows reads back what a run would see through the file's RowSource, two rows
 * per load. ScriptedPreview records the headers each preview first shows, may change the choice,
 * and then answers. Plain delimited text, a changed or declined preview, a header line fixed in
 * advance and a missing file are tested always. Several-sheet books and GPS files are tested only
 * when built with GDAL.
 */
#include "import/open_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "import_test_support.h"
#ifdef PINTARA_WITH_GDAL
#include "book_writer.h"
#endif

namespace {

using import::FileKind;
using import::ImportPreview;
using import::OpenedFile;
using import::OpenRequest;
using import_test::Texts;

// Every row a run would read, cells joined by '|', after the headers.
Texts runRows(OpenedFile& file) {
  std::unique_ptr<table::RowSource> rows = file.rows();
  std::string headers;
  for (int c = 0; c < rows->columnCount(); ++c) headers += (c ? "|" : "") + rows->header(c);
  Texts texts{headers};
  // Loading two rows at a time makes even these short files cross a load boundary. A load that
  // returns fewer than 2 rows ends the loop: with 1 data row, load(0, 2) returns 1 and reading
  // stops. With 2 data rows, a second load at 2 returns 0.
  for (int first = 0;; first += 2) {
    const int loaded = rows->load(first, 2);
    for (int r = first; r < first + loaded; ++r) {
      std::string row;
      // Cells are addressed by absolute row index r, not by position within the load.
      for (int c = 0; c < rows->columnCount(); ++c) row += (c ? "|" : "") + std::string(rows->cell(c, r));
      texts.push_back(row);
    }
    if (loaded < 2) break;
  }
  return texts;
}

// A preview that records the files it is shown and answers as scripted,
// perhaps changing the choice first.
struct ScriptedPreview {
  bool answer = true;
  std::function<void(ImportPreview&)> change;
  std::vector<std::string> shown;  // each preview's headers, as the user first sees them

  // The callback captures this, so the ScriptedPreview must outlive every openTable call that uses
  // the request. Headers are recorded before `change` runs, so `shown` holds the guess and not the
  // changed choice.
  std::function<bool(ImportPreview&)> function() {
    return [this](ImportPreview& preview) {
      std::string headers;
      for (const std::string& header : preview.headers()) headers += (headers.empty() ? "" : "|") + header;
      shown.push_back(headers);
      if (change) change(preview);
      return answer;
    };
  }
};

TEST(OpenTableTest, PlainTablesOpenAtOnceAndTheOthersThroughThePreview) {
  hardening::TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    bool previewed;
    Texts rows;
    int preamble;
  };
  // TAB- and semicolon-separated files open without a preview. A comma-separated file, and one
  // with a title line above its header, go through it. When previewed, `shown` is exactly the
  // expected header row, and preamble counts the title line as 1.
  const Case cases[] = {
      {"TAB", "A\tB\r\n1\t2\r\n", false, {"A|B", "1|2"}, 0},
      {"semicolons", "A;B\r\n1,5;2\r\n", false, {"A|B", "1,5|2"}, 0},
      {"commas", "A,B\r\n1.5,2\r\n", true, {"A|B", "1.5|2"}, 0},
      {"a title before the header", "Rilievo\r\nA\tB\tC\r\n1\t2\t3\r\n", true, {"A|B|C", "1|2|3"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / (std::string(c.name) + ".txt");
    hardening::putBytes(path, c.bytes);
    // Each file opens both ways. A streamed open fills only `streamed` and a whole open fills only
    // `whole`.
    for (bool streamed : {false, true}) {
      SCOPED_TRACE(streamed ? "streamed" : "whole");
      ScriptedPreview preview;
      OpenRequest request;
      request.streamed = streamed;
      request.preview = preview.function();
      std::optional<OpenedFile> file = import::openTable(path, request);
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(file->kind, FileKind::Other);
      EXPECT_EQ(file->streamed != nullptr, streamed);
      EXPECT_EQ(file->whole.has_value(), !streamed);
      EXPECT_EQ(preview.shown, c.previewed ? Texts{c.rows[0]} : Texts{});
      EXPECT_EQ(file->preambleLines(), c.preamble);
      EXPECT_EQ(runRows(*file), c.rows);

      // Without a preview the same file opens as guessed.
      OpenRequest plain;
      plain.streamed = streamed;
      // With no preview set, the guess alone must give the same preamble and rows as the previewed
      // open.
      std::optional<OpenedFile> guessed = import::openTable(path, plain);
      ASSERT_TRUE(guessed.has_value());
      EXPECT_EQ(guessed->preambleLines(), c.preamble);
      EXPECT_EQ(runRows(*guessed), c.rows);
    }
  }
}

TEST(OpenTableTest, ThePreviewsLastChoiceIsWhatOpensAndCancelOpensNothing) {
  hardening::TempFolder folder;
  const std::string path = folder / "rilievo.csv";
  hardening::putBytes(path, "Nome,Lat\r\nP1,45\r\n");
  for (bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole");
    ScriptedPreview preview;
    // The change shows a semicolon choice on a comma file, so each line stays a single cell. The
    // rows read "Nome,Lat" and "P1,45", while `shown` still records the comma guess "Nome|Lat".
    preview.change = [](ImportPreview& shown) {
      shown.show({table::ReadChoice{1, table::Delimiter::Semicolon, text::Decoding::Utf8}, 0});
    };
    OpenRequest request;
    request.streamed = streamed;
    request.preview = preview.function();
    std::optional<OpenedFile> file = import::openTable(path, request);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(preview.shown, Texts{"Nome|Lat"});
    EXPECT_EQ(file->preambleLines(), 0);
    EXPECT_EQ(runRows(*file), (Texts{"Nome,Lat", "P1,45"}));

    // The same request is reused, so the change still runs before the preview declines. A declined
    // preview makes openTable return no file.
    preview.answer = false;
    EXPECT_FALSE(import::openTable(path, request).has_value());
  }
}

TEST(OpenTableTest, AHeaderLineChosenBeforehandIsTaken) {
  hardening::TempFolder folder;
  const std::string path = folder / "righe.txt";
  hardening::putBytes(path, "A\tB\r\n1\t2\r\n3\t4\r\n");
  for (bool streamed : {false, true}) {
    OpenRequest request;
    // With headerLine 2, the line "1\t2" becomes the header and "A\tB" is the one preamble line.
    // runRows therefore starts with "1|2".
    request.headerLine = 2;
    request.streamed = streamed;
    std::optional<OpenedFile> file = import::openTable(path, request);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->preambleLines(), 1);
    EXPECT_EQ(runRows(*file), (Texts{"1|2", "3|4"}));
  }
  // rfind(..., 0) == 0 tests that the error message starts with "Cannot open file". The request
  // here is default-built.
  EXPECT_EQ(hardening::errorOf([&] { import::openTable(folder / "manca.txt", {}); }).rfind("Cannot open file", 0), 0u);
}

#ifdef PINTARA_WITH_GDAL

using X = import_test::XlsxBook;

// Notes on the first sheet, the survey on the second.
void writeBook(const std::string& path) {
  // Text cells go through book.text and numbers through X::number. Each sheet's rows are joined
  // into one string before addSheet.
  X book;
  book.addSheet("Appunti", X::row(1, {book.text("Nota")}) + X::row(2, {book.text("da rifare")}));
  book.addSheet("Rilievo", X::row(1, {book.text("Nome"), book.text("Lat")}) +
                               X::row(2, {book.text("P1"), X::number("45.1")}));
  book.write(path);
}

TEST(OpenTableTest, ABookOfSeveralSheetsAsksWhichOneUnlessOneIsNamed) {
  hardening::TempFolder folder;
  const std::string path = folder / "libro.xlsx";
  writeBook(path);
  struct Case {
    const char* name;
    std::optional<std::string> sheet;
    bool withPreview;
    Texts previewed;
    Texts rows;
  };
  // With no sheet named, the preview sees the first sheet's header "Nota" and moves to sheet index
  // 1. A sheet named by text, or by the number "1" (the first sheet), opens without a preview.
  // With neither a sheet nor a preview, the first sheet opens.
  const Case cases[] = {
      {"the preview, moved to the second sheet", std::nullopt, true, {"Nota"}, {"Nome|Lat", "P1|45.1"}},
      {"named", "Rilievo", true, {}, {"Nome|Lat", "P1|45.1"}},
      {"by number", "1", true, {}, {"Nota", "da rifare"}},
      {"without a preview, the first", std::nullopt, false, {}, {"Nota", "da rifare"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPreview preview;
    // `change` is set in every case but runs only when openTable calls the preview.
    preview.change = [](ImportPreview& shown) {
      EXPECT_EQ(shown.sheets(), (Texts{"Appunti", "Rilievo"}));
      shown.show({{}, 1});
    };
    OpenRequest request;
    request.sheet = c.sheet;
    request.streamed = true;  // a book is read whole all the same
    if (c.withPreview) request.preview = preview.function();
    std::optional<OpenedFile> file = import::openTable(path, request);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->kind, FileKind::Spreadsheet);
    // The file is held whole even though the request asked for streamed.
    EXPECT_TRUE(file->whole.has_value());
    EXPECT_EQ(preview.shown, c.previewed);
    EXPECT_EQ(runRows(*file), c.rows);
  }

  // A book of one sheet opens at once.
  const std::string single = folder / "foglio.xlsx";
  X book;
  book.addSheet("Rilievo", X::row(1, {book.text("Lat")}) + X::row(2, {X::number("45.5")}));
  book.write(single);
  ScriptedPreview preview;
  OpenRequest request;
  request.preview = preview.function();
  std::optional<OpenedFile> file = import::openTable(single, request);
  ASSERT_TRUE(file.has_value());
  // With one sheet there is nothing to choose, so the preview is never called.
  EXPECT_TRUE(preview.shown.empty());
  EXPECT_EQ(runRows(*file), (Texts{"Lat", "45.5"}));
}

TEST(OpenTableTest, GpsFilesOpenWholeAtOnce) {
  hardening::TempFolder folder;
  const std::string path = folder / "giro.gpx";
  hardening::putBytes(path, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"prova\" "
                            "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                            "<wpt lat=\"45.1\" lon=\"9.1\"><name>Base</name></wpt>\n</gpx>\n");
  ScriptedPreview preview;
  OpenRequest request;
  request.streamed = true;
  request.preview = preview.function();
  std::optional<OpenedFile> file = import::openTable(path, request);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->kind, FileKind::GpsGis);
  EXPECT_TRUE(file->whole.has_value());
  EXPECT_TRUE(preview.shown.empty());
  const Texts rows = runRows(*file);
  ASSERT_EQ(rows.size(), 2u);
  // There are two rows, a header row and one waypoint. Only the start of the header is checked, so
  // more columns may follow Lon.
  EXPECT_EQ(rows[0].rfind("Punto|Tracciato|Lat|Lon", 0), 0u);
}

#endif

}  // namespace
