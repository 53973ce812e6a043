#pragma once

#include <QWidget>

#include "kml/options.h"
#include "kml/roles.h"

class QAbstractButton;
class QAbstractItemModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class OpzioniTempo;

// The KML options beyond the left panel's, all off by default, in a
// section of their own on the right of the grid: the polygons' drawing
// mode, balloon, folders, colours, heights, times and lengths, and regions.
// Its column lists follow the table's headers, keeping a choice while its
// header is there; regions are offered for more than 20,000 rows in single
// points mode only.
class SezioneKML : public QWidget {
  Q_OBJECT

 public:
  // `tabella`: the grid's model; `puntiUniti`: the joined-points button;
  // `tipoPunti`: the drawing modes' group, which Poligoni_CHK joins.
  SezioneKML(QAbstractItemModel& tabella, QAbstractButton& puntiUniti, QButtonGroup& tipoPunti,
             QWidget* parent = nullptr);

  // Adds the section's choices to what the left panel gave.
  void opzioni(kml::Options& options) const;
  void ruoli(kml::RoleSelection& selection) const;
  // Throws text::Error when a chosen option cannot be used as it stands.
  void verifica() const;
  // A new table, an open or an added column: the time lists take the
  // columns their headers name.
  void trovaColonne();

  // Rows from which regions are offered.
  static constexpr int kRigheZone = 20000;

 private:
  void riempiColonne();
  void aggiornaZone();
  QStringList intestazioni() const;

  QAbstractItemModel& tabella_;
  QAbstractButton& puntiUniti_;

  // Beside "Punti Singoli" and "Punti Uniti" in their group: the command
  // bar has no room for a third mode.
  QRadioButton* Poligoni_CHK = nullptr;

  QCheckBox* Fumetto_CHK = nullptr;
  QCheckBox* Cartelle_CHK = nullptr;
  QComboBox* Cartelle_LST = nullptr;
  QCheckBox* ColoriCategoria_CHK = nullptr;
  QComboBox* ColoriCategoria_LST = nullptr;
  QCheckBox* ColoriEstesi_CHK = nullptr;
  QRadioButton* QuotaAssoluta_CHK = nullptr;
  QRadioButton* QuotaRelativa_CHK = nullptr;
  QCheckBox* Estrusi_CHK = nullptr;
  OpzioniTempo* Tempo_LAY = nullptr;
  QCheckBox* Longitudini360_CHK = nullptr;
  QCheckBox* SuddividiZone_CHK = nullptr;
  QLabel* SuddividiZone_LAB = nullptr;
};
