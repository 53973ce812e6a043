#pragma once

#include <cstddef>

#include "edit/block_edits.h"

class CronologiaFinestra;
class Griglia;
class Prompts;

namespace table {
class Table;
}

// The grid's clipboard commands: copy, cut, paste and clear of the selected
// block, planned by the editing layer and recorded in the window's history.
// What the clipboard holds is read here, and why an edit is refused said.
class Appunti {
 public:
  Appunti(const table::Table& tabella, const Griglia& griglia, CronologiaFinestra& cronologia, Prompts& prompts);

  // False when nothing was copied.
  bool copia();
  void incolla();
  void cancella();

  // What a copy may put on the clipboard, as UTF-8; the clipboard holds it
  // again as UTF-16.
  static constexpr std::size_t kMassimoCopia = std::size_t{256} << 20;

 private:
  void modifica(edit::BlockEdit modifica);

  const table::Table& tabella_;
  const Griglia& griglia_;
  CronologiaFinestra& cronologia_;
  Prompts& prompts_;
};
