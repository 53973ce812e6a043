#pragma once

#include <QDialog>
#include <QSize>

#include "text/language.h"

class QSpinBox;

// The size of the picture "Salva immagine..." writes, proposed as the
// view's, each side up to kLatoImmagineMassimo pixels.
class TDimensioneImmagine : public QDialog {
  Q_OBJECT

 public:
  TDimensioneImmagine(QSize proposta, text::Language lingua, QWidget* parent = nullptr);
  QSize dimensione() const;
  void setDimensione(QSize dimensione);

 private:
  QSpinBox* larghezza_;
  QSpinBox* altezza_;
};
