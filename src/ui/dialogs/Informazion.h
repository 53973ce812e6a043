#pragma once

#include <QDialog>

class QLabel;
class QToolButton;
class QWidget;

// The about window: the product's name, logo and version, fixed texts that
// the language switch leaves Italian. Created once, hidden, shown modally.
class TInformazioni : public QDialog {
  Q_OBJECT

 public:
  explicit TInformazioni(QWidget* parent = nullptr);

  void Annulla_BTNClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* Titolo_REC;
  QLabel* Titolo_LAB;
  QLabel* logo_IMG;
  QLabel* Descrizione_LAB;
  QLabel* Label2;
  QLabel* Label1;
  QLabel* Label3;
  QWidget* Pulsanti_REC;
  QToolButton* Annulla_BTN;
};

// The one about window of a run.
extern TInformazioni* Informazioni;
