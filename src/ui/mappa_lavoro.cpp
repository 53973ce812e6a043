/*
 * Makes drawings on a worker thread. SistemaDellaMappa reuses one reference system until the
 * options' definition changes, and turns a failure into a Disegno carrying its message. Cantiere
 * keeps one pending job: each chiedi replaces it and cancels the running one, so only the newest
 * is delivered, through the callback, on the worker thread.
 */
#include "ui/mappa_lavoro.h"

#include <exception>

#include "geo/reference_system.h"

SistemaDellaMappa::SistemaDellaMappa() : sistema_(std::make_unique<geo::ReferenceSystem>()) {}

SistemaDellaMappa::~SistemaDellaMappa() = default;

std::shared_ptr<const Disegno> SistemaDellaMappa::disegna(table::RowSource& rows, const kml::Options& options,
                                                          const kml::RoleSelection& selection,
                                                          const std::atomic<bool>* annulla) {
  // The top of the map's work, on whichever thread: a failure is shown on
  // the map instead of a scene, never lost and never ending the program.
  try {
    const std::string definition = map::sceneReferenceSystem(options);
    // A failed build leaves sistema_ null, so the next call tries again even with the same
    // definition.
    if (sistema_ == nullptr || definition != definizione_) {
      sistema_.reset();
      definizione_ = definition;
      sistema_ = std::make_unique<geo::ReferenceSystem>(definition);
    }
    return faiDisegno(rows, options, selection, *sistema_, annulla);
  } catch (const std::exception& failure) {
    auto disegno = std::make_shared<Disegno>();
    disegno->errore = failure.what();
    return disegno;
  }
}

Cantiere::Cantiere(Consegna consegna) : consegna_(std::move(consegna)), thread_([this] { lavora(); }) {}

Cantiere::~Cantiere() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fine_ = true;
    annulla_ = true;
  }
  sveglia_.notify_one();
  thread_.join();
}

void Cantiere::chiedi(Lavoro lavoro) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    prossimo_ = std::move(lavoro);
    annulla_ = true;
  }
  sveglia_.notify_one();
}

void Cantiere::lavora() {
  // The worker's own system, apart from the one the window thread uses.
  SistemaDellaMappa sistema;
  for (;;) {
    Lavoro lavoro;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      sveglia_.wait(lock, [this] { return fine_ || prossimo_.has_value(); });
      if (fine_) return;
      lavoro = std::move(*prossimo_);
      prossimo_.reset();
      // Cleared under the lock, so a chiedi arriving after this point cancels the job just taken.
      annulla_ = false;
    }
    std::shared_ptr<const Disegno> disegno = sistema.disegna(lavoro.righe, lavoro.opzioni, lavoro.ruoli, &annulla_);
    // A cancelled drawing is dropped, because the job that replaced it is already pending.
    if (!disegno->scena.cancelled) consegna_(lavoro.numero, std::move(disegno));
  }
}
