/*
 * One worker thread owns a SistemaDellaMappa and takes requests from prossimo_ under mutex_.
 * chiedi replaces any waiting request and raises annulla_, which disegna receives so it can stop
 * the drawing under way. Only drawings that were not cancelled reach consegna_.
 */
#include "ui/map/cantiere.h"

#include "ui/map/sistema_della_mappa.h"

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
  SistemaDellaMappa sistema;
  for (;;) {
    Lavoro lavoro;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      sveglia_.wait(lock, [this] { return fine_ || prossimo_.has_value(); });
      if (fine_) return;
      lavoro = std::move(*prossimo_);
      prossimo_.reset();
      // annulla_ is lowered only once the job is taken, so a chiedi arriving afterwards cancels
      // this job.
      annulla_ = false;
    }
    std::shared_ptr<const Disegno> disegno = sistema.disegna(lavoro.righe, lavoro.opzioni, lavoro.ruoli, &annulla_);
    if (!disegno->scena.cancelled) consegna_(lavoro.numero, std::move(disegno));
  }
}
