#pragma once

#include <QStringList>
#include <QWidget>
#include <array>

#include "kml/options.h"
#include "kml/roles.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSettings;

namespace table {
class Table;
}

// The options panel on the left of the grid: the number format, the layer
// name, the columns of the five roles and how heights, names and colours
// are taken.
class PannelloOpzioni : public QWidget {
  Q_OBJECT

 public:
  // The role lists' items and what each has chosen, as undo puts them back.
  struct Liste {
    QStringList intestazioni;
    std::array<int, 5> scelte{};
    bool descrizione = false;  // "Descrizione da colonna"
    bool colore = false;       // "Colore da colonna"
  };

  explicit PannelloOpzioni(QWidget* parent = nullptr);

  // The panel's part of a run's options and roles.
  void opzioni(kml::Options& options) const;
  // The colour list's words in the installed language.
  void ritraduci();
  kml::RoleSelection ruoli() const;

  // Fills the role lists with the table's headers, each on the column its
  // role's header names (as the command line finds it), else on the first.
  // A description column found turns on "Descrizione da colonna", a colour
  // column found whose filled cells are all colour words "Colore da
  // colonna"; else they go back to none and one colour. The heights stay
  // as the user set them.
  void riempiListe(const table::Table& table);
  Liste liste() const;
  void ripristinaListe(const Liste& liste);

  QString nomeLayer() const;
  void setNomeLayer(const QString& nome);

  bool numeroConPunto() const;
  // The number format set by a command (an open, an undo): for this table
  // only, not remembered as the user's choice.
  void scegliFormato(bool punto);
  // The format the table's coordinate cells show, or else the one the user
  // chose last, set as scegliFormato does.
  void formatoDaiDati(const table::Table& table);
  // Whether the coordinate cells show a format (decimal commas or points).
  bool formatoEvidente(const table::Table& table) const;
  // Starts with the format the user chose last and remembers each choice.
  void ricordaFormato(QSettings& settings);

 private:
  QRadioButton* radio(const char* name, const char* text, const char* colour, QRect geometry);
  QLabel* intestazione(const char* name, const char* text, int y);
  QComboBox* elenco(const char* name, int y);
  std::array<QComboBox*, 5> elenchiRuoli() const;

  bool formatoDaComando_ = false;
  bool puntoRicordato_ = false;  // the user's last choice, for tables that show none

  QRadioButton* NumeroConPunto_CHK = nullptr;
  QRadioButton* NumeroConVirgola_CHK = nullptr;
  QLineEdit* NomeLayer_TXT = nullptr;
  QComboBox* Latitudine_LST = nullptr;
  QComboBox* Longitudine_LST = nullptr;
  QRadioButton* QuoteAlivelloTerreno_CHK = nullptr;
  QRadioButton* QuoteDaColonna_CHK = nullptr;
  QComboBox* Quota_LST = nullptr;
  QRadioButton* DescrizioneNessuna_CHK = nullptr;
  QRadioButton* DescrizioneDaColonna_CHK = nullptr;
  QComboBox* Descrizione_LST = nullptr;
  QRadioButton* ColoreUnico_CHK = nullptr;
  QComboBox* ColoreUnico_LST = nullptr;
  QRadioButton* ColoreColonna_CHK = nullptr;
  QComboBox* ColoreColonna_LST = nullptr;
};
