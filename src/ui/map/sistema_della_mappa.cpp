#include "ui/map/sistema_della_mappa.h"

#include <exception>

#include "geo/reference_system.h"
#include "text/error.h"

SistemaDellaMappa::SistemaDellaMappa() : sistema_(std::make_unique<geo::ReferenceSystem>()) {}

SistemaDellaMappa::~SistemaDellaMappa() = default;

std::shared_ptr<const Disegno> SistemaDellaMappa::disegna(table::RowSource& rows, const kml::Options& options,
                                                          const kml::RoleSelection& selection,
                                                          const std::atomic<bool>* annulla) {
  // The top of the map's work, on whichever thread: a failure is shown on
  // the map instead of a scene, never lost and never ending the program.
  try {
    const std::string definition = map::sceneReferenceSystem(options);
    if (sistema_ == nullptr || definition != definizione_) {
      sistema_.reset();
      definizione_ = definition;
      sistema_ = std::make_unique<geo::ReferenceSystem>(definition);
    }
    return faiDisegno(rows, options, selection, *sistema_, annulla);
  } catch (const std::exception& failure) {
    auto disegno = std::make_shared<Disegno>();
    // The options carry the interface's language, safe to read on any thread.
    disegno->errore = text::errorText(failure, options.language);
    return disegno;
  }
}
