#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kml/options.h"
#include "text/language.h"

class QCheckBox;
class QLabel;
class QPushButton;
class MappaVista;
class Prompts;

namespace geo {
class ReferenceSystem;
class Transformation;
}  // namespace geo

// The map's tools, a row of controls over the view and a line under it:
// the position under the cursor, "Vai alla riga...", the distance tool,
// and whether labels and the legend are drawn. The view keeps drawing;
// the tools add to its frames and take its clicks while measuring.
class StrumentiMappa : public QWidget {
  Q_OBJECT

 public:
  using Opzioni = std::function<kml::Options()>;

  StrumentiMappa(MappaVista* vista, Prompts& prompts, QWidget* parent = nullptr);
  ~StrumentiMappa() override;

  // Where the run's options come from: the system and number format of
  // the cursor's line.
  void setOpzioni(Opzioni opzioni) { opzioni_ = std::move(opzioni); }
  void setLingua(text::Language lingua);
  // The line under the view: the cursor's position, or the measure.
  QLabel* riga() const { return riga_; }

  // The position (degrees) as the line writes it.
  QString testoPosizione(double longitude, double latitude);

  // Centres the map on a row (0-based) and selects it; false when the row
  // is not on the map.
  bool vaiAllaRiga(int row);
  void VaiAllaRiga_BTNClick();

  // The distance tool: each click a point (a marker's when one is within
  // reach), until Escape or the button ends it.
  void Distanza_BTNClick();
  bool misurando() const { return misurando_; }
  void aggiungiPunto(QPointF at);
  void fineMisura();
  // The measured length in metres; nullopt in a build without PROJ.
  std::optional<double> lunghezza() const;
  const std::vector<QPointF>& puntiMisura() const { return punti_; }
  static QString testoLunghezza(double metres, text::Language lingua);

 signals:
  void rigaScelta(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scriviTesti();
  void scriviMisura();

  QPointer<MappaVista> vista_;  // a sibling, which may go first
  // The same, compared as a QObject: while it is destroyed it is a
  // MappaVista no more, and its events must not be cast to one.
  QObject* vistaOsservata_ = nullptr;
  Prompts& dialoghi_;
  Opzioni opzioni_;
  text::Language lingua_ = text::Language::Italian;

  // The system of the cursor's second half, made again when the options
  // name another.
  std::string definizione_;
  std::unique_ptr<geo::ReferenceSystem> sistema_;
  std::unique_ptr<geo::Transformation> daWgs84_;

  bool misurando_ = false;
  std::vector<QPointF> punti_;  // longitude, latitude
  QString posizione_;           // the last cursor text

  QPushButton* vai_;
  QPushButton* distanza_;
  QCheckBox* etichette_;
  QCheckBox* legenda_;
  QLabel* riga_;
};
