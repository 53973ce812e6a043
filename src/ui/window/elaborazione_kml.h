#pragma once

#include <functional>
#include <string>

#include "kml/options.h"
#include "kml/report.h"
#include "kml/roles.h"
#include "text/language.h"

class QWidget;
class Prompts;
class RapportoCoordinate;

namespace table {
class Progress;
class Table;
}  // namespace table

// "Elabora Dati": the KML run of the window's table, from the options as
// they stand when it starts to the file the user names, and the report of
// the rows that cannot be placed beside the window.
class ElaborazioneKML {
 public:
  using Comando = std::function<void(const std::function<void()>&)>;
  using ControlloUscita = std::function<void(const std::string& path)>;
  // `comando` runs the report's own commands; `mostraCella` shows a cell
  // of the grid that the report points at; `controllaUscita` throws for a
  // file the document may not replace, before anything is written.
  ElaborazioneKML(QWidget& finestra, Prompts& prompts, table::Progress& progress, Comando comando,
                  std::function<void(int row, int column)> mostraCella, ControlloUscita controllaUscita);

  void elabora(const table::Table& table, const kml::Options& options, const kml::RoleSelection& ruoli,
               text::Language lingua);

 private:
  void mostraRapporto(const kml::Report& report, text::Language lingua);
  static std::string testoScritto(const kml::Report& report, const std::string& path, text::Language lingua);

  QWidget& finestra_;
  Prompts& prompts_;
  table::Progress& progress_;
  Comando comando_;
  std::function<void(int, int)> mostraCella_;
  ControlloUscita controllaUscita_;
  RapportoCoordinate* rapporto_ = nullptr;  // made at the first report
};
