#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "kml/options.h"
#include "kml/roles.h"
#include "table/table_snapshot.h"
#include "ui/map/mappa_disegno.h"

// Builds the map's drawings on a thread of its own, from copies of the
// table's columns. Only the newest drawing counts: one asked for while
// another is being built cancels that one.
class Cantiere {
 public:
  struct Lavoro {
    std::uint64_t numero = 0;
    table::TableSnapshot righe;
    kml::Options opzioni;
    kml::RoleSelection ruoli;
  };
  // Called on the cantiere's thread with each drawing finished.
  using Consegna = std::function<void(std::uint64_t numero, std::shared_ptr<const Disegno> disegno)>;

  explicit Cantiere(Consegna consegna);
  // Cancels the drawing under way and waits for the thread to end.
  ~Cantiere();
  Cantiere(const Cantiere&) = delete;
  Cantiere& operator=(const Cantiere&) = delete;

  void chiedi(Lavoro lavoro);

 private:
  void lavora();

  Consegna consegna_;
  std::mutex mutex_;
  std::condition_variable sveglia_;
  std::optional<Lavoro> prossimo_;
  bool fine_ = false;
  std::atomic<bool> annulla_{false};
  std::thread thread_;  // last: it starts once everything above is ready
};
