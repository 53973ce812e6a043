#include "ui/window/elaborazione_kml.h"

#include <QObject>
#include <optional>
#include <string>

#include "kml/run.h"
#include "table/row_source.h"
#include "text/byte_sink.h"
#include "ui/dialogs/prompts.h"
#include "ui/dialogs/rapporto_coordinate.h"

ElaborazioneKML::ElaborazioneKML(QWidget& finestra, Prompts& prompts, table::Progress& progress, Comando comando,
                                 std::function<void(int row, int column)> mostraCella,
                                 ControlloUscita controllaUscita)
    : finestra_(finestra),
      prompts_(prompts),
      progress_(progress),
      comando_(std::move(comando)),
      mostraCella_(std::move(mostraCella)),
      controllaUscita_(std::move(controllaUscita)) {}

void ElaborazioneKML::elabora(const table::Table& table, const kml::Options& options,
                              const kml::RoleSelection& ruoli, text::Language lingua) {
  // Taken once: what the user does during the run cannot mix two runs' options.
  table::TableRows rows(table);
  kml::Run run(rows, options, ruoli);
  // A text that would stop the run shows before the file dialog, and then
  // the document goes to the file as it is made: memory stays one batch.
  run.check();
  // Regions are written as a KMZ archive: the dialog proposes one.
  const bool archive = run.options().regions == kml::Regions::On;
  bool written = false;
  if (std::optional<std::string> path = prompts_.saveKmlFileName(run.options().layerName + (archive ? ".kmz" : ""))) {
    controllaUscita_(*path);
    text::FileSink file(*path);
    text::BackgroundSink background(file);
    run.write(background, &progress_, kml::containerOf(*path));
    written = true;
  }
  prompts_.info("Dati elaborati");
  if (written) mostraRapporto(run.report(), lingua);
}

// What the run found in the coordinates, when there is something to say;
// a report left open from an earlier run goes when there is not.
void ElaborazioneKML::mostraRapporto(const kml::Report& report, text::Language lingua) {
  if (report.empty()) {
    if (rapporto_ != nullptr) rapporto_->hide();
    return;
  }
  if (rapporto_ == nullptr) {
    rapporto_ = new RapportoCoordinate(prompts_, comando_, &finestra_);
    QObject::connect(rapporto_, &RapportoCoordinate::problemaScelto, rapporto_,
                     [this](int row, int column) { mostraCella_(row, column); });
  }
  rapporto_->mostra(report, lingua);
  prompts_.showReport(*rapporto_);
}
