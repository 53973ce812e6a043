#pragma once

#include <QPoint>
#include <QStringList>
#include <functional>
#include <string>

#include "text/language.h"

class QMenu;
class QSettings;
class QWidget;

// The last ten files opened, newest first, remembered between runs with
// settings, and the menu that lists them on a right click of "Apri dati".
class FileRecenti {
 public:
  static constexpr int kMassimo = 10;

  // `apri` opens a file chosen in the menu.
  FileRecenti(QWidget& finestra, QSettings* settings, std::function<void(const std::string&)> apri);

  const QStringList& elenco() const { return elenco_; }
  void ricorda(const std::string& path);
  void mostra(QPoint globale, text::Language lingua);

 private:
  QSettings* settings_;
  std::function<void(const std::string&)> apri_;
  QStringList elenco_;
  QMenu* MenuRecenti;
};
