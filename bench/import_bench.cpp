// A 100,000-row .xlsx opened by import::openFile against GDAL's own ogr2ogr
// converting the same sheet to CSV, both measured in this run.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cpl_vsi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench.h"
#include "import/import_file.h"

namespace {

constexpr int kRows = 100'000;
constexpr int kRuns = 7;

std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / ("pintara-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

void put(VSILFILE* file, const std::string& text) { VSIFWriteL(text.data(), 1, text.size(), file); }

void putPart(const std::string& zip, const char* part, const std::string& text) {
  VSILFILE* file = VSIFOpenL(("/vsizip/{" + zip + "}/" + part).c_str(), "wb");
  put(file, text);
  VSIFCloseL(file);
}

// A survey as Excel saves it: eight columns of numbers, dates and texts, the
// texts in the shared string table, about 30 MB of sheet XML.
void writeSurveyBook(const std::string& path) {
  VSILFILE* zip = VSIFOpenL(("/vsizip/{" + path + "}").c_str(), "wb");
  putPart(path, "[Content_Types].xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>");
  putPart(path, "_rels/.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/></Relationships>");
  putPart(path, "xl/workbook.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
          "<sheet name=\"Rilievo\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
  putPart(path, "xl/_rels/workbook.xml.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
          "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
          "<Relationship Id=\"rId3\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
          "Target=\"sharedStrings.xml\"/></Relationships>");
  putPart(path, "xl/styles.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet "
          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cellXfs count=\"2\">"
          "<xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");

  // Shared strings: the eight headers, the two colours, then a name per row.
  const char* const headers[] = {"Punto", "Nome", "Lat", "Lon", "Quota", "Data", "Colore", "Nota"};
  std::string strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  for (const char* header : headers) strings += std::string("<si><t>") + header + "</t></si>";
  strings += "<si><t>verde</t></si><si><t>rosso</t></si>";
  for (int r = 0; r < kRows; ++r) strings += "<si><t>Picchetto " + std::to_string(r + 1) + "</t></si>";
  putPart(path, "xl/sharedStrings.xml", strings + "</sst>");

  VSILFILE* sheet = VSIFOpenL(("/vsizip/{" + path + "}/xl/worksheets/sheet1.xml").c_str(), "wb");
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">";
  for (int c = 0; c < 8; ++c) xml += "<c t=\"s\"><v>" + std::to_string(c) + "</v></c>";
  xml += "</row>";
  char line[512];
  for (long long r = 0; r < kRows; ++r) {
    const long long n = r + 2;
    std::snprintf(line, sizeof line,
                  "<row r=\"%lld\"><c r=\"A%lld\"><v>%lld</v></c><c r=\"B%lld\" t=\"s\"><v>%lld</v></c>"
                  "<c r=\"C%lld\"><v>45.%06lld</v></c><c r=\"D%lld\"><v>9.%06lld</v></c>"
                  "<c r=\"E%lld\"><v>%lld.%lld</v></c><c r=\"F%lld\" s=\"1\"><v>%lld</v></c>"
                  "<c r=\"G%lld\" t=\"s\"><v>%lld</v></c><c r=\"H%lld\" t=\"inlineStr\"><is><t>rilievo %lld</t></is></c></row>",
                  n, n, r + 1, n, 10 + r, n, r * 7919 % 1000000, n, r * 104729 % 1000000, n, 100 + r % 900, r % 10,
                  n, 45000 + r % 1000, n, 8 + r % 2, n, r % 97);
    xml += line;
    if (xml.size() > (1 << 20)) {
      put(sheet, xml);
      xml.clear();
    }
  }
  put(sheet, xml + "</sheetData></worksheet>");
  VSIFCloseL(sheet);
  VSIFCloseL(zip);
}

struct Run {
  double seconds;
  long peakKiB;
};

// A fresh process each time, so that both pay for starting GDAL.
Run timed(const std::function<void()>& child) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("   a run failed\n");
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

PINTARA_BENCH(import_xlsx_100k_rows_against_ogr2ogr) {
  if (std::system("ogr2ogr --version > /dev/null 2>&1") != 0) {
    std::printf("   ogr2ogr is not installed: install gdal-bin\n");
    return;
  }
  const std::string book = tempPath("rilievo.xlsx");
  const std::string csv = tempPath("rilievo.csv");
  writeSurveyBook(book);
  std::vector<double> ours;
  std::vector<double> theirs;
  long ourPeak = 0;
  long theirPeak = 0;
  int rows = 0;
  for (int run = 0; run < kRuns; ++run) {
    const Run a = timed([&] {
      const table::OpenedTable opened = import::openFile(book);
      if (opened.rows != kRows || opened.columns != 8) _exit(1);
    });
    rows = kRows;
    std::filesystem::remove(csv);
    const Run b = timed([&] {
      // The same reading of the sheet: its first row as the headers.
      execlp("ogr2ogr", "ogr2ogr", "--config", "OGR_XLSX_HEADERS", "FORCE", "-f", "CSV", csv.c_str(), book.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    });
    ours.push_back(a.seconds);
    theirs.push_back(b.seconds);
    ourPeak = std::max(ourPeak, a.peakKiB);
    theirPeak = std::max(theirPeak, b.peakKiB);
  }
  const Run start = timed([] {
    std::freopen("/dev/null", "w", stdout);
    execlp("ogrinfo", "ogrinfo", "--version", static_cast<char*>(nullptr));
    _exit(127);
  });
  std::filesystem::remove(book);
  std::filesystem::remove(csv);
  std::printf("   %d rows x 8 columns, medians of %d interleaved runs, each in a fresh process:\n", rows, kRuns);
  std::printf("   import::openFile   %.3f s, peak %.1f MB\n", median(ours), ourPeak / 1024.0);
  std::printf("   ogr2ogr -f CSV     %.3f s, peak %.1f MB (of which starting a GDAL program: %.3f s)\n",
              median(theirs), theirPeak / 1024.0, start.seconds);
  std::printf("   ratio %.2f (target at most 1.3)\n", median(ours) / median(theirs));
}
