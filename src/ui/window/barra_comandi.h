#pragma once

#include <QWidget>

#include "kml/options.h"
#include "table/commands.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class ImageButton;
class TMenuGEN;

// The command bar across the top of the main window: the commands' icons,
// each running its handler of the window as a command, the row and column
// counters of "Nuovi dati", and how the points are drawn.
class BarraComandi : public QWidget {
  Q_OBJECT

 public:
  explicit BarraComandi(TMenuGEN& finestra);

  table::Counters contatori() const;
  void scriviContatori(const table::Counters& contatori);

  // The bar's part of a run's options: single or joined points, cut or not.
  void opzioni(kml::Options& options) const;
  QAbstractButton& puntiUniti() const;
  // The drawing modes' group, "tipopunti", which other modes may join.
  QButtonGroup& tipoPunti() const { return *tipoPunti_; }

 signals:
  // A right click on "Apri dati": the recent files are asked for.
  void recentiChiesti(QPoint globale);

 private:
  ImageButton* pulsante(const char* name, const char* icon, int x, const char* captionName, const char* caption,
                        int captionWidth, void (TMenuGEN::*handler)());
  QLineEdit* contatore(const char* name, const char* labelName, const char* label, const char* colour, int x);
  QRadioButton* radio(const char* name, const char* text, QRect geometry);

  TMenuGEN& finestra_;

  QLineEdit* Numero_righe_TXT = nullptr;
  QLineEdit* Numero_colonne_TXT = nullptr;
  QRadioButton* Punti_Singoli_CHK = nullptr;
  QRadioButton* Punti_Uniti_CHK = nullptr;
  QCheckBox* StaccaTracciati_CHK = nullptr;
  QButtonGroup* tipoPunti_ = nullptr;
};
