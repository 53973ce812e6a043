#include "ui/window/elaborazione_kml.h"

#include <QCoreApplication>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "kml/advice.h"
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
  auto run = std::make_unique<kml::Run>(rows, options, ruoli);
  // A text that would stop the run shows before the file dialog, and then
  // the document goes to the file as it is made: memory stays one batch.
  run->check();
  // What the table contradicts is asked before a file is named, not told
  // after it is written.
  const kml::WriteQuestion question = kml::questionBeforeWriting(*run);
  if (question.asks()) {
    switch (prompts_.askWrite(kml::questionText(question, lingua), lingua)) {
      case WriteChoice::Cancel:
        return;
      case WriteChoice::SkipInvalid: {
        kml::Options skipping = run->options();
        skipping.invalidRows = kml::InvalidRows::Skip;
        run.reset();
        run = std::make_unique<kml::Run>(rows, skipping, ruoli);
        run->check();
        break;
      }
      case WriteChoice::WriteAnyway:
        break;
    }
  }
  // Regions are written as a KMZ archive: the dialog proposes one.
  const bool archive = run->options().regions == kml::Regions::On;
  const std::optional<std::string> path =
      prompts_.saveKmlFileName(run->options().layerName + (archive ? ".kmz" : ""));
  // Cancelled: nothing written, nothing to say.
  if (!path) return;
  controllaUscita_(*path);
  {
    text::FileSink file(*path);
    text::BackgroundSink background(file);
    run->write(background, &progress_, kml::containerOf(*path));
  }
  prompts_.info(testoScritto(run->report(), *path, lingua));
  mostraRapporto(run->report(), lingua);
}

// "Dati elaborati: 3 percorsi, 1.234 punti in rilievo.kml", the file named
// before the rows left out.
std::string ElaborazioneKML::testoScritto(const kml::Report& report, const std::string& path, text::Language lingua) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string counts = kml::writtenSummary(report, lingua);
  const std::size_t leftOut = counts.find("; ");
  counts.insert(leftOut == std::string::npos ? counts.size() : leftOut, " in " + file);
  return QCoreApplication::translate("ElaborazioneKML", "Dati elaborati: %1").arg(QString::fromStdString(counts)).toStdString();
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
