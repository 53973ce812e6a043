#pragma once

#include <QDialog>

#include "text/language.h"
#include "ui/map/sfondo.h"

class QLabel;
class QLineEdit;

// "Altro servizio...": the address of a tile service, an XYZ template with
// {z}, {x} and {y} (or {-y} for TMS rows) or a WMS GetMap endpoint with the
// name of its layer, and the credit the service asks to be shown.
class TServizioSfondo : public QDialog {
  Q_OBJECT

 public:
  TServizioSfondo(const Sfondo& attuale, text::Language lingua, QWidget* parent = nullptr);
  // The service as typed; Nessuno while it is neither kind.
  Sfondo sfondo() const;

  void OK_BTNClick();

 private:
  text::Language lingua_;
  QLineEdit* indirizzo_;
  QLineEdit* strato_;
  QLineEdit* attribuzione_;
  QLabel* avviso_;
};
