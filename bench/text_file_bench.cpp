/*
 * Times text files written and read line by line. A million KML placemarks of 18 lines each are
 * built in a LineList and written as UTF-8, first to a new file and then over it, and again as
 * Windows-1252. A million-line table file is then read back, once with a UTF-8 accented name and
 * once with the same name in Windows-1252. Each report gives lines, megabytes, speed and peak
 * memory.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench.h"
#include "text/line_list.h"
#include "text/text_file.h"

namespace {

const int kPlacemarks = 1'000'000;
const int kTableLines = 1'000'000;

// The process id in the name keeps runs that happen at the same time apart.
std::string scratchPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("pintara-bench-") + std::to_string(::getpid()) + "-" + name))
      .string();
}

// The 18 lines of a KML point placemark at ground level, without description.
void addPlacemark(text::LineList& lines, int row) {
  // The row adds a six-digit number from 100000 to 999999, so row 0 gives the longitude
  // 9.18100000.
  const std::string longitude = "9.18" + std::to_string(100000 + row % 900000);
  const std::string latitude = "45.46" + std::to_string(200000 + row % 800000);
  lines.add("<Placemark>");
  lines.add("<name></name>");
  lines.add("<LookAt>");
  // The pieces are appended to one open line, and endLine closes it, so the line is built without
  // a temporary string.
  lines.append("<longitude>").append(longitude).append("</longitude>").endLine();
  lines.append("<latitude>").append(latitude).append("</latitude>").endLine();
  lines.add("<altitude>0</altitude>");
  lines.add("<heading>0</heading>");
  lines.add("<tilt>0</tilt>");
  lines.add("<range>500</range>");
  lines.add("<gx:altitudeMode>relativeToSeaFloor</gx:altitudeMode>");
  lines.add("</LookAt>");
  lines.add("<styleUrl>#msn_wht-Rosso</styleUrl>");
  lines.add("<Point>");
  lines.add("<gx:drawOrder>1</gx:drawOrder>");
  lines.add("<extrude>0</extrude>");
  lines.append("<coordinates>").append(longitude).append(",").append(latitude).append(",0</coordinates>").endLine();
  lines.add("</Point>");
  lines.add("</Placemark>");
}

void reportWrite(const char* what, const text::LineList& lines, double seconds) {
  // The size is that of the text held in memory, which the write turns into the file.
  const double megabytes = bench::megabytes(static_cast<long long>(lines.text().size()));
  std::printf("   %s: %zu lines, %.1f MB written in %.3f s, %.0f MB/s, peak %.1f MB\n", what, lines.size(), megabytes,
              seconds, megabytes / seconds, bench::megabytes(bench::peakMemory()));
}

// A table file of kTableLines lines, about 60 bytes each, written a line at a
// time so the reading benchmark's peak memory is its own.
std::string makeTableFile(const char* name, const char* city) {
  const std::string path = scratchPath(name);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fprintf(out, "Punto\tLatitudine\tLongitudine\tQuota\tDescrizione\tColore\r\n");
  // Rows start at 1, so the header plus kTableLines - 1 rows make kTableLines lines.
  for (int row = 1; row < kTableLines; ++row) {
    // Row 1 gives "1, 45.4642036, 9.1899816, 121.5, the city name with 1 and caposaldo, verde",
    // separated by TABs.
    std::fprintf(out, "%d\t45.%07d\t9.%07d\t%d.5\t%s %d caposaldo\tverde\r\n", row, 4642035 + row % 1000, 1899815 + row % 977,
                 120 + row % 300, city, row % 100);
  }
  std::fclose(out);
  return path;
}

void benchRead(const char* name, const char* city) {
  const std::string path = makeTableFile(name, city);
  const long long fileBytes = static_cast<long long>(std::filesystem::file_size(path));
  bench::Stopwatch clock;
  // The file is written and its size taken before the clock starts, so only readLines is timed.
  const text::LineList lines = text::readLines(path);
  const double seconds = clock.seconds();
  std::remove(path.c_str());
  const double megabytes = bench::megabytes(fileBytes);
  std::printf("   %zu lines, %.1f MB read in %.3f s, %.0f MB/s, peak %.1f MB\n", lines.size(), megabytes, seconds,
              megabytes / seconds, bench::megabytes(bench::peakMemory()));
}

}  // namespace

PINTARA_BENCH(text_file_write_1m_placemarks_utf8) {
  text::LineList lines;
  // The reservation is computed in size_t as 432 bytes for each placemark, made before any line is
  // added.
  lines.reserve(std::size_t{432} * kPlacemarks);
  for (int row = 0; row < kPlacemarks; ++row) addPlacemark(lines, row);
  const std::string path = scratchPath("placemarks.kml");
  // Once onto a fresh name, then over the file just written, as a second run does.
  bench::Stopwatch fresh;
  text::writeLines(path, lines, text::Encoding::Utf8);
  reportWrite("new file", lines, fresh.seconds());
  bench::Stopwatch over;
  text::writeLines(path, lines, text::Encoding::Utf8);
  reportWrite("over an existing file", lines, over.seconds());
  std::remove(path.c_str());
}

PINTARA_BENCH(text_file_write_1m_placemarks_windows1252) {
  text::LineList lines;
  lines.reserve(std::size_t{432} * kPlacemarks);
  for (int row = 0; row < kPlacemarks; ++row) addPlacemark(lines, row);
  const std::string path = scratchPath("placemarks.txt");
  bench::Stopwatch clock;
  text::writeLines(path, lines, text::Encoding::Windows1252);
  reportWrite("new file", lines, clock.seconds());
  std::remove(path.c_str());
}

// The UTF-8 table puts "Città" in every description, the accent taking two bytes.
PINTARA_BENCH(text_file_read_1m_line_table_utf8) { benchRead("table-utf8.txt", "Citt\xC3\xA0"); }

// The Windows-1252 table writes the same accent as the single byte 0xE0.
PINTARA_BENCH(text_file_read_1m_line_table_windows1252) { benchRead("table-1252.txt", "Citt\xE0"); }
