#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "geo/catalogue.h"
#include "text/language.h"
#include "kml/options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class Prompts;

// The coordinates' options, a section of the window's right-hand column:
// the reference system of the coordinate cells, from the systems Italian
// surveyors meet or any EPSG code the user types, and whether the rows
// whose coordinates cannot be placed are left out of the document.
class SezioneCoordinate : public QWidget {
  Q_OBJECT

 public:
  // A command runs through `comando`, the window's wrapper that shows a
  // failure in the error box.
  using Comando = std::function<void(const std::function<void()>&)>;

  SezioneCoordinate(Prompts& prompts, Comando comando, QWidget* parent = nullptr);

  // The chosen system as PROJ reads it; empty for "WGS84, gradi decimali".
  std::string definizione() const;
  geo::SystemKind tipo() const;
  kml::InvalidRows righeNonValide() const;

  text::Language lingua() const { return lingua_; }
  void setLingua(text::Language lingua);

  // Says under the list why the values contradict the chosen system, with a
  // button for each system they fit: a click chooses it. Empty systems
  // take the advice away.
  void consiglia(const std::string& testo, const std::vector<const geo::OfferedSystem*>& sistemi);
  // Chooses one of the offered systems by its definition; false when the
  // list has none such.
  bool scegliSistema(std::string_view definizione);

 signals:
  // Another system was chosen, or the language changed: headings follow.
  void sistemaCambiato();

 private:
  void sistemaScelto(int index);
  void chiediCodice();
  int indiceAltro() const;
  void scriviTesti();
  void allargaElenco();

  Prompts& dialoghi_;
  Comando comando_;
  text::Language lingua_ = text::Language::Italian;
  int scelto_ = 0;  // the system chosen last, to go back to when a typed code is refused

  QLabel* SistemaRiferimento_LAB = nullptr;
  QComboBox* SistemaRiferimento_LST = nullptr;
  QCheckBox* SaltaRigheNonValide_CHK = nullptr;
  QLabel* ConsiglioSistema_LAB = nullptr;
  std::vector<QPushButton*> SistemaSuggerito_BTN;  // "SistemaSuggerito1_BTN", ...
};
