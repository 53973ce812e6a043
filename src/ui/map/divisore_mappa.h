#pragma once

#include <QSplitter>

#include "text/language.h"

// The grid's region split between the grid and the map. The map starts
// closed; the handle between the two, captioned "Mappa", opens and closes it
// with a click (or Ctrl+M) and resizes it with a drag.
class DivisoreMappa : public QSplitter {
  Q_OBJECT

 public:
  explicit DivisoreMappa(QWidget* parent = nullptr);

  bool aperta() const;
  void apri(bool aperta);
  void setLingua(text::Language lingua);
  text::Language lingua() const { return lingua_; }

 protected:
  QSplitterHandle* createHandle() override;

 private:
  text::Language lingua_ = text::Language::Italian;
  int allargata_ = 0;  // how much opening the map widened the window
  int larghezza_ = 0;  // the map's width when it was last closed
};
