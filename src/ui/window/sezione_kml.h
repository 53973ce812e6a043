#pragma once

#include <QWidget>

#include "kml/options.h"
#include "kml/roles.h"

class QAbstractButton;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

// The KML options beyond the left panel's, all off by default, in a
// section of their own on the right of the grid: balloon, folders, colours,
// heights and regions. Its column lists follow the table's headers, keeping
// a choice while its header is there; regions are offered for more than
// 20,000 rows in single points mode only.
class SezioneKML : public QWidget {
  Q_OBJECT

 public:
  // `tabella`: the grid's model; `puntiUniti`: the joined-points button.
  SezioneKML(QAbstractItemModel& tabella, QAbstractButton& puntiUniti, QWidget* parent = nullptr);

  // Adds the section's choices to what the left panel gave.
  void opzioni(kml::Options& options) const;
  void ruoli(kml::RoleSelection& selection) const;

  // Rows from which regions are offered.
  static constexpr int kRigheZone = 20000;

 private:
  void riempiColonne();
  void aggiornaZone();

  QAbstractItemModel& tabella_;
  QAbstractButton& puntiUniti_;

  QCheckBox* Fumetto_CHK = nullptr;
  QCheckBox* Cartelle_CHK = nullptr;
  QComboBox* Cartelle_LST = nullptr;
  QCheckBox* ColoriCategoria_CHK = nullptr;
  QComboBox* ColoriCategoria_LST = nullptr;
  QCheckBox* ColoriEstesi_CHK = nullptr;
  QRadioButton* QuotaAssoluta_CHK = nullptr;
  QRadioButton* QuotaRelativa_CHK = nullptr;
  QCheckBox* Estrusi_CHK = nullptr;
  QCheckBox* SuddividiZone_CHK = nullptr;
  QLabel* SuddividiZone_LAB = nullptr;
};
