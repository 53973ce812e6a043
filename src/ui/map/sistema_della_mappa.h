#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "kml/options.h"
#include "kml/roles.h"
#include "ui/map/mappa_disegno.h"

namespace geo {
class ReferenceSystem;
}

// The reference system a thread's drawings are made in, made again only
// when the options name another; PROJ's objects serve one thread each.
class SistemaDellaMappa {
 public:
  SistemaDellaMappa();
  ~SistemaDellaMappa();

  // The drawing of the rows: the scene, or the error that prevents it.
  // Never throws: what fails becomes the drawing's error.
  std::shared_ptr<const Disegno> disegna(table::RowSource& rows, const kml::Options& options,
                                         const kml::RoleSelection& selection,
                                         const std::atomic<bool>* annulla = nullptr);

 private:
  std::string definizione_;
  std::unique_ptr<geo::ReferenceSystem> sistema_;
};
