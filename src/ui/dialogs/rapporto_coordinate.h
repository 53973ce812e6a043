#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "kml/report.h"
#include "text/language.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class Prompts;

namespace text {
class LineList;
}

// The report of a KML run whose coordinates the check found fault with:
// how many rows were written and how many have problems, the problems in a
// list (row, column, text, reason) and what the values suggest. Choosing a
// problem asks for its cell in the grid; the list can be saved as a text
// file. It stays open beside the window while the user mends the cells.
class RapportoCoordinate : public QDialog {
  Q_OBJECT

 public:
  using Comando = std::function<void(const std::function<void()>&)>;

  RapportoCoordinate(Prompts& prompts, Comando comando, QWidget* parent = nullptr);

  // Fills the report with what a run found, in the language given.
  void mostra(const kml::Report& report, text::Language lingua);

  // The report as a text file holds it: the summary, the hints, then each
  // problem on a line of its own.
  text::LineList testo() const;

 signals:
  // A problem was chosen: its row and column in the table, from 0.
  void problemaScelto(int row, int column);

 private:
  void salvaElenco();

  Prompts& dialoghi_;
  Comando comando_;
  kml::Report rapporto_;
  text::Language lingua_ = text::Language::Italian;

  QLabel* Riepilogo_LAB = nullptr;
  QLabel* Suggerimenti_LAB = nullptr;
  QTreeWidget* Problemi_LST = nullptr;
  QLabel* AltriProblemi_LAB = nullptr;
  QPushButton* SalvaElenco_BTN = nullptr;
  QPushButton* Chiudi_BTN = nullptr;
};
