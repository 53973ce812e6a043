// The window's KML run, timed as a user meets it: the table opened in the
// real window (offscreen), then "Elabora Dati" writing to a new file.
// With the command line's options for bench/compare_converters' table, it
// writes the same bytes. Prints the seconds of the run and the peak memory
// before and after it (KiB), so that the run's own memory shows apart from
// the table's. With --map-closed or --map-open the window is shown, its
// map strip closed or opened before the table, and the map's drawing
// waited for: the peaks then tell what the map costs.
// Usage: window_run TABLE OUTPUT.kml [--map-closed | --map-open]
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ui/dialogs/prompts.h"
#include "ui/map/divisore_mappa.h"
#include "ui/map/mappa.h"
#include "ui/window/MenuGE.h"

namespace {

long long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Answers every file dialog with the files of the command line.
class ScriptedPrompts : public Prompts {
 public:
  ScriptedPrompts(std::string table, std::string output) : table_(std::move(table)), output_(std::move(output)) {}
  void info(const std::string&) override {}
  void error(const std::string& text) override {
    std::fprintf(stderr, "window_run: %s\n", text.c_str());
    std::exit(1);
  }
  SaveChoice askSave(const std::string&) override { return SaveChoice::DontSave; }
  // Written as it stands, as before the question was asked.
  WriteChoice askWrite(const std::string&, text::Language) override { return WriteChoice::WriteAnyway; }
  std::optional<std::string> openFileName() override { return table_; }
  std::optional<std::string> saveTableFileName() override { return std::nullopt; }
  std::optional<std::string> saveKmlFileName(const std::string&) override { return output_; }
  std::optional<std::string> saveReportFileName() override { return std::nullopt; }
  std::optional<std::string> askText(const std::string&, const std::string&) override { return std::nullopt; }
  void showReport(QDialog&) override {}
  bool importPreview(import::ImportPreview&, text::Language) override { return true; }

 private:
  std::string table_;
  std::string output_;
};

}  // namespace

int main(int argc, char* argv[]) {
  const std::string map = argc == 4 ? argv[3] : "";
  if ((argc != 3 && argc != 4) || (argc == 4 && map != "--map-closed" && map != "--map-open")) {
    std::fprintf(stderr, "usage: window_run TABLE OUTPUT.kml [--map-closed | --map-open]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ScriptedPrompts prompts(argv[1], argv[2]);
  TMenuGEN window(&prompts);
  Mappa* mappa = window.findChild<Mappa*>(QStringLiteral("Mappa_LAY"));
  // Until the map's drawing of the table as it stands has landed.
  auto drawn = [&] {
    if (map != "--map-open") return;
    do {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (mappa->inCorso() || mappa->vista()->disegno() == nullptr);
  };
  if (!map.empty()) {
    window.show();
    window.findChild<DivisoreMappa*>(QStringLiteral("Divisore_LAY"))->apri(map == "--map-open");
    QApplication::processEvents();
  }
  window.comando([&] { window.Apri_Dati_IMGClick(); });
  // The command line's choices for the same table, so that both write the
  // same document: decimal points, the Lat and Lon columns, layer "points".
  window.findChild<QRadioButton*>(QStringLiteral("NumeroConPunto_CHK"))->setChecked(true);
  window.findChild<QComboBox*>(QStringLiteral("Latitudine_LST"))->setCurrentText(QStringLiteral("Lat"));
  window.findChild<QComboBox*>(QStringLiteral("Longitudine_LST"))->setCurrentText(QStringLiteral("Lon"));
  window.findChild<QLineEdit*>(QStringLiteral("NomeLayer_TXT"))->setText(QStringLiteral("points"));
  drawn();
  const long long tableKiB = peakKiB();
  const auto start = std::chrono::steady_clock::now();
  window.comando([&] { window.ElaboraDati_IMGClick(); });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f %lld %lld\n", seconds, tableKiB, peakKiB());
  return 0;
}
