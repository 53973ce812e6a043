#pragma once

#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "kml/options.h"
#include "kml/roles.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The times and measures of "Altre opzioni KML": the column of each row's
// date and time (with, optionally, a column of the time of day), how dates
// with slashes are ordered, the zone of times written without one, the cut
// at a gap in time and the paths' lengths. All off by default; what the
// drawing mode does not use is disabled: polygons have no times, only
// joined points are cut at a gap or measured.
class OpzioniTempo : public QWidget {
  Q_OBJECT

 public:
  explicit OpzioniTempo(QWidget* parent = nullptr);

  void setModo(kml::Mode modo);

  // The headers changed: each list keeps its column while its header is
  // there, else takes the one the headers name.
  void riempiColonne(const QStringList& headers);
  // A new table, an open or an added column: each list takes the column
  // its headers name, as the role lists do.
  void trovaColonne(const QStringList& headers);

  void opzioni(kml::Options& options) const;
  void ruoli(kml::RoleSelection& selection) const;
  // Throws text::Error when a chosen option cannot be used as it stands:
  // a gap that is no span of time.
  void verifica() const;

 private:
  // The zone the list starts on: the system's.
  QString fusoDiSistema() const;
  void aggiornaAbilitati();
  void segnaStacco();
  bool tempiUsati() const;
  bool staccoUsato() const;

  kml::Mode modo_ = kml::Mode::SinglePoints;

  QCheckBox* DataOra_CHK = nullptr;
  QComboBox* DataOra_LST = nullptr;
  QLabel* Ora_LAB = nullptr;
  QComboBox* Ora_LST = nullptr;  // the first item: no column of its own
  QCheckBox* MeseGiorno_CHK = nullptr;
  QLabel* FusoOrario_LAB = nullptr;
  QComboBox* FusoOrario_LST = nullptr;
  QCheckBox* StaccoTempo_CHK = nullptr;
  QLineEdit* StaccoTempo_TXT = nullptr;
  QCheckBox* Lunghezze_CHK = nullptr;
};
