// What pintara-kml's guesses cost a run of 1,000,000 rows streamed from a
// TAB file: the number format from the coordinates, the description and
// colour columns from the headers (and the colour words of the first 1,000
// rows), against the same run told all of it, which writes the same bytes.
// Medians of interleaved runs, so that the load of a shared machine falls
// on both alike.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench.h"
#include "cli/arguments.h"
#include "cli/convert.h"
#include "kml/advice.h"
#include "kml/roles.h"
#include "table/row_source.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kRounds = 7;

void writeSurvey(const std::string& path) {
  const char* const colours[] = {"rosso", "blu", "verde", "", "giallo"};
  std::ofstream out(path, std::ios::binary);
  out << "Punto\tLat\tLon\tQuota\tNome\tColore\r\n";
  char line[128];
  for (int r = 0; r < kRows; ++r) {
    std::snprintf(line, sizeof line, "%d\t45,%06d\t10,%06d\t%d,%d\tP%d\t%s\r\n", r + 1,
                  static_cast<int>((r * 7919LL) % 1000000), static_cast<int>((r * 104729LL) % 1000000), 200 + r % 37,
                  r % 10, r + 1, colours[r % 5]);
    out << line;
  }
}

}  // namespace

PINTARA_BENCH(cli_number_format_guess_1m) {
  std::string dir = (std::filesystem::temp_directory_path() / "pintara-cli-guess-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::exit(1);
  const std::string table = dir + "/rilievo.txt";
  writeSurvey(table);

  struct Variant {
    const char* name;
    std::vector<std::string> args;
    std::vector<double> seconds;
    std::vector<double> cpu;
    std::uintmax_t bytes = 0;
  };
  std::vector<Variant> variants = {
      {"told", {"--decimal-comma", "--desc", "Nome", "--color-column", "Colore"}, {}, {}},
      {"guessed", {}, {}, {}},
  };
  for (int round = 0; round < kRounds; ++round) {
    // Each first in every other round, so that neither always follows the other.
    if (round % 2 == 1) std::swap(variants[0], variants[1]);
    for (Variant& v : variants) {
      std::vector<std::string> args = v.args;
      args.insert(args.end(), {"-q", "-o", dir + "/out.kml", table});
      const cli::Arguments arguments = cli::parseArguments(args);
      const double cpuStart = bench::cpuSeconds();
      bench::Stopwatch clock;
      const cli::Outcome outcome = cli::convert(arguments, table, nullptr);
      v.seconds.push_back(clock.seconds());
      v.cpu.push_back(bench::cpuSeconds() - cpuStart);
      if (!outcome.written) std::exit(1);
      v.bytes = std::filesystem::file_size(dir + "/out.kml");
    }
  }
  if (std::string(variants[0].name) != "told") std::swap(variants[0], variants[1]);

  // The guesses alone, over rows the run reads in any case: what the whole
  // runs' noise hides.
  std::vector<double> guesses;
  for (int round = 0; round < kRounds; ++round) {
    table::FileRows rows(table);
    rows.load(0, kml::kAdviceRows);
    bench::Stopwatch clock;
    kml::RoleSelection selection;
    selection.latitude = "Lat";
    selection.longitude = "Lon";
    const std::optional<int> colour = kml::findRoleColumn(rows, kml::Role::Colour);
    const bool coloured = colour && kml::holdsColourWords(rows, *colour, kml::ColourWords::Italian);
    const bool comma = kml::guessNumberFormat(rows, selection) == kml::NumberFormatEvidence::Comma;
    guesses.push_back(clock.seconds());
    if (!coloured || !comma || !kml::findRoleColumn(rows, kml::Role::Description)) std::exit(1);
  }
  std::filesystem::remove_all(dir);

  std::printf("   %d rows streamed, medians of %d interleaved runs:\n", kRows, kRounds);
  for (const Variant& v : variants) {
    std::printf("   %-8s %8.1f MB  %6.3f s (cpu %6.3f s)\n", v.name, bench::megabytes(static_cast<long long>(v.bytes)),
                bench::median(v.seconds), bench::median(v.cpu));
  }
  if (variants[0].bytes != variants[1].bytes) {
    std::printf("   FAILED: the guessed run wrote another document\n");
    std::exit(1);
  }
  const double told = bench::median(variants[0].cpu);
  const auto [fastest, slowest] = std::minmax_element(variants[0].cpu.begin(), variants[0].cpu.end());
  std::printf("   guessed: %+.1f %% of the told run's cpu time; the told runs alone spread %.1f %% "
              "(target: the difference within the spread)\n",
              100.0 * (bench::median(variants[1].cpu) - told) / told, 100.0 * (*slowest - *fastest) / told);
  std::printf("   the guesses alone: %.1f us, %.4f %% of the told run's time\n", bench::median(guesses) * 1e6,
              100.0 * bench::median(guesses) / bench::median(variants[0].seconds));
}
